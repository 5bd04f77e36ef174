"""Farmland of the photo kit: a patchwork of fields (wheat, barley, rape, pasture, hay,
ploughed soil) laid on the ground by masks, with tramlines in the cereal, grass margins
along the field edges and hedges of bushes on some boundaries.

Runs inside Blender for the parts; the field layout itself is plain numpy, so a recipe's
height function or masks may use it outside Blender too.
"""
import math

import numpy as np

import noise
import terrain

# crop: (ground surface, share of fields, tramlines)
CROPS = {
    'wheat': ('ripe_wheat', 0.3, True),
    'barley': ('barley', 0.15, True),
    'rape': ('rape_bloom', 0.1, True),
    'pasture': ('pasture', 0.25, False),
    'hay': ('dry_grass', 0.1, False),
    'ploughed': ('soil', 0.1, False),
}


def _s_barley(g, co):
    """Ripening barley seen from afar: paler and greener than wheat, its bent ears
    combed by the wind into soft streaks."""
    n1 = g.noise(co, 0.06, 5, 0.6)
    n2 = g.noise(co, 2.5, 4, 0.6)
    comb = g.noise(g.node('ShaderNodeVectorMath', co, (0.3, 3.0, 1.0), operation='MULTIPLY').outputs[0], 0.4, 4, 0.6)
    col = g.mix(g.out(n1), (0.3, 0.27, 0.11), (0.4, 0.35, 0.16))
    col = g.mix(0.5, col, g.ramp(g.out(comb), [(0.3, (0.85, 0.85, 0.8)), (0.7, (1.1, 1.08, 1.05))]), 'MULTIPLY')
    col = g.mix(0.4, col, g.ramp(g.out(n2), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.1))]), 'MULTIPLY')
    return col, 0.9, g.out(n2)


def _s_pasture(g, co):
    """Grazed pasture: short green grass with darker tussocks and paler worn patches."""
    n1 = g.noise(co, 0.04, 6, 0.6)
    n2 = g.noise(co, 0.35, 6, 0.65)
    n3 = g.noise(co, 2.5, 4, 0.6)
    tus = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=1.6)
    col = g.mix(g.out(n1), (0.05, 0.085, 0.022), (0.12, 0.13, 0.045))
    col = g.mix(g.ramp(g.out(n2), [(0.45, (0, 0, 0)), (0.7, (1, 1, 1))]), col, (0.14, 0.13, 0.06))
    col = g.mix(0.8, col, g.ramp(g.out(n2), [(0.25, (0.6, 0.65, 0.55)), (0.75, (1.2, 1.15, 1.0))]), 'MULTIPLY')
    col = g.mix(0.6, col, g.ramp(tus.outputs['Distance'], [(0.1, (0.65, 0.7, 0.6)), (0.6, (1.1, 1.08, 1.02))]), 'MULTIPLY')
    col = g.mix(0.5, col, g.ramp(g.out(n3), [(0.3, (0.75, 0.75, 0.75)), (0.7, (1.12, 1.12, 1.08))]), 'MULTIPLY')
    return col, 0.9, g.math('ADD', g.out(n3), tus.outputs['Distance'])


def _s_ripe_wheat(g, co):
    """Ripe wheat seen across a field: gold with paler crests where the wind bends the
    ears over, darker hollows, greener patches where it grows thin."""
    n1 = g.noise(co, 0.05, 5, 0.6)
    n2 = g.noise(co, 0.6, 5, 0.6)
    wv = g.node('ShaderNodeTexWave', Vector=co, Scale=0.25, Distortion=6.0, Detail=3, Detail_Scale=1.5,
                wave_type='BANDS', bands_direction='DIAGONAL')
    col = g.mix(g.out(n1), (0.27, 0.18, 0.06), (0.37, 0.26, 0.1))
    col = g.mix(0.5, col, g.ramp(g.out(wv), [(0.2, (0.8, 0.78, 0.74)), (0.8, (1.12, 1.1, 1.06))]), 'MULTIPLY')
    col = g.mix(0.6, col, g.ramp(g.out(n2), [(0.3, (0.78, 0.8, 0.72)), (0.7, (1.1, 1.08, 1.04))]), 'MULTIPLY')
    return col, 0.9, g.math('ADD', g.out(n2), g.math('MULTIPLY', g.out(wv), 0.5))


def _s_rape_bloom(g, co):
    """Rape in flower: yellow over green, the green showing through where the crop is
    thin and along the wind's furrows."""
    n1 = g.noise(co, 0.08, 6, 0.65)
    n2 = g.noise(co, 1.5, 5, 0.6)
    n3 = g.noise(co, 9.0, 3, 0.6)
    col = g.mix(g.ramp(g.out(n1), [(0.3, (0.0, 0.0, 0.0)), (0.65, (1, 1, 1))]), (0.12, 0.13, 0.02), (0.5, 0.38, 0.012))
    col = g.mix(0.5, col, g.ramp(g.out(n2), [(0.3, (0.7, 0.7, 0.6)), (0.7, (1.1, 1.08, 1.0))]), 'MULTIPLY')
    col = g.mix(0.4, col, g.ramp(g.out(n3), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.1))]), 'MULTIPLY')
    return col, 0.8, g.out(n2)


def mown_surface(angle):
    """A surface maker for a mown hay field whose windrows run at `angle` degrees: pale
    cut stubble with the raked rows of drying hay every 6 m, darker and raised."""
    def make(g, co):
        rot = g.node('ShaderNodeVectorRotate', Vector=co, rotation_type='Z_AXIS', Angle=-math.radians(angle))
        sep = g.node('ShaderNodeSeparateXYZ', rot.outputs[0])
        wob = g.noise(co, 0.15, 3, 0.5)
        v = g.math('ADD', sep.outputs['Y'], g.math('MULTIPLY', g.out(wob), 2.0))
        row = g.math('ABSOLUTE', g.math('SUBTRACT', g.math('FRACT', g.math('DIVIDE', v, 6.0)), 0.5))
        rows = g.math('MULTIPLY', g.math('SUBTRACT', 0.5, row), 2.0)
        rows = g.math('POWER', rows, 6.0)
        n1 = g.noise(co, 0.1, 5, 0.6)
        n2 = g.noise(co, 3.0, 5, 0.6)
        stub = g.mix(g.out(n1), (0.16, 0.15, 0.07), (0.22, 0.2, 0.1))
        hay = g.mix(g.out(n2), (0.2, 0.16, 0.07), (0.3, 0.25, 0.12))
        col = g.mix(g.math('MULTIPLY', rows, g.math('ADD', 0.6, g.out(n2))), stub, hay)
        col = g.mix(0.5, col, g.ramp(g.out(n2), [(0.3, (0.8, 0.8, 0.8)), (0.7, (1.1, 1.1, 1.05))]), 'MULTIPLY')
        return col, 0.95, g.math('ADD', g.math('MULTIPLY', rows, 3.0), g.out(n2))
    return make


def _s_woodland(g, co):
    """A wood seen from a kilometre or more: crowns as dark green cells with sunlit
    tops, gaps of shadow between them."""
    v = g.node('ShaderNodeTexVoronoi', Vector=co, Scale=0.12)
    n = g.noise(co, 0.01, 5, 0.6)
    col = g.ramp(v.outputs['Distance'], [(0.0, (0.05, 0.07, 0.025)), (0.5, (0.03, 0.045, 0.018)), (0.9, (0.01, 0.015, 0.008))])
    col = g.mix(0.5, col, g.ramp(g.out(n), [(0.3, (0.7, 0.75, 0.7)), (0.7, (1.2, 1.15, 1.1))]), 'MULTIPLY')
    h = g.math('MULTIPLY', g.math('SUBTRACT', 1.0, v.outputs['Distance']), 4.0)
    return col, 0.9, h


# the surfaces farmland adds to the terrain's (the ground material looks them up there)
terrain.SURFACES.setdefault('barley', _s_barley)
terrain.SURFACES.setdefault('pasture', _s_pasture)
terrain.SURFACES.setdefault('ripe_wheat', _s_ripe_wheat)
terrain.SURFACES.setdefault('rape_bloom', _s_rape_bloom)
terrain.SURFACES.setdefault('woodland', _s_woodland)


class Patchwork:
    """Fields in strips: rows `row` metres wide at `angle` degrees, each row cut into
    fields of irregular length (`length` metres on average), every field given a crop
    by chance (the crops' shares, or `crops` to choose from and their `weights`);
    `fixed` ((x, y), crop) pairs give the field round a point its crop. The boundaries wander a
    little, as old field edges do."""

    def __init__(self, seed, row=90.0, length=220.0, angle=20.0, crops=None, origin=(0.0, 0.0), weights=None,
                 fixed=()):
        self.seed = seed
        self.row = row
        self.length = length
        self.angle = math.radians(angle)
        self.origin = origin
        names = list(crops or CROPS)
        w = np.array([(weights or {}).get(n, CROPS[n][1]) for n in names])
        self.names = names
        self.cum = np.cumsum(w / w.sum())
        self.fixed = {}
        for (x, y), crop in fixed:
            fid = self.cells(np.array([x]), np.array([y]))[0][0]
            self.fixed[fid] = names.index(crop)

    def _uv(self, x, y):
        x = np.asarray(x, float) - self.origin[0]
        y = np.asarray(y, float) - self.origin[1]
        ca, sa = math.cos(self.angle), math.sin(self.angle)
        u = x * ca + y * sa
        v = -x * sa + y * ca
        # wandering boundaries
        v = v + 6.0 * noise.fbm(u, v, 160, 3, 0.5, self.seed + 1)
        u = u + 10.0 * noise.fbm(u, v, 200, 3, 0.5, self.seed + 2)
        return u, v

    def cells(self, x, y):
        """(field id, crop index, distance to the field's edge in metres, u) at points."""
        u, v = self._uv(x, y)
        r = np.floor(v / self.row)
        dv = np.minimum(v - r * self.row, (r + 1) * self.row - v)
        # each row has its own field lengths and offset
        lr = self.length * (0.6 + 0.8 * noise._hash(r, 0 * r, self.seed + 3))
        off = lr * noise._hash(r, 1 + 0 * r, self.seed + 4)
        c = np.floor((u + off) / lr)
        du = np.minimum(u + off - c * lr, (c + 1) * lr - u - off)
        fid = r * 1000 + c
        pick = noise._hash(r, c, self.seed + 5)
        crop = np.searchsorted(self.cum, pick)
        for f, k in self.fixed.items():
            crop = np.where(fid == f, k, crop)
        return fid, np.minimum(crop, len(self.names) - 1), np.minimum(du, dv), u

    def mask(self, crop, margin=1.5):
        """A ground mask (x, y, z -> 0..1) for one crop's fields, leaving a grass margin
        `margin` metres wide at the edges."""
        k = self.names.index(crop)

        def m(x, y, z):
            fid, c, edge, u = self.cells(x, y)
            return (c == k) * noise.smoothstep(margin, margin + 1.0, edge)
        return m

    def tramline_mask(self, crops=('wheat', 'barley', 'rape')):
        """Where the tramlines' bare soil shows (x, y, z -> 0..1)."""
        ks = [self.names.index(c) for c in crops if c in self.names]

        def m(x, y, z):
            fid, c, edge, u = self.cells(x, y)
            _, v = self._uv(x, y)
            t = np.abs(((v + 7.0 * noise._hash(fid, 0 * fid, self.seed + 6)) % 20.0) - 10.0)
            lines = np.clip(1 - np.abs(t - 0.9) / 0.35, 0, 1)
            return lines * np.isin(c, ks) * noise.smoothstep(2.0, 3.0, edge)
        return m

    def edge_points(self, x0, y0, x1, y1, spacing=3.0, share=0.5, rng=None):
        """Points along the field boundaries within a rectangle (for hedges and bushes):
        a grid of candidates kept where a boundary passes, on `share` of the boundaries."""
        rng = rng or np.random.default_rng(self.seed)
        gx, gy = np.meshgrid(np.arange(x0, x1, spacing), np.arange(y0, y1, spacing), indexing='ij')
        x = gx.ravel() + rng.uniform(-spacing / 2, spacing / 2, gx.size)
        y = gy.ravel() + rng.uniform(-spacing / 2, spacing / 2, gx.size)
        fid, c, edge, u = self.cells(x, y)
        keep = (edge < spacing * 0.35) & (noise._hash(np.floor(fid / 7), 0 * fid, self.seed + 9) < share)
        return np.stack([x[keep], y[keep]], 1)

    def ground_layers(self, base='grass', margin=1.5, land=None):
        """Surfaces and masks for terrain.ground: the base (field margins, verges),
        every crop's fields over it, then the tramlines' bare soil; `land` (x, y, z ->
        0..1) keeps the fields to where they may lie (not on the beach)."""
        layers, masks = [base], []
        mown = 'mown_%d' % round(math.degrees(self.angle))
        terrain.SURFACES.setdefault(mown, mown_surface(math.degrees(self.angle)))
        for crop in self.names:
            m = self.mask(crop, margin)
            layers.append(mown if crop == 'hay' else CROPS[crop][0])
            masks.append(m if land is None else (lambda x, y, z, m=m: m(x, y, z) * land(x, y, z)))
        t = self.tramline_mask()
        layers.append('soil')
        masks.append(t if land is None else (lambda x, y, z: t(x, y, z) * land(x, y, z) * 0.6))
        return layers, masks
