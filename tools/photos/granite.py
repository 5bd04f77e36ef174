"""Granite shores of the photo kit: slab surfaces (pink-grey rock with feldspar grains,
two sets of joints, hairline cracks and lichen, darker and wet near the water),
ice-smoothed whaleback height functions stepped at the joints, loose granite boulders,
spray blown off breaking waves, and a lighthouse of dressed granite with a black lantern.

Runs inside Blender. Importing this module adds the surfaces 'granite_slabs',
'red_granite' and 'wet_granite' to terrain.SURFACES (coast.py has a 'granite' of its own).
"""
import math

import numpy as np

import buildings as bd
import materials as mt
import meshes
import noise
import terrain
from buildings import GLASS, LAMP, METAL, ROOF, TRIM, WALL
from meshes import MeshBuilder, matrix


# ---------------------------------------------------------------- granite

def _s_granite(g, co, c0=(0.13, 0.1, 0.09), c1=(0.3, 0.22, 0.19), lichen=0.5):
    """Coarse granite: pink feldspar, grey quartz and black mica grains, big joints and
    hairline cracks, grey-green and orange lichen rosettes on the dry rock."""
    grains = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=90.0)
    n1 = g.noise(co, 0.35, 6, 0.6)
    n2 = g.noise(co, 3.0, 5, 0.6)
    col = g.mix(g.ramp(g.out(n1), [(0.3, (0, 0, 0)), (0.7, (1, 1, 1))]), c0, c1)
    col = g.mix(0.55, col, g.ramp(grains.outputs['Color'], [(0.2, (0.45, 0.45, 0.47)), (0.5, (1.0, 0.95, 0.92)),
                                                            (0.8, (1.35, 1.2, 1.15))]), 'MULTIPLY')
    # two sets of straight joints a few metres apart, wandering a little, and hairline cracks
    sep = g.node('ShaderNodeSeparateXYZ', co)
    wob = g.math('MULTIPLY', g.out(n1), 1.5)
    ja = g.math('FRACT', g.math('DIVIDE', g.math('ADD', g.math('ADD', g.math('MULTIPLY', sep.outputs['X'], 0.8),
                                                                   g.math('MULTIPLY', sep.outputs['Y'], 0.6)), wob), 4.3))
    jb = g.math('FRACT', g.math('DIVIDE', g.math('ADD', g.math('SUBTRACT', g.math('MULTIPLY', sep.outputs['Y'], 0.8),
                                                                        g.math('MULTIPLY', sep.outputs['X'], 0.6)), wob), 6.1))
    jgap = g.math('ADD', 0.004, g.math('MULTIPLY', g.out(n2), 0.01))
    jf = g.math('MAXIMUM', g.math('LESS_THAN', ja, jgap), g.math('LESS_THAN', jb, jgap))
    cracks = g.node('ShaderNodeTexWave', Vector=co, Scale=0.6, Distortion=8.0, Detail=4, wave_type='BANDS')
    cf = g.math('MULTIPLY', g.math('GREATER_THAN', g.out(cracks), 0.985), 0.5)
    col = g.mix(g.math('MAXIMUM', jf, cf), col, (0.02, 0.018, 0.016))
    if lichen:
        ln = g.noise(co, 2.0, 5, 0.7)
        grey = g.math('MULTIPLY', g.ramp(g.out(ln), [(0.55, (0, 0, 0)), (0.62, (1, 1, 1))]), lichen)
        col = g.mix(grey, col, (0.3, 0.31, 0.26))
        orange = g.math('MULTIPLY', g.ramp(g.out(g.noise(co, 3.5, 4, 0.6)), [(0.66, (0, 0, 0)), (0.7, (1, 1, 1))]),
                        lichen * 0.8)
        col = g.mix(orange, col, (0.42, 0.2, 0.04))
    col = g.mix(0.5, col, g.ramp(g.out(n2), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.1))]), 'MULTIPLY')
    # grey and pink patches metres across, and dark streaks where rain runs off
    big = g.noise(co, 0.12, 3, 0.5)
    col = g.mix(g.ramp(g.out(big), [(0.4, (0, 0, 0)), (0.6, (0.7, 0.7, 0.7))]), col,
                g.mix(1.0, col, (0.85, 1.0, 1.12), 'MULTIPLY'))
    st = g.noise(g.node('ShaderNodeVectorMath', co, (4.0, 4.0, 0.3), operation='MULTIPLY').outputs[0], 0.8, 4, 0.6)
    col = g.mix(g.math('MULTIPLY', g.ramp(g.out(st), [(0.6, (0, 0, 0)), (0.75, (1, 1, 1))]), 0.6), col,
                g.mix(1.0, col, (0.35, 0.35, 0.35), 'MULTIPLY'))
    h = g.math('SUBTRACT', g.math('MULTIPLY', g.out(n2), 0.5), g.math('ADD', jf, cf))
    h = g.math('ADD', h, g.math('MULTIPLY', grains.outputs['Distance'], 0.25))
    return col, 0.75, h


def _s_wet_granite(g, co):
    col, _, h = _s_granite(g, co, (0.06, 0.045, 0.04), (0.12, 0.09, 0.075), 0.0)
    weed = g.ramp(g.out(g.noise(co, 1.5, 5, 0.6)), [(0.5, (0, 0, 0)), (0.65, (1, 1, 1))])
    col = g.mix(weed, col, (0.03, 0.035, 0.01))
    return col, 0.2, h


def _s_red_granite(g, co):
    """The red (rapakivi-like) granite of the eastern cliffs: rust-red feldspar, less
    lichen on the steep faces."""
    return _s_granite(g, co, (0.16, 0.06, 0.04), (0.36, 0.15, 0.09), 0.3)


terrain.SURFACES.setdefault('granite_slabs', _s_granite)
terrain.SURFACES.setdefault('red_granite', _s_red_granite)
terrain.SURFACES.setdefault('wet_granite', _s_wet_granite)


def granite_stone(seed=0):
    """The material of loose granite boulders: the same rock as the shore surface."""
    return mt.stone((0.24, 0.18, 0.15), 'granite_boulder_%d' % seed, 3.0, seed, lichen=0.5, cracks=0.3,
                    var=(0.02, 0.2, 0.3))


def whalebacks(base, amp=4.0, size=18.0, seed=0, step=0.6):
    """A height function of rounded, ice-smoothed granite: domes and swells `size`
    metres across, rising `amp` metres over `base(x, y)`, broken along two sets of
    straight joints into slabs that step down by up to `step` metres, with clefts
    along the joints."""
    def h(x, y):
        b = base(x, y)
        dome = amp * np.clip(noise.fbm(x, y, size, 3, 0.45, seed) + 0.5, 0, None) ** 1.6
        ridge = 0.6 * noise.ridged(x, y, size * 0.6, 3, seed + 1)
        wob = 0.4 * noise.fbm(x, y, 30, 2, 0.5, seed + 2)
        u = (x * 0.8 + y * 0.6) / 4.3 + wob
        v = (y * 0.8 - x * 0.6) / 6.1 + wob
        cleft = 0.45 * np.exp(-((u - np.round(u)) / 0.03) ** 2) + 0.35 * np.exp(-((v - np.round(v)) / 0.025) ** 2)
        # each slab between joints is lifted or dropped a little: small scarps at the joints
        slab = step * noise._hash(np.floor(u), np.floor(v), seed + 4)
        fu, fv = u - np.floor(u), v - np.floor(v)
        edge = np.minimum(np.minimum(fu, 1 - fu) * 4.3, np.minimum(fv, 1 - fv) * 6.1)
        lift = slab * noise.smoothstep(0.0, 0.25, edge)
        return b + dome + ridge + lift - cleft + 0.12 * noise.fbm(x, y, 1.2, 3, 0.5, seed + 3)
    return h


# ---------------------------------------------------------------- spray

def spray_material(name='spray', density=1.2, colour=(0.85, 0.87, 0.88)):
    """Wind-blown sea spray as a volume: dense in the core of each plume, torn into
    wisps toward its edge, scattering light forward."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        r = g.node('ShaderNodeVectorMath', co, operation='LENGTH').outputs['Value']
        rnd = g.random()
        off = g.node('ShaderNodeVectorMath', co, g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', rnd, 13.0),
                     g.math('MULTIPLY', rnd, 7.0), g.math('MULTIPLY', rnd, 5.0)).outputs[0], operation='ADD').outputs[0]
        n = g.noise(off, 2.5, 6, 0.65, dist=0.6)
        wisps = g.math('SUBTRACT', g.math('MULTIPLY', g.out(n), 1.6), g.math('MULTIPLY', r, 1.1), clamp=True)
        d = g.math('MULTIPLY', g.math('POWER', wisps, 1.5), density)
        vol = g.node('ShaderNodeVolumePrincipled', Color=colour, Density=d, Anisotropy=0.35)
        out = g.node('ShaderNodeOutputMaterial', target='CYCLES')
        g.links.new(vol.outputs[0], out.inputs['Volume'])
        return m
    return mt.cached(('spray', name, density, tuple(colour)), make)


def spray(scene, plumes, seed=0, tag='spray', density=1.2):
    """Plumes of spray thrown up where waves break on rock: each (x, y, z, width,
    height, lean) a torn cloud rising from z, leaning downwind by `lean` radians (about
    the y axis), every plume its own turn of the noise."""
    import math as m
    mat = spray_material(density=density)
    rng = np.random.default_rng(seed)
    v, f = meshes.icosphere(1.0, 2)
    for i, (x, y, z, w, h, lean) in enumerate(plumes):
        ob = meshes.mesh_object('spray_%d' % i, v, f, mat, tag=scene.tag(tag))
        ob.location = (x, y, z + h * 0.45)
        ob.scale = (w / 2, w / 2 * rng.uniform(0.6, 1.0), h / 2)
        ob.rotation_euler = (rng.uniform(0, 6.3) * 0.05, lean, rng.uniform(0, m.pi))


# ---------------------------------------------------------------- lighthouse

def granite_lighthouse(scene, at, height=24.0, radius=3.0, top_radius=2.1, seed=0, lamp_on=False,
                       stone=(0.3, 0.25, 0.22), lantern=(0.02, 0.02, 0.022), tag='lighthouse'):
    """A round tapering lighthouse of dressed granite blocks: a moulded plinth, small
    windows up the stair, a corbelled gallery with an iron railing, a black lantern with
    its panes and a dome, a door at the foot."""
    mats = bd.house_materials(stone, 'copper', seed=seed)
    mats[WALL] = mt.brick(stone, (0.33, 0.31, 0.28), 'ashlar_%d' % seed, seed, dirt=0.5, size=(0.9, 0.45), moss=0.2)
    mats[TRIM] = mt.stone(tuple(c * 1.15 for c in stone), 'granite_trim', 2.0, seed, lichen=0.2)
    mats[ROOF] = mt.plain(lantern, 0.35, 0.5, 'lantern_iron', metallic=0.6)
    mats[METAL] = mt.plain(lantern, 0.4, 0.5, 'rail_iron', metallic=0.6)
    mats[LAMP] = mt.emission((1.0, 0.85, 0.6), 30.0 if lamp_on else 0.6, 'lantern_lamp')
    b = MeshBuilder()
    v, f = meshes.lathe([(radius + 0.6, -1.0), (radius + 0.6, 1.0), (radius + 0.2, 1.3), (radius, 1.3)], 48)
    b.add(v, [q[::-1] for q in f], TRIM)
    v, f = meshes.lathe([(radius, 1.3), (top_radius, height)], 48)
    b.add(v, [q[::-1] for q in f], WALL)
    bd._windows_on_tower(b, radius, top_radius, height, 48)
    gr = top_radius + 0.8
    v, f = meshes.lathe([(top_radius, height - 1.2), (top_radius + 0.3, height - 0.6), (gr, height - 0.1),
                         (gr, height + 0.25), (0.0, height + 0.25)], 48)
    b.add(v, [q[::-1] for q in f], TRIM)
    for k in range(40):
        a = 2 * math.pi * k / 40
        p = (math.cos(a) * (gr - 0.08), math.sin(a) * (gr - 0.08))
        b.box((p[0] - 0.02, p[1] - 0.02, height + 0.25), (p[0] + 0.02, p[1] + 0.02, height + 1.25), METAL)
    for z in (height + 0.7, height + 1.25):
        ring = np.array([[math.cos(a) * (gr - 0.08), math.sin(a) * (gr - 0.08), z] for a in np.linspace(0, 2 * math.pi, 41)])
        v, f = meshes.tube(ring, 0.03, 4)
        b.add(v, f, METAL)
    _lantern(b, top_radius * 0.8, height + 0.25, lamp_on)
    s0 = b.count
    bd.wall(b, 1.2, 2.4, [(0.0, 0.0, 1.2, 2.4, 'door')], depth=0.5)
    b.transformed(matrix((-0.6, -radius - 0.05, 1.3)), s0)
    return bd.finish_object(b, 'granite_lighthouse_%d' % seed, mats, scene, tag, at, 0.0)


def _lantern(b, r, z, lamp_on):
    """The lantern room: a low iron wall, sixteen glazed panes between mullions, a
    domed roof with a ventilator ball and a vane."""
    v, f = meshes.lathe([(r, z), (r, z + 0.9)], 16)
    b.add(v, [q[::-1] for q in f], ROOF)
    v, f = meshes.lathe([(r - 0.02, z + 0.9), (r - 0.02, z + 2.7)], 16)
    b.add(v, [q[::-1] for q in f], LAMP if lamp_on else GLASS)
    for k in range(16):
        a = 2 * math.pi * (k + 0.5) / 16
        b.box((math.cos(a) * r - 0.04, math.sin(a) * r - 0.04, z + 0.9), (math.cos(a) * r + 0.04, math.sin(a) * r + 0.04, z + 2.7), ROOF)
    v, f = meshes.lathe([(r + 0.2, z + 2.7), (r + 0.15, z + 2.85), (r * 0.75, z + 3.4), (0.35, z + 3.8), (0.0, z + 3.9)], 32)
    b.add(v, [q[::-1] for q in f], ROOF)
    v, f = meshes.icosphere(0.22, 1)
    b.add(v + (0, 0, z + 4.05), f, ROOF)
    v, f = meshes.tube(np.array([[0, 0, z + 4.2], [0, 0, z + 5.2]]), 0.03, 4)
    b.add(v, f, METAL)
    b.box((0.0, -0.01, z + 4.8), (0.6, 0.01, z + 5.05), METAL)
