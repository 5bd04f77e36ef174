"""What the game's screens look like: recognising the title, the map, the piece-count
dialog and the puzzle from a screenshot by colours the game always draws in the same
places; reference pictures from the game's own picture modes; the texts the window
title must carry; and the puzzle's grid."""

import os
import subprocess

import numpy as np
from PIL import Image

# Colours the screens draw opaquely (or nearly so) at fixed places.
TRACK = (40, 50, 60)          # empty part of the progress bars (map and puzzle)
BAR_GOLD = (230, 190, 90)     # filled part of the puzzle's progress bar
PHOTO_FRAME = (240, 230, 210)  # frame around the photo in the piece-count dialog
PANEL_NAVY = (16, 26, 40)     # the dialog's panel
FRAME_OUTER = (120, 80, 40)   # the puzzle board's outer frame
FRAME_INNER = (200, 160, 100)  # and its inner frame
BOARD = (30, 36, 34)          # the empty board


def near(colour, ref, tol):
    return max(abs(int(a) - int(b)) for a, b in zip(colour, ref)) <= tol


def blend(top, alpha, below):
    a = alpha / 255.0
    return tuple(t * a + b * (1 - a) for t, b in zip(top, below))


def is_band_edge(c):
    # The gold edge lines of the translucent bands: gold at alpha 220 over the dark body.
    r, g, b = c
    return 185 <= r <= 245 and 150 <= g <= 210 and 85 <= b <= 150 and r > g > b


def is_band_body(c):
    r, g, b = c
    return r < 70 and g < 80 and b < 95 and b >= r


def is_title(shot):
    """The title screen: the big band from y 290 (290 high) and the band from y 600 (64 high),
    seen at both side edges, where no text is drawn."""
    for x in (4, 995):
        for y in (290, 578, 600, 662):
            if not is_band_edge(shot.px(x, y)):
                return False
        for y in (300, 440, 630):
            if not is_band_body(shot.px(x, y)):
                return False
    return True


def is_map(shot):
    """The map screen (with or without the dialog): the empty progress track at the right of
    the top bar, and not the puzzle's track further left."""
    return (near(shot.px(965, 39), TRACK, 8) and near(shot.px(800, 41), TRACK, 8)
            and not near(shot.px(620, 31), TRACK, 8))


def is_dialog(shot):
    return (is_map(shot) and near(shot.px(173, 165), PHOTO_FRAME, 8)
            and near(shot.px(507, 390), PHOTO_FRAME, 8) and near(shot.px(150, 110), PANEL_NAVY, 10))


def is_puzzle(shot):
    """The puzzle screen: its progress bar, drawn over the pieces (at a place where the map's
    bar is not), and some of the board's frame (loose pieces may cover much of it)."""
    bar = all(near(shot.px(x, 35), TRACK, 8) or near(shot.px(x, 35), BAR_GOLD, 8)
              for x in (601, 680, 758))
    if not bar:
        return False
    outer = [(193, 97), (806, 97), (193, 510), (806, 510), (500, 97), (500, 510), (193, 300),
             (806, 300)]
    hits = sum(near(shot.px(x, y), FRAME_OUTER, 10) for x, y in outer)
    return hits >= 2


def screen_name(shot):
    if is_dialog(shot):
        return "dialog"
    if is_map(shot):
        return "map"
    if is_puzzle(shot):
        return "puzzle"
    if is_title(shot):
        return "title"
    return "unknown"


# -- text: the message table, the window title -------------------------------------------

def load_messages(source_dir):
    table = {}
    path = os.path.join(source_dir, "assets", "text", "messages.tsv")
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            lang, number, text = line.split("\t", 2)
            table[(lang, int(number))] = text.encode("utf-8")
    return table


def char_spans(data):
    """Splits bytes into characters by the game's byte-length rule."""
    spans = []
    i = 0
    n = len(data)
    while i < n:
        b = data[i]
        length = 1
        if b >= 0x80:
            for lead_mask, lead, size in ((0xE0, 0xC0, 2), (0xF0, 0xE0, 3), (0xF8, 0xF0, 4)):
                if b & lead_mask == lead:
                    if i + size <= n and all(data[i + k] != 0 for k in range(1, size)):
                        length = size
                    break
        spans.append(data[i:i + length])
        i += length
    return spans


def char_width(ch):
    if len(ch) == 1:
        return 8
    if len(ch) == 2:
        return 8 if ch[0] in (0xC0, 0xC1) else 9
    if len(ch) == 3:
        code = ((ch[0] & 0x0F) << 12) | ((ch[1] & 0x3F) << 6) | (ch[2] & 0x3F)
        base = code & ~0x3F
        if base <= 0x7F:
            return 8
        return 9 if base < 0x2E80 else 16
    return 16


def text_width(data):
    return sum(char_width(c) for c in char_spans(data))


def marquee(messages, lang):
    """The full running title of a language, as the game builds it."""
    key = messages[(lang, 8)]
    mark = key.find(b"{1}")
    if mark >= 0:
        key = (key[:mark] + messages[(lang, 3)] + key[mark + 3:])[:199]
    text = b"%s \xe2\x80\x93 %s   \xe2\x80\xa2   %s   \xe2\x80\xa2   %s   \xe2\x80\xa2   %s" % (
        messages[(lang, 0)], messages[(lang, 2)], messages[(lang, 5)], messages[(lang, 7)], key)
    return text[:1599]


def check_title(title, full, window_width):
    """Returns None when `title` is what the running title may show in a window of that
    width, else the reason it is not."""
    available = window_width - 170
    if text_width(full) <= available:
        return None if title == full else "the whole title fits but is not shown whole"
    doubled = char_spans(full + b" " * 10 + full)
    # The shown part starts at one of the first len(full) + 10 characters.
    starts = len(char_spans(full)) + 10
    for start in range(starts):
        shown = []
        width = 0
        for ch in doubled[start:]:
            if width + char_width(ch) > available:
                break
            shown.append(ch)
            width += char_width(ch)
        if b"".join(shown) == title:
            return None
    return "not a window of %d pixels onto the scrolling title" % available


# -- reference pictures from the game's picture modes ------------------------------------

def headless_env():
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LC_ALL": "C",
           "SDL_AUDIODRIVER": "dummy", "SDL_VIDEODRIVER": "dummy"}
    for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
        if key in os.environ:
            env[key] = os.environ[key]
    return env


def picture_modes(game, work_dir, lang, results_file=None, title=True, kept_file=None):
    """The title picture and the two map pictures the game draws headlessly, as arrays
    (without the title picture when `title` is false); with the best times of results_file
    and the puzzles under way of kept_file when they are given."""
    os.makedirs(work_dir, exist_ok=True)
    env = headless_env()
    if results_file:
        env["MIRDAL_RESULTATER"] = results_file
    if kept_file:
        env["MIRDAL_IGANG"] = kept_file
    title_file = os.path.join(work_dir, "title_%s.bmp" % lang)
    mapp = os.path.join(work_dir, "map_%s.bmp" % lang)
    if title:
        subprocess.run([game, "--sprog", lang, "--titelbillede", title_file], env=env,
                       cwd=work_dir, check=True, timeout=60, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    subprocess.run([game, "--sprog", lang, "--kortbillede", mapp], env=env, cwd=work_dir,
                   check=True, timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def load(path):
        return np.asarray(Image.open(path).convert("RGB"))
    pictures = {"map": load(mapp), "dialog": load(mapp + ".valg.bmp")}
    if title:
        pictures["title"] = load(title_file)
    return pictures


def text_mask(region, threshold=140):
    lum = region[..., 0] * 0.3 + region[..., 1] * 0.59 + region[..., 2] * 0.11
    return lum > threshold


def dilate(mask):
    out = mask.copy()
    out[1:, :] |= mask[:-1, :]
    out[:-1, :] |= mask[1:, :]
    grown = out.copy()
    out[:, 1:] |= grown[:, :-1]
    out[:, :-1] |= grown[:, 1:]
    return out


def same_text(a, b):
    """Compares the bright (text) pixels of two pictures of the same area, allowing one pixel
    of difference in the edges of the letters (two renderers filter scaled text a little
    differently). Returns (agreement 0..1, text pixels in a, text pixels in b)."""
    ma, mb = text_mask(a), text_mask(b)
    na, nb = int(ma.sum()), int(mb.sum())
    if not na or not nb:
        return 0.0, na, nb
    a_in_b = np.logical_and(ma, dilate(mb)).sum() / na
    b_in_a = np.logical_and(mb, dilate(ma)).sum() / nb
    return float(min(a_in_b, b_in_a)), na, nb


def mean_difference(a, b):
    return float(np.abs(a.astype(np.int32) - b.astype(np.int32)).mean())


# -- the puzzle's grid --------------------------------------------------------------------

GRIDS = {12: (4, 3), 24: (6, 4), 48: (8, 6), 96: (12, 8), 150: (15, 10)}


class Grid:
    def __init__(self, pieces):
        self.cols, self.rows = GRIDS[pieces]
        self.count = self.cols * self.rows
        self.pw, self.ph = 960.0 / self.cols, 640.0 / self.rows
        self.sw, self.sh = self.pw * 0.625, self.ph * 0.625
        self.tolerance = max(9.0, self.sw * 0.22)

    def cell_of(self, index):
        return index % self.cols, index // self.cols

    def home(self, index):
        """Where the top-left corner of the piece's cell lies when it is in place."""
        col, row = self.cell_of(index)
        return (col * self.pw * 0.625 + 200, row * self.ph * 0.625 + 104)

    def home_centre(self, index):
        x, y = self.home(index)
        return (x + self.sw / 2, y + self.sh / 2)


# Where S lays the pieces of a fresh puzzle (everything loose, no groups): a lattice of cells
# on each side of the board, left (x 0-192), right (808-1000) and below (y 512-688), between
# the top bar (56) and the button row (688), spread evenly with half a gap at either end.
# Per piece count: for each side, (columns, rows).
SPREAD_LATTICES = {
    12: {"left": (1, 4), "right": (1, 4), "below": (4, 1)},
    150: {"left": (4, 14), "right": (4, 14), "below": (13, 3)},
}
SPREAD_SIDES = {"left": (0, 56, 192, 632), "right": (808, 56, 192, 632), "below": (192, 512, 616, 176)}


def lattice_line(start, length, cell, n):
    gap = (length - n * cell) / n
    return [start + gap / 2 + k * (cell + gap) for k in range(n)], gap


def spread_cells_and_gaps(grid):
    """The cells (x, y) S fills, and the strips between neighbouring cells wide enough to
    look into (x0, y0, x1, y1), each kept to the first quarter of the cell's side, away
    from the tab in its middle."""
    cells, gaps = [], []
    for side, (columns, rows) in SPREAD_LATTICES[grid.count].items():
        x0, y0, w, h = SPREAD_SIDES[side]
        xs, gap_x = lattice_line(x0, w, grid.sw, columns)
        ys, gap_y = lattice_line(y0, h, grid.sh, rows)
        cells += [(x, y) for y in ys for x in xs]
        for x in xs[:-1]:
            if gap_x >= 6:
                gaps += [(x + grid.sw + 2, y + 2, x + grid.sw + gap_x - 2, y + grid.sh / 4) for y in ys]
        for y in ys[:-1]:
            if gap_y >= 6:
                gaps += [(x + 2, y + grid.sh + 2, x + grid.sw / 4, y + grid.sh + gap_y - 2) for x in xs]
    return cells, gaps


def backdrop_dark(region):
    """Pixels no brighter than the puzzle's backdrop (its photo darkened to 60, 70, 60 of
    255) or the pieces' shadows on it."""
    r = region.astype(np.int32)
    return (r[:, :, 0] <= 62) & (r[:, :, 1] <= 72) & (r[:, :, 2] <= 62)


def frame_in_view(shot):
    """The share of the board's frame (8 pixels wide, two golds) that nothing covers."""
    a = shot.logical().astype(np.int32)
    ring = np.zeros(a.shape[:2], bool)
    ring[96:512, 192:808] = True
    ring[104:504, 200:800] = False
    gold = ((np.abs(a - np.array(FRAME_OUTER)).max(axis=2) <= 12) |
            (np.abs(a - np.array(FRAME_INNER)).max(axis=2) <= 12))
    return float(gold[ring].mean())


def placed_count(shot, grid):
    """The number of pieces in place, read from the length of the gold progress bar
    (160 pixels for the whole puzzle, drawn over the pieces)."""
    area = shot.logical()[30:40, 600:760].astype(np.int32)
    gold = (np.abs(area - np.array(BAR_GOLD)).max(axis=2) <= 20).sum(axis=0) >= 7
    width = int(gold.sum())
    for n in range(grid.count + 1):
        if n * 160 // grid.count >= width:
            return n
    return grid.count


class Pulse:
    """How each logical pixel changed across a few screenshots taken while a hint shows.
    The hinted cell on the board and the glow behind the hinted piece both follow the same
    slow sine, so their pixels brighten and darken together; confetti and the mascot change
    in their own ways."""

    def __init__(self, shots):
        stack = np.stack([s.logical().astype(np.int32) for s in shots])
        self.change = (stack.max(axis=0) - stack.min(axis=0)).sum(axis=2)
        # Pixels at full red in every shot: there the additive glow is clipped, they are not
        # still by themselves.
        self.change[stack[..., 0].min(axis=0) >= 250] = 999
        summed = stack.sum(axis=3)
        self.steps = summed[1:] - summed[0]     # (shots - 1) x H x W

    def rhythm(self, box):
        """The mean change of the pixels in a box, shot by shot: the hint's rhythm."""
        x0, y0, x1, y1 = box
        return self.steps[:, y0:y1, x0:x1].reshape(len(self.steps), -1).mean(axis=1)

    def in_rhythm(self, rhythm, minimum=12):
        """Pixels that changed in step with the given rhythm (the same direction, shot by
        shot) by a noticeable amount."""
        norm = float(np.sqrt((rhythm ** 2).sum()))
        if norm < 1:
            return np.zeros(self.change.shape, bool)
        unit = rhythm / norm
        along = np.tensordot(unit, self.steps, axes=1)
        length = np.sqrt((self.steps.astype(np.float64) ** 2).sum(axis=0))
        return (along > minimum) & (along > 0.9 * length)


def hint_cell(pulse, grid, cells):
    """The piece whose cell on the board pulses (the hint marks the cell where the hinted
    piece belongs): the cell with the largest share of changing pixels."""
    best, best_share = None, 0.0
    for index in cells:
        share = float((crop(pulse.change, cell_box(grid, index, 3)) > 20).mean())
        if share > best_share:
            best, best_share = index, share
    return best, best_share


def cell_box(grid, index, inset):
    x, y = grid.home(index)
    return (int(x) + inset, int(y) + inset, int(x + grid.sw) - inset, int(y + grid.sh) - inset)


def crop(values, box):
    x0, y0, x1, y1 = box
    return values[max(y0, 0):max(y1, 0), max(x0, 0):max(x1, 0)]


def box_sums(values, side):
    """Sum of `values` over the side x side square centred on every pixel."""
    h, w = values.shape
    integral = np.zeros((h + 1, w + 1), np.int64)
    integral[1:, 1:] = values.cumsum(axis=0).cumsum(axis=1)
    r = side // 2
    ys, xs = np.arange(h), np.arange(w)
    y0, y1 = np.clip(ys - r, 0, h), np.clip(ys + r + 1, 0, h)
    x0, x1 = np.clip(xs - r, 0, w), np.clip(xs + r + 1, 0, w)
    return (integral[y1][:, x1] - integral[y0][:, x1] - integral[y1][:, x0]
            + integral[y0][:, x0])


def _mode(values):
    values = np.asarray(values, np.int64)
    low = values.min()
    return int(np.bincount(values - low).argmax() + low)


def grow(allowed, y, x):
    """The 4-connected area of `allowed` pixels around (x, y)."""
    area = np.zeros_like(allowed)
    area[y, x] = True
    while True:
        grown = area.copy()
        grown[1:, :] |= area[:-1, :]
        grown[:-1, :] |= area[1:, :]
        grown[:, 1:] |= area[:, :-1]
        grown[:, :-1] |= area[:, 1:]
        grown &= allowed
        if (grown == area).all():
            return area
        area = grown


def locate_hinted_piece(pulse, grid, cell_index):
    """Finds the loose piece the hint made glow. The glow pulses around it in the hint's
    rhythm, the piece itself (drawn over the glow) stays still, so the piece is the still
    hole in the middle of the pulsing disc. Its cell's sides are the straight parts of the
    hole's outline: the most common left, right, top and bottom ends of its rows and columns
    (the tabs and blanks take only the middle third of each side). Returns the cell's
    centre or None."""
    h, w = pulse.change.shape
    cell = cell_box(grid, cell_index, 3)
    glow = pulse.in_rhythm(pulse.rhythm(cell)).astype(np.int64)
    outer = cell_box(grid, cell_index, -3)
    glow[max(outer[1], 0):outer[3], max(outer[0], 0):outer[2]] = 0
    glow[:58, :] = 0
    glow[688:, :] = 0
    diameter = 2.2 * grid.sw
    sums = box_sums(glow, max(int(diameter * 0.8), 8))
    gy, gx = np.unravel_index(int(sums.argmax()), sums.shape)
    # The still hole around the glow's centre, grown from the stillest pixel near it. The
    # texts of the top bar and the button row are drawn over the pieces: never part of it.
    still = pulse.change < 16
    still[:58, :] = False
    still[688:, :] = False
    radius = int(diameter / 2) + 2
    qx0, qx1 = max(gx - radius, 0), min(gx + radius + 1, w)
    qy0, qy1 = max(gy - radius, 0), min(gy + radius + 1, h)
    window = still[qy0:qy1, qx0:qx1]
    # Grow still areas from the still pixels nearest to the glow's centre until one is as
    # large as a good part of a piece: stray still pixels in the glow are skipped.
    ys, xs = np.nonzero(window)
    order = np.argsort((ys - (gy - qy0)) ** 2 + (xs - (gx - qx0)) ** 2)
    explored = np.zeros_like(window)
    hole = None
    for k in order[:4000]:
        if explored[ys[k], xs[k]]:
            continue
        area = grow(window, int(ys[k]), int(xs[k]))
        explored |= area
        if area.sum() >= 0.4 * grid.sw * grid.sh:
            hole = area
            break
    if hole is None:
        return None
    rows = [r for r in range(hole.shape[0]) if hole[r].any()]
    cols = [c for c in range(hole.shape[1]) if hole[:, c].any()]
    if len(rows) < grid.sh * 0.6 or len(cols) < grid.sw * 0.6:
        return None
    left = _mode([np.argmax(hole[r]) for r in rows])
    right = _mode([hole.shape[1] - 1 - np.argmax(hole[r][::-1]) for r in rows])
    top = _mode([np.argmax(hole[:, c]) for c in cols])
    bottom = _mode([hole.shape[0] - 1 - np.argmax(hole[:, c][::-1]) for c in cols])
    width, height = right - left + 1, bottom - top + 1
    if abs(width - grid.sw) > 5 or abs(height - grid.sh) > 5:
        return None
    return (qx0 + (left + right + 1) / 2.0, qy0 + (top + bottom + 1) / 2.0)


def puzzle_picture(game, work_dir, place, pieces):
    """The puzzle screen of the scripted test run, a few seconds in."""
    os.makedirs(work_dir, exist_ok=True)
    env = headless_env()
    subprocess.run([game, "--sprog", "en", "--test", "120", "--sted", str(place + 1),
                    "--brikker", str(pieces), "--ud", work_dir], env=env, cwd=work_dir,
                   check=True, timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return np.asarray(Image.open(os.path.join(work_dir, "f00119.bmp")).convert("RGB"))
