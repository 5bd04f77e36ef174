"""Small rural things of the photo kit: whitewashed churchyard walls with a tiled coping,
gravestones, round hay bales, post-and-rail and wattle fences, beehives, beach
windbreaks and kites.

Runs inside Blender. Each part takes the Scene first and a `tag`; every shape is made
here from numbers and varied by `seed`.
"""
import math

import numpy as np

import materials as mt
import meshes
import noise
from meshes import MeshBuilder, matrix


def _along(line, step):
    """Points every `step` metres along a polyline, with the unit direction at each."""
    pts = np.asarray(line, float)
    seg = np.hypot(*np.diff(pts, axis=0).T)
    cum = np.concatenate([[0], np.cumsum(seg)])
    s = np.arange(0, cum[-1] + 1e-6, step)
    x, y = np.interp(s, cum, pts[:, 0]), np.interp(s, cum, pts[:, 1])
    k = np.clip(np.searchsorted(cum, s, side='right') - 1, 0, len(seg) - 1)
    d = (pts[k + 1] - pts[k]) / seg[k][:, None]
    return np.stack([x, y], 1), d


def churchyard_wall(s, line, height=1.4, thick=0.55, colour=(0.66, 0.65, 0.6), coping=(0.22, 0.06, 0.03),
                    seed=0, tag='churchyard wall', step=0.5):
    """A whitewashed wall along a polyline, standing on the ground (its top follows the
    ground too, as such walls do), capped by a ridge of red tiles; the lime wash greys
    and greens toward the foot."""
    pts, d = _along(line, step)
    z = s.height(pts[:, 0], pts[:, 1])
    n = np.stack([-d[:, 1], d[:, 0]], 1) * thick / 2
    b = MeshBuilder()
    k = len(pts)
    lo = z - 0.3
    hi = z + height * (1 + 0.03 * noise.fbm(pts[:, 0], pts[:, 1], 4, 2, 0.5, seed))
    # the wall body: two faces and the top between them, one strip of quads each
    for side in (1, -1):
        v = [(p[0] + side * q[0], p[1] + side * q[1], zz) for p, q, zz in zip(pts, n, lo)] + \
            [(p[0] + side * q[0], p[1] + side * q[1], zz) for p, q, zz in zip(pts, n, hi)]
        f = [(i, i + 1, k + i + 1, k + i) if side > 0 else (i + 1, i, k + i, k + i + 1) for i in range(k - 1)]
        b.add(v, f, 0)
    # the coping: a low tiled ridge overhanging both faces a little
    for side in (1, -1):
        eave = [(p[0] + side * q[0] * 1.35, p[1] + side * q[1] * 1.35, zz - 0.02) for p, q, zz in zip(pts, n, hi)]
        ridge = [(p[0], p[1], zz + 0.22) for p, zz in zip(pts, hi)]
        f = [(i, i + 1, k + i + 1, k + i) if side < 0 else (i + 1, i, k + i, k + i + 1) for i in range(k - 1)]
        b.add(eave + ridge, f, 1)
    wall = mt.weathered(colour, 'limewash_%d' % seed, rough=0.9, scale=1.5, dirt=0.45, seed=seed, moss=0.6)
    tiles = mt.roof_tiles(coping, 'coping_%d' % seed, seed, 0.4)
    ob = b.build('churchyard_wall_%d' % seed, [wall, tiles], tag=s.tag(tag))
    _uv_along(ob)
    return ob


def _uv_along(ob):
    """uv in metres from the object's x, y and z (for tiles on a wall's coping)."""
    meshes.uv_from_positions(ob, lambda p: np.stack([p[:, 0] + p[:, 1], p[:, 2] * 3.0], 1))


def gravestones(s, points, seed=0, tag='gravestones'):
    """Headstones of several shapes (round-topped, pointed, low crosses and slabs) in
    grey granite, dark stone and white marble, leaning a little, facing one way."""
    b = MeshBuilder()
    rng = np.random.default_rng(seed)
    for p in np.asarray(points, float).reshape(-1, 3):
        s0 = b.count
        kind = rng.integers(0, 4)
        w, h, t = rng.uniform(0.45, 0.8), rng.uniform(0.6, 1.2), rng.uniform(0.1, 0.18)
        mat = int(rng.integers(0, 3))
        if kind == 0:
            ang = np.linspace(0, math.pi, 9)
            top = [(w / 2 * math.cos(a), 0, h - w / 2 + w / 2 * math.sin(a) * 0.6) for a in ang]
            prof = [(w / 2, 0, 0)] + top + [(-w / 2, 0, 0)]
            _slab_from_profile(b, prof, t, mat)
        elif kind == 1:
            prof = [(w / 2, 0, 0), (w / 2, 0, h * 0.8), (0, 0, h), (-w / 2, 0, h * 0.8), (-w / 2, 0, 0)]
            _slab_from_profile(b, prof, t, mat)
        elif kind == 2:
            b.box((-0.06, -0.06, 0), (0.06, 0.06, h), mat)
            b.box((-w * 0.35, -0.06, h * 0.62), (w * 0.35, 0.06, h * 0.74), mat)
        else:
            b.box((-w / 2, -t, 0), (w / 2, t, h * 0.45), mat)
        b.box((-w / 2 - 0.05, -t - 0.05, -0.1), (w / 2 + 0.05, t + 0.05, 0.08), 0)
        b.transformed(matrix(p, rng.normal(0, 0.08), rng.normal(0, 0.04), rng.normal(0, 0.05)), s0)
    mats = [mt.stone((0.22, 0.22, 0.21), 'granite_grave', 6.0, seed, lichen=0.5, cracks=0.0),
            mt.stone((0.06, 0.06, 0.065), 'dark_grave', 6.0, seed, lichen=0.3, rough=0.4),
            mt.stone((0.55, 0.55, 0.52), 'marble_grave', 6.0, seed, lichen=0.6, streaks=0.5)]
    return b.build('gravestones_%d' % seed, mats, tag=s.tag(tag))


def _slab_from_profile(b, prof, t, mat):
    """A slab `t` thick from a front outline (points in the x-z plane, clockwise)."""
    k = len(prof)
    front = [(x, -t / 2, z) for x, _, z in prof]
    back = [(x, t / 2, z) for x, _, z in prof]
    faces = [tuple(range(k)), tuple(range(2 * k - 1, k - 1, -1))]
    faces += [(i, k + i, k + (i + 1) % k, (i + 1) % k) for i in range(k)]
    b.add(front + back, [f[::-1] for f in faces], mat)


def hay_bales(s, points, seed=0, tag='bales', radius=0.75, width=1.2, wrapped=False):
    """Round bales lying on a mown field: a cylinder of rolled hay with a spiral face and
    frayed edges (or in white or pale green plastic when `wrapped`)."""
    if len(points) == 0:
        return None
    b = MeshBuilder()
    rng = np.random.default_rng(seed)
    prof = [(0.0, -width / 2), (radius * 0.93, -width / 2), (radius, -width / 2 + 0.08), (radius, width / 2 - 0.08),
            (radius * 0.93, width / 2), (0.0, width / 2)]
    for p in np.asarray(points, float).reshape(-1, 3):
        s0 = b.count
        r = radius * rng.uniform(0.92, 1.06)
        v, f = meshes.lathe([(pr * r / radius, z) for pr, z in prof], 28)
        # the bale lies on its side: its axis along x
        v = np.asarray(v) @ matrix(pitch=math.pi / 2)[:3, :3].T
        v[:, 2] += r * 0.96
        v += rng.normal(0, 0.015, v.shape)
        b.add(v, [q[::-1] for q in f], 0)
        b.transformed(matrix(p, rng.uniform(0, math.pi)), s0)
    if wrapped:
        mat = mt.plain((0.6, 0.62, 0.58), 0.35, 0.5, 'bale_wrap')
    else:
        mat = mt.thatch((0.3, 0.24, 0.12), 'bale_hay', seed, 0.3)
    ob = b.build('bales_%d' % seed, [mat], tag=s.tag(tag), smooth=True)
    _uv_along(ob)
    return ob


def beehives(s, points, seed=0, tag='beehives', colours=((0.5, 0.55, 0.52), (0.45, 0.36, 0.1), (0.22, 0.3, 0.36),
                                                         (0.18, 0.26, 0.12), (0.55, 0.5, 0.4))):
    """Painted wooden beehives, each (x, y, facing in degrees) set on the ground: a pair
    of rails on two blocks, a floor with a landing board and the dark entrance slit, two
    or three stacked boxes of slightly different size and shade with hand-hold cleats,
    and an overhanging lid with a shallow gable roof of tarred felt. The paint of each
    hive is its own, flaking to grey wood at the edges."""
    b = MeshBuilder()
    rng = np.random.default_rng(seed)
    for x, y, facing in points:
        s0 = b.count
        w, d = rng.uniform(0.46, 0.52), rng.uniform(0.46, 0.55)
        paint = 2 + int(rng.integers(0, len(colours)))
        for sx in (-0.19, 0.19):                       # concrete blocks and rails
            b.box((sx - 0.09, -0.22, -0.05), (sx + 0.09, 0.22, 0.16), 0)
        b.box((-w / 2 - 0.02, -d / 2 - 0.02, 0.16), (w / 2 + 0.02, d / 2 + 0.02, 0.22), 1)
        b.box((-w * 0.4, -d / 2 - 0.14, 0.16), (w * 0.4, -d / 2, 0.185), 1)            # landing board
        z = 0.22
        for k in range(int(rng.integers(2, 4))):
            h = rng.uniform(0.22, 0.32)
            m = paint if rng.uniform() > 0.2 else 2 + int(rng.integers(0, len(colours)))
            e = rng.uniform(-0.006, 0.006)
            b.box((-w / 2 - e, -d / 2 - e, z), (w / 2 + e, d / 2 + e, z + h - 0.004), m)
            for sx in (-1, 1):                          # hand-hold cleats on the sides
                b.box((sx * (w / 2 + 0.025) - 0.012, -0.12, z + h * 0.55), (sx * (w / 2 + 0.025) + 0.012, 0.12,
                                                                           z + h * 0.55 + 0.035), m)
            z += h
        b.box((-w * 0.3, -d / 2 - 0.01, 0.22), (w * 0.3, -d / 2 + 0.01, 0.24), len(colours) + 2)  # entrance
        b.box((-w / 2 - 0.04, -d / 2 - 0.04, z), (w / 2 + 0.04, d / 2 + 0.04, z + 0.07), paint)
        rise = 0.09
        v = [(-w / 2 - 0.07, -d / 2 - 0.07, z + 0.07), (w / 2 + 0.07, -d / 2 - 0.07, z + 0.07),
             (w / 2 + 0.07, 0.0, z + 0.07 + rise), (-w / 2 - 0.07, 0.0, z + 0.07 + rise),
             (w / 2 + 0.07, d / 2 + 0.07, z + 0.07), (-w / 2 - 0.07, d / 2 + 0.07, z + 0.07)]
        b.add(v, [(0, 1, 2, 3), (3, 2, 4, 5), (0, 3, 5), (1, 4, 2), (0, 5, 4, 1)], 1 + len(colours) + 2)
        b.transformed(matrix((x, y, float(s.z(x, y)) - 0.03), math.radians(facing), rng.normal(0, 0.02),
                             rng.normal(0, 0.02)), s0)
    mats = [mt.stone((0.3, 0.29, 0.27), 'hive_block', 4.0, seed, lichen=0.4, cracks=0.2),
            mt.wood((0.2, 0.15, 0.1), 'hive_floor', seed, 0.2, 0.6)]
    mats += [mt.weathered(c, 'hive_paint_%d_%d' % (seed, i), rough=0.6, scale=6.0, dirt=0.4, seed=seed + i)
             for i, c in enumerate(colours)]
    mats += [mt.plain((0.01, 0.008, 0.006), 0.9, 0.0, 'hive_entrance'),
             mt.weathered((0.04, 0.04, 0.042), 'hive_felt', rough=0.8, scale=3.0, dirt=0.2, seed=seed)]
    return b.build('beehives_%d' % seed, mats, tag=s.tag(tag))
