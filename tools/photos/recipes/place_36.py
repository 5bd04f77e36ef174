"""Place 36, Vindmøllen i Krageby: white Dutch-style windmill with a gallery and sails
over a village; sunny spring day.

We stand in the meadow below the village on the lane that climbs to it: dandelions
and daisies in the fresh grass at our feet, the village's low whitewashed and yellow
houses with red tile roofs among fruit trees in blossom, and behind them on the rise
the tall white eight-sided mill, seen three-quarter on, its gallery round the middle,
the dark cap and the four lattice sails turned to the wind; fair-weather clouds."""
import numpy as np

PLACE = 36
TEMPLATE = 'windmill-over-village'
SEED = 3636
CAMERA = dict(at=(0.0, 0.0), above=1.5, look=(80.0, 4.0, 14.0), lens=35, fstop=10, focus=60)
SKY = dict(weather='fair', sun_elevation=36.0, sun_azimuth=125, cover=0.62, cloud_size=0.8)
FINISH = dict(kelvin=6600, exposure=0.05, contrast=1.06, saturation=1.04)
ELEMENTS = [
    ('windmill', 0.025, ['windmill']),
    ('village houses', 0.08, ['houses']),
    ('meadow', 0.15, ['ground', 'grass', 'meadow', 'flowers_yellow', 'flowers_white']),
]

MILL = (80.0, 6.0)           # the mill on the crest of the rise
LANE = [(-2, -3), (15, -1.5), (30, 1), (42, 5), (55, 11), (68, 16), (90, 20), (140, 24)]

# the village: (x, y, facing, width, floors, wall colour, roof, seed, extra)
HOUSES = [
    (50.0, -14.0, -70, 12.0, 1, (0.62, 0.6, 0.55), 'tiles', 361, {}),
    (58.0, 22.0, -115, 9.0, 1, (0.55, 0.44, 0.2), 'tiles', 362, {}),
    (64.0, -6.0, -60, 12.0, 1, (0.6, 0.58, 0.52), 'tiles', 363, dict(timber=True)),
    (74.0, 36.0, -120, 10.0, 2, (0.62, 0.6, 0.56), 'tiles', 364, {}),
    (70.0, -30.0, -50, 9.0, 1, (0.52, 0.36, 0.18), 'tiles', 365, {}),
    (104.0, 24.0, -100, 12.0, 1, (0.6, 0.58, 0.54), 'thatch', 366, {}),
    (100.0, -12.0, -75, 10.0, 1, (0.5, 0.42, 0.2), 'tiles', 367, {}),
    (118.0, 44.0, -110, 14.0, 1, (0.62, 0.6, 0.55), 'tiles', 368, {}),
    (95.0, -40.0, -55, 11.0, 1, (0.6, 0.58, 0.53), 'tiles', 369, {}),
]
BLOSSOM = [(46, 4), (55, -24), (64, 26), (78, 24), (82, -8), (96, 6), (112, 10), (44, 30), (60, -40), (84, 46)]
LEAFY = [(120, 30), (130, -5), (150, 20), (112, -30), (140, 55), (170, -25), (160, 40), (40, -38)]


def height(x, y):
    import terrain
    rise = terrain.mound(MILL[0], MILL[1], 70.0, 6.0)
    return terrain.rolling(0.8, 120, SEED)(x, y) + rise(x, y) + 0.04 * x


def lane_distance(x, y):
    xs = np.array([p[0] for p in LANE], float)
    ys = np.array([p[1] for p in LANE], float)
    return np.abs(y - np.interp(x, xs, ys))


def build(s):
    import buildings as bd
    import terrain
    import vegetation as veg
    lane = lambda x, y, z: np.clip(1.6 - lane_distance(x, y), 0, 1)
    terrain.ground(s, height, ['grass', 'path'], [lane], far=6000)
    terrain.ribbon(s, LANE, 2.8, 'path', 'lane', edge=0.35, ruts=0.06)
    verge = lambda x, y, z: np.clip((lane_distance(x, y) - 1.5) / 0.6, 0, 1)
    veg.sward(s, 3.0, verge, far=250, falloff=12, height=0.13, colour=(0.055, 0.1, 0.022), tag='grass')
    veg.scatter(s, 'meadow', 2.0, verge, near=0.5, far=120, falloff=9, size=0.6, size_var=0.4)
    veg.scatter(s, 'flowers_yellow', 3.0, verge, near=0.6, far=60, falloff=8, size=0.6)
    veg.scatter(s, 'flowers_white', 2.0, verge, near=0.6, far=50, falloff=7, size=0.6)
    # the grass strip between the wheel ruts and the grit along them
    crown = lambda x, y, z: np.clip(1.6 - lane_distance(x, y) / 0.3, 0, 1)
    veg.scatter(s, 'grass', 30.0, crown, near=0.5, far=70, falloff=8, size=0.4, size_var=0.4)
    edge = lambda x, y, z: np.clip(1 - np.abs(lane_distance(x, y) - 1.45) / 0.25, 0, 1)
    veg.scatter(s, 'grass', 30.0, edge, near=0.5, far=70, falloff=8, size=0.55, size_var=0.4)
    grit = veg.scatter_points(s, 30.0, lambda x, y, z: (lane_distance(x, y) < 1.4) * 1.0, near=0.6, far=40,
                              falloff=6, seed_name='grit')
    rng = s.rng('grit')
    terrain.boulders(s, grit, rng.uniform(0.02, 0.07, len(grit)), None, 7, 'lane', 6, 0.5, 'grit')
    mz = s.z(*MILL)
    bd.tower_mill(s, (MILL[0], MILL[1], mz - 0.3), -70, radius=5.0, top_radius=3.4, height=21.0, sail_r=12.0,
                  seed=36, colour=(0.68, 0.67, 0.63), gallery=8.5, sail_angle=0.25, cloth=0.0)
    for x, y, facing, w, floors, col, roof, seed, extra in HOUSES:
        bd.house(s, (x, y, s.z(x, y) - 0.2), facing, width=w, depth=7.5, floors=floors, wall_colour=col,
                 roof=roof, pitch=48, seed=seed, plinth=0.4, cornice=False, **extra)
    veg.trees(s, 'cherry', [(x, y, s.z(x, y)) for x, y in BLOSSOM], height=6.5, tag='blossom')
    veg.trees(s, 'lime', [(x, y, s.z(x, y)) for x, y in LEAFY], height=15.0)
