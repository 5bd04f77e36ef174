"""People and animals of the photo kit: simple figures shaped to read right at the size
they are seen (a person 20-150 pixels tall, a sheep on a hillside): proportions, a pose,
clothes of muted colours, wool, hides and feathers.

Runs inside Blender. `people` and `animals` build a few variants and place copies at the
given points, each turned its own way.
"""
import math

import numpy as np

import materials as mt
import meshes

CLOTHES = [(0.04, 0.05, 0.07), (0.16, 0.15, 0.13), (0.22, 0.05, 0.04), (0.06, 0.09, 0.15), (0.42, 0.4, 0.36),
           (0.025, 0.025, 0.025), (0.09, 0.11, 0.07), (0.28, 0.22, 0.12), (0.5, 0.5, 0.5), (0.12, 0.06, 0.1),
           (0.1, 0.08, 0.06), (0.3, 0.3, 0.32)]
SKIN = [(0.45, 0.3, 0.22), (0.38, 0.24, 0.16), (0.5, 0.36, 0.28), (0.22, 0.13, 0.08)]
HAIR = [(0.03, 0.02, 0.015), (0.2, 0.12, 0.05), (0.35, 0.28, 0.15), (0.3, 0.3, 0.3)]


def _ellipsoid(centre, radii, subdiv=2):
    v, f = meshes.icosphere(1.0, subdiv)
    return v * np.asarray(radii) + np.asarray(centre), f


def person_mesh(rng, kind='standing'):
    """A person facing +y: shoes, legs, a coat or dress, arms, head and hair; materials
    clothes (0, 1), skin (2), hair (3), shoes (4)."""
    b = meshes.MeshBuilder()
    h = rng.uniform(1.58, 1.88)
    dress = rng.uniform() < 0.3
    leg = 0.47 * h
    stride = 0.18 if kind == 'walking' else 0.03
    for sgn in (-1, 1):
        foot = np.array([sgn * 0.09, sgn * stride * h * 0.5 * (1 if kind == 'walking' else 0), 0.0])
        hip = np.array([sgn * 0.1, 0, leg])
        v, f = meshes.tube(np.array([foot + (0, 0, 0.06), (foot + hip) / 2 + (0, 0.02, 0), hip]), [0.055, 0.065, 0.085], 6)
        b.add(v, f, 1)
        v, f = _ellipsoid(foot + (0, 0.05, 0.04), (0.05, 0.12, 0.045), 1)
        b.add(v, f, 4)
    sh = 0.82 * h
    if dress:
        v, f = meshes.lathe([(0.27, leg * 0.55), (0.2, leg), (0.16, sh * 0.92), (0.18, sh), (0.08, sh + 0.03)], 10)
    else:
        v, f = meshes.lathe([(0.17, leg - 0.12), (0.17, leg + 0.05), (0.15, 0.63 * h), (0.19, sh), (0.08, sh + 0.03)], 10)
    v = v * (1, 0.7, 1)
    b.add(v, [q[::-1] for q in f], 0)
    swing = 0.25 if kind == 'walking' else 0.05
    for sgn in (-1, 1):
        sholder = np.array([sgn * 0.2, 0, sh - 0.03])
        hand = sholder + (sgn * 0.06, sgn * swing * 0.5 * h * 0.3, -0.37 * h)
        if kind == 'waving' and sgn > 0:
            hand = sholder + (0.15, 0.0, 0.35 * h)
        v, f = meshes.tube(np.array([sholder, (sholder + hand) / 2 + (sgn * 0.02, 0, 0), hand]), [0.055, 0.045, 0.04], 5)
        b.add(v, f, 0)
        v, f = _ellipsoid(hand, (0.04, 0.03, 0.05), 1)
        b.add(v, f, 2)
    v, f = meshes.tube(np.array([[0, 0, sh], [0, 0.01, sh + 0.09]]), 0.05, 6)
    b.add(v, f, 2)
    hc = np.array([0, 0.015, sh + 0.2])
    v, f = _ellipsoid(hc, (0.085, 0.095, 0.115), 2)
    b.add(v, f, 2)
    v, f = _ellipsoid(hc + (0, -0.02, 0.035), (0.092, 0.1, 0.1), 2)
    keep = [q for q in f if (v[q[0]][2] + v[q[1]][2] + v[q[2]][2]) / 3 > hc[2] - 0.03 or
            (v[q[0]][1] + v[q[1]][1] + v[q[2]][1]) / 3 < hc[1] - 0.03]
    b.add(v, keep, 3)
    if rng.uniform() < 0.25:
        v, f = meshes.lathe([(0.15, sh + 0.27), (0.1, sh + 0.3), (0.09, sh + 0.38), (0.0, sh + 0.39)], 10)
        b.add(v, [q[::-1] for q in f], 1)
    return b


def people(scene, points, seed=0, variants=8, kinds=('standing', 'walking'), facing=None, tag='people'):
    """People at `points` (N x 3): `variants` different figures in the given poses,
    each turned toward `facing` (degrees) or a random way."""
    name = 'src_people_%d' % seed
    col = meshes.collection(name, hidden=True)
    rng = np.random.default_rng(seed)
    for i in range(variants):
        c1 = CLOTHES[int(rng.integers(len(CLOTHES)))]
        c2 = CLOTHES[int(rng.integers(len(CLOTHES)))]
        mats = [mt.cloth(c1, 'coat_%d_%d' % (seed, i)), mt.cloth(c2, 'trousers_%d_%d' % (seed, i)),
                mt.plain(SKIN[int(rng.integers(len(SKIN)))], 0.5, 0.35, 'skin_%d_%d' % (seed, i)),
                mt.plain(HAIR[int(rng.integers(len(HAIR)))], 0.6, 0.3, 'hair_%d_%d' % (seed, i)),
                mt.plain((0.02, 0.015, 0.01), 0.4, 0.4, 'shoes')]
        person_mesh(rng, kinds[i % len(kinds)]).build('person_%d_%d' % (seed, i), mats, col=name, tag=scene.tag(tag))
    pts = np.asarray(points, float).reshape(-1, 3)
    n = len(pts)
    yaw = rng.uniform(0, 2 * math.pi, n) if facing is None else np.radians(facing) + rng.normal(0, 0.5, n)
    rot = np.stack([np.zeros(n), np.zeros(n), yaw], 1)
    return meshes.instance_points('people_%d' % seed, pts, col, rng.integers(0, variants, n), rot,
                                  rng.uniform(0.95, 1.05, n), tag=scene.tag(tag))


# ---------------------------------------------------------------- animals

def sheep_mesh(rng):
    b = meshes.MeshBuilder()
    # the fleece: a barrel, fuller at the rump, lying along x
    prof = [(0.02, -0.62), (0.22, -0.56), (0.3, -0.4), (0.33, -0.1), (0.31, 0.25), (0.26, 0.45), (0.12, 0.58), (0.02, 0.62)]
    v, f = meshes.lathe(prof, 16)
    v = v[:, [2, 0, 1]] * (1.0, 1.0, 0.95) + (0, 0, 0.62)
    v += rng.normal(0, 0.012, v.shape)
    b.add(v, f, 0)
    # most of the flock grazes, heads down
    head = np.array([0.66, 0, 0.62 + rng.uniform(-0.35, 0.05)])
    v, f = meshes.tube(np.array([[0.45, 0, 0.66], head]), 0.11, 6)
    b.add(v, f, 0)
    v, f = _ellipsoid(head + (0.08, 0, -0.02), (0.17, 0.08, 0.1), 2)
    b.add(v, f, 1)
    for ex in (-1, 1):
        v, f = _ellipsoid(head + (-0.05, ex * 0.1, 0.05), (0.06, 0.04, 0.02), 1)
        b.add(v, f, 1)
    for lx in (-0.35, 0.35):
        for ly in (-0.14, 0.14):
            v, f = meshes.tube(np.array([[lx, ly, 0.0], [lx, ly, 0.45]]), [0.03, 0.045], 5)
            b.add(v, f, 1)
    return b


def cow_mesh(rng):
    b = meshes.MeshBuilder()
    v, f = meshes.icosphere(1.0, 3)
    v = v * (0.95, 0.38, 0.42) + (0, 0, 1.05)
    b.add(v, f, 0)
    head = np.array([1.1, 0, 1.15 + rng.uniform(-0.5, 0.05)])
    v, f = _ellipsoid(head, (0.28, 0.14, 0.17), 2)
    b.add(v, f, 1)
    v, f = meshes.tube(np.array([[0.75, 0, 1.2], head + (-0.15, 0, 0)]), 0.2, 6)
    b.add(v, f, 0)
    for lx in (-0.65, 0.65):
        for ly in (-0.2, 0.2):
            v, f = meshes.tube(np.array([[lx, ly, 0.0], [lx, ly, 0.8]]), [0.06, 0.09], 5)
            b.add(v, f, 1)
    v, f = meshes.tube(np.array([[-0.95, 0, 1.2], [-1.05, 0, 0.6]]), 0.025, 4)
    b.add(v, f, 1)
    return b


def gull_mesh(rng):
    b = meshes.MeshBuilder()
    v, f = _ellipsoid((0, 0, 0), (0.2, 0.06, 0.06), 2)
    b.add(v, f, 0)
    up = rng.uniform(-0.1, 0.4)
    for sgn in (-1, 1):
        b.add([(0.08, 0, 0.02), (-0.1, 0, 0.02), (-0.05, sgn * 0.35, 0.02 + up * 0.3), (0.0, sgn * 0.7, up * 0.4 - 0.05)],
              [(0, 1, 2, 3)], 0)
    return b


ANIMALS = {
    # kind: (maker, body colour, head and leg colour)
    'sheep': (sheep_mesh, (0.3, 0.28, 0.24), (0.04, 0.035, 0.03)),
    'sheep_white': (sheep_mesh, (0.42, 0.4, 0.35), (0.3, 0.26, 0.22)),
    'cow': (cow_mesh, (0.12, 0.06, 0.03), (0.09, 0.05, 0.03)),
    'cow_black_white': (cow_mesh, (0.03, 0.03, 0.03), (0.5, 0.5, 0.48)),
    'gull': (gull_mesh, (0.6, 0.6, 0.6), (0.6, 0.6, 0.6)),
}


def animals(scene, kind, points, seed=0, variants=4, tag=None, scale=1.0):
    """Animals of one kind at `points`, each turned its own way."""
    maker, body, legs = ANIMALS[kind]
    name = 'src_%s_%d' % (kind, seed)
    col = meshes.collection(name, hidden=True)
    rng = np.random.default_rng(seed)
    mats = [mt.fleece(body, 'hide_' + kind), mt.plain(legs, 0.6, 0.3, 'legs_' + kind)]
    for i in range(variants):
        maker(rng).build('%s_%d' % (kind, i), mats, col=name, tag=scene.tag(tag or kind))
    pts = np.asarray(points, float).reshape(-1, 3)
    n = len(pts)
    rot = np.stack([np.zeros(n), np.zeros(n), rng.uniform(0, 2 * math.pi, n)], 1)
    return meshes.instance_points('%s_%d' % (kind, seed), pts, col, rng.integers(0, variants, n), rot,
                                  scale * rng.uniform(0.9, 1.1, n), tag=scene.tag(tag or kind))


