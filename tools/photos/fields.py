"""Field crops up close for the photo kit (farmland.py lays out the fields): ripe wheat
with drooping ears, oilseed rape in flower, the stubble of a cut field as plants; round
straw bales and fieldstone dikes; and the ground surfaces 'stubble' (combine rows of
pale straw), 'wheat_crop' (a standing crop seen from afar, with tramlines), 'rape_field'
(rape in flower seen from afar, with tramlines) and 'green_crop' (young cereal in spring).

Runs inside Blender. Plants are built as a few variants in a hidden collection and
placed with vegetation.scatter_points and vegetation.place, as the kit's own plants are.
Importing this module adds its surfaces to terrain.SURFACES.
"""
import math

import numpy as np

import materials as mt
import meshes
import terrain
import vegetation as veg


# ---------------------------------------------------------------- materials

def straw(color=(0.42, 0.34, 0.17), name='straw', seed=0, wrap_axis='X'):
    """Pressed straw: fine stalks running round a bale (streaks across `wrap_axis`),
    sun-bleached and greyed in patches, a few darker damp spots."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        ax = {'X': (60.0, 4.0, 4.0), 'Y': (4.0, 60.0, 4.0), 'Z': (4.0, 4.0, 60.0)}[wrap_axis]
        st = g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', sep.outputs['X'], ax[0]),
                    g.math('MULTIPLY', sep.outputs['Y'], ax[1]), g.math('MULTIPLY', sep.outputs['Z'], ax[2])).outputs[0]
        fine = g.noise(st, 1.5, 6, 0.7, dist=0.4)
        blot = g.noise(co, 1.2 + seed % 3 * 0.3, 5, 0.6)
        c = mt.vary(g, color, 0.01, 0.1, 0.12)
        c = g.mix(1.0, c, g.ramp(g.out(fine), [(0.25, (0.55, 0.52, 0.48)), (0.75, (1.25, 1.2, 1.1))]), 'MULTIPLY')
        c = g.mix(g.ramp(g.out(blot), [(0.55, (0, 0, 0)), (0.75, (0.6, 0.6, 0.6))]), c, (0.22, 0.2, 0.17))
        g.output(g.bsdf(c, 0.92, 0.2, normal=g.bump(g.out(fine), 0.7, 0.03)))
        return m
    return mt.cached(('straw', name, tuple(color), seed, wrap_axis), make)


# ---------------------------------------------------------------- surfaces

def _s_stubble(g, co):
    """A cut cereal field: pale straw stubble in combine rows (along x), the straw
    spread in swaths, bare soil showing between."""
    sep = g.node('ShaderNodeSeparateXYZ', co)
    rows = g.node('ShaderNodeTexWave', Vector=co, Scale=0.12, Distortion=1.5, Detail=2, wave_type='BANDS',
                  bands_direction='Y')
    n = g.noise(co, 6.0, 5, 0.6)
    n2 = g.noise(co, 0.15, 4, 0.6)
    drills = g.math('SINE', g.math('MULTIPLY', sep.outputs['Y'], 50.0))
    col = g.mix(g.ramp(g.out(rows), [(0.3, (0, 0, 0)), (0.7, (1, 1, 1))]), (0.33, 0.26, 0.14), (0.5, 0.41, 0.23))
    col = g.mix(g.ramp(g.out(n2), [(0.55, (0, 0, 0)), (0.8, (0.6, 0.6, 0.6))]), col, (0.12, 0.09, 0.06))
    col = g.mix(0.6, col, g.ramp(g.out(n), [(0.3, (0.65, 0.62, 0.58)), (0.7, (1.15, 1.1, 1.05))]), 'MULTIPLY')
    h = g.math('ADD', g.out(n), g.math('MULTIPLY', drills, 0.2))
    return col, 0.95, h


def _s_wheat_crop(g, co):
    """A standing crop of ripe wheat seen from afar: gold with wind-combed light and dark
    streaks and the sprayer's tramlines every 20 m (along x)."""
    sep = g.node('ShaderNodeSeparateXYZ', co)
    n1 = g.noise(co, 0.06, 5, 0.6)
    n2 = g.noise(g.node('ShaderNodeCombineXYZ', sep.outputs['X'], g.math('MULTIPLY', sep.outputs['Y'], 4.0),
                        0.0).outputs[0], 0.4, 5, 0.6)
    col = g.mix(g.out(n1), (0.4, 0.28, 0.1), (0.5, 0.38, 0.16))
    col = g.mix(0.5, col, g.ramp(g.out(n2), [(0.3, (0.78, 0.76, 0.72)), (0.7, (1.12, 1.1, 1.06))]), 'MULTIPLY')
    lane = g.math('FRACT', g.math('DIVIDE', sep.outputs['Y'], 20.0))
    tram = g.math('MULTIPLY', g.math('LESS_THAN', g.math('ABSOLUTE', g.math('SUBTRACT', lane, 0.5)), 0.012), 0.8)
    col = g.mix(tram, col, (0.16, 0.12, 0.06))
    return col, 0.9, g.math('ADD', g.out(n2), g.math('MULTIPLY', tram, -1.0))


def _s_rape_field(g, co):
    """Oilseed rape in flower seen from afar: yellow, mottled where the canopy dips and
    shows green, with the sprayer's tramlines every 24 m (along x) as dark lines."""
    sep = g.node('ShaderNodeSeparateXYZ', co)
    n1 = g.noise(co, 0.08, 5, 0.6)
    n2 = g.noise(co, 1.2, 4, 0.6)
    col = g.mix(g.out(n1), (0.5, 0.36, 0.012), (0.62, 0.47, 0.02))
    dips = g.ramp(g.out(n2), [(0.6, (0, 0, 0)), (0.85, (0.7, 0.7, 0.7))])
    col = g.mix(dips, col, (0.12, 0.14, 0.03))
    lane = g.math('FRACT', g.math('DIVIDE', g.math('ADD', sep.outputs['Y'], 6.0), 24.0))
    dist = g.math('ABSOLUTE', g.math('SUBTRACT', g.math('ABSOLUTE', g.math('SUBTRACT', lane, 0.5)), 0.0375))
    tram = g.math('LESS_THAN', dist, 0.012)
    col = g.mix(tram, col, (0.06, 0.08, 0.025))
    return col, 0.8, g.math('SUBTRACT', g.out(n2), tram)


def _s_green_crop(g, co):
    """Young barley or wheat in May seen from afar: fresh green with drill rows that
    catch the light, wind-combed patches and tramlines every 24 m (along x)."""
    sep = g.node('ShaderNodeSeparateXYZ', co)
    n1 = g.noise(co, 0.05, 5, 0.6)
    n2 = g.noise(g.node('ShaderNodeCombineXYZ', sep.outputs['X'], g.math('MULTIPLY', sep.outputs['Y'], 3.0),
                        0.0).outputs[0], 0.3, 5, 0.6)
    col = g.mix(g.out(n1), (0.05, 0.1, 0.022), (0.09, 0.15, 0.035))
    col = g.mix(0.6, col, g.ramp(g.out(n2), [(0.3, (0.75, 0.78, 0.7)), (0.7, (1.2, 1.15, 1.1))]), 'MULTIPLY')
    lane = g.math('FRACT', g.math('DIVIDE', g.math('ADD', sep.outputs['Y'], 6.0), 24.0))
    dist = g.math('ABSOLUTE', g.math('SUBTRACT', g.math('ABSOLUTE', g.math('SUBTRACT', lane, 0.5)), 0.0375))
    tram = g.math('LESS_THAN', dist, 0.012)
    col = g.mix(tram, col, (0.1, 0.085, 0.055))
    return col, 0.85, g.math('SUBTRACT', g.out(n2), tram)


terrain.SURFACES.setdefault('stubble', _s_stubble)
terrain.SURFACES.setdefault('green_crop', _s_green_crop)
terrain.SURFACES.setdefault('rape_field', _s_rape_field)
terrain.SURFACES.setdefault('wheat_crop', _s_wheat_crop)


# ---------------------------------------------------------------- crops

def ripe_wheat_mesh(rng, stems=28, height=0.85, spread=0.13):
    """A patch of ripe wheat: straight stalks with a dry leaf or two, each with an ear
    of two rows of plump spikelets, the ears nodding a little the same way."""
    b = meshes.MeshBuilder()
    lean = rng.normal(0, 0.05, 2)
    for _ in range(stems):
        base = np.array([rng.uniform(-spread, spread), rng.uniform(-spread, spread), 0.0])
        h = height * rng.uniform(0.88, 1.04)
        l2 = lean + rng.normal(0, 0.035, 2)
        top = base + (l2[0] * h, l2[1] * h, h)
        v, f = meshes.tube(np.linspace(base, top, 3), [0.0024, 0.002, 0.0018], 3)
        b.add(v, f, 0)
        _ear(b, rng, top, l2)
        if rng.uniform() < 0.5:
            v, f = veg._blade(rng, h * 0.35, 0.011, 0.7, 3, 0.8)
            b.add(np.asarray(v) + base + (0, 0, h * rng.uniform(0.15, 0.5)), f, 2)
    return b


def _ear(b, rng, top, lean):
    """A wheat ear from the top of its stalk: a flattened spike of spikelets, 7-9 cm."""
    n = 9
    ln = rng.uniform(0.07, 0.095)
    az = rng.uniform(0, 2 * math.pi)
    flat = np.array([math.cos(az), math.sin(az), 0.0])
    d = np.array([lean[0] * 1.8, lean[1] * 1.8, 1.0])
    d /= np.linalg.norm(d)
    side = np.cross(d, flat)
    side /= np.linalg.norm(side) + 1e-9
    ang = np.linspace(0, 2 * math.pi, 6, endpoint=False)
    secs = []
    for i in range(n + 1):
        t = i / n
        p = top + d * ln * t + np.array([lean[0], lean[1], 0]) * ln * t * t * 2.0
        w = (0.0065 * (0.6 + 0.4 * abs(math.sin(math.pi * t * 4.5))) * (1 - 0.6 * t ** 3)) if i < n else 0.0008
        secs.append(p + w * (np.cos(ang)[:, None] * flat + 0.55 * np.sin(ang)[:, None] * side))
    v, f = meshes.loft(secs)
    b.add(v, f, 1)


def stubble_mesh(rng, stems=40, height=0.14, spread=0.22):
    """A patch of stubble: stalks cut square 10-18 cm high in drill rows 12.5 cm apart,
    with loose straw lying across them."""
    b = meshes.MeshBuilder()
    for _ in range(stems):
        row = rng.integers(-2, 3) * 0.125
        base = np.array([rng.uniform(-spread, spread), row + rng.normal(0, 0.01), 0.0])
        top = base + (rng.normal(0, 0.02), rng.normal(0, 0.02), height * rng.uniform(0.7, 1.3))
        v, f = meshes.tube(np.array([base, top]), 0.0025, 4)
        b.add(v, f, 0)
    for _ in range(int(stems * 0.4)):
        p = np.array([rng.uniform(-spread, spread), rng.uniform(-spread, spread), rng.uniform(0.01, 0.08)])
        a = rng.uniform(0, 2 * math.pi)
        q = p + rng.uniform(0.1, 0.3) * np.array([math.cos(a), math.sin(a), rng.normal(0, 0.05)])
        v, f = meshes.tube(np.array([p, q]), 0.002, 3)
        b.add(v, f, 1)
    return b


def rapeseed_mesh(rng, plants=7, height=1.25, spread=0.18):
    """A patch of oilseed rape in flower: branching stems, blue-green lobed leaves low
    down, and at every branch tip a raceme of four-petalled yellow flowers above green
    buds, the first thin pods below them."""
    b = meshes.MeshBuilder()
    for _ in range(plants):
        base = np.array([rng.uniform(-spread, spread), rng.uniform(-spread, spread), 0.0])
        h = height * rng.uniform(0.8, 1.05)
        top = base + (rng.normal(0, 0.04), rng.normal(0, 0.04), h)
        v, f = meshes.tube(np.linspace(base, top, 4), [0.006, 0.005, 0.004, 0.003], 4)
        b.add(v, f, 0)
        tips = [top]
        for k in range(int(rng.integers(3, 6))):
            t = rng.uniform(0.55, 0.85)
            p = base + (top - base) * t
            a = rng.uniform(0, 2 * math.pi)
            q = p + (0.12 * math.cos(a), 0.12 * math.sin(a), (1 - t) * h * rng.uniform(0.7, 1.0))
            v, f = meshes.tube(np.array([p, (p + q) / 2 + (0, 0, 0.03), q]), 0.0025, 3)
            b.add(v, f, 0)
            tips.append(q)
        for tip in tips:
            _raceme(b, rng, tip)
        for k in range(3):
            v, f = veg._blade(rng, 0.25, 0.07, 0.8, 4, 0.6)
            b.add(np.asarray(v) + base + (0, 0, h * rng.uniform(0.1, 0.4)), f, 3)
    return b


def _raceme(b, rng, tip):
    """Flowers round the upper few centimetres of a stem tip, buds on top, pods below."""
    for k in range(20):
        t = k / 20
        z = -0.1 * t
        a = k * 2.4
        r = 0.012 + 0.018 * t
        c = tip + (r * math.cos(a), r * math.sin(a), z)
        s = rng.uniform(0.008, 0.011)
        up = np.array([math.cos(a), math.sin(a), 2.0]) / math.sqrt(5)
        u = np.cross(up, (0, 0, 1.0)) + 1e-6
        u /= np.linalg.norm(u)
        w = np.cross(up, u)
        b.add([c, c + u * s + w * s, c + u * s * 1.6, c + u * s - w * s,
               c - u * s + w * s, c - u * s * 1.6, c - u * s - w * s],
              [(0, 1, 2, 3), (0, 4, 5, 6)], 1)
        b.add([c, c + w * s + u * s * 0.4, c + w * s * 1.6, c + w * s - u * s * 0.4,
               c - w * s + u * s * 0.4, c - w * s * 1.6, c - w * s - u * s * 0.4],
              [(0, 1, 2, 3), (0, 4, 5, 6)], 1)
    for k in range(7):
        a = k * 2.4
        p = tip + (0.004 * math.cos(a), 0.004 * math.sin(a), 0.002 * k)
        v, f = meshes.tube(np.array([p, p + (0.003 * math.cos(a), 0.003 * math.sin(a), 0.008)]), [0.0025, 0.001], 3)
        b.add(v, f, 2)
    for k in range(6):
        a = rng.uniform(0, 2 * math.pi)
        p = tip + (0, 0, -0.1 - 0.03 * k)
        q = p + (0.05 * math.cos(a), 0.05 * math.sin(a), 0.04)
        v, f = meshes.tube(np.array([p, q]), 0.0015, 3)
        b.add(v, f, 2)


CROPS = {
    'rapeseed': (rapeseed_mesh, lambda: [mt.foliage((0.06, 0.09, 0.03), 'rape_stem', 0.3, (0.03, 0.15, 0.2)),
                                         mt.foliage((0.72, 0.56, 0.02), 'rape_flower', 0.45, (0.012, 0.08, 0.12)),
                                         mt.foliage((0.1, 0.16, 0.03), 'rape_bud', 0.35, (0.03, 0.15, 0.2)),
                                         mt.foliage((0.05, 0.085, 0.06), 'rape_leaf', 0.3, (0.03, 0.15, 0.2))]),
    'ripe_wheat': (ripe_wheat_mesh, lambda: [mt.foliage((0.46, 0.37, 0.17), 'ripe_stalk', 0.3, (0.02, 0.12, 0.15)),
                                             mt.foliage((0.5, 0.36, 0.14), 'ripe_ear', 0.3, (0.025, 0.15, 0.2)),
                                             mt.foliage((0.3, 0.25, 0.13), 'ripe_leaf', 0.25, (0.03, 0.15, 0.2))]),
    'stubble': (stubble_mesh, lambda: [mt.foliage((0.56, 0.46, 0.25), 'stubble_stalk', 0.2, (0.02, 0.1, 0.15)),
                                       mt.foliage((0.5, 0.42, 0.24), 'loose_straw', 0.2, (0.02, 0.1, 0.2))]),
}


def crop_sources(scene, kind, variants=4, tag=None, **kw):
    """The hidden collection of `variants` patches of one crop kind (their pixels
    counted under `tag`, default the kind)."""
    name = 'src_' + kind
    col = meshes.collection(name, hidden=True)
    if col.objects:
        return col
    maker, mats = CROPS[kind]
    ms = mats()
    rng = scene.rng(name)
    for i in range(variants):
        maker(rng, **kw).build('%s_%d' % (kind, i), ms, col=name, tag=scene.tag(tag or kind))
    return col


def crop(scene, kind, density, mask=None, near=0.4, far=150.0, falloff=8.0, size=1.0, size_var=0.1,
         tilt=0.05, tag=None, **kw):
    """A crop scattered over the ground as vegetation.scatter does its plants."""
    pts = veg.scatter_points(scene, density, mask, near, far, falloff, kind)
    return veg.place(scene, kind, pts, crop_sources(scene, kind, tag=tag, **kw), size, size_var, tilt, 0.01, tag or kind)


# ---------------------------------------------------------------- field walls

def stone_dike(scene, path, height=1.1, width=1.4, seed=0, tag='dike', turf=True, colour=(0.24, 0.22, 0.2)):
    """A dry fieldstone dike along a polyline (list of (x, y)): rounded boulders of
    mixed size laid in two faces and a top course, leaning in, turf and grass on the
    crown. Returns the boulders object."""
    import terrain as tr
    pts, sizes = _dike_stones(scene, np.asarray(path, float), height, width, seed)
    mat = mt.stone(colour, 'fieldstone_%d' % seed, 2.0, seed, lichen=0.45, cracks=0.3, var=(0.03, 0.3, 0.35))
    ob = tr.boulders(scene, pts, sizes, mat, seed, tag, 8, 0.75, 'dike_%d' % seed)
    if turf:
        crest = [(x, y) for x, y, _ in pts[::3]]
        p = np.array(crest)
        mask = lambda x, y, z, P=p: _near_any(x, y, P, width * 0.35)
        veg.scatter(scene, 'meadow', 25.0, mask, near=0.5, far=200, falloff=10, size=0.7, tag=tag,
                    region=(p[:, 0].min() - 3, p[:, 1].min() - 3, p[:, 0].max() + 3, p[:, 1].max() + 3))
    return ob


def _near_any(x, y, pts, r):
    """1 where (x, y) lies within r of any of the points (M x 2), else 0."""
    d = np.full(np.shape(x), 1e9)
    for px, py in pts:
        d = np.minimum(d, np.hypot(x - px, y - py))
    return (d < r).astype(float)


def _dike_stones(scene, path, height, width, seed):
    """Stone centres and sizes along a dike: two leaning faces and a top course."""
    rng = np.random.default_rng(seed)
    seg = np.hypot(*np.diff(path, axis=0).T)
    cum = np.concatenate([[0], np.cumsum(seg)])
    pts, sizes = [], []
    s = 0.0
    while s < cum[-1]:
        sz = rng.uniform(0.35, 0.75)
        x, y = np.interp(s, cum, path[:, 0]), np.interp(s, cum, path[:, 1])
        i = min(np.searchsorted(cum, s, 'right') - 1, len(path) - 2)
        t = (path[i + 1] - path[i]) / (seg[i] + 1e-9)
        n = np.array([-t[1], t[0]])
        for side in (-1, 1):
            for level, lift in ((0, 0.15), (1, 0.5)):
                off = side * (width / 2 - 0.2 - 0.15 * level) + rng.normal(0, 0.05)
                px, py = x + n[0] * off + rng.normal(0, 0.1), y + n[1] * off
                pts.append((px, py, scene.z(px, py) + height * lift - 0.1))
                sizes.append(sz * (1 - 0.2 * level) * rng.uniform(0.8, 1.2))
        if rng.uniform() < 0.7:
            pts.append((x, y, scene.z(x, y) + height * 0.82))
            sizes.append(sz * 0.8)
        s += sz * 0.75
    return np.array(pts), np.array(sizes)


# ---------------------------------------------------------------- bales and hives

def bale_mesh(radius=0.75, length=1.2, sides=28):
    """A round bale along x: a cylinder with softly rounded edges and slightly domed ends."""
    prof = [(0.0, -length / 2 - 0.03), (radius * 0.6, -length / 2 - 0.02), (radius * 0.93, -length / 2),
            (radius, -length / 2 + 0.08), (radius * 1.01, 0.0), (radius, length / 2 - 0.08),
            (radius * 0.93, length / 2), (radius * 0.6, length / 2 + 0.02), (0.0, length / 2 + 0.03)]
    v, f = meshes.lathe([(r, z) for r, z in prof], sides)
    v = v[:, [2, 0, 1]]
    return v + (0, 0, radius * 0.97), [q[::-1] for q in f]


def bales(scene, points, seed=0, tag='bales', colour=(0.42, 0.34, 0.17)):
    """Round straw bales lying at `points` (N x 3), each turned its own way, a little
    squashed where it sits."""
    src = meshes.collection('src_bales', hidden=True)
    mat = straw(colour, 'bale_straw', seed)
    for i in range(3):
        v, f = bale_mesh(0.72 + 0.05 * i, 1.2)
        v[:, 2] = np.where(v[:, 2] < 0.2, v[:, 2] * 0.7 + 0.05, v[:, 2])
        meshes.mesh_object('bale_%d' % i, v, f, mat, col=src.name, tag=scene.tag(tag), smooth=True)
    r = np.random.default_rng(seed)
    n = len(points)
    rot = np.stack([np.zeros(n), r.normal(0, 0.03, n), r.uniform(0, math.pi, n)], 1)
    return meshes.instance_points('bales_%d' % seed, np.asarray(points, float), src, r.integers(0, 3, n), rot,
                                  r.uniform(0.95, 1.05, n), tag=scene.tag(tag))
