#!/usr/bin/python3
"""Previews of Vok as the game shows him (not game assets; written to a folder given
on the command line, default /tmp/vok-preview).

The game scales the sheet with plain bilinear filtering and no mipmaps, so the
previews sample the same way: each screen pixel blends the 2 x 2 sheet pixels
nearest its centre. Writes:
  sizes.png    every pose at 80, 110, 150 and 230 pixels on map-like and dark backdrops
  walk.png     the four walking frames side by side at full size with the ground line
  walk.gif     the walk cycle at 80 pixels, 6 ticks (100 ms) a frame, and at 230 pixels
  sheet.png    the sheet on a checkerboard, half size (also the picture in docs/)
  title_da.png a mock-up of the Danish title screen's logo and mascots (1000 x 736)
  title_en.png the same with the mascot picture beside a stand-in title line
  puzzle.png   the puzzle screen's corner mascot at 150 and the leap's end at 230
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RECTS = [(0, 0), (384, 0), (768, 0), (1152, 0), (1536, 0),
         (0, 384), (384, 384), (768, 384), (1152, 384), (1536, 384), (0, 768)]


def scaled(img, w, h):
    """Bilinear resize of a whole picture to w x h without mipmaps, as the game does."""
    sh, sw = img.shape[:2]
    u = (np.arange(w) + 0.5) * sw / w - 0.5
    v = (np.arange(h) + 0.5) * sh / h - 0.5
    x0 = np.clip(np.floor(u).astype(int), 0, sw - 1)
    y0 = np.clip(np.floor(v).astype(int), 0, sh - 1)
    x1 = np.clip(x0 + 1, 0, sw - 1)
    y1 = np.clip(y0 + 1, 0, sh - 1)
    fx = np.clip(u - x0, 0, 1)[None, :, None]
    fy = np.clip(v - y0, 0, 1)[:, None, None]
    return ((img[y0][:, x0] * (1 - fx) + img[y0][:, x1] * fx) * (1 - fy)
            + (img[y1][:, x0] * (1 - fx) + img[y1][:, x1] * fx) * fy)


def over(bg, fg, x, y):
    """Straight-alpha 'over' of fg (float RGBA) onto bg (float RGB) at (x, y)."""
    H, W = bg.shape[:2]
    x0, y0 = max(0, -x), max(0, -y)
    x1, y1 = min(fg.shape[1], W - x), min(fg.shape[0], H - y)
    if x1 <= x0 or y1 <= y0:
        return
    fg = fg[y0:y1, x0:x1]
    h, w = fg.shape[:2]
    a = fg[..., 3:4] / 255.0
    bg[y + y0:y + y0 + h, x + x0:x + x0 + w] = (fg[..., :3] * a
                                                + bg[y + y0:y + y0 + h, x + x0:x + x0 + w] * (1 - a))


def sprite(sheet, i, size, mirror=False):
    x, y = RECTS[i]
    cell = sheet[y:y + 384, x:x + 384]
    if mirror:
        cell = cell[:, ::-1]
    return scaled(cell, size, size)


def backdrop(w, h, kind):
    yy, xx = np.mgrid[0:h, 0:w]
    if kind == "map":
        img = np.zeros((h, w, 3))
        img[...] = (232, 214, 170)                          # parchment
        green = (np.sin(xx / 37.0) + np.cos(yy / 23.0)) > 0.6
        img[green] = (150, 178, 104)
        blue = (xx + 0.5 * yy) % 260 < 60
        img[blue] = (118, 160, 196)
        return img
    img = np.zeros((h, w, 3))                               # dark blurred photo
    img[..., 0] = 40 + 20 * np.sin(xx / 90.0)
    img[..., 1] = 46 + 18 * np.cos(yy / 70.0)
    img[..., 2] = 38 + 14 * np.sin((xx + yy) / 120.0)
    return img


def write(img, out, name):
    Image.fromarray(np.clip(img, 0, 255).astype(np.uint8)).save(os.path.join(out, name))


def preview_sizes(sheet, out):
    """sizes.png: one row per size, map backdrop for 80 and 110, dark backdrop for the rest."""
    sizes = (80, 110, 150, 230)
    H = sum(sizes) + 10 * (len(sizes) + 1)
    img = np.zeros((H, 11 * 242 + 20, 3))
    y = 10
    for s in sizes:
        row = backdrop(img.shape[1], s, "map" if s in (80, 110) else "dark")
        img[y:y + s] = row
        for i in range(11):
            over(img, sprite(sheet, i, s), 10 + i * (s + 12), y)
        y += s + 10
    write(img, out, "sizes.png")


def preview_walk(sheet, out):
    """walk.png: the four frames at full size with the sole line."""
    img = np.zeros((384, 4 * 384, 3))
    img[...] = (150, 178, 104)
    for k in range(4):
        over(img, sheet[384:768, k * 384:(k + 1) * 384], k * 384, 0)
    im = Image.fromarray(np.clip(img, 0, 255).astype(np.uint8))
    d = ImageDraw.Draw(im)
    d.line([(0, 367), (4 * 384, 367)], fill=(255, 0, 255), width=1)
    im.save(os.path.join(out, "walk.png"))


def preview_walk_gif(sheet, out):
    """walk.gif: walking right at 80 px across a map strip, then at 230 px in place."""
    frames = []
    for t in range(48):
        bg = backdrop(420, 100, "map")
        x = 10 + int(t * 6)
        over(bg, sprite(sheet, 5 + (t // 6) % 4, 80), x % 330, 10)
        big = backdrop(240, 240, "dark")
        over(big, sprite(sheet, 5 + (t // 6) % 4, 230), 5, 5)
        canvas = np.zeros((350, 420, 3))
        canvas[:100] = bg
        canvas[105:345, 90:330] = big
        frames.append(Image.fromarray(np.clip(canvas, 0, 255).astype(np.uint8)))
    frames = [f for i, f in enumerate(frames) if i % 6 == 0]
    frames[0].save(os.path.join(out, "walk.gif"), save_all=True, append_images=frames[1:],
                   duration=100, loop=0)


def preview_title(sheet, logo, pic, lang, out):
    """title_da.png / title_en.png: a dark slideshow stand-in, the top shade, the pictures
    at the sizes the title screen draws them, the two cheering mascots at 110 px."""
    scr = backdrop(1000, 736, "dark") * 1.6
    for k in range(26):
        a = (190 - 7 * k) / 255.0
        scr[8 * k:8 * k + 8] = scr[8 * k:8 * k + 8] * (1 - a) + np.array((10, 20, 30)) * a
    for (y, h) in ((290, 290), (600, 64)):
        scr[y:y + h] = scr[y:y + h] * (1 - 215 / 255) + np.array((12, 22, 44)) * 215 / 255
        scr[y:y + 2] = (230, 190, 110)
        scr[y + h - 2:y + h] = (230, 190, 110)
    if lang == "da":
        w = 210 * logo.shape[1] // logo.shape[0]
        over(scr, scaled(logo, w, 210), 500 - w // 2, 12)
    else:
        w = 620
        x0 = (844 - w) // 2
        pw = 168 * pic.shape[1] // pic.shape[0]
        over(scr, scaled(pic, pw, 168), x0 + 75 - pw // 2, 18)
        im = Image.fromarray(np.clip(scr, 0, 255).astype(np.uint8))
        d = ImageDraw.Draw(im)
        d.rectangle((x0 + 156, 46, x0 + 156 + w, 138), outline=(255, 200, 80), width=3)
        d.text((x0 + 170, 80), "(title image of the language)", fill=(255, 220, 120))
        scr = np.array(im, dtype=np.float64)
    over(scr, sprite(sheet, 2, 110), 80 - 55, 618 - 55)
    over(scr, sprite(sheet, 3, 110, mirror=True), 920 - 55, 618 - 55)
    write(scr, out, "title_%s.png" % lang)


def preview_puzzle(sheet, out):
    """puzzle.png: idle at 150 with its base at (936, 732), the leap's end at 230."""
    scr = backdrop(1000, 736, "dark")
    for i, (cx, base, size) in enumerate(((936, 732, 150), (100, 532, 230))):
        spr = sprite(sheet, (0, 10)[i], size)
        over(scr, spr, int(cx - size / 2), int(base - 0.48 * size - size / 2))
    write(scr, out, "puzzle.png")


def preview_sheet(sheet, out):
    """sheet.png: the sheet on a checkerboard, half size."""
    h, w = sheet.shape[:2]
    yy, xx = np.mgrid[0:h, 0:w]
    chk = np.where(((xx // 32) + (yy // 32)) % 2 == 0, 200, 150)[..., None].repeat(3, 2).astype(
        np.float64)
    over(chk, sheet, 0, 0)
    Image.fromarray(np.clip(chk, 0, 255).astype(np.uint8)).resize((w // 2, h // 2),
                                                                    Image.LANCZOS).save(
        os.path.join(out, "sheet.png"))


def load(name):
    return np.array(Image.open(os.path.join(ROOT, "assets/images", name)).convert("RGBA"),
                    dtype=np.float64)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "/tmp/vok-preview"
    os.makedirs(out, exist_ok=True)
    sheet = load("sprites.png")
    preview_sizes(sheet, out)
    preview_walk(sheet, out)
    preview_walk_gif(sheet, out)
    logo, pic = load("title_logo.png"), load("mascot.png")
    for lang in ("da", "en"):
        preview_title(sheet, logo, pic, lang, out)
    preview_puzzle(sheet, out)
    preview_sheet(sheet, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
