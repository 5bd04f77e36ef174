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


# ---------------------------------------------------------------- bathing huts

def painted_boards(colour, name, seed=0, board=0.12, trim=None):
    """Vertical boards painted `colour`: a dark joint every `board` metres (along the
    object's x on its front and back, y on its sides), the paint chalky and sun-bleached,
    worn through to grey wood in streaks, dirtier near the foot."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        u = g.math('ADD', sep.outputs['X'], sep.outputs['Y'])
        joint = g.math('LESS_THAN', g.math('FRACT', g.math('DIVIDE', u, board)), 0.06)
        st = g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', u, 12.0), g.math('MULTIPLY', sep.outputs['Z'], 0.7),
                    seed * 0.31).outputs[0]
        grain = g.noise(st, 3.0, 5, 0.6)
        wear = g.noise(st, 1.2, 5, 0.65)
        c = mt.vary(g, colour, 0.01, 0.08, 0.1)
        chalk = g.noise(co, 2.0, 4, 0.6)
        c = g.mix(g.ramp(g.out(chalk), [(0.4, (0, 0, 0)), (0.7, (0.35, 0.35, 0.35))]), c, (0.75, 0.74, 0.7))
        c = g.mix(g.ramp(g.out(wear), [(0.62, (0, 0, 0)), (0.7, (1, 1, 1))]), c, (0.22, 0.2, 0.18))
        c = g.mix(1.0, c, g.ramp(g.out(grain), [(0.3, (0.88, 0.88, 0.88)), (0.7, (1.05, 1.05, 1.05))]), 'MULTIPLY')
        foot = g.math('SUBTRACT', 1.0, g.math('DIVIDE', sep.outputs['Z'], 0.7), clamp=True)
        c = g.mix(g.math('MULTIPLY', foot, 0.45), c, (0.3, 0.27, 0.22), 'MULTIPLY')
        c = g.mix(joint, c, (0.03, 0.03, 0.03))
        h = g.math('SUBTRACT', g.math('MULTIPLY', g.out(grain), 0.2), joint)
        g.output(g.bsdf(c, 0.75, 0.3, normal=g.bump(h, 0.4, 0.004)))
        return m
    return mt.cached(('painted_boards', name, tuple(colour), seed, board), make)


HUT_COLOURS = [(0.05, 0.15, 0.45), (0.55, 0.05, 0.03), (0.7, 0.5, 0.05), (0.06, 0.3, 0.12), (0.7, 0.7, 0.66),
               (0.1, 0.35, 0.5), (0.6, 0.2, 0.25), (0.55, 0.52, 0.2)]


def bathing_hut(scene, at, facing=0.0, colour=(0.05, 0.15, 0.45), width=1.6, depth=1.9, height=2.1, seed=0,
                tag='bathing huts', door_open=False):
    """A little wooden bathing hut on short posts above the sand: painted vertical
    boards, white corner boards and bargeboards, a steep gable to the front with a
    dark roofing felt, a plank door (ajar with `door_open`) and a step."""
    r = np.random.default_rng(seed)
    b = MeshBuilder()
    lift = 0.3
    t = 1.1                                # the roof's slope, rise per run
    top = lambda x, W=width: lift + height + (W / 2 - abs(x - W / 2)) * t
    s0 = b.count
    bd.wall(b, width, lift + height, [(width / 2 - 0.36, lift + 0.05, 0.72, 1.75, 'hole')], top=top, depth=0.04)
    for which in ('back', 'left', 'right'):
        s1 = b.count
        if which == 'back':
            bd.wall(b, width, lift + height, [], top=top, depth=0.04)
            b.transformed(matrix((width, depth, 0), math.pi), s1)
        else:
            bd.wall(b, depth, lift + height, [])
            b.transformed(matrix((0, depth, 0), -math.pi / 2) if which == 'left' else matrix((width, 0, 0), math.pi / 2), s1)
    del s0
    # the door: planks on a Z brace, shut or ajar
    d0 = b.count
    b.box((0, -0.035, 0), (0.72, 0.0, 1.75), bd.DOOR)
    b.box((0.05, -0.06, 0.25), (0.67, -0.035, 0.35), bd.DOOR)
    b.box((0.05, -0.06, 1.4), (0.67, -0.035, 1.5), bd.DOOR)
    b.transformed(matrix((width / 2 - 0.36, 0.0, lift + 0.05), math.radians(-70 if door_open else 0)), d0)
    b.box((-0.02, -0.01, lift), (width + 0.02, depth + 0.01, lift + 0.06), bd.DARK)
    for x in (-0.03, width - 0.07):
        b.box((x, -0.04, lift), (x + 0.1, 0.02, lift + height), bd.TRIM)
    bd.gable_roof(b, width, depth, lift + height, math.degrees(math.atan(t)), 0.12, 0.15, 0.05, ridge_along='y')
    for px in (0.1, width - 0.1):
        for py in (0.15, depth - 0.15):
            b.box((px - 0.05, py - 0.05, -0.4), (px + 0.05, py + 0.05, lift), bd.TIMBER)
    b.box((width / 2 - 0.45, -0.5, 0.12), (width / 2 + 0.45, -0.05, 0.17), bd.TIMBER)
    b.box((width / 2 - 0.45, -0.48, -0.3), (width / 2 - 0.38, -0.4, 0.12), bd.TIMBER)
    b.box((width / 2 + 0.38, -0.48, -0.3), (width / 2 + 0.45, -0.4, 0.12), bd.TIMBER)
    mats = bd.house_materials(colour, 'slate', seed=seed, roof_colour=(0.03, 0.03, 0.032))
    mats[bd.WALL] = painted_boards(colour, 'hut_boards_%d' % seed, seed)
    mats[bd.TRIM] = painted_boards((0.72, 0.72, 0.69), 'hut_trim', seed + 1, board=1.0)
    mats[bd.DOOR] = painted_boards(tuple(min(1, c * 1.1) for c in colour), 'hut_door_%d' % seed, seed + 2)
    mats[bd.TIMBER] = mt.wood((0.14, 0.12, 0.1), 'hut_posts', seed, 3.0, 0.85)
    mats[bd.DARK] = mt.plain((0.02, 0.02, 0.02), 0.9, 0.1, 'hut_inside')
    del r
    return bd.finish_object(b, 'bathing_hut_%d' % seed, mats, scene, tag, at, facing)


def bathing_huts(scene, line, seed=0, tag='bathing huts', gap=0.7, colours=HUT_COLOURS, facing=None):
    """A row of bathing huts along `line` ((x, y) start and end), each turned to face
    the sea on the right of the line (or `facing` degrees), in a run of colours, a few
    a little out of line; their feet at the ground's height."""
    (x0, y0), (x1, y1) = line
    L = math.hypot(x1 - x0, y1 - y0)
    a = math.atan2(y1 - y0, x1 - x0)
    r = np.random.default_rng(seed)
    s = 0.0
    k = 0
    obs = []
    while s < L:
        x, y = x0 + s * math.cos(a), y0 + s * math.sin(a)
        off = r.normal(0, 0.15)
        x, y = x + off * math.sin(a), y - off * math.cos(a)
        turn = math.degrees(a) + r.normal(0, 2.5) if facing is None else facing
        obs.append(bathing_hut(scene, (x, y, scene.z(x, y)), turn, colours[k % len(colours)],
                               seed=seed * 100 + k, tag=tag, door_open=r.uniform() < 0.25))
        s += 1.6 + gap * r.uniform(0.7, 1.4)
        k += 1
    return obs
