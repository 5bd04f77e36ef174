"""Things at the water's edge for the photo kit: wooden jetties and landing stages on
piles, bathing huts, and floating water-lily leaves and flowers.

Runs inside Blender. Lengths in metres; a jetty is laid from its shore end p0 to its
far end p1, its deck `deck` metres above the water at z = 0 (the recipe's level).
"""
import math

import numpy as np

import buildings as bd
import materials as mt
import meshes
from meshes import MeshBuilder, matrix


def boards(colour, name, seed=0, across='y'):
    """Weathered deck boards: grain streaking along the boards (the object's `across`
    axis), each board a shade of its own, silver-grey where sun and rain bleached them,
    dark in the gaps."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        u, v = (sep.outputs['X'], sep.outputs['Y']) if across == 'y' else (sep.outputs['Y'], sep.outputs['X'])
        st = g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', u, 30.0), g.math('MULTIPLY', v, 1.2),
                    g.math('ADD', sep.outputs['Z'], seed * 0.37)).outputs[0]
        grain = g.noise(st, 2.5, 6, 0.65)
        per = g.noise(g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', u, 6.5), seed * 0.13, 0.0).outputs[0], 1.0, 1, 0.5)
        bleach = g.noise(co, 0.8, 4, 0.6)
        c = g.mix(g.out(per), colour, tuple(min(1.0, k * 1.6) for k in colour))
        c = g.mix(g.ramp(g.out(bleach), [(0.45, (0, 0, 0)), (0.7, (1, 1, 1))]), c, (0.3, 0.29, 0.27))
        c = g.mix(1.0, c, g.ramp(g.out(grain), [(0.3, (0.6, 0.6, 0.6)), (0.7, (1.15, 1.12, 1.1))]), 'MULTIPLY')
        ao = g.node('ShaderNodeAmbientOcclusion', Distance=0.1, samples=4)
        c = g.mix(g.math('SUBTRACT', 1.0, ao.outputs['AO']), c, (0.02, 0.02, 0.015), 'MULTIPLY')
        g.output(g.bsdf(c, 0.85, 0.25, normal=g.bump(g.out(grain), 0.5, 0.005)))
        return m
    return mt.cached(('boards', name, tuple(colour), seed, across), make)


def _wood_mats(seed, colour):
    mats = bd.house_materials((0.3, 0.3, 0.3), 'tiles', seed=seed)
    mats[bd.WALL] = boards(colour, 'jetty_boards_%d' % seed, seed)
    mats[bd.TIMBER] = mt.wood(tuple(c * 0.6 for c in colour), 'jetty_piles_%d' % seed, seed + 1, 3.0, 0.8)
    mats[bd.PLINTH] = mt.stone((0.05, 0.06, 0.035), 'pile_weed', 3.0, seed, lichen=0.0, rough=0.4)
    mats[bd.METAL] = mt.plain((0.03, 0.028, 0.025), 0.5, 0.4, 'jetty_iron')
    return mats


def jetty(scene, p0, p1, width=1.6, deck=0.7, level=0.0, bed=-1.5, spacing=2.4, seed=0, tag='jetty',
          colour=(0.2, 0.18, 0.15), ladder=True, posts=True, missing=0.02):
    """A wooden jetty from p0 (on the bank) to p1: pairs of round piles every `spacing`
    metres driven into the bed (`bed`, a number or a function of (x, y)), dark and
    weedy where the water wets them, two stringers, deck boards laid across with
    gaps between them, each board its own height and twist, a few missing; a ladder
    at the far end and mooring posts."""
    rng = np.random.default_rng(seed)
    p0, p1 = np.asarray(p0, float), np.asarray(p1, float)
    L = float(np.linalg.norm(p1 - p0))
    yaw = math.atan2(p1[1] - p0[1], p1[0] - p0[0])
    top = level + deck
    b = MeshBuilder()
    ca, sa = math.cos(yaw), math.sin(yaw)
    def bed_at(u, v):
        if not callable(bed):
            return bed
        x, y = p0[0] + u * ca - v * sa, p0[1] + u * sa + v * ca
        return float(bed(np.array([x]), np.array([y]))[0])
    for u in np.arange(0.6, L + 0.01, spacing):
        for v in (-width / 2 + 0.08, width / 2 - 0.08):
            z0 = min(bed_at(u, v), level - 0.2) - 0.3
            lean = rng.normal(0, 0.015, 2)
            path = np.array([[u, v, z0], [u + lean[0] * 2, v + lean[1] * 2, top - 0.05]])
            r = rng.uniform(0.09, 0.12)
            wet = min(level + 0.25, top - 0.1)
            vv, f = meshes.tube(np.array([path[0], path[0] + (path[1] - path[0]) * (wet - z0) / (top - 0.05 - z0)]), r, 8)
            b.add(vv, f, bd.PLINTH)
            vv, f = meshes.tube(np.array([path[0] + (path[1] - path[0]) * (wet - z0) / (top - 0.05 - z0), path[1]]), r, 8)
            b.add(vv, f, bd.TIMBER)
        # a cross brace under the deck between the pair
        b.box((u - 0.04, -width / 2 + 0.1, top - 0.45), (u + 0.04, width / 2 - 0.1, top - 0.3), bd.TIMBER)
    for v in (-width / 2 + 0.12, width / 2 - 0.12):
        b.box((0.0, v - 0.05, top - 0.3), (L, v + 0.05, top - 0.06), bd.TIMBER)
    u = 0.0
    while u < L:
        w = rng.uniform(0.13, 0.17)
        if rng.uniform() > missing:
            s0 = b.count
            dz = rng.normal(0, 0.008)
            b.box((-w / 2, -width / 2 - rng.uniform(0, 0.05), -0.045), (w / 2, width / 2 + rng.uniform(0, 0.05), 0.0), bd.WALL)
            b.transformed(matrix((u + w / 2, 0, top + dz), rng.normal(0, 0.012), 0, rng.normal(0, 0.01)), s0)
        u += w + rng.uniform(0.008, 0.02)
    if ladder:
        for v in (-0.25, 0.25):
            b.box((L - 0.05, v - 0.03, level - 0.8), (L, v + 0.03, top + 0.7), bd.METAL)
        for z in np.arange(level - 0.6, top + 0.6, 0.3):
            b.box((L - 0.05, -0.25, z), (L - 0.01, 0.25, z + 0.03), bd.METAL)
    if posts:
        for v in (-width / 2 - 0.05, width / 2 + 0.05):
            vv, f = meshes.tube(np.array([[L - 0.3, v, top - 0.3], [L - 0.3, v, top + 0.55]]), 0.1, 8)
            b.add(vv, f, bd.TIMBER)
    mats = _wood_mats(seed, colour)
    return bd.finish_object(b, 'jetty_%d' % seed, mats, scene, tag, (p0[0], p0[1], 0.0), math.degrees(yaw))
