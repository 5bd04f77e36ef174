"""Vegetation of the photo kit: small plants (grass, heather, reeds, marram, cotton
grass, flowers, ferns, cereal) and trees of several species, all fine geometry, planted
by scattering with per-instance size, tilt and colour and a density that falls with
distance from the camera.

Runs inside Blender. A plant or tree kind is built once per picture as a few variants in
a hidden source collection; `scatter` or `plant` place copies of them.
"""
import math

import numpy as np

import materials as mt
import meshes
import noise

# ---------------------------------------------------------------- small plants

def _blade(rng, h, w, lean, segs=4, droop=0.3):
    """One blade: a tapering strip curving over; vertices and quads."""
    az = rng.uniform(0, 2 * math.pi)
    ca, sa = math.cos(az), math.sin(az)
    px, py = -sa, ca
    verts = []
    for i in range(segs + 1):
        t = i / segs
        off = lean * h * t + droop * h * t * t
        cx, cy, cz = ca * off, sa * off, h * t * (1 - 0.25 * droop * t)
        ww = w * (1 - t) * 0.5 + 0.0005
        verts += [(cx - px * ww, cy - py * ww, cz), (cx + px * ww, cy + py * ww, cz)]
    faces = [(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2) for i in range(segs)]
    return verts, faces


def tuft_mesh(rng, blades=18, height=0.35, width=0.008, spread=0.06, lean=0.25, droop=0.3):
    """A grass tuft: blades from a small patch, leaning out and curling over."""
    b = meshes.MeshBuilder()
    for _ in range(blades):
        h = height * rng.uniform(0.55, 1.1)
        v, f = _blade(rng, h, width, rng.uniform(0.05, lean), 4, droop * rng.uniform(0.3, 1.2))
        v = np.asarray(v) + (rng.normal(0, spread), rng.normal(0, spread), 0)
        b.add(v, f, 0)
    return b


def heather_mesh(rng, shoots=34, height=0.32, radius=0.22):
    """A heather clump: wiry shoots fanning out, the upper half of each set with tiny
    flower bells (small cards), the rest with dark needle leaves."""
    b = meshes.MeshBuilder()
    for _ in range(shoots):
        a = rng.uniform(0, 2 * math.pi)
        r0 = radius * math.sqrt(rng.uniform(0, 1))
        base = np.array([r0 * math.cos(a), r0 * math.sin(a), 0.0])
        tip = base + (0.35 * r0 * math.cos(a), 0.35 * r0 * math.sin(a),
                      height * rng.uniform(0.5, 1.1) * (1 - 0.5 * r0 / radius))
        path = np.linspace(base, tip, 4)
        path[:, :2] += rng.normal(0, 0.01, (4, 2))
        v, f = meshes.tube(path, [0.003, 0.0025, 0.002, 0.001], 3)
        b.add(v, f, 0)
        for k in range(16):
            t = rng.uniform(0.3, 1.0)
            p = base + (tip - base) * t + rng.normal(0, 0.012, 3)
            s = 0.0055 * rng.uniform(0.7, 1.3)
            u = rng.uniform(0, 2 * math.pi)
            du = np.array([math.cos(u), math.sin(u), 0]) * s
            mat = 1 if t > 0.5 and rng.uniform() < 0.8 else 2
            b.add([p - du, p + du, p + du + (0, 0, s * 1.4), p - du + (0, 0, s * 1.4)], [(0, 1, 2, 3)], mat)
    return b


def reed_mesh(rng, stems=14, height=2.0, plume=True):
    """Common reed: tall stems with a few long leaves and a brown plume."""
    b = meshes.MeshBuilder()
    for _ in range(stems):
        base = np.array([rng.normal(0, 0.12), rng.normal(0, 0.12), 0.0])
        h = height * rng.uniform(0.7, 1.1)
        lean = rng.normal(0, 0.08, 2)
        path = np.array([base + (lean[0] * h * t * t, lean[1] * h * t * t, h * t) for t in np.linspace(0, 1, 6)])
        v, f = meshes.tube(path, np.linspace(0.006, 0.002, 6), 3)
        b.add(v, f, 0)
        for k in range(3):
            v, f = _blade(rng, h * 0.35, 0.018, 0.5, 4, 0.6)
            b.add(np.asarray(v) + path[1 + k], f, 0)
        if plume:
            top = path[-1]
            for k in range(7):
                d = np.array([rng.normal(0, 0.03), rng.normal(0, 0.03), -0.05 - 0.2 * k / 7])
                b.add([top + (0, 0, -0.02 * k), top + d + (0.01, 0, -0.02 * k), top + d + (-0.01, 0, -0.02 * k)],
                      [(0, 1, 2)], 1)
    return b


def cotton_grass_mesh(rng, stems=10, height=0.45):
    b = tuft_mesh(rng, 12, height * 0.6, 0.004, 0.03, 0.2, 0.2)
    for _ in range(stems):
        base = np.array([rng.normal(0, 0.04), rng.normal(0, 0.04), 0.0])
        top = base + (rng.normal(0, 0.05), rng.normal(0, 0.05), height * rng.uniform(0.8, 1.1))
        v, f = meshes.tube(np.linspace(base, top, 3), 0.0015, 3)
        b.add(v, f, 0)
        v, f = meshes.icosphere(0.018, 1)
        v = v * (1, 1, 1.3) + top + (0, 0, 0.015)
        b.add(v, f, 1)
    return b


def flower_mesh(rng, stems=5, height=0.35, size=0.02, petals=5):
    """A flowering plant: thin stems, a few leaves and flat open flower heads."""
    b = tuft_mesh(rng, 6, height * 0.5, 0.01, 0.03, 0.3, 0.4)
    for _ in range(stems):
        base = np.array([rng.normal(0, 0.05), rng.normal(0, 0.05), 0.0])
        top = base + (rng.normal(0, 0.06), rng.normal(0, 0.06), height * rng.uniform(0.7, 1.1))
        v, f = meshes.tube(np.linspace(base, top, 3), 0.002, 3)
        b.add(v, f, 0)
        s = size * rng.uniform(0.8, 1.2)
        tilt = rng.normal(0, 0.3, 2)
        ring = [top]
        for k in range(petals * 2):
            a = 2 * math.pi * k / (petals * 2)
            rr = s if k % 2 == 0 else s * 0.45
            ring.append(top + (rr * math.cos(a), rr * math.sin(a), rr * (tilt[0] * math.cos(a) + tilt[1] * math.sin(a))))
        fv = [(0, i, i % (petals * 2) + 1) for i in range(1, petals * 2 + 1)]
        b.add(ring, fv, 1)
        b.add(np.array([top + (0, 0, 0.002)] + [top + (0.3 * s * math.cos(a), 0.3 * s * math.sin(a), 0.003) for a in np.linspace(0, 6.28, 6, endpoint=False)]),
              [(0, i, i % 6 + 1) for i in range(1, 7)], 2)
    return b


def cereal_mesh(rng, stems=30, height=0.9, spread=0.12):
    """A patch of ripe wheat: straight stalks with an ear each, leaning together."""
    b = meshes.MeshBuilder()
    lean = rng.normal(0, 0.04, 2)
    for _ in range(stems):
        base = np.array([rng.uniform(-spread, spread), rng.uniform(-spread, spread), 0.0])
        h = height * rng.uniform(0.85, 1.05)
        l2 = lean + rng.normal(0, 0.03, 2)
        top = base + (l2[0] * h, l2[1] * h, h)
        v, f = meshes.tube(np.linspace(base, top, 3), 0.0022, 3)
        b.add(v, f, 0)
        ear = np.linspace(top, top + (l2[0] * 0.09 + 0.01, l2[1] * 0.09, 0.08), 4)
        v, f = meshes.tube(ear, [0.004, 0.006, 0.005, 0.002], 4)
        b.add(v, f, 1)
        if rng.uniform() < 0.4:
            v, f = _blade(rng, h * 0.4, 0.01, 0.6, 3, 0.5)
            b.add(np.asarray(v) + base + (0, 0, h * 0.3), f, 0)
    return b


def fern_mesh(rng, fronds=9, length=0.7):
    b = meshes.MeshBuilder()
    for i in range(fronds):
        a = 2 * math.pi * i / fronds + rng.normal(0, 0.2)
        d = np.array([math.cos(a), math.sin(a), 0.0])
        side = np.array([-d[1], d[0], 0.0])
        ln = length * rng.uniform(0.7, 1.1)
        for k in range(12):
            t = k / 12
            p = d * ln * t * 0.8 + (0, 0, ln * (0.6 * t - 0.55 * t * t))
            w = 0.12 * ln * math.sin(math.pi * (t * 0.9 + 0.05))
            dp = d * ln / 12
            for sgn in (-1, 1):
                b.add([p, p + dp, p + dp * 0.5 + side * w * sgn + (0, 0, -0.02)], [(0, 1, 2)], 0)
    return b


def litter_mesh(rng, leaves=40, radius=0.35):
    """Fallen leaves lying on the ground in a loose drift, curled a little."""
    b = meshes.MeshBuilder()
    for _ in range(leaves):
        p = np.array([rng.normal(0, radius), rng.normal(0, radius), rng.uniform(0.005, 0.03)])
        a = rng.uniform(0, 2 * math.pi)
        u = np.array([math.cos(a), math.sin(a), rng.normal(0, 0.15)])
        w = np.array([-math.sin(a), math.cos(a), rng.normal(0, 0.25)])
        l = rng.uniform(0.05, 0.09)
        b.add([p, p + u * l * 0.5 + w * l * 0.28, p + u * l + (0, 0, 0.01), p + u * l * 0.5 - w * l * 0.28],
              [(0, 1, 2), (0, 2, 3)], int(rng.integers(0, 2)))
    return b


PLANTS = {
    # kind: (mesh maker, its keyword arguments, materials by slot)
    'grass': (tuft_mesh, {}, lambda: [mt.foliage((0.06, 0.1, 0.025), 'grass_blade', 0.3, (0.03, 0.2, 0.3))]),
    'meadow': (tuft_mesh, dict(height=0.5, blades=22), lambda: [mt.foliage((0.08, 0.11, 0.03), 'meadow_blade', 0.3, (0.04, 0.25, 0.35))]),
    'dry_grass': (tuft_mesh, dict(height=0.45, droop=0.5), lambda: [mt.foliage((0.2, 0.16, 0.07), 'dry_blade', 0.25, (0.03, 0.25, 0.3))]),
    'marram': (tuft_mesh, dict(blades=40, height=0.75, width=0.005, lean=0.4, droop=0.3, spread=0.1), lambda: [mt.foliage((0.2, 0.21, 0.13), 'marram_blade', 0.25, (0.04, 0.25, 0.3))]),
    'heather': (heather_mesh, {}, lambda: [mt.bark((0.05, 0.035, 0.025), 'heather_wood'),
                                           mt.foliage((0.3, 0.13, 0.28), 'heather_bloom', 0.3, (0.03, 0.2, 0.35)),
                                           mt.foliage((0.04, 0.055, 0.02), 'heather_leaf', 0.2, (0.05, 0.2, 0.3))]),
    'heather_spring': (heather_mesh, {}, lambda: [mt.bark((0.05, 0.035, 0.025), 'heather_wood'),
                                                  mt.foliage((0.09, 0.05, 0.035), 'heather_dead_bells', 0.2, (0.04, 0.2, 0.3)),
                                                  mt.foliage((0.035, 0.05, 0.02), 'heather_leaf', 0.2, (0.05, 0.2, 0.3))]),
    'reeds': (reed_mesh, {}, lambda: [mt.foliage((0.16, 0.15, 0.07), 'reed_stem', 0.3, (0.04, 0.25, 0.3)),
                                      mt.foliage((0.12, 0.07, 0.05), 'reed_plume', 0.3)]),
    'cotton_grass': (cotton_grass_mesh, {}, lambda: [mt.foliage((0.1, 0.11, 0.04), 'cotton_blade', 0.3),
                                                     mt.foliage((0.75, 0.75, 0.72), 'cotton_head', 0.5, (0.0, 0.05, 0.08), back=(1, 1, 0.97))]),
    'flowers_red': (flower_mesh, dict(size=0.025), lambda: [mt.foliage((0.05, 0.09, 0.02), 'flower_leaf', 0.3),
                                                             mt.foliage((0.5, 0.03, 0.02), 'poppy', 0.4, back=(1.2, 1.0, 1.0)),
                                                             mt.plain((0.02, 0.02, 0.01), name='flower_eye')]),
    'flowers_white': (flower_mesh, dict(size=0.015, petals=8), lambda: [mt.foliage((0.05, 0.09, 0.02), 'flower_leaf', 0.3),
                                                                          mt.foliage((0.7, 0.7, 0.66), 'daisy', 0.4, (0.0, 0.05, 0.1), back=(1, 1, 0.97)),
                                                                          mt.plain((0.6, 0.4, 0.02), name='daisy_eye')]),
    'flowers_yellow': (flower_mesh, dict(size=0.015), lambda: [mt.foliage((0.05, 0.09, 0.02), 'flower_leaf', 0.3),
                                                                mt.foliage((0.65, 0.45, 0.02), 'buttercup', 0.4, back=(1.05, 1.05, 1.0)),
                                                                mt.plain((0.5, 0.35, 0.02), name='buttercup_eye')]),
    'wheat': (cereal_mesh, {}, lambda: [mt.foliage((0.48, 0.34, 0.13), 'wheat_stalk', 0.35, (0.02, 0.12, 0.18)),
                                        mt.foliage((0.58, 0.42, 0.17), 'wheat_ear', 0.35, (0.02, 0.12, 0.18))]),
    'leaf_litter': (litter_mesh, {}, lambda: [mt.foliage((0.22, 0.09, 0.02), 'litter_rust', 0.2, (0.04, 0.25, 0.35)),
                                              mt.foliage((0.3, 0.2, 0.05), 'litter_gold', 0.2, (0.04, 0.25, 0.35))]),
    'fern_autumn': (fern_mesh, {}, lambda: [mt.foliage((0.2, 0.09, 0.03), 'fern_bronze', 0.4, (0.04, 0.25, 0.3))]),
    'fern': (fern_mesh, {}, lambda: [mt.foliage((0.05, 0.1, 0.02), 'fern', 0.4, (0.04, 0.2, 0.3))]),
}


def plant_sources(scene, kind, variants=4, tag=None, **kw):
    """The hidden collection holding `variants` shapes of one plant kind (their pixels
    count under `tag`, the kind's name by default)."""
    name = 'src_' + kind
    col = meshes.collection(name, hidden=True)
    if col.objects:
        return col
    maker, args, mats = PLANTS[kind]
    args = dict(args, **kw)
    ms = mats()
    rng = scene.rng(name)
    for i in range(variants):
        b = maker(rng, **args)
        b.build('%s_%d' % (kind, i), ms, col=name, tag=scene.tag(tag or kind))
    return col


# ---------------------------------------------------------------- scattering

def scatter_points(scene, density, mask=None, near=0.5, far=300.0, falloff=20.0, seed_name='s',
                   half_extra_deg=8.0, region=None):
    """Points on the ground in the camera's view: `density` per square metre out to
    `falloff` metres, falling with the square of distance beyond (so the count per
    screen area stays even), kept where `mask(x, y, z)` (0..1) says by chance.
    `region` (x0, y0, x1, y1) limits them to a rectangle. Returns (N x 3) points."""
    rng = scene.rng('scatter_' + seed_name)
    cx, cy = scene.camera_at[:2]
    half = scene.half_fov + math.radians(half_extra_deg)
    pts = []
    r0 = near
    while r0 < far:
        r1 = min(far, r0 * 1.15 + 0.2)
        d = density * min(1.0, (falloff / (0.5 * (r0 + r1))) ** 2)
        area = half * (r1 * r1 - r0 * r0)
        n = rng.poisson(area * d)
        if n:
            rr = np.sqrt(rng.uniform(r0 * r0, r1 * r1, n))
            aa = scene.yaw + rng.uniform(-half, half, n)
            pts.append(np.stack([cx + rr * np.cos(aa), cy + rr * np.sin(aa)], 1))
        r0 = r1
    if not pts:
        return np.zeros((0, 3))
    p = np.concatenate(pts)
    if region is not None:
        x0, y0, x1, y1 = region
        p = p[(p[:, 0] >= x0) & (p[:, 0] <= x1) & (p[:, 1] >= y0) & (p[:, 1] <= y1)]
    z = scene.height(p[:, 0], p[:, 1])
    p = np.column_stack([p, z])
    if mask is not None:
        keep = rng.uniform(0, 1, len(p)) < mask(p[:, 0], p[:, 1], p[:, 2])
        p = p[keep]
    return p


def scatter(scene, kind, density, mask=None, near=0.5, far=300.0, falloff=20.0, size=1.0,
            size_var=0.25, tilt=0.12, sink=0.02, region=None, variants=4, tag=None, turn=None, **kw):
    """Plants of one kind scattered over the ground (see scatter_points), each copy
    its own size (size x (1 +- size_var)), tilt (radians) and colour; `turn` (radians)
    limits how far each copy is turned about its foot (None: any way), so plants bent
    by one wind keep its direction."""
    pts = scatter_points(scene, density, mask, near, far, falloff, kind, region=region)
    src = plant_sources(scene, kind, variants, tag, **kw)
    return place(scene, kind, pts, src, size, size_var, tilt, sink, tag, turn)


def place(scene, kind, pts, src, size=1.0, size_var=0.25, tilt=0.12, sink=0.02, tag=None, turn=None):
    """Copies of a source collection at given points, varied as `scatter` does."""
    rng = scene.rng('place_' + kind)
    n = len(pts)
    if n == 0:
        return None
    nvar = len(src.objects)
    pts = np.array(pts, float)
    sc = size * (1 + rng.uniform(-size_var, size_var, n))
    pts[:, 2] -= sink * sc
    yaw = rng.uniform(0, 2 * math.pi, n)
    if turn is not None:
        yaw = (yaw / (2 * math.pi) - 0.5) * turn
    rot = np.stack([rng.normal(0, tilt, n), rng.normal(0, tilt, n), yaw], 1)
    return meshes.instance_points('inst_' + kind + '_%d' % n, pts, src, rng.integers(0, nvar, n), rot, sc,
                                  tag=scene.tag(tag or kind))


# ---------------------------------------------------------------- trees

MAX_CLUSTERS = 30000     # leaf sprays per tree shape, about 300,000 triangles

# Per species: height (m), clear trunk share, trunk radius share of height, crown
# width share, branch angle (degrees from the trunk), branch levels, branches per level,
# leaf size (m), leaves per twig, leaf, bark colours, needles, the crown's habit.
SPECIES = {
    'beech': dict(lai=4.5, height=24, trunk=0.3, radius=0.022, width=0.65, angle=48, levels=3, branches=(9, 5, 4),
                  leaf=0.07, per_twig=14, leaf_col=(0.07, 0.12, 0.025), bark=(0.2, 0.2, 0.18), smooth=True,
                  habit='dome'),
    'beech_autumn': dict(lai=3.5, height=24, trunk=0.3, radius=0.022, width=0.65, angle=48, levels=3, branches=(9, 5, 4),
                         leaf=0.07, per_twig=11, leaf_col=(0.32, 0.14, 0.025), bark=(0.18, 0.18, 0.16), smooth=True,
                         habit='dome'),
    'beech_old': dict(lai=2.5, height=26, trunk=0.25, radius=0.015, width=0.8, angle=55, levels=3, branches=(9, 5, 4),
                      leaf=0.07, per_twig=11, leaf_col=(0.3, 0.13, 0.025), bark=(0.11, 0.11, 0.095), smooth=True,
                      habit='spreading', gnarl=0.5, max_clusters=45000),
    'oak': dict(lai=4.0, height=18, trunk=0.22, radius=0.04, width=1.0, angle=62, levels=3, branches=(7, 5, 4),
                leaf=0.08, per_twig=12, leaf_col=(0.05, 0.085, 0.02), bark=(0.08, 0.07, 0.06), smooth=False,
                habit='spreading', gnarl=0.35),
    'birch': dict(lai=3.0, height=15, trunk=0.25, radius=0.014, width=0.4, angle=35, levels=3, branches=(10, 5, 3),
                  leaf=0.04, per_twig=12, leaf_col=(0.09, 0.14, 0.03), bark=(0.55, 0.53, 0.5), smooth=True,
                  habit='weeping'),
    'apple': dict(lai=3.0, height=5.5, trunk=0.25, radius=0.04, width=1.1, angle=60, levels=3, branches=(6, 5, 4),
                  leaf=0.05, per_twig=10, leaf_col=(0.1, 0.15, 0.035), bark=(0.07, 0.06, 0.05), smooth=False,
                  habit='spreading', gnarl=0.45, blossom=(0.75, 0.6, 0.62)),
    # an old orchard apple grown by forking: a short leaning bole, wide low limbs, pink-white
    # blossom among the first leaves
    'apple_old': dict(lai=3.4, height=5.5, trunk=0.22, radius=0.04, width=1.25, angle=60, levels=3,
                      branches=(6, 5, 4), leaf=0.05, per_twig=10, leaf_col=(0.1, 0.15, 0.035), bark=(0.07, 0.06, 0.05),
                      smooth=False, habit='spreading', gnarl=0.5, blossom=(0.78, 0.62, 0.64), bloom=0.6,
                      grown=dict(depth=5, ratio=0.72, leaders=4, open=55, up=0.05, sag=0.14, twigs=3, two=0.55,
                                 reach=1.3)),
    # a wild cherry or plum in full spring bloom, before its leaves: white blossom
    # carries the crown, a few pale new leaves among it
    'cherry': dict(lai=5.0, height=7.0, trunk=0.2, radius=0.03, width=0.85, angle=38, levels=3, branches=(7, 5, 4),
                   leaf=0.05, per_twig=10, leaf_col=(0.12, 0.17, 0.04), bark=(0.09, 0.06, 0.05), smooth=True,
                   habit='dome', blossom=(0.8, 0.76, 0.74), bloom=0.88, gnarl=0.35,
                   grown=dict(depth=5, ratio=0.74, leaders=3, open=42, up=0.1, sag=0.08, twigs=3, two=0.55,
                              reach=1.5)),
    # grown by forking (see _grown) rather than limbs spread through an envelope: hero
    # trees seen near, with real forks and a broken, airy crown
    'oak_old': dict(lai=4.2, height=17, trunk=0.22, radius=0.045, width=1.2, angle=42, levels=3, branches=(7, 5, 4),
                    leaf=0.08, per_twig=12, leaf_col=(0.05, 0.085, 0.02), bark=(0.09, 0.08, 0.07), smooth=False,
                    habit='spreading', gnarl=0.55, bark_foot=(0.07, 0.065, 0.06), foot_h=6.0,
                    grown=dict(depth=6, ratio=0.76, leaders=3, open=45, up=0.07, sag=0.12, twigs=3, two=0.55,
                               reach=1.55)),
    'oak_autumn': dict(lai=3.6, height=18, trunk=0.22, radius=0.045, width=1.15, angle=42, levels=3, branches=(7, 5, 4),
                       leaf=0.08, per_twig=12, leaf_col=(0.2, 0.11, 0.03), bark=(0.09, 0.08, 0.07), smooth=False,
                       habit='spreading', gnarl=0.5, bark_foot=(0.07, 0.065, 0.06), foot_h=5.0,
                       grown=dict(depth=6, ratio=0.76, leaders=3, open=45, up=0.07, sag=0.12, twigs=3, two=0.55,
                                  reach=1.5)),
    'lime_grown': dict(lai=4.0, height=20, trunk=0.25, radius=0.022, width=0.6, angle=32, levels=3, branches=(10, 5, 4),
                       leaf=0.075, per_twig=12, leaf_col=(0.07, 0.11, 0.025), bark=(0.1, 0.09, 0.08), smooth=False,
                       habit='dome', gnarl=0.25, grown=dict(depth=6, ratio=0.74, leaders=4, open=25, up=0.18,
                                                            sag=0.1, twigs=3, two=0.5, reach=1.2)),
    'beech_grown': dict(lai=4.5, height=26, trunk=0.35, radius=0.017, width=0.6, angle=34, levels=3, branches=(9, 5, 4),
                        leaf=0.07, per_twig=14, leaf_col=(0.09, 0.15, 0.03), bark=(0.22, 0.22, 0.2), smooth=True,
                        habit='dome', gnarl=0.2, grown=dict(depth=6, ratio=0.76, leaders=3, open=28, up=0.15,
                                                             sag=0.12, twigs=3, two=0.6, reach=1.2)),
    # a beech in May: the same growth, its new leaves pale, thin and translucent, lighter crown
    'beech_may': dict(lai=3.2, height=27, trunk=0.34, radius=0.017, width=0.6, angle=34, levels=3, branches=(9, 5, 4),
                      leaf=0.065, per_twig=12, leaf_col=(0.16, 0.26, 0.035), bark=(0.24, 0.24, 0.22), smooth=True,
                      habit='dome', gnarl=0.25, grown=dict(depth=6, ratio=0.76, leaders=3, open=30, up=0.15,
                                                           sag=0.12, twigs=3, two=0.6, reach=1.2)),
    'hawthorn': dict(lai=4.0, height=6, trunk=0.2, radius=0.035, width=1.0, angle=58, levels=3, branches=(6, 5, 4),
                     leaf=0.035, per_twig=14, leaf_col=(0.05, 0.08, 0.02), bark=(0.07, 0.06, 0.05), smooth=False,
                     habit='spreading', gnarl=0.5),
    'lime': dict(lai=4.5, height=20, trunk=0.25, radius=0.02, width=0.55, angle=40, levels=3, branches=(10, 5, 4),
                 leaf=0.075, per_twig=12, leaf_col=(0.07, 0.11, 0.025), bark=(0.1, 0.09, 0.08), smooth=False,
                 habit='dome'),
    'willow': dict(lai=4.0, height=11, trunk=0.2, radius=0.04, width=0.9, angle=55, levels=3, branches=(7, 5, 4),
                   leaf=0.05, per_twig=14, leaf_col=(0.12, 0.15, 0.06), bark=(0.09, 0.08, 0.06), smooth=False,
                   habit='weeping', gnarl=0.4),
    'spruce': dict(lai=7.0, height=24, trunk=0.05, radius=0.016, width=0.3, angle=95, levels=2, branches=(48, 8),
                   leaf=0.22, per_twig=10, leaf_col=(0.025, 0.045, 0.02), bark=(0.08, 0.06, 0.045), smooth=False,
                   habit='cone', needles=True),
    'pine': dict(lai=3.5, height=18, trunk=0.6, radius=0.018, width=0.35, angle=75, levels=2, branches=(16, 6),
                 leaf=0.16, per_twig=14, leaf_col=(0.035, 0.06, 0.025), bark=(0.22, 0.11, 0.06), smooth=False,
                 habit='umbrella', needles=True),
    # planted Scots pine grown tall and slender in the stand: grey-brown plated bark low
    # down, the thin rust-orange bark above, a small high crown
    'pine_stand': dict(lai=3.0, height=16, trunk=0.68, radius=0.0095, width=0.3, angle=75, levels=2, branches=(14, 6),
                       leaf=0.15, per_twig=14, leaf_col=(0.03, 0.055, 0.022), bark=(0.24, 0.12, 0.065), smooth=False,
                       habit='umbrella', needles=True, bark_foot=(0.11, 0.095, 0.08), foot_h=6.5),
    'juniper': dict(lai=9.0, height=3.5, trunk=0.02, radius=0.025, width=0.32, angle=20, levels=2, branches=(18, 6),
                    leaf=0.12, per_twig=16, leaf_col=(0.03, 0.05, 0.035), bark=(0.1, 0.07, 0.05), smooth=False,
                    habit='column', needles=True),
    'rose': dict(lai=4.0, height=1.4, trunk=0.0, radius=0.012, width=0.9, angle=40, levels=2, branches=(12, 5),
                 leaf=0.035, per_twig=10, leaf_col=(0.04, 0.08, 0.02), bark=(0.05, 0.08, 0.02), smooth=True,
                 habit='dome', blossom=(0.45, 0.02, 0.04)),
}


def _leaf_clusters(rng, centres, size, needles, count=5):
    """Sprays of leaves (each two folded triangles) or needles round twiglets at the
    centres (N x 3), facing mostly outward and up as a real twig's leaves do: vertices
    and triangles (numpy arrays)."""
    n = len(centres)
    def unit(v):
        return v / (np.linalg.norm(v, axis=-1, keepdims=True) + 1e-9)
    axis = rng.normal(0, 1, (n, 3))
    axis[:, 2] = np.abs(axis[:, 2]) * 0.5
    axis = unit(axis)
    u = unit(axis[:, None, :] + rng.normal(0, 0.6, (n, count, 3)))
    w = unit(np.cross(u, np.array([0, 0, 1.0])) + rng.normal(0, 0.3, (n, count, 3)))
    l = (size * rng.uniform(0.7, 1.25, (n, count)))[..., None]
    wd = l * (0.12 if needles else 0.55)
    q = centres[:, None, :] + axis[:, None, :] * size * 0.6 * (np.arange(count) / count)[None, :, None]
    nn = np.cross(u, w) * wd * 0.25
    v = np.stack([q, q + u * l * 0.5 + w * wd * 0.5 + nn, q + u * l, q + u * l * 0.5 - w * wd * 0.5 + nn], 2)
    v = v.reshape(-1, 3)
    base = np.arange(n * count)[:, None] * 4
    f = np.concatenate([base + np.array([0, 1, 2]), base + np.array([0, 2, 3])], 1).reshape(-1, 3)
    return v, f


def _curve(p0, p1, lift, n, rng, gnarl):
    """A limb from p0 to p1 bowed upward by `lift` metres, wandering by `gnarl`."""
    t = np.linspace(0, 1, n)[:, None]
    mid = (p0 + p1) / 2 + (0, 0, lift)
    pts = (1 - t) ** 2 * p0 + 2 * (1 - t) * t * mid + t * t * p1
    wob = rng.normal(0, gnarl * np.linalg.norm(p1 - p0) * 0.06, (n, 3))
    wob[0] = 0
    return pts + np.cumsum(wob, 0) * 0.5


def _crown(rng, sp, H):
    """The crown envelope of a broad-leaved tree: (centre, horizontal and vertical
    radius) from the species' habit."""
    clear = sp['trunk'] * H
    R = 0.5 * sp['width'] * H
    habit = sp['habit']
    if habit == 'spreading':
        return np.array([0, 0, clear + 0.45 * (H - clear)]), R, 0.5 * (H - clear)
    if habit == 'column':
        return np.array([0, 0, 0.5 * H]), R, 0.52 * H
    if habit == 'weeping':
        return np.array([0, 0, clear + 0.5 * (H - clear)]), R, 0.55 * (H - clear)
    if habit == 'umbrella':
        return np.array([0, 0, H - 0.16 * H]), R, 0.16 * H
    return np.array([0, 0, clear + 0.5 * (H - clear)]), R, 0.5 * (H - clear)


def _broadleaf(rng, sp, H):
    """Trunk, limbs to leaf groups spread through the crown envelope (lobed by noise so
    the outline is irregular), and the group centres where the leaf sprays go."""
    gnarl = sp.get('gnarl', 0.1)
    centre, R, Rz = _crown(rng, sp, H)
    r0 = sp['radius'] * H
    branches = []
    lean = rng.normal(0, 0.03 + 0.05 * gnarl, 2)
    top = np.array([lean[0] * H, lean[1] * H, centre[2] + 0.6 * Rz])
    n_groups = int(60 + 80 * sp['width'])
    groups = []
    while len(groups) < n_groups:
        d = rng.normal(0, 1, 3)
        d /= np.linalg.norm(d)
        rr = rng.uniform(0.55, 1.0) ** 0.5
        lobe = 1 + 0.22 * math.sin(3 * math.atan2(d[1], d[0]) + rng.uniform(0, 1)) * 0
        g = centre + d * rr * lobe * np.array([R, R, Rz])
        if g[2] > sp['trunk'] * H * 0.9:
            groups.append(g)
    groups = np.array(groups)
    groups[:, :2] += lean * (groups[:, 2:3])
    trunk_top = top if sp['habit'] not in ('spreading',) else np.array([lean[0] * H * 0.5, lean[1] * H * 0.5, centre[2]])
    trunk = _curve(np.zeros(3), trunk_top, 0.0, 14, rng, gnarl * 0.5)
    t = np.linspace(0, 1, len(trunk))
    # a near-cylinder that flares into its roots and thins only where the limbs leave
    tr = r0 * (1 + 0.7 * np.exp(-t * 14)) * (1 - 0.55 * t ** 1.5)
    branches.append((trunk, tr))
    for g in groups:
        hz = np.clip(g[2] - rng.uniform(0.2, 0.5) * Rz, sp['trunk'] * H, trunk_top[2])
        k = np.argmin(np.abs(trunk[:, 2] - hz))
        start = trunk[k]
        lift = 0.15 * np.linalg.norm(g - start) * (1 if sp['habit'] != 'weeping' else -0.6)
        limb = _curve(start, g, lift, 6, rng, gnarl)
        rad = max(tr[k] * 0.45, 0.012) * (0.5 + 0.5 * np.linalg.norm(g - start) / (R + 1e-6))
        branches.append((limb, np.linspace(rad, rad * 0.3, len(limb))))
        for _ in range(3):
            tip = g + rng.normal(0, 0.3, 3) * np.array([R, R, Rz]) * 0.5
            if sp['habit'] == 'weeping':
                tip[2] -= 0.25 * Rz
            tw = _curve(g, tip, 0.05 * R, 4, rng, gnarl)
            branches.append((tw, np.linspace(rad * 0.35, 0.004, 4)))
    return branches, groups, 0.11 * np.array([R, R, Rz])


def _conifer(rng, sp, H):
    """Trunk to the tip and whorls of branches; the needle sprays go along the branches."""
    r0 = sp['radius'] * H
    clear = sp['trunk'] * H
    W = sp['width'] * H
    trunk = np.array([(0, 0, z) for z in np.linspace(0, H, 14)]) + np.concatenate(
        [np.zeros((1, 3)), np.cumsum(rng.normal(0, 0.01 * H / 14, (13, 3)) * (1, 1, 0), 0)])
    branches = [(trunk, np.linspace(r0 * 1.3, r0 * 0.1, len(trunk)))]
    spots = []
    habit = sp['habit']
    z = clear
    while z < H * 0.97:
        rel = (z - clear) / max(H - clear, 1e-6)
        if habit == 'cone':
            ln = 0.5 * W * (1.0 - rel) ** 0.9 + 0.25
        elif habit == 'column':
            ln = 0.5 * W * (0.8 + 0.4 * math.sin(math.pi * min(1, rel * 1.2))) * (1 - rel ** 3)
        else:
            ln = 0.5 * W * (0.4 + 0.6 * math.sin(math.pi * rel)) * rng.uniform(0.6, 1.1)
        for k in range(int(rng.integers(4, 7))):
            az = rng.uniform(0, 2 * math.pi)
            d = np.array([math.cos(az), math.sin(az), 0.0])
            droop = {'cone': -0.25, 'column': 0.9, 'umbrella': 0.25}[habit]
            p0 = np.array([np.interp(z, trunk[:, 2], trunk[:, 0]), np.interp(z, trunk[:, 2], trunk[:, 1]), z])
            p1 = p0 + d * ln + (0, 0, droop * ln + rng.normal(0, 0.1 * ln))
            limb = _curve(p0, p1, (0.12 if habit == 'cone' else 0.05) * ln, 5, rng, 0.1)
            branches.append((limb, np.linspace(max(r0 * 0.3 * (1 - rel), 0.01), 0.005, 5)))
            for t in np.linspace(0.25, 1.0, max(2, int(ln / 0.25))):
                spots.append(limb[0] + (limb[-1] - limb[0]) * t)
        z += rng.uniform(0.3, 0.5) * (1.0 if habit != 'umbrella' else 1.6)
    spread = np.array([0.3, 0.3, 0.12]) if habit != 'column' else np.array([0.25, 0.25, 0.3])
    return branches, np.array(spots), spread


def _unit(v):
    return v / (np.linalg.norm(v) + 1e-12)


def _turn(d, angle, azimuth):
    """Direction d tipped away from itself by `angle` toward the side at `azimuth`
    (radians, measured round d)."""
    ref = np.array([0, 0, 1.0]) if abs(d[2]) < 0.95 else np.array([1.0, 0, 0])
    a = _unit(np.cross(d, ref))
    b = np.cross(d, a)
    side = a * math.cos(azimuth) + b * math.sin(azimuth)
    return _unit(d * math.cos(angle) + side * math.sin(angle))


def _grown(rng, sp, H):
    """A tree grown by forking: the bole rises to the first fork, each limb forks into
    two or three again and again, bending toward the light or sagging with its weight,
    wandering by `gnarl`, thinning by the pipe rule, with short side twigs; the leaf
    sprays sit along the outer twigs. Returns the branches, the spray centres and
    their spread, as _broadleaf does."""
    gp = sp['grown']
    gnarl = sp.get('gnarl', 0.2)
    r0 = sp['radius'] * H
    fork_z = sp['trunk'] * H
    depth = gp.get('depth', 6)
    ratio = gp.get('ratio', 0.75)
    first = (H - fork_z) * (1 - ratio) * gp.get('reach', 1.25)
    branches, spots = [], []
    lean = np.array([rng.normal(0, 0.04), rng.normal(0, 0.04), 1.0])

    def limb(p0, d, length, radius, level):
        n = 4 if level < 2 else 3
        pts = [p0]
        for k in range(n):
            d = _unit(d + rng.normal(0, gnarl * 0.25, 3) + np.array([0, 0, gp.get('up', 0.1) - gp.get('sag', 0.0) * level / depth]))
            pts.append(pts[-1] + d * length / n)
        pts = np.array(pts)
        tip_r = radius * gp.get('taper', 0.72)
        branches.append((pts, np.linspace(radius, tip_r, len(pts))))
        if level >= depth - 2:
            for q in np.linspace(0.2, 1.0, max(2, int(length / 0.35))):
                spots.append(pts[0] + (pts[-1] - pts[0]) * q)
        if level >= 2 and level < depth:
            # short side twigs along the limb, where much of the foliage hangs
            for q in rng.uniform(0.2, 0.9, int(gp.get('twigs', 2))):
                base = pts[0] + (pts[-1] - pts[0]) * q
                td = _turn(d, rng.uniform(0.7, 1.2), rng.uniform(0, 2 * math.pi))
                tl = length * rng.uniform(0.25, 0.45)
                tip = base + td * tl + np.array([0, 0, -0.15 * tl])
                branches.append((np.array([base, (base + tip) / 2 + rng.normal(0, 0.03, 3), tip]),
                                 np.linspace(max(tip_r * 0.35, 0.004), 0.004, 3)))
                if level >= depth - 3:
                    for qq in (0.5, 1.0):
                        spots.append(base + (tip - base) * qq)
        if level == depth:
            return
        forks = 2 if rng.uniform() < gp.get('two', 0.6) else 3
        az0 = rng.uniform(0, 2 * math.pi)
        for i in range(forks):
            ang = math.radians(sp['angle']) * rng.uniform(0.7, 1.15) * (0.6 if i == 0 and forks == 3 else 1.0)
            cd = _turn(d, ang, az0 + 2 * math.pi * i / forks + rng.normal(0, 0.3))
            grow = ratio * rng.uniform(0.8, 1.1)
            limb(pts[-1], cd, length * grow, max(tip_r * forks ** -0.42, 0.006), level + 1)

    bole = _curve(np.zeros(3), _unit(lean) * fork_z, 0.0, 8, rng, gnarl * 0.3)
    t = np.linspace(0, 1, len(bole))
    branches.append((bole, r0 * (1 + 0.6 * np.exp(-t * 10)) * (1 - 0.15 * t)))
    top = bole[-1]
    leaders = int(gp.get('leaders', 3))
    az0 = rng.uniform(0, 2 * math.pi)
    for i in range(leaders):
        d = _turn(_unit(lean), math.radians(gp.get('open', 35)) * rng.uniform(0.7, 1.2), az0 + 2 * math.pi * i / leaders)
        limb(top, d, first * rng.uniform(0.85, 1.1), r0 * 0.85 * leaders ** -0.42, 1)
    return branches, np.array(spots), np.array([0.35, 0.35, 0.25]) * sp['leaf'] / 0.07


def tree_mesh(rng, species, height=None):
    """One tree of a species as a MeshBuilder: bark (slot 0), leaves (slot 1),
    blossom (slot 2)."""
    sp = SPECIES[species]
    H = (height or sp['height']) * rng.uniform(0.85, 1.12)
    needles = sp.get('needles', False)
    if sp.get('grown'):
        branches, spots, spread = _grown(rng, sp, H)
    elif needles and sp['habit'] != 'column':
        branches, spots, spread = _conifer(rng, sp, H)
    else:
        branches, spots, spread = _broadleaf(rng, sp, H)
    b = meshes.MeshBuilder()
    for pts, radii in branches:
        sides = 14 if radii[0] > 0.2 else (8 if radii[0] > 0.08 else (5 if radii[0] > 0.025 else 3))
        v, f = meshes.tube(pts, np.maximum(radii, 0.003), sides)
        b.add(v, f, 0)
    leaf = sp['leaf'] * (H / sp['height']) ** 0.3
    count = 7 if needles else 5
    # enough leaf area for the crown to read as dense as the species' leaf-area index,
    # with larger sprays when the count would pass MAX_CLUSTERS
    if needles and sp['habit'] != 'column':
        crown = 0.5 * sp['width'] * H * H * (1 - sp['trunk'])
    else:
        crown = math.pi * (0.5 * sp['width'] * H) ** 2
    unit = count * 0.5 * leaf * leaf * (0.12 if needles else 0.55)
    n = int(sp.get('lai', 3.0) * crown / unit)
    cap = sp.get('max_clusters', MAX_CLUSTERS)
    if n > cap:
        leaf *= math.sqrt(n / cap)
        n = cap
    pick = rng.integers(0, len(spots), n)
    # sprays gather in each group's outer, sunlit half
    off = rng.normal(0, 1, (n, 3)) * spread
    outward = spots[pick] - np.array([0, 0, spots[:, 2].mean()])
    outward[:, 2] *= 0.5
    outward /= np.linalg.norm(outward, axis=1, keepdims=True) + 1e-9
    off += outward * np.abs(rng.normal(0, 1, (n, 1))) * spread.mean() * 0.8
    v, f = _leaf_clusters(rng, spots[pick] + off, leaf, needles, count)
    b.add(v, f, 1)
    if sp.get('blossom') is not None:
        b.mats[-1][: int(len(f) * sp.get('bloom', 0.55))] = 2
    return b


def tree_sources(scene, species, variants=3, height=None, tag=None):
    """The hidden collection of `variants` trees of one species (their pixels count
    under `tag`, the species' name by default)."""
    name = 'src_tree_%s_%s' % (species, height or 'n')
    col = meshes.collection(name, hidden=True)
    if col.objects:
        return col
    sp = SPECIES[species]
    rng = scene.rng(name)
    mats = [mt.bark(sp['bark'], 'bark_' + species, sp['smooth'], moss=sp.get('moss', {'beech_old': 0.35, 'beech': 0.3, 'oak': 0.3, 'beech_autumn': 0.3}.get(species, 0.0)),
                    foot=sp.get('bark_foot'), foot_h=sp.get('foot_h', 3.0)),
            mt.foliage(sp['leaf_col'], 'leaf_' + species, 0.3 if sp.get('needles') else 0.45, (0.04, 0.2, 0.3)),
            mt.foliage(sp.get('blossom', (0.5, 0.5, 0.5)), 'blossom_' + species, 0.5, (0.01, 0.1, 0.1), back=(1, 1, 0.96))]
    for i in range(variants):
        tree_mesh(rng, species, height).build('%s_%d' % (species, i), mats, col=name, tag=scene.tag(tag or species),
                                              smooth=True)
    return col


def trees(scene, species, points, height=None, variants=3, tag=None, size_var=0.15):
    """Trees of one species at `points` (N x 3, on the ground)."""
    src = tree_sources(scene, species, variants, height, tag)
    return place(scene, 'tree_' + species, np.asarray(points, float).reshape(-1, 3), src, 1.0, size_var, 0.03,
                 0.0, tag or species)


def forest_points(scene, density, mask=None, near=5.0, far=2000.0, region=None, name='forest'):
    """Tree positions for a wood: even spacing with jitter (no two trunks touching),
    thinned by `mask`."""
    return scatter_points(scene, density, mask, near, far, far, name, region=region)


# ---------------------------------------------------------------- a closed sward

def sward_mesh(rng, blades=320, side=0.7, height=0.16, width=0.004, dead=0.12):
    """A patch of turf about `side` metres across, thinning toward its rim so that
    neighbouring patches blend: short blades of several heights, most green (slots 0
    and 1), a share `dead` of straw (slot 2)."""
    b = meshes.MeshBuilder()
    for _ in range(blades):
        h = height * rng.lognormal(0.0, 0.35)
        v, f = _blade(rng, h, width * rng.uniform(0.7, 1.4), rng.uniform(0.05, 0.45), 3, rng.uniform(0.1, 0.6))
        v = np.asarray(v) + np.append(np.clip(rng.normal(0, side / 4, 2), -side / 2, side / 2), 0)
        u = rng.uniform()
        b.add(v, f, 2 if u < dead else (1 if u < 0.5 + dead / 2 else 0))
    return b


def sward(scene, density=3.0, mask=None, near=0.4, far=400.0, falloff=12.0, height=0.16,
          colour=(0.06, 0.1, 0.025), dry=(0.22, 0.18, 0.09), dead=0.12, variants=4, tag='grass',
          name='sward', width=0.004):
    """Closed turf: patches of short blades (`width` wide) `density` per square metre out to `falloff`
    metres; beyond, fewer patches, each spread wider (its blades keep their height), so
    the grass covers the ground evenly to the distance without millions of copies."""
    col = meshes.collection('src_' + name, hidden=True)
    if not col.objects:
        rng = scene.rng('src_' + name)
        mats = [mt.foliage(colour, name + '_green', 0.3, (0.03, 0.2, 0.3)),
                mt.foliage(tuple(0.6 * a + 0.4 * d for a, d in zip(colour, dry)), name + '_olive', 0.3, (0.03, 0.2, 0.3)),
                mt.foliage(dry, name + '_straw', 0.25, (0.03, 0.2, 0.3))]
        for i in range(variants):
            sward_mesh(rng, height=height, dead=dead, width=width).build('%s_%d' % (name, i), mats, col=col.name,
                                                            tag=scene.tag(tag))
    pts = scatter_points(scene, density, mask, near, far, falloff, name)
    n = len(pts)
    if n == 0:
        return None
    r = scene.rng('place_' + name)
    cx, cy = scene.camera_at[:2]
    spread = np.maximum(1.0, np.hypot(pts[:, 0] - cx, pts[:, 1] - cy) / falloff)
    k = r.uniform(0.8, 1.2, n)
    scale = np.stack([spread * k, spread * k, r.uniform(0.8, 1.2, n)], 1)
    pts = pts.copy()
    pts[:, 2] -= 0.01
    rot = np.stack([r.normal(0, 0.05, n), r.normal(0, 0.05, n), r.uniform(0, 2 * math.pi, n)], 1)
    return meshes.instance_points('inst_' + name, pts, col, r.integers(0, variants, n), rot, scale,
                                  tag=scene.tag(tag))


# ---------------------------------------------------------------- hollyhocks

def hollyhock_mesh(rng, stems=3, height=2.0, bloom=0.09):
    """A hollyhock clump: a rosette of big rounded, lobed leaves low down and two or
    three tall stems, leafy below, set along their upper half with open five-petalled
    cups (biggest at the bottom, opening upward) and green buds toward the tip. Slots:
    0 leaves and stems, 1 petals, 2 the flowers' pale throats."""
    b = meshes.MeshBuilder()
    for _ in range(9):                                   # the rosette
        a, r0 = rng.uniform(0, 2 * math.pi), rng.uniform(0.05, 0.25)
        _round_leaf(b, (r0 * math.cos(a), r0 * math.sin(a), rng.uniform(0.1, 0.45)), a, rng.uniform(0.13, 0.2), rng)
    for _ in range(stems):
        h = height * rng.uniform(0.7, 1.1)
        base = np.array([rng.normal(0, 0.06), rng.normal(0, 0.06), 0.0])
        lean = rng.normal(0, 0.08, 2)
        path = np.array([base + (lean[0] * t * t * h, lean[1] * t * t * h, t * h) for t in np.linspace(0, 1, 6)])
        v, f = meshes.tube(path, np.linspace(0.012, 0.004, 6), 5)
        b.add(v, f, 0)
        for t in np.linspace(0.12, 0.45, 4):
            p = base + (lean[0] * t * t * h, lean[1] * t * t * h, t * h)
            _round_leaf(b, p, rng.uniform(0, 2 * math.pi), 0.1 * (1.1 - t), rng)
        n = int(rng.integers(9, 15))
        for k in range(n):
            t = 0.45 + 0.52 * k / n
            p = base + (lean[0] * t * t * h, lean[1] * t * t * h, t * h)
            a = k * 2.4 + rng.normal(0, 0.3)
            out = np.array([math.cos(a), math.sin(a), 0.0])
            size = bloom * (1.15 - 0.7 * (t - 0.45) / 0.52)
            if t > 0.85:
                v, f = meshes.icosphere(size * 0.35, 1)
                b.add(np.asarray(v) + p + out * size * 0.4, f, 0)
            else:
                _cup(b, p + out * size * 0.5, out, size, rng)
    return b


def _round_leaf(b, at, azimuth, size, rng):
    """A rounded, shallowly lobed leaf on a short stalk, held out and drooping."""
    ring = [np.array([0.0, 0.0, 0.0])]
    for k in range(13):
        a = 2 * math.pi * k / 12
        rr = size * (0.5 + 0.08 * math.cos(5 * a)) * (1 + 0.15 * math.cos(a))
        ring.append(np.array([size * 0.5 + rr * math.cos(a), rr * math.sin(a), -0.25 * (rr * math.cos(a) + size * 0.5) ** 2 / size]))
    ca, sa = math.cos(azimuth), math.sin(azimuth)
    rot = np.array([[ca, -sa, 0], [sa, ca, 0], [0, 0, 1]])
    v = np.array(ring) @ rot.T + np.asarray(at)
    b.add(v, [(0, i, i + 1) for i in range(1, 13)], 0)


def _cup(b, centre, out, size, rng):
    """An open five-petalled cup facing `out` and a little up: a pale throat, the
    petals' frilled rim flared forward."""
    up = np.array([0.0, 0.0, 1.0])
    n = out * 0.8 + up * 0.3
    n /= np.linalg.norm(n)
    e1 = np.cross(n, up)
    e1 /= np.linalg.norm(e1) + 1e-9
    e2 = np.cross(n, e1)
    rim = []
    for k in range(15):
        a = 2 * math.pi * k / 15
        rr = size * (0.5 + 0.05 * math.cos(5 * a) + rng.normal(0, 0.02))
        rim.append(centre + e1 * rr * math.cos(a) + e2 * rr * math.sin(a) + n * size * 0.22)
    throat = [centre + e1 * size * 0.15 * math.cos(2 * math.pi * k / 15) + e2 * size * 0.15 * math.sin(2 * math.pi * k / 15)
              for k in range(15)]
    v = [centre - n * size * 0.05] + throat + rim
    b.add(np.array(v[:16]), [(0, i, i % 15 + 1) for i in range(1, 16)], 2)
    f = [(1 + i, 1 + (i + 1) % 15, 16 + (i + 1) % 15, 16 + i) for i in range(15)]
    b.add(np.array(v), f, 1)


for _kind, _petal in (('hollyhock_pink', (0.55, 0.12, 0.22)), ('hollyhock_red', (0.32, 0.02, 0.04)),
                      ('hollyhock_white', (0.62, 0.58, 0.55)), ('hollyhock_rose', (0.6, 0.3, 0.35))):
    PLANTS.setdefault(_kind, (hollyhock_mesh, {}, lambda _p=_petal, _k=_kind: [
        mt.foliage((0.045, 0.08, 0.02), 'hollyhock_leaf', 0.3, (0.04, 0.2, 0.3)),
        mt.foliage(_p, _k + '_petal', 0.5, (0.03, 0.15, 0.2), back=(1.15, 1.0, 1.0)),
        mt.foliage((0.6, 0.55, 0.3), 'hollyhock_throat', 0.4, (0.02, 0.1, 0.1), back=(1.0, 1.0, 1.0))]))
