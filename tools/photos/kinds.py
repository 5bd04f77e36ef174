"""Scene kinds: each function lays out one kind of sight in a Scene from a recipe.

Common recipe keys: seed, season, weather, sun (elevation, azimuth relative to
the view), view (a small integer choosing among camera set-ups of the kind).
"""
import math

import numpy as np

KINDS = {}


def kind(f):
    KINDS[f.__name__] = f
    return f


def ground_tex(sc, base='T_Grass', beach='T_Sand', rock='T_Rock', beach_h=1.6, steep=0.80):
    """Ground by altitude (beach near the water) and by slope (bare rock on steep parts)."""
    t = sc.terrain
    span = t.hi - t.lo
    b0 = (0.0 - t.lo) / span
    b1 = (beach_h - t.lo) / span
    if sc.snow > 0:
        main = 'slope { <0,1,0> } texture_map { [0 %s] [%.2f %s] [%.2f T_Snow] [1 T_Snow] }' % (rock, steep + 0.06, rock, steep + 0.12)
    else:
        main = 'slope { <0,1,0> } texture_map { [0 %s] [%.2f %s] [%.2f %s] [1 %s] }' % (rock, steep, rock, steep + 0.1, base, base)
    sc.add_early('#declare T_GroundMain = texture { %s }' % main)
    return ('gradient y texture_map { [0 T_WetSand] [%.5f T_WetSand] [%.5f %s] [%.5f %s] [%.5f T_GroundMain] [1 T_GroundMain] } '
            'scale %.3f translate <0, %.3f, 0>'
            % (b0, b0 + 0.25 / span, beach, b1, beach, b1 + 0.8 / span, span, t.lo))


def forest(sc, n, region, heights=(18, 28), kinds_=('broad',), avoid=(), min_h=1.0, name_prefix='TreeV'):
    """Scatter n trees over region (x0, x1, z0, z1) on land above min_h, skipping the avoid discs."""
    rng = sc.rng
    x0, x1, z0, z1 = region
    placed = 0
    tries = 0
    while placed < n and tries < n * 6:
        tries += 1
        x = rng.uniform(x0, x1)
        z = rng.uniform(z0, z1)
        if any((x - ax) ** 2 + (z - az) ** 2 < ar ** 2 for ax, az, ar in avoid):
            continue
        if sc.h(x, z) < min_h:
            continue
        var = int(rng.integers(0, 6))
        k = kinds_[int(rng.integers(0, len(kinds_)))]
        hgt = rng.uniform(*heights) / 20.0
        sc.put('%s_%s%d' % (name_prefix, k, var), x, z, rot=rng.uniform(0, 360), scale=hgt, dy=-0.3)
        placed += 1


def declare_trees(sc, name_prefix='TreeV'):
    """Six variants of each tree kind, 20 m high, instanced by forest()."""
    bare = 1 if sc.season == 'winter' else 0
    for i in range(6):
        sc.add('#declare %s_broad%d = Tree_Broad(20, C_Leaf1, C_Leaf2, %d);' % (name_prefix, i, bare))
        sc.add('#declare %s_conifer%d = Tree_Conifer(20, srgb <0.16,0.26,0.14>);' % (name_prefix, i))
        sc.add('#declare %s_bush%d = Bush(%.1f, C_Leaf1, C_Leaf2);' % (name_prefix, i, 5 + i))


@kind
def lighthouse(sc, r):
    view = r.get('view', 0)
    ang = r.get('shore_angle', 30.0)
    t = sc.ground('coast', shore=120.0, wobble=60.0, shore_angle=ang, relief=14,
                  pads=[(0, 60, 30, None)])
    sc.ground_texture = ground_tex(sc)
    declare_trees(sc)
    lh = 'Lighthouse(%.1f, %.1f, srgb %s, srgb %s, %d)' % (
        r.get('height', 26), r.get('radius', 3.2), r.get('body', '<0.92,0.91,0.88>'),
        r.get('band', '<0.7,0.08,0.06>'), r.get('bands', 0))
    sc.put(lh, 0, 60)
    sc.put('House(12, 7, 1, 4, T_Plaster(C_White), T_RoofTileVar)', -16, 52, rot=ang + 90)
    sc.put('House(8, 6, 1, 3.5, T_Plaster(C_White), T_RoofTileVar)', 14, 48, rot=ang)
    forest(sc, 60, (-500, 500, -300, 300), heights=(4, 9), kinds_=('bush',), avoid=[(0, 60, 40), (0, -200, 60)], min_h=2.5)
    forest(sc, 120, (-1500, 1500, -1500, -200), heights=(15, 25), kinds_=('broad', 'conifer'), min_h=3)
    sc.add('#declare Tufts = Tuft(0.8, srgb <0.55,0.55,0.30>);')
    rng = sc.rng
    for _ in range(500):
        x, z = rng.uniform(-80, 60), rng.uniform(-120, 40)
        if sc.h(x, z) > 1.8:
            sc.put('Tufts', x, z, rot=rng.uniform(0, 360), scale=rng.uniform(0.6, 1.3), dy=-0.05)
    cams = [((-55, 0, -70), (0, 18, 60), 52), ((40, 0, -40), (-5, 16, 60), 58), ((-20, 0, -140), (10, 14, 60), 40)]
    loc, look, angle = cams[view % len(cams)]
    loc = (loc[0], sc.h(loc[0], loc[2]) + 1.7, loc[2])
    sc.camera(loc, look, angle)
    sc.sun(*r.get('sun', (35, -60)))


def frame(sc, target, dist, az, eye=1.7, angle=50.0, look_up=0.0):
    """Camera `dist` metres from target at azimuth az (0 = south of it, looking north)."""
    a = math.radians(az)
    x = target[0] - dist * math.sin(a)
    z = target[2] - dist * math.cos(a)
    y = max(sc.h(x, z), 0.3) + eye
    sc.camera((x, y, z), (target[0], target[1] + look_up, target[2]), angle)


def scatter(sc, obj, n, region, size=(0.7, 1.3), min_h=0.5, avoid=()):
    rng = sc.rng
    x0, x1, z0, z1 = region
    k = 0
    for _ in range(n * 4):
        if k >= n:
            break
        x, z = rng.uniform(x0, x1), rng.uniform(z0, z1)
        if sc.h(x, z) < min_h or any((x - a) ** 2 + (z - b) ** 2 < c ** 2 for a, b, c in avoid):
            continue
        sc.put(obj, x, z, rot=rng.uniform(0, 360), scale=rng.uniform(*size), dy=-0.05)
        k += 1


def town_row(sc, x0, z0, n, rot=0.0, floors=(2, 4), gable=True, colours=None, depth=10.0):
    """A row of town houses along +x from (x0, z0), fronts to -z (before rotation about x0, z0)."""
    rng = sc.rng
    cols = colours or ['C_Ochre', 'C_Falu', 'C_White', 'C_Pink', 'C_Cream', 'C_BlueH', 'C_Green']
    x = 0.0
    ca, sa = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    for i in range(n):
        w = rng.uniform(5.5, 8.5)
        f = int(rng.integers(floors[0], floors[1] + 1))
        c = cols[int(rng.integers(0, len(cols)))]
        roof = ['T_RoofTileVar', 'T_RoofTile', 'T_Slate'][int(rng.integers(0, 3))]
        cx = x + w / 2
        px = x0 + cx * ca
        pz = z0 - cx * sa
        if gable:
            obj = 'Gable_House(%.2f, %.1f, %d, T_Plaster(%s), %s)' % (w - 0.05, depth, f, c, roof)
        else:
            obj = 'House(%.2f, %.1f, %d, 4.5, T_Plaster(%s), %s)' % (w - 0.05, depth, f, c, roof)
        sc.put(obj, px, pz, rot=rot)
        x += w


@kind
def palace(sc, r):
    sc.ground('flat', relief=2, pads=[(0, 80, 160, 6.0)])
    sc.ground_texture = ground_tex(sc)
    declare_trees(sc)
    wall = r.get('wall', 'C_Cream')
    roof = r.get('roof', 'T_Copper')
    y = sc.h(0, 80)
    sc.add('box { <-90, %.2f, -40>, <90, %.2f, 70> texture { T_Gravel } }' % (y - 1, y + 0.03))
    sc.put('Palace_Block(64, 16, 3, T_Plaster(%s), %s, 6)' % (wall, roof), 0, 80)
    sc.put('Palace_Block(22, 18, 3, T_Plaster(%s), %s, 8)' % (wall, roof), 0, 79)
    sc.put('Portico(16, 12.6, 6, T_Plaster(C_White))', 0, 70 - 0.05)
    sc.put('Dome(6.5, T_Plaster(%s), %s)' % (wall, roof), 0, 80, dy=14.8)
    for s in (-1, 1):
        sc.put('Palace_Block(40, 14, 2, T_Plaster(%s), %s, 5)' % (wall, roof), s * 45, 60, rot=90 * s)
    for s in (-1, 1):
        for k in range(6):
            sc.put('TreeV_conifer%d' % k, s * (30 + 3 * k), 20, scale=0.25)
    forest(sc, 200, (-600, 600, 150, 800), heights=(16, 26), kinds_=('broad',), min_h=1)
    # sentry boxes before the gate
    for s in (-1, 1):
        sc.put('union { box { <-0.7, 0, -0.7>, <0.7, 2.6, 0.7> T_Plaster(C_Falu) } '
               'object { Gable_Roof(1.6, 1.6, 0.6, 0.1) translate <0, 2.6, 0> texture { T_Copper } } }', s * 6, 62)
    frame(sc, (0, y + 12, 80), r.get('dist', 120), r.get('az', 12), eye=1.7, angle=r.get('angle', 48))
    sc.sun(*r.get('sun', (40, -50)))


@kind
def windmill(sc, r):
    sc.ground('hills', relief=6, pads=[(0, 60, 25, None)])
    sc.ground_texture = ground_tex(sc, base='T_Fields')
    declare_trees(sc)
    y = sc.h(0, 60)
    sc.put('Windmill(17, %d, T_WhiteWood)' % r.get('sail', 20), 0, 60)
    sc.put('Timber_House(16, 7, 4.2, C_White, T_RoofTileVar, 1)', -24, 75, rot=10)
    sc.put('Timber_House(12, 6, 3.8, C_Ochre, T_RoofTileVar, 1)', 22, 85, rot=-80)
    # hedgerows of trees along field borders
    rng = sc.rng
    for line in range(6):
        z = 150 + line * rng.uniform(90, 160)
        x = -900.0
        while x < 900:
            sc.put('TreeV_broad%d' % int(rng.integers(0, 6)), x, z + rng.normal(0, 4), rot=rng.uniform(0, 360), scale=rng.uniform(0.5, 0.8))
            x += rng.uniform(7, 16)
    forest(sc, 30, (-80, 80, 50, 140), heights=(8, 14), kinds_=('broad', 'bush'), avoid=[(0, 60, 20), (-24, 75, 14), (22, 85, 12)])
    frame(sc, (0, y + 10, 60), r.get('dist', 70), r.get('az', -15), eye=1.7, angle=r.get('angle', 50))
    sc.sun(*r.get('sun', (30, 70)))


@kind
def village(sc, r):
    sc.ground('flat', relief=3, pads=[(0, 30, 90, 5.0)])
    sc.ground_texture = ground_tex(sc)
    declare_trees(sc)
    y = sc.h(0, 30)
    # a cobbled street running away from the camera, houses on both sides
    sc.add('box { <-4, %.2f, -60>, <4, %.2f, 140> texture { T_Cobble } }' % (y - 1, y + 0.03))
    rng = sc.rng
    for side in (-1, 1):
        z = -40.0
        while z < 120:
            w = rng.uniform(8, 14)
            c = ['C_Ochre', 'C_White', 'C_Falu', 'C_Pink', 'C_Cream'][int(rng.integers(0, 5))]
            roof = ['T_RoofTileVar', 'T_RoofTile'][int(rng.integers(0, 2))]
            obj = 'Timber_House(%.1f, 7, 4, %s, %s, %d)' % (w, c, roof, 1 if rng.uniform() < 0.25 else 0)
            sc.put(obj, side * 9.2, z + w / 2, rot=90 * side)
            z += w + rng.uniform(0.2, 2.5)
    sc.put('Church(20, 9, T_Plaster(C_White), T_RoofTileVar, 16, 0)', 0, 175, rot=90)
    forest(sc, 150, (-400, 400, 60, 700), heights=(12, 22), avoid=[(0, 50, 30)], min_h=1)
    sc.camera((-1.6, y + 1.7, -50), (0.5, y + 4.5, 60), r.get('angle', 52))
    sc.sun(*r.get('sun', (38, 55)))


@kind
def castle_lake(sc, r):
    sc.ground('lake', relief=10, lake_centre=(0, 120), lake_radius=(700, 260), pads=[(0, 300, 70, 3.0)])
    sc.ground_texture = ground_tex(sc)
    declare_trees(sc)
    cz = 300
    y = sc.h(0, cz)
    roof = r.get('roof', 'T_Copper')
    sc.put('Castle_Wing(60, 13, 3, %s)' % roof, 0, cz)
    for s in (-1, 1):
        sc.put('Castle_Wing(40, 12, 3, %s)' % roof, s * 30, cz - 22, rot=90)
        sc.put('Round_Tower(5, 22, T_Brick(C_RedBrick), %s, 1)' % roof, s * 31, cz - 44)
    sc.put('Round_Tower(4.5, 34, T_Brick(C_RedBrick), %s, 1)' % roof, 8, cz + 4)
    forest(sc, 350, (-900, 900, 320, 1200), heights=(16, 26), min_h=1, avoid=[(0, cz, 70)])
    forest(sc, 120, (-900, 900, -300, 120), heights=(14, 24), min_h=1.5)
    frame(sc, (0, y + 14, cz), r.get('dist', 280), r.get('az', 8), eye=1.7, angle=r.get('angle', 40))
    sc.sun(*r.get('sun', (30, 60)))
    sc.r.setdefault('wave', 0.12)


@kind
def beech_forest(sc, r):
    sc.ground('hills', relief=5)
    sc.ground_texture = 'T_Grass'
    sc.add_early('#declare T_Litter = texture { pigment { granite scale 0.5 color_map { [0 srgb <0.30,0.20,0.12>] [0.5 srgb <0.50,0.34,0.18>] [1 srgb <0.38,0.30,0.18>] } } normal { granite 1.0 scale 0.15 } finish { F_Matte } }')
    sc.ground_texture = 'T_Litter'
    declare_trees(sc)
    rng = sc.rng
    bare = sc.season == 'winter'
    for i in range(4):
        sc.add('#declare Beech%d = union { cylinder { 0, <0, 26, 0>, %.2f texture { T_BarkBeech } } '
               '%s }' % (i, 0.25 + 0.08 * i,
                         '' if bare else 'sphere { <0, 26, 0>, 7 scale <1, 0.55, 1> T_Foliage(C_Leaf1, C_Leaf2) }'))
    placed = 0
    while placed < 500:
        x, z = rng.uniform(-160, 160), rng.uniform(-20, 300)
        if abs(x) < 3 and z < 30:
            continue
        sc.put('Beech%d' % int(rng.integers(0, 4)), x, z, rot=rng.uniform(0, 360), scale=rng.uniform(0.8, 1.2), dy=-0.2)
        placed += 1
    # a canopy roof of leaves with gaps
    if not bare:
        sc.add('plane { y, 24 hollow texture { pigment { granite scale 3 turbulence 0.5 color_map { [0 C_Leaf2*1.1] [0.45 C_Leaf1] [0.55 srgbt <1,1,1,1>] [1 srgbt <1,1,1,1>] } } finish { F_Leaf } } translate <0, %.1f, 0> }' % sc.h(0, 60))
    scatter(sc, 'Bush(1.0, C_Leaf1, C_Leaf2)', 150, (-40, 40, -10, 100), size=(0.5, 1.2))
    y = sc.h(0, -10)
    sc.camera((0, y + 1.6, -10), (2, y + 5, 60), r.get('angle', 60))
    sc.sun(*r.get('sun', (35, 30)))
    sc.r['sea'] = False


@kind
def chalk_cliff(sc, r):
    sc.ground('cliff', shore=0.0, wobble=120, shore_angle=-70, cliff_h=r.get('cliff_h', 100))
    sc.ground_texture = ground_tex(sc, base='T_Grass', rock='T_Chalk', beach='T_Gravel', steep=0.75)
    declare_trees(sc)
    forest(sc, 900, (-1500, 300, -900, 1500), heights=(16, 24), min_h=40)
    sc.camera((420, 2.0, -140), (-60, 40, 400), r.get('angle', 58))
    sc.sun(*r.get('sun', (40, -70)))
    sc.r.setdefault('water', (0.10, 0.42, 0.44))


@kind
def dunes(sc, r):
    sc.ground('dunes', shore=160.0, wobble=40.0, shore_angle=25)
    sc.ground_texture = ground_tex(sc, base='T_Sand', rock='T_Sand', steep=0.5)
    declare_trees(sc)
    sc.add('#declare Marram = Tuft(1.0, srgb <0.58,0.60,0.36>);')
    scatter(sc, 'Marram', 2500, (-150, 150, -80, 150), size=(0.6, 1.4), min_h=2.0)
    scatter(sc, 'Marram', 1500, (-600, 600, 100, 400), size=(1.5, 2.5), min_h=3.0)
    sc.camera((0, sc.h(0, -40) + 1.7, -40), (0, 4, 200), r.get('angle', 56))
    sc.sun(*r.get('sun', (28, -80)))


@kind
def harbour(sc, r):
    sc.r['sea'] = True
    sc.r.setdefault('wave', 0.15)
    top = 1.6
    # canal between two quays; houses behind the far quay
    sc.add('box { <-300, -3, 12>, <300, %.2f, 60> texture { T_Cobble } }' % top)
    sc.add('object { Quay(-300, 300, %.2f, 1) translate <0, 0, 12> rotate <0, 180, 0> translate <0, 0, 24> }' % top)
    sc.add('box { <-300, -3, -200>, <300, %.2f, -12> texture { T_Cobble } }' % top)
    sc.add('object { Quay(-300, 300, %.2f, 1) translate <0, 0, -12> }' % top)
    sc.add('#declare Ground = box { <-1,-1,-1>, <1,1,1> }')
    x = -120.0
    rng = sc.rng
    sc.add('union {')
    town_row(sc, -120, 22, 34, floors=(3, 5))
    sc.add('translate <0, %.2f, 0> }' % top)
    boats = ['Boat(%.1f, srgb %s, %d)' % (rng.uniform(8, 14), ['<0.1,0.25,0.5>', '<0.7,0.1,0.08>', '<0.1,0.4,0.3>', '<0.9,0.9,0.85>', '<0.15,0.15,0.18>'][i % 5], [0, 1, 0, 2, 1][i % 5]) for i in range(14)]
    for i, b in enumerate(boats):
        sc.add('object { %s rotate <0, %.1f, 0> translate <%.1f, -0.35, %.1f> }' % (b, 90 + rng.normal(0, 4), -60 + i * 9 + rng.normal(0, 1.5), 8 if i % 2 else -8))
    sc.camera((-70, top + 1.7, -25), (0, 8, 20), r.get('angle', 55))
    sc.sun(*r.get('sun', (32, -40)))


@kind
def church(sc, r):
    sc.ground('hills', relief=5, pads=[(0, 60, 40, None)])
    sc.ground_texture = ground_tex(sc, base='T_Fields' if r.get('fields', True) else 'T_Grass')
    declare_trees(sc)
    y = sc.h(0, 60)
    wall = r.get('wall', 'T_Brick(C_RedBrick)')
    sc.put('Church(26, 10, %s, %s, 22, %d)' % (wall, r.get('roof', 'T_RoofTileVar'), r.get('spire', 1)), 0, 60, rot=180 + r.get('rot', 20))
    # churchyard wall and trees
    sc.put('difference { box { <-30, 0, -22>, <30, 1.3, 22> } box { <-29.4, -1, -21.4>, <29.4, 2, 21.4> } box { <-2, -1, -23>, <2, 2, -21> } T_Plaster(C_White) }', 0, 60, rot=r.get('rot', 20))
    sc.add('box { <-30, %.2f, 38>, <30, %.2f, 82> rotate <0, %.1f, 0> texture { T_Grass } }' % (y - 2, y + 0.02, r.get('rot', 20)))
    forest(sc, 25, (-40, 40, 30, 100), heights=(14, 22), avoid=[(0, 60, 22)])
    forest(sc, 200, (-900, 900, 150, 1200), heights=(14, 24))
    frame(sc, (0, y + 16, 60), r.get('dist', 75), r.get('az', -10), angle=r.get('angle', 50))
    sc.sun(*r.get('sun', (36, -55)))
