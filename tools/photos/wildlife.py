"""Wild animals of the photo kit beyond figures.animals: grey seals hauled out on rock
(lying flat, or in the 'banana' pose with head and hind flippers raised), and seabirds
in flight with bent, tapering wings.

Runs inside Blender. Each kind is built as a few variants in a hidden collection and
placed by instancing, each copy turned its own way.
"""
import math

import numpy as np

import materials as mt
import meshes

# the seal's body: (x along the body from the tail, half width, half height, lift of the
# centre line) at stations from the hind flippers to the nose, for a 2 m grey seal
SEAL_BODY = [(0.0, 0.04, 0.03, 0.0), (0.15, 0.1, 0.09, 0.0), (0.35, 0.17, 0.16, 0.0), (0.65, 0.25, 0.23, 0.0),
             (0.95, 0.29, 0.26, 0.0), (1.2, 0.28, 0.25, 0.0), (1.42, 0.22, 0.21, 0.03), (1.56, 0.15, 0.15, 0.08),
             (1.64, 0.14, 0.14, 0.13), (1.74, 0.15, 0.14, 0.16), (1.84, 0.13, 0.12, 0.16), (1.94, 0.09, 0.085, 0.13),
             (2.02, 0.065, 0.06, 0.1), (2.07, 0.04, 0.035, 0.08), (2.09, 0.01, 0.01, 0.075)]


def seal_mesh(rng, pose='flat'):
    """A grey seal lying on its belly along +x: a lofted body thickest behind the
    shoulders, the neck and a long heavy snout, fore flippers at the sides and the
    hind flippers together at the tail; 'banana' raises head and tail."""
    b = meshes.MeshBuilder()
    ang = np.linspace(0, 2 * math.pi, 14, endpoint=False)
    secs = []
    L = SEAL_BODY[-1][0]
    for x, w, h, lift in SEAL_BODY:
        t = x / L
        bend = (0.35 * (t - 0.7) ** 2 * (t > 0.7) * 6 + 0.25 * (0.25 - t) * (t < 0.25) * 4) if pose == 'banana' else 0.0
        zc = h + lift + bend
        ring = np.stack([np.full(len(ang), x), w * np.cos(ang), zc + h * np.sin(ang)], 1)
        ring[:, 2] = np.maximum(ring[:, 2], zc - h * 0.75)          # flattened belly on the rock
        secs.append(ring)
    v, f = meshes.loft(secs)
    b.add(v, f, 0)
    for sgn in (-1, 1):
        base = np.array([1.3, sgn * 0.26, 0.12])
        b.add([base, base + (0.08, sgn * 0.18, -0.08), base + (-0.12, sgn * 0.2, -0.1), base + (-0.14, 0.0, 0.0)],
              [(0, 1, 2, 3)] if sgn > 0 else [(3, 2, 1, 0)], 1)
        tail = np.array([0.02, 0.0, secs[0][0, 2]])
        b.add([tail, tail + (-0.28, sgn * 0.16, 0.02), tail + (-0.3, sgn * 0.02, 0.0)], [(0, 1, 2)], 1)
    nose = secs[-1][0]
    for sgn in (-1, 1):
        v, f = meshes.icosphere(0.018, 1)
        b.add(v + nose + (-0.16, sgn * 0.075, 0.05), f, 2)
    return b


def seals(scene, points, seed=0, variants=4, tag='seals', scale=1.0):
    """Grey seals at `points` (N x 3, on the rock), each its own way round; some in
    the banana pose. Coats from pale grey to dark, mottled, with a wet sheen."""
    name = 'src_seals_%d' % seed
    col = meshes.collection(name, hidden=True)
    rng = np.random.default_rng(seed)
    mats = [seal_coat('seal_coat'), mt.plain((0.03, 0.028, 0.025), 0.5, 0.4, 'seal_flipper'),
            mt.plain((0.005, 0.005, 0.005), 0.1, 0.8, 'seal_eye')]
    for i in range(variants):
        seal_mesh(rng, 'banana' if i % 3 == 2 else 'flat').build('seal_%d' % i, mats, col=name, tag=scene.tag(tag),
                                                                 smooth=True)
    pts = np.asarray(points, float).reshape(-1, 3)
    n = len(pts)
    rot = np.stack([rng.normal(0, 0.05, n), rng.normal(0, 0.05, n), rng.uniform(0, 2 * math.pi, n)], 1)
    return meshes.instance_points(name + '_pts', pts, col, rng.integers(0, variants, n), rot,
                                  scale * rng.uniform(0.75, 1.1, n), tag=scene.tag(tag))


def seal_coat(name):
    """A grey seal's coat: grey to brown-grey with darker blotches, paler below, drying
    in patches (matt) and wet in others (glossy)."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        rnd = g.random()
        base = g.mix(rnd, (0.035, 0.034, 0.032), (0.13, 0.12, 0.105))
        spots = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=9.0)
        c = g.mix(g.math('MULTIPLY', g.math('LESS_THAN', spots.outputs['Distance'], 0.3), 0.6), base,
                  g.mix(1.0, base, (0.35, 0.33, 0.3), 'MULTIPLY'))
        z = g.node('ShaderNodeSeparateXYZ', co).outputs['Z']
        c = g.mix(g.math('SUBTRACT', 1.0, g.math('MULTIPLY', z, 6.0), clamp=True), c,
                  g.mix(1.0, c, (1.5, 1.45, 1.35), 'MULTIPLY'))
        wet = g.ramp(g.out(g.noise(co, 2.0, 3, 0.5)), [(0.4, (0.25, 0.25, 0.25)), (0.6, (0.75, 0.75, 0.75))])
        rough = g.math('SUBTRACT', 1.0, g.node('ShaderNodeSeparateRGB', wet).outputs['R'])
        g.output(g.bsdf(c, rough, 0.5, normal=g.bump(g.out(g.noise(co, 40.0, 3)), 0.1, 0.005)))
        return m
    return mt.cached(('seal_coat', name), make)


def seabird_mesh(rng, span=1.3):
    """A gull or tern in flight: a spindle body, a short fan tail, and two wings bent at
    the wrist, broad at the arm and tapering to pointed hands, beating up or down."""
    b = meshes.MeshBuilder()
    v, f = meshes.lathe([(0.0, -0.25), (0.04, -0.15), (0.055, 0.0), (0.045, 0.12), (0.02, 0.2), (0.0, 0.23)], 8)
    b.add(v[:, [2, 0, 1]] * (1, 1, 0.9), [q[::-1] for q in f], 0)
    b.add([(-0.22, 0, 0), (-0.36, 0.07, 0.0), (-0.36, -0.07, 0.0)], [(0, 1, 2)], 0)
    beat = rng.uniform(-0.35, 0.45)
    for sgn in (-1, 1):
        root_f, root_b = np.array([0.07, sgn * 0.04, 0.01]), np.array([-0.09, sgn * 0.04, 0.01])
        wrist = np.array([0.02, sgn * span * 0.26, span * 0.26 * math.sin(beat)])
        tip = wrist + (-0.16, sgn * span * 0.25 * math.cos(beat * 0.6), span * 0.25 * math.sin(beat * 1.4))
        back = wrist + (-0.14, 0, -0.005)
        quads = [(0, 1, 2, 3), (3, 2, 4)] if sgn > 0 else [(3, 2, 1, 0), (4, 2, 3)]
        b.add([root_f, wrist, back, root_b, tip], quads, 1 if sgn > 0 else 1)
    return b


def seabirds(scene, points, seed=0, variants=5, tag='birds', scale=1.0, colour=(0.6, 0.6, 0.6),
             tips=(0.03, 0.03, 0.03)):
    """Seabirds in flight at `points` (N x 3), heading every way, wings at every stage
    of the beat; white-grey bodies, the wings grey with dark tips."""
    name = 'src_seabirds_%d' % seed
    col = meshes.collection(name, hidden=True)
    rng = np.random.default_rng(seed)
    mats = [mt.plain(colour, 0.6, 0.3, 'bird_body'), mt.plain(tuple(c * 0.8 for c in colour), 0.6, 0.3, 'bird_wing')]
    for i in range(variants):
        seabird_mesh(rng).build('seabird_%d' % i, mats, col=name, tag=scene.tag(tag), smooth=True)
    pts = np.asarray(points, float).reshape(-1, 3)
    n = len(pts)
    # banking and pitching as they wheel, so the wings show from any side
    rot = np.stack([rng.normal(0, 0.55, n), rng.normal(0, 0.25, n), rng.uniform(0, 2 * math.pi, n)], 1)
    del tips
    return meshes.instance_points(name + '_pts', pts, col, rng.integers(0, variants, n), rot,
                                  scale * rng.uniform(0.85, 1.15, n), tag=scene.tag(tag))
