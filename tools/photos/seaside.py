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
                  [(0.0, (0.15, 0.15, 0.145)), (0.2, (0.2, 0.19, 0.17)), (0.3, (0.3, 0.22, 0.13)),
                   (0.5, (0.36, 0.27, 0.16)), (0.56, (0.14, 0.12, 0.1)), (0.62, (0.33, 0.25, 0.15)),
                   (0.86, (0.4, 0.31, 0.19)), (1.0, (0.26, 0.2, 0.13))])
    # slumped mud, damp seeps and patches of weed and grass break the beds up
    blot = g.noise(co, 0.15, 5, 0.6)
    beds = g.mix(g.ramp(g.out(blot), [(0.4, (0, 0, 0)), (0.65, (0.7, 0.7, 0.7))]), beds, (0.15, 0.13, 0.11))
    weed = g.noise(co, 0.35, 5, 0.65)
    beds = g.mix(g.ramp(g.out(weed), [(0.6, (0, 0, 0)), (0.72, (0.85, 0.85, 0.85))]), beds, (0.07, 0.085, 0.035))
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


# ---------------------------------------------------------------- cliffs

def clay_material(name='clay_face'):
    """The clay surface as a material of its own, for a cliff face built as a wall."""
    return terrain.ground_material(['clay'], name)


def _ledge_z(S, k, z0, seed):
    """The height of ledge k along the cliff: it rises and falls a little with the beds."""
    return z0 + 1.5 * noise.fbm(S, 0 * S, 60, 3, 0.5, seed + 60 + k)


def _ledge_width(S, k, w, seed):
    """The width of ledge k along the cliff: broad shelves, narrow ones, none."""
    return w * np.clip(0.6 + 1.6 * noise.fbm(S, 0 * S, 25, 3, 0.5, seed + 40 + k), 0.0, 1.6)


def _ledge_offset(S, Z, ledges, seed):
    """How far the face stands back (metres) at distance S along the cliff and height Z:
    above each ledge the rock steps back by the ledge's width, so the face is a stack
    of shelves."""
    d = np.zeros(np.broadcast(S, Z).shape)
    for k, (z0, w) in enumerate(ledges):
        zk = _ledge_z(S, k, z0, seed)
        d = d + _ledge_width(S, k, w, seed) * noise.smoothstep(zk, zk + 0.6, Z)
    return d


class LedgedCliff:
    """A sheer sea cliff of hard rock stepped by ledges: a vertical sheet along the plan
    (land on the left of the walk) from `base` to `top`, roughened by `rough` metres of
    noise, stepping back by each ledge (height, width) of `ledges`. `perches` gives
    points on the shelves for the birds."""

    def __init__(self, scene, plan, top, base=-2.0, ledges=(), material=None, rough=2.0, seed=0, tag='cliff',
                 step=0.5, name='bird_cliff'):
        plan = np.asarray(plan, float)
        seg = np.hypot(*np.diff(plan, axis=0).T)
        cum = np.concatenate([[0], np.cumsum(seg)])
        self.s = np.linspace(0, cum[-1], max(2, int(cum[-1] / step)))
        self.px, self.py = np.interp(self.s, cum, plan[:, 0]), np.interp(self.s, cum, plan[:, 1])
        tx, ty = np.gradient(self.px), np.gradient(self.py)
        tl = np.hypot(tx, ty) + 1e-9
        self.nx, self.ny = ty / tl, -tx / tl
        self.ledges, self.seed, self.rough = list(ledges), seed, rough
        tops = top(self.s) if callable(top) else np.full(len(self.s), float(top))
        v = np.linspace(0, 1, max(2, int((tops.max() - base) / step)))
        S, V = np.meshgrid(self.s, v, indexing='ij')
        Z = base + V * (tops[:, None] - base)
        d = self.offset(S, Z) - rough * noise.smoothstep(0.9, 1.0, V)
        X, Y = self.px[:, None] + self.nx[:, None] * d, self.py[:, None] + self.ny[:, None] * d
        faces = meshes.grid(len(v), len(self.s))[:, ::-1]
        mat = material or bird_rock_material(ledges)
        meshes.mesh_object(name, np.stack([X.ravel(), Y.ravel(), Z.ravel()], 1), faces, mat, tag=scene.tag(tag),
                           smooth=True)

    def offset(self, S, Z):
        d = self.rough * 2 * noise.fbm(S, Z * 0.5, 14, 5, 0.55, self.seed)
        d += self.rough * 0.4 * noise.fbm(S, Z, 3, 3, 0.5, self.seed + 1)
        return d - _ledge_offset(S, Z, self.ledges, self.seed)

    def point(self, S, Z, out=0.0):
        """The face's point at distance S along and height Z, moved `out` metres seaward."""
        d = self.offset(S, Z) + out
        return (np.interp(S, self.s, self.px) + np.interp(S, self.s, self.nx) * d,
                np.interp(S, self.s, self.py) + np.interp(S, self.s, self.ny) * d)

    def perches(self, rng, per_metre=1.0, min_width=0.4):
        """Points on the ledges where birds stand, in colonies: dense on broad shelves,
        none on narrow ones."""
        out = []
        for k, (z0, w) in enumerate(self.ledges):
            n = rng.poisson(per_metre * self.s[-1])
            S = rng.uniform(0, self.s[-1], n)
            wk = _ledge_width(S, k, w, self.seed)
            colony = noise.fbm(S, 0 * S + k, 12, 3, 0.5, self.seed + 80 + k) > -0.05
            S = S[(wk > min_width) & colony]
            zk = _ledge_z(S, k, z0, self.seed)
            x, y = self.point(S, zk + 0.7, rng.uniform(0.15, 0.6, len(S)) * _ledge_width(S, k, w, self.seed))
            out.append(np.stack([x, y, zk + 0.35], 1))
        return np.concatenate(out) if out else np.zeros((0, 3))


def bird_rock_material(ledges, colour=(0.09, 0.085, 0.08), name='bird_rock'):
    """Dark sea-cliff rock whitened by the birds: guano in bands along the ledges and
    running down the face below them, grey-green lichen and cushions of grass and
    sea pinks higher up, a black wet foot where the spray reaches."""
    def make():
        m, g = mt.new_material(name)
        co = g.coords('Object')
        sep = g.node('ShaderNodeSeparateXYZ', co)
        z = sep.outputs['Z']
        n1 = g.noise(co, 0.4, 6, 0.62)
        n2 = g.noise(co, 3.0, 5, 0.6)
        crack = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=0.9, feature='DISTANCE_TO_EDGE')
        c = mt.vary(g, colour, 0.02, 0.1, 0.1)
        c = g.mix(1.0, c, g.ramp(g.out(n1), [(0.25, (0.55, 0.55, 0.55)), (0.75, (1.5, 1.45, 1.4))]), 'MULTIPLY')
        c = g.mix(1.0, c, g.ramp(g.out(n2), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.15, 1.15, 1.15))]), 'MULTIPLY')
        c = g.mix(g.math('LESS_THAN', crack.outputs['Distance'], 0.025), c, (0.02, 0.02, 0.02))
        drip = g.noise(g.node('ShaderNodeCombineXYZ', g.math('MULTIPLY', sep.outputs['X'], 3.0),
                              g.math('MULTIPLY', sep.outputs['Y'], 3.0), g.math('MULTIPLY', z, 0.15)).outputs[0], 0.7, 4, 0.6)
        white = 0.0
        for z0, w in ledges:
            below = g.math('MULTIPLY', g.math('LESS_THAN', z, z0 + 1.6),
                           g.math('GREATER_THAN', z, g.math('SUBTRACT', z0 - 1.5, g.math('MULTIPLY', g.out(drip), 9.0))))
            white = g.math('MAXIMUM', white, below) if not isinstance(white, float) else below
        spots = g.ramp(g.out(g.noise(co, 1.1, 5, 0.6)), [(0.4, (0, 0, 0)), (0.6, (1, 1, 1))])
        spots = g.node('ShaderNodeSeparateXYZ', spots).outputs['X']
        gw = g.math('MULTIPLY', white, spots) if not isinstance(white, float) else 0.0
        c = g.mix(gw, c, (0.62, 0.61, 0.55))
        lich = g.ramp(g.out(g.noise(co, 1.7, 5, 0.6)), [(0.55, (0, 0, 0)), (0.7, (0.6, 0.6, 0.6))])
        c = g.mix(g.node('ShaderNodeSeparateXYZ', lich).outputs['X'], c, (0.16, 0.17, 0.12))
        wet = g.math('LESS_THAN', g.math('ADD', z, g.math('MULTIPLY', g.out(n2), 2.0)), 3.5)
        c = g.mix(g.math('MULTIPLY', wet, 0.7), c, (0.02, 0.022, 0.02))
        h = g.math('ADD', g.out(n2), g.math('MULTIPLY', crack.outputs['Distance'], 2.0))
        g.output(g.bsdf(c, g.math('SUBTRACT', 0.85, g.math('MULTIPLY', wet, 0.5)), 0.3, normal=g.bump(h, 0.7, 0.05)))
        return m
    return mt.cached(('bird_rock', name, tuple(ledges), tuple(colour)), make)


# ---------------------------------------------------------------- seabirds

def auk_mesh(rng):
    """A guillemot standing upright on a ledge: dark brown back and head, white front,
    a pointed bill."""
    b = meshes.MeshBuilder()
    v, f = meshes.icosphere(1.0, 2)
    body = v * (0.09, 0.075, 0.17) + (0, 0, 0.17)
    b.add(body, f, 0)
    front = v * (0.07, 0.068, 0.14) + (0.03, 0, 0.15)
    b.add(front, f, 1)
    b.add(v * (0.05, 0.045, 0.05) + (0.02, 0, 0.35), f, 0)
    bill, bf = meshes.tube(np.array([[0.06, 0, 0.35], [0.12, 0, 0.345]]), [0.012, 0.003], 4)
    b.add(bill, bf, 0)
    return b


def seabirds(scene, points, seed=0, tag='seabirds', share_auks=0.6):
    """Birds on the ledges of a bird cliff: upright guillemots and sitting kittiwakes,
    packed in colonies, most facing the rock or the sea."""
    import harbour
    name = 'src_seabirds_%d' % seed
    col = meshes.collection(name, hidden=True)
    rng = np.random.default_rng(seed)
    dark = mt.plain((0.025, 0.022, 0.02), 0.6, 0.3, 'auk_dark')
    white = mt.plain((0.7, 0.7, 0.68), 0.6, 0.3, 'auk_white')
    for i in range(2):
        auk_mesh(rng).build('auk_%d_%d' % (seed, i), [dark, white], col=name, tag=scene.tag(tag), smooth=True)
    gm = [mt.plain((0.72, 0.72, 0.7), 0.6, 0.3, 'gull_white'), mt.plain((0.4, 0.42, 0.44), 0.6, 0.3, 'kittiwake_grey'),
          mt.plain((0.55, 0.5, 0.1), 0.5, 0.3, 'kittiwake_bill'), mt.plain((0.02, 0.02, 0.02), 0.6, 0.3, 'gull_tip'),
          mt.plain((0.02, 0.02, 0.02), 0.6, 0.3, 'kittiwake_leg')]
    for i in range(2):
        harbour.gull_mesh(rng, False).build('kittiwake_%d_%d' % (seed, i), gm, col=name, tag=scene.tag(tag), smooth=True)
    pts = np.asarray(points, float).reshape(-1, 3)
    n = len(pts)
    kind = np.where(rng.uniform(0, 1, n) < share_auks, rng.integers(0, 2, n), 2 + rng.integers(0, 2, n))
    rot = np.stack([np.zeros(n), np.zeros(n), rng.uniform(0, 2 * math.pi, n)], 1)
    scale = np.where(kind < 2, 1.0, 0.75) * rng.uniform(0.9, 1.1, n)
    return meshes.instance_points('seabirds_%d' % seed, pts, col, kind, rot, scale, tag=scene.tag(tag))
