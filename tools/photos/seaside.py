"""The seaside of the photo kit: pale dune sand blown into ripples, trodden beach sand,
shell and pebble strands, driftwood and wrack, clay and bird cliffs, seabirds on
ledges and in the air.

Runs inside Blender for the parts; the surfaces are registered with terrain.SURFACES
when this module is imported, so a recipe imports it before laying the ground.
"""
import math

import numpy as np

import materials as mt
import meshes
import noise
import terrain


# ---------------------------------------------------------------- ground surfaces

def _s_dune_sand(g, co):
    """Pale wind-blown dune sand: ripples a hand apart across the wind, darker grey
    patches where dead marram and grit lie, paler crests where the sand is dry and
    loose, small dark specks of plant litter."""
    rip = g.node('ShaderNodeTexWave', Vector=co, Scale=7.0, Distortion=5.0, Detail=3, Detail_Scale=1.5,
                 wave_type='BANDS', bands_direction='X')
    n_far = g.noise(co, 0.05, 5, 0.6)
    n_mid = g.noise(co, 0.4, 5, 0.6)
    n_fine = g.noise(co, 9.0, 4, 0.6)
    specks = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=14.0)
    base = (0.5, 0.44, 0.32)
    col = g.mix(g.out(n_far), base, (0.42, 0.37, 0.27))
    col = g.mix(0.7, col, g.ramp(g.out(n_mid), [(0.3, (0.78, 0.77, 0.75)), (0.7, (1.1, 1.08, 1.04))]), 'MULTIPLY')
    col = g.mix(0.4, col, g.ramp(g.out(n_fine), [(0.3, (0.85, 0.85, 0.85)), (0.7, (1.08, 1.07, 1.05))]), 'MULTIPLY')
    dots = g.math('LESS_THAN', specks.outputs['Distance'], 0.07)
    col = g.mix(g.math('MULTIPLY', dots, 0.6), col, (0.08, 0.07, 0.05))
    h = g.math('ADD', g.math('MULTIPLY', g.out(rip), 1.6), g.math('MULTIPLY', g.out(n_fine), 0.3))
    return col, 0.95, h


def _s_beach_sand(g, co):
    """Dry beach sand above the tide: pale, trodden into footprints and dimples,
    streaks of finer darker sand, scattered shell grit."""
    trod = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=2.6)
    n_far = g.noise(co, 0.04, 5, 0.6)
    n_mid = g.noise(co, 0.6, 5, 0.6)
    grit = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=35.0)
    base = (0.42, 0.38, 0.29)
    col = g.mix(g.out(n_far), base, (0.34, 0.31, 0.24))
    col = g.mix(0.6, col, g.ramp(g.out(n_mid), [(0.3, (0.8, 0.79, 0.76)), (0.7, (1.1, 1.08, 1.05))]), 'MULTIPLY')
    pit = g.ramp(trod.outputs['Distance'], [(0.0, (0.82, 0.8, 0.77)), (0.35, (1.0, 1.0, 1.0))])
    col = g.mix(0.7, col, pit, 'MULTIPLY')
    shell = g.math('LESS_THAN', grit.outputs['Distance'], 0.06)
    col = g.mix(g.math('MULTIPLY', shell, 0.5), col, (0.62, 0.6, 0.56))
    h = g.math('ADD', g.math('POWER', g.math('MINIMUM', trod.outputs['Distance'], 0.45), 0.5),
               g.math('MULTIPLY', g.out(n_mid), 0.4))
    return col, 0.95, h


def _s_clay(g, co):
    """Boulder clay of an eroding cliff: bedded by height (blue-grey till low down,
    brown and ochre clays above, a dark band or two), streaked down the face by runoff,
    lumpy and cracked where it slumps, pebbles and stones sticking out of it."""
    sep = g.node('ShaderNodeSeparateXYZ', co)
    wob = g.noise(co, 0.03, 3, 0.5)
    z = g.math('ADD', sep.outputs['Z'], g.math('MULTIPLY', g.out(wob), 9.0))
    beds = g.ramp(g.math('FRACT', g.math('DIVIDE', z, 46.0)),
                  [(0.0, (0.12, 0.12, 0.115)), (0.22, (0.15, 0.14, 0.13)), (0.3, (0.24, 0.15, 0.08)),
                   (0.52, (0.3, 0.19, 0.1)), (0.58, (0.13, 0.09, 0.06)), (0.64, (0.27, 0.18, 0.1)),
                   (0.86, (0.34, 0.24, 0.13)), (1.0, (0.2, 0.14, 0.08))])
    runs = g.noise(g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', sep.outputs['X'], 1.6),
                          g.math('MULTIPLY', sep.outputs['Y'], 1.6), g.math('MULTIPLY', sep.outputs['Z'], 0.12)).outputs[0],
                   0.6, 5, 0.6)
    lumps = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=1.3)
    stones = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=9.0)
    n = g.noise(co, 2.5, 5, 0.6)
    col = g.mix(1.0, beds, g.ramp(g.out(runs), [(0.3, (0.7, 0.7, 0.7)), (0.7, (1.15, 1.12, 1.1))]), 'MULTIPLY')
    col = g.mix(0.5, col, g.ramp(lumps.outputs['Distance'], [(0.0, (1.12, 1.1, 1.08)), (0.6, (0.8, 0.8, 0.8))]), 'MULTIPLY')
    col = g.mix(0.4, col, g.ramp(g.out(n), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.1))]), 'MULTIPLY')
    pebble = g.math('LESS_THAN', stones.outputs['Distance'], 0.09)
    col = g.mix(g.math('MULTIPLY', pebble, 0.8), col, g.ramp(stones.outputs['Color'], [(0.0, (0.1, 0.1, 0.1)), (1.0, (0.35, 0.33, 0.3))]))
    h = g.math('ADD', g.math('MULTIPLY', lumps.outputs['Distance'], 1.0), g.math('MULTIPLY', g.out(runs), 0.8))
    h = g.math('ADD', h, g.math('MULTIPLY', pebble, 0.4))
    return col, 0.8, h


terrain.SURFACES.setdefault('dune_sand', _s_dune_sand)
terrain.SURFACES.setdefault('clay', _s_clay)
terrain.SURFACES.setdefault('beach_sand', _s_beach_sand)


# ---------------------------------------------------------------- plants of the dunes

def marram_mesh(rng, blades=160, height=0.8, width=0.006, spread=0.15, wind=0.0, bend=0.55):
    """A marram tussock: many stiff, rolled grey-green blades from a tight base, all
    bent the same way by the sea wind (azimuth `wind`, radians), some dead and bleached
    (slot 1), a few flowering spikes (slot 2)."""
    import vegetation as veg
    b = meshes.MeshBuilder()
    for _ in range(blades):
        h = height * rng.uniform(0.45, 1.1)
        az = wind + rng.normal(0, 0.6)
        lean = bend * rng.uniform(0.3, 1.2)
        segs = 5
        base = np.array([rng.normal(0, spread), rng.normal(0, spread), 0.0])
        ca, sa = math.cos(az), math.sin(az)
        w = width * rng.uniform(0.7, 1.3)
        verts = []
        for i in range(segs + 1):
            t = i / segs
            off = lean * h * t * t
            c = base + (ca * off, sa * off, h * t * (1 - 0.3 * lean * t * t))
            ww = w * (1 - 0.85 * t) * 0.5
            verts += [c + (-sa * ww, ca * ww, 0), c + (sa * ww, -ca * ww, 0)]
        faces = [(2 * i, 2 * i + 1, 2 * i + 3, 2 * i + 2) for i in range(segs)]
        b.add(verts, faces, 1 if rng.uniform() < 0.22 else 0)
    for _ in range(int(rng.integers(0, 3))):
        base = np.array([rng.normal(0, spread * 0.5), rng.normal(0, spread * 0.5), 0.0])
        top = base + (rng.normal(0, 0.05), rng.normal(0, 0.05), height * rng.uniform(0.7, 0.95))
        v, f = meshes.tube(np.linspace(base, top, 3), 0.002, 3)
        b.add(v, f, 1)
        v, f = meshes.tube(np.linspace(top, top + (0.01, 0.0, 0.13), 4), [0.003, 0.0045, 0.004, 0.0015], 4)
        b.add(v, f, 2)
    del veg
    return b


def _register_plants():
    import vegetation as veg
    veg.PLANTS.setdefault('marram_tussock', (
        marram_mesh, {}, lambda: [mt.foliage((0.16, 0.19, 0.11), 'marram_green', 0.25, (0.04, 0.25, 0.3)),
                                  mt.foliage((0.36, 0.32, 0.22), 'marram_dead', 0.25, (0.03, 0.2, 0.25), back=(1.1, 1.05, 0.95)),
                                  mt.foliage((0.42, 0.38, 0.28), "marram_spike", 0.3, (0.03, 0.2, 0.2), back=(1.1, 1.05, 0.95))]))


_register_plants()
