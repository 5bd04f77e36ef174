"""One recipe per place: which kind of scene shows the sight and how it is lit.

Recipe n follows the motif of row n of assets/places.tsv. sun = (elevation in
degrees, azimuth relative to the view: 0 is straight ahead, 180 behind the
camera). Parts are placed relative to the sight's focus point.
"""
import math
import numpy as np

# ---- reusable parts ----------------------------------------------------------
LH_WHITE = 'Lighthouse(24, 3.0, srgb <0.93,0.92,0.88>, srgb <0.15,0.15,0.15>, 0)'
LH_BANDS = 'Lighthouse(30, 3.4, srgb <0.95,0.95,0.92>, srgb <0.08,0.08,0.08>, 3)'
LH_RED = 'Lighthouse(20, 2.8, srgb <0.93,0.92,0.88>, srgb <0.72,0.1,0.07>, 2)'
KEEPER = ('House(11, 7, 1, 4, T_Plaster(C_White), T_RoofTileVar)', -15, -4, 90)
KEEPER_Y = ('House(10, 7, 1, 4, T_Plaster(C_Ochre), T_RoofTileVar)', 16, 2, 0)


def stones_ring(n, rad, h=1.6, ship=False):
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        if ship:
            x, z = rad * math.cos(a), rad * 0.32 * math.sin(a)
            hh = h * (1.0 + 0.9 * abs(math.cos(a)) ** 6)
        else:
            x, z = rad * math.cos(a), rad * math.sin(a)
            hh = h
        out.append(('Standing_Stone(%.2f)' % hh, x, z, math.degrees(-a) + 90))
    return out


def scatter_fn(obj, n, region, size=(0.8, 1.2), min_h=0.3):
    def f(sc, r, fx, fz):
        from kinds import scatter
        x0, x1, z0, z1 = region
        scatter(sc, obj, n, (fx + x0, fx + x1, fz + z0, fz + z1), size=size, min_h=min_h)
    return f


def raw(text):
    def f(sc, r, fx, fz):
        sc.add(text)
    return f


def row_fn(x0, z0, n, rot=0.0, floors=(1, 2), gable=False, colours=None, depth=8.0, y=None):
    def f(sc, r, fx, fz):
        from kinds import town_row
        sc.add('union {')
        town_row(sc, 0, 0, n, floors=floors, gable=gable, colours=colours, depth=depth)
        yy = sc.h(fx + x0, fz + z0) if y is None else y
        sc.add('rotate <0, %.1f, 0> translate <%.1f, %.2f, %.1f> }' % (rot, fx + x0, yy, fz + z0))
    return f


def houses_fn(n, region, kinds=('tile',), size=(8, 14)):
    """Scattered village houses: tile, thatch, timber."""
    def f(sc, r, fx, fz):
        rng = sc.rng
        x0, x1, z0, z1 = region
        k = 0
        for _ in range(n * 5):
            if k >= n:
                break
            x, z = fx + rng.uniform(x0, x1), fz + rng.uniform(z0, z1)
            if sc.h(x, z) < 1.0 or (x - fx) ** 2 + (z - fz) ** 2 < 25 ** 2:
                continue
            w = rng.uniform(*size)
            kind = kinds[int(rng.integers(0, len(kinds)))]
            c = ['C_White', 'C_Ochre', 'C_Falu', 'C_Cream', 'C_Pink'][int(rng.integers(0, 5))]
            if kind == 'thatch':
                obj = 'Timber_House(%.1f, 7, 4, %s, T_RoofTileVar, 1)' % (w, c)
            elif kind == 'timber':
                obj = 'Timber_House(%.1f, 7, 4, %s, T_RoofTileVar, 0)' % (w, c)
            else:
                obj = 'House(%.1f, 8, %d, 4.5, T_Plaster(%s), %s)' % (w, 1 + int(rng.integers(0, 2)), c, ['T_RoofTileVar', 'T_Slate'][int(rng.integers(0, 2))])
            sc.put(obj, x, z, rot=rng.uniform(-20, 20) + 90 * int(rng.integers(0, 2)))
            k += 1
    return f


def figures_fn(n, region, colours=('<0.2,0.25,0.45>', '<0.6,0.15,0.1>', '<0.3,0.3,0.3>', '<0.8,0.7,0.4>', '<0.15,0.4,0.25>')):
    def f(sc, r, fx, fz):
        rng = sc.rng
        x0, x1, z0, z1 = region
        for i in range(n):
            x, z = fx + rng.uniform(x0, x1), fz + rng.uniform(z0, z1)
            sc.put('Figure(srgb %s)' % colours[i % len(colours)], x, z, rot=rng.uniform(0, 360))
    return f


def animals_fn(obj, n, region, min_h=0.5):
    return scatter_fn(obj, n, region, size=(0.85, 1.15), min_h=min_h)


SHEEP = 'Animal(1.3, srgb <0.86,0.84,0.78>, srgb <0.15,0.13,0.12>)'
COW = 'Animal(2.3, srgb <0.45,0.28,0.18>, srgb <0.9,0.88,0.85>)'
GOAT = 'Animal(1.2, srgb <0.75,0.68,0.58>, srgb <0.3,0.25,0.2>)'
DEER = 'Animal(2.0, srgb <0.52,0.32,0.18>, srgb <0.42,0.26,0.15>)'

HEDGE = 'box { <-1, 0, -0.6>, <1, 1.2, 0.6> T_Foliage(srgb <0.12,0.26,0.08>, srgb <0.22,0.38,0.12>) }'


def parterre_fn(w, d, z0=0.0, flowers=('<0.85,0.15,0.2>', '<0.95,0.8,0.2>', '<0.6,0.3,0.7>'), hedge_h=1.0):
    """Formal beds of clipped box hedges and flowers between gravel paths."""
    def f(sc, r, fx, fz):
        y = sc.h(fx, fz + z0)
        sc.add('box { <%.1f, %.2f, %.1f>, <%.1f, %.2f, %.1f> texture { T_Gravel } }' % (fx - w / 2, y - 1, fz + z0 - d / 2, fx + w / 2, y + 0.04, fz + z0 + d / 2))
        nx, nz = 4, 3
        bw, bd = w / nx - 3, d / nz - 3
        k = 0
        for i in range(nx):
            for j in range(nz):
                cx = fx - w / 2 + (i + 0.5) * w / nx
                cz = fz + z0 - d / 2 + (j + 0.5) * d / nz
                col = flowers[k % len(flowers)]
                k += 1
                sc.add('union { difference { box { <-%.2f, 0, -%.2f>, <%.2f, %.2f, %.2f> } box { <-%.2f, 0.2, -%.2f>, <%.2f, 2, %.2f> } '
                       'T_Foliage(srgb <0.10,0.24,0.07>, srgb <0.20,0.36,0.10>) } '
                       'box { <-%.2f, 0, -%.2f>, <%.2f, %.2f, %.2f> texture { pigment { granite scale 0.15 color_map { [0 srgb %s] [0.6 srgb %s] [0.6 srgb <0.2,0.35,0.1>] [1 srgb <0.25,0.4,0.12>] } } normal { granite 1.5 scale 0.1 } finish { F_Leaf } } } '
                       'translate <%.2f, %.2f, %.2f> }'
                       % (bw / 2, bd / 2, bw / 2, hedge_h, bd / 2, bw / 2 - 0.5, bd / 2 - 0.5, bw / 2 - 0.5, bd / 2 - 0.5,
                          bw / 2 - 0.5, bd / 2 - 0.5, bw / 2 - 0.5, hedge_h * 0.6, bd / 2 - 0.5, col, col, cx, y, cz))
    return f


def avenue_fn(x, z0, z1, step=12, scale=1.0, kind='broad'):
    def f(sc, r, fx, fz):
        z = z0
        i = 0
        while z < z1:
            for s in (-1, 1):
                sc.put('TreeV_%s%d' % (kind, i % 6), fx + s * x, fz + z, rot=i * 47, scale=scale)
            z += step
            i += 1
    return f


def water_fn(y=0.0):
    return raw('')


P = {}

# ---- the capital -------------------------------------------------------------
P[0] = dict(kind='sight', terrain='flat', tkw=dict(relief=2), pad=170, pad_h=6.0, trees=200, clear=150, far=900,
            season='summer', weather='clear', sun=(40, -140), sea=False,
            parts=[('Palace_Block(70, 16, 3, T_Plaster(C_Cream), T_Copper, 6)', 0, 30),
                   ('Palace_Block(24, 18, 3, T_Plaster(C_Cream), T_Copper, 8)', 0, 29),
                   ('Portico(16, 12.6, 6, T_Plaster(C_White))', 0, 20),
                   ('Dome(6.5, T_Plaster(C_Cream), T_Copper)', 0, 30, 0, 14.8),
                   ('Palace_Block(40, 14, 2, T_Plaster(C_Cream), T_Copper, 5)', -48, 8, 90),
                   ('Palace_Block(40, 14, 2, T_Plaster(C_Cream), T_Copper, 5)', 48, 8, -90),
                   ('union { box { <-0.7, 0, -0.7>, <0.7, 2.6, 0.7> } texture { pigment { gradient x color_map { [0 srgb <0.55,0.1,0.08>] [0.5 srgb <0.55,0.1,0.08>] [0.5 srgb 0.9] [1 srgb 0.9] } scale 0.35 } finish { F_Wall } } }', -7, 14),
                   ('union { box { <-0.7, 0, -0.7>, <0.7, 2.6, 0.7> } texture { pigment { gradient x color_map { [0 srgb <0.55,0.1,0.08>] [0.5 srgb <0.55,0.1,0.08>] [0.5 srgb 0.9] [1 srgb 0.9] } scale 0.35 } finish { F_Wall } } }', 7, 14),
                   ('Figure(srgb <0.08,0.08,0.12>)', -5, 13), ('Figure(srgb <0.08,0.08,0.12>)', 5, 13)],
            extra=[raw('box { <-60, 5.0, -80>, <60, 6.04, 160> texture { T_Cobble } }'),
                   figures_fn(8, (-30, 30, -40, -10), colours=('<0.08,0.08,0.12>', '<0.25,0.2,0.18>', '<0.5,0.45,0.4>'))],
            cam=(95, -18, 2.0, 52, 2), target_h=10)
P[1] = dict(kind='harbour', season='spring', weather='cumulus', sun=(22, -130), width=34, boats=9, boat_kinds=[2],
            boat_len=(4, 6), floors=(3, 4), gable=True,
            extra=[raw('object { Church(34, 12, T_Brick(C_RedBrick), T_RoofTileVar, 30, 1) rotate <0, 180, 0> translate <20, 1.6, 45> }')],
            loc=(-60, 3.6, -15), look=(15, 22, 40), angle=56)
P[2] = dict(kind='square', size=70, season='autumn', weather='clear', sun=(9, -120), warmth=0.8,
            colours=['C_Cream', 'C_Ochre', 'C_White'], floors=(3, 4),
            extra=[raw('union { object { Palace_Block(30, 26, 2, T_Plaster(C_White), T_Slate, 3) } object { Portico(20, 8.4, 8, T_Plaster(C_White)) translate <0, 0, -13> } '
                       'object { Dome(10, T_Plaster(C_White), T_Copper) translate <0, 13.5, 0> } translate <10, 0, 60> }'),
                   raw('box { <-35, 0, 20>, <60, 0.02, 70> texture { T_Granite } }')],
            loc=(-10, 1.7, -55), look=(8, 16, 45), angle=60)
P[3] = dict(kind='square', size=56, season='summer', weather='cumulus', sun=(55, -150), floors=(3, 4),
            extra=[raw('object { Fountain(3.5) translate <0, 0, 6> }')] + [raw('object { Stall(srgb %s, srgb <0.95,0.95,0.9>) rotate <0, %d, 0> translate <%.1f, 0, %.1f> }' % (c, a, x, z))
                   for c, a, x, z in [('<0.8,0.1,0.1>', 10, -14, 0), ('<0.1,0.3,0.7>', -5, -8, 14), ('<0.1,0.5,0.2>', 20, 12, 12), ('<0.8,0.5,0.1>', -15, 14, -4), ('<0.8,0.1,0.1>', 0, -2, 20), ('<0.5,0.1,0.5>', 30, 6, -10)]]
                  + [figures_fn(30, (-20, 20, -18, 22))],
            loc=(-14, 2.2, -18), look=(5, 5, 12), angle=62)
P[4] = dict(kind='sight', terrain='flat', tkw=dict(relief=1), pad=120, trees=180, clear=110, season='summer', weather='cumulus',
            sun=(45, -120), sea=False,
            parts=[('union { cylinder { 0, <0, 0.6, 0>, 6 texture { T_Granite } } #local K = 0; #while (K < 8) cylinder { <5.4, 0.6, 0>, <5.4, 5.5, 0>, 0.3 rotate <0, K * 45, 0> texture { T_WhiteWood } } #local K = K + 1; #end '
                    'object { Dome(6, T_WhiteWood, T_Copper) scale <1, 0.6, 1> translate <0, 5.5, 0> } }', 0, 45)],
            extra=[parterre_fn(70, 60, z0=-10), avenue_fn(42, -40, 60, step=9, scale=0.55, kind='conifer')],
            cam=(55, 0, 4.5, 58, -4), target_h=2)
P[5] = dict(kind='sight', terrain='flat', tkw=dict(relief=1), pad=200, pad_h=4.0, trees=60, clear=180, season='winter', weather='clear',
            sun=(14, -130), sea=False,
            parts=[('Round_Tower(7, 38, T_Brick(C_RedBrick), T_Copper, 1)', 0, 0)],
            extra=[row_fn(-120, -10 - 22 * i, 22, rot=0, floors=(2, 3), gable=(i % 2 == 0), depth=9) for i in range(5)] +
                  [row_fn(-120, 30 + 22 * i, 22, rot=0, floors=(2, 3), gable=(i % 2 == 1), depth=9) for i in range(4)],
            cam=(150, -10, 16, 44, 4), target_h=24)
P[6] = dict(kind='harbour', season='summer', weather='cumulus', sun=(24, -110), width=60, boats=5, boat_kinds=[3],
            boat_len=(34, 42), floors=(4, 5), gable=True, colours=['C_Ochre', 'C_Falu', 'C_Cream'], depth=14,
            loc=(-80, 3.5, -8), look=(0, 14, 25), angle=58, cloud_scale=1.3)
P[7] = dict(kind='sight', terrain='flat', tkw=dict(relief=1), pad=120, pad_h=4.0, trees=150, clear=100, season='spring', weather='broken',
            sun=(35, -150), sea=False,
            parts=[('Palace_Block(60, 20, 2, T_Sandstone, T_Slate, 6)', 0, 30),
                   ('Portico(22, 9, 8, T_Sandstone)', 0, 20, 0, 3.2),
                   ('union { #local K = 0; #while (K < 10) box { <-13 + K * 0.2, K * 0.32, -K * 0.45>, <13 - K * 0.2, K * 0.32 + 0.32, -K * 0.45 + 0.45> } #local K = K + 1; #end texture { T_Granite } }', 0, 20, 180),
                   ('union { box { <-0.8, 0, -0.8>, <0.8, 2.2, 0.8> texture { T_Granite } } object { Figure(srgb <0.75,0.78,0.74>) scale 1.4 translate <0, 2.2, 0> } }', -20, 0),
                   ('union { box { <-0.8, 0, -0.8>, <0.8, 2.2, 0.8> texture { T_Granite } } object { Figure(srgb <0.75,0.78,0.74>) scale 1.4 translate <0, 2.2, 0> } }', 20, 0)],
            extra=[raw('box { <-4, 4.0, -60>, <4, 4.04, 20> texture { T_Gravel } }')],
            cam=(85, 14, 1.7, 50, 0), target_h=8)
P[8] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 0), lake_radius=(40, 2000), relief=3, bank=3), pad=0, trees=40, clear=60,
            season='autumn', weather='mist', sun=(5, -20), warmth=0.5, wave=0.05, haze=700,
            parts=[('Arch_Bridge(3, 16, 8, 9, T_Stone(srgb <0.62,0.58,0.52>))', 0, 60, 90, -0.01)],
            extra=[row_fn(-75, -100, 30, rot=-90, floors=(3, 4), gable=True, depth=10),
                   row_fn(75, 300, 30, rot=90, floors=(3, 4), gable=True, depth=10)] +
                  [raw('union { cylinder { 0, <0, 3, 0>, 0.08 } sphere { <0, 3.2, 0>, 0.25 texture { pigment { srgb <1,0.85,0.5> } finish { emission 1.5 } } } texture { T_Tar } translate <%.1f, 9, %.1f> }' % (x, 60 + z)) for x in (-24, -8, 8, 24) for z in (-4.2, 4.2)],
            cam=(120, 180 + 20, 2.0, 50, 2), target_h=5)
P[9] = dict(kind='sight', terrain='coast', tkw=dict(shore=140.0, wobble=40, shore_angle=0), pad=40, pad_h=5.0, trees=220, clear=70,
            season='summer', weather='clear', sun=(8, 90), warmth=0.7,
            parts=[('Palace_Block(40, 14, 2, T_Plaster(C_White), T_Slate, 5)', 0, 0, 180),
                   ('Dome(4, T_Plaster(C_White), T_Slate)', 0, 0, 0, 10.2),
                   ('Palace_Block(14, 12, 2, T_Plaster(C_White), T_Slate, 4)', -26, -4, 180),
                   ('Palace_Block(14, 12, 2, T_Plaster(C_White), T_Slate, 4)', 26, -4, 180)],
            cam=(70, 150, 1.8, 55, 0), target_h=6)

# ---- the north and the west coast -----------------------------------------------
P[10] = dict(kind='sight', terrain='island', tkw=dict(island_z=80, island_r=120, relief=6), pad=20, trees=0, base='T_Sand', steep=0.5,
             season='autumn', weather='broken', sun=(28, -110), wave=0.9, wave_scale=2.0,
             parts=[(LH_WHITE, 0, 0), KEEPER],
             tufts=[('Marram', 900, 90, (0.6, 1.4))], cam=(85, -20, 2.0, 50, 4), target_h=12)
P[11] = dict(kind='sight', terrain='coast', tkw=dict(shore=70.0, wobble=20, shore_angle=-20, relief=6), pad=0, trees=60, clear=120,
             season='summer', weather='clear', sun=(9, -120), warmth=0.6, wave=0.08,
             parts=[('Boat(%d, srgb <0.12,0.10,0.08>, 2) rotate <0, 0, 8>' % L, x, z, a, 0.2) for L, x, z, a in [(7, -14, -24, 100), (8, -4, -26, 80), (6, 6, -22, 95), (7, 15, -27, 70)]] +
                   [('House(10, 6.5, 1, 4, T_Plaster(C_Falu), T_RoofTileVar)', x, z, a) for x, z, a in [(-30, -70, 10), (-6, -75, -5), (18, -68, 15), (40, -62, 30), (-52, -60, 25)]],
             tufts=[('GrassTuft', 400, 80, (0.8, 1.4))], cam=(60, 180 + 25, 1.7, 54, 0), target_h=2)
P[12] = dict(kind='sight', terrain='dunes', tsize=2000, tkw=dict(shore=160.0, wobble=40.0, shore_angle=25, dune_h=24), pad=0, trees=0, base='T_Sand', rock='T_Sand', steep=0.5,
             season='summer', weather='cumulus', sun=(45, -120), wave=0.7,
             tufts=[('Marram', 9000, 160, (0.5, 1.3))], tuft_min_h=2.0, cam=(90, 0, 1.7, 58, -8), target_h=0)
P[13] = dict(kind='woods', tree=0, n=380, season='autumn', weather='mist', haze=260, fog_alt=60, sun=(18, -25), warmth=0.5, exposure=1.15,
             tufts=[('Bush(1.0, C_Leaf1, C_Leaf2)', 60, 50, (0.4, 1.0))])
P[14] = dict(kind='sight', terrain='flat', tkw=dict(relief=2), pad=60, trees=220, clear=80, season='summer', weather='cumulus', sun=(24, -130), warmth=0.3,
             parts=[('Palace_Block(36, 13, 2, T_Plaster(C_White), T_RoofTileVar, 6)', 0, 20),
                    ('Palace_Block(12, 10, 2, T_Plaster(C_White), T_RoofTileVar, 5)', -20, 8, 90),
                    ('Palace_Block(12, 10, 2, T_Plaster(C_White), T_RoofTileVar, 5)', 20, 8, 90)],
             extra=[raw('difference { box { <-35, -1, 60>, <35, 0.0, 112> } box { <-28, -2, 66>, <28, 1, 108> } M_Water(srgb <0.05,0.1,0.1>, 0.05, 1) }'),
                    avenue_fn(11, -140, -10, step=14, scale=0.75)],
             cam=(115, 0, 1.7, 46, 0), target_h=6)
P[15] = dict(kind='sight', terrain='hills', tkw=dict(relief=8), pad=14, trees=90, clear=70, base='T_Fields', season='summer', weather='cumulus',
             sun=(35, -120), parts=[('Post_Mill(16, 35)', 0, 0, 15)],
             tufts=[('Tuft(1.1, srgb <0.85,0.70,0.35>)', 2500, 60, (0.8, 1.2))], cam=(38, -10, 1.5, 52, 4), target_h=9)
def stair_fn(x, z0, z1, step=0.9):
    """A wooden stair following the ground from z0 down to z1 at x."""
    def f(sc, r, fx, fz):
        z = z0
        while z < z1:
            y = sc.h(x, z)
            sc.add('box { <%.2f, %.2f, %.2f>, <%.2f, %.2f, %.2f> texture { T_WhiteWood pigment { srgb <0.42,0.32,0.22> } } }' % (x - 0.8, y + 0.1, z, x + 0.8, y + 0.3, z + step * 0.7))
            sc.add('cylinder { <%.2f, %.2f, %.2f>, <%.2f, %.2f, %.2f>, 0.06 texture { T_Tar } }' % (x - 0.8, y, z, x - 0.8, y + 1.2, z))
            z += step
    return f


CLIFF = dict(kind='sight', terrain='cliff', pad=0, clear=0, far=1400, tsize=2500, sea=True, eye=1.8, angle=52, tree_min_h=25)
P[16] = dict(CLIFF, tkw=dict(shore=0.0, wobble=45, shore_angle=-25, cliff_h=95, beach_w=25, gully=25), trees=900,
             base='T_Grass', rock='T_Chalk', beach='T_Pebbles', steep=0.72, season='summer', weather='clear', sun=(48, -100),
             water=(0.12, 0.45, 0.46), wave=0.3, loc=(-220, 260), look=(150, 35, -60))
P[17] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 130), lake_radius=(120, 50), relief=12), pad=0, trees=380, far=500, clear=30,
             season='spring', weather='broken', sun=(30, -140), wave=0.05,
             parts=[('Timber_House(16, 8, 5, C_White, T_RoofTileVar, 0)', 0, 0, 0), ('Water_Wheel(3.2, 1.4)', 9.3, 0, 0, 1.5)],
             cam=(40, -35, 1.7, 55, 0), target_h=5)
P[18] = dict(kind='sight', terrain='flat', tkw=dict(relief=3, pads=[(0, 80, 30, 14.0)]), pad=0, trees=120, clear=120, base='T_Fields', season='summer', weather='clear',
             sun=(10, -100), warmth=0.7, parts=[('TreeV_bush2', 16, -26, 0, 0)],
             cam=(110, 10, 1.7, 48, -3), target_h=5)
P[19] = dict(kind='sight', terrain='coast', tkw=dict(shore=110.0, wobble=20, shore_angle=0, relief=4), pad=30, pad_h=6.0, trees=120, clear=60,
             beach_h=3.0, season='summer', weather='cumulus', sun=(40, -140),
             parts=[('Hotel(40, 12)', 0, 0, 180)] + [('Bathing_Hut(srgb %s)' % c, -20 + 6 * i, 45, 180) for i, c in enumerate(['<0.2,0.3,0.7>', '<0.8,0.2,0.2>', '<0.2,0.6,0.3>', '<0.9,0.7,0.1>', '<0.2,0.3,0.7>', '<0.8,0.2,0.2>', '<0.2,0.6,0.3>'])],
             cam=(95, 160, 1.7, 50, 0), target_h=6)
P[20] = dict(kind='sight', terrain='dunes', tkw=dict(shore=150.0, wobble=30.0, shore_angle=-20, dune_h=16), pad=10, trees=0, base='T_Sand', rock='T_Sand', steep=0.5,
             season='autumn', weather='stormy', sun=(8, -30), warmth=0.6, wave=1.0,
             parts=[('Square_Lighthouse(22, 4.5)', 0, 0)], tufts=[('Marram', 2500, 110, (0.6, 1.5))], tuft_min_h=2.0,
             cam=(75, 20, 1.7, 50, 6), target_h=12)
P[21] = dict(CLIFF, tkw=dict(shore=0.0, wobble=35, shore_angle=-25, cliff_h=70, beach_w=25, gully=30), trees=0,
             base='T_Grass', rock='T_Rock', beach='T_Rock', steep=0.7, season='summer', weather='cumulus', sun=(30, -110), wave=1.1,
             extra=[scatter_fn('sphere { 0, 0.3 scale <1, 0.7, 1.4> texture { pigment { srgb <0.95,0.95,0.95> } finish { F_Matte } } }', 900, (-300, 300, -120, -5), min_h=8)] +
                   [raw('union { sphere { 0, 0.25 scale <1, 0.3, 2> } box { <-1, -0.02, -0.1>, <1, 0.02, 0.1> } texture { pigment { srgb 0.95 } finish { emission 0.3 } } rotate <0, %d, %d> translate <%.1f, %.1f, %.1f> }' % (a, t, x, y, z))
                    for a, t, x, y, z in [(20, 10, -150, 40, -10), (80, -15, -100, 55, 0), (140, 5, -60, 30, 10), (60, 20, -120, 65, -20), (10, 5, -40, 45, 5), (100, -5, -180, 35, 15)]],
             loc=(-220, 260), look=(150, 35, -60))
P[22] = dict(kind='sight', terrain='island', tkw=dict(island_z=80, island_r=420, relief=10), pad=25, trees=0, season='summer', weather='clear',
             sun=(9, -110), warmth=0.7,
             parts=[('Church(14, 7, T_Plaster(C_White), T_RoofTileVar, 10, 0)', 0, 0, 200)] +
                   [('box { <-25, 0, -0.5>, <25, 1.0, 0.5> texture { T_Granite normal { granite 1.5 scale 0.3 } } }', 0, z, 10) for z in (-30, 28)],
             tufts=[('GrassTuft', 600, 50, (0.8, 1.5))], cam=(60, 15, 1.7, 52, 0), target_h=6)
P[23] = dict(CLIFF, tkw=dict(shore=0.0, wobble=60, shore_angle=-25, cliff_h=55, beach_w=25, gully=35), trees=300,
             base='T_Grass', rock='T_Clay', beach='T_Sand', steep=0.72, season='autumn', weather='stormy', sun=(22, -80), wave=0.9,
             loc=(-220, 260), look=(150, 35, -60))
P[24] = dict(kind='harbour', season='summer', weather='mist', haze=600, sun=(8, -40), width=40, boats=10, boat_kinds=[0], boat_len=(14, 20),
             floors=(1, 2), gable=False, colours=['C_Falu', 'C_White', 'C_Ochre'], wave=0.1,
             loc=(-75, 3.4, -18), look=(0, 6, 20), angle=56)
P[25] = dict(kind='harbour', season='summer', weather='cumulus', sun=(14, -120), warmth=0.6, width=30, boats=5, boat_kinds=[0, 2], floors=(1, 2), gable=False,
             colours=['C_Falu', 'C_Ochre'],
             extra=[raw('union { #local K = 0; #while (K < 5) box { <-1, 0, -1>, <1, 12, 1> translate <-30 + K * 7.3, 0, 0> } #local K = K + 1; #end box { <-36, 0, -5>, <2, 5, 5> } T_Plaster(C_White) translate <0, 1.6, 30> }'),
                    raw('union { #local K = 0; #while (K < 5) sphere { <-30 + K * 7.3, 14 + K * 0.5, 1>, 3 scale <1.3, 0.8, 1> } #local K = K + 1; #end texture { pigment { srgbt <0.85,0.85,0.85,0.65> } finish { emission 0.5 diffuse 0.5 } } no_shadow translate <0, 1.6, 30> }')],
             loc=(-65, 3.0, -10), look=(-15, 8, 30), angle=55)
P[26] = dict(kind='sight', terrain='coast', tkw=dict(shore=60.0, wobble=15, shore_angle=10, relief=5), pad=0, trees=60, clear=120, beach_h=4.0,
             season='summer', weather='clear', sun=(58, -140), water=(0.05, 0.25, 0.4),
             parts=[('Bathing_Hut(srgb %s)' % c, -30 + 7 * i, -10 + (i % 2), 0) for i, c in enumerate(['<0.2,0.3,0.7>', '<0.8,0.2,0.2>', '<0.2,0.6,0.3>', '<0.9,0.7,0.1>', '<0.5,0.2,0.6>', '<0.8,0.2,0.2>', '<0.2,0.3,0.7>', '<0.9,0.7,0.1>'])] +
                   [('union { box { <-1.2, 0.9, 0>, <1.2, 1.1, 120> texture { T_WhiteWood pigment { srgb <0.5,0.4,0.3> } } } #local K = 0; #while (K < 12) cylinder { <-1.1, -3, K * 10>, <-1.1, 1, K * 10>, 0.15 } cylinder { <1.1, -3, K * 10>, <1.1, 1, K * 10>, 0.15 } #local K = K + 1; #end texture { T_Tar } }', 20, -20, 10)],
             extra=[figures_fn(12, (-30, 30, -30, -5))], cam=(55, 200, 1.7, 58, -3), target_h=2)
P[27] = dict(kind='sight', terrain='hills', tkw=dict(relief=5), pad=30, trees=60, clear=50, season='summer', weather='clear', sun=(40, -140),
             parts=[('Church(26, 11, T_Plaster(C_White), T_Slate, 30, 1)', 0, 0, 180)],
             extra=[houses_fn(40, (-200, 200, -150, 200))], cam=(75, 10, 1.7, 52, 4), target_h=14)
P[28] = dict(kind='sight', terrain='hills', tkw=dict(relief=4), pad=0, trees=700, far=200, clear=4, base='T_Heath', tree_kinds=('conifer',), tree_h=(14, 20),
             season='summer', weather='clear', sun=(32, -60), avoid=[(0, 20, 5)], sea=False,
             extra=[raw('box { <-1.5, -5, -300>, <1.5, 0, 400> texture { T_Sand } translate <0, 0, 0> }')],
             cam=(60, 0, 1.7, 56, 2), target_h=4)
P[29] = dict(kind='sight', terrain='dunes', tkw=dict(shore=250.0, wobble=40.0, shore_angle=0, dune_h=20, pads=[(0, 80, 16, None)]), pad=0, trees=0, base='T_Sand', rock='T_Sand', steep=0.5,
             season='autumn', weather='broken', sun=(24, -120), wave=0.6,
             parts=[('union { box { <-4, -8, -4>, <4, 12, 4> T_Plaster(C_White) } object { Stepped_Gable(8, 6, 5, T_Plaster(C_White)) translate <0, 12, -3.7> } object { Stepped_Gable(8, 6, 5, T_Plaster(C_White)) translate <0, 12, 3.7> } object { Gable_Roof(8, 8, 5.5, 0.1) rotate <0, 90, 0> translate <0, 12.1, 0> texture { T_RoofTileVar } } }', 0, 0, 20, -3)],
             tufts=[('Marram', 2000, 120, (0.6, 1.5))], tuft_min_h=2.0, cam=(60, -15, 1.7, 52, 2), target_h=6)

# ---- heath, moor and lakes ------------------------------------------------------------
P[30] = dict(kind='sight', terrain='hills', tkw=dict(relief=5), pad=0, trees=160, tree_kinds=('conifer', 'bush'), tree_h=(3, 7), clear=15, base='T_Heath',
             season='summer', weather='cumulus', sun=(4, -10), warmth=1.0, sea=False,
             extra=[raw('box { <-1.6, -5, 0>, <1.6, 0, 900> texture { T_Sand } rotate <0, 8, 0> }')], cam=(80, 0, 1.7, 56, -4), target_h=3)
P[31] = dict(kind='sight', terrain='hills', tkw=dict(relief=4), pad=8, trees=40, tree_kinds=('bush', 'conifer'), tree_h=(3, 6), clear=20, base='T_Heath',
             season='autumn', weather='overcast', sun=(20, -130), sea=False,
             parts=[('Standing_Stone(3.2) texture { pigment { granite scale 0.15 color_map { [0 srgbt <0.5,0.1,0.08,0.3>] [0.5 srgbt 1] [1 srgbt 1] } } }', 0, 0, 10)],
             cam=(9, 15, 1.5, 56, -1), target_h=1.8)
P[32] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 170), lake_radius=(160, 80), relief=6), pad=0, trees=130, tree_h=(8, 14), clear=20, base='T_Heath',
             season='summer', weather='clear', sun=(6, -20), warmth=0.9, wave=0.02, water=(0.03, 0.05, 0.05),
             tufts=[('Reed', 900, 120, (0.7, 1.4))], tuft_min_h=-0.8, tuft_clear=0, cam=(50, 0, 1.7, 55, -4), target_h=3)
P[33] = dict(kind='sight', terrain='flat', tkw=dict(relief=3, pads=[(0, 80, 22, 8.0)]), pad=0, trees=90, clear=80, season='autumn', weather='mist', haze=500, sun=(8, -140), sea=False,
             parts=[('union { box { <-1.4, 0, -8>, <1.4, 2.2, 0> texture { pigment { srgb 0.02 } } } object { Stone(1.6) translate <-2.2, 0.5, -9> } object { Stone(1.6) translate <2.2, 0.5, -9> } object { Stone(1.8) scale <1.6, 0.5, 1> translate <0, 2.8, -9.5> } }', 0, -12, 0, 0)],
             cam=(40, 8, 1.7, 52, -2), target_h=3)
P[34] = dict(kind='sight', terrain='hills', tkw=dict(relief=7), pad=12, trees=100, clear=60, base='T_Fields', season='summer', weather='clear', sun=(9, -90), warmth=0.8,
             parts=[('Dolmen(2.2)', 0, 0, 20)], cam=(16, 10, 1.5, 54, 0), target_h=2)
P[35] = dict(kind='sight', terrain='hills', tkw=dict(relief=5), pad=14, trees=50, tree_kinds=('bush', 'conifer'), tree_h=(3, 6), clear=20, base='T_Heath',
             season='spring', weather='cumulus', sun=(18, -120), sea=False,
             parts=[('Timber_House(11, 6, 3.6, C_White, T_RoofTileVar, 1)', 0, 0, 15)],
             extra=[animals_fn(SHEEP, 26, (-50, 40, -60, -10))], cam=(50, 12, 1.6, 52, -2), target_h=3)
P[36] = dict(kind='sight', terrain='hills', tkw=dict(relief=6), pad=20, trees=160, clear=40, base='T_Grass', season='spring', weather='cumulus', sun=(40, -130),
             parts=[('Windmill(22, 15, T_WhiteWood)', 0, 0)], extra=[houses_fn(30, (-150, 150, -120, 150), kinds=('tile', 'timber'))],
             cam=(70, 0, 1.7, 52, 6), target_h=13)
P[37] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 250), lake_radius=(500, 200), relief=2), pad=0, trees=60, tree_h=(6, 10), clear=30, base='T_Bog',
             season='summer', weather='hazy', sun=(14, -40), wave=0.02,
             extra=[scatter_fn('sphere { 0, 0.08 texture { pigment { srgb 1 } finish { F_Matte } } translate <0, 0.5, 0> }', 2500, (-60, 60, -60, 40)),
                    scatter_fn('box { <-0.6, 0, -0.4>, <0.6, 1.0, 0.4> texture { pigment { srgb <0.25,0.18,0.12> } normal { granite 1 scale 0.1 } finish { F_Matte } } }', 25, (-50, 50, -40, 30))],
             tufts=[('GrassTuft', 1500, 70, (0.8, 1.4))], cam=(45, 0, 1.7, 55, -4), target_h=2)
P[38] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 500), lake_radius=(1400, 450), relief=20), pad=0, trees=600, far=1800, clear=50,
             season='summer', weather='cumulus', sun=(38, -140), wave=0.35,
             parts=[('Boat(9, srgb <0.95,0.95,0.92>, 1) rotate <0, 0, %d>' % tilt, x, z, a, -0.3) for x, z, a, tilt in [(-40, 120, 80, 8), (10, 150, 60, 10), (60, 240, 100, 6), (-110, 300, 70, 5), (130, 380, 95, 4)]],
             cam=(80, 0, 1.7, 50, -4), target_h=4)
P[39] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 80), lake_radius=(600, 300), relief=12, pads=[(0, 150, 40, 3.0)]), pad=0, trees=300, far=1000, clear=60,
             season='autumn', weather='broken', sun=(20, -120), wave=0.1, avoid=[(0, 150, 40)],
             parts=[('Ruin(34, 24, 10, T_Brick(C_RedBrick))', 0, 70), ('Round_Tower(5, 9, T_Brick(C_RedBrick), T_Copper, 2)', 18, 60)],
             cam=(190, 10, 1.7, 40, 0), target_h=6)
P[40] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, -80), lake_radius=(500, 70), relief=6, pads=[(0, 80, 30, None)]), pad=0, trees=100, clear=40,
             season='spring', weather='clear', sun=(25, -140),
             decl=['#declare Blossom = Tree_Broad(9, srgb <0.95,0.85,0.88>, srgb <1,0.95,0.95>, 0);'],
             parts=[('Church(22, 9, T_Plaster(C_White), T_RoofTileVar, 16, 0)', 0, 0, 180), ('Blossom', -20, -14), ('Blossom', 18, -18), ('Blossom', 26, 6)],
             cam=(110, 0, 1.7, 45, 0), target_h=8)
P[41] = dict(kind='sight', terrain='hills', tkw=dict(relief=4), pad=0, trees=450, far=200, clear=3, base='T_Litter', tree_h=(22, 28),
             season='spring', weather='clear', sun=(45, -10), avoid=[(0, 20, 6)], sea=False,
             tufts=[('sphere { 0, 0.06 scale <1, 0.4, 1> texture { pigment { srgb 1 } finish { F_Matte } } }', 5000, 50, (0.8, 1.5))], tuft_clear=0,
             cam=(60, 0, 1.7, 60, 3), target_h=4)
P[42] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(160, 120), lake_radius=(150, 100), relief=4, pads=[(0, 80, 50, None)]), pad=0, trees=180, clear=70,
             season='summer', weather='clear', sun=(25, -150), wave=0.05,
             parts=[('Palace_Block(34, 13, 2, T_Plaster(C_Ochre), T_RoofTileVar, 6)', 0, 10)],
             extra=[avenue_fn(10, -160, 0, step=14, scale=0.7)], cam=(130, 0, 1.7, 44, 0), target_h=6)
P[43] = dict(kind='sight', terrain='flat', tkw=dict(relief=2), pad=40, trees=120, clear=50, season='winter', weather='overcast', sun=(2, -110), sun_gain=0.5, sea=False,
             parts=[('Timber_House(22, 8, 5, C_White, T_RoofTileVar, 1)', 0, 0, 0), ('Timber_House(12, 7, 4.5, C_Ochre, T_RoofTileVar, 1)', 17, 10, 90)]
                   + [('union { box { <-0.35, 1.6, -0.2>, <0.35, 2.45, 0.1> texture { pigment { srgb <1,0.7,0.35> } finish { emission 1.6 } } } light_source { <0, 2, -1.5> color rgb <1,0.5,0.2> * 0.6 fade_distance 3 fade_power 2 } }', x, -4.1) for x in (-8.1, -4.4, 4.4, 8.1)],
             extra=[raw('box { <-3, -5, -300>, <3, 0, 300> rotate <0, 90, 0> texture { T_Snow } translate <0, 2.6, 50> }')],
             cam=(34, -20, 1.7, 56, 0), target_h=3)
P[44] = dict(kind='sight', terrain='hills', tkw=dict(relief=4), pad=25, trees=500, far=250, clear=26, base='T_Litter', tree_h=(20, 28),
             season='autumn', weather='mist', haze=260, sun=(10, -60), sea=False,
             parts=[('Ruin(24, 10, 9, T_Stone(srgb <0.6,0.58,0.54>))', 0, 0, 10)], cam=(38, -10, 1.7, 56, 0), target_h=4)
P[45] = dict(kind='sight', terrain='flat', tkw=dict(relief=1), pad=60, trees=80, clear=50, season='summer', weather='clear', sun=(35, -150), sea=False,
             parts=[('difference { box { <-30, 0, -30>, <30, 3, 30> } box { <-29.4, -1, -29.4>, <29.4, 4, 29.4> } box { <-2, -1, -31>, <2, 2.5, -29> } T_Brick(C_RedBrick) }', 0, 0),
                    ('union { cylinder { 0, <0, 1.0, 0>, 0.4 } cylinder { <0, 1, 0>, <0, 1.08, 0>, 0.7 } prism { 0, 0.05, 4, <0,0>, <0.6,0>, <0, 0.5>, <0, 0> rotate <-90, 0, 0> translate <0, 1.08, 0> } texture { T_Granite } }', 0, 0),
                    ('Church(30, 11, T_Brick(C_RedBrick), T_RoofTileVar, 18, 0)', 0, 45, 180)],
             extra=[parterre_fn(50, 50, z0=0, flowers=('<0.55,0.35,0.7>', '<0.9,0.85,0.4>', '<0.35,0.55,0.25>'), hedge_h=0.5)],
             cam=(48, 10, 5.0, 56, -6), target_h=2)
P[46] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, -30), lake_radius=(300, 90), relief=5, pads=[(0, 80, 55, None)]), pad=0, trees=350, far=700, clear=70,
             season='spring', weather='clear', sun=(6, -100), warmth=0.8, wave=0.03,
             parts=[('Castle_Wing(40, 12, 2, T_RoofTileVar)', 0, 10, 180), ('Church(34, 12, T_Brick(C_RedBrick), T_RoofTileVar, 16, 0)', 0, 34, 180)],
             cam=(150, 0, 1.7, 44, 0), target_h=8)
P[47] = dict(kind='sight', terrain='flat', tkw=dict(relief=2, pads=[(0, 80, 20, 10.0)]), pad=0, trees=100, clear=70, season='summer', weather='clear', sun=(22, -140), sea=False,
             parts=stones_ring(14, 28, 1.4) + [('TreeV_broad1', 0, 0, 0, 0)], cam=(60, 10, 1.7, 54, 0), target_h=6)
P[48] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 170), lake_radius=(180, 110), relief=8), pad=0, trees=500, far=600, clear=40, tree_kinds=('conifer',),
             season='summer', weather='mist', haze=900, sun=(4, -10), warmth=0.7, wave=0.01,
             parts=[('union { box { <-1, 0.6, 0>, <1, 0.8, 28> texture { T_WhiteWood pigment { srgb <0.45,0.36,0.26> } } } #local K = 0; #while (K < 6) cylinder { <-1, -2, K * 5.5>, <-1, 0.8, K * 5.5>, 0.12 } cylinder { <1, -2, K * 5.5>, <1, 0.8, K * 5.5>, 0.12 } #local K = K + 1; #end texture { T_Tar } }', 0, -20, 0, -0.5 - 0.0)],
             extra=[scatter_fn('cylinder { 0, <0, 0.02, 0>, 0.5 texture { pigment { srgb <0.2,0.4,0.15> } finish { F_Leaf } } }', 300, (-80, 80, 20, 120), min_h=-5)],
             cam=(40, 0, 1.7, 56, -4), target_h=2)
P[49] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 200), lake_radius=(700, 150), relief=3), pad=0, trees=100, clear=40,
             season='spring', weather='mist', haze=500, sun=(7, -30), warmth=0.5, wave=0.02,
             parts=[('Crane(1.2)', x, z, a) for x, z, a in [(-6, -30, 20), (-2, -33, -30), (3, -28, 60), (8, -34, 0)]],
             tufts=[('Reed', 1500, 80, (0.7, 1.3))], tuft_min_h=-0.6, tuft_clear=12, cam=(70, 0, 1.7, 48, -3), target_h=2)

# ---- the mountains ----------------------------------------------------------------
MT = dict(kind='sight', terrain='mountain', tkw=dict(relief=520), base='T_Grass', rock='T_Rock', steep=0.84, sea=False, tree_kinds=('conifer',), tree_h=(12, 20))
P[50] = dict(MT, pad=10, trees=400, far=2500, clear=30, season='summer', weather='clear', sun=(18, -100), warmth=0.5,
             parts=[('union { #local K = 0; #while (K < 18) object { Stone(0.6 - K * 0.02) translate <sin(K * 2.4) * (1.6 - K * 0.08), K * 0.22, cos(K * 2.4) * (1.6 - K * 0.08)> } #local K = K + 1; #end }', 0, 0)],
             cam=(10, 160, 3.0, 66, -1), target_h=1)
P[51] = dict(MT, terrain='lake', tkw=dict(lake_centre=(0, 400), lake_radius=(400, 250), relief=60, bank=8), pad=0, trees=300, far=1500, clear=30, season='summer', weather='clear',
             sun=(24, -130), wave=0.02, water=(0.05, 0.18, 0.25), sea=True,
             parts=[('Boat(4.5, srgb <0.6,0.2,0.1>, 2)', 10, 110, 70, -0.3)], cam=(60, 0, 1.7, 56, 5), target_h=2)
P[52] = dict(MT, tkw=dict(relief=400, valley_w=300), pad=0, trees=300, far=800, clear=15, season='spring', weather='mist', haze=600, sun=(30, -90),
             parts=[('union { box { <-3, 0, 0>, <3, 26, 1> } texture { pigment { gradient y turbulence 0.4 scale 2 color_map { [0 srgbt <1,1,1,0.1>] [0.5 srgbt <0.9,0.95,1,0.4>] [1 srgbt <1,1,1,0.15>] } } finish { emission 0.5 diffuse 0.7 } } }', 0, 20, 0, -2),
                    ('box { <-12, -2, 0>, <12, 30, 10> texture { T_Rock } }', 0, 22, 0, -2),
                    ('sphere { 0, 1 scale <9, 2, 7> texture { pigment { srgbt <1,1,1,0.4> } finish { emission 0.4 } } }', 0, 18, 0, -1)],
             cam=(45, 0, 1.7, 58, 10), target_h=10)
P[53] = dict(MT, tkw=dict(relief=380), pad=12, trees=150, far=900, clear=30, season='autumn', weather='overcast', sun=(25, -120),
             parts=[('Cave(4) texture { T_Rock }', 0, 8, 0, -1),
                    ('union { box { <-2.2, 0, -0.3>, <-1.8, 3.6, 0.3> } box { <1.8, 0, -0.3>, <2.2, 3.6, 0.3> } box { <-2.5, 3.6, -0.4>, <2.5, 4.1, 0.4> } texture { T_Bark } }', 0, 5.5),
                    ('union { box { <-0.6, 0.1, -30>, <-0.5, 0.2, 0> } box { <0.5, 0.1, -30>, <0.6, 0.2, 0> } #local K = 0; #while (K < 30) box { <-0.9, 0, -K>, <0.9, 0.1, -K + 0.2> } #local K = K + 1; #end texture { T_Metal } }', 0, 5.5)],
             cam=(24, 20, 1.7, 54, -1), target_h=2)
P[54] = dict(MT, tkw=dict(relief=420), pad=12, trees=300, far=1200, clear=30, season='winter', weather='clear', sun=(10, -120), warmth=0.3,
             parts=[('union { box { <-5, 0, -3.5>, <5, 4, 3.5> } object { Gable_Wall(10, 7, 4) translate <0, 4, 0> } texture { pigment { gradient y color_map { [0 srgb <0.36,0.22,0.12>] [0.9 srgb <0.42,0.28,0.16>] [1 srgb <0.25,0.16,0.1>] } scale 0.3 } finish { F_Wall } } } object { Gable_Roof(10, 7, 4, 0.5) translate <0, 4.1, 0> texture { T_Snow } } '
                     'union { box { <-1.2, 0, -1.2>, <1.2, 9, 1.2> texture { pigment { srgb <0.4,0.26,0.15> } } } object { Spire4(1.5, 3) translate <0, 9, 0> texture { T_Snow } } translate <-6, 0, 0> }', 0, 0, 20)],
             cam=(40, 20, 1.7, 54, 2), target_h=5)
P[55] = dict(MT, tkw=dict(relief=450), pad=30, trees=80, far=1500, clear=40, season='autumn', weather='broken', sun=(20, -120), base='T_Heath',
             parts=[('Boulder(1) scale <3.5, %.1f, 3> rotate <%d, 0, %d>' % (h * 0.8, tx, tz), x, z, a, -0.5) for h, x, z, a, tx, tz in
                    [(7, 0, 0, 10, 3, -5), (5, -9, 6, 40, -6, 4), (9, 8, 10, -20, 2, 3), (4, 15, -4, 70, 8, 0), (6, -18, 14, 5, 0, 7)]],
             cam=(38, 10, 1.7, 56, 0), target_h=3)
P[56] = dict(MT, tkw=dict(relief=420), pad=14, trees=200, far=1500, clear=40, season='summer', weather='cumulus', sun=(40, -130),
             parts=[('Grass_Hut(8, 6)', 0, 0, 15)], extra=[animals_fn(GOAT, 14, (-30, 30, -40, 10))], cam=(32, 10, 1.6, 54, 0), target_h=2)
P[57] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 80), lake_radius=(22, 3000), relief=5, bank=1.5), pad=0, trees=300, far=900, clear=30,
             season='summer', weather='cumulus', sun=(30, -130), wave=0.08, water=(0.10, 0.20, 0.18),
             parts=[('Arch_Bridge(1, 22, 9, 5, T_Stone(srgb <0.55,0.52,0.48>))', 0, 0, 0, -1)], cam=(70, 160, 1.7, 50, -2), target_h=4)
P[58] = dict(MT, tkw=dict(relief=480), pad=18, trees=600, far=1500, clear=25, season='autumn', weather='stormy', sun=(4, -30), warmth=0.9,
             parts=[('Ruin(20, 16, 9, T_Stone(srgb <0.5,0.48,0.45>))', 0, 0, 10), ('Round_Tower(4, 16, T_Stone(srgb <0.5,0.48,0.45>), T_Slate, 2)', 10, 6)],
             cam=(160, 10, 1.7, 46, -2), target_h=6)
P[59] = dict(MT, tkw=dict(relief=350), pad=12, trees=150, far=700, clear=20, season='summer', weather='broken', sun=(30, -130),
             parts=[('Cave(7)', 0, 10, 0, -1), ('union { cylinder { 0, <0, 1.6, 0>, 0.05 texture { T_Tar } } sphere { <0, 1.7, 0>, 0.15 texture { pigment { srgb <1,0.8,0.4> } finish { emission 2 } } } light_source { <0, 1.7, 0> color rgb <1,0.6,0.3> * 0.5 fade_distance 2 fade_power 2 } }', -2, 6),
                    ('union { cylinder { 0, <0, 1.6, 0>, 0.05 texture { T_Tar } } sphere { <0, 1.7, 0>, 0.15 texture { pigment { srgb <1,0.8,0.4> } finish { emission 2 } } } light_source { <0, 1.7, 0> color rgb <1,0.6,0.3> * 0.5 fade_distance 2 fade_power 2 } }', 2, 6)]
                  + [('cone { 0, 0.25, <0, -1.5, 0>, 0 texture { pigment { srgb <0.8,0.78,0.7> } } }', x, 9, 0, 6.2) for x in (-2.2, -1.3, -0.4, 0.6, 1.5, 2.4)],
             cam=(22, 5, 1.7, 54, -1), target_h=3)

# ---- the southern islands and coast --------------------------------------------------
P[60] = dict(kind='sight', terrain='island', tkw=dict(island_z=80, island_r=70, relief=12), pad=10, trees=0, base='T_Rock', steep=0.2,
             season='summer', weather='clear', sun=(1.5, 60), sun_gain=0.5, warmth=0.6, wave=0.8,
             parts=[(LH_BANDS, 0, 0), ('union { cylinder { <0, 32.4, 0>, <0, 34.4, 0>, 1.0 texture { pigment { srgb <1,0.95,0.7> } finish { emission 3 } } } light_source { <0, 33.4, 0> color rgb <1,0.85,0.5> * 2 } }', 0, 0)],
             extra=[scatter_fn('Boulder(2)', 80, (-70, 70, -70, 70), size=(0.6, 2.0), min_h=-1)], cam=(160, -10, 1.5, 44, 4), target_h=14)
P[61] = dict(kind='sight', terrain='coast', tkw=dict(shore=50.0, wobble=15, shore_angle=20, relief=6), pad=0, trees=30, clear=60,
             season='summer', weather='mist', haze=700, sun=(10, -60), wave=0.05,
             parts=[('union { box { <-2, -1.5, -40>, <2, 0.2, 0> rotate <-4, 0, 0> texture { T_WhiteWood pigment { srgb <0.4,0.32,0.24> } } } }', 0, 20, 0, 0)] +
                   [('Boat(%d, srgb <0.12,0.1,0.08>, %d)' % (L, k), x, z, a, 0.4) for L, k, x, z, a in [(9, 0, 0, 0, 0), (7, 2, -10, -10, 20), (6, 2, 12, -8, -15)]] +
                   [('box { <-4, 0, -3>, <4, 3.2, 3> T_Plaster(srgb <0.12,0.1,0.09>) } object { Gable_Roof(8, 6, 2.5, 0.3) translate <0, 3.3, 0> texture { T_Tar } }', x, z, a) for x, z, a in [(-22, -30, 10), (-8, -38, 0), (8, -34, -10), (22, -28, 15)]],
             cam=(50, 200, 1.7, 52, 0), target_h=2)
P[62] = dict(kind='sight', terrain='island', tkw=dict(island_z=80, island_r=400, relief=8), pad=25, trees=40, clear=60, base='T_Fields',
             season='summer', weather='cumulus', sun=(45, -130),
             parts=[('Church(22, 9, T_Plaster(C_White), T_RoofTileVar, 15, 0)', 0, 0, 160)], cam=(120, 10, 1.7, 48, 0), target_h=8)
P[63] = dict(kind='sight', terrain='island', tkw=dict(island_z=80, island_r=55, relief=7), pad=0, trees=0, base='T_Rock', steep=0.1,
             season='summer', weather='overcast', sun=(25, -120), wave=0.5,
             extra=[scatter_fn('Boulder(2.5)', 70, (-60, 60, -60, 60), size=(0.5, 2.0), min_h=-1.5),
                    scatter_fn('union { sphere { 0, 1 scale <0.25, 0.35, 0.25> translate <0, 0.35, 0> } cylinder { <0, 0.5, 0>, <0, 0.8, -0.05>, 0.06 } texture { pigment { srgb 0.06 } finish { F_Matte } } }', 60, (-40, 40, -40, 30), min_h=2),
                    scatter_fn('Seal(1.8)', 10, (-70, 70, -80, -50), min_h=-0.2)],
             cam=(90, 0, 1.5, 44, -4), target_h=3)
P[64] = dict(kind='sight', terrain='dunes', tkw=dict(shore=30.0, wobble=10.0, shore_angle=-30, dune_h=9), pad=0, trees=0, base='T_Sand', rock='T_Sand', steep=0.5, beach_h=3.0,
             season='summer', weather='clear', sun=(50, -150), water=(0.06, 0.3, 0.42),
             parts=[('box { <-2, 0, 0>, <2, 1.4, 0.05> texture { pigment { gradient x color_map { [0 srgb <0.8,0.2,0.2>] [0.5 srgb <0.8,0.2,0.2>] [0.5 srgb 0.95] [1 srgb 0.95] } scale 0.8 } finish { F_Matte } } }', x, z, a) for x, z, a in [(-20, -10, 10), (-6, -4, -20), (10, -8, 5), (24, -2, 30)]] +
                   [('prism { 0, 0.02, 5, <0, 1.2>, <0.8, 0>, <0, -1.2>, <-0.8, 0>, <0, 1.2> rotate <-90, 0, 0> rotate <0, 0, %d> texture { pigment { srgb %s } finish { emission 0.2 } } }' % (t, c), x, z, 0, y) for x, z, y, t, c in
                    [(-10, 20, 24, 20, '<0.9,0.1,0.1>'), (8, 35, 30, -15, '<0.1,0.3,0.9>'), (24, 28, 20, 40, '<0.95,0.8,0.1>')]],
             extra=[figures_fn(16, (-40, 40, -40, 10))], cam=(50, 20, 1.7, 60, 4), target_h=3)
P[65] = dict(kind='harbour', season='summer', weather='clear', sun=(10, -110), warmth=0.8, width=28, boats=10, boat_kinds=[2, 0, 1], boat_len=(6, 10),
             floors=(2, 3), gable=True, colours=['C_Pink', 'C_Cream', 'C_BlueH', 'C_Green', 'C_Ochre'], loc=(-60, 3.2, -12), look=(0, 7, 14), angle=56)
P[66] = dict(CLIFF, tkw=dict(shore=0.0, wobble=30, shore_angle=-25, cliff_h=60, beach_w=25, gully=20), trees=600,
             base='T_Grass', rock='T_Chalk', beach='T_Sand', steep=0.72, season='summer', weather='cumulus', sun=(28, -120),
             water=(0.10, 0.40, 0.44), wave=0.3, extra=[stair_fn(-60, -90, -4)], loc=(-220, 260), look=(150, 35, -60))
P[67] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 150), lake_radius=(30, 2000), relief=10, bank=4, pads=[(0, 80, 16, None)]), pad=0, trees=300, far=700, clear=25,
             season='autumn', weather='broken', sun=(20, -130), wave=0.1,
             parts=[('House(16, 9, 2, 5, T_Brick(C_RedBrick), T_RoofTileVar)', -8, 0, 0), ('Water_Wheel(4.5, 1.6)', 2.3, 0, 0, 2)],
             cam=(38, 40, 1.7, 56, 0), target_h=5)
P[68] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 200), lake_radius=(90, 60), relief=3, pads=[(0, 200, 26, 2.0)]), pad=0, trees=250, clear=90,
             season='summer', weather='cumulus', sun=(40, -130), wave=0.03, avoid=[(0, 200, 60)],
             parts=[('Castle_Wing(36, 12, 3, T_Copper)', 0, 124), ('Round_Tower(4, 26, T_Brick(C_RedBrick), T_Copper, 1)', -18, 112), ('Round_Tower(4, 26, T_Brick(C_RedBrick), T_Copper, 1)', 18, 112)],
             cam=(80, 0, 1.7, 50, 6), target_h=10)
P[69] = dict(kind='sight', terrain='coast', tkw=dict(shore=80.0, wobble=20, shore_angle=15, relief=5), pad=0, trees=20, clear=100, beach='T_Pebbles', beach_h=2.5,
             season='winter', weather='clear', sun=(2, 5), warmth=1.0, wave=0.6, snow=False,
             extra=[scatter_fn('Boulder(0.5)', 300, (-60, 60, -30, 10), size=(0.3, 1.5), min_h=-0.5),
                    scatter_fn('cylinder { 0, <3, 0.1, 0.4>, 0.15 texture { pigment { srgb <0.6,0.55,0.48> } } }', 20, (-40, 40, -20, 5), min_h=-0.5)],
             cam=(40, 0, 1.5, 56, -5), target_h=1)

# ---- the east of the mainland -------------------------------------------------------
P[70] = dict(kind='sight', terrain='flat', tkw=dict(relief=1), pad=90, trees=200, clear=90, season='summer', weather='clear', sun=(30, -150), sea=False,
             parts=[('Palace_Block(50, 15, 3, T_Plaster(C_Cream), T_Slate, 7)', 0, 40), ('Palace_Block(18, 15, 3, T_Plaster(C_Cream), T_Slate, 8)', 0, 38)],
             extra=[parterre_fn(60, 40, z0=-10, flowers=('<0.9,0.3,0.4>', '<0.95,0.95,0.9>', '<0.8,0.5,0.1>')),
                    raw('cylinder { <0, 0.9, 30>, <0, 1.02, 30>, 10 M_Water(srgb <0.05,0.12,0.12>, 0.02, 1) }'),
                    scatter_fn('cylinder { 0, <0, 0.03, 0>, 0.6 texture { pigment { srgb <0.2,0.45,0.15> } finish { F_Leaf } } }', 40, (-9, 9, -59, -41), min_h=-5)],
             cam=(75, 0, 3.0, 52, -2), target_h=6)
P[71] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 260), lake_radius=(700, 180), relief=5), pad=0, trees=200, clear=40,
             season='summer', weather='cumulus', sun=(9, -90), warmth=0.7, wave=0.03,
             parts=[('Swan(1.4)', x, z, a) for x, z, a in [(-10, 50, 30), (-4, 58, 80), (12, 70, -20)]],
             extra=[animals_fn(COW, 12, (30, 140, -10, 40))], cam=(60, 0, 1.7, 54, -2), target_h=2)
P[72] = dict(kind='sight', terrain='hills', tkw=dict(relief=3), pad=30, trees=300, far=400, clear=45, season='autumn', weather='mist', haze=450, sun=(6, -50), warmth=0.4,
             parts=[(DEER, x, z, a) for x, z, a in [(-6, 0, 30), (0, 4, -20), (7, -2, 60), (3, 10, 10)]],
             tufts=[('GrassTuft', 1800, 40, (0.8, 1.6))], cam=(38, 0, 1.5, 50, -2), target_h=1)
P[73] = dict(kind='sight', terrain='hills', tkw=dict(relief=3), pad=30, trees=400, far=300, clear=40, season='summer', weather='clear', sun=(12, -70), warmth=0.6, sea=False,
             parts=[('Ruin(36, 14, 16, T_Stone(srgb <0.62,0.58,0.52>))', 0, 0, 0)], cam=(45, -30, 1.7, 56, 2), target_h=7)
P[74] = dict(kind='sight', terrain='flat', tkw=dict(relief=2), pad=90, trees=120, clear=90, season='summer', weather='cumulus', sun=(45, -130), sea=False,
             extra=[raw('box { <-3.2, 0, -100>, <3.2, 5.0, 150> texture { T_Cobble } translate <0, -1.0, 80> }'),
                    houses_fn(0, (0, 0, 0, 0))] +
                   [raw('object { Timber_House(%.1f, 7, 4, %s, T_RoofTileVar, %d) rotate <0, %d, 0> rotate <0, 0, %.1f> translate <%.1f, 4.0, %.1f> }' % (w, c, th, 90 * s, tilt, s * 8.5, 80 + z))
                    for (w, c, th, s, tilt, z) in [(10, 'C_Ochre', 0, -1, 0.8, -30), (12, 'C_White', 1, -1, -0.6, -18), (9, 'C_Pink', 0, -1, 0.5, -6), (11, 'C_Falu', 0, -1, 0, 6), (10, 'C_Cream', 0, -1, -0.8, 18),
                                                   (11, 'C_White', 0, 1, -0.7, -28), (9, 'C_Ochre', 0, 1, 0.9, -17), (12, 'C_Falu', 1, 1, 0, -5), (10, 'C_Pink', 0, 1, 0.6, 7), (9, 'C_White', 0, 1, 0, 18)]] +
                   [scatter_fn('union { cylinder { 0, <0, 2.0, 0>, 0.03 } #local K = 0; #while (K < 7) sphere { <0, 0.8 + K * 0.18, 0>, 0.11 texture { pigment { srgb <0.9,0.3,0.5> } } } #local K = K + 1; #end texture { pigment { srgb <0.2,0.4,0.1> } } }', 120, (-5.5, 5.5, -35, 25), min_h=-100)],
             cam=(40, 3, 1.7, 54, 1), target_h=4)
P[75] = dict(kind='sight', terrain='hills', tkw=dict(relief=6), pad=18, trees=120, clear=60, base='T_Fields', season='summer', weather='clear', sun=(35, -120),
             parts=[('Windmill(26, 40, T_WhiteWood)', 0, 0)], tufts=[('Tuft(1.1, srgb <0.85,0.70,0.35>)', 3000, 60, (0.8, 1.2))],
             cam=(60, -20, 1.6, 54, 8), target_h=14)
P[76] = dict(kind='square', size=50, season='autumn', weather='clear', sun=(16, -130), warmth=0.7, floors=(1, 2),
             extra=[raw('object { Stall(srgb %s, srgb <0.95,0.9,0.8>) rotate <0, %d, 0> translate <%.1f, 0, %.1f> }' % (c, a, x, z)) for c, a, x, z in [('<0.7,0.3,0.1>', 10, -10, 2), ('<0.2,0.4,0.2>', -10, 2, 10), ('<0.7,0.1,0.1>', 30, 10, -4)]] +
                   [raw('sphere { <%.1f, 0.35, %.1f>, 0.4 scale <1, 0.8, 1> texture { pigment { srgb <0.9,0.45,0.08> } normal { gradient x 0.5 scale 0.1 } finish { F_Matte } } }' % (x, z)) for x, z in [(-6, -2), (-5, -3), (-6.5, -4), (-4.5, -1.5), (-5.5, -5), (-3.8, -3.5), (4, -6), (5, -7), (4.6, -5)]] +
                   [figures_fn(18, (-16, 16, -10, 14))],
             loc=(-18, 1.8, -22), look=(2, 3, 6), angle=60)
P[77] = dict(kind='sight', terrain='hills', tkw=dict(relief=10), pad=20, trees=80, clear=80, base='T_Rapeseed', season='spring', weather='cumulus', sun=(45, -120),
             parts=[('House(14, 8, 1, 5, T_Plaster(C_White), T_RoofTileVar)', 0, 0, 10), ('House(12, 7, 1, 4, T_Plaster(C_Falu), T_RoofTileVar)', 14, 12, 100)],
             cam=(160, 0, 1.7, 60, 20), target_h=3)
P[78] = dict(kind='sight', terrain='cliff', tkw=dict(shore=0.0, wobble=60, shore_angle=-90, cliff_h=40), pad=0, trees=1400, far=1500, clear=0, rock='T_Grass',
             base='T_Grass', beach='T_Pebbles', steep=0.45, season='summer', weather='clear', sun=(25, 160),
             extra=[raw('object { Ground scale <1, 0.6, 1> rotate <0, 180, 0> translate <3400, 0, 0> texture { T_GroundMain } }')],
             cam=(200, -80, 1.7, 60, 10), target_h=20)
P[79] = dict(kind='sight', terrain='flat', tkw=dict(relief=2), pad=0, trees=60, clear=70, season='spring', weather='clear', sun=(35, -130),
             decl=['#declare Blossom = Tree_Broad(7, srgb <0.95,0.88,0.90>, srgb <1,0.97,0.97>, 0);'],
             parts=[('Blossom', x, z, (x * 37 + z) % 360) for x in range(-40, 41, 9) for z in range(-50, 51, 9)] +
                   [('box { <-0.3, 0, -0.25>, <0.3, 0.5, 0.25> texture { T_WhiteWood } }', x, -58) for x in (-6, -3, 0, 3)],
             cam=(20, 0, 1.6, 58, -1), target_h=2)

# ---- the big island in the east ---------------------------------------------------------
P[80] = dict(kind='sight', terrain='coast', tkw=dict(shore=60.0, wobble=25, shore_angle=0, relief=14), pad=14, trees=60, clear=60, base='T_Grass', rock='T_RedGranite', beach='T_RedGranite', steep=0.9,
             season='summer', weather='cumulus', sun=(3, 20), warmth=1.0, wave=0.5,
             parts=[(LH_WHITE, 0, 0), KEEPER], extra=[scatter_fn('Boulder(3) texture { T_RedGranite }', 120, (-100, 100, -20, 60), size=(0.5, 2.0), min_h=-2)],
             cam=(70, 20, 1.7, 50, 4), target_h=12)
P[81] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 250), lake_radius=(220, 160), relief=25), pad=0, trees=600, far=700, clear=20, tree_kinds=('conifer',),
             season='summer', weather='clear', sun=(7, -40), warmth=0.8, wave=0.01, water=(0.02, 0.03, 0.03),
             extra=[scatter_fn('Boulder(2.5)', 50, (-50, 50, -30, 20), size=(0.4, 1.5), min_h=-1)], cam=(45, 0, 1.7, 56, -4), target_h=3)
P[82] = dict(kind='sight', terrain='hills', tkw=dict(relief=14, pads=[(0, 80, 30, None)]), pad=0, trees=120, clear=60, base='T_Fields', season='summer', weather='clear', sun=(60, -140),
             parts=[('Church(24, 11, T_Plaster(C_White), T_Slate, 20, 0)', 0, 0, 190), ('box { <-6, 0, -6>, <6, 26, 6> T_Plaster(C_White) } object { Spire4(6.3, 10) translate <0, 26, 0> texture { T_Slate } }', -18, 0, 10)],
             cam=(110, -10, 1.7, 48, 2), target_h=10)
P[83] = dict(kind='square', size=36, season='autumn', weather='overcast', sun=(20, -120), floors=(2, 2), colours=['C_Ochre'],
             extra=[raw('box { <-100, 0, -100>, <100, 0.001, 100> texture { pigment { srgbt <0.2,0.2,0.22,0.3> } finish { reflection 0.35 specular 0.5 roughness 0.01 } } }'),
                    raw('union { box { <-3, 0, 0>, <3, 1.2, 2> } box { <-2, 1.2, 0>, <2, 2.2, 2> } texture { T_WhiteWood pigment { srgb <0.45,0.35,0.22> } } translate <4, 0, 8> }')],
             loc=(-12, 1.7, -16), look=(4, 5, 10), angle=60)
P[84] = dict(kind='sight', terrain='coast', tkw=dict(shore=150.0, wobble=30, shore_angle=-10, relief=10), pad=40, trees=0, season='summer', weather='mist', haze=900, sun=(10, -100),
             parts=stones_ring(26, 24, 1.3, ship=True), cam=(40, -25, 1.7, 54, -3), target_h=1)
P[85] = dict(kind='sight', terrain='cliff', tkw=dict(shore=0.0, wobble=40, shore_angle=-60, cliff_h=22), pad=0, trees=150, far=800, clear=0,
             base='T_Grass', rock='T_RedGranite', beach='T_RedGranite', steep=0.88, season='summer', weather='cumulus', sun=(40, 140), water=(0.05, 0.28, 0.30), wave=0.6,
             extra=[scatter_fn('Boulder(4) texture { T_RedGranite }', 200, (-200, 300, -200, 200), size=(0.5, 2.5), min_h=-3)],
             cam=(140, -40, 1.7, 58, 4), target_h=8)
P[86] = dict(kind='sight', terrain='mountain', tkw=dict(relief=160, valley_w=120), pad=0, trees=900, far=500, clear=6, tree_kinds=('conifer',), tree_h=(18, 28), base='T_Moss',
             season='spring', weather='overcast', haze=400, sun=(30, -60), sea=False, avoid=[(0, 20, 6)],
             cam=(60, 0, 1.7, 58, 2), target_h=5)
P[87] = dict(kind='sight', terrain='hills', tkw=dict(relief=6), pad=25, trees=100, clear=60, base='T_Fields', season='summer', weather='clear', sun=(10, -110), warmth=0.8,
             parts=[('Round_Church(9, 9)', 0, 0, 30)], cam=(55, 10, 1.7, 50, 3), target_h=8)
P[88] = dict(kind='sight', terrain='island', tkw=dict(island_z=80, island_r=30, relief=4), pad=0, trees=0, base='T_Rock', steep=0.1, season='summer', weather='overcast',
             sun=(20, -100), wave=0.2, extra=[scatter_fn('Boulder(2)', 40, (-30, 30, -30, 30), size=(0.5, 1.8), min_h=-1),
                                              scatter_fn('Seal(1.8)', 12, (-25, 25, -25, 10), min_h=0.3)] +
             [raw('union { sphere { 0, 0.2 scale <1, 0.3, 2> } box { <-1, -0.02, -0.1>, <1, 0.02, 0.1> } texture { pigment { srgb 0.95 } finish { emission 0.3 } } rotate <0, %d, %d> translate <%.1f, %.1f, %.1f> }' % (a, t, x, y, z))
              for a, t, x, y, z in [(20, 10, -5, 14, 70), (80, -15, 6, 18, 80), (140, 5, 15, 12, 60), (60, 20, -15, 20, 90)]],
             cam=(45, 0, 1.5, 52, -2), target_h=2)
P[89] = dict(kind='sight', terrain='coast', tkw=dict(shore=-60.0, wobble=20, shore_angle=90, relief=12), pad=0, trees=300, clear=40, season='summer', weather='clear',
             sun=(6, 70), warmth=0.9, wave=0.3, parts=[('Pier_Bridge(2400, 28, 120)', 1200, 0, 0, 0)],
             cam=(260, -35, 1.7, 54, -4), target_h=20)
P[90] = dict(kind='sight', terrain='island', tkw=dict(island_z=80, island_r=90, relief=2), pad=60, pad_h=2.0, trees=0, season='spring', weather='cumulus', sun=(40, -130),
             parts=[('Ramparts(60, 6)', 0, 0, 0)] + [('Cannon()', x, z, a, 6) for x, z, a in [(-8, -22, 0), (8, -22, 0), (-30, -4, 40)]] +
                   [('House(24, 9, 2, 5, T_Plaster(C_Ochre), T_RoofTileVar)', 0, 4, 0, 6)],
             cam=(190, -20, 12, 42, -6), target_h=4)
P[91] = dict(kind='harbour', season='summer', weather='clear', sun=(12, -60), warmth=0.4, width=44, boats=8, boat_kinds=[0], boat_len=(14, 20), floors=(1, 2), gable=False,
             colours=['C_Falu', 'C_White'], extra=[raw('scatter') if False else raw('union { #local K = 0; #while (K < 14) box { <-0.5, 0, -0.4>, <0.5, 0.4, 0.4> translate <K * 1.1, 0, 0> texture { pigment { srgb <0.2,0.4,0.7> } } } #local K = K + 1; #end translate <-20, 1.6, 16> }')],
             loc=(-70, 3.4, -18), look=(0, 6, 22), angle=56)
P[92] = dict(kind='sight', terrain='coast', tkw=dict(shore=40.0, wobble=20, shore_angle=30, relief=12), pad=12, trees=0, rock='T_Rock', beach='T_Rock', steep=0.9,
             season='autumn', weather='stormy', sun=(15, -60), wave=1.2, wave_scale=2.0,
             parts=[('Lighthouse(12, 2.0, srgb <0.93,0.92,0.88>, srgb <0.2,0.2,0.2>, 0)', 0, 0)],
             extra=[scatter_fn('Boulder(3)', 160, (-80, 80, -20, 60), size=(0.5, 2.0), min_h=-3)],
             cam=(55, 30, 1.7, 52, 2), target_h=6)
P[93] = dict(kind='sight', terrain='coast', tkw=dict(shore=80.0, wobble=20, shore_angle=-10, relief=6), pad=45, trees=100, clear=70, season='summer', weather='cumulus', sun=(18, -120), warmth=0.6,
             parts=[('Castle_Wing(40, 12, 2, T_Slate)', 0, 0, 180)] + [('Round_Tower(6, 20, T_Stone(srgb <0.66,0.62,0.56>), T_Copper, 0)', x, z) for x, z in [(-22, -8), (22, -8), (-22, 8), (22, 8)]],
             cam=(120, 150, 1.7, 48, 0), target_h=10)
P[94] = dict(kind='sight', terrain='hills', tkw=dict(relief=3), pad=0, trees=180, far=150, clear=8, base='T_Moss', tree_h=(22, 30),
             season='summer', weather='cumulus', sun=(25, -40), sea=False, avoid=[(0, 20, 6)],
             parts=[('union { box { <-6, 0.8, -0.8>, <6, 1.0, 0.8> } box { <-6, 1.0, -0.8>, <6, 2.0, -0.7> } box { <-6, 1.0, 0.7>, <6, 2.0, 0.8> } texture { T_WhiteWood pigment { srgb <0.40,0.30,0.20> } } }', 0, 0, 80, 0)],
             decl=['#declare Oak = Tree_Broad(26, C_Leaf1, C_Leaf2, 0);'],
             extra=[scatter_fn('Oak', 30, (-60, 60, -40, 80), size=(0.9, 1.3))], cam=(40, 10, 1.7, 60, 4), target_h=3)
P[95] = dict(kind='sight', terrain='hills', tkw=dict(relief=40, pads=[(0, 80, 12, None)]), pad=0, trees=600, far=700, clear=12, season='autumn', weather='clear', sun=(28, -130),
             parts=[('Lookout(22)', 0, 0, 15)], cam=(38, 10, 1.7, 56, 8), target_h=12)
P[96] = dict(kind='sight', terrain='flat', tkw=dict(relief=1), pad=50, trees=100, clear=50, season='summer', weather='clear', sun=(50, -140), sea=False,
             parts=[('Fountain(3)', 0, 10)] + [('union { torus { 1.6, 0.1 rotate <90, 0, 0> } cylinder { <-1.6, -2.5, 0>, <-1.6, 0, 0>, 0.1 } cylinder { <1.6, -2.5, 0>, <1.6, 0, 0>, 0.1 } '
                                                 '#local K = 0; #while (K < 26) sphere { <1.6 * cos(K * 0.24), 1.6 * sin(K * 0.24), 0>, 0.28 texture { pigment { srgb <%s> } } } #local K = K + 1; #end texture { pigment { srgb <0.2,0.35,0.1> } finish { F_Leaf } } translate <0, 2.5, 0> }' % c, 0, z)
                                                for z, c in [(-30, '0.85,0.1,0.2'), (-22, '0.95,0.6,0.7'), (-14, '0.9,0.9,0.85')]],
             extra=[parterre_fn(40, 40, z0=5, flowers=('<0.85,0.1,0.2>', '<0.95,0.6,0.7>', '<0.95,0.95,0.9>'), hedge_h=0.6)],
             cam=(45, 0, 1.7, 56, -2), target_h=2)
P[97] = dict(kind='sight', terrain='lake', tkw=dict(lake_centre=(0, 160), lake_radius=(140, 60), relief=6, pads=[(0, 80, 16, None)]), pad=0, trees=150, clear=30,
             season='summer', weather='cumulus', sun=(30, -140), wave=0.03,
             decl=['#declare Willow = Tree_Broad(13, srgb <0.35,0.45,0.2>, srgb <0.55,0.62,0.3>, 0);'],
             parts=[('House(15, 9, 2, 5, T_Plaster(C_White), T_RoofTileVar)', 0, 0, 0), ('Water_Wheel(3.5, 1.4)', 8.2, 2, 90, 1.5), ('Willow', -18, 20), ('Willow', 22, 26)],
             cam=(45, -25, 1.7, 54, 0), target_h=5)
P[98] = dict(kind='sight', terrain='hills', tkw=dict(relief=18, pads=[(0, 80, 20, None)]), pad=0, trees=250, clear=40, season='summer', weather='clear', sun=(1.0, 40), sun_gain=0.4, warmth=0.8,
             parts=[('Bonfire(2.5)', 0, 0)] + [('union { cylinder { 0, <0, 7, 0>, 0.06 texture { T_WhiteWood } } box { <0, 5.6, 0>, <2.2, 7, 0.02> texture { pigment { srgb <0.75,0.06,0.1> } finish { F_Matte } } } }', x, z, a) for x, z, a in [(-9, 6, 20), (10, 4, -30)]],
             extra=[figures_fn(22, (-12, 12, -12, 8))], cam=(30, 0, 1.7, 54, 2), target_h=2)
P[99] = dict(kind='square', size=70, season='summer', weather='clear', sun=(-2, -100), sun_gain=0.15, warmth=0.6, colours=['C_Cream'], floors=(3, 4),
             extra=[raw('object { Palace_Block(60, 16, 3, T_Plaster(C_Cream), T_Copper, 6) translate <10, 0, 60> }'),
                    raw('object { Dome(6.5, T_Plaster(C_Cream), T_Copper) translate <10, 14.8, 60> }')] +
                   [raw('object { Lantern_String(<%.1f, 8, %.1f>, <%.1f, 8, %.1f>, 24, srgb %s) }' % (x0, z0, x1, z1, c)) for (x0, z0, x1, z1, c) in
                    [(-35, 0, 35, 10, '<1,0.8,0.4>'), (-35, 15, 35, 25, '<1,0.5,0.3>'), (-35, 30, 35, 40, '<1,0.9,0.6>'), (-30, -10, 30, 45, '<1,0.7,0.3>')]] +
                   [raw('union { box { <-8, 0, -3>, <8, 1.4, 3> } box { <-8, 1.4, 2.5>, <8, 7, 3> } texture { pigment { srgb <0.15,0.1,0.2> } } translate <10, 0, 40> } light_source { <10, 6, 36> color rgb <1,0.5,0.8> * 2 spotlight point_at <10, 0, 38> radius 30 falloff 45 }'),
                    raw('light_source { <0, 8, 20> color rgb <1,0.6,0.3> * 1.2 fade_distance 20 fade_power 2 }'),
                    figures_fn(70, (-25, 30, -10, 34))],
             loc=(-20, 2.0, -35), look=(8, 9, 40), angle=60)


def recipe(place):
    r = dict(P[place])
    r.setdefault('seed', 4242 + 17 * place)
    r['place'] = place
    return r


# ---- second pass: forests walked into, mountains with snow on the heights ---------------
P[13] = dict(kind='woods', tree=0, n=380, season='autumn', weather='mist', haze=260, fog_alt=60, sun=(18, -25), warmth=0.5, exposure=1.15,
             tufts=[('Bush(1.0, C_Leaf1, C_Leaf2)', 60, 50, (0.4, 1.0))])
P[28] = dict(kind='woods', tree=2, n=520, height=18, base='T_Heath', season='summer', weather='cumulus', sun=(35, -40), exposure=1.1,
             tufts=[('Bush(0.8, srgb <0.3,0.2,0.3>, srgb <0.5,0.3,0.45>)', 300, 40, (0.4, 1.0))])
P[41] = dict(kind='woods', tree=0, n=320, height=32, season='spring', weather='clear', sun=(50, -20), exposure=1.1, look_h=8,
             tufts=[('sphere { 0, 0.07 scale <1, 0.4, 1> texture { pigment { srgb 1 } finish { F_Matte } } }', 9000, 40, (0.8, 1.5))])
P[44] = dict(kind='woods', tree=0, n=300, height=30, clearing=22, season='autumn', weather='mist', haze=200, fog_alt=60, sun=(12, -40), exposure=1.2,
             extra=[lambda sc, r, fx, fz: sc.put('Ruin(22, 10, 9, T_Stone(srgb <0.6,0.58,0.54>))', 0, 55, rot=8)])
P[72] = dict(kind='woods', tree=1, n=260, height=24, clearing=30, base='T_Grass', season='autumn', weather='mist', haze=300, fog_alt=50, sun=(8, -40), warmth=0.4, exposure=1.15,
             extra=[lambda sc, r, fx, fz: [sc.put(DEER, x, z, rot=a) for x, z, a in [(-6, 40, 30), (0, 46, -20), (7, 42, 70), (3, 52, 10)]]])
P[86] = dict(kind='woods', tree=2, n=650, height=26, relief=14, base='T_Moss', season='spring', weather='overcast', haze=250, fog_alt=80, sun=(30, -60), exposure=1.2,
             tufts=[('Bush(0.7, srgb <0.2,0.35,0.12>, srgb <0.35,0.5,0.2>)', 200, 40, (0.4, 1.0))])
P[94] = dict(kind='woods', tree=1, n=200, height=26, base='T_Moss', season='summer', weather='cumulus', sun=(30, -30), exposure=1.1,
             extra=[lambda sc, r, fx, fz: sc.put('union { box { <-6, 0.8, -0.8>, <6, 1.0, 0.8> } box { <-6, 1.0, -0.8>, <6, 2.0, -0.7> } box { <-6, 1.0, 0.7>, <6, 2.0, 0.8> } texture { T_WhiteWood pigment { srgb <0.40,0.30,0.20> } } }', 0, 22, rot=80)])

MT2 = dict(kind='sight', terrain='mountain', tsize=9000, tkw=dict(relief=700, valley_w=900), base='T_Grass', rock='T_Rock', steep=0.9, sea=False,
           tree_kinds=('conifer',), tree_h=(12, 20), snow_above=250, tree_min_h=0, far=2500, pad=70)
for k in (50, 52, 53, 54, 55, 56, 58, 59):
    P[k] = dict(P[k], **MT2)
P[50]['pad'] = 25
P[54]['snow_above'] = -50
P[58]['pad'] = 25
P[50]['parts'] = [('union { #local K = 0; #while (K < 30) object { Stone(0.32 - K * 0.007) translate <sin(K * 2.4) * (0.9 - K * 0.028), K * 0.07, cos(K * 2.4) * (0.9 - K * 0.028)> } #local K = K + 1; #end }', 0, 0)]
P[52]['parts'] = [('union { box { <-2.5, 0, 0>, <2.5, 30, 0.6> } texture { pigment { gradient y turbulence 0.5 scale 1.5 color_map { [0 srgbt <1,1,1,0.05>] [0.5 srgbt <0.88,0.93,1,0.35>] [1 srgbt <1,1,1,0.1>] } } finish { emission 0.45 diffuse 0.7 } } }', 0, 20, 0, -3),
                  ('Boulder(1) scale <14, 36, 12> texture { T_Rock }', -14, 26, 0, -3), ('Boulder(1) scale <14, 36, 12> texture { T_Rock }', 14, 26, 0, -3),
                  ('Boulder(1) scale <30, 33, 10> texture { T_Rock }', 0, 34, 0, -3),
                  ('cylinder { <0, 0.2, 0>, <0, 0.25, 0>, 9 M_Water(srgb <0.08,0.18,0.2>, 0.5, 0.3) }', 0, 16, 0, -0.5),
                  ('sphere { 0, 1 scale <8, 3, 6> texture { pigment { srgbt <1,1,1,0.55> } finish { emission 0.5 } } }', 0, 18, 0, -0.5)]


# ---- third pass: framing and layout fixes ------------------------------------------------
def upd(place, **kw):
    P[place] = dict(P[place], **kw)


upd(8, haze=1400, weather='hazy', sun=(6, -30), warmth=0.2, cam=(100, 180 + 28, 2.0, 52, 2))
upd(9, beach_h=0.5)
upd(11, tkw=dict(shore=70.0, wobble=15, shore_angle=-20, relief=6), loc=(-70, 40), look=(10, 3, 60), angle=55, cam_clear=6,
    parts=[('Boat(%d, srgb <0.12,0.10,0.08>, 2) rotate <0, 0, 8>' % L, x, z, a, 0.2) for L, x, z, a in [(7, -14, -26, 100), (8, -4, -28, 80), (6, 6, -24, 95), (7, 15, -29, 70)]] +
          [('House(10, 6.5, 1, 4, T_Plaster(C_Falu), T_RoofTileVar)', x, z, a) for x, z, a in [(-30, -62, 10), (-6, -66, -5), (18, -60, 15), (40, -55, 30), (-52, -52, 25)]])
upd(14, extra=[P[14]['extra'][0], avenue_fn(16, -140, -20, step=16, scale=0.6)])
upd(17, pad=14, pad_h=1.2, parts=[('Timber_House(16, 8, 5, C_White, T_RoofTileVar, 0)', 0, -4, 0), ('Water_Wheel(3.2, 1.4)', 9.3, -4, 0, 1.5)],
    tkw=dict(lake_centre=(0, 140), lake_radius=(110, 50), relief=10), cam=(42, -35, 1.7, 55, 0))
upd(19, tkw=dict(shore=110.0, wobble=20, shore_angle=0, relief=4), cam=(75, 170, 1.7, 52, 0))
upd(26, tkw=dict(shore=110.0, wobble=15, shore_angle=10, relief=5), cam=(50, 160, 1.7, 58, -3))
upd(30, far=300, trees=260, tufts=[('Tree_Conifer(2.5, srgb <0.16,0.26,0.14>)', 60, 120, (0.6, 1.4))])
upd(35, cam=(42, 40, 1.6, 52, -1))
upd(37, extra=[scatter_fn('sphere { 0, 0.04 texture { pigment { srgb 1 } finish { F_Matte } } translate <0, 0.45, 0> }', 3000, (-60, 60, -60, 40)),
               P[37]['extra'][1]])
upd(38, parts=[('Boat(12, srgb <0.95,0.95,0.92>, 1) rotate <0, 0, %d>' % tilt, x, z, a, -0.3) for x, z, a, tilt in [(-40, 60, 80, 8), (10, 80, 60, 10), (50, 130, 100, 6), (-90, 160, 70, 5), (110, 200, 95, 4)]],
    cam=(60, 0, 1.7, 52, -4))
upd(39, cam=(130, 10, 1.7, 42, 0))
upd(41, n=200, exposure=1.6, sun=(55, -15))
upd(45, parts=[('difference { box { <-30, 0, -30>, <30, 1.8, 30> } box { <-29.4, -1, -29.4>, <29.4, 4, 29.4> } box { <-2, -1, -31>, <2, 2.5, -29> } T_Brick(C_RedBrick) }', 0, 0)] + P[45]['parts'][1:],
    cam=(24, 10, 1.7, 56, -3))
upd(49, parts=[('Crane(1.5)', x, z, a) for x, z, a in [(-4, -40, 20), (-1, -43, -30), (3, -38, 60), (6, -44, 0)]], cam=(55, 0, 1.7, 46, -3))
upd(51, tkw=dict(lake_centre=(0, 400), lake_radius=(400, 250), relief=200, bank=60))
upd(53, exposure=1.3)
upd(55, parts=[('Boulder(1) scale <4, %.1f, 3.5> rotate <%d, 0, %d>' % (h, tx, tz), x, z, a, -0.5) for h, x, z, a, tx, tz in
               [(7, 0, 0, 10, 3, -5), (5, -9, 6, 40, -6, 4), (9, 8, 10, -20, 2, 3), (4, 15, -4, 70, 8, 0), (6, -18, 14, 5, 0, 7)]],
    cam=(30, 10, 1.7, 56, 0), fg=800)
upd(58, terrain='hills', tsize=3000, tkw=dict(relief=20), pad=22, pad_h=85.0, steep=0.85, snow_above=1000, cam=(170, 10, 1.7, 46, 4), target_h=8)
upd(61, tkw=dict(shore=50.0, wobble=15, shore_angle=20, relief=6), cam=(45, 160, 1.7, 54, 0))
upd(64, tkw=dict(shore=130.0, wobble=10.0, shore_angle=-30, dune_h=9))
upd(67, parts=[('House(16, 9, 2, 5, T_Brick(C_RedBrick), T_RoofTileVar)', -42, 0, 90), ('Water_Wheel(4.5, 1.6)', -32.5, 0, 90, 2)],
    tkw=dict(lake_centre=(0, 150), lake_radius=(28, 2000), relief=10, bank=4, pads=[(-42, 80, 16, None)]), cam=(45, 140, 1.7, 56, 0))
upd(68, beach='T_Grass')
upd(69, exposure=1.35)
upd(71, cam=(40, 0, 1.7, 54, -2), parts=[('Swan(1.4)', x, z, a) for x, z, a in [(-8, -5, 30), (-3, 2, 80), (10, 10, -20)]],
    extra=[animals_fn(COW, 12, (20, 80, -30, 10))])
upd(74, extra=P[74]['extra'][:-1] + [scatter_fn('union { cylinder { 0, <0, 1.7, 0>, 0.02 } #local K = 0; #while (K < 6) sphere { <0, 0.9 + K * 0.14, 0>, 0.07 texture { pigment { srgb <0.85,0.3 + 0.1 * mod(K, 2),0.5> } } } #local K = K + 1; #end texture { pigment { srgb <0.2,0.4,0.1> } } }', 60, (-5.5, 5.5, -35, 25), min_h=-100)])
upd(77, cam=(95, 0, 1.7, 58, 12))
upd(80, parts=[(LH_WHITE, 0, 0), ('House(11, 7, 1, 4, T_Plaster(C_White), T_RoofTileVar)', 16, 6, 90)], cam=(105, -35, 1.7, 46, 4), exposure=1.2)
upd(84, cam=(30, -25, 1.7, 56, -2))
upd(88, cam=(32, 0, 1.5, 50, -2))
upd(89, tkw=dict(shore=-60.0, wobble=20, shore_angle=-90, relief=12), loc=(-140, 10), look=(500, 22, 80), angle=54)
upd(92, tkw=dict(shore=140.0, wobble=20, shore_angle=30, relief=12))
upd(96, parts=[P[96]['parts'][0]] + [(p[0], p[1], p[2], 90) for p in P[96]['parts'][1:]], cam=(40, 35, 1.7, 56, -2))

upd(0, fg=0)
upd(9, sun=(9, 150))
upd(11, loc=(-60, 89), look=(38, 2, 66), fg=600)
upd(49, tufts=[('Reed', 500, 80, (0.7, 1.3))], fg=0)
upd(51, terrain='mountain', tsize=9000, tkw=dict(relief=700, valley_w=900, lake=(0, 420, 420, 260), pads=[(0, 80, 40, None)]), snow_above=350, steep=0.9,
    sea=True, trees=300, tree_kinds=('conifer',), far=2000, cam=(60, 0, 1.7, 56, 5))
upd(58, cam=(115, 10, 1.7, 48, 4), warmth=0.3, sun=(7, -40))
upd(61, tkw=dict(shore=110.0, wobble=15, shore_angle=20, relief=6))
upd(64, tufts=[('Marram', 1500, 120, (0.6, 1.3))], tuft_min_h=1.5, cam=(50, 20, 1.7, 60, 6),
    extra=[figures_fn(30, (-50, 50, -40, 20))])
upd(67, loc=(-12, 122), look=(-40, 4, 80), cam_clear=8)
upd(71, cam=(30, 0, 1.7, 54, -3))
upd(84, parts=stones_ring(26, 24, 2.0, ship=True), cam=(34, -25, 3.0, 56, -4))
upd(89, parts=[], extra=[raw('object { Pier_Bridge(2400, 28, 120) translate <1200, 0, 80> }')])

upd(11, look=(10, 3, 40))
upd(51, kind='sight', terrain='lake', tsize=6000, tkw=dict(lake_centre=(0, 420), lake_radius=(500, 300), relief=120, bank=25), snow_above=2000, steep=0.85,
    backdrop=1400, trees=400, far=1500, cam=(60, 0, 1.7, 56, 8))
upd(58, parts=[('Ruin(30, 22, 14, T_Stone(srgb <0.5,0.48,0.45>))', 0, 0, 10), ('Round_Tower(5, 24, T_Stone(srgb <0.5,0.48,0.45>), T_Slate, 2)', 12, 8)], cam=(150, 10, 1.7, 46, 6))
upd(89, cam_clear=60)
upd(38, backdrop=600)
upd(81, backdrop=500)
upd(51, tkw=dict(lake_centre=(0, 420), lake_radius=(500, 300), relief=30, bank=10))
for _k in (50, 52, 53, 54, 55, 56, 59):
    upd(_k, backdrop=1200)
upd(8, haze=1600)
upd(61, haze=1500)
upd(84, haze=1600)
upd(24, haze=1200)
for _k in (13, 44, 72):
    upd(_k, fog_alt=30, haze=400)
upd(1, gap=(-4, 46), extra=[raw('object { Church(34, 12, T_Brick(C_RedBrick), T_RoofTileVar, 30, 1) rotate <0, 180, 0> translate <20, 1.6, 32> }'),
                             raw('box { <-4, 1.6, 17>, <46, 1.62, 60> texture { T_Grass } }')],
    loc=(-50, 3.4, -12), look=(15, 18, 30))
upd(17, tkw=dict(lake_centre=(0, 40), lake_radius=(90, 32), relief=8), pad=16, pad_h=1.4,
    parts=[('Timber_House(16, 8, 5, C_White, T_RoofTileVar, 0)', 0, 4, 0), ('Water_Wheel(3.2, 1.4)', 9.3, 0, 0, 1.2)],
    cam=(78, 8, 1.7, 50, 0), target_h=4, trees=300, clear=25)
upd(26, loc=(-45, 96), look=(10, 2, 68), cam_clear=6)
upd(32, tufts=[('Reed', 500, 110, (0.7, 1.3))], cam_clear=24, decl=['#declare Birch = Tree_Broad(12, srgb <0.30,0.42,0.12>, srgb <0.55,0.62,0.25>, 0)'],
    extra=[scatter_fn('Birch', 25, (-120, 120, 60, 160))])
upd(37, extra=[scatter_fn('sphere { 0, 0.035 texture { pigment { srgb 1 } finish { F_Matte } } translate <0, 0.45, 0> }', 4000, (-60, 60, -60, 40)),
               scatter_fn('Boulder(0.8) texture { pigment { srgb <0.22,0.16,0.1> } normal { granite 1 scale 0.1 } finish { F_Matte } } scale <1.4, 0.7, 1>', 20, (-50, 50, -30, 30))],
    cam_clear=10)
upd(40, cam_clear=40)
upd(43, clarity=35, grain=4.0)
upd(54, clarity=35, grain=4.0)
upd(5, clarity=30)
upd(60, clarity=30, wave=1.0)
upd(8, weather='broken', haze=500, fog_alt=25)

# ---- last pass: more texture where mist, dusk or still water left the picture flat ------
upd(13, clarity=40)
upd(43, weather='broken', exposure=1.15, clarity=40)
upd(44, clarity=45)
upd(49, weather='broken', haze=1200, fog_alt=25, clarity=40)
upd(54, weather='cumulus', clarity=45, grain=4.5)
upd(58, clarity=40)
upd(63, weather='broken', clarity=35)
upd(69, weather='cumulus', wave=0.9, clarity=40)
upd(72, clarity=45, haze=600)
upd(86, clarity=45)
upd(88, weather='broken', wave=0.6, clarity=40)
upd(98, clarity=35)
upd(49, beach_h=0.2)
upd(54, sun=(14, 150), tufts=[('Tree_Conifer(3, srgb <0.14,0.24,0.12>)', 60, 60, (0.5, 1.5)), ('Stone(0.5)', 80, 50, (0.5, 1.5))], tuft_min_h=-1000)
upd(58, clarity=55)
upd(58, sun=(8, 125), clarity=40)


# ---- fourth pass: tors, the gorge, the heath track, the peat bog ----------------------------
GRANITE_BLOCK = ('superellipsoid { <%.2f, %.2f> scale <%.2f, %.2f, %.2f> rotate <%.1f, %.1f, %.1f> translate <%.2f, %.2f, %.2f> }')
T_TOR = ('texture { pigment { granite scale 1.6 turbulence 0.3 color_map { [0 srgb <0.40,0.38,0.35>] [0.35 srgb <0.58,0.55,0.50>] '
         '[0.6 srgb <0.47,0.46,0.42>] [0.8 srgb <0.52,0.54,0.40>] [1 srgb <0.66,0.63,0.58>] } } '
         'normal { average normal_map { [1 granite 1.4 scale 0.6] [1 wrinkles 0.9 scale 0.25] } } finish { ambient 0 diffuse 0.72 specular 0.05 roughness 0.1 } }')


def block_stack(rng, n, w, h, shrink=0.86, lean=0.25, round_=(0.15, 0.45)):
    """A pile of rounded granite slabs, each a little smaller and offset: a tor or a gorge pillar."""
    out = []
    y = 0.0
    x = z = 0.0
    for k in range(n):
        bw = w * (shrink ** k) * rng.uniform(0.8, 1.15)
        bd = w * (shrink ** k) * rng.uniform(0.7, 1.1)
        bh = h * rng.uniform(0.6, 1.3)
        e = rng.uniform(*round_)
        out.append(GRANITE_BLOCK % (e, rng.uniform(*round_), bw, bh, bd, rng.uniform(-4, 4), rng.uniform(0, 90), rng.uniform(-4, 4),
                                    x, y + bh * 0.92, z))
        y += bh * 1.8
        x += rng.normal(0, lean * bw)
        z += rng.normal(0, lean * bd * 0.6)
    return out, y


upd(55, parts=[], pad=40, trees=60, clear=70, fg=1800,
    extra=[],  # the tors themselves: tors2_fn below
    cam=(30, 10, 1.7, 58, 1), target_h=5, sun=(26, 135))


def gorge_fn(length=44, width=7.0, height=34):
    """A narrow gorge of stacked rock walls ending at a waterfall, with a plunge pool, ferns and spray."""
    def f(sc, r, fx, fz):
        rng = sc.rng
        y0 = sc.h(fx, fz)
        tex = T_TOR.replace('<0.52,0.54,0.40>', '<0.30,0.40,0.20>')
        parts = []
        # side walls: columns of slabs, the gorge widening towards the camera
        for side in (-1, 1):
            z = -length
            while z < 6:
                half = width + (-z) * 0.18 + rng.uniform(-0.6, 0.6)
                blocks, _ = block_stack(rng, int(height / 2.6), rng.uniform(2.4, 4.2), rng.uniform(0.9, 1.9), shrink=0.985, lean=0.15)
                parts.append('union { %s translate <%.2f, 0, %.2f> }' % (' '.join(blocks), side * (half + 2.5), z))
                z += rng.uniform(3.5, 5.0)
        # the back wall with a notch for the fall
        for x in np.arange(-width - 4, width + 5, 4.2):
            if abs(x) < 2.8:
                # the fall's own rock face, set back and a little lower: the lip it pours over
                blocks, _ = block_stack(rng, int(height / 2.8), 2.6, 1.2, shrink=0.99, lean=0.04)
                parts.append('union { %s translate <%.2f, 0, 11.5> }' % (' '.join(blocks), x))
                continue
            blocks, _ = block_stack(rng, int(height / 2.4), 3.0, 1.3, shrink=0.99, lean=0.06)
            parts.append('union { %s translate <%.2f, 0, 9> }' % (' '.join(blocks), x))
        sc.add('union { %s %s translate <%.2f, %.2f, %.2f> }' % (' '.join(parts), tex, fx, y0 - 1.0, fz))
        # the fall: streaky white water in three sheets, and spray at its foot
        top = y0 + height - 5.0
        for k, (xw, dz, tr) in enumerate([(1.4, 8.6, 0.05), (1.1, 8.2, 0.30), (1.7, 8.9, 0.50)]):
            # a sheet narrow at the lip and fanning out as it falls, streaked by its own turbulence
            sc.add('cone { <0, %.2f, 0>, %.2f, <0, %.2f, 0>, %.2f scale <1, 1, 0.12> texture { pigment { gradient x turbulence <0.3, 1.2, 0.3> scale <0.28, 4, 1> '
                   'color_map { [0 srgbt <1,1,1,%.2f>] [0.35 srgbt <0.80,0.86,0.90,%.2f>] [0.6 srgbt <0.9,0.93,0.96,0.75>] [1 srgbt <1,1,1,%.2f>] } } '
                   'finish { emission 0.22 diffuse 0.8 } } translate <%.2f, 0, %.2f> }'
                   % (top, xw, y0 - 1, xw * 2.2, tr, tr + 0.2, tr + 0.1, fx, fz + dz))
        sc.add('union { cylinder { <0, 0, 0>, <0, 0.05, 0>, 1 scale <%.1f, 1, 4.5> } box { <-2.6, 0, %.1f>, <2.6, 0.05, 0> } M_Water(srgb <0.06,0.14,0.13>, 0.6, 0.25) translate <%.2f, %.2f, %.2f> }'
               % (width + 2.5, -length - 10, fx, y0 + 0.06, fz + 3))
        sc.add('sphere { 0, 1 hollow texture { pigment { rgbt 1 } } interior { media { emission <0.16, 0.17, 0.18> absorption 0.03 method 3 intervals 1 samples 10 '
               'density { spherical turbulence 0.7 octaves 4 lambda 2.4 color_map { [0 rgb 0] [0.25 rgb 0.15] [0.7 rgb 0.8] [1 rgb 1] } } } } '
               'scale <5, 3.2, 2.6> translate <%.2f, %.2f, %.2f> }'
               % (fx, y0 + 0.5, fz + 4.5))
        # ferns and moss tufts on the ledges of the floor
        for _ in range(500):
            dz = rng.uniform(-length, 0)
            half = width + (-dz) * 0.18
            dx = rng.choice([-1, 1]) * rng.uniform(half * 0.5, half + 1.5)
            sc.put('Fern', fx + dx, fz + dz, rot=rng.uniform(0, 360), scale=rng.uniform(0.6, 1.4), dy=-0.1)
        # boulders in the stream bed
        for _ in range(40):
            dz = rng.uniform(-length, 0)
            s = rng.uniform(0.5, 1.6)
            sc.put('union { %s %s }' % (GRANITE_BLOCK % (0.45, 0.45, s * 1.2, s * 0.7, s, 0, rng.uniform(0, 90), 0, 0, 0, 0), tex),
                   fx + rng.uniform(-width, width), fz + dz, dy=-0.25)
    return f


upd(52, parts=[], pad=70, trees=220, clear=70, fg=0, cam_clear=30,
    decl=['#declare Fern = Tuft(0.9, srgb <0.22,0.40,0.12>)'],
    extra=[gorge_fn()], cam=(38, 0, 1.7, 66, 1), target_h=10)


def track_fn(x_of_z, z0, z1, width=2.4, tex='T_Sand', step=3.0, lift=0.04):
    """A sandy track laid on the ground as a strip of triangles, `lift` metres over it."""
    def f(sc, r, fx, fz):
        z = z0
        while z < z1:
            st = step * (1 + max(0.0, z - z0) / 60.0)
            za, zb = z, z + st
            xa, xb = x_of_z(za), x_of_z(zb)
            ya, yb = sc.h(xa, za) + lift, sc.h(xb, zb) + lift
            w = width / 2
            sc.add('triangle { <%.2f, %.2f, %.2f>, <%.2f, %.2f, %.2f>, <%.2f, %.2f, %.2f> texture { %s } }'
                   % (xa - w, ya, za, xa + w, ya, za, xb + w, yb, zb, tex))
            sc.add('triangle { <%.2f, %.2f, %.2f>, <%.2f, %.2f, %.2f>, <%.2f, %.2f, %.2f> texture { %s } }'
                   % (xa - w, ya, za, xb + w, yb, zb, xb - w, yb, zb, tex))
            z = zb
    return f


def heather_fn(n, x_of_z, keep=2.2, region=(-70, 70, 2, 90)):
    """Dense heather tufts in front of the camera, in purple and brown-green, off the track."""
    def f(sc, r, fx, fz):
        rng = sc.rng
        cx, cz = sc.cam_loc[0], sc.cam_loc[2]
        for _ in range(n):
            dist = 1.5 + (region[3] - 1.5) * rng.uniform() ** 1.7
            x = cx + rng.uniform(region[0], region[1]) * dist / region[3]
            z = cz + dist
            if abs(x - x_of_z(z)) < keep:
                continue
            obj = ('HeathA', 'HeathA', 'HeathB')[int(rng.integers(0, 3))]
            sc.put(obj, x, z, rot=rng.uniform(0, 360), scale=rng.uniform(0.45, 0.9), dy=-0.08)
    return f


_TRACK30 = lambda z: 7.0 * math.sin(z / 40.0) - 0.05 * z
upd(30, sun=(9, -35), fg=0, trees=0, clear=0, pad=0,
    decl=['#declare HeathA = Bush(0.55, srgb <0.50,0.22,0.42>, srgb <0.66,0.34,0.55>)',
          '#declare HeathB = Bush(0.6, srgb <0.30,0.30,0.14>, srgb <0.42,0.38,0.20>)',
          '#declare Juniper = Tree_Conifer(4.5, srgb <0.13,0.22,0.12>)',
          # the track: loose pale sand with grit and pebbles, two darker packed wheel ruts, a grassy hump between them
          '#declare T_Track = texture { pigment { bozo turbulence 0.7 scale <0.5, 1, 1.8> color_map { [0 srgb <0.50,0.42,0.31>] [0.35 srgb <0.63,0.55,0.41>] '
          '[0.7 srgb <0.45,0.38,0.28>] [1 srgb <0.58,0.50,0.37>] } } normal { granite 0.6 scale 0.06 } finish { ambient 0 diffuse 0.75 } } '
          'texture { pigment { granite scale 0.07 color_map { [0 srgbt <0.26,0.22,0.18,0>] [0.22 srgbt <0.35,0.30,0.24,0.3>] [0.32 srgbt 1] [1 srgbt 1] } } '
          'normal { granite 0.8 scale 0.07 } finish { ambient 0 diffuse 0.7 } }',
          '#declare T_Rut = texture { pigment { bozo turbulence 0.5 scale <0.2, 1, 0.9> color_map { [0 srgb <0.36,0.30,0.22>] [0.5 srgb <0.44,0.37,0.27>] [1 srgb <0.33,0.28,0.21>] } } '
          'normal { wrinkles 0.5 scale 0.25 } finish { ambient 0 diffuse 0.7 } }',
          '#declare T_Hump = texture { pigment { granite scale 0.12 color_map { [0 srgb <0.22,0.24,0.12>] [0.5 srgb <0.34,0.33,0.17>] [0.8 srgb <0.40,0.24,0.32>] [1 srgb <0.46,0.40,0.26>] } } '
          'normal { granite 0.9 scale 0.05 } finish { ambient 0 diffuse 0.7 } }',
          '#declare Wisp = Tuft(0.3, srgb <0.42,0.40,0.22>)'],
    tufts=[],
    extra=[track_fn(_TRACK30, -2, 700, width=2.1, tex='T_Track'),
           track_fn(lambda z: _TRACK30(z) - 0.55, -2, 700, width=0.42, tex='T_Rut', lift=0.05),
           track_fn(lambda z: _TRACK30(z) + 0.55, -2, 700, width=0.42, tex='T_Rut', lift=0.05),
           track_fn(_TRACK30, -2, 700, width=0.36, tex='T_Hump', lift=0.07),
           # wisps of grass on the hump and at the edges, heather leaning in over them
           lambda sc, r, fx, fz: [sc.put('Wisp', _TRACK30(z) + o, z, rot=(z * 77) % 360, scale=0.6 + 0.5 * ((z * 13) % 1.0), dy=0.02)
                                  for z in [sc.cam_loc[2] + 1.5 + 0.35 * k * (1 + k / 90.0) for k in range(220)]
                                  for o in (0.0, -1.05, 1.05) if ((z * 7.3 + o * 3) % 1.0) < 0.6],
           heather_fn(16000, _TRACK30, keep=1.05),
           # junipers: dark columns scattered over the heath, a few close to the track
           lambda sc, r, fx, fz: [sc.put('Juniper', x, z, rot=a, scale=s) for x, z, a, s in
                                  [(-6, 18, 10, 1.1), (-11, 24, 40, 0.8), (9, 36, 70, 1.3), (17, 46, 15, 0.9), (-30, 70, 5, 1.4),
                                   (-38, 78, 60, 1.0), (30, 95, 20, 1.2), (44, 120, 45, 0.9), (-60, 140, 33, 1.1), (70, 170, 80, 1.3),
                                   (-85, 210, 12, 1.0), (5, 230, 50, 1.2), (-20, 260, 22, 0.9), (95, 260, 64, 1.1), (-130, 300, 5, 1.2)]],
           scatter_fn('Juniper', 90, (-400, 400, 120, 700), size=(0.6, 1.3)),
           # a bronze-age burial mound on the skyline right of the track, heather-covered
           lambda sc, r, fx, fz: sc.put('sphere { 0, 1 scale <20, 5.5, 20> texture { T_Heath } }', -40, 130, dy=-1.0)],
    cam=(80, 0, 1.6, 58, -3), target_h=3)


def peat_stack_fn(stacks):
    """Old peat stacks: dark cut sods piled in open criss-cross towers, at (dx, dz, layers) from the camera."""
    def f(sc, r, fx, fz):
        rng = sc.rng
        cx, cz = sc.cam_loc[0], sc.cam_loc[2]
        for dx, dz, n in stacks:
            sods = []
            for k in range(n):
                w = 0.75 * (1 - k / (n + 3.0))
                for j in (-1, 1):
                    a = 90 * (k % 2)
                    sods.append('box { <-%.2f, 0, -0.16>, <%.2f, 0.16, 0.16> rotate <%.1f, %.1f, %.1f> translate <%.2f, %.2f, %.2f> }'
                                % (w, w, rng.uniform(-4, 4), a + rng.uniform(-6, 6), rng.uniform(-4, 4),
                                   (j * w * 0.6 if a else 0) + rng.normal(0, 0.03), k * 0.17, (0 if a else j * w * 0.6) + rng.normal(0, 0.03)))
            sc.put('union { %s texture { pigment { granite scale 0.12 color_map { [0 srgb <0.16,0.11,0.07>] [0.6 srgb <0.27,0.19,0.12>] [1 srgb <0.36,0.27,0.17>] } } '
                   'normal { granite 1.5 scale 0.05 } finish { F_Matte } } }' % ' '.join(sods), cx + dx, cz + dz, rot=rng.uniform(0, 90), dy=-0.05)
    return f


def cotton_fn(n, region, size=(0.7, 1.3)):
    """Cotton grass in clumps: thin stalks with white tufted heads, thick near the camera."""
    def f(sc, r, fx, fz):
        rng = sc.rng
        cx, cz = sc.cam_loc[0], sc.cam_loc[2]
        x0, x1, d1 = region
        for _ in range(n):
            dist = 1.2 + (d1 - 1.2) * rng.uniform() ** 1.8
            x = cx + rng.uniform(x0, x1) * dist / d1
            z = cz + dist
            if sc.h(x, z) < 0.15:
                continue
            sc.put('Cotton', x, z, rot=rng.uniform(0, 360), scale=rng.uniform(*size), dy=-0.03)
    return f


def pools_fn(pools):
    def f(sc, r, fx, fz):
        cx, cz = sc.cam_loc[0], sc.cam_loc[2]
        for dx, dz, rx, rz in pools:
            x, z = cx + dx, cz + dz
            sc.add('cylinder { <0, -0.3, 0>, <0, 0, 0>, 1 scale <%.1f, 1, %.1f> M_Water(srgb <0.05,0.07,0.06>, 0.03, 0.5) translate <%.2f, %.2f, %.2f> }'
                   % (rx, rz, x, sc.h(x, z) + 0.03, z))
    return f


# cotton grass and sedge at their true size beside the peat stacks: knee-high, many small tufts
upd(37, cam=(45, 0, 1.6, 56, -7), fg=0, weather='broken', haze=2500, tufts=[('GrassTuft', 2400, 60, (0.28, 0.55))],
    decl=['#declare Cotton = union { #local K = 0; #while (K < 7) #local A = rand(R_Tree) * 360; #local E = rand(R_Tree) * 14; '
          '#local Tp = vrotate(vrotate(<0, 0.45 + 0.15 * rand(R_Tree), 0>, <0, 0, E>), <0, A, 0>); '
          'cylinder { 0, Tp, 0.006 texture { pigment { srgb <0.40,0.42,0.22> } finish { F_Matte } } } '
          'sphere { 0, 0.018 scale <1, 1.5, 1> translate Tp texture { pigment { srgb <0.97,0.96,0.92> } normal { granite 1 scale 0.01 } finish { ambient 0 diffuse 0.85 } } } '
          '#local K = K + 1; #end }'],
    extra=[cotton_fn(1500, (-50, 50, 60), size=(0.45, 0.8)),
           pools_fn([(-6, 14, 3.5, 1.8), (7, 22, 5, 2.2), (-16, 34, 7, 3), (14, 46, 9, 3.5), (-3, 60, 12, 3)]),
           peat_stack_fn([(-3.5, 6.5, 8), (2.8, 9.5, 7), (-9, 13, 9), (6.5, 17, 6), (12, 26, 8), (-14, 24, 7), (-4, 30, 8), (20, 40, 6)]),
           P[37]['extra'][1]])


# ---- the limestone cave: a cliff of pale stacked beds with a dark mouth ------------------------
upd(59, parts=[], pad=40, trees=160, clear=45, cam_clear=20, fg=1500,
    extra=[track_fn(lambda z: 0.6 * math.sin(z / 5.0), 40, 89, width=1.6, tex='T_Litter', step=2.0)],
    cam=(30, 8, 1.7, 60, 2), target_h=7)


# ---- animals seen up close: grey seals hauled out, common cranes in the marsh ---------------
SEAL_DECL = ('#macro SealB(L, Up, C1, C2) union { '
             # body: a tapered roll from the chest to the hind flippers, the chest raised by Up
             'sphere { 0, 1 scale <L * 0.19, L * 0.16, L * 0.30> translate <0, L * 0.15, -L * 0.12> } '
             'sphere { 0, 1 scale <L * 0.17, L * 0.14, L * 0.28> translate <0, L * 0.13, L * 0.12> } '
             'sphere { 0, 1 scale <L * 0.10, L * 0.08, L * 0.18> translate <0, L * 0.09, L * 0.34> } '
             'cone { <0, L * 0.08, L * 0.45>, L * 0.05, <L * 0.09, L * 0.06, L * 0.58>, L * 0.015 } '
             'cone { <0, L * 0.08, L * 0.45>, L * 0.05, <-L * 0.09, L * 0.06, L * 0.58>, L * 0.015 } '
             'union { sphere { 0, 1 scale <L * 0.15, L * 0.14, L * 0.16> } sphere { <0, -L * 0.02, -L * 0.13>, L * 0.075 } '
             'sphere { <L * 0.05, L * 0.04, -L * 0.12>, L * 0.018 texture { pigment { srgb 0.02 } finish { specular 0.8 roughness 0.01 } } } '
             'sphere { <-L * 0.05, L * 0.04, -L * 0.12>, L * 0.018 texture { pigment { srgb 0.02 } finish { specular 0.8 roughness 0.01 } } } '
             'translate <0, L * (0.22 + Up * 0.2), -L * 0.42> } '
             'cone { <L * 0.15, L * 0.12, -L * 0.22>, L * 0.04, <L * 0.24, L * 0.02, -L * 0.12>, L * 0.02 } '
             'cone { <-L * 0.15, L * 0.12, -L * 0.22>, L * 0.04, <-L * 0.24, L * 0.02, -L * 0.12>, L * 0.02 } '
             'texture { pigment { granite scale L * 0.3 color_map { [0 C1] [0.55 C1] [0.62 C2] [1 C2] } } normal { granite 0.2 scale 0.1 } '
             'finish { ambient 0 diffuse 0.7 specular 0.25 roughness 0.03 } } } #end')


def seals_fn(seals):
    """Seals at (dx, dz, heading, length, chest up, dark?) from the camera, on the rocks or half in the water."""
    def f(sc, r, fx, fz):
        cx, cz = sc.cam_loc[0], sc.cam_loc[2]
        cols = [('srgb <0.42,0.41,0.40>', 'srgb <0.62,0.59,0.54>'), ('srgb <0.64,0.60,0.53>', 'srgb <0.34,0.32,0.30>'),
                ('srgb <0.50,0.48,0.46>', 'srgb <0.72,0.68,0.62>')]
        for k, (dx, dz, a, L, up) in enumerate(seals):
            x, z = cx + dx, cz + dz
            c1, c2 = cols[k % 3]
            sc.add('object { SealB(%.2f, %.2f, %s, %s) rotate <0, %.1f, 0> translate <%.2f, %.2f, %.2f> }'
                   % (L, up, c1, c2, a, x, max(sc.h(x, z), -0.25) - 0.06, z))
    return f


upd(88, decl=[SEAL_DECL],
    extra=[P[88]['extra'][0]] + P[88]['extra'][2:] +
          [seals_fn([(-3.2, 9.0, 60, 2.1, 0.6), (1.5, 11.5, -40, 2.3, 0.0), (4.8, 10.0, 110, 1.9, 0.8), (-6.5, 14, 20, 2.2, 0.3),
                     (8.5, 13, -80, 2.0, 0.0), (0.5, 15, 170, 2.4, 0.5), (-2.0, 19, 80, 2.0, 0.0), (11, 20, 30, 2.1, 0.6)])],
    cam_clear=5, cam=(44, 0, 1.3, 52, -1))

CRANE_DECL = ('#macro CraneB(H, Wings, Stoop) union { '
              '#local Gy = texture { pigment { granite scale 0.15 color_map { [0 srgb <0.52,0.54,0.58>] [1 srgb <0.64,0.66,0.70>] } } finish { F_Matte } }; '
              '#local Bk = texture { pigment { srgb <0.07,0.07,0.08> } finish { F_Matte } }; '
              '#local Wh = texture { pigment { srgb <0.88,0.88,0.86> } finish { F_Matte } }; '
              # body, tilted nose-down a little, and the drooping black-tipped bustle behind
              'sphere { 0, 1 scale <H * 0.13, H * 0.13, H * 0.27> rotate <-12, 0, 0> translate <0, H * 0.66, 0> texture { Gy } } '
              'cone { <0, H * 0.66, H * 0.15>, H * 0.11, <0, H * 0.52, H * 0.36>, H * 0.03 texture { Gy } } '
              'cone { <0, H * 0.58, H * 0.28>, H * 0.07, <0, H * 0.47, H * 0.40>, H * 0.02 texture { Bk } } '
              # legs with the knee a little back
              'cylinder { <H * 0.04, 0, 0>, <H * 0.04, H * 0.3, H * 0.02>, H * 0.010 texture { Bk } } cylinder { <H * 0.04, H * 0.3, H * 0.02>, <H * 0.04, H * 0.58, 0>, H * 0.014 texture { Bk } } '
              'cylinder { <-H * 0.04, 0, -H * 0.06>, <-H * 0.04, H * 0.3, H * 0.0>, H * 0.010 texture { Bk } } cylinder { <-H * 0.04, H * 0.3, 0>, <-H * 0.04, H * 0.58, 0>, H * 0.014 texture { Bk } } '
              # the neck in two bends, black with a white cheek stripe, then the head with its red crown and bill
              '#local N0 = <0, H * 0.72, -H * 0.22>; #local N1 = <0, H * (0.90 - Stoop * 0.3), -H * (0.30 + Stoop * 0.15)>; #local N2 = <0, H * (1.02 - Stoop * 0.55), -H * (0.27 + Stoop * 0.3)>; '
              'cone { N0, H * 0.05, N1, H * 0.028 texture { Gy } } cone { N1, H * 0.028, N2, H * 0.024 texture { Bk } } '
              'cylinder { N1 + <H * 0.02, 0, 0>, N2 + <H * 0.02, 0, 0>, H * 0.011 texture { Wh } } cylinder { N1 - <H * 0.02, 0, 0>, N2 - <H * 0.02, 0, 0>, H * 0.011 texture { Wh } } '
              'sphere { N2, H * 0.035 texture { Bk } } sphere { N2 + <0, H * 0.025, 0>, H * 0.018 texture { pigment { srgb <0.75,0.08,0.06> } finish { F_Matte } } } '
              'cone { N2, H * 0.016, N2 + <0, -H * 0.02, -H * 0.11>, H * 0.002 texture { pigment { srgb <0.35,0.33,0.25> } } } '
              # wings spread in the dance, or folded
              '#if (Wings) '
              'sphere { 0, 1 scale <H * 0.42, H * 0.02, H * 0.17> translate <H * 0.42, 0, 0> rotate <0, 0, 28> translate <H * 0.08, H * 0.70, 0> texture { Gy } } '
              'sphere { 0, 1 scale <H * 0.42, H * 0.02, H * 0.17> translate <-H * 0.42, 0, 0> rotate <0, 0, -28> translate <-H * 0.08, H * 0.70, 0> texture { Gy } } '
              'sphere { 0, 1 scale <H * 0.12, H * 0.021, H * 0.12> translate <H * 0.78, 0, H * 0.04> rotate <0, 0, 28> translate <H * 0.08, H * 0.70, 0> texture { Bk } } '
              'sphere { 0, 1 scale <H * 0.12, H * 0.021, H * 0.12> translate <-H * 0.78, 0, H * 0.04> rotate <0, 0, -28> translate <-H * 0.08, H * 0.70, 0> texture { Bk } } '
              '#end '
              '} #end')


def cranes_fn(cranes):
    """Cranes at (dx, dz, heading, height, wings, stoop) from the camera."""
    def f(sc, r, fx, fz):
        cx, cz = sc.cam_loc[0], sc.cam_loc[2]
        for dx, dz, a, H, wings, stoop in cranes:
            x, z = cx + dx, cz + dz
            sc.add('object { CraneB(%.2f, %d, %.2f) rotate <0, %.1f, 0> translate <%.2f, %.2f, %.2f> }' % (H, wings, stoop, a, x, max(sc.h(x, z), -0.3) - 0.05, z))
    return f


upd(49, parts=[], decl=[CRANE_DECL], fg=1800,
    extra=[cranes_fn([(-2.5, 9, 200, 1.25, 0, 0.0), (0.6, 10.5, 150, 1.2, 1, 0.0), (3.2, 12, 80, 1.15, 0, 0.8), (-6.5, 15, 120, 1.2, 0, 0.0),
                      (6.8, 16, 230, 1.25, 1, 0.0), (-1, 20, 100, 1.1, 0, 0.9), (10, 23, 190, 1.2, 0, 0.0), (-11, 26, 60, 1.2, 0, 0.0)])])

# reeds in beds: clumps of many thin, nearly upright stems rooted below the water line, some with brown plumes
REED_DECL = ('#declare ReedClump = union { #local K = 0; #while (K < 26) #local A = rand(R_Tree) * 360; #local E = rand(R_Tree) * 9; '
             '#local Rr = 0.3 * sqrt(rand(R_Tree)); #local B = <Rr * cos(radians(A)), -0.3, Rr * sin(radians(A))>; '
             '#local Tp = B + vrotate(vrotate(<0, 1.3 + 0.9 * rand(R_Tree), 0>, <0, 0, E>), <0, A, 0>); '
             'cone { B, 0.012, Tp, 0.004 } '
             '#if (rand(R_Tree) < 0.45) sphere { 0, 1 scale <0.035, 0.14, 0.035> translate Tp texture { pigment { srgb <0.42,0.32,0.24> } finish { F_Matte } } } #end '
             '#local K = K + 1; #end '
             'texture { pigment { granite scale 0.3 color_map { [0 srgb <0.40,0.38,0.21>] [1 srgb <0.60,0.55,0.33>] } } finish { F_Leaf } } }')
upd(49, decl=[CRANE_DECL, REED_DECL], tufts=[('ReedClump', 2200, 80, (0.8, 1.2))], tuft_min_h=-0.5, sky=dict(cover=0.7, veil=0.4))

SWAN_DECL = ('#macro SwanB(L) union { union { '
             '#local Wt = texture { pigment { srgb <0.95,0.95,0.92> } normal { granite 0.2 scale 0.05 } finish { ambient 0 diffuse 0.85 specular 0.05 } }; '
             'sphere { 0, 1 scale <L * 0.22, L * 0.16, L * 0.45> translate <0, L * 0.05, 0> } '
             # folded wings raised a little over the back, and the pointed tail
             'sphere { 0, 1 scale <L * 0.09, L * 0.09, L * 0.32> rotate <-12, 0, 0> translate <L * 0.11, L * 0.17, L * 0.08> } '
             'sphere { 0, 1 scale <L * 0.09, L * 0.09, L * 0.32> rotate <-12, 0, 0> translate <-L * 0.11, L * 0.17, L * 0.08> } '
             'cone { <0, L * 0.12, L * 0.35>, L * 0.1, <0, L * 0.22, L * 0.55>, L * 0.01 } '
             # the long S-curved neck and the head
             'sphere_sweep { b_spline 6, <0, 0, -L * 0.2>, L * 0.07, <0, L * 0.12, -L * 0.38>, L * 0.06, <0, L * 0.38, -L * 0.42>, L * 0.045, '
             '<0, L * 0.62, -L * 0.34>, L * 0.04, <0, L * 0.74, -L * 0.42>, L * 0.045, <0, L * 0.74, -L * 0.6>, L * 0.04 } '
             'sphere { <0, L * 0.72, -L * 0.48>, L * 0.055 scale <1, 0.85, 1.3> translate <0, L * 0.08, L * 0.15> } '
             'texture { Wt } } '
             'cone { <0, L * 0.79, -L * 0.56>, L * 0.03, <0, L * 0.74, -L * 0.72>, L * 0.012 texture { pigment { srgb <0.85,0.35,0.08> } finish { F_Matte } } } '
             'sphere { <0, L * 0.81, -L * 0.56>, L * 0.022 texture { pigment { srgb 0.03 } } } } '
             '#end')

COW_DECL = ('#macro CowB(C) union { '
            '#local Hide = texture { pigment { granite scale 0.5 turbulence 0.3 color_map { [0 C] [0.62 C] [0.66 srgb <0.90,0.88,0.84>] [1 srgb <0.90,0.88,0.84>] } } '
            'normal { granite 0.3 scale 0.1 } finish { F_Matte } }; '
            '#local Dk = texture { pigment { C * 0.55 } finish { F_Matte } }; '
            'superellipsoid { <0.45, 0.45> scale <0.33, 0.36, 0.85> translate <0, 1.02, 0> texture { Hide } } '
            'superellipsoid { <0.5, 0.5> scale <0.16, 0.16, 0.28> rotate <35, 0, 0> translate <0, 1.05, -1.02> texture { Hide } } '
            'superellipsoid { <0.5, 0.5> scale <0.12, 0.10, 0.10> translate <0, 0.86, -1.22> texture { pigment { srgb <0.55,0.40,0.36> } finish { F_Matte } } } '
            'cone { <0.12, 1.22, -0.98>, 0.03, <0.24, 1.30, -0.95>, 0.005 texture { pigment { srgb <0.85,0.82,0.72> } } } '
            'cone { <-0.12, 1.22, -0.98>, 0.03, <-0.24, 1.30, -0.95>, 0.005 texture { pigment { srgb <0.85,0.82,0.72> } } } '
            'sphere { 0, 1 scale <0.1, 0.04, 0.06> translate <0.2, 1.16, -0.9> texture { Hide } } sphere { 0, 1 scale <0.1, 0.04, 0.06> translate <-0.2, 1.16, -0.9> texture { Hide } } '
            '#local K = 0; #while (K < 4) cylinder { <0, 0, 0>, <0, 0.8, 0>, 0.07 translate <(mod(K, 2) - 0.5) * 0.42, 0, (div(K, 2) - 0.5) * 1.3> texture { Dk } } #local K = K + 1; #end '
            'cylinder { <0, 1.2, 0.82>, <0, 0.55, 0.95>, 0.025 texture { Dk } } '
            '} #end')


def on_water_fn(obj, items, water=True):
    """Objects at (dx, dz, heading, scale) from the camera; swimmers move out until they are on water, grazers stay on land."""
    def f(sc, r, fx, fz):
        cx, cz = sc.cam_loc[0], sc.cam_loc[2]
        for dx, dz, a, s in items:
            x, z = cx + dx, cz + dz
            for _ in range(60):
                if (sc.h(x, z) < -0.3) == water:
                    break
                z += 1.0 if water else -1.0
            y = -0.05 if water else sc.h(x, z) - 0.05
            sc.add('object { %s scale %.2f rotate <0, %.1f, 0> translate <%.2f, %.2f, %.2f> }' % (obj, s, a, x, y, z))
    return f


upd(71, parts=[], decl=[SWAN_DECL, COW_DECL], beach_h=0.05, loc=(0, 101), look=(0, 0.2, 170), angle=56, eye=1.5, cam_clear=8, fg=700,
    extra=[on_water_fn('SwanB(1.8)', [(-5, 28, 20, 1.0), (-2, 30, 60, 0.95), (3.5, 29, -30, 1.0), (8, 34, 110, 0.9), (-9, 36, 80, 0.95), (1, 40, 200, 0.9)]),
           on_water_fn('CowB(%s)' % 'srgb <0.42,0.24,0.14>', [(-7, 13, 80, 1.0), (-3.5, 16, 120, 1.05), (5, 12, 40, 0.95), (9, 17, 200, 1.0), (-11, 18, 250, 1.0), (13, 15, 300, 0.95)], water=False),
           scatter_fn('GrassTuft', 2500, (-25, 25, 22, 40), size=(0.5, 1.0), min_h=-0.25)])


# ---- the rose garden: a walk under leafy rose arches between rose beds ---------------------------
ROSE_DECL = ('#macro Rose_Arch(R, Col) union { '
             'cylinder { <-R, 0, 0>, <-R, 2.4, 0>, 0.05 texture { T_Metal } } cylinder { <R, 0, 0>, <R, 2.4, 0>, 0.05 texture { T_Metal } } '
             'intersection { torus { R, 0.05 rotate <90, 0, 0> } plane { -y, 0 } translate <0, 2.4, 0> texture { T_Metal } } '
             '#local K = 0; #while (K < 70) #local A = rand(R_Tree) * 180; #local Rr = R + (rand(R_Tree) - 0.5) * 0.5; '
             '#local P = <Rr * cos(radians(A)), 2.4 + Rr * sin(radians(A)), (rand(R_Tree) - 0.5) * 0.7>; '
             '#if (rand(R_Tree) < 0.35) #local P = <(rand(R_Tree) < 0.5 ? -1 : 1) * (R + (rand(R_Tree) - 0.5) * 0.4), rand(R_Tree) * 2.4, (rand(R_Tree) - 0.5) * 0.7>; #end '
             'sphere { P, 0.2 + 0.18 * rand(R_Tree) T_Foliage(srgb <0.10,0.24,0.07>, srgb <0.22,0.38,0.12>) } '
             '#local J = 0; #while (J < 3) sphere { P + <rand(R_Tree) - 0.5, rand(R_Tree) - 0.5, rand(R_Tree) - 0.5> * 0.5, 0.06 + 0.05 * rand(R_Tree) '
             'texture { pigment { granite scale 0.05 color_map { [0 Col * 0.7] [1 Col] } } normal { wrinkles 1 scale 0.03 } finish { F_Leaf } } } #local J = J + 1; #end '
             '#local K = K + 1; #end } #end '
             '#macro Rose_Bush(S, Col) union { '
             '#local K = 0; #while (K < 6) #local P = <(rand(R_Tree) - 0.5) * S, S * (0.3 + 0.5 * rand(R_Tree)), (rand(R_Tree) - 0.5) * S>; '
             'sphere { P, S * (0.25 + 0.15 * rand(R_Tree)) T_Foliage(srgb <0.10,0.24,0.07>, srgb <0.22,0.38,0.12>) } #local K = K + 1; #end '
             '#local K = 0; #while (K < 44) #local A = rand(R_Tree) * 360; #local E = rand(R_Tree) * 70; '
             'sphere { vrotate(vrotate(<S * 0.72, 0, 0>, <0, 0, E>), <0, A, 0>) + <0, S * 0.5, 0>, S * (0.04 + 0.035 * rand(R_Tree)) '
             'texture { pigment { Col } normal { wrinkles 1 scale 0.03 } finish { F_Leaf } } } #local K = K + 1; #end } #end')

_ROSE_COLS = ['srgb <0.82,0.08,0.16>', 'srgb <0.96,0.62,0.70>', 'srgb <0.97,0.95,0.88>', 'srgb <0.95,0.80,0.30>', 'srgb <0.70,0.10,0.30>']


def rose_walk_fn(n=7, step=3.2, z0=-32):
    def f(sc, r, fx, fz):
        rng = sc.rng
        y = sc.h(fx, fz + z0)
        sc.add('box { <%.1f, %.2f, %.1f>, <%.1f, %.2f, %.1f> texture { T_Gravel } }' % (fx - 1.6, y - 1, fz + z0 - 12, fx + 1.6, y + 0.05, fz + z0 + n * step + 2))
        for k in range(n):
            sc.put('Rose_Arch(1.55, %s)' % _ROSE_COLS[k % len(_ROSE_COLS)], fx, fz + z0 + k * step)
        for side in (-1, 1):
            z = z0 - 10
            while z < z0 + n * step + 2:
                sc.put('Rose_Bush(%.2f, %s)' % (rng.uniform(0.8, 1.3), _ROSE_COLS[int(rng.integers(0, len(_ROSE_COLS)))]),
                       fx + side * rng.uniform(2.4, 3.2), fz + z, rot=rng.uniform(0, 360))
                z += rng.uniform(1.1, 1.6)
    return f


upd(96, parts=[('Fountain(3)', 0, 10)], decl=[ROSE_DECL], fg=0,
    extra=[P[96]['extra'][0], rose_walk_fn()],
    loc=(0.3, 80 - 46), look=(0, 2.0, 80), angle=58, cam_clear=4)


# ---- the moor lake from its own shore: reeds at the water's edge, birches on the far bank --------
BIRCH_DECL = ('#macro BirchT(H) union { '
              'cone { 0, H * 0.022, <0, H * 0.8, 0>, H * 0.006 texture { pigment { gradient y turbulence 0.6 scale H * 0.04 '
              'color_map { [0 srgb <0.92,0.91,0.86>] [0.78 srgb <0.88,0.87,0.82>] [0.8 srgb 0.08] [0.86 srgb 0.08] [0.88 srgb <0.90,0.89,0.84>] [1 srgb <0.92,0.91,0.86>] } } finish { F_Matte } } } '
              'union { #local K = 0; #while (K < 22) #local A = rand(R_Tree) * 360; #local T = rand(R_Tree); '
              'sphere { vrotate(<H * 0.16 * sqrt(rand(R_Tree)) * (1.1 - T * 0.7), H * (0.42 + 0.5 * T), 0>, <0, A, 0>), H * (0.07 + 0.05 * rand(R_Tree)) } #local K = K + 1; #end '
              'T_LeafGaps(srgb <0.30,0.44,0.12>, srgb <0.55,0.64,0.26>, 0.3) } } #end')


def birches_fn(n, zs, xs=(-170, 170)):
    def f(sc, r, fx, fz):
        rng = sc.rng
        k = 0
        for _ in range(n * 8):
            if k >= n:
                break
            x, z = rng.uniform(*xs), rng.uniform(*zs)
            if sc.h(x, z) < 0.3:
                continue
            sc.put('BirchT(%.1f)' % rng.uniform(9, 15), x, z, rot=rng.uniform(0, 360), dy=-0.2)
            k += 1
    return f


upd(32, decl=[BIRCH_DECL], trees=60, sun=(9, -35), fg=0, loc=(0, 97), look=(0, 1.5, 250), angle=56, eye=1.6, cam_clear=5,
    tufts=[],
    extra=[birches_fn(70, (238, 300)), birches_fn(14, (80, 240), xs=(-200, -120)), birches_fn(14, (80, 240), xs=(120, 200)),
           scatter_fn('Reed', 160, (-16, -3, 24, 40), size=(0.6, 1.2), min_h=-0.9), scatter_fn('Reed', 120, (5, 18, 26, 42), size=(0.6, 1.2), min_h=-0.9),
           scatter_fn('Tuft(0.45, srgb <0.45,0.25,0.38>)', 1400, (-20, 20, 18, 26), size=(0.7, 1.3), min_h=0.12)])


# skies that would come out nearly blank keep some structure for the puzzle: the thin
# flecks of the mid-level veil spread over most of the sky, and in mist seen through the haze
upd(24, sky=dict(veil=0.5, patch=0.12, haze=12000))
upd(33, sky=dict(veil=0.55, patch=0.12, haze=12000, cover=0.7))
for n in (80, 92, 98):
    upd(n, sky=dict(veil=0.45, patch=0.12))
upd(20, sky=dict(veil=0.5, patch=0.05, haze=40000))
upd(61, sky=dict(veil=0.6, patch=0.05, haze=15000, cover=0.75))
upd(69, sky=dict(veil=0.55, patch=0.05, cover=0.25))
upd(37, tuft_min_h=0.15)


# ---- the bog floor: sphagnum, moss and wet peat between the tufts ------------------------------
# (the whole low land of the bog sits within the beach band, so the beach gets the bog floor too;
# the ground's altitude map scales its textures by the bog's height range, 138.1 m, undone here)
_WET = 'normal { granite 0.5 scale 0.08 } finish { ambient 0 diffuse 0.55 specular 0.35 roughness 0.02 }'
_MOSS = 'normal { granite 1.2 scale 0.05 } finish { ambient 0 diffuse 0.7 }'
_BOG_FLOOR = ('bozo turbulence 0.8 octaves 5 scale <2.2, 1, 1.6> texture_map { '
              '[0.00 pigment { granite scale 0.35 color_map { [0 srgb <0.07,0.05,0.035>] [0.6 srgb <0.13,0.09,0.06>] [1 srgb <0.18,0.13,0.08>] } } ' + _WET + '] '
              '[0.31 pigment { granite scale 0.35 color_map { [0 srgb <0.11,0.08,0.05>] [1 srgb <0.21,0.15,0.10>] } } ' + _WET + '] '
              '[0.41 pigment { granite scale 0.18 color_map { [0 srgb <0.22,0.26,0.10>] [0.5 srgb <0.34,0.38,0.16>] [0.8 srgb <0.46,0.46,0.22>] [1 srgb <0.30,0.32,0.13>] } } ' + _MOSS + '] '
              '[0.54 pigment { granite scale 0.18 color_map { [0 srgb <0.30,0.34,0.14>] [0.6 srgb <0.44,0.44,0.20>] [1 srgb <0.36,0.38,0.16>] } } ' + _MOSS + '] '
              '[0.62 pigment { granite scale 0.22 color_map { [0 srgb <0.42,0.24,0.16>] [0.5 srgb <0.50,0.32,0.20>] [1 srgb <0.40,0.36,0.18>] } } ' + _MOSS + '] '
              '[0.70 pigment { granite scale 0.22 color_map { [0 srgb <0.44,0.27,0.18>] [1 srgb <0.36,0.34,0.16>] } } ' + _MOSS + '] '
              '[0.80 pigment { granite scale 0.2 color_map { [0 srgb <0.20,0.25,0.10>] [1 srgb <0.34,0.37,0.16>] } } ' + _MOSS + '] '
              '[1.00 pigment { granite scale 0.2 color_map { [0 srgb <0.24,0.28,0.12>] [1 srgb <0.40,0.40,0.18>] } } ' + _MOSS + '] } scale %.6f' % (1 / 138.1))
upd(37, base=_BOG_FLOOR, beach=_BOG_FLOOR)

# ---- the fishing hamlet in fog: tarred plank sheds that still show their wood and roofs ---------
_SHED = ('union { box { <-4, 0, -3>, <4, 3.2, 3> texture { pigment { gradient x scale 0.28 color_map { [0 srgb <0.20,0.13,0.09>] [0.08 srgb <0.34,0.22,0.14>] '
         '[0.6 srgb <0.40,0.27,0.17>] [0.92 srgb <0.30,0.19,0.12>] [1 srgb <0.16,0.10,0.07>] } warp { turbulence <0, 0.2, 0> } } '
         'normal { gradient x 0.6 scale 0.28 } finish { ambient 0 diffuse 0.8 specular 0.05 } } } '
         'box { <-0.9, 0, -3.02>, <0.9, 2.4, -2.98> texture { pigment { srgb <0.52,0.42,0.30> } normal { gradient x 0.5 scale 0.2 } finish { ambient 0 diffuse 0.8 } } } '
         'object { Gable_Roof(8, 6, 2.5, 0.3) translate <0, 3.3, 0> texture { pigment { gradient z scale 0.5 color_map { [0 srgb <0.34,0.33,0.31>] [0.85 srgb <0.46,0.45,0.42>] [1 srgb <0.26,0.25,0.24>] } } '
         'normal { gradient z 0.5 scale 0.5 } finish { ambient 0 diffuse 0.8 } } } }')
upd(61, parts=P[61]['parts'][:4] + [(_SHED, x, z, a) for x, z, a in [(-22, -30, 10), (-8, -38, 0), (8, -34, -10), (22, -28, 15)]],
    sun=(14, -140), sun_gain=1.25, exposure=1.25)

# ---- the amber beach at sunrise: a mackerel sky over the glow instead of blank glare ------------
upd(69, weather='broken', exposure=1.2, sun=(2, 10),
    sky=dict(cover=0.7, veil=1.0, patch=0.05, cirrus=0.9, size=1100, shade=0.7, base=900, haze=60000))


# ---- natural rock: weathered faces carved as relief maps --------------------------------------
# A rock face is a height field stood upright, its heights pushed toward the camera: rounded
# pillows of granite parted by joints, or a bedded limestone cliff, with cracks, pits and lichen.
def _noise(rng, h, w, cell):
    """Smooth random field of about `cell` pixels per feature, zero mean, unit-ish spread."""
    from PIL import Image
    gh, gw = max(2, int(h / cell) + 3), max(2, int(w / cell) + 3)
    g = rng.standard_normal((gh, gw)).astype(np.float32)
    img = Image.fromarray(g, 'F').resize((int(w * gw / (w / cell + 1)), int(h * gh / (h / cell + 1))), Image.BICUBIC)
    return np.asarray(img, np.float32)[:h, :w]


def _fbm(rng, h, w, cell, octaves=4, gain=0.5):
    out = np.zeros((h, w), np.float32)
    a = 1.0
    for k in range(octaves):
        out += a * _noise(rng, h, w, max(1.5, cell / 2 ** k))
        a *= gain
    return out


def _save_relief(sc, name, a):
    """Heights 0..1 (rows bottom-up) written as a 16-bit PNG in the work directory."""
    from PIL import Image
    a = np.clip(a, 0, 1)[::-1]
    Image.fromarray(np.round(a * 65535).astype(np.uint16)).save(sc.work / name)


def _upright(name, w, h, d):
    """The relief standing on the ground: x across (centred), heights toward -z, image rows up."""
    return ('height_field { png "%s" smooth water_level 0.012 translate <-0.5, 0, 0> scale <%.2f, %.2f, %.2f> rotate <-90, 0, 0> }'
            % (name, w, d, h))


def tor_relief(rng, px_w, px_h):
    """A granite tor: rounded pillows of varied size piled in uneven layers, joints and cracks between."""
    a = np.zeros((px_h, px_w), np.float32)
    yy, xx = np.mgrid[0:px_h, 0:px_w].astype(np.float32)
    y = 0.0
    half = px_w * 0.5
    cx = px_w * 0.5
    while y < px_h * 0.92:
        lh = max(px_h * rng.uniform(0.14, 0.32), px_w * 0.24)   # low tors keep round pillows, not plates
        n = int(rng.integers(1, 4)) if half > px_w * 0.25 else int(rng.integers(1, 3))
        cuts = np.sort(rng.uniform(0, 1, n - 1)) if n > 1 else np.array([])
        edges = np.concatenate([[0.0], cuts, [1.0]])
        for k in range(n):
            x0 = cx - half + edges[k] * 2 * half
            x1 = cx - half + edges[k + 1] * 2 * half
            if x1 - x0 < px_w * 0.08:
                continue
            pcx, pcy = (x0 + x1) / 2 + rng.normal(0, 3), y + lh / 2 + rng.normal(0, lh * 0.08)
            rx, ry = (x1 - x0) / 2 * rng.uniform(0.95, 1.2), lh / 2 * rng.uniform(0.95, 1.35)
            e = rng.uniform(2.2, 3.6)   # rounder or squarer pillows
            r = (np.abs(xx - pcx) / rx) ** e + (np.abs(yy - pcy) / ry) ** e
            dome = np.sqrt(np.clip(1 - r, 0, 1)) ** 0.8 * rng.uniform(0.75, 1.0)
            a = np.maximum(a, dome)
        y += lh * rng.uniform(0.85, 1.0)
        half *= rng.uniform(0.80, 1.02)
        cx += rng.normal(0, px_w * 0.06)
        if half < px_w * 0.12:
            break
    a *= 1 + 0.18 * _fbm(rng, px_h, px_w, px_w / 4, 3)
    # weathered cracks running down through the pillows
    for _ in range(int(rng.integers(1, 4))):
        x0 = rng.uniform(0.2, 0.8) * px_w
        path = x0 + np.cumsum(rng.normal(0, 0.8, px_h))
        y0, y1 = np.sort(rng.uniform(0, px_h, 2))
        span = ((yy >= y0) & (yy <= y1)).astype(np.float32)
        dist = np.abs(xx - path[:, None])
        a -= rng.uniform(0.08, 0.2) * np.exp(-(dist / rng.uniform(0.8, 1.8)) ** 2) * (a > 0.05) * span
    a += 0.025 * _fbm(rng, px_h, px_w, 6, 3) * (a > 0.05)
    a[a < 0.03] = 0
    return a


T_TOR2 = ('texture { pigment { granite scale 2.5 turbulence 0.4 color_map { [0 srgb <0.42,0.40,0.37>] [0.3 srgb <0.56,0.54,0.50>] '
          '[0.55 srgb <0.48,0.47,0.44>] [0.8 srgb <0.62,0.59,0.54>] [1 srgb <0.40,0.39,0.37>] } } '
          'normal { average normal_map { [1 granite 1.2 scale 0.5] [1 wrinkles 0.8 scale 0.2] [1 crackle 0.6 scale 0.9] } } finish { ambient 0 diffuse 0.72 specular 0.04 roughness 0.1 } } '
          # dark rain streaks down the faces
          'texture { pigment { bozo turbulence 0.3 scale <0.4, 5, 0.4> color_map { [0 srgbt <0.20,0.19,0.17,0.45>] [0.3 srgbt <0.25,0.24,0.21,0.8>] [0.45 srgbt 1] [1 srgbt 1] } } finish { ambient 0 diffuse 0.7 } } '
          # lichen: grey-green crusts in patches and small yellow and pale rosettes
          'texture { pigment { bozo turbulence 0.8 scale 0.45 color_map { [0 srgbt 1] [0.55 srgbt 1] [0.6 srgbt <0.52,0.56,0.40,0.35>] [0.8 srgbt <0.60,0.62,0.48,0.2>] [1 srgbt <0.46,0.50,0.34,0.3>] } } finish { ambient 0 diffuse 0.72 } } '
          'texture { pigment { granite scale 0.6 color_map { [0 srgbt 1] [0.72 srgbt 1] [0.74 srgbt <0.78,0.70,0.30,0.1>] [0.8 srgbt <0.85,0.84,0.76,0.2>] [0.82 srgbt 1] [1 srgbt 1] } } finish { ambient 0 diffuse 0.75 } }')


def tors2_fn(tors, clitter=50, heath=900):
    """Granite tors at (dx, dz, width, height): upright relief faces turned to the camera, loose boulders and heather at their feet."""
    def f(sc, r, fx, fz):
        rng = sc.rng
        cx, cz = sc.cam_loc[0], sc.cam_loc[2]
        for k, (dx, dz, w, h) in enumerate(tors):
            x, z = fx + dx, fz + dz
            a = tor_relief(rng, int(24 * w), int(24 * h))
            name = 'tor_%d.png' % k
            _save_relief(sc, name, a)
            rot = math.degrees(math.atan2(-(cx - x), -(cz - z)))
            sc.put('union { %s %s }' % (_upright(name, w, h, w * 0.55), T_TOR2), x, z, rot=rot, dy=-0.8)
        for _ in range(clitter):
            dx, dz = rng.uniform(-45, 45), rng.uniform(-6, 30)
            s = rng.uniform(0.3, 1.5) ** 1.4
            sc.put('union { %s %s }' % (GRANITE_BLOCK % (rng.uniform(0.5, 0.9), rng.uniform(0.5, 0.9), s * rng.uniform(0.9, 1.6), s * rng.uniform(0.4, 0.8), s,
                                                       rng.uniform(-12, 12), 0, rng.uniform(-12, 12), 0, s * 0.25, 0), T_TOR2),
                   fx + dx, fz + dz, rot=rng.uniform(0, 360), dy=-0.2)
        # heather and grass crowding the feet of the rocks
        for _ in range(heath):
            t = tors[int(rng.integers(0, len(tors)))]
            dx = t[0] + rng.normal(0, t[2] * 0.5 + 2.0)
            dz = t[1] + rng.uniform(-t[2] * 0.5 - 3.0, -0.5)
            obj = ('HeathA', 'HeathB', 'TorGrass')[int(rng.integers(0, 3))]
            sc.put(obj, fx + dx, fz + dz, rot=rng.uniform(0, 360), scale=rng.uniform(0.5, 1.1), dy=-0.08)
    return f


_TOR_DECL = ['#declare HeathA = Bush(0.55, srgb <0.33,0.20,0.29>, srgb <0.46,0.30,0.40>)',
             '#declare HeathB = Bush(0.6, srgb <0.28,0.26,0.13>, srgb <0.40,0.34,0.18>)',
             '#declare TorGrass = Tuft(0.45, srgb <0.55,0.50,0.28>)']
upd(55, decl=_TOR_DECL,
    extra=[tors2_fn([(0, 0, 8.5, 11.5), (-12, 8, 7.0, 8.0), (10, 12, 7.5, 13.0), (21, -2, 5.5, 5.0),
                     (-25, 18, 9.5, 9.5), (31, 24, 10.0, 5.5), (-6, 30, 11.0, 5.0), (14, -14, 4.5, 2.6)])])


def cliff_relief(rng, px_w, px_h, ppm, mouth_w, mouth_h, top_h):
    """A bedded limestone face: beds of uneven thickness standing out or undercut, joints, a rounded
    skyline and a cave mouth at the foot; `ppm` pixels per metre, the mouth in metres."""
    yy, xx = np.mgrid[0:px_h, 0:px_w].astype(np.float32)
    u = xx / px_w * 2 - 1
    a = 0.55 + 0.12 * _fbm(rng, px_h, px_w, px_w / 5, 3) - 0.25 * u ** 4
    # beds: each band a little proud or sunk, its bedding plane a dark groove
    y = 0.0
    while y < px_h:
        t = ppm * rng.uniform(0.5, 3.4)
        wave = y + 0.9 * ppm * _fbm(rng, 1, px_w, px_w / 4, 3)[0]
        band = (yy >= wave[None, :]) & (yy < wave[None, :] + t)
        a += band * (rng.uniform(-0.12, 0.12) + 0.10 * _noise(rng, 1, px_w, px_w / 5)[0][None, :])
        a -= rng.uniform(0.04, 0.14) * np.exp(-((yy - wave[None, :]) / (0.18 * ppm)) ** 2)
        y += t
    # vertical joints, some opened into clefts
    for _ in range(int(px_w / ppm / 4.5)):
        x0 = rng.uniform(0, px_w)
        path = x0 + np.cumsum(rng.normal(0, 0.5, px_h))
        depth = rng.uniform(0.05, 0.28)
        a -= depth * np.exp(-((xx - path[:, None]) / (rng.uniform(0.15, 0.5) * ppm)) ** 2)
    a += 0.022 * _fbm(rng, px_h, px_w, 0.6 * ppm, 3)
    # the skyline, lower at the ends, rounding back over the top
    sky = top_h * ppm * (1 - 0.32 * u[0] ** 2) + 4.0 * ppm * _fbm(rng, 1, px_w, px_w / 5, 4)[0]
    below = np.clip((sky[None, :] - yy) / (2.5 * ppm), 0, 1)
    a *= np.sqrt(below)
    a[yy > sky[None, :]] = 0
    # the cave mouth: an arch opening into the dark, its rim worn round
    mx = (xx - px_w / 2) / ((mouth_w + 1.2) * ppm)
    arch = mouth_h * 0.9 * np.sqrt(np.clip(1 - mx ** 2, 0, 1)) + 0.3 + 0.5 * _fbm(rng, 1, px_w, 1.2 * ppm, 3)[0][None, :]
    inside = (np.abs(mx) < 1) & (yy < arch * ppm)
    rim = np.clip(np.minimum((yy - arch * ppm) / (1.6 * ppm), np.abs(np.abs(mx) - 1) * (mouth_w + 1.2) / 1.6), 0, 1)
    near = np.abs(mx) < 1.25
    a = np.where(near & (yy < (arch + 1.6) * ppm), a * np.maximum(rim, 0) ** 0.6 + 0.0, a)
    a[inside] = 0
    a[(a < 0.03) & (yy < sky[None, :])] = 0.031   # solid face elsewhere, the hole only where meant
    a[inside] = 0
    return np.clip(a, 0, 1)


T_LIME2 = ('texture { pigment { granite scale 3 turbulence 0.5 color_map { [0 srgb <0.60,0.58,0.53>] [0.35 srgb <0.76,0.74,0.67>] '
           '[0.6 srgb <0.68,0.65,0.57>] [0.8 srgb <0.82,0.79,0.70>] [1 srgb <0.58,0.56,0.50>] } } '
           'normal { average normal_map { [1 granite 1.0 scale 0.6] [1 wrinkles 0.9 scale 0.25] [1 crackle 0.5 scale 1.2] } } finish { ambient 0 diffuse 0.72 specular 0.04 roughness 0.1 } } '
           'texture { pigment { bozo turbulence 0.3 scale <0.5, 7, 0.5> color_map { [0 srgbt <0.28,0.27,0.24,0.35>] [0.3 srgbt <0.38,0.36,0.32,0.75>] [0.45 srgbt 1] [1 srgbt 1] } } finish { ambient 0 diffuse 0.7 } } '
           'texture { pigment { bozo turbulence 0.8 scale 1.6 color_map { [0 srgbt 1] [0.58 srgbt 1] [0.62 srgbt <0.50,0.54,0.36,0.35>] [0.85 srgbt <0.42,0.48,0.28,0.2>] [1 srgbt <0.60,0.60,0.44,0.3>] } } finish { ambient 0 diffuse 0.72 } } '
           'texture { pigment { granite scale 0.7 color_map { [0 srgbt 1] [0.72 srgbt 1] [0.74 srgbt <0.85,0.66,0.30,0.1>] [0.79 srgbt <0.90,0.90,0.84,0.2>] [0.81 srgbt 1] [1 srgbt 1] } } finish { ambient 0 diffuse 0.75 } }')


def cave_cliff2_fn(half=34, height=30, mouth_w=6.5, mouth_h=9.0, z0=10, depth=7.0):
    """The limestone cliff with its cave as one carved face, stalactites on the lip, lanterns, scree and heather below."""
    def f(sc, r, fx, fz):
        rng = sc.rng
        y0 = sc.h(fx, fz)
        ppm = 11
        W, H = 2 * half, height + 6
        a = cliff_relief(rng, int(W * ppm), int(H * ppm), ppm, mouth_w, mouth_h + 0.8, height)
        _save_relief(sc, 'cliff.png', a)
        base_y = y0 - 0.8
        sc.add('object { %s %s translate <%.2f, %.2f, %.2f> }' % (_upright('cliff.png', W, H, depth), T_LIME2, fx, base_y, fz + z0 + depth))
        # the dark inside, behind the opening
        sc.add('box { <-%.1f, -2, %.1f>, <%.1f, %.1f, %.1f> texture { pigment { srgb 0.012 } finish { ambient 0 diffuse 0.3 } } translate <%.2f, %.2f, %.2f> }'
               % (mouth_w + 3, z0 + depth + 0.3, mouth_w + 3, mouth_h + 3, z0 + 30, fx, y0, fz))
        for _ in range(40):
            sx = rng.uniform(-mouth_w + 0.6, mouth_w - 0.6)
            lip = (mouth_h + 0.8) * math.sqrt(max(0.0, 1 - (sx / (mouth_w + 1.2)) ** 2)) * 0.9 + 0.3 - 0.8
            L = rng.uniform(0.6, 2.8)
            sc.add('cone { <0, 0, 0>, %.2f, <0, -%.2f, 0>, 0.01 texture { pigment { srgb <0.84,0.82,0.74> } finish { ambient 0 diffuse 0.7 specular 0.3 roughness 0.02 } } translate <%.2f, %.2f, %.2f> }'
                   % (L * 0.12 + 0.05, L, fx + sx, base_y + lip + 1.0, fz + z0 + depth * rng.uniform(0.25, 0.6)))
        for _ in range(70):
            dx, dz = rng.uniform(-16, 16), rng.uniform(-14, z0 - 1)
            if abs(dx) < 1.6:
                continue
            s = rng.uniform(0.2, 0.85) ** 1.3
            sc.put('union { %s %s }' % (GRANITE_BLOCK % (rng.uniform(0.5, 0.9), rng.uniform(0.5, 0.9), s * 1.3, s * 0.45, s, rng.uniform(-10, 10), rng.uniform(0, 90), 0, 0, s * 0.2, 0), T_LIME2),
                   fx + dx, fz + dz, dy=-0.15)
        for side in (-1, 1):
            lx = fx + side * (mouth_w + 0.4)
            lz = fz + z0 - 1.8
            sc.add('union { cylinder { 0, <0, 2.0, 0>, 0.06 texture { T_Tar } } box { <-0.16, 2.0, -0.16>, <0.16, 2.5, 0.16> texture { pigment { srgbt <1,0.8,0.45,0.3> } finish { emission 1.6 } } } '
                   'box { <-0.2, 2.5, -0.2>, <0.2, 2.58, 0.2> texture { T_Tar } } light_source { <0, 2.25, -0.4> color rgb <1,0.62,0.3> * 1.4 fade_distance 3 fade_power 2 } translate <%.2f, %.2f, %.2f> }'
                   % (lx, sc.h(lx, lz), lz))
        # grass and heather along the foot of the face
        for _ in range(1400):
            dx = rng.uniform(-half, half)
            if abs(dx) < mouth_w + 0.5 and rng.uniform() < 0.8:
                continue
            dz = z0 - rng.uniform(0.0, 6.0) ** 1.5
            obj = ('HeathA', 'HeathB', 'TorGrass', 'TorGrass')[int(rng.integers(0, 4))]
            sc.put(obj, fx + dx, fz + dz, rot=rng.uniform(0, 360), scale=rng.uniform(0.5, 1.2), dy=-0.08)
    return f


upd(59, decl=_TOR_DECL, extra=[cave_cliff2_fn(), P[59]['extra'][0]])
