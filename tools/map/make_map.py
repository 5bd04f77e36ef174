#!/usr/bin/python3
"""make_map.py -- paints the country map of Varnheim and regenerates the place table.

    /usr/bin/python3 tools/map/make_map.py                 # writes assets/images/map.jpg
                                                            # and src/core/place_table.inc
    /usr/bin/python3 tools/map/make_map.py --overlay X.png  # also a picture with every sight
                                                            # and marker drawn on the map
    /usr/bin/python3 tools/map/make_map.py --flags X.png    # the map with plain markers, as
                                                            # the game shows it before any puzzle

The picture is painted at twice its size with numpy (ground, relief, water) and pycairo
(rivers, roads, woods, towns, compass rose, ships) and scaled down to 1000 x 736. It is
deterministic: every random choice comes from fixed seeds, so the same inputs give the
same bytes. The sights of assets/places.tsv shape it: the coast is kept at each coastal
sight, each sight's ground is checked against its terrain word, and a sight standing on
the wrong ground stops the tool with a message.
"""
import argparse
import io
import math
import os
import sys
import time

import cairo
import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import geography as geo  # noqa: E402
import place_table  # noqa: E402

W, H = 1000, 736
S = 2                      # painting scale
WS, HS = W * S, H * S
ROOT = place_table.ROOT
MAP_JPG = os.path.join(ROOT, 'assets', 'images', 'map.jpg')

YY, XX = np.mgrid[0:HS, 0:WS].astype(np.float32)
XX = (XX + 0.5) / S        # map pixel coordinates of each painting pixel
YY = (YY + 0.5) / S


def rgb(*c):
    return np.array(c, dtype=np.float32) / 255.0


# ---------------------------------------------------------------- noise and filters

def value_noise(seed, cell):
    """Smooth noise in -1..1 with features about `cell` map pixels wide."""
    rng = np.random.RandomState(seed)
    gw, gh = int(W / cell) + 4, int(H / cell) + 4
    grid = rng.uniform(-1.0, 1.0, (gh, gw)).astype(np.float32)
    img = Image.fromarray(grid, 'F').resize((int(gw * cell * S), int(gh * cell * S)), Image.BICUBIC)
    a = np.asarray(img, dtype=np.float32)
    ox, oy = int(cell * S * 1.5), int(cell * S * 1.5)
    return a[oy:oy + HS, ox:ox + WS]


def brush_noise(seed, cell_x, cell_y):
    """Noise stretched sideways, like dry brush strokes."""
    rng = np.random.RandomState(seed)
    gw, gh = int(W / cell_x) + 4, int(H / cell_y) + 4
    grid = rng.uniform(-1.0, 1.0, (gh, gw)).astype(np.float32)
    img = Image.fromarray(grid, 'F').resize((int(gw * cell_x * S), int(gh * cell_y * S)), Image.BICUBIC)
    a = np.asarray(img, dtype=np.float32)
    return a[int(cell_y * S):int(cell_y * S) + HS, int(cell_x * S):int(cell_x * S) + WS]


def fbm(seed, cells, gain=0.55):
    out = np.zeros((HS, WS), np.float32)
    amp, total = 1.0, 0.0
    for k, c in enumerate(cells):
        out += amp * value_noise(seed * 31 + k, c)
        total += amp
        amp *= gain
    return out / total


def blur(a, sigma):
    """Gaussian blur with sigma in map pixels (edges padded by repetition)."""
    s = sigma * S
    pad = int(3 * s) + 2
    p = np.pad(a, pad, mode='edge')
    fy = np.fft.fftfreq(p.shape[0])[:, None]
    fx = np.fft.rfftfreq(p.shape[1])[None, :]
    k = np.exp(-2.0 * (math.pi ** 2) * (s ** 2) * (fx ** 2 + fy ** 2)).astype(np.float32)
    r = np.fft.irfft2(np.fft.rfft2(p) * k, s=p.shape)
    return r[pad:pad + a.shape[0], pad:pad + a.shape[1]].astype(np.float32)


def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def mix(a, b, t):
    t = t[..., None] if np.ndim(t) == 2 else t
    return a + (b - a) * t


# ---------------------------------------------------------------- curves and shapes

def catmull_rom(pts, closed, n=10):
    pts = [tuple(map(float, p)) for p in pts]
    if closed:
        ext = [pts[-1]] + pts + [pts[0], pts[1]]
        segs = len(pts)
    else:
        ext = [pts[0]] + pts + [pts[-1]]
        segs = len(pts) - 1
    out = []
    for i in range(segs):
        p0, p1, p2, p3 = ext[i], ext[i + 1], ext[i + 2], ext[i + 3]
        for j in range(n):
            t = j / n
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * (2 * p1[k] + (-p0[k] + p2[k]) * t +
                                    (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    if not closed:
        out.append(pts[-1])
    return out


def ellipse_outline(cx, cy, rx, ry, angle=0.0, seed=0, wobble=0.12, n=64):
    rng = np.random.RandomState(1000 + seed)
    ph = rng.uniform(0, 2 * math.pi, 3)
    a = math.radians(angle)
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        f = 1.0 + wobble * (0.5 * math.sin(2 * t + ph[0]) + 0.3 * math.sin(3 * t + ph[1]) +
                            0.2 * math.sin(5 * t + ph[2]))
        x, y = rx * f * math.cos(t), ry * f * math.sin(t)
        pts.append((cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)))
    return pts


def window(x, y, r):
    """Slices of the painting arrays covering the disc of radius r map pixels around (x, y)."""
    x0, x1 = max(0, int((x - r) * S)), min(WS, int((x + r) * S) + 2)
    y0, y1 = max(0, int((y - r) * S)), min(HS, int((y + r) * S) + 2)
    return (slice(y0, y1), slice(x0, x1))


def dist2(win, x, y):
    return (XX[win] - x) ** 2 + (YY[win] - y) ** 2


def noise1d(seed, n, cell):
    rng = np.random.RandomState(seed)
    k = int(n / cell) + 3
    g = rng.uniform(-1, 1, k)
    t = np.arange(n) / cell
    i = t.astype(int)
    f = t - i
    f = f * f * (3 - 2 * f)
    return g[i] * (1 - f) + g[i + 1] * f


def rough_outline(pts, seed, keep_points, scale=1.0):
    """Pushes a dense closed outline in and out along its normal, less near the given points."""
    pts = np.array(pts, np.float64)
    seg = np.hypot(*(np.roll(pts, -1, 0) - pts).T)
    s = np.concatenate([[0], np.cumsum(seg)])
    n = int(s[-1])
    u = np.linspace(0, s[-1], n, endpoint=False)
    ring = np.vstack([pts, pts[:1]])
    x = np.interp(u, s, ring[:, 0])
    y = np.interp(u, s, ring[:, 1])
    tx = np.roll(x, -2) - np.roll(x, 2)
    ty = np.roll(y, -2) - np.roll(y, 2)
    tl = np.hypot(tx, ty) + 1e-9
    nx, ny = ty / tl, -tx / tl
    off = np.zeros(n)
    for k, (cell, amp) in enumerate(((80, 13.0), (32, 6.0), (12, 2.4), (5, 1.0))):
        off += amp * noise1d(seed * 7 + k, n + 8, cell)[:n]
    # close the loop smoothly
    blend = np.clip(np.arange(n) / 40.0, 0, 1) * np.clip((n - np.arange(n)) / 40.0, 0, 1)
    off *= blend
    if len(keep_points):
        kp = np.array(keep_points)
        d = np.sqrt(((x[:, None] - kp[None, :, 0]) ** 2 + (y[:, None] - kp[None, :, 1]) ** 2).min(1))
        off *= np.clip((d - 10.0) / 30.0, 0.0, 1.0)
    off *= scale
    return list(zip(x + nx * off, y + ny * off))


def raster(polys):
    img = Image.new('L', (WS, HS), 0)
    d = ImageDraw.Draw(img)
    for poly in polys:
        d.polygon([(x * S, y * S) for x, y in poly], fill=255)
    return np.asarray(img, dtype=np.float32) / 255.0


def blobs(items, noise, sharp=0.25):
    """Soft region masks 0..1 from (cx, cy, r) discs roughened by noise."""
    v = np.full((HS, WS), -1.0, np.float32)
    for cx, cy, r in items:
        win = window(cx, cy, 1.8 * r)
        v[win] = np.maximum(v[win], 1.0 - np.sqrt(dist2(win, cx, cy)) / r)
    return smoothstep(0.0, sharp, v + 0.35 * noise)


# ---------------------------------------------------------------- the ground

class Country:
    pass


def make_country(places):
    """The country's masks and fields: land, lakes, dry ground and the elevation."""
    c = Country()
    c.land = country_land(places)
    c.landf = blur(c.land.astype(np.float32), 0.6)
    c.lake = country_lakes(places, c.land)
    c.dry = c.land & ~c.lake
    c.dryf = blur(c.dry.astype(np.float32), 0.6)
    c.elev, c.mount = country_relief(c.land)
    return c


def country_land(places):
    """Smooth outlines, blurred and roughened into a natural coast; every sight on dry
    ground except the lakes and the bridge over the strait."""
    shore = [(p['location_x'], p['location_y']) for p in places
             if p['terrain'] in ('coast', 'island', 'strait')]
    polys = [rough_outline(catmull_rom(geo.MAINLAND, True), 1, shore)]
    for k, isl in enumerate(geo.ISLANDS):
        if isinstance(isl, tuple):
            polys.append(ellipse_outline(*isl[:4], seed=k, wobble=0.18))
        else:
            polys.append(rough_outline(catmull_rom(isl, True), 2 + k, shore, 0.8))
    base = blur(raster(polys), 1.2) - 0.5
    rough = fbm(11, [16, 8, 4, 2], gain=0.6)
    land = base + 0.3 * rough > 0
    for p in places:
        win = window(p['location_x'], p['location_y'], 10)
        d2 = dist2(win, p['location_x'], p['location_y'])
        if p['terrain'] == 'strait':
            land[win] &= d2 > 8.0 ** 2
        elif p['terrain'] != 'lake':
            land[win] |= d2 < 3.5 ** 2
    return land


def country_lakes(places, land):
    """The lakes with their holms, and a little water at every lake sight."""
    lpolys = [ellipse_outline(cx, cy, rx, ry, a, seed=50 + k, wobble=0.16)
              for k, (cx, cy, rx, ry, a) in enumerate(geo.LAKES)]
    lake = raster(lpolys) > 0.5
    holm = raster([ellipse_outline(cx, cy, rx, ry, 0, seed=90 + k, wobble=0.2)
                   for k, (cx, cy, rx, ry) in enumerate(geo.LAKE_ISLANDS)]) > 0.5
    lake &= ~holm
    lake &= land
    for p in places:
        if p['terrain'] == 'lake':
            win = window(p['location_x'], p['location_y'], 4)
            lake[win] |= dist2(win, p['location_x'], p['location_y']) < 3.0 ** 2
    return lake


def country_relief(land):
    """Returns (elevation, mountains): a gentle rise inland, and the fells of geo.PEAKS
    roughened by ridged noise."""
    inland = blur(land.astype(np.float32), 22.0)
    ridged = np.zeros((HS, WS), np.float32)
    weight = 1.0
    for k, (cell, amp) in enumerate(((38, 0.55), (17, 0.28), (8, 0.12), (4, 0.05))):
        r = (1.0 - np.abs(value_noise(230 + k, cell))) ** 2
        ridged += amp * r * weight
        weight = np.clip(r * 1.6, 0.3, 1.0)
    e = 0.16 * np.clip(inland, 0, 1) ** 1.4
    mount = np.zeros((HS, WS), np.float32)
    for cx, cy, r, h in geo.PEAKS:
        win = window(cx, cy, 3.5 * r)
        g = np.exp(-dist2(win, cx, cy) / (2 * r * r))
        mount[win] = np.maximum(mount[win], h * g) if h > 0.3 else mount[win] + h * g
    e += mount * (0.25 + 1.1 * ridged)
    e += 0.02 * fbm(29, [60, 25]) * inland
    e *= blur(land.astype(np.float32), 2.0)
    return e, mount


def field_patchwork(cell, seed):
    """Returns (patch index, distance to the patch border) of a jittered Voronoi patchwork."""
    rng = np.random.RandomState(seed)
    gw, gh = int(W / cell) + 3, int(H / cell) + 3
    jx = rng.uniform(0.1, 0.9, (gh, gw)) * cell
    jy = rng.uniform(0.1, 0.9, (gh, gw)) * cell
    ix = np.clip((XX / cell).astype(int), 0, gw - 2)
    iy = np.clip((YY / cell).astype(int), 0, gh - 2)
    best = np.full((HS, WS), 1e9, np.float32)
    second = np.full((HS, WS), 1e9, np.float32)
    idx = np.zeros((HS, WS), np.int32)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            cx = np.clip(ix + dx, 0, gw - 1)
            cy = np.clip(iy + dy, 0, gh - 1)
            sx = cx * cell + jx[cy, cx]
            sy = cy * cell + jy[cy, cx]
            # fields are longer east-west
            d = np.hypot((XX - sx) * 0.75, (YY - sy) * 1.15)
            closer = d < best
            second = np.where(closer, best, np.minimum(second, d))
            idx = np.where(closer, cy * gw + cx, idx)
            best = np.where(closer, d, best)
    return idx, second - best


def hash_int(*keys):
    h = np.int64(1469598103)
    for k in keys:
        h = (h ^ (np.asarray(k, np.int64) + 0x9E3779B9)) * np.int64(16777619)
        h = h & np.int64(0x7FFFFFFF)
        h = h ^ (h >> 13)
    return h


def field_strips(seed):
    """Farmland: within each parish (a large patch with its own direction) rows of fields of
    varying length. Returns (field id, distance to the field's border, along-row coordinate)."""
    reg, redge = field_patchwork(120.0, seed)
    rng = np.random.RandomState(seed + 1)
    n = reg.max() + 1
    ang = (rng.uniform(-0.45, 0.45, n) + rng.randint(0, 2, n) * (math.pi / 2))[reg]
    height = rng.uniform(6.5, 11.0, n)[reg]
    wx = XX + 1.6 * value_noise(seed + 2, 22)
    wy = YY + 1.6 * value_noise(seed + 3, 22)
    u = wx * np.cos(ang) + wy * np.sin(ang)
    v = -wx * np.sin(ang) + wy * np.cos(ang)
    row = np.floor(v / height).astype(np.int64)
    rh = hash_int(row, reg)
    width = 9.0 + 20.0 * (rh % 1000) / 1000.0
    off = (hash_int(rh, 7) % 1000) / 1000.0 * width
    col = np.floor((u + off) / width).astype(np.int64)
    fv = v / height - row
    fu = (u + off) / width - col
    edge = np.minimum(np.minimum(fv, 1 - fv) * height, np.minimum(fu, 1 - fu) * width)
    edge = np.minimum(edge, redge)
    return hash_int(reg, row, col).astype(np.int64), edge.astype(np.float32), u


def paint_ground(c, places):
    """The painted ground under everything cairo draws: sea, land cover, fells, hill shading,
    lakes and the ink line along the shores. Also keeps the masks the later layers need
    (c.near, c.hedge, c.moor, c.forest, c.pine)."""
    img, tex = paint_sea(c)
    n1 = fbm(51, [50, 20, 8])
    n2 = fbm(52, [30, 12, 5])
    land, farm = paint_farmland(c, img.shape, n1, n2)
    land = paint_moors(c, land, n2)
    land, sand = paint_sand(c, land, n2)
    land = paint_forests(c, places, land, n2, farm, sand)
    land = paint_fells(c, land, n2)
    img = mix(img, land, c.landf)
    return paint_lakes_and_shores(c, img, tex)


def paint_sea(c):
    """Returns (picture with the sea everywhere, the sea's brush texture): lighter over the
    shallows, faint brush texture, ripple lines along the coast."""
    sea_near, sea_far = rgb(166, 202, 204), rgb(112, 160, 178)
    img = np.zeros((HS, WS, 3), np.float32)
    near = blur(c.land.astype(np.float32), 26.0)
    c.near = near
    depth = smoothstep(0.0, 0.45, near)
    tex = fbm(41, [90, 40, 14], gain=0.6)
    streak = value_noise(43, 6) * 0.5 + value_noise(44, 3) * 0.5
    sea = mix(sea_far, sea_near, depth)
    sea *= (1.0 + 0.035 * tex + 0.012 * streak)[..., None]
    cf = blur(c.land.astype(np.float32), 5.0)
    gy, gx = np.gradient(cf)
    grad = np.hypot(gx, gy) + 1e-6
    for level, alpha, width in ((0.30, 0.28, 0.55), (0.14, 0.20, 0.5), (0.055, 0.13, 0.45)):
        line = np.clip(1.0 - np.abs(cf - level) / grad / (width * S), 0, 1)
        sea = mix(sea, rgb(78, 122, 140), line * alpha * (~c.land))
    img[:] = sea
    return img, tex


def paint_farmland(c, shape, n1, n2):
    """Returns (land colour, farmland mask): meadow everywhere, fields in strips with
    hedges between them where the land is farmed."""
    meadow = rgb(196, 203, 146)
    land = np.broadcast_to(meadow, shape).copy()
    land *= (1.0 + 0.05 * n1 + 0.03 * n2 + 0.025 * brush_noise(55, 7, 1.2) +
             0.02 * brush_noise(56, 3, 0.8))[..., None]
    fid, edge, u = field_strips(61)
    palette = np.array([rgb(214, 200, 134), rgb(186, 200, 130), rgb(204, 190, 148),
                        rgb(176, 192, 122), rgb(222, 206, 142), rgb(194, 206, 150),
                        rgb(200, 180, 132), rgb(168, 186, 126), rgb(210, 196, 120)])
    fields = palette[fid % len(palette)]
    striped = ((fid // 16) % 5) < 2
    fields *= (1.0 + 0.04 * np.sin(u * (2 * math.pi / 1.4)) * striped +
               0.025 * value_noise(63, 2.5))[..., None]
    farm = smoothstep(-0.2, 0.2, fbm(64, [120, 60]) + 0.3) * (1 - 0.7 * smoothstep(0.25, 0.5, c.mount))
    land = mix(land, fields, farm * 0.72)
    hedge = np.clip(1.0 - edge / 0.45, 0, 1) * farm
    c.hedge = hedge
    land = mix(land, rgb(132, 150, 98), hedge * 0.5)
    return land, farm


def paint_moors(c, land, n2):
    """Heath on the moors of geo.MOORS, below the fells."""
    moor = blobs(geo.MOORS, fbm(73, [36, 16, 7, 3.5], gain=0.65) * 1.3, 0.14)
    moor *= (1 - smoothstep(0.3, 0.5, c.mount))
    heath = mix(rgb(166, 140, 138), rgb(160, 152, 114), smoothstep(-0.2, 0.3, fbm(74, [20, 8, 3])))
    heath *= (1.0 + 0.09 * value_noise(71, 1.2) + 0.05 * n2)[..., None]
    land = mix(land, heath, moor * 0.85)
    c.moor = moor
    return land


def paint_sand(c, land, n2):
    """Returns (land colour, sand mask): the dunes of geo.DUNES and a beach along the coast."""
    coast_band = smoothstep(0.55, 0.98, blur((~c.land).astype(np.float32), 4.0) + 0.5)
    dunes = blobs([(x, y, r) for x, y, r in geo.DUNES], n2, 0.3)
    sand = np.clip(dunes * (0.55 + 0.9 * coast_band), 0, 1)
    beach = smoothstep(0.62, 0.9, blur((~c.land).astype(np.float32), 1.6) + 0.5) * 0.9
    sand = np.maximum(sand, beach * 0.75)
    land = mix(land, rgb(226, 212, 168) * (1 + 0.04 * value_noise(72, 2))[..., None], sand)
    return land, sand


def paint_forests(c, places, land, n2, farm, sand):
    """The woods of geo.FORESTS and small copses among the fields, kept off the fells, the
    sand, the capital and every sight that is not itself a wood."""
    forest = np.full((HS, WS), -1.0, np.float32)
    pine = np.full((HS, WS), -1.0, np.float32)
    for cx, cy, r, kind in geo.FORESTS:
        win = window(cx, cy, 1.8 * r)
        v = 1.0 - np.sqrt(dist2(win, cx, cy)) / r
        if kind == 'pine':
            pine[win] = np.maximum(pine[win], v)
        forest[win] = np.maximum(forest[win], v)
    woods_noise = fbm(81, [24, 10, 5], gain=0.6)
    fmask = smoothstep(0.0, 0.2, forest + 0.45 * woods_noise)
    small = smoothstep(0.6, 0.72, fbm(82, [22, 9]) * 1.2 + 0.1) * farm
    fmask = np.maximum(fmask, small * 0.9)
    fmask *= c.dry * (1 - smoothstep(0.55, 0.7, c.elev)) * (1 - sand * 0.8)
    for p in places:  # a clearing at every sight that is not itself a wood
        if p['terrain'] != 'forest':
            win = window(p['location_x'], p['location_y'], 9)
            fmask[win] *= smoothstep(4.0, 8.0, np.sqrt(dist2(win, p['location_x'], p['location_y'])))
    cx, cy, _ = geo.TOWNS[0]
    fmask *= smoothstep(36.0, 44.0, np.hypot(XX - cx, YY - cy))
    c.forest = fmask
    c.pine = smoothstep(-0.05, 0.1, pine)
    return mix(land, rgb(128, 152, 98) * (1 + 0.06 * n2)[..., None], fmask * 0.85)


def paint_fells(c, land, n2):
    """Bare rock above the woods, snow on the highest tops, hill shading with the light
    from the north-west, and a slightly darker, greener rim along every shore."""
    rock = smoothstep(0.32, 0.6, c.elev + 0.08 * n2)
    scree = 0.07 * value_noise(91, 3) + 0.05 * value_noise(92, 1.2)
    land = mix(land, rgb(178, 164, 138) * (1 + scree)[..., None], rock * 0.85)
    snow = smoothstep(1.05, 1.15, c.elev + 0.05 * n2)
    land = mix(land, rgb(244, 242, 236), snow * 0.9)

    e = blur(c.elev, 1.2) * 260.0 / S
    gy, gx = np.gradient(e)
    nz = 1.0 / np.sqrt(gx * gx + gy * gy + 1.0)
    lx, ly, lz = -0.6, -0.75, 0.9
    ln = math.sqrt(lx * lx + ly * ly + lz * lz)
    shade = (-gx * lx - gy * ly + lz) * nz / ln - lz / ln
    shade = np.clip(shade, -0.45, 0.45) * (0.35 + 0.65 * smoothstep(0.12, 0.4, c.elev))
    land *= (1.0 + 0.9 * shade)[..., None]

    rim = smoothstep(0.45, 0.95, blur((~c.dry).astype(np.float32), 2.2) + 0.5) * c.dry
    return mix(land, land * np.array([0.9, 0.96, 0.86], np.float32), rim * 0.6)


def paint_lakes_and_shores(c, img, tex):
    """Lakes with a darker shore, then an ink line along sea and lake shores."""
    lake_col = rgb(140, 186, 196)
    lakef = blur(c.lake.astype(np.float32), 0.6)
    lk = lake_col * (1.0 + 0.03 * tex)[..., None]
    inner = blur(c.lake.astype(np.float32), 2.5)
    lk = mix(rgb(118, 164, 180), lk, smoothstep(0.5, 0.95, inner))
    img = mix(img, lk, lakef)

    wet = (~c.dry).astype(np.float32)
    b = blur(wet, 0.7)
    ink = np.clip(1.0 - np.abs(b - 0.5) * 3.2, 0, 1)
    return mix(img, rgb(72, 96, 100), ink * 0.55)


# ---------------------------------------------------------------- cairo layers

def to_surface(img):
    a = (np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8)
    buf = np.zeros((HS, WS, 4), np.uint8)
    buf[..., 0] = a[..., 2]
    buf[..., 1] = a[..., 1]
    buf[..., 2] = a[..., 0]
    buf[..., 3] = 255
    surf = cairo.ImageSurface.create_for_data(memoryview(buf), cairo.FORMAT_ARGB32, WS, HS, WS * 4)
    return surf, buf


def from_buffer(buf):
    return np.stack([buf[..., 2], buf[..., 1], buf[..., 0]], -1).astype(np.float32) / 255.0


def setc(ctx, col, a=1.0):
    ctx.set_source_rgba(col[0] / 255.0, col[1] / 255.0, col[2] / 255.0, a)


def wobble_path(pts, amp, seed, step=2.0):
    """Smooth curve through pts with a gentle sideways meander."""
    sm = catmull_rom(pts, False, n=12)
    rng = np.random.RandomState(seed)
    ph = rng.uniform(0, 2 * math.pi, 3)
    out, run = [], 0.0
    for i, (x, y) in enumerate(sm):
        if i:
            run += math.hypot(x - sm[i - 1][0], y - sm[i - 1][1])
        j0, j1 = max(0, i - 1), min(len(sm) - 1, i + 1)
        tx, ty = sm[j1][0] - sm[j0][0], sm[j1][1] - sm[j0][1]
        tl = math.hypot(tx, ty) or 1.0
        w = amp * (math.sin(run / 9.0 + ph[0]) * 0.6 + math.sin(run / 4.3 + ph[1]) * 0.3 +
                   math.sin(run / 2.1 + ph[2]) * 0.1)
        fade = min(1.0, i / 6.0, (len(sm) - 1 - i) / 6.0)
        out.append((x - ty / tl * w * fade, y + tx / tl * w * fade))
    return out


def draw_rivers(ctx):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    paths = []
    for k, (pts, width) in enumerate(geo.RIVERS):
        path = wobble_path(pts, 1.3, 200 + k)
        paths.append((path, width))
    for colour, extra, alpha in (((70, 100, 110), 0.9, 0.75), ((128, 176, 192), 0.0, 1.0)):
        for path, width in paths:
            n = len(path)
            for i in range(n - 1):
                t = (i + 0.5) / (n - 1)
                w = (0.5 + (width - 0.5) * t ** 0.8 + extra) * S
                ctx.set_line_width(w)
                setc(ctx, colour, alpha)
                ctx.move_to(path[i][0] * S, path[i][1] * S)
                ctx.line_to(path[i + 1][0] * S, path[i + 1][1] * S)
                ctx.stroke()
    return paths


def draw_roads(ctx, c):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    paths = [wobble_path(r, 0.8, 300 + k) for k, r in enumerate(geo.ROADS)]
    for colour, width, alpha in (((120, 84, 60), 1.9, 0.55), ((236, 222, 186), 0.8, 0.9)):
        ctx.set_line_width(width * S)
        setc(ctx, colour, alpha)
        for path in paths:
            ctx.move_to(path[0][0] * S, path[0][1] * S)
            for x, y in path[1:]:
                ctx.line_to(x * S, y * S)
            ctx.stroke()
    # bridges where a road crosses open water
    for path in paths:
        for i in range(len(path) - 1):
            x, y = path[i]
            ix, iy = int(x * S), int(y * S)
            if 0 <= ix < WS and 0 <= iy < HS and not c.land[iy, ix]:
                x1, y1 = path[i + 1]
                ctx.set_line_width(2.6 * S)
                setc(ctx, (110, 96, 86), 1.0)
                ctx.move_to(x * S, y * S)
                ctx.line_to(x1 * S, y1 * S)
                ctx.stroke()
                ctx.set_line_width(1.3 * S)
                setc(ctx, (214, 204, 182), 1.0)
                ctx.move_to(x * S, y * S)
                ctx.line_to(x1 * S, y1 * S)
                ctx.stroke()
    return paths


def check_roads(paths, c):
    """Roads keep to dry land, except on the bridge over the strait."""
    bad = []
    for k, path in enumerate(paths):
        for x, y in path:
            ix, iy = int(x * S), int(y * S)
            if 0 <= ix < WS and 0 <= iy < HS and not c.dry[iy, ix] and math.hypot(x - 810, y - 300) > 25:
                bad.append('road %d runs through water at %.0f, %.0f' % (k, x, y))
                break
    return bad


def draw_trees(ctx, c):
    """Every tree, back to front: the woods filled in rows, then hedgerow trees, lone
    trees and copses among the fields. One random stream (seed 401) places them all."""
    rng = np.random.RandomState(401)
    pts = wood_tree_spots(c, rng) + field_tree_spots(c, rng)
    pts.sort()
    for y, x, pine, u, v in pts:
        if pine > 0.5 or (pine > 0.1 and u < pine):
            draw_pine(ctx, x * S, y * S, v)
        else:
            draw_leafy_tree(ctx, x * S, y * S, u, v)


def wood_tree_spots(c, rng):
    """(y, x, pine share, u, v) of the trees in the woods, on a jittered grid thinned by
    the forest mask."""
    spacing = 3.6
    pts = []
    for gy in np.arange(60, H - 4, spacing * 0.85):
        for gx in np.arange(4, W - 4, spacing):
            x = gx + rng.uniform(-0.45, 0.45) * spacing + (spacing * 0.5 if int(gy / spacing) % 2 else 0)
            y = gy + rng.uniform(-0.4, 0.4) * spacing
            ix, iy = int(x * S), int(y * S)
            if not (0 <= ix < WS and 0 <= iy < HS):
                continue
            f = c.forest[iy, ix]
            if f < 0.25 or rng.uniform() > f * 1.15:
                continue
            pts.append((y, x, c.pine[iy, ix], rng.uniform(), rng.uniform()))
    return pts


def field_tree_spots(c, rng):
    """Trees on dry open ground outside the capital: mostly along the hedges, some in
    small groups."""
    cx, cy, _ = geo.TOWNS[0]
    pts = []
    for i in range(14000):
        x, y = rng.uniform(20, W - 20), rng.uniform(60, H - 10)
        ix, iy = int(x * S), int(y * S)
        if not c.dry[iy, ix] or c.forest[iy, ix] > 0.1 or c.moor[iy, ix] > 0.3 or c.elev[iy, ix] > 0.4:
            continue
        if math.hypot(x - cx, y - cy) < 42:
            continue
        if c.hedge[iy, ix] < 0.3 and rng.uniform() < 0.93:
            continue
        for k in range(1 + (rng.uniform() < 0.25) * rng.randint(1, 4)):
            pts.append((y + rng.uniform(-2, 2) * (k > 0), x + rng.uniform(-2.5, 2.5) * (k > 0),
                        c.pine[iy, ix], rng.uniform(), rng.uniform() * 0.6))
    return pts


def draw_pine(ctx, X, Y, v):
    """A conifer with its foot at painting pixel (X, Y): shadow, crown and lit side."""
    h = (3.4 + 1.2 * v) * S
    wdt = h * 0.42
    setc(ctx, (40, 56, 40), 0.28)
    ctx.move_to(X + 0.6 * S, Y + 1.0 * S)
    ctx.line_to(X + wdt + 1.2 * S, Y + 1.0 * S)
    ctx.line_to(X + 0.6 * S, Y - h + 1.4 * S)
    ctx.close_path()
    ctx.fill()
    g = 0.85 + 0.25 * v
    setc(ctx, (int(52 * g), int(92 * g), int(62 * g)))
    ctx.move_to(X - wdt, Y + 0.5 * S)
    ctx.line_to(X + wdt, Y + 0.5 * S)
    ctx.line_to(X, Y - h)
    ctx.close_path()
    ctx.fill()
    setc(ctx, (int(100 * g), int(140 * g), int(96 * g)), 0.8)
    ctx.move_to(X - wdt * 0.6, Y - h * 0.1)
    ctx.line_to(X - wdt * 0.05, Y - h * 0.1)
    ctx.line_to(X - wdt * 0.05, Y - h * 0.8)
    ctx.close_path()
    ctx.fill()


def draw_leafy_tree(ctx, X, Y, u, v):
    """A round crown centred on painting pixel (X, Y): shadow, crown and highlight."""
    r = (1.8 + 0.9 * v) * S
    setc(ctx, (40, 56, 36), 0.25)
    ctx.arc(X + 0.8 * S, Y + 0.9 * S, r, 0, 2 * math.pi)
    ctx.fill()
    g = 0.86 + 0.28 * u
    setc(ctx, (int(76 * g), int(112 * g), int(58 * g)))
    ctx.arc(X, Y, r, 0, 2 * math.pi)
    ctx.fill()
    setc(ctx, (int(128 * g), int(160 * g), int(88 * g)), 0.85)
    ctx.arc(X - r * 0.32, Y - r * 0.35, r * 0.5, 0, 2 * math.pi)
    ctx.fill()


def house(ctx, x, y, w, h, ang, roof, shade=0.75):
    ctx.save()
    ctx.translate(x * S, y * S)
    ctx.rotate(ang)
    setc(ctx, (50, 40, 36), 0.35)
    ctx.rectangle((-w / 2 + 0.4) * S, (-h / 2 + 0.5) * S, w * S, h * S)
    ctx.fill()
    setc(ctx, roof)
    ctx.rectangle(-w / 2 * S, -h / 2 * S, w * S, h * S)
    ctx.fill()
    setc(ctx, tuple(int(v * shade) for v in roof))
    ctx.rectangle(-w / 2 * S, 0, w * S, h / 2 * S)
    ctx.fill()
    setc(ctx, (60, 44, 38), 0.7)
    ctx.set_line_width(0.25 * S)
    ctx.rectangle(-w / 2 * S, -h / 2 * S, w * S, h * S)
    ctx.stroke()
    ctx.restore()


ROOFS = [(170, 92, 72), (182, 108, 80), (156, 86, 74), (190, 128, 92), (148, 98, 84),
         (168, 156, 146), (176, 100, 70)]


def town_ground(ctx, x, y, r, seed, col=(214, 200, 176), alpha=0.8):
    rng = np.random.RandomState(seed)
    pts = ellipse_outline(x, y, r, r * 0.85, rng.uniform(0, 180), seed=seed, wobble=0.25, n=28)
    setc(ctx, col, alpha)
    ctx.move_to(pts[0][0] * S, pts[0][1] * S)
    for px, py in pts[1:]:
        ctx.line_to(px * S, py * S)
    ctx.close_path()
    ctx.fill()


def draw_villages(ctx, c):
    rng = np.random.RandomState(501)
    for k, (tx, ty, size) in enumerate(geo.TOWNS[1:]):
        count, spread = {2: 18, 1: 7}[size], {2: 4.6, 1: 2.6}[size]
        town_ground(ctx, tx, ty, spread * 2.0, 520 + k, alpha=0.55)
        items = []
        for i in range(count * 4):
            if len(items) >= count:
                break
            x = tx + rng.normal() * spread
            y = ty + rng.normal() * spread * 0.8
            ix, iy = int(x * S), int(y * S)
            if not (0 <= ix < WS and 0 <= iy < HS) or not c.dry[iy, ix]:
                continue
            items.append((y, x))
        items.sort()
        base_ang = rng.uniform(-0.3, 0.3)
        for y, x in items:
            w, h = rng.uniform(1.7, 2.5), rng.uniform(1.2, 1.6)
            ang = base_ang + rng.choice([0, math.pi / 2]) + rng.normal() * 0.08
            house(ctx, x, y, w, h, ang, ROOFS[rng.randint(len(ROOFS))])
        cx, cy = tx + 1.2, ty - 1.6   # the church: a white nave and a square tower
        house(ctx, cx, cy, 3.6, 1.6, base_ang, (232, 228, 218), 0.85)
        house(ctx, cx - 2.3, cy, 1.7, 1.7, base_ang, (130, 138, 132), 0.8)


def star_outline(x, y, r_out, r_in, points, rot):
    pts = []
    for i in range(points * 2):
        a = rot + math.pi * i / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((x + math.cos(a) * r, y + math.sin(a) * r))
    return pts


def path_poly(ctx, pts):
    ctx.move_to(pts[0][0] * S, pts[0][1] * S)
    for px, py in pts[1:]:
        ctx.line_to(px * S, py * S)
    ctx.close_path()


def draw_capital(ctx, c, river):
    """Varnstad: ramparts with bastions, streets, close-packed roofs, the palace, the cathedral,
    the palace garden and the harbour piers. One random stream (seed 701) bends the streets
    and places the houses."""
    cx, cy, _ = geo.TOWNS[0]
    rng = np.random.RandomState(701)
    draw_palace_garden(ctx, 508.8, 293.0)
    wall = star_outline(cx, cy + 2, 34, 28, 9, 0.3)
    town_ground(ctx, cx, cy + 2, 29, 702, (208, 196, 174), 1.0)
    streets = capital_streets(ctx, cx, cy, rng)
    # the Varnå runs through the town between stone quays
    inner = [(x, y) for x, y in river if math.hypot(x - cx, y - cy - 2) < 36]
    for col, w in (((150, 140, 124), 3.6), ((70, 100, 110), 2.9), ((128, 176, 192), 2.1)):
        setc(ctx, col)
        ctx.set_line_width(w * S)
        ctx.move_to(inner[0][0] * S, inner[0][1] * S)
        for x, y in inner[1:]:
            ctx.line_to(x * S, y * S)
        ctx.stroke()
    capital_houses(ctx, c, cx, cy, streets, np.array(inner), rng)
    capital_landmarks(ctx)
    # ramparts
    ctx.set_line_join(cairo.LINE_JOIN_MITER)
    path_poly(ctx, wall)
    setc(ctx, (96, 84, 70), 0.9)
    ctx.set_line_width(3.2 * S)
    ctx.stroke_preserve()
    setc(ctx, (160, 178, 118))
    ctx.set_line_width(2.0 * S)
    ctx.stroke()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # Kastelsholm: a small star fort on its island in the bay
    path_poly(ctx, star_outline(560.0, 196.0, 7.0, 4.6, 5, -math.pi / 2))
    setc(ctx, (96, 84, 70))
    ctx.set_line_width(0.8 * S)
    ctx.stroke_preserve()
    setc(ctx, (164, 180, 120))
    ctx.fill()
    house(ctx, 560.0, 196.0, 3.0, 2.0, 0.0, (176, 100, 70))


def draw_palace_garden(ctx, gx, gy):
    """The palace garden west of the walls: lawns, paths, two rows of trees, a fountain."""
    setc(ctx, (150, 176, 112))
    ctx.rectangle((gx - 9) * S, (gy - 6) * S, 18 * S, 12 * S)
    ctx.fill()
    setc(ctx, (226, 214, 186))
    ctx.set_line_width(0.5 * S)
    for d in (-9, 9):
        ctx.move_to((gx - 9) * S, gy * S)
        ctx.line_to((gx + 9) * S, gy * S)
        ctx.move_to(gx * S, (gy - 6) * S)
        ctx.line_to(gx * S, (gy + 6) * S)
        ctx.move_to((gx - 9) * S, (gy - 6) * S)
        ctx.line_to((gx + 9) * S, (gy + 6) * S)
    ctx.stroke()
    for i in range(26):
        tx = gx - 8 + (i % 13) * 1.33
        ty = gy - 5.5 if i < 13 else gy + 5.5
        setc(ctx, (70, 110, 60))
        ctx.arc(tx * S, ty * S, 0.8 * S, 0, 2 * math.pi)
        ctx.fill()
    setc(ctx, (236, 230, 214))
    ctx.arc(gx * S, gy * S, 1.3 * S, 0, 2 * math.pi)
    ctx.fill()


def capital_streets(ctx, cx, cy, rng):
    """Seven streets out from the middle and two ring roads; returns the streets' angles."""
    streets = []
    for i in range(7):
        a = 0.3 + i * 2 * math.pi / 7 + rng.uniform(-0.15, 0.15)
        streets.append(a)
    setc(ctx, (232, 222, 200))
    ctx.set_line_width(0.9 * S)
    for a in streets:
        ctx.move_to(cx * S, cy * S)
        ctx.line_to((cx + math.cos(a) * 30) * S, (cy + math.sin(a) * 30) * S)
    ctx.stroke()
    ctx.set_line_width(0.7 * S)
    for rr in (11, 20):
        ctx.arc(cx * S, cy * S, rr * S, 0, 2 * math.pi)
        ctx.stroke()
    return streets


def capital_houses(ctx, c, cx, cy, streets, river_points, rng):
    """Close-packed roofs inside the walls, off the streets, the ring roads and the river,
    each turned to face the middle."""
    houses = []
    for gy_ in np.arange(cy - 30, cy + 32, 2.3):
        for gx_ in np.arange(cx - 32, cx + 32, 2.9):
            x = gx_ + rng.uniform(-0.4, 0.4)
            y = gy_ + rng.uniform(-0.3, 0.3)
            d = math.hypot(x - cx, (y - cy - 2) * 1.1)
            if d > 27.5 or d < 3.0:
                continue
            if abs(d - 11) < 1.0 or abs(d - 20) < 1.0:
                continue
            a = math.atan2(y - cy, x - cx)
            if any(abs((a - s_ + math.pi) % (2 * math.pi) - math.pi) * d < 1.1 for s_ in streets):
                continue
            ix, iy = int(x * S), int(y * S)
            if not c.dry[iy, ix] or rng.uniform() < 0.08:
                continue
            if np.hypot(river_points[:, 0] - x, river_points[:, 1] - y).min() < 3.2:
                continue
            houses.append((y, x, a))
    houses.sort()
    for y, x, a in houses:
        house(ctx, x, y, rng.uniform(2.2, 2.8), rng.uniform(1.6, 2.0), a + math.pi / 2,
              ROOFS[rng.randint(len(ROOFS))])


def capital_landmarks(ctx):
    """The palace with its green copper roofs around a forecourt, the cathedral (a cross of
    white walls under a copper dome) and the watchtower."""
    for (hx, hy, w, h) in ((552.0, 269.0, 10.0, 2.6), (547.4, 272.5, 2.4, 6.0), (556.6, 272.5, 2.4, 6.0)):
        house(ctx, hx, hy, w, h, 0.0, (118, 168, 146), 0.82)
    setc(ctx, (224, 214, 190))
    ctx.rectangle(549.0 * S, 271.0 * S, 6.0 * S, 4.5 * S)
    ctx.fill()
    house(ctx, 570.0, 282.0, 7.0, 2.4, 0.2, (232, 226, 212), 0.86)
    house(ctx, 570.0, 282.0, 2.4, 6.0, 0.2, (232, 226, 212), 0.86)
    setc(ctx, (112, 168, 146))
    ctx.arc(570.0 * S, 282.0 * S, 1.9 * S, 0, 2 * math.pi)
    ctx.fill()
    setc(ctx, (150, 84, 64))
    ctx.arc(582.4 * S, 287.6 * S, 1.5 * S, 0, 2 * math.pi)
    ctx.fill()
    setc(ctx, (112, 168, 146))
    ctx.arc(582.4 * S, 287.6 * S, 0.8 * S, 0, 2 * math.pi)
    ctx.fill()


def draw_harbour(ctx):
    """Piers and moored boats in the capital's harbour and the fishing harbours."""
    rng = np.random.RandomState(801)
    for hx, hy, ang, n in ((588.0, 238.0, -1.95, 3), (149.0, 431.0, 3.14, 1), (490.0, 646.0, 1.45, 2),
                           (760.0, 144.0, -1.6, 2), (302.0, 106.0, -1.7, 1), (606.0, 684.0, 1.8, 1)):
        for i in range(n):
            ox = hx + math.cos(ang + math.pi / 2) * (i - (n - 1) / 2) * 5.0
            oy = hy + math.sin(ang + math.pi / 2) * (i - (n - 1) / 2) * 5.0
            ex, ey = ox + math.cos(ang) * 6.5, oy + math.sin(ang) * 6.5
            setc(ctx, (104, 80, 60))
            ctx.set_line_width(1.1 * S)
            ctx.move_to(ox * S, oy * S)
            ctx.line_to(ex * S, ey * S)
            ctx.stroke()
            for side in (-1, 1):
                if rng.uniform() < 0.6:
                    bx = ox + math.cos(ang) * rng.uniform(2.5, 5.5) + math.cos(ang + math.pi / 2) * side * 1.6
                    by = oy + math.sin(ang) * rng.uniform(2.5, 5.5) + math.sin(ang + math.pi / 2) * side * 1.6
                    ctx.save()
                    ctx.translate(bx * S, by * S)
                    ctx.rotate(ang)
                    ctx.scale(1.6 * S, 0.7 * S)
                    ctx.arc(0, 0, 1.0, 0, 2 * math.pi)
                    ctx.restore()
                    setc(ctx, [(240, 236, 226), (150, 60, 50), (60, 80, 120)][rng.randint(3)])
                    ctx.fill()


def draw_heath(ctx, c):
    """Heather tufts and junipers scattered over the moors."""
    rng = np.random.RandomState(901)
    for i in range(9000):
        x, y = rng.uniform(60, 500), rng.uniform(150, 420)
        ix, iy = int(x * S), int(y * S)
        m = c.moor[iy, ix]
        if m < 0.5 or not c.dry[iy, ix] or rng.uniform() > m:
            continue
        if rng.uniform() < 0.08:
            setc(ctx, (78, 96, 66), 0.75)
            ctx.arc(x * S, y * S, rng.uniform(0.5, 0.8) * S, 0, 2 * math.pi)
        else:
            col = [(132, 100, 116), (146, 116, 124), (120, 112, 86)][rng.randint(3)]
            setc(ctx, col, 0.45)
            ctx.arc(x * S, y * S, rng.uniform(0.35, 0.6) * S, 0, 2 * math.pi)
        ctx.fill()


def draw_compass(ctx):
    cx, cy, r = geo.COMPASS
    X, Y, R = cx * S, cy * S, r * S
    navy, cream, gold, red = (52, 58, 84), (246, 238, 214), (196, 160, 86), (168, 48, 52)
    setc(ctx, (255, 255, 255), 0.18)
    ctx.arc(X, Y, R * 0.98, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_line_width(0.6 * S)
    for rr, col in ((0.98, navy), (0.9, gold), (0.86, navy)):
        setc(ctx, col, 0.9)
        ctx.arc(X, Y, R * rr, 0, 2 * math.pi)
        ctx.stroke()
    for i in range(32):  # degree ticks between the rings
        a = i * math.pi / 16
        setc(ctx, navy, 0.8)
        ctx.move_to(X + math.cos(a) * R * 0.86, Y + math.sin(a) * R * 0.86)
        ctx.line_to(X + math.cos(a) * R * 0.9, Y + math.sin(a) * R * 0.9)
        ctx.stroke()

    def point(a, length, width, c1, c2):
        tip = (X + math.cos(a) * length, Y + math.sin(a) * length)
        l = (X + math.cos(a - math.pi / 2) * width, Y + math.sin(a - math.pi / 2) * width)
        rgt = (X + math.cos(a + math.pi / 2) * width, Y + math.sin(a + math.pi / 2) * width)
        for side, col in ((l, c1), (rgt, c2)):
            setc(ctx, col)
            ctx.move_to(X, Y)
            ctx.line_to(*side)
            ctx.line_to(*tip)
            ctx.close_path()
            ctx.fill()
        setc(ctx, navy, 0.9)
        ctx.set_line_width(0.35 * S)
        ctx.move_to(*l)
        ctx.line_to(*tip)
        ctx.line_to(*rgt)
        ctx.stroke()

    for i in range(8):
        a = i * math.pi / 4 + math.pi / 8
        point(a, R * 0.5, R * 0.07, cream, gold)
    for i in range(4):
        a = i * math.pi / 2 + math.pi / 4
        point(a, R * 0.66, R * 0.1, navy, cream)
    for i in range(4):
        a = i * math.pi / 2 - math.pi / 2
        point(a, R * 0.96 if i == 0 else R * 0.84, R * 0.13, cream if i else red, navy)
    setc(ctx, gold)
    ctx.arc(X, Y, R * 0.06, 0, 2 * math.pi)
    ctx.fill()
    # a small lily above the north point
    setc(ctx, red)
    ny = Y - R * 1.07
    ctx.move_to(X, ny - R * 0.12)
    ctx.curve_to(X + R * 0.08, ny - R * 0.02, X + R * 0.04, ny + R * 0.04, X, ny + R * 0.06)
    ctx.curve_to(X - R * 0.04, ny + R * 0.04, X - R * 0.08, ny - R * 0.02, X, ny - R * 0.12)
    ctx.fill()


def draw_waves(ctx, c, places):
    """A sprinkle of painted wave marks on the open sea, clear of markers and the compass."""
    rng = np.random.RandomState(1101)
    marks = []
    avoid = [(p['marker_x'], p['marker_y'], 24.0) for p in places]
    avoid += [(geo.COMPASS[0], geo.COMPASS[1], geo.COMPASS[2] + 16)]
    avoid += [(x, y, 18.0) for x, y, _ in geo.SHIPS]
    for i in range(4000):
        x, y = rng.uniform(16, W - 16), rng.uniform(66, 688)
        ix, iy = int(x * S), int(y * S)
        if c.land[iy, ix] or c.near[iy, ix] > 0.12:
            continue
        if any(math.hypot(x - ax, y - ay) < r for ax, ay, r in avoid):
            continue
        if any(math.hypot(x - mx, y - my) < 34 for mx, my in marks):
            continue
        marks.append((x, y))
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for x, y in marks:
        w = rng.uniform(3.8, 5.2)
        for k, (col, a, dy) in enumerate((((228, 240, 240), 0.5, -0.55), ((80, 124, 146), 0.62, 0.0))):
            setc(ctx, col, a)
            ctx.set_line_width((0.6 if k else 0.5) * S)
            for j in (-1, 1):
                x0 = x + j * w * 0.55
                ctx.move_to((x0 - w * 0.5) * S, (y + dy) * S)
                ctx.curve_to((x0 - w * 0.2) * S, (y + dy - 1.4) * S, (x0 + w * 0.2) * S,
                             (y + dy - 1.4) * S, (x0 + w * 0.5) * S, (y + dy) * S)
            ctx.stroke()


def draw_ships(ctx):
    for x, y, d in geo.SHIPS:
        X, Y = x * S, y * S
        setc(ctx, (255, 255, 255), 0.35)
        ctx.set_line_width(0.5 * S)
        for k in range(3):
            ctx.move_to(X - d * (8 + 4 * k) * S, Y + (1.5 + 0.8 * k) * S)
            ctx.line_to(X - d * (12 + 4 * k) * S, Y + (1.5 + 0.8 * k) * S)
            ctx.stroke()
        setc(ctx, (98, 66, 48))
        ctx.move_to(X - 6 * S, Y)
        ctx.line_to(X + 6 * S, Y)
        ctx.line_to(X + 4.5 * S, Y + 2.4 * S)
        ctx.line_to(X - 4.5 * S, Y + 2.4 * S)
        ctx.close_path()
        ctx.fill()
        setc(ctx, (70, 50, 40))
        ctx.set_line_width(0.4 * S)
        ctx.move_to(X, Y)
        ctx.line_to(X, Y - 9 * S)
        ctx.stroke()
        setc(ctx, (248, 242, 226))
        ctx.move_to(X + d * 0.4 * S, Y - 8.5 * S)
        ctx.curve_to(X + d * 4 * S, Y - 6 * S, X + d * 4 * S, Y - 3 * S, X + d * 0.4 * S, Y - 1.2 * S)
        ctx.close_path()
        ctx.fill()
        ctx.move_to(X - d * 0.4 * S, Y - 7 * S)
        ctx.curve_to(X - d * 3.2 * S, Y - 5 * S, X - d * 3.2 * S, Y - 3 * S, X - d * 0.4 * S, Y - 1.4 * S)
        ctx.close_path()
        ctx.fill()
        setc(ctx, (168, 48, 52))
        ctx.move_to(X, Y - 9 * S)
        ctx.line_to(X + d * 2.2 * S, Y - 8.3 * S)
        ctx.line_to(X, Y - 7.6 * S)
        ctx.close_path()
        ctx.fill()


def finish(img):
    """Paper grain, a soft vignette and a thin frame."""
    grain = value_noise(601, 0.8) * 0.5 + value_noise(602, 2.0) * 0.5
    blot = fbm(603, [160, 70], gain=0.6)
    img = img * (1.0 + 0.022 * grain + 0.03 * blot)[..., None]
    paper = rgb(250, 240, 218)
    img = img * (0.92 + 0.08 * paper)
    dx = np.minimum(XX, W - XX) / 70.0
    dy = np.minimum(YY - 40, H - YY) / 70.0
    v = np.clip(np.minimum(dx, dy), 0, 1)
    img = img * (0.9 + 0.1 * smoothstep(0, 1, v))[..., None]
    surf, buf = to_surface(img)
    ctx = cairo.Context(surf)
    for inset, width, col, a in ((3.0, 1.4, (62, 52, 44), 0.9), (6.0, 0.7, (196, 160, 86), 0.9)):
        ctx.set_line_width(width * S)
        setc(ctx, col, a)
        ctx.rectangle(inset * S, inset * S, (W - 2 * inset) * S, (H - 2 * inset) * S)
        ctx.stroke()
    surf.flush()
    return from_buffer(buf)


# ---------------------------------------------------------------- checks

def check_places(places, c, rivers):
    """Every sight on the ground its terrain word names; returns a list of complaints."""
    bad = []
    mainland = Image.fromarray((c.dry * 255).astype(np.uint8), 'L').copy()
    ImageDraw.floodfill(mainland, (400 * S, 400 * S), 128)
    main = np.asarray(mainland) == 128
    river_pts = np.array([p for path, _ in rivers for p in path])
    cap = geo.TOWNS[0]

    def at(mask, x, y):
        return bool(mask[int(y * S), int(x * S)])

    def near(mask, x, y, r):
        win = window(x, y, r + 1)
        return bool((mask[win] & (dist2(win, x, y) < r * r)).any())

    for p in places:
        x, y, t, n = p['location_x'], p['location_y'], p['terrain'], p['number']
        why = None
        if t == 'lake':
            if not at(c.lake, x, y):
                why = 'not on a lake'
        elif t == 'strait':
            if c.land[int(y * S), int(x * S)]:
                why = 'not over water'
        elif not at(c.dry, x, y):
            why = 'not on dry land'
        elif t == 'coast' and not near(~c.land, x, y, 16):
            why = 'not on the coast'
        elif t == 'island' and at(main, x, y):
            why = 'not on an island'
        elif t == 'river' and np.hypot(river_pts[:, 0] - x, river_pts[:, 1] - y).min() > 6.0:
            why = 'not on a river'
        elif t == 'capital' and math.hypot(x - cap[0], y - cap[1]) > 55:
            why = 'not in the capital'
        elif t == 'forest' and not near(c.forest > 0.4, x, y, 10):
            why = 'not in a wood'
        elif t == 'moor' and not near(c.moor > 0.4, x, y, 8):
            why = 'not on the heath'
        elif t == 'mountain' and c.elev[window(x, y, 8)].max() < 0.3:
            why = 'not in the fells'
        if t not in ('island', 'lake', 'strait') and why is None and not at(main, x, y) \
                and not (x > 820 and y < 460):
            why = 'on an island but not marked as one'
        if why:
            bad.append('place %d %s (%s at %.1f, %.1f): %s' % (n, p['name'], t, x, y, why))
    return bad


# ---------------------------------------------------------------- debug pictures

TERRAIN_COLOURS = {
    'capital': (255, 40, 40), 'coast': (0, 90, 255), 'island': (0, 200, 255), 'lake': (0, 255, 200),
    'river': (0, 160, 120), 'strait': (120, 0, 255), 'forest': (0, 120, 0), 'moor': (160, 0, 160),
    'field': (255, 200, 0), 'hill': (255, 120, 0), 'mountain': (120, 60, 0), 'town': (255, 0, 160),
}


def overlay(base, places, path):
    img = base.convert('RGB').resize((W * 2, H * 2), Image.LANCZOS)
    d = ImageDraw.Draw(img)
    for p in places:
        lx, ly, mx, my = (p['location_x'] * 2, p['location_y'] * 2, p['marker_x'] * 2, p['marker_y'] * 2)
        d.line([(lx, ly), (mx, my)], fill=(40, 40, 50), width=2)
        d.ellipse([mx - 14, my - 14, mx + 14, my + 14], outline=(255, 255, 255), width=2)
        col = TERRAIN_COLOURS[p['terrain']]
        d.ellipse([lx - 4, ly - 4, lx + 4, ly + 4], fill=col, outline=(0, 0, 0))
        d.text((mx + 9, my - 20), str(p['number']), fill=(0, 0, 0))
    img.save(path)


def flags(base, places, path):
    """The map as the game shows it with no puzzle done: leader lines, dots and striped flags."""
    img = base.convert('RGB')
    d = ImageDraw.Draw(img, 'RGBA')
    for p in places:
        if (p['location_x'], p['location_y']) != (p['marker_x'], p['marker_y']):
            d.line([(p['location_x'], p['location_y']), (p['marker_x'], p['marker_y'])],
                   fill=(40, 40, 50, 200), width=2)
            lx, ly = int(p['location_x']), int(p['location_y'])
            d.rectangle([lx - 2, ly - 2, lx + 1, ly + 1], fill=(40, 40, 50, 255))
    for p in places:
        x, y, r = p['marker_x'], p['marker_y'], 7.0
        d.rectangle([int(x - r - 2), int(y - r - 2), int(x - r - 2) + int(2 * r + 4) - 1,
                     int(y - r - 2) + int(2 * r + 4) - 1], fill=(255, 255, 255, 230))
        t, s = y - r, 2 * r
        e = [int(t), int(t + s / 6), int(t + s / 3), int(t + 2 * s / 3), int(t + 5 * s / 6), int(t + s)]
        cols = [(165, 25, 50), (255, 255, 255), (45, 42, 74), (255, 255, 255), (165, 25, 50)]
        for k in range(5):
            d.rectangle([int(x - r), e[k], int(x - r) + int(s) - 1, e[k] + max(1, e[k + 1] - e[k]) - 1],
                        fill=cols[k] + (255,))
    d.rectangle([0, 0, 999, 55], fill=(10, 18, 26, 200))
    d.rectangle([0, 696, 999, 735], fill=(10, 18, 26, 150))
    img.save(path)


# ---------------------------------------------------------------- main

def paint(places):
    c = make_country(places)
    img = paint_ground(c, places)
    surf, buf = to_surface(img)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_GOOD)
    # rivers on their own layer, faded out where they meet the sea
    rsurf = cairo.ImageSurface(cairo.FORMAT_ARGB32, WS, HS)
    rctx = cairo.Context(rsurf)
    rctx.set_antialias(cairo.ANTIALIAS_GOOD)
    rivers = draw_rivers(rctx)
    rsurf.flush()
    layer = np.ndarray((HS, WS, 4), np.uint8, rsurf.get_data()).astype(np.float32) / 255.0
    layer *= blur(c.land.astype(np.float32), 0.8)[..., None]
    surf.flush()
    base = buf.astype(np.float32) / 255.0
    base = layer + base * (1.0 - layer[..., 3:4])
    buf[:] = (np.clip(base, 0, 1) * 255 + 0.5).astype(np.uint8)
    surf.mark_dirty()
    draw_trees(ctx, c)
    draw_heath(ctx, c)
    roads = draw_roads(ctx, c)
    draw_harbour(ctx)
    draw_villages(ctx, c)
    draw_capital(ctx, c, rivers[0][0])
    draw_waves(ctx, c, places)
    draw_compass(ctx)
    draw_ships(ctx)
    surf.flush()
    img = finish(from_buffer(buf))
    big = Image.fromarray((np.clip(img, 0, 1) * 255 + 0.5).astype(np.uint8), 'RGB')
    return big.resize((W, H), Image.LANCZOS), check_places(places, c, rivers) + check_roads(roads, c)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--overlay', help='also write the map with every sight and marker drawn on it')
    ap.add_argument('--flags', help='also write the map with plain flags, leader lines and bars')
    ap.add_argument('--out', default=MAP_JPG, help='where to write the map picture')
    args = ap.parse_args()
    t0 = time.time()
    places = place_table.read_places()
    place_table.write_table(places)
    pic, complaints = paint(places)
    for line in complaints:
        print(line, file=sys.stderr)
    jpg = io.BytesIO()
    pic.save(jpg, 'JPEG', quality=90, subsampling=0, progressive=False, optimize=True)
    with open(args.out, 'wb') as f:
        f.write(jpg.getvalue())
    if args.overlay:
        overlay(pic, places, args.overlay)
    if args.flags:
        flags(pic, places, args.flags)
    print('map: %s, %d bytes, %.1f s' % (os.path.relpath(args.out, ROOT), len(jpg.getvalue()),
                                          time.time() - t0))
    if complaints:
        sys.exit(1)


if __name__ == '__main__':
    main()
