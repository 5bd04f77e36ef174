"""Materials of the photo kit: node helpers and surface presets with realistic albedos.

Runs inside Blender. Colours are linear RGB albedos (fresh grass about 0.06-0.12, dry
grass 0.2-0.3, white plaster 0.6-0.75, red brick about 0.2/0.06/0.04, water nearly black).
Every preset varies itself by a seed so that two houses never share one texture offset.
"""
import random

import bpy

# ---------------------------------------------------------------- node helpers

class Graph:
    """A material's node tree with a terse way to add nodes and link them:
    g.node('ShaderNodeMixRGB', blend_type='MULTIPLY', Fac=0.5, Color1=sock, Color2=(1,0,0,1))
    sets a property for every keyword that names one and an input for every other."""

    def __init__(self, tree):
        self.tree = tree
        self.nodes = tree.nodes
        self.links = tree.links

    def node(self, kind, *args, **kw):
        n = self.nodes.new(kind)
        for i, a in enumerate(args):
            self.set_input(n, i, a)
        for k, v in kw.items():
            if hasattr(n, k) and k not in n.inputs.keys():
                setattr(n, k, v)
            else:
                self.set_input(n, k.replace('_', ' ') if k.replace('_', ' ') in n.inputs.keys() else k, v)
        return n

    def set_input(self, n, key, v):
        if v is None:
            return
        sock = n.inputs[key]
        if isinstance(v, bpy.types.NodeSocket):
            self.links.new(v, sock)
        elif isinstance(v, bpy.types.Node):
            self.links.new(v.outputs[0], sock)
        else:
            if isinstance(v, (tuple, list)) and len(v) == 3 and len(sock.default_value) == 4:
                v = (*v, 1.0)
            sock.default_value = v

    def out(self, n, key=0):
        return n.outputs[key]

    # small arithmetic so shader recipes read like formulas
    def math(self, op, a, b=0.0, clamp=False):
        return self.node('ShaderNodeMath', a, b, operation=op, use_clamp=clamp).outputs[0]

    def mix(self, fac, a, b, blend='MIX'):
        return self.node('ShaderNodeMixRGB', fac, a, b, blend_type=blend).outputs[0]

    def ramp(self, fac, stops, interp='LINEAR'):
        n = self.node('ShaderNodeValToRGB', fac)
        cr = n.color_ramp
        cr.interpolation = interp
        for i, (pos, col) in enumerate(stops):
            el = cr.elements[i] if i < 2 else cr.elements.new(pos)
            el.position = pos
            el.color = (*col, 1.0) if len(col) == 3 else col
        return n.outputs[0]

    def noise(self, vec, scale, detail=4.0, rough=0.5, dim='3D', w=0.0, dist=0.0):
        n = self.node('ShaderNodeTexNoise', Vector=vec, Scale=scale, Detail=detail,
                      Roughness=rough, Distortion=dist, noise_dimensions=dim)
        if dim == '4D':
            n.inputs['W'].default_value = w
        return n

    def coords(self, which='Object'):
        return self.node('ShaderNodeTexCoord').outputs[which]

    def attr(self, name, kind='GEOMETRY'):
        return self.node('ShaderNodeAttribute', attribute_name=name, attribute_type=kind)

    def random(self):
        return self.node('ShaderNodeObjectInfo').outputs['Random']

    def bsdf(self, color, rough=0.8, specular=0.3, normal=None, trans=0.0, sss=0.0, metallic=0.0):
        return self.node('ShaderNodeBsdfPrincipled', Base_Color=color, Roughness=rough,
                         Specular=specular, Normal=normal, Transmission=trans, Metallic=metallic,
                         Subsurface=sss)

    def bump(self, height, strength=0.3, distance=0.02, normal=None):
        return self.node('ShaderNodeBump', Strength=strength, Distance=distance, Height=height,
                         Normal=normal).outputs[0]

    def output(self, shader, displacement=None):
        o = self.node('ShaderNodeOutputMaterial', target='CYCLES')
        self.set_input(o, 'Surface', shader)
        if displacement is not None:
            self.set_input(o, 'Displacement', displacement)
        return o


def new_material(name):
    """An empty node material; the caller adds nodes through the returned Graph."""
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    m.node_tree.nodes.clear()
    return m, Graph(m.node_tree)


_cache = {}


def cached(key, make):
    """One material per distinct set of parameters, shared by every part that asks."""
    if key not in _cache:
        _cache[key] = make()
    return _cache[key]


def reset():
    _cache.clear()


def vary(g, color, hue=0.02, sat=0.1, val=0.15, rnd=None):
    """Shifts a colour per object (or per instance) by its random value."""
    rnd = g.random() if rnd is None else rnd
    r2 = g.math('FRACT', g.math('MULTIPLY', rnd, 7.31))
    r3 = g.math('FRACT', g.math('MULTIPLY', rnd, 13.7))
    h = g.math('ADD', 0.5 - hue, g.math('MULTIPLY', rnd, 2 * hue))
    s = g.math('ADD', 1 - sat, g.math('MULTIPLY', r2, 2 * sat))
    v = g.math('ADD', 1 - val, g.math('MULTIPLY', r3, 2 * val))
    return g.node('ShaderNodeHueSaturation', Hue=h, Saturation=s, Value=v, Color=color).outputs[0]


# ---------------------------------------------------------------- simple surfaces

def plain(color, rough=0.7, specular=0.3, name='plain', metallic=0.0):
    def make():
        m, g = new_material(name)
        g.output(g.bsdf(color, rough, specular, metallic=metallic))
        return m
    return cached(('plain', name, tuple(color), rough, specular, metallic), make)


def emission(color, strength, name='lamp'):
    def make():
        m, g = new_material(name)
        g.output(g.node('ShaderNodeEmission', Color=color, Strength=strength))
        return m
    return cached(('emit', name, tuple(color), strength), make)


def glass_pane(tint=(0.02, 0.025, 0.03), name='glass'):
    """Old window glass seen from outside: a dark, slightly wavy mirror (the rooms behind
    are dark), sometimes a curtain-lit pane."""
    def make():
        m, g = new_material(name)
        co = g.coords('Object')
        wav = g.noise(co, 9.0, 2.0)
        rnd = g.random()
        inside = g.mix(g.math('GREATER_THAN', rnd, 0.8), tint, (0.12, 0.1, 0.07))
        sh = g.bsdf(inside, 0.04, 0.6, normal=g.bump(g.out(wav), 0.08, 0.01))
        g.output(sh)
        return m
    return cached(('glass', name, tuple(tint)), make)


def weathered(color, name, rough=0.85, scale=1.0, dirt=0.35, streaks=True, bump=0.2, seed=0,
              moss=0.0, grain=None):
    """A painted or rendered surface with mottling, soot toward the ground, rain
    streaks, darkening in corners (ambient occlusion) and optional moss at the foot."""
    def make():
        m, g = new_material(name)
        co = g.coords('Object')
        off = g.node('ShaderNodeVectorMath', co, (seed * 3.17 % 50, seed * 7.3 % 50, 0), operation='ADD').outputs[0]
        n1 = g.noise(off, 1.3 * scale, 6, 0.6)
        n2 = g.noise(off, 14.0 * scale, 4, 0.55)
        base = vary(g, color, 0.01, 0.08, 0.08)
        mott = g.ramp(g.out(n1), [(0.3, (0.82, 0.8, 0.78)), (0.7, (1.08, 1.05, 1.02))])
        c = g.mix(1.0, base, mott, 'MULTIPLY')
        fine = g.ramp(g.out(n2), [(0.35, (0.9, 0.9, 0.9)), (0.65, (1.04, 1.04, 1.04))])
        c = g.mix(1.0, c, fine, 'MULTIPLY')
        z = g.node('ShaderNodeSeparateXYZ', co).outputs['Z']
        if streaks:
            st = g.node('ShaderNodeTexNoise', Vector=g.node('ShaderNodeVectorMath', off, (6.0, 6.0, 0.25),
                                                            operation='MULTIPLY').outputs[0],
                        Scale=2.5 * scale, Detail=3)
            stf = g.math('MULTIPLY', g.ramp(g.out(st), [(0.55, (0, 0, 0)), (0.8, (1, 1, 1))]), dirt)
            c = g.mix(stf, c, (0.25, 0.23, 0.2), 'MULTIPLY')
        foot = g.math('MULTIPLY', g.math('SUBTRACT', 1.0, g.math('DIVIDE', z, 1.2), clamp=True), dirt * 0.8)
        c = g.mix(foot, c, (0.35, 0.32, 0.27), 'MULTIPLY')
        ao = g.node('ShaderNodeAmbientOcclusion', Distance=0.6, samples=6)
        aof = g.math('MULTIPLY', g.math('SUBTRACT', 1.0, ao.outputs['AO']), 0.5 * dirt + 0.15)
        c = g.mix(aof, c, (0.3, 0.28, 0.24), 'MULTIPLY')
        if moss > 0:
            mn = g.noise(off, 4.0, 5, 0.6)
            mm = g.math('MULTIPLY', g.ramp(g.out(mn), [(0.45, (0, 0, 0)), (0.62, (1, 1, 1))]),
                        g.math('SUBTRACT', 1.0, g.math('DIVIDE', z, 0.8), clamp=True))
            c = g.mix(g.math('MULTIPLY', mm, moss), c, (0.05, 0.08, 0.02))
        if grain is not None:
            gr = g.node('ShaderNodeTexWave', Vector=off, Scale=grain, Distortion=6, Detail=4,
                        wave_type='BANDS', bands_direction='Z')
            c = g.mix(0.25, c, g.ramp(g.out(gr), [(0.0, (0.6, 0.6, 0.6)), (1.0, (1.1, 1.1, 1.1))]), 'MULTIPLY')
        g.output(g.bsdf(c, rough, 0.25, normal=g.bump(g.out(n2), bump, 0.01)))
        return m
    return cached(('weathered', name, tuple(color), rough, scale, dirt, streaks, bump, seed, moss, grain), make)


def brick(color=(0.2, 0.065, 0.04), mortar=(0.3, 0.28, 0.25), name='brick', seed=0, dirt=0.3,
          size=(0.24, 0.075), moss=0.0):
    """Hand-made brick in a running bond: each brick its own shade, slightly rough mortar
    joints set back, soot and rain streaks over the wall."""
    def make():
        m, g = new_material(name)
        co = g.coords('Object')
        # the wall's two horizontal axes folded into one so the bond runs round corners
        sep = g.node('ShaderNodeSeparateXYZ', co)
        u = g.math('ADD', sep.outputs['X'], sep.outputs['Y'])
        uv = g.node('ShaderNodeCombineXYZ', u, sep.outputs['Z'], 0.0).outputs[0]
        off = g.node('ShaderNodeVectorMath', uv, (seed * 1.37 % 9, seed * 0.71 % 9, 0), operation='ADD').outputs[0]
        b = g.node('ShaderNodeTexBrick', Vector=off, Scale=1.0, Mortar_Size=0.012, Brick_Width=size[0],
                   Row_Height=size[1], Bias=0.0, offset=0.5, squash=1.0,
                   Color1=color, Color2=tuple(c * 0.72 for c in color), Mortar=mortar,
                   Mortar_Smooth=0.3)
        n = g.noise(off, 40.0, 3, 0.6)
        c = g.mix(0.3, b.outputs['Color'], g.ramp(g.out(n), [(0.3, (0.7, 0.7, 0.7)), (0.7, (1.2, 1.1, 1.05))]),
                  'MULTIPLY')
        vn = g.noise(off, 0.8, 5, 0.6)
        c = g.mix(g.math('MULTIPLY', g.ramp(g.out(vn), [(0.4, (0, 0, 0)), (0.75, (1, 1, 1))]), dirt), c,
                  (0.4, 0.38, 0.36), 'MULTIPLY')
        z = sep.outputs['Z']
        foot = g.math('MULTIPLY', g.math('SUBTRACT', 1.0, g.math('DIVIDE', z, 1.0), clamp=True), dirt)
        c = g.mix(foot, c, (0.4, 0.38, 0.3), 'MULTIPLY')
        ao = g.node('ShaderNodeAmbientOcclusion', Distance=0.6, samples=6)
        c = g.mix(g.math('MULTIPLY', g.math('SUBTRACT', 1.0, ao.outputs['AO']), 0.45), c, (0.3, 0.3, 0.3), 'MULTIPLY')
        if moss > 0:
            mm = g.math('MULTIPLY', g.ramp(g.out(vn), [(0.5, (0, 0, 0)), (0.7, (1, 1, 1))]),
                        g.math('SUBTRACT', 1.0, g.math('DIVIDE', z, 0.7), clamp=True))
            c = g.mix(g.math('MULTIPLY', mm, moss), c, (0.04, 0.07, 0.02))
        h = g.math('ADD', g.math('MULTIPLY', b.outputs['Fac'], -1.0), g.math('MULTIPLY', g.out(n), 0.3))
        g.output(g.bsdf(c, 0.88, 0.2, normal=g.bump(h, 0.5, 0.008)))
        return m
    return cached(('brick', name, tuple(color), tuple(mortar), seed, dirt, size, moss), make)


def roof_tiles(color=(0.2, 0.06, 0.035), name='tiles', seed=0, moss=0.2, kind='pantile'):
    """Clay tiles or slates: rows across the roof's u axis (uv x runs along the eaves in
    metres, uv y up the slope in metres), every tile its own shade, lichen and moss."""
    def make():
        m, g = new_material(name)
        uv = g.node('ShaderNodeUVMap', uv_map='UVMap').outputs[0]
        off = g.node('ShaderNodeVectorMath', uv, (seed * 0.91 % 7, seed * 0.37 % 7, 0), operation='ADD').outputs[0]
        tw, th = (0.21, 0.32) if kind == 'pantile' else (0.25, 0.2)
        b = g.node('ShaderNodeTexBrick', Vector=off, Scale=1.0, Mortar_Size=0.006, Brick_Width=tw,
                   Row_Height=th, offset=0.5 if kind != 'pantile' else 0.0, Color1=color,
                   Color2=tuple(c * 0.7 for c in color), Mortar=tuple(c * 0.25 for c in color))
        sep = g.node('ShaderNodeSeparateXYZ', off)
        # pantile waves and the overlap step of each course
        wave = g.math('SINE', g.math('MULTIPLY', sep.outputs['X'], 6.2832 / tw))
        course = g.math('FRACT', g.math('DIVIDE', sep.outputs['Y'], th))
        h = g.math('ADD', g.math('MULTIPLY', wave, 0.5 if kind == 'pantile' else 0.0), g.math('MULTIPLY', course, 0.8))
        h = g.math('SUBTRACT', h, g.math('MULTIPLY', b.outputs['Fac'], 0.6))
        c = b.outputs['Color']
        n = g.noise(off, 1.5, 6, 0.6)
        c = g.mix(0.5, c, g.ramp(g.out(n), [(0.3, (0.7, 0.7, 0.68)), (0.7, (1.15, 1.1, 1.05))]), 'MULTIPLY')
        ln = g.noise(off, 6.0, 5, 0.65)
        lich = g.math('MULTIPLY', g.ramp(g.out(ln), [(0.55, (0, 0, 0)), (0.7, (1, 1, 1))]), moss)
        c = g.mix(lich, c, (0.09, 0.1, 0.05))
        ao = g.node('ShaderNodeAmbientOcclusion', Distance=0.5, samples=4)
        c = g.mix(g.math('MULTIPLY', g.math('SUBTRACT', 1.0, ao.outputs['AO']), 0.5), c, (0.2, 0.2, 0.2), 'MULTIPLY')
        g.output(g.bsdf(c, 0.7, 0.3, normal=g.bump(h, 0.6, 0.02)))
        return m
    return cached(('tiles', name, tuple(color), seed, moss, kind), make)


def thatch(color=(0.16, 0.12, 0.07), name='thatch', seed=0, age=0.5):
    """Reed thatch: fine streaks down the slope (uv y), darker weathered grey patches,
    moss toward the eaves."""
    def make():
        m, g = new_material(name)
        uv = g.node('ShaderNodeUVMap', uv_map='UVMap').outputs[0]
        off = g.node('ShaderNodeVectorMath', uv, (seed * 0.3 % 5, seed * 0.7 % 5, 0), operation='ADD').outputs[0]
        st = g.node('ShaderNodeVectorMath', off, (60.0, 2.0, 1.0), operation='MULTIPLY').outputs[0]
        n1 = g.noise(st, 1.0, 8, 0.7)
        n2 = g.noise(off, 0.35, 5, 0.6)
        n3 = g.noise(g.node('ShaderNodeVectorMath', off, (1.0, 6.0, 1.0), operation='MULTIPLY').outputs[0], 0.6, 3, 0.5)
        c = g.mix(g.ramp(g.out(n2), [(0.35, (0, 0, 0)), (0.7, (1, 1, 1))]), color, (0.09, 0.085, 0.075))
        # courses of newer and older reed across the slope, moss low down toward the eaves
        c = g.mix(g.math('MULTIPLY', g.out(n3), 0.5), c, tuple(v * 1.35 for v in color))
        eave = g.math('SUBTRACT', 1.0, g.math('MULTIPLY', g.node('ShaderNodeSeparateXYZ', uv).outputs['Y'], 0.6), clamp=True)
        c = g.mix(g.math('MULTIPLY', eave, 0.45), c, (0.04, 0.06, 0.02))
        c = g.mix(age, color, c)
        c = g.mix(1.0, c, g.ramp(g.out(n1), [(0.2, (0.45, 0.45, 0.45)), (0.8, (1.25, 1.2, 1.1))]), 'MULTIPLY')
        g.output(g.bsdf(c, 0.95, 0.15, normal=g.bump(g.out(n1), 0.8, 0.05)))
        return m
    return cached(('thatch', name, tuple(color), seed, age), make)


def wood(color=(0.12, 0.07, 0.04), name='wood', seed=0, planks=0.18, rough=0.8, tar=False, tar_rough=0.45):
    """Weathered boards: grain along the object's x, plank joints every `planks` metres
    in z, greyed wood or black tar (`tar_rough`: fresh tar shines, old tar is dull)."""
    def make():
        m, g = new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        stretched = g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', sep.outputs['X'], 1.0),
                           g.math('MULTIPLY', sep.outputs['Y'], 1.0),
                           g.math('MULTIPLY', sep.outputs['Z'], 25.0)).outputs[0]
        grain = g.noise(stretched, 3.0 + seed % 3, 6, 0.6)
        joint = g.math('FRACT', g.math('DIVIDE', sep.outputs['Z'], planks))
        jf = g.math('GREATER_THAN', joint, 0.94)
        c = g.mix(1.0, vary(g, color, 0.02, 0.1, 0.2), g.ramp(g.out(grain), [(0.3, (0.7, 0.7, 0.7)), (0.7, (1.2, 1.15, 1.1))]), 'MULTIPLY')
        c = g.mix(jf, c, (0.02, 0.015, 0.01))
        h = g.math('SUBTRACT', g.math('MULTIPLY', g.out(grain), 0.3), jf)
        g.output(g.bsdf(c, tar_rough if tar else rough, 0.3 if tar else 0.25, normal=g.bump(h, 0.4, 0.01)))
        return m
    return cached(('wood', name, tuple(color), seed, planks, rough, tar, tar_rough), make)


def stone(color=(0.3, 0.29, 0.27), name='stone', scale=1.0, seed=0, lichen=0.3, rough=0.85,
          strata=0.0, wet=0.0, var=(0.01, 0.1, 0.12), cracks=0.0, streaks=0.0, flint=0.0):
    """Rock and dressed stone: mottled, optionally cracked (`cracks` 0-1), lichen on top
    faces, bedding bands every `strata` metres, rain streaks down the face (`streaks`
    0-1), thin dark lines of flint nodules every `flint` metres (chalk), and a darker wet
    foot below z = `wet`."""
    def make():
        m, g = new_material(name)
        co = g.coords('Object')
        off = g.node('ShaderNodeVectorMath', co, (seed * 2.1 % 40, seed * 1.3 % 40, seed * 0.7 % 40), operation='ADD').outputs[0]
        n1 = g.noise(off, 0.7 * scale, 8, 0.62)
        n2 = g.noise(off, 6.0 * scale, 6, 0.6)
        vor = g.node('ShaderNodeTexVoronoi', Vector=off, Scale=2.2 * scale, feature='DISTANCE_TO_EDGE')
        crack = g.math('MULTIPLY', g.math('LESS_THAN', vor.outputs['Distance'], 0.02), cracks)
        c = vary(g, color, *var)
        c = g.mix(1.0, c, g.ramp(g.out(n1), [(0.25, (0.6, 0.6, 0.6)), (0.5, (1.0, 1.0, 1.0)), (0.75, (1.3, 1.28, 1.25))]), 'MULTIPLY')
        c = g.mix(1.0, c, g.ramp(g.out(n2), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.12, 1.12, 1.12))]), 'MULTIPLY')
        c = g.mix(crack, c, (0.04, 0.04, 0.04))
        sep = g.node('ShaderNodeSeparateXYZ', co)
        if streaks > 0:
            sv = g.node('ShaderNodeVectorMath', off, (3.0, 3.0, 0.08), operation='MULTIPLY').outputs[0]
            sn = g.noise(sv, 1.5 * scale, 5, 0.6)
            c = g.mix(streaks, c, g.ramp(g.out(sn), [(0.3, (0.55, 0.55, 0.53)), (0.5, (0.95, 0.95, 0.95)), (0.7, (1.1, 1.1, 1.08))]), 'MULTIPLY')
        if flint > 0:
            fz = g.math('ADD', sep.outputs['Z'], g.math('MULTIPLY', g.out(n1), 2.5 * flint))
            line = g.math('LESS_THAN', g.math('FRACT', g.math('DIVIDE', fz, flint)), 0.025)
            dots = g.math('GREATER_THAN', g.out(g.noise(off, 9.0, 3, 0.6)), 0.52)
            c = g.mix(g.math('MULTIPLY', g.math('MULTIPLY', line, dots), 0.7), c, (0.12, 0.12, 0.11))
        if strata > 0:
            band = g.node('ShaderNodeTexWave', Vector=off, Scale=0.25 / strata, Distortion=3, Detail=3,
                          wave_type='BANDS', bands_direction='Z')
            c = g.mix(0.6, c, g.ramp(g.out(band), [(0.2, (0.7, 0.7, 0.7)), (0.8, (1.15, 1.12, 1.1))]), 'MULTIPLY')
        nz = g.node('ShaderNodeSeparateXYZ', g.node('ShaderNodeNewGeometry').outputs['Normal']).outputs['Z']
        ln = g.noise(off, 3.0 * scale, 5, 0.7)
        lich = g.math('MULTIPLY', g.math('MULTIPLY', g.ramp(g.out(ln), [(0.5, (0, 0, 0)), (0.65, (1, 1, 1))]),
                                          g.math('ADD', nz, 0.3, clamp=True)), lichen)
        c = g.mix(lich, c, (0.22, 0.22, 0.15))
        r = rough
        if wet > 0:
            wz = g.math('MULTIPLY', g.math('LESS_THAN', sep.outputs['Z'], wet), 1.0)
            c = g.mix(g.math('MULTIPLY', wz, 0.7), c, (0.05, 0.05, 0.045), 'MULTIPLY')
            r = g.math('ADD', rough, g.math('MULTIPLY', wz, -0.6))
        h = g.math('ADD', g.math('MULTIPLY', g.out(n2), 0.5), g.math('MULTIPLY', crack, -0.6))
        g.output(g.bsdf(c, r, 0.3, normal=g.bump(h, 0.6, 0.03)))
        return m
    return cached(('stone', name, tuple(color), scale, seed, lichen, rough, strata, wet, var, cracks, streaks, flint), make)


def copper(name='copper', seed=0):
    """Verdigris copper roof: pale green with dark streaks and seams."""
    return weathered((0.16, 0.3, 0.22), name, rough=0.6, scale=2.0, dirt=0.45, bump=0.15, seed=seed)


def foliage(color, name, translucent=0.35, var=(0.03, 0.15, 0.25), rough=0.6, back=(1.3, 1.4, 0.6)):
    """Leaves, needles and blades: per-instance colour variation, light through the leaf
    tinted by `back` (a green leaf glows yellow-green; petals and seed heads keep their
    colour with back=(1, 1, 1))."""
    def make():
        m, g = new_material(name)
        c = vary(g, color, *var)
        # within one clump a little variation too, from the position
        n = g.noise(g.coords('Object'), 3.0, 2)
        c = g.mix(1.0, c, g.ramp(g.out(n), [(0.3, (0.85, 0.85, 0.85)), (0.7, (1.1, 1.1, 1.05))]), 'MULTIPLY')
        front = g.bsdf(c, rough, 0.35)
        through = g.node('ShaderNodeBsdfTranslucent', Color=g.mix(1.0, c, back, 'MULTIPLY'))
        sh = g.node('ShaderNodeMixShader', translucent, front, through)
        g.output(sh)
        return m
    return cached(('foliage', name, tuple(color), translucent, var, rough, tuple(back)), make)


def bark(color=(0.09, 0.08, 0.07), name='bark', smooth=False, seed=0, moss=0.0, foot=None, foot_h=3.0):
    """Bark streaked along the trunk; with `foot` (a colour) the lower trunk up to about
    `foot_h` metres turns that colour and breaks into deep plates and fissures, as on
    an old pine or oak, the boundary ragged."""
    def make():
        m, g = new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        st = g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', sep.outputs['X'], 3.0),
                    g.math('MULTIPLY', sep.outputs['Y'], 3.0), g.math('MULTIPLY', sep.outputs['Z'], 0.5)).outputs[0]
        n = g.noise(st, 8.0 if not smooth else 2.0, 6, 0.6)
        c = g.mix(1.0, vary(g, color, 0.02, 0.1, 0.2), g.ramp(g.out(n), [(0.3, (0.55, 0.55, 0.55)), (0.7, (1.25, 1.2, 1.15))]), 'MULTIPLY')
        h = g.out(n)
        strength = 0.6 if not smooth else 0.15
        if foot is not None:
            # plates: long irregular cells (the coordinates warped by noise so no two
            # fissures run alike), each plate its own shade, thin dark fissures between
            warp = g.node('ShaderNodeVectorMath', g.node('ShaderNodeCombineXYZ', sep.outputs['X'], sep.outputs['Y'],
                          g.math('MULTIPLY', sep.outputs['Z'], 0.3)).outputs[0],
                          g.node('ShaderNodeVectorMath', g.noise(co, 3.0, 3, 0.5).outputs['Color'], Scale=0.12,
                                 operation='SCALE').outputs[0], operation='ADD').outputs[0]
            plates = g.node('ShaderNodeTexVoronoi', Vector=warp, Scale=11.0, feature='DISTANCE_TO_EDGE')
            cells = g.node('ShaderNodeTexVoronoi', Vector=warp, Scale=11.0)
            fissure = g.ramp(plates.outputs['Distance'], [(0.0, (1, 1, 1)), (0.045, (0, 0, 0))])
            edge = g.math('ADD', sep.outputs['Z'], g.math('MULTIPLY', g.math('SUBTRACT', g.out(g.noise(co, 0.9, 4, 0.6)), 0.5), 1.2 * foot_h))
            low = g.math('LESS_THAN', edge, foot_h)
            shade = g.ramp(g.node('ShaderNodeSeparateRGB', cells.outputs['Color']).outputs['R'],
                           [(0.0, (0.75, 0.72, 0.7)), (1.0, (1.2, 1.15, 1.1))])
            fc = g.mix(1.0, vary(g, foot, 0.02, 0.1, 0.2), shade, 'MULTIPLY')
            fc = g.mix(fissure, fc, (0.025, 0.02, 0.017))
            c = g.mix(low, c, g.mix(1.0, fc, g.ramp(g.out(n), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.15, 1.1, 1.05))]), 'MULTIPLY'))
            h = g.math('ADD', h, g.math('MULTIPLY', g.math('MULTIPLY', g.math('MINIMUM', plates.outputs['Distance'], 0.12), 5.0), low))
            strength = 0.8
        if moss > 0:
            mn = g.noise(co, 2.0, 4)
            c = g.mix(g.math('MULTIPLY', g.ramp(g.out(mn), [(0.4, (0, 0, 0)), (0.6, (1, 1, 1))]), moss), c, (0.04, 0.07, 0.015))
        g.output(g.bsdf(c, 0.9, 0.2, normal=g.bump(h, strength, 0.01)))
        return m
    return cached(('bark', name, tuple(color), smooth, seed, moss, foot, foot_h), make)


def cloth(color, name='cloth', stripes=None, sheen=0.3):
    """Canvas, sails and clothes; `stripes` (colour, width in metres) paints awning stripes
    along the object's x."""
    def make():
        m, g = new_material(name)
        c = vary(g, color, 0.02, 0.1, 0.12)
        if stripes is not None:
            sc, w = stripes
            x = g.node('ShaderNodeSeparateXYZ', g.coords('Object')).outputs['X']
            s = g.math('GREATER_THAN', g.math('FRACT', g.math('DIVIDE', x, 2 * w)), 0.5)
            c = g.mix(s, c, sc)
        n = g.noise(g.coords('Object'), 30.0, 2)
        sh = g.node('ShaderNodeBsdfPrincipled', Base_Color=c, Roughness=0.9, Specular=0.2, Sheen=sheen,
                    Normal=g.bump(g.out(n), 0.1, 0.005))
        back = g.node('ShaderNodeBsdfTranslucent', Color=c)
        g.output(g.node('ShaderNodeMixShader', 0.2, sh, back))
        return m
    return cached(('cloth', name, tuple(color), stripes, sheen), make)


def fleece(color, name='fleece'):
    """Wool and hide: soft, matt, lumpy, dirtier underneath, every animal its own shade."""
    def make():
        m, g = new_material(name)
        co = g.coords('Object')
        n = g.noise(co, 14.0, 5, 0.7)
        n2 = g.noise(co, 3.0, 4, 0.6)
        c = vary(g, color, 0.02, 0.15, 0.2)
        c = g.mix(1.0, c, g.ramp(g.out(n2), [(0.3, (0.75, 0.73, 0.7)), (0.7, (1.08, 1.06, 1.04))]), 'MULTIPLY')
        z = g.node('ShaderNodeSeparateXYZ', co).outputs['Z']
        c = g.mix(g.math('SUBTRACT', 1.0, g.math('MULTIPLY', g.math('SUBTRACT', z, 0.35), 2.5, clamp=True)), c,
                  (0.12, 0.1, 0.08), 'MULTIPLY')
        sh = g.node('ShaderNodeBsdfPrincipled', Base_Color=c, Roughness=1.0, Specular=0.1, Sheen=1.0,
                    Sheen_Tint=0.5, Normal=g.bump(g.out(n), 0.6, 0.02))
        g.output(sh)
        return m
    return cached(('fleece', name, tuple(color)), make)


def random_seed(seed, name):
    """A Python random generator of its own for one part of one picture."""
    return random.Random('%s:%s' % (seed, name))
