"""The seasons in the photo kit: hoar frost on grass and ground, snow lying on the ground
and on roofs, and the plants in their winter and autumn state.

Runs inside Blender. Importing it adds its ground surfaces to terrain.SURFACES
(`frost`, `frosty_soil`, `snow_crust`) and its plant kinds to vegetation.PLANTS
(`frosted_grass`, `winter_grass`, `snowy_tuft`), so a recipe names them like any other.
"""
import numpy as np

import materials as mt
import terrain
import vegetation as veg


def _s_frost(g, co):
    """Grass under hoar frost: pale blue-grey white over dull green, the rime thinner
    where the grass stands taller and in patches the low sun has already reached."""
    n1 = g.noise(co, 0.3, 6, 0.6)
    n2 = g.noise(co, 2.5, 5, 0.6)
    n3 = g.noise(co, 12.0, 3, 0.6)
    green = g.mix(g.out(n2), (0.05, 0.07, 0.03), (0.09, 0.1, 0.05))
    rime = g.mix(g.out(n3), (0.42, 0.45, 0.48), (0.6, 0.63, 0.66))
    cover = g.ramp(g.out(n1), [(0.3, (0.35, 0.35, 0.35)), (0.6, (0.85, 0.85, 0.85))])
    cover = g.node('ShaderNodeSeparateXYZ', cover).outputs['X']
    col = g.mix(cover, green, rime)
    col = g.mix(0.4, col, g.ramp(g.out(n3), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.1))]), 'MULTIPLY')
    return col, 0.85, g.math('ADD', g.out(n2), g.math('MULTIPLY', g.out(n3), 0.5))


def _s_frosty_soil(g, co):
    col, r, h = terrain.SURFACES['soil'](g, co)
    n = g.noise(co, 6.0, 4, 0.6)
    col = g.mix(g.math('MULTIPLY', g.math('GREATER_THAN', g.out(n), 0.45), 0.6), col, (0.45, 0.47, 0.5))
    return col, r, h


def _s_snow_crust(g, co):
    """Old snow: wind-carved ripples and sastrugi, sparkle of crust, blue in the hollows."""
    n1 = g.noise(co, 0.4, 6, 0.6)
    n2 = g.noise(co, 3.0, 5, 0.6)
    rip = g.node('ShaderNodeTexWave', Vector=co, Scale=0.8, Distortion=8.0, Detail=3, wave_type='BANDS')
    col = g.ramp(g.out(n1), [(0.3, (0.6, 0.64, 0.72)), (0.7, (0.8, 0.82, 0.86))])
    col = g.mix(0.3, col, g.ramp(g.out(n2), [(0.3, (0.88, 0.9, 0.95)), (0.7, (1.05, 1.04, 1.02))]), 'MULTIPLY')
    h = g.math('ADD', g.out(n2), g.math('MULTIPLY', g.out(rip), 0.6))
    return col, 0.45, h


terrain.SURFACES.setdefault('frost', _s_frost)
terrain.SURFACES.setdefault('frosty_soil', _s_frosty_soil)
terrain.SURFACES.setdefault('snow_crust', _s_snow_crust)

veg.PLANTS.setdefault('frosted_grass', (veg.tuft_mesh, dict(height=0.3, blades=22, droop=0.35), lambda: [
    mt.foliage((0.3, 0.32, 0.33), 'frosted_blade', 0.15, (0.03, 0.2, 0.25))]))
veg.PLANTS.setdefault('winter_grass', (veg.tuft_mesh, dict(height=0.4, droop=0.6), lambda: [
    mt.foliage((0.17, 0.15, 0.09), 'winter_blade', 0.2, (0.03, 0.25, 0.3))]))
veg.PLANTS.setdefault('snowy_tuft', (veg.tuft_mesh, dict(height=0.25, blades=14, droop=0.7), lambda: [
    mt.foliage((0.5, 0.52, 0.55), 'snowy_blade', 0.1, (0.02, 0.1, 0.15))]))


# ---------------------------------------------------------------- autumn leaves in the air

LEAF_COLOURS = ((0.42, 0.22, 0.02), (0.36, 0.09, 0.015), (0.17, 0.075, 0.025))   # yellow, rust, brown


def leaf_mesh(rng, length=1.0):
    """One fallen leaf, about `length` long: an ovate blade of 7 x 3 vertices, cupped
    across and curled along its midrib, as a leaf dries and twists."""
    import meshes
    u = np.linspace(0.0, 1.0, 7)
    half = 0.33 * length * np.sin(np.pi * u ** 0.8) + 0.005
    cup, curl = rng.uniform(0.15, 0.45), rng.uniform(-0.5, 0.5)
    v = []
    for t, w in zip(u, half):
        x = (t - 0.5) * length
        for side in (-1.0, 0.0, 1.0):
            y = side * w
            v.append((x, y, cup * (side * w) ** 2 / max(w, 1e-3) + curl * length * (t - 0.5) ** 2))
    f = []
    for i in range(6):
        for j in range(2):
            a = i * 3 + j
            f += [(a, a + 3, a + 4), (a, a + 4, a + 1)]
    return np.array(v), np.array(f)


def falling_leaves(s, points, size=0.07, seed=0, tag='falling leaves', lying=False, name='leaves_air'):
    """Autumn leaves at `points` (N x 3): drifting down through the air, each turned
    every way, or `lying` flat (afloat on water, on a roof); yellow, rust and brown
    leaves in 6 shapes, sizes varying around `size` metres."""
    import meshes
    src = meshes.collection('src_' + name, hidden=True)
    rng = np.random.default_rng(seed)
    if not src.objects:
        for i in range(6):
            c = LEAF_COLOURS[i % 3]
            mat = mt.foliage(c, '%s_%d' % (name, i % 3), 0.45, (0.04, 0.25, 0.35), back=(1.2, 1.0, 0.8))
            v, f = leaf_mesh(rng)
            meshes.mesh_object('%s_%d' % (name, i), v, f, mat, col=src.name, tag=s.tag(tag), smooth=True)
    pts = np.asarray(points, float).reshape(-1, 3)
    n = len(pts)
    if lying:
        rot = np.stack([rng.normal(0, 0.12, n), rng.normal(0, 0.12, n), rng.uniform(0, 6.3, n)], 1)
    else:
        rot = rng.uniform(0, 6.3, (n, 3))
    scale = size * rng.lognormal(0.0, 0.25, n)
    return meshes.instance_points(name, pts, src, rng.integers(0, 6, n), rot, scale, tag=s.tag(tag))
