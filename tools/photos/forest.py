"""The old wood of the photo kit: twisted, low-forking beeches and the mossy roots that
spread from their feet over the forest floor.

Runs inside Blender for the parts; the species is registered with vegetation.SPECIES
when this module is imported, so a recipe imports it before planting.
"""
import math

import numpy as np

import materials as mt
import meshes

# an old pollard-like beech of a troll wood: short bole forking low into four twisting
# leaders that sag and wander, a wide broken crown of golden autumn leaves, mossy bark
TROLL_BEECH = dict(lai=3.0, height=24, trunk=0.28, radius=0.024, width=0.95, angle=48, levels=3, branches=(9, 5, 4),
                   leaf=0.07, per_twig=11, leaf_col=(0.34, 0.17, 0.03), bark=(0.12, 0.12, 0.11), smooth=True,
                   habit='spreading', gnarl=0.95, moss=0.45, max_clusters=38000,
                   grown=dict(depth=6, ratio=0.76, leaders=4, open=45, up=0.12, sag=0.08, twigs=3, two=0.55,
                              reach=1.35))


def _register():
    import vegetation as veg
    veg.SPECIES.setdefault('beech_troll', TROLL_BEECH)


_register()


def root_material(name='roots'):
    """The trunk's smooth grey beech bark, greener with moss and algae."""
    return mt.bark((0.12, 0.12, 0.105), name, True, moss=0.55)


def _root_path(rng, height, base, az, r0, length):
    """One root: from high on the trunk's flank down its buttress to the ground, then
    snaking over the floor, half sunk, thinning to nothing."""
    n = 16
    t = np.linspace(0, 1, n)
    wander = np.cumsum(rng.normal(0, 0.18, n)) * (0.3 + t)
    a = az + 0.35 * wander / max(length, 1.0)
    reach = r0 * 0.6 + length * t ** 1.2
    x = base[0] + np.cos(a) * reach
    y = base[1] + np.sin(a) * reach
    g = height(x, y)
    radii = r0 * 0.6 * (1 - t) ** 1.3 + 0.025
    # the buttress stands up the trunk at the start and sinks into the ground at the end
    lift = r0 * 1.8 * np.exp(-t * 7) + radii * (0.2 - 0.5 * t)
    z = g + lift + 0.04 * np.sin(t * 9 + rng.uniform(0, 6))
    return np.stack([x, y, z], 1), radii


def roots(scene, bases, seed=0, tag='roots', material=None, name='roots'):
    """Mossy roots round trees: `bases` is a list of (x, y, trunk radius) of the trunks
    near the camera; each gets 5-8 buttress roots running 1.5-3 m over the floor."""
    r = np.random.default_rng(seed)
    b = meshes.MeshBuilder()
    for x, y, r0 in bases:
        k = int(r.integers(5, 9))
        az0 = r.uniform(0, 2 * math.pi)
        for i in range(k):
            az = az0 + 2 * math.pi * i / k + r.normal(0, 0.25)
            length = r0 * r.uniform(2.5, 5.5)
            pts, radii = _root_path(r, scene.height, (x, y), az, r0, length)
            v, f = meshes.tube(pts, radii, 10)
            b.add(v, f, 0)
    return b.build(name, [material or root_material()], tag=scene.tag(tag), smooth=True)


def trunk_radius(species, height=None):
    """The trunk radius at the foot of a species' tree (metres), for its roots."""
    import vegetation as veg
    sp = veg.SPECIES[species]
    return sp['radius'] * (height or sp['height'])

