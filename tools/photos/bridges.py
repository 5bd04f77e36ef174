"""Bridges of the photo kit: humped arch bridges of dressed stone or brick over a river
or a moat, with their voussoir rings, spandrel walls, vaulted soffits, parapets with a
coping, cutwaters on the piers and weed and wet stone at the waterline.

Runs inside Blender. A bridge is built along its own x (from one abutment to the other),
its width across y, and set in place with `at` (the middle of the span at the water
line) and `heading` (degrees).

Level bridges (`level_bridge`): a city bridge of one or more arches under a level
roadway, built along +x from its start and set with `at` (the start at the water line)
and `facing` (degrees) as buildings are; its voussoirs are wedge stones one by one,
with a string course, coped parapets and iron lanterns along them.
"""
import math

import numpy as np

import buildings as bd
import materials as mt
import meshes
from buildings import GLASS, METAL, PLINTH, TRIM, WALL
from meshes import MeshBuilder, matrix

FACE, RING, SOFFIT, COPING, FOOT = range(5)


def _arches(spans, pier):
    """The arches' (x0, x1) along the bridge, centred on x = 0."""
    total = sum(spans) + pier * (len(spans) - 1)
    out, x = [], -total / 2
    for w in spans:
        out.append((x, x + w))
        x += w + pier
    return out, total


def _intrados(x, arches, rise, spring):
    """Height of the arch underside at x (segmental arches of the given rise springing
    at `spring`), or None where x is over a pier or an abutment."""
    for x0, x1 in arches:
        if x0 < x < x1:
            half = (x1 - x0) / 2
            r = (half * half + rise * rise) / (2 * rise)
            u = x - (x0 + x1) / 2
            return spring + rise - r + math.sqrt(max(r * r - u * u, 0.0))
    return None


def arch_bridge(s, at, heading=0.0, spans=(12.0,), rise=None, width=4.5, hump=1.2, deck=4.0, pier=2.5,
                seed=0, tag='bridge', brick=False, colour=(0.3, 0.28, 0.25), foot=-2.5, approach=8.0):
    """A humped arch bridge: segmental arches of the given spans (rise defaults to 0.4
    of the span) springing 0.6 m above the water, the roadway `deck` metres up at the
    crown humped by `hump`, spandrel walls of ashlar (or brick), a ring of voussoirs
    round each arch, the vault under it, parapets 0.9 m high with a coping, the walls
    running on `approach` metres beyond the abutments into the banks."""
    arches, total = _arches(spans, pier)
    rise = rise or 0.4 * max(spans)
    spring = 0.6
    L = total / 2 + approach
    xs = np.linspace(-L, L, int(2 * L / 0.25) + 1)
    top = deck + hump * (1 - (xs / L) ** 2) - hump
    b = MeshBuilder()
    for side in (-1, 1):
        _face(b, xs, top, arches, rise, spring, side * width / 2, side, foot)
        _ring(b, arches, rise, spring, side * width / 2, side, seed=seed)
        _parapet(b, xs, top, side * width / 2, side)
    for x0, x1 in arches:
        _soffit(b, x0, x1, rise, spring, width)
    _deck(b, xs, top, width)
    for (a0, a1), (b0, b1) in zip(arches[:-1], arches[1:]):
        _cutwater(b, (a1 + b0) / 2, pier, width, spring, foot)
    mats = _materials(seed, brick, colour)
    ob = b.build('bridge_%d' % seed, mats, tag=s.tag(tag), smooth=False)
    _uv(ob)
    ob.location = at
    ob.rotation_euler = (0, 0, math.radians(heading))
    return ob


def _face(b, xs, top, arches, rise, spring, y, side, foot):
    """A spandrel wall: from the arch underside (or the footing) up to the deck."""
    rows = []
    for x, t in zip(xs, top):
        lo = _intrados(x, arches, rise, spring)
        rows.append(((x, y, foot if lo is None else lo), (x, y, t)))
    v = np.array([p for r in rows for p in r])
    f = []
    for i in range(len(rows) - 1):
        q = (2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1)
        f.append(q if side < 0 else q[::-1])
    b.add(v, f, FACE)


def _ring(b, arches, rise, spring, y, side, depth=0.55, seed=0):
    """The voussoir ring round each arch on one face: wedge-shaped stones standing 2-5
    cm proud of the wall, each its own depth and projection, the radial joints between
    them open."""
    rng = np.random.default_rng(seed + (7 if side > 0 else 3))
    for x0, x1 in arches:
        half = (x1 - x0) / 2
        r = (half * half + rise * rise) / (2 * rise)
        cx, cz = (x0 + x1) / 2, spring + rise - r
        a0 = math.asin(min(1.0, half / r))
        n = max(9, int(2 * a0 * r / 0.36)) | 1           # an odd count: a keystone at the crown
        edges = np.linspace(-a0, a0, n + 1)
        gap = 0.012 / r
        for k in range(n):
            ang = np.linspace(edges[k] + gap, edges[k + 1] - gap, 4)
            d = depth * (1.25 if k == n // 2 else rng.uniform(0.85, 1.15))
            proud = side * rng.uniform(0.02, 0.05)
            inner = [(cx + r * math.sin(a), y + proud, cz + r * math.cos(a)) for a in ang]
            outer = [(cx + (r + d) * math.sin(a), y + proud, cz + (r + d) * math.cos(a)) for a in ang]
            back = [(px, y, pz) for px, _, pz in inner + outer]
            v = inner + outer + back
            m = len(ang)
            f = [(i, i + 1, m + i + 1, m + i) if side > 0 else (m + i, m + i + 1, i + 1, i) for i in range(m - 1)]
            # the stone's two radial sides and its outer edge, so the joints show depth
            for a, c in ((0, m), (m - 1, 2 * m - 1)):
                f.append((a, c, 2 * m + c, 2 * m + a) if side > 0 else (2 * m + a, 2 * m + c, c, a))
            for i in range(m - 1):
                o0, o1 = m + i, m + i + 1
                f.append((o0, o1, 2 * m + o1, 2 * m + o0) if side > 0 else (2 * m + o0, 2 * m + o1, o1, o0))
            b.add(v, f, RING)


def _soffit(b, x0, x1, rise, spring, width):
    half = (x1 - x0) / 2
    r = (half * half + rise * rise) / (2 * rise)
    cx, cz = (x0 + x1) / 2, spring + rise - r
    a0 = math.asin(min(1.0, half / r))
    ang = np.linspace(-a0, a0, 40)
    v = [(cx + r * math.sin(a), y, cz + r * math.cos(a)) for y in (-width / 2, width / 2) for a in ang]
    n = len(ang)
    b.add(v, [(i, n + i, n + i + 1, i + 1) for i in range(n - 1)], SOFFIT)


def _parapet(b, xs, top, y, side, h=0.9, t=0.35):
    """The parapet wall on the deck's edge and its rounded coping."""
    yi = y - side * t
    v, f = [], []
    for x, z in zip(xs, top):
        v += [(x, y, z), (x, y, z + h), (x, yi, z + h), (x, yi, z)]
    for i in range(len(xs) - 1):
        a = 4 * i
        for k in range(3):
            q = (a + k, a + 4 + k, a + 5 + k, a + k + 1)
            f.append(q if side > 0 else q[::-1])
    b.add(v, f, FACE)
    cop = []
    for x, z in zip(xs, top):
        cop.append([(x, y + side * 0.05, z + h), (x, (y + yi) / 2, z + h + 0.14), (x, yi - side * 0.05, z + h)])
    cv = np.array(cop).reshape(-1, 3)
    cf = [(3 * i + k, 3 * i + 3 + k, 3 * i + 4 + k, 3 * i + k + 1) for i in range(len(xs) - 1) for k in range(2)]
    b.add(cv, cf if side < 0 else [q[::-1] for q in cf], COPING)


def _deck(b, xs, top, width):
    v = [(x, y, z + 0.02) for x, z in zip(xs, top) for y in (-width / 2, width / 2)]
    b.add(v, [(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2) for i in range(len(xs) - 1)], FOOT)


def _cutwater(b, x, pier, width, spring, foot):
    """A pointed cutwater on each side of a pier, up to the springing."""
    for side in (-1, 1):
        y0 = side * width / 2
        tip = (x, y0 + side * pier * 0.7, 0)
        v = [(x - pier / 2, y0, foot), (x + pier / 2, y0, foot), (tip[0], tip[1], foot),
             (x - pier / 2, y0, spring + 0.5), (x + pier / 2, y0, spring + 0.5), (tip[0], tip[1], spring)]
        f = [(0, 2, 5, 3), (2, 1, 4, 5), (3, 5, 4)]
        b.add(v, f if side > 0 else [q[::-1] for q in f], FACE)


def _materials(seed, brick, colour):
    if brick:
        face = mt.brick(colour, name='bridge_brick_%d' % seed, seed=seed, moss=0.4)
        ring = mt.brick(tuple(c * 0.85 for c in colour), name='bridge_ring_%d' % seed, seed=seed + 1, size=(0.12, 0.26))
    else:
        face = mt.brick(colour, (0.36, 0.34, 0.3), 'ashlar_%d' % seed, seed, dirt=0.45, size=(0.55, 0.3), moss=0.5)
        ring = mt.brick(tuple(c * 0.9 for c in colour), (0.34, 0.32, 0.28), 'voussoirs_%d' % seed, seed + 1,
                        dirt=0.35, size=(0.28, 0.55), moss=0.3)
    soffit = mt.stone(tuple(c * 0.7 for c in colour), 'soffit_%d' % seed, 2.0, seed, lichen=0.0, wet=1.2)
    coping = mt.stone(tuple(c * 1.1 for c in colour), 'coping_%d' % seed, 3.0, seed, lichen=0.6, cracks=0.2)
    road = mt.stone((0.18, 0.16, 0.13), 'bridge_road_%d' % seed, 4.0, seed, lichen=0.0)
    return [face, ring, soffit, coping, road]


def _uv(ob):
    """uv in metres for the brick textures (object coordinates do the rest)."""
    meshes.uv_from_positions(ob, lambda p: np.stack([p[:, 0], p[:, 2]], 1))


def _level_profile(span, rise, n=24):
    """Points of a segmental arch's intrados from one springing to the other."""
    r = (span * span / 4 + rise * rise) / (2 * rise)
    a0 = math.asin(min(1.0, span / 2 / r))
    a = np.linspace(-a0, a0, n)
    return np.stack([r * np.sin(a), r * np.cos(a) - (r - rise)], 1)


def _level_face(b, x0, x1, z_bot, z_top, arches, y, outward, mat, step=0.5):
    """One face of the bridge (the plane y, facing `outward` = -1 or 1) from z_bot to
    z_top, with the arch openings cut out: quads in columns, each column's lower edge
    on the arch or the pier foot."""
    xs = np.arange(x0, x1 + 1e-6, step)
    xs = np.unique(np.concatenate([xs, [a[0] - a[1] / 2 for a in arches], [a[0] + a[1] / 2 for a in arches]]))
    def low(x):
        for cx, span, rise, spring in arches:
            if abs(x - cx) <= span / 2 + 1e-6:
                pr = _level_profile(span, rise, 48)
                return spring + np.interp(x - cx, pr[:, 0], pr[:, 1])
        return z_bot
    for xa, xb in zip(xs[:-1], xs[1:]):
        za, zb = low(xa), low(xb)
        q = [(xa, y, za), (xb, y, zb), (xb, y, z_top), (xa, y, z_top)]
        b.add(q, [(0, 1, 2, 3) if outward < 0 else (3, 2, 1, 0)], mat)


def _level_voussoirs(b, arch, y0, y1, ring=0.7, n=None, rng=None):
    """The ring of wedge stones round an arch's opening, standing a little proud of the
    face, each its own size; and the soffit (the arch's underside) between the faces."""
    cx, span, rise, spring = arch
    pr = _level_profile(span, rise, 49)
    n = n or max(9, int(span / 0.5)) | 1
    idx = np.linspace(0, len(pr) - 1, n + 1).astype(int)
    r = (span * span / 4 + rise * rise) / (2 * rise)
    centre = np.array([0.0, -(r - rise)])
    for k in range(n):
        p0, p1 = pr[idx[k]], pr[idx[k + 1]]
        d0, d1 = (p0 - centre) / np.linalg.norm(p0 - centre), (p1 - centre) / np.linalg.norm(p1 - centre)
        depth = ring * (1.0 + (0.25 if k == n // 2 else 0.0)) * rng.uniform(0.9, 1.1)
        q = [p0, p1, p1 + d1 * depth, p0 + d0 * depth]
        for yy, out in ((y0, -0.06), (y1, 0.06)):
            v = [(cx + a[0], yy + out * 0.5, spring + a[1]) for a in q] + [(cx + a[0], yy - out * 0.5, spring + a[1]) for a in q]
            b.add(v, [(0, 1, 2, 3), (7, 6, 5, 4), (0, 4, 5, 1), (1, 5, 6, 2), (2, 6, 7, 3), (3, 7, 4, 0)], TRIM)
    for k in range(len(pr) - 1):
        (xa, za), (xb, zb) = pr[k], pr[k + 1]
        b.add([(cx + xa, y0, spring + za), (cx + xb, y0, spring + zb), (cx + xb, y1, spring + zb), (cx + xa, y1, spring + za)],
              [(0, 1, 2, 3)], WALL)


def level_bridge(scene, at, facing=0.0, length=60.0, width=10.0, arches=((30.0, 16.0, 5.5, 1.0),), deck=8.0,
                foot=-3.0, parapet=1.1, seed=0, tag='bridge', stone=(0.28, 0.27, 0.25), lanterns=0, road='cobbles',
                cutwaters=True, ashlar=(1.1, 0.46)):
    """A masonry arch bridge along +x from `at`: `arches` as (centre x, span, rise,
    springing height) each, the deck at height `deck`, the foundations down to `foot`,
    voussoir rings, a string course, parapets `parapet` high with a coping, cutwaters
    against the piers and `lanterns` iron lanterns spaced along each parapet."""
    rng = np.random.default_rng(seed)
    b = MeshBuilder()
    y0, y1 = 0.0, width
    for y, out in ((y0, -1), (y1, 1)):
        _level_face(b, 0.0, length, foot, deck, arches, y, out, WALL)
    for a in arches:
        _level_voussoirs(b, a, y0, y1, rng=rng)
    # the string course under the parapet and the parapets with their coping
    for y, out in ((y0, -1), (y1, 1)):
        b.box((-0.2, y + out * 0.18 - 0.12, deck - 0.35), (length + 0.2, y + out * 0.18 + 0.12, deck - 0.1), TRIM)
        yy = y if out < 0 else y - 0.45
        b.box((0.0, yy, deck), (length, yy + 0.45, deck + parapet - 0.15), WALL)
        x = 0.0
        while x < length:
            w = rng.uniform(0.9, 1.4)
            b.box((x + 0.01, yy - 0.06, deck + parapet - 0.15), (min(x + w, length) - 0.01, yy + 0.51, deck + parapet + 0.02), TRIM)
            x += w
    # piers between the arches with pointed cutwaters up to the springing
    if cutwaters:
        edges = sorted([(a[0] - a[1] / 2, a[0] + a[1] / 2, a[3]) for a in arches])
        for (a0, a1, sa), (b0, b1, sb) in zip(edges[:-1], edges[1:]):
            pc, pw = (a1 + b0) / 2, (b0 - a1)
            zt = min(sa, sb) + 0.6
            for y, out in ((y0, -1), (y1, 1)):
                tip = y + out * pw * 0.7
                v = [(pc - pw / 2, y, foot), (pc + pw / 2, y, foot), (pc, tip, foot),
                     (pc - pw / 2, y, zt), (pc + pw / 2, y, zt), (pc, tip, zt), (pc, y + out * 0.05, zt + pw * 0.6)]
                f = [(0, 2, 5, 3), (2, 1, 4, 5), (3, 5, 6), (5, 4, 6)]
                b.add(v, [q if out > 0 else q[::-1] for q in f], WALL)
    # the road over it
    b.add([(0, 0.45, deck + 0.02), (length, 0.45, deck + 0.02), (length, width - 0.45, deck + 0.02), (0, width - 0.45, deck + 0.02)],
          [(0, 1, 2, 3)], PLINTH)
    for k in range(lanterns):
        x = length * (k + 0.5) / lanterns
        for y in (0.22, width - 0.22):
            _parapet_lantern(b, x, y, deck + parapet + 0.02)
    mats = bd.house_materials(stone, 'tiles', seed=seed)
    if ashlar:      # coursed blocks `ashlar` (length, course height) in metres, each its own shade
        mats[WALL] = mt.brick(stone, tuple(c * 1.25 for c in stone), 'bridge_ashlar_%d' % seed, seed, dirt=0.55,
                              size=ashlar, moss=0.35)
    else:
        mats[WALL] = mt.stone(stone, 'bridge_ashlar_%d' % seed, 1.4, seed, lichen=0.35, cracks=0.25, streaks=0.8,
                              wet=foot + 3.2)
    mats[TRIM] = mt.stone(tuple(c * 1.15 for c in stone), 'bridge_dressed_%d' % seed, 2.0, seed + 1, lichen=0.3,
                          streaks=0.6, cracks=0.15)
    mats[PLINTH] = level_road(road, seed)
    mats[METAL] = mt.plain((0.02, 0.02, 0.02), 0.45, 0.4, 'lantern_iron')
    mats[GLASS] = mt.emission((1.0, 0.7, 0.4), 3.0, 'lantern_glow')
    return bd.finish_object(b, 'bridge_%d' % seed, mats, scene, tag, at, facing)


def level_road(kind, seed):
    import terrain
    return terrain.ground_material([kind], 'bridge_road_%s' % kind)


def _parapet_lantern(b, x, y, z):
    """An iron lantern on a post on the parapet: a fluted post, a cross arm and a glazed
    lamp with a cap."""
    v, f = meshes.lathe([(0.1, z), (0.07, z + 0.3), (0.05, z + 2.4), (0.07, z + 2.5)], 8)
    b.add(v + (x, y, 0), [q[::-1] for q in f], METAL)
    v, f = meshes.lathe([(0.08, z + 2.5), (0.2, z + 2.6), (0.2, z + 3.05), (0.1, z + 3.1)], 6)
    b.add(v + (x, y, 0), [q[::-1] for q in f], GLASS)
    v, f = meshes.lathe([(0.27, z + 3.08), (0.05, z + 3.35), (0.02, z + 3.5)], 6)
    b.add(v + (x, y, 0), [q[::-1] for q in f], METAL)
