"""Working harbours of the photo kit: wooden fishing cutters built as they are (a deep
hull with a strong sheer and a rounded stern, bulwarks with a cap rail, rubbing
strakes, antifouling below the waterline, a wheelhouse aft with its windows, mast
lamps and radar, a foremast with a derrick and stays, gallows, tyre fenders, fish
boxes), heaps of nets with floats, stacks of fish boxes, and gulls standing about; a
fish smokehouse with its tall whitewashed chimneys, and smoke drifting from them as a
lit volume.

Runs inside Blender. A cutter is built along +x (bow at x = length) and set into the
scene with `at` (its midships on the waterline) and `heading` (degrees). The smokehouse
is built in its own frame as buildings.house is (x along the front, y into it, z up)
and set with `at` and `facing`.
"""
import math

import numpy as np

import buildings as bd
import materials as mt
import meshes
from meshes import MeshBuilder, matrix

# material slots of a cutter
HULL, BOTTOM, BOOT, DECK, HOUSE, GLASS, SPAR, ROPE, RUBBER, BOX, RUST = range(11)


def hull_paint(hull, seed, name):
    """A painted wooden hull: planks with their seams, the paint chalky and scuffed,
    rust runs under the fittings, a white boot top at the waterline and red-brown
    antifouling below it (by the boat's own height, so the lines are crisp)."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        z = sep.outputs['Z']
        seam = g.math('GREATER_THAN', g.math('FRACT', g.math('DIVIDE', z, 0.17)), 0.93)
        grain = g.noise(g.node('ShaderNodeCombineXYZ', sep.outputs['X'], sep.outputs['Y'],
                               g.math('MULTIPLY', z, 20.0)).outputs[0], 3.0, 5, 0.6)
        wear = g.noise(co, 1.2, 6, 0.65)
        runs = g.noise(g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', sep.outputs['X'], 4.0),
                              g.math('MULTIPLY', sep.outputs['Y'], 4.0), g.math('MULTIPLY', z, 0.4)).outputs[0], 1.5, 4, 0.6)
        c = mt.vary(g, hull, 0.02, 0.1, 0.12)
        c = g.mix(1.0, c, g.ramp(g.out(grain), [(0.3, (0.85, 0.85, 0.85)), (0.7, (1.08, 1.08, 1.08))]), 'MULTIPLY')
        c = g.mix(g.ramp(g.out(wear), [(0.55, (0, 0, 0)), (0.75, (0.6, 0.6, 0.6))]), c, tuple(0.45 + 0.4 * k for k in hull))
        c = g.mix(g.ramp(g.out(runs), [(0.62, (0, 0, 0)), (0.72, (0.7, 0.7, 0.7))]), c, (0.12, 0.05, 0.025))
        c = g.mix(seam, c, (0.02, 0.02, 0.02))
        boot = g.math('LESS_THAN', z, 0.32)
        c = g.mix(boot, c, g.mix(g.ramp(g.out(wear), [(0.4, (0, 0, 0)), (0.7, (1, 1, 1))]), (0.6, 0.6, 0.57), (0.35, 0.33, 0.3)))
        bottom = g.math('LESS_THAN', g.math('ADD', z, g.math('MULTIPLY', g.out(runs), 0.03)), 0.16)
        c = g.mix(bottom, c, g.mix(g.ramp(g.out(wear), [(0.3, (0, 0, 0)), (0.7, (1, 1, 1))]), (0.2, 0.045, 0.025), (0.06, 0.05, 0.03)))
        h = g.math('SUBTRACT', g.math('MULTIPLY', g.out(grain), 0.2), seam)
        g.output(g.bsdf(c, g.math('ADD', 0.4, g.math('MULTIPLY', g.out(wear), 0.4)), 0.35, normal=g.bump(h, 0.4, 0.01)))
        return m
    return mt.cached(('hull_paint', name, tuple(hull), seed), make)


def cutter_materials(hull, seed, house=(0.6, 0.6, 0.56), boxes=(0.05, 0.12, 0.3)):
    return [hull_paint(hull, seed, 'cutter_hull_%d' % seed),
            mt.weathered((0.22, 0.05, 0.03), 'antifouling_%d' % seed, rough=0.7, scale=4, dirt=0.3, seed=seed,
                         streaks=False),
            mt.weathered((0.6, 0.6, 0.57), 'boot_top_%d' % seed, rough=0.5, scale=3, dirt=0.5, seed=seed + 1),
            mt.wood((0.14, 0.11, 0.08), 'cutter_deck', seed, 0.12, 0.8),
            mt.weathered(house, 'wheelhouse_%d' % seed, rough=0.45, scale=3, dirt=0.45, seed=seed + 2),
            mt.glass_pane(),
            mt.wood((0.12, 0.09, 0.06), 'cutter_spar', seed, 5.0, 0.6),
            mt.plain((0.025, 0.024, 0.022), 0.8, 0.2, 'cutter_rope'),
            mt.plain((0.012, 0.012, 0.012), 0.75, 0.3, 'tyre_rubber'),
            mt.weathered(boxes, 'fish_box_%d' % seed, rough=0.5, scale=5, dirt=0.3, seed=seed + 3, streaks=False),
            mt.weathered((0.12, 0.05, 0.025), 'rust_%d' % seed, rough=0.8, scale=6, dirt=0.4, seed=seed + 4)]


def _plan(t, B):
    """Half-breadth of the hull at t = x / length: a fine bow, full midships and a
    rounded canoe stern."""
    bow = 0.5 * B * np.clip(1 - np.abs((t - 0.5) / 0.5) ** 1.8, 0, 1) ** 0.9
    stern = 0.5 * B * np.clip(1 - ((0.4 - t) / 0.4) ** 2, 0, 1) ** 0.45
    return np.maximum(np.where(t > 0.5, bow, np.where(t < 0.4, stern, 0.5 * B)), 0.03)


def _sheer(t, fb, sheer):
    """Height of the deck edge above the waterline: the sheer sweeps up to the bow."""
    return fb + sheer * (0.35 * (1 - t) ** 3 + 1.3 * np.clip((t - 0.45) / 0.55, 0, 1) ** 2.2)


def _keel(t, draft, fb, sheer):
    """The keel line: flat under the middle, the stem and the stern post curving up."""
    k = -draft * (1 - 0.1 * (2 * t - 1) ** 2)
    stem = np.clip((t - 0.7) / 0.3, 0, 1) ** 2.2
    post = np.clip((0.06 - t) / 0.06, 0, 1) ** 1.3
    top = _sheer(t, fb, sheer)
    return k + (top * 0.7 - k) * stem + (0.3 * fb - k) * post * 0.8


def _cutter_hull(b, L, B, fb, sheer, draft, sections=30, sides=13):
    """The hull shell, painted by height (antifouling, a white boot top, the topsides),
    the deck, the bulwarks with their cap rail and two rubbing strakes; returns the
    deck edge (port side) as arrays of x, half-breadth and height."""
    t = 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, sections))        # closer sections at the ends
    xs, half, top, keel = t * L, _plan(t, B), _sheer(t, fb, sheer), _keel(t, draft, fb, sheer)
    a = np.pi * np.arange(sides) / (sides - 1)
    s_, c_ = np.sin(a), np.cos(a)
    secs = []
    for i in range(sections):
        y = half[i] * c_ * (1 + 0.1 * s_)
        z = top[i] + (keel[i] - top[i]) * s_ ** 0.55
        # the stem rakes forward: toward the bow the upper part of each section leans out
        rake = 0.09 * L * np.clip((t[i] - 0.8) / 0.2, 0, 1) ** 1.5 * (1 - s_ ** 0.55)
        secs.append(np.stack([xs[i] + rake, y, z], 1))
    verts = np.concatenate(secs)
    for i in range(sections - 1):
        for j in range(sides - 1):
            q = (i * sides + j, i * sides + j + 1, (i + 1) * sides + j + 1, (i + 1) * sides + j)
            b.add(verts[list(q)], [(0, 1, 2, 3)], HULL)
    deck = top - 0.45
    n = sections
    xs = xs + 0.09 * L * np.clip((t - 0.8) / 0.2, 0, 1) ** 1.5      # the deck edge follows the raked stem
    port = np.stack([xs, half * 0.97, deck], 1)
    star = np.stack([xs, -half * 0.97, deck], 1)
    b.add(np.concatenate([port, star]), [(i, n + i, n + i + 1, i + 1) for i in range(n - 1)], DECK)
    for sgn in (1, -1):
        out = np.stack([xs, sgn * half, top], 1)
        inn = np.stack([xs, sgn * half * 0.93, top], 1)
        low = np.stack([xs, sgn * half * 0.93, deck], 1)
        rows = [out, inn, low]
        f = [(k * n + i, k * n + i + 1, (k + 1) * n + i + 1, (k + 1) * n + i)[::sgn] for i in range(n - 1)
             for k in range(2)]
        b.add(np.concatenate(rows[:2]), f[0::2], BOOT)
        b.add(np.concatenate(rows[1:]), [tuple(q - n for q in fc) for fc in f[1::2]], HOUSE)
        v, f = meshes.tube(out + (0, 0, 0.04), 0.06, 5)
        b.add(v, f, BOOT)
        for dz in (0.35, 0.85):
            # a strake lower down follows the stem's rake less
            xr = t * L + (xs - t * L) * np.clip(1 - dz / (top - keel), 0, 1)
            v, f = meshes.tube(np.stack([xr[1:-1], sgn * half[1:-1] * 1.02, top[1:-1] - dz], 1), 0.05, 4)
            b.add(v, f, HULL)
    return xs, half, top, deck


def _wheelhouse(b, x0, x1, w, z0, rng):
    """The wheelhouse: walls with windows all round (the front raked), a roof with a
    lip, on it a short mast with lamps, a radar bar and an exhaust."""
    h = 2.1
    b.box((x0, -w / 2, z0), (x1, w / 2, z0 + h), HOUSE)
    b.box((x0 - 0.1, -w / 2 - 0.1, z0 + h), (x1 + 0.15, w / 2 + 0.1, z0 + h + 0.12), HOUSE)
    for k in range(3):
        y = -w / 2 + 0.15 + k * (w - 0.3) / 3
        b.add([(x1 + 0.005, y + 0.05, z0 + 1.25), (x1 + 0.005, y + (w - 0.3) / 3 - 0.05, z0 + 1.25),
               (x1 + 0.005, y + (w - 0.3) / 3 - 0.05, z0 + 1.9), (x1 + 0.005, y + 0.05, z0 + 1.9)], [(0, 1, 2, 3)], GLASS)
    for sgn in (1, -1):
        for k in range(2):
            xa = x0 + 0.25 + k * (x1 - x0 - 0.3) / 2
            xb = xa + (x1 - x0 - 0.6) / 2
            q = [(xa, sgn * (w / 2 + 0.005), z0 + 1.2), (xb, sgn * (w / 2 + 0.005), z0 + 1.2),
                 (xb, sgn * (w / 2 + 0.005), z0 + 1.85), (xa, sgn * (w / 2 + 0.005), z0 + 1.85)]
            b.add(q, [(0, 1, 2, 3) if sgn < 0 else (3, 2, 1, 0)], GLASS)
    b.box((x0 - 0.01, -0.35, z0 + 0.1), (x0, 0.35, z0 + 1.9), DECK)
    top = z0 + h + 0.12
    xm = (x0 + x1) / 2
    v, f = meshes.tube(np.array([[xm, 0, top], [xm, 0, top + 2.6]]), 0.05, 6)
    b.add(v, f, HOUSE)
    b.box((xm - 0.1, -0.9, top + 1.5), (xm + 0.1, 0.9, top + 1.56), HOUSE)
    b.box((xm - 0.15, -0.45, top + 1.62), (xm + 0.15, 0.45, top + 1.75), RUBBER)
    for zz in (top + 2.0, top + 2.45):
        b.box((xm - 0.07, -0.07, zz), (xm + 0.07, 0.07, zz + 0.16), GLASS)
    v, f = meshes.tube(np.array([[x0 + 0.3, w / 2 - 0.3, top], [x0 + 0.3, w / 2 - 0.3, top + 1.3]]), 0.09, 8)
    b.add(v, f, RUST)
    del rng


def _rigging(b, L, B, top, deck, xs):
    """The foremast with a derrick boom, forestay and shrouds; the gallows aft."""
    mx = L * 0.66
    zd = float(np.interp(mx, xs, deck))
    mh = L * 0.62
    v, f = meshes.tube(np.array([[mx, 0, zd], [mx, 0, zd + mh]]), [0.12, 0.07], 8)
    b.add(v, f, SPAR)
    v, f = meshes.tube(np.array([[mx, 0, zd + 1.2], [mx - L * 0.3, 0, zd + mh * 0.55]]), [0.07, 0.05], 6)
    b.add(v, f, SPAR)
    stem = (L - 0.1, 0, float(top[-1]))
    for p0, p1 in (((mx, 0, zd + mh), stem), ((mx, 0, zd + mh), (L * 0.3, 0, zd + 2.4)),
                   ((mx - L * 0.3, 0, zd + mh * 0.55), (mx, 0, zd + mh * 0.95))):
        _rope(b, p0, p1)
    half = float(np.interp(mx, xs, np.interp(xs, xs, _plan(xs / L, B))))
    for sgn in (1, -1):
        _rope(b, (mx, 0, zd + mh * 0.85), (mx - 0.4, sgn * half, float(np.interp(mx, xs, top))))
    gx = L * 0.08
    zg = float(np.interp(gx, xs, deck))
    for sgn in (1, -1):
        v, f = meshes.tube(np.array([[gx, sgn * B * 0.3, zg], [gx - 0.3, sgn * B * 0.2, zg + 1.9]]), 0.04, 6)
        b.add(v, f, RUST)
    v, f = meshes.tube(np.array([[gx - 0.3, -B * 0.2, zg + 1.9], [gx - 0.3, B * 0.2, zg + 1.9]]), 0.04, 6)
    b.add(v, f, RUST)


def _rope(b, p0, p1, r=0.012, sag=0.05):
    p0, p1 = np.asarray(p0, float), np.asarray(p1, float)
    t = np.linspace(0, 1, 7)[:, None]
    path = p0 + (p1 - p0) * t - np.array([0, 0, sag]) * 4 * t * (1 - t)
    v, f = meshes.tube(path, r, 3)
    b.add(v, f, ROPE)


def _fenders_and_boxes(b, L, xs, half, top, deck, rng):
    """Old tyres hung over the side on ropes, fish boxes stacked on the deck."""
    for sgn in (1, -1):
        for x in rng.uniform(0.25, 0.75, 3) * L:
            hb = float(np.interp(x, xs, half)) + 0.12
            z = float(np.interp(x, xs, top)) - 0.9
            v, f = meshes.lathe([(0.3, -0.1), (0.34, -0.05), (0.34, 0.05), (0.3, 0.1), (0.2, 0.1),
                                 (0.16, 0.05), (0.16, -0.05), (0.2, -0.1)], 14)
            v = v @ matrix(roll=math.pi / 2 + rng.normal(0, 0.15))[:3, :3].T + (x, sgn * hb, z)
            b.add(v, f, RUBBER)
            _rope(b, (x, sgn * hb, z + 0.3), (x, sgn * (hb - 0.15), float(np.interp(x, xs, top))), 0.01, 0.0)
    for k in range(int(rng.integers(3, 8))):
        x = L * rng.uniform(0.38, 0.58)
        y = rng.uniform(-0.25, 0.25) * float(np.interp(x, xs, half)) * 2
        z = float(np.interp(x, xs, deck))
        for j in range(int(rng.integers(1, 4))):
            s0 = b.count
            b.box((-0.4, -0.25, 0), (0.4, 0.25, 0.3), BOX)
            b.transformed(matrix((x, y, z + 0.3 * j), rng.normal(0, 0.2)), s0)


def fishing_cutter(scene, at, heading=0.0, length=14.0, hull_colour=(0.05, 0.12, 0.3), seed=0, tag='cutters',
                   heel=0.0, house=(0.6, 0.6, 0.56), boxes=(0.05, 0.12, 0.3)):
    """A wooden fishing cutter: the hull (antifouling, boot top, painted topsides,
    bulwarks, rubbing strakes), the deck, a wheelhouse aft, the foremast with its
    derrick and stays, gallows over the stern, tyre fenders and fish boxes."""
    rng = np.random.default_rng(seed)
    L = length
    B = 0.34 * L
    b = MeshBuilder()
    xs, half, top, deck = _cutter_hull(b, L, B, 1.15 + 0.03 * L, 0.07 * L, 0.13 * L)
    x0 = L * 0.17
    _wheelhouse(b, x0, x0 + L * 0.17, B * 0.56, float(np.interp(x0, xs, deck)), rng)
    _rigging(b, L, B, top, deck, xs)
    _fenders_and_boxes(b, L, xs, half, top, deck, rng)
    ob = b.build('cutter_%d' % seed, cutter_materials(hull_colour, seed, house, boxes), tag=scene.tag(tag))
    ob.location = (at[0] - math.cos(math.radians(heading)) * L / 2, at[1] - math.sin(math.radians(heading)) * L / 2,
                   at[2] if len(at) > 2 else 0.0)
    ob.rotation_euler = (math.radians(heel), 0, math.radians(heading))
    return ob


# ---------------------------------------------------------------- gear on the quay

def net_material(colour, name):
    """Net twine seen heaped: a fine diamond mesh of twine over the dark gaps between,
    bleached on the folds, with knots."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        u = g.math('ADD', sep.outputs['X'], sep.outputs['Z'])
        v = g.math('SUBTRACT', sep.outputs['Y'], sep.outputs['Z'])
        w = g.noise(co, 6.0, 3, 0.5)
        u = g.math('ADD', u, g.math('MULTIPLY', g.out(w), 0.05))
        mesh = g.math('MULTIPLY', g.math('SINE', g.math('MULTIPLY', u, 260.0)), g.math('SINE', g.math('MULTIPLY', v, 260.0)))
        twine = g.math('GREATER_THAN', g.math('ABSOLUTE', mesh), 0.5)
        n = g.noise(co, 4.0, 4, 0.6)
        c = mt.vary(g, colour, 0.03, 0.15, 0.25)
        c = g.mix(1.0, c, g.ramp(g.out(n), [(0.3, (0.6, 0.6, 0.6)), (0.7, (1.3, 1.25, 1.2))]), 'MULTIPLY')
        c = g.mix(twine, c, tuple(k * 0.25 for k in colour))
        g.output(g.bsdf(c, 0.9, 0.2, normal=g.bump(g.math('ADD', twine, g.out(n)), 0.4, 0.01)))
        return m
    return mt.cached(('net', name, tuple(colour)), make)


def net_heap(scene, at, size=1.0, colour=(0.05, 0.12, 0.06), floats=(0.5, 0.12, 0.02), seed=0, tag='nets', facing=0.0):
    """A heap of fishing net as it is dumped on a quay: folds and lumps, the float
    line and the lead line lying over it in loops, floats along them."""
    rng = np.random.default_rng(seed)
    b = MeshBuilder()
    import noise
    for k in range(int(rng.integers(3, 6))):
        # overlapping folds of net, each a flattened lump creased by noise
        v, f = meshes.icosphere(1.0, 4)
        r = 1 + 0.3 * noise.fbm(v[:, 0] * 2 + 3 * k, v[:, 1] * 2 - v[:, 2], 1.0, 5, 0.55, seed + k) \
            + 0.06 * np.sin(v[:, 0] * 17 + v[:, 1] * 11 + seed + k) * np.sin(v[:, 2] * 13)
        sc = size * rng.uniform(0.45, 0.8)
        v = v * r[:, None] * (sc * rng.uniform(1.0, 1.6), sc * rng.uniform(0.6, 1.0), sc * rng.uniform(0.3, 0.55))
        v[:, 2] = np.maximum(v[:, 2], -0.02) + 0.02
        off = rng.normal(0, size * 0.35, 2)
        yaw = rng.uniform(0, math.pi)
        b.add(v @ matrix(yaw=yaw)[:3, :3].T + (off[0], off[1], 0), f, 0)
    for k in range(int(3 + 3 * size)):
        a0 = rng.uniform(0, 2 * math.pi)
        pts = []
        for tt in np.linspace(0, 1, 12):
            a = a0 + tt * rng.uniform(1.5, 3.0)
            rr = size * (0.5 + 0.6 * tt) * rng.uniform(0.8, 1.1)
            pts.append((rr * math.cos(a) * 1.2, rr * math.sin(a) * 0.85, 0.0))
        pts = np.array(pts)
        pts[:, 2] = size * 0.45 * np.sqrt(np.clip(1 - (pts[:, 0] / (size * 1.4)) ** 2 - (pts[:, 1] / size) ** 2, 0, 1)) + 0.04
        vv, ff = meshes.tube(pts, 0.018, 4)
        b.add(vv, ff, 1)
        if k % 2 == 0:
            for p in pts[::2]:
                fv, fff = meshes.icosphere(0.055, 1)
                b.add(fv * (1.3, 1, 0.8) + p + (0, 0, 0.03), fff, 2)
    mats = [net_material(colour, 'net_%d' % seed), mt.plain((0.03, 0.03, 0.03), 0.8, 0.2, 'net_rope'),
            mt.plain(floats, 0.45, 0.4, 'net_float_%d' % seed)]
    ob = b.build('net_heap_%d' % seed, mats, tag=scene.tag(tag), smooth=True)
    ob.location = at
    ob.rotation_euler = (0, 0, math.radians(facing))
    return ob


def fish_boxes(scene, points, seed=0, tag='gear', colours=((0.05, 0.12, 0.3), (0.55, 0.55, 0.52), (0.3, 0.06, 0.03))):
    """Stacks of plastic fish boxes (ribbed, with hand holes), one to five high."""
    rng = np.random.default_rng(seed)
    b = MeshBuilder()
    for p in np.asarray(points, float).reshape(-1, 3):
        yaw = rng.normal(0, 0.15) + rng.integers(0, 2) * math.pi / 2
        mat = int(rng.integers(0, len(colours)))
        for j in range(int(rng.integers(1, 6))):
            s0 = b.count
            b.box((-0.4, -0.25, 0.02), (0.4, 0.25, 0.28), mat)
            b.box((-0.42, -0.27, 0.22), (0.42, 0.27, 0.3), mat)
            for sx in (-1, 1):
                b.box((sx * 0.41 - 0.01, -0.08, 0.17), (sx * 0.41 + 0.01, 0.08, 0.22), len(colours))
            b.transformed(matrix(p + (rng.normal(0, 0.02), rng.normal(0, 0.02), 0.3 * j), yaw + rng.normal(0, 0.05)), s0)
    mats = [mt.weathered(c, 'fishbox_%d_%d' % (seed, i), rough=0.45, scale=5, dirt=0.35, seed=seed + i, streaks=False)
            for i, c in enumerate(colours)] + [mt.plain((0.01, 0.01, 0.01), 0.9, 0.1, 'box_hole')]
    return b.build('fish_boxes_%d' % seed, mats, tag=scene.tag(tag))


def gull_mesh(rng, standing=True):
    """A herring gull standing (or sitting): white body and head, grey folded wings
    with black tips crossing over the tail, a yellow bill, pink legs."""
    b = MeshBuilder()
    def ell(c, r, sub=2):
        v, f = meshes.icosphere(1.0, sub)
        return v * np.asarray(r) + np.asarray(c), f
    lift = 0.065 if standing else 0.0
    v, f = ell((0, 0, 0.14 + lift), (0.2, 0.085, 0.085))
    b.add(v, f, 0)
    v, f = ell((0.17, 0, 0.25 + lift), (0.055, 0.045, 0.05))
    b.add(v, f, 0)
    v, f = meshes.tube(np.array([[0.21, 0, 0.245 + lift], [0.27, 0, 0.238 + lift]]), [0.014, 0.006], 4)
    b.add(v, f, 2)
    for sgn in (1, -1):
        v, f = ell((-0.05, sgn * 0.05, 0.18 + lift), (0.2, 0.05, 0.045))
        b.add(v, f, 1)
        v, f = meshes.tube(np.array([[-0.2, sgn * 0.02, 0.19 + lift], [-0.32, -sgn * 0.015, 0.18 + lift]]), [0.03, 0.01], 4)
        b.add(v, f, 3)
        if standing:
            v, f = meshes.tube(np.array([[0.02, sgn * 0.03, lift + 0.08], [0.03, sgn * 0.035, 0.0]]), 0.008, 4)
            b.add(v, f, 4)
    return b


def gulls(scene, points, seed=0, tag='gulls', standing=True, facing=None):
    """Gulls standing on bollards, roofs, boats and the quay, each turned its own way."""
    name = 'src_gulls_%d' % seed
    col = meshes.collection(name, hidden=True)
    rng = np.random.default_rng(seed)
    mats = [mt.plain((0.72, 0.72, 0.7), 0.6, 0.3, 'gull_white'), mt.plain((0.32, 0.34, 0.36), 0.6, 0.3, 'gull_grey'),
            mt.plain((0.6, 0.45, 0.05), 0.5, 0.3, 'gull_bill'), mt.plain((0.02, 0.02, 0.02), 0.6, 0.3, 'gull_tip'),
            mt.plain((0.45, 0.25, 0.2), 0.6, 0.3, 'gull_leg')]
    for i in range(3):
        gull_mesh(rng, standing).build('gull_%d_%d' % (seed, i), mats, col=name, tag=scene.tag(tag), smooth=True)
    pts = np.asarray(points, float).reshape(-1, 3)
    n = len(pts)
    yaw = rng.uniform(0, 2 * math.pi, n) if facing is None else np.radians(facing) + rng.normal(0, 0.6, n)
    rot = np.stack([np.zeros(n), np.zeros(n), yaw], 1)
    return meshes.instance_points('gulls_%d' % seed, pts, col, rng.integers(0, 3, n), rot,
                                  rng.uniform(0.9, 1.1, n), tag=scene.tag(tag))


def rope_coil(scene, at, radius=0.35, turns=9, thick=0.018, colour=(0.25, 0.2, 0.1), seed=0, tag='gear'):
    """A mooring rope flaked down in a loose coil on the quay, its end trailing away."""
    rng = np.random.default_rng(seed)
    b = MeshBuilder()
    n = turns * 24
    a = np.linspace(0, turns * 2 * math.pi, n)
    r = radius * (1 + 0.06 * rng.normal(0, 1, n).cumsum() / np.sqrt(n)) * (1 - 0.25 * np.linspace(0, 1, n))
    z = thick + thick * 1.6 * np.floor(a / (2 * math.pi)) * 0.35
    path = np.stack([r * np.cos(a), r * np.sin(a), z], 1)
    tail = path[-1] + np.cumsum(np.tile([[0.12, 0.05, 0.0]], (10, 1)) + rng.normal(0, 0.03, (10, 3)) * (1, 1, 0), 0)
    tail[:, 2] = thick
    v, f = meshes.tube(np.concatenate([path, tail]), thick, 5)
    b.add(v, f, 0)
    ob = b.build('rope_coil_%d' % seed, [mt.cloth(colour, 'rope_%d' % seed)], tag=scene.tag(tag), smooth=True)
    ob.location = at
    return ob


# ---------------------------------------------------------------- smokehouse

def _chimney(b, x, y, z0, z1, base=1.7, top=1.15):
    """A tall square chimney tapering from `base` to `top` metres, a projecting band
    under its mouth and a dark flue."""
    v, f = meshes.lathe([(base * 0.707, z0), (top * 0.707, z1)], 4)
    v = v @ matrix(yaw=math.pi / 4)[:3, :3].T + (x, y, 0)
    b.add(v, [q[::-1] for q in f], bd.WALL)
    b.box((x - top / 2 - 0.09, y - top / 2 - 0.09, z1 - 0.45), (x + top / 2 + 0.09, y + top / 2 + 0.09, z1 - 0.25), bd.TRIM)
    b.box((x - top / 2 - 0.04, y - top / 2 - 0.04, z1 - 0.05), (x + top / 2 + 0.04, y + top / 2 + 0.04, z1 + 0.08), bd.TRIM)
    b.box((x - top / 2 + 0.15, y - top / 2 + 0.15, z1 - 0.2), (x + top / 2 - 0.15, y + top / 2 - 0.15, z1 + 0.09), bd.DARK)


def smokehouse(scene, at, facing=0.0, length=22.0, depth=8.0, wall_h=3.2, chimneys=4, chimney_h=12.5, seed=0,
               tag='smokehouse', colour=(0.68, 0.67, 0.63), roof_colour=(0.2, 0.065, 0.035)):
    """A fish smokehouse: a long low whitewashed range under a red tile roof with a row
    of tall square chimneys (one to each smoking oven) rising from the back slope,
    plank doors and small windows, soot streaks from the chimney mouths down their
    faces. Returns the object and the (x, y, z) of each chimney mouth in the scene."""
    mats = bd.house_materials(colour, 'tiles', (0.3, 0.3, 0.28), seed=seed, roof_colour=roof_colour, moss=0.35,
                              door=(0.12, 0.08, 0.05))
    mats[bd.WALL] = mt.weathered(colour, 'smoke_lime_%d' % seed, rough=0.92, scale=0.7, dirt=0.6, seed=seed, moss=0.4)
    mats[bd.TRIM] = mt.weathered(tuple(c * 0.92 for c in colour), 'smoke_trim_%d' % seed, rough=0.9, scale=2, dirt=0.5,
                                 seed=seed + 1)
    b = MeshBuilder()
    doors = [(length * k / (chimneys + 1) - 0.7, 0.0, 1.4, 2.3, 'door') for k in range(1, chimneys + 1)]
    wins = [(length * (k + 0.5) / (chimneys + 1) - 0.4, 1.2, 0.8, 0.9, 'window', (2, 1)) for k in range(chimneys + 1)]
    bd.wall(b, length, wall_h, doors + wins, depth=0.35)
    t = math.tan(math.radians(42))
    top = lambda y, D=depth: wall_h + (D / 2 - abs(y - D / 2)) * t
    bd._side(b, length, depth, wall_h, [(1.0, 1.2, 0.8, 0.9, 'window', (2, 1))], 'back')
    bd._side(b, length, depth, wall_h, [(depth / 2 - 0.4, wall_h + 0.5, 0.8, 0.8, 'window', (1, 1))], 'left', top)
    bd._side(b, length, depth, wall_h, [], 'right', top)
    bd.gable_roof(b, length, depth, wall_h, 42, 0.4, 0.3, ridge_along='x')
    b.box((-0.04, -0.05, 0), (length + 0.04, depth + 0.05, 0.45), bd.PLINTH, skip=('-z', '+z'))
    mouths = []
    for k in range(1, chimneys + 1):
        x = length * k / (chimneys + 1)
        y = depth * 0.72
        _chimney(b, x, y, wall_h - 0.5, chimney_h)
        mouths.append((x, y, chimney_h + 0.1))
    ob = bd.finish_object(b, 'smokehouse_%d' % seed, mats, scene, tag, at, facing)
    a = math.radians(facing)
    world = [(at[0] + x * math.cos(a) - y * math.sin(a), at[1] + x * math.sin(a) + y * math.cos(a), at[2] + z)
             for x, y, z in mouths]
    return ob, world


def smoke_material(name='smoke', density=0.6, colour=(0.55, 0.54, 0.52), glow=0.0):
    """Wood smoke as a volume: thick near the chimney, torn into wisps and thinning
    as it drifts (the object's own x runs downwind from the mouth). The renders keep no
    light bouncing inside volumes, so a thick puff lit only once by the sun prints too
    dark against the sky; `glow` adds, per unit of density, the light that bouncing would
    bring (about 1-2 in daylight)."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        rnd = g.random()
        off = g.node('ShaderNodeVectorMath', co, g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', rnd, 11.0),
                     g.math('MULTIPLY', rnd, 5.0), g.math('MULTIPLY', rnd, 3.0)).outputs[0], operation='ADD').outputs[0]
        n = g.noise(off, 1.6, 6, 0.62, dist=0.8)
        r = g.node('ShaderNodeVectorMath', co, operation='LENGTH').outputs['Value']
        core = g.math('SUBTRACT', 1.0, r, clamp=True)
        wisps = g.math('SUBTRACT', g.math('MULTIPLY', g.out(n), 1.5), g.math('MULTIPLY', r, 0.9), clamp=True)
        d = g.math('MULTIPLY', g.math('MULTIPLY', g.math('POWER', wisps, 1.6), core), density)
        vol = g.node('ShaderNodeVolumePrincipled', Color=colour, Density=d, Anisotropy=0.3)
        out = g.node('ShaderNodeOutputMaterial', target='CYCLES')
        shader = vol.outputs[0]
        if glow:
            em = g.node('ShaderNodeEmission', Color=colour, Strength=g.math('MULTIPLY', d, glow))
            shader = g.node('ShaderNodeAddShader', shader, em.outputs[0]).outputs[0]
        g.links.new(shader, out.inputs['Volume'])
        return m
    return mt.cached(('smoke', name, density, tuple(colour), glow), make)


def smoke(scene, mouth, wind, length=40.0, rise=6.0, seed=0, tag='smoke', density=0.6, puffs=9,
          colour=(0.55, 0.54, 0.52), glow=0.0, thin=0.0, spread=5.0, start=0.7):
    """A plume of smoke from a chimney `mouth` (x, y, z) drifting along `wind` (degrees,
    the direction it blows toward): puffs that grow and thin with distance, rising
    `rise` metres over the `length` it drifts, wandering; `colour` its scattering albedo
    (pale wood smoke about 0.85), `glow` as in smoke_material; the far end's density is
    `1 - thin` of the mouth's, and a puff grows from `start` metres across at the mouth to
    `start` + `spread` there."""
    r = np.random.default_rng(seed)
    v, f = meshes.icosphere(1.0, 2)
    a = math.radians(wind)
    for k in range(puffs):
        t = (k + 0.5) / puffs
        d = length * t ** 1.3
        side = r.normal(0, 0.08) * d
        x = mouth[0] + d * math.cos(a) - side * math.sin(a)
        y = mouth[1] + d * math.sin(a) + side * math.cos(a)
        z = mouth[2] + rise * t ** 0.7 + r.normal(0, 0.3)
        w = start + spread * t
        mat = smoke_material(density=round(density * (1 - thin * t), 3), colour=colour, glow=glow)
        ob = meshes.mesh_object('smoke_%d_%d' % (seed, k), v, f, mat, tag=scene.tag(tag))
        ob.location = (x, y, z)
        ob.scale = (w * 1.6, w, w * 0.8)
        ob.rotation_euler = (r.normal(0, 0.2), r.normal(0, 0.1), a + r.normal(0, 0.15))
