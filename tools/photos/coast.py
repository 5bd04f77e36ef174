"""The coast in the photo kit: beach things (striped windbreaks on their poles,
parasols, towels, kites in the sky with their lines, trodden sand, shell bits) and shore
rock (granite, wet rock with barnacles and slime).

Runs inside Blender. Each part takes the Scene first and a `tag`; shapes and colours are
varied by `seed`.
"""
import math

import numpy as np

import materials as mt
import meshes
import terrain
from meshes import MeshBuilder, matrix

# cloth colours of beach things (linear albedo): faded reds, blues, yellows, greens, white
CLOTHS = [(0.45, 0.04, 0.03), (0.05, 0.12, 0.35), (0.6, 0.42, 0.03), (0.08, 0.25, 0.1), (0.62, 0.6, 0.55),
          (0.5, 0.14, 0.02), (0.03, 0.25, 0.3), (0.45, 0.05, 0.2)]


def _s_golden_sand(g, co):
    """Dry beach sand of the south coast: warm gold, trodden into dimples and ripples,
    paler where the wind dried it, darker and coarser in scuffed patches, flecked with
    broken shell."""
    col, rough, h = terrain._s_sand(g, co, (0.5, 0.36, 0.18))
    n1 = g.noise(co, 0.9, 5, 0.65)
    n2 = g.noise(co, 5.0, 4, 0.6)
    col = g.mix(0.7, col, g.ramp(g.out(n1), [(0.3, (0.78, 0.76, 0.72)), (0.5, (1.0, 1.0, 1.0)), (0.7, (1.15, 1.12, 1.08))]),
                'MULTIPLY')
    col = g.mix(0.5, col, g.ramp(g.out(n2), [(0.35, (0.85, 0.85, 0.85)), (0.65, (1.1, 1.1, 1.08))]), 'MULTIPLY')
    fleck = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=40.0)
    col = g.mix(g.math('LESS_THAN', fleck.outputs['Distance'], 0.06), col, (0.65, 0.62, 0.55))
    return col, rough, g.math('ADD', h, g.math('MULTIPLY', g.out(n2), 0.6))


def _s_wet_rock(g, co):
    """Shore rock the sea keeps wet: darker, glossy, with pale barnacle crusts and
    green slime in the cracks."""
    col, _, h = terrain._s_rock(g, co)
    n = g.noise(co, 2.5, 5, 0.6)
    col = g.mix(1.0, col, (0.45, 0.45, 0.42), 'MULTIPLY')
    bar = g.math('GREATER_THAN', g.out(g.noise(co, 9.0, 3, 0.6)), 0.62)
    col = g.mix(g.math('MULTIPLY', bar, 0.6), col, (0.25, 0.24, 0.21))
    col = g.mix(g.math('MULTIPLY', g.math('LESS_THAN', g.out(n), 0.35), 0.5), col, (0.02, 0.035, 0.01))
    return col, 0.25, h


def _s_granite(g, co):
    """Coastal granite: pinkish grey, speckled with dark mica and pale feldspar, crossed
    by dark joints, patched with grey and orange lichen above the splash zone."""
    n1 = g.noise(co, 0.4, 6, 0.6)
    n2 = g.noise(co, 2.0, 5, 0.6)
    grain = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=60.0)
    col = g.ramp(g.out(n1), [(0.3, (0.17, 0.14, 0.13)), (0.6, (0.27, 0.23, 0.21)), (0.8, (0.33, 0.3, 0.28))])
    col = g.mix(0.35, col, g.ramp(grain.outputs['Color'], [(0.0, (0.5, 0.5, 0.5)), (0.5, (1.0, 1.0, 1.0)),
                                                            (1.0, (1.35, 1.3, 1.25))]), 'MULTIPLY')
    # joints: long wandering lines (isolines of two noise fields), not a net of cells
    j1 = g.noise(co, 0.15, 0.0, 0.5)
    j2 = g.noise(g.node('ShaderNodeVectorMath', co, (0.4, 2.5, 1.0), operation='MULTIPLY').outputs[0], 0.1, 0.0, 0.5)
    c1 = g.math('LESS_THAN', g.math('ABSOLUTE', g.math('SUBTRACT', g.out(j1), 0.5)), 0.004)
    c2 = g.math('LESS_THAN', g.math('ABSOLUTE', g.math('SUBTRACT', g.out(j2), 0.5)), 0.003)
    crack = g.math('MULTIPLY', g.math('MAXIMUM', c1, c2), 0.8)
    col = g.mix(crack, col, (0.05, 0.045, 0.04))
    lich = g.noise(co, 1.2, 5, 0.65)
    col = g.mix(g.math('MULTIPLY', g.math('GREATER_THAN', g.out(lich), 0.6), 0.8), col, (0.3, 0.13, 0.03))
    col = g.mix(g.math('MULTIPLY', g.math('LESS_THAN', g.out(lich), 0.33), 0.5), col, (0.3, 0.31, 0.27))
    h = g.math('ADD', g.out(n2), g.math('MULTIPLY', crack, -1.0))
    return col, 0.8, h


terrain.SURFACES.setdefault('golden_sand', _s_golden_sand)
terrain.SURFACES.setdefault('granite', _s_granite)
terrain.SURFACES.setdefault('wet_rock', _s_wet_rock)


def shell_material():
    """Broken shells and small pebbles among the sand: chalky white, grey and rust."""
    return mt.stone((0.45, 0.42, 0.38), 'shell_bits', 20.0, 3, lichen=0.0, rough=0.6, var=(0.05, 0.5, 0.6))


def windbreak(s, at, heading, length=5.0, height=1.2, seed=0, tag='windbreaks', bend=0.35):
    """A windbreak: striped canvas on 5-7 wooden poles driven into the sand, zig-zagging a
    little round a sitting place (bent by `bend` radians end to end), the cloth sagging
    between the poles and bellying in the breeze."""
    rng = np.random.default_rng(seed)
    n = int(rng.integers(5, 8))
    b = MeshBuilder()
    ang = np.linspace(-bend / 2, bend / 2, n)
    step = length / (n - 1)
    pts = [np.zeros(2)]
    for a in ang[1:]:
        pts.append(pts[-1] + step * np.array([math.cos(a), math.sin(a)]))
    pts = np.array(pts) - np.array(pts).mean(0)
    for p in pts:
        v, f = meshes.tube(np.array([[p[0], p[1], -0.3], [p[0] + rng.normal(0, 0.02), p[1], height + 0.12]]), 0.025, 5)
        b.add(v, f, 0)
    # the canvas: columns between the poles, rows up the height
    k = 6
    cols = []
    for i in range(n - 1):
        for t in np.linspace(0, 1, 5, endpoint=(i == n - 2)):
            p = pts[i] + (pts[i + 1] - pts[i]) * t
            belly = 0.08 * math.sin(math.pi * t)
            nrm = np.array([-(pts[i + 1] - pts[i])[1], (pts[i + 1] - pts[i])[0]]) / step
            col = []
            for j in range(k):
                z = 0.05 + (height - 0.05) * j / (k - 1)
                sag = 0.04 * math.sin(math.pi * t) * (j == k - 1)
                q = p + nrm * belly * math.sin(math.pi * (0.15 + 0.7 * j / (k - 1)))
                col.append((q[0], q[1], z - sag))
            cols.append(col)
    v = np.array(cols).reshape(-1, 3)
    f = [(c * k + j, c * k + j + 1, (c + 1) * k + j + 1, (c + 1) * k + j) for c in range(len(cols) - 1) for j in range(k - 1)]
    b.add(v, f, 1)
    c1 = CLOTHS[int(rng.integers(len(CLOTHS)))]
    c2 = CLOTHS[int(rng.integers(len(CLOTHS)))] if rng.uniform() < 0.5 else (0.62, 0.6, 0.55)
    mats = [mt.wood((0.2, 0.15, 0.09), 'windbreak_pole', seed, 2.0, 0.7),
            _striped(c1, c2, 0.16 + 0.1 * rng.uniform(), 'windbreak_%d' % seed)]
    ob = b.build('windbreak_%d' % seed, mats, tag=s.tag(tag), smooth=True)
    ob.location = at
    ob.rotation_euler = (0, 0, math.radians(heading))
    return ob


def _striped(c1, c2, width, name):
    """Canvas with stripes running up it (along the object's z, changing along its
    length), a little translucent against the sun."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        u = g.math('ADD', sep.outputs['X'], sep.outputs['Y'])
        stripe = g.math('GREATER_THAN', g.math('FRACT', g.math('DIVIDE', u, 2 * width)), 0.5)
        c = g.mix(stripe, c1, c2)
        n = g.noise(co, 25.0, 2)
        sh = g.node('ShaderNodeBsdfPrincipled', Base_Color=c, Roughness=0.9, Specular=0.2, Sheen=0.3,
                    Normal=g.bump(g.out(n), 0.1, 0.005))
        back = g.node('ShaderNodeBsdfTranslucent', Color=c)
        g.output(g.node('ShaderNodeMixShader', 0.3, sh, back))
        return m
    return mt.cached(('striped', name, tuple(c1), tuple(c2), width), make)


def parasol(s, at, seed=0, tag='windbreaks', radius=1.0):
    """A beach parasol: a tilted pole and an eight-panelled canopy in alternate colours."""
    rng = np.random.default_rng(seed)
    b = MeshBuilder()
    tilt = rng.normal(0, 0.12, 2)
    top = np.array([tilt[0] * 2.0, tilt[1] * 2.0, 1.9])
    v, f = meshes.tube(np.array([[0, 0, -0.3], top]), 0.02, 5)
    b.add(v, f, 0)
    for k in range(8):
        a0, a1 = 2 * math.pi * k / 8, 2 * math.pi * (k + 1) / 8
        rim = [top + (radius * math.cos(a), radius * math.sin(a), -0.35) for a in (a0, a1)]
        b.add([top + (0, 0, 0.05), rim[0], rim[1]], [(0, 1, 2)], 1 + k % 2)
    c1 = CLOTHS[int(rng.integers(len(CLOTHS)))]
    mats = [mt.plain((0.5, 0.5, 0.48), 0.4, 0.4, 'parasol_pole'), mt.cloth(c1, 'parasol_a_%d' % seed),
            mt.cloth((0.62, 0.6, 0.55), 'parasol_b')]
    ob = b.build('parasol_%d' % seed, mats, tag=s.tag(tag))
    ob.location = at
    return ob


def towels(s, points, seed=0, tag='windbreaks'):
    """Beach towels spread on the sand, striped, their corners lifted a little."""
    b = MeshBuilder()
    rng = np.random.default_rng(seed)
    for i, p in enumerate(np.asarray(points, float).reshape(-1, 3)):
        s0 = b.count
        w, l = 0.9, 1.8
        v = [(x, y, 0.01 + 0.02 * (abs(x) > w * 0.45) * (abs(y) > l * 0.45)) for y in np.linspace(-l / 2, l / 2, 4)
             for x in np.linspace(-w / 2, w / 2, 3)]
        f = [(j * 3 + i2, j * 3 + i2 + 1, (j + 1) * 3 + i2 + 1, (j + 1) * 3 + i2) for j in range(3) for i2 in range(2)]
        b.add(v, f, i % 3)
        b.transformed(matrix(p, rng.uniform(0, math.pi)), s0)
    mats = [_striped(CLOTHS[int(rng.integers(len(CLOTHS)))], (0.62, 0.6, 0.55), 0.12, 'towel_%d_%d' % (seed, k))
            for k in range(3)]
    return b.build('towels_%d' % seed, mats, tag=s.tag(tag))


def cool_box(s, at, seed=0, tag='windbreaks'):
    """A plastic cool box with a white lid and a handle, set down on the sand."""
    rng = np.random.default_rng(seed)
    b = MeshBuilder()
    b.box((-0.3, -0.2, 0), (0.3, 0.2, 0.34), 0)
    b.box((-0.32, -0.22, 0.34), (0.32, 0.22, 0.4), 1)
    v, f = meshes.tube(np.array([[-0.2, 0, 0.4], [-0.18, 0, 0.5], [0.18, 0, 0.5], [0.2, 0, 0.4]]), 0.015, 4)
    b.add(v, f, 1)
    mats = [mt.plain(CLOTHS[int(rng.integers(len(CLOTHS)))], 0.35, 0.5, 'cool_box_%d' % seed),
            mt.plain((0.6, 0.6, 0.58), 0.35, 0.5, 'cool_box_lid')]
    ob = b.build('cool_box_%d' % seed, mats, tag=s.tag(tag))
    ob.location = at
    ob.rotation_euler = (0, 0, rng.uniform(0, math.pi))
    return ob


def kite(s, at, anchor, kind='diamond', size=1.0, seed=0, tag='kites'):
    """A kite flying at `at` on its line from `anchor` (a person's hand): a diamond kite
    with cross spars and a long tail of bows, or an arched parafoil with cells, in two
    colours; the line sags in a curve to the ground."""
    rng = np.random.default_rng(seed)
    at, anchor = np.asarray(at, float), np.asarray(anchor, float)
    b = MeshBuilder()
    d = anchor - at
    yaw = math.atan2(d[1], d[0])
    face = matrix(at, yaw, -0.6)
    s0 = b.count
    if kind == 'diamond':
        w, h = 0.8 * size, 1.0 * size
        b.add([(0, 0, h * 0.7), (0, w / 2, h * 0.45), (0, 0, -h * 0.3), (0, -w / 2, h * 0.45)], [(0, 1, 2), (0, 2, 3)], 1)
        b.add([(0.01, 0, h * 0.7), (0.01, w / 2, h * 0.45), (0.01, 0, -h * 0.3)], [(0, 1, 2)], 2)
        for p0, p1 in (((0, 0, h * 0.7), (0, 0, -h * 0.3)), ((0, -w / 2, h * 0.45), (0, w / 2, h * 0.45))):
            v, f = meshes.tube(np.array([p0, p1]), 0.008, 3)
            b.add(v, f, 0)
        # the tail: a line with bows, trailing downwind and curling
        tail = np.array([(0.15 * t * t * size, 0.3 * math.sin(t * 2.5) * size, -h * 0.3 - t * size) for t in np.linspace(0, 3.5, 15)])
        v, f = meshes.tube(tail, 0.006, 3)
        b.add(v, f, 0)
        for p in tail[2::2]:
            b.add([p + (0, -0.08 * size, 0.02), p + (0, 0.08 * size, -0.02), p + (0, 0.08 * size, 0.04), p + (0, -0.08 * size, -0.04)],
                  [(0, 1, 2, 3)], 1 + int(rng.integers(0, 2)))
    else:
        span, chord = 2.2 * size, 0.8 * size
        cells = 8
        for i in range(cells):
            for j, (a0, a1) in enumerate(((i, i + 1),)):
                t0, t1 = a0 / cells - 0.5, a1 / cells - 0.5
                y0, y1 = t0 * span, t1 * span
                z0, z1 = -0.5 * (2 * t0) ** 2 * span * 0.35, -0.5 * (2 * t1) ** 2 * span * 0.35
                b.add([(-chord / 2, y0, z0), (chord / 2, y0, z0 + 0.08), (chord / 2, y1, z1 + 0.08), (-chord / 2, y1, z1)],
                      [(0, 1, 2, 3)], 1 + i % 2)
                b.add([(-chord / 2, y0, z0 - 0.12), (chord / 2, y0, z0 - 0.05), (chord / 2, y1, z1 - 0.05), (-chord / 2, y1, z1 - 0.12)],
                      [(0, 1, 2, 3)], 1 + i % 2)
    b.transformed(face, s0)
    # the line from the flyer's hand up to the kite, sagging downwind
    t = np.linspace(0, 1, 24)[:, None]
    line = anchor + (at - anchor) * t - np.array([0, 0, 1.0]) * np.linalg.norm(at - anchor) * 0.06 * np.sin(np.pi * t)
    v, f = meshes.tube(line, 0.006, 3)
    b.add(v, f, 0)
    c1 = CLOTHS[int(rng.integers(len(CLOTHS)))]
    c2 = CLOTHS[int(rng.integers(len(CLOTHS)))]
    mats = [mt.plain((0.15, 0.15, 0.15), 0.6, 0.3, 'kite_line'), mt.cloth(c1, 'kite_a_%d' % seed, sheen=0.1),
            mt.cloth(c2, 'kite_b_%d' % seed, sheen=0.1)]
    return b.build('kite_%d' % seed, mats, tag=s.tag(tag))


def footprints(seed, density=0.6, cell=0.6, depth=0.03, near=(0.0, 0.0), radius=60.0):
    """A height function (x, y -> metres, 0 or below) of trodden sand within `radius` of
    `near`: in each `cell` metre square a footprint with chance `density`, turned its own
    way, a heel and a toe pressed in with a rim of pushed-up sand round them."""
    import noise

    def h(x, y):
        x = np.asarray(x, float)
        y = np.asarray(y, float)
        out = np.zeros(np.broadcast(x, y).shape)
        inside = np.hypot(x - near[0], y - near[1]) < radius
        if not inside.any():
            return out
        xs, ys = x[inside], y[inside]
        cx, cy = np.floor(xs / cell), np.floor(ys / cell)
        acc = np.zeros(xs.shape)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                ix, iy = cx + dx, cy + dy
                have = noise._hash(ix, iy, seed) < density
                px = (ix + noise._hash(ix, iy, seed + 1)) * cell
                py = (iy + noise._hash(ix, iy, seed + 2)) * cell
                a = noise._hash(ix, iy, seed + 3) * 2 * math.pi
                u = (xs - px) * np.cos(a) + (ys - py) * np.sin(a)
                v = -(xs - px) * np.sin(a) + (ys - py) * np.cos(a)
                r2 = (u / 0.13) ** 2 + (v / 0.05) ** 2
                dip = np.exp(-r2 * 2.0) - 0.35 * np.exp(-r2 * 0.5)
                acc += have * dip
        out[inside] = -depth * acc * noise.smoothstep(radius, radius * 0.7, np.hypot(xs - near[0], ys - near[1]))
        return out
    return h


def staircase(s, landings, width=1.1, seed=0, tag='staircase', rise=0.19, colour=(0.16, 0.13, 0.1), wall=None,
              reach=3.5):
    """A wooden staircase down a steep slope or cliff: straight flights between the
    landing points (x, y, z of each landing's middle, from the top down), each flight two
    stringers with treads every `rise` metres of drop, posts and a handrail on both sides;
    the landings are small decks on posts down to the ground, railed on their open sides.
    With `wall` (x, y: the unit direction from the stair to a cliff face behind it) a
    landing high above the ground is held by beams and struts `reach` metres long into
    the face instead."""
    b = MeshBuilder()
    rng = np.random.default_rng(seed)
    L = [np.asarray(p, float) for p in landings]
    for i in range(len(L) - 1):
        _flight(b, L[i], L[i + 1], width, rise, rng)
    for p in L:
        _landing(s, b, p, width, rng, wall, reach)
    mats = [mt.wood(colour, 'stair_wood_%d' % seed, seed, 0.14, 0.85),
            mt.wood(tuple(c * 0.75 for c in colour), 'stair_posts_%d' % seed, seed + 1, 2.0, 0.9)]
    return b.build('staircase_%d' % seed, mats, tag=s.tag(tag))


def _flight(b, top, bottom, width, rise, rng):
    """One flight from the edge of the landing at `top` down to the one at `bottom`."""
    d = bottom - top
    horiz = np.array([d[0], d[1], 0.0])
    hl = np.linalg.norm(horiz)
    u = horiz / hl
    side = np.array([-u[1], u[0], 0.0])
    start = top + u * 0.7
    end = bottom - u * 0.7
    run = end - start
    n = max(2, int(-run[2] / rise))
    for k in range(n + 1):
        p = start + run * k / n
        c = [p - side * width / 2, p + side * width / 2]
        q = u * (np.linalg.norm(run[:2]) / n * 1.15)
        b.add([c[0], c[1], c[1] + q, c[0] + q], [(0, 1, 2, 3)], 0)
        b.add([c[0] - (0, 0, 0.04), c[1] - (0, 0, 0.04), c[1] + q - (0, 0, 0.04), c[0] + q - (0, 0, 0.04)],
              [(3, 2, 1, 0)], 0)
    for sg in (-1, 1):
        off = side * sg * (width / 2 + 0.03)
        v, f = meshes.tube(np.array([start + off - (0, 0, 0.12), end + off - (0, 0, 0.12)]), 0.06, 4)
        b.add(v, f, 1)
        # posts every 1.8 m along the flight and the rail on them
        m = max(2, int(np.linalg.norm(run) / 1.8) + 1)
        tops = []
        for k in range(m):
            p = start + run * k / (m - 1) + off
            v, f = meshes.tube(np.array([p - (0, 0, 0.15), p + (0, 0, 0.95)]), 0.04, 4)
            b.add(v, f, 1)
            tops.append(p + (0, 0, 0.95))
        v, f = meshes.tube(np.array(tops), 0.03, 5)
        b.add(v, f, 1)
        mid = [t - (0, 0, 0.45) for t in tops]
        v, f = meshes.tube(np.array(mid), 0.02, 4)
        b.add(v, f, 1)
        # diagonal braces from the stringer down to the slope
        for k in range(1, m - 1, 2):
            p = start + run * k / (m - 1) + off
            v, f = meshes.tube(np.array([p - (0, 0, 0.15), p - (0, 0, 1.4) - u * 0.6]), 0.035, 4)
            b.add(v, f, 1)


def _landing(s, b, p, width, rng, wall=None, reach=3.5):
    """A square deck at p on four posts down to the ground (or, high up a face, on
    beams and struts into it), with a rail round it."""
    w = width * 0.7 + 0.35
    b.box((p[0] - w, p[1] - w, p[2] - 0.06), (p[0] + w, p[1] + w, p[2]), 0)
    g0 = float(s.height(np.array([p[0]]), np.array([p[1]]))[0])
    hung = wall is not None and p[2] - g0 > 4.0
    for dx in (-w, w):
        for dy in (-w, w):
            g = float(s.height(np.array([p[0] + dx]), np.array([p[1] + dy]))[0])
            lo = p[2] - 0.3 if hung else min(g - 0.3, p[2] - 0.5)
            v, f = meshes.tube(np.array([(p[0] + dx, p[1] + dy, lo), (p[0] + dx, p[1] + dy, p[2] + 0.95)]), 0.05, 4)
            b.add(v, f, 1)
    if hung:
        wv = np.array([wall[0], wall[1], 0.0])
        sd = np.array([-wall[1], wall[0], 0.0])
        for sg in (-1, 1):
            q = np.asarray(p, float) + sd * sg * w
            v, f = meshes.tube(np.array([q - wv * w - (0, 0, 0.1), q + wv * reach - (0, 0, 0.1)]), 0.07, 4)
            b.add(v, f, 1)
            v, f = meshes.tube(np.array([q - wv * w - (0, 0, 0.1), q + wv * reach - (0, 0, reach * 0.75)]), 0.06, 4)
            b.add(v, f, 1)
    for a, c in (((-w, -w), (w, -w)), ((w, -w), (w, w)), ((w, w), (-w, w)), ((-w, w), (-w, -w))):
        v, f = meshes.tube(np.array([(p[0] + a[0], p[1] + a[1], p[2] + 0.95), (p[0] + c[0], p[1] + c[1], p[2] + 0.95)]),
                           0.03, 4)
        b.add(v, f, 1)


def tarred_shed(s, at, facing=0.0, width=5.0, depth=8.0, seed=0, tag='sheds', roof='tiles', roof_colour=None,
                trim=(0.62, 0.6, 0.56), pitch=45, door=True):
    """A fisherman's shed of black tarred weatherboards with white-painted window frames
    and barge boards, its gable to the water, a tiled or tar-felt roof."""
    import buildings as bd
    mats = bd.house_materials((0.3, 0.3, 0.3), roof, frame=trim, trim=trim, seed=seed, roof_colour=roof_colour,
                              door=(0.03, 0.03, 0.03))
    mats[bd.WALL] = mt.wood((0.018, 0.016, 0.014), 'tarred_boards_%d' % seed, seed, 0.16, 0.5, tar=True)
    mats[bd.PLINTH] = mt.stone((0.2, 0.19, 0.17), 'shed_footing', 2.0, seed, lichen=0.4)
    return bd.house(s, at, facing, width=width, depth=depth, floors=1, floor_h=2.4, gable='front', pitch=pitch,
                    seed=seed, tag=tag, mats=mats, chimneys=0, plinth=0.3, cornice=False, win=(0.8, 0.9),
                    per_floor=1)


def slipway(s, p0, p1, width=3.0, seed=0, tag='slipway', gauge=1.4):
    """A slipway from p0 (up the shore) to p1 (under the water): sleepers across every
    0.9 m laid on the ground, two iron rails on them, weed and slime where the sea
    reaches, a winch post at the top."""
    b = MeshBuilder()
    rng = np.random.default_rng(seed)
    p0, p1 = np.asarray(p0, float), np.asarray(p1, float)
    L = float(np.linalg.norm(p1 - p0))
    u = (p1 - p0) / L
    n = np.array([-u[1], u[0]])
    rails = {-1: [], 1: []}
    for t in np.arange(0.0, L, 0.9):
        c = p0 + u * t + rng.normal(0, 0.03, 2)
        a = c - n * width / 2
        e = c + n * width / 2
        za = float(s.height(np.array([a[0]]), np.array([a[1]]))[0])
        ze = float(s.height(np.array([e[0]]), np.array([e[1]]))[0])
        z = max(za, ze) + 0.02
        w = 0.12
        q = u * w
        v = [(a[0] - q[0], a[1] - q[1], z), (e[0] - q[0], e[1] - q[1], z), (e[0] + q[0], e[1] + q[1], z),
             (a[0] + q[0], a[1] + q[1], z)]
        b.add(v + [(x, y, zz + 0.14) for x, y, zz in v],
              [(3, 2, 1, 0), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)], 0)
        for sg in (-1, 1):
            r = c + n * sg * gauge / 2
            rails[sg].append((r[0], r[1], z + 0.2))
    for sg in (-1, 1):
        v, f = meshes.tube(np.array(rails[sg]), 0.045, 4)
        b.add(v, f, 1)
    z0 = float(s.height(np.array([p0[0]]), np.array([p0[1]]))[0])
    top = p0 - u * 1.5
    v, f = meshes.tube(np.array([(top[0], top[1], z0 - 0.3), (top[0], top[1], z0 + 1.3)]), 0.18, 8)
    b.add(v, f, 0)
    v, f = meshes.lathe([(0.25, z0 + 0.9), (0.25, z0 + 1.2)], 12)
    b.add(np.asarray(v) + (top[0], top[1], 0), [q[::-1] for q in f], 1)
    mats = [mt.wood((0.07, 0.055, 0.04), 'sleepers_%d' % seed, seed, 0.3, 0.8),
            mt.plain((0.06, 0.035, 0.02), 0.6, 0.4, 'rusty_rail')]
    return b.build('slipway_%d' % seed, mats, tag=s.tag(tag))
