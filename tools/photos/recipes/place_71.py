"""Place 71, Engsøen: wide shallow meadow lake with swans and grazing cattle on the shore;
summer evening.

From the meadow on the lake's south shore we look out over the water in the low
evening sun: a wide, shallow lake fringed with reeds and rushes, its still surface
broken by a light breeze, a family of mute swans gliding near the bank; red and
black-and-white cattle graze the wet meadow along the shore to our right, a few
standing in the shallows; willows and a line of trees on the far shore, a farm's roofs,
warm clouds over all, mirrored in the water."""
import numpy as np

PLACE = 71
TEMPLATE = 'meadow-lake-swans'
SEED = 7171
CAMERA = dict(at=(0.0, 0.0), above=2.4, look=(55.0, 36.0, -1.8), lens=32, fstop=9, focus=25)
SKY = dict(weather='fair', sun_elevation=9.0, sun_azimuth=-115, cover=0.5, cloud_size=0.7, clarity=0.5)
FINISH = dict(kelvin=7000, exposure=0.05, contrast=1.05, saturation=1.04, tint=0.01)
ELEMENTS = [
    ('meadow lake', 0.12, ['water']),
    ('swans', 0.0025, ['swans']),
    ('cattle', 0.01, ['cattle']),
    ('meadow', 0.15, ['ground', 'grass', 'reeds']),
]


def shore(x, y):
    """Metres from the lake's south-east shore, positive in the water: the shore runs
    out from just left of us away to the north-east."""
    import noise
    near = (y - 5.0 - 0.36 * x - 0.002 * x * x) * 0.94 - 9 * noise.fbm(x, y, 45, 4, 0.5, 3)
    # the far shores: the lake is about 900 m across, its middle to the north
    far = 480.0 - np.hypot((x - 120.0) * 0.8, y - 420.0) + 30 * noise.fbm(x, y, 150, 4, 0.5, 6)
    return np.minimum(near, far)


def height(x, y):
    import noise
    import terrain
    d = shore(x, y)
    land = 0.35 + 0.012 * np.clip(-d, 0, 80) + terrain.rolling(0.4, 60, SEED)(x, y)
    lake = -0.015 * np.maximum(d, 0) - 0.6 * noise.smoothstep(0, 120, d)
    return np.where(d < 0, land, lake - 0.05)


def build(s):
    import farmland
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    wet = lambda x, y, z: np.clip(1 - np.abs(shore(x, y) - 0.5) / 1.5, 0, 1) * 0.7
    terrain.ground(s, height, ['pasture', 'soil'], [wet], far=6000)
    water.water(s, 0.0, 'breezy', deep=(0.012, 0.022, 0.02), shallow=(0.04, 0.05, 0.03), shore_foam=0.0,
                shallow_depth=1.0, far=6000, patches=0.8)
    meadow = lambda x, y, z: noise.smoothstep(-1.0, -4.0, shore(x, y))
    veg.scatter(s, 'meadow', 10.0, meadow, near=1.0, far=300, falloff=12, size=1.0, size_var=0.4, tag='grass')
    marsh = lambda x, y, z: np.clip(1 - np.abs(shore(x, y) + 0.5) / 2.5, 0, 1)
    veg.scatter(s, 'meadow', 14.0, marsh, near=1.0, far=200, falloff=20, size=1.3, size_var=0.4, tag='grass')
    veg.scatter(s, 'flowers_white', 1.0, meadow, near=1.0, far=60, falloff=8, tag='grass')
    veg.scatter(s, 'flowers_yellow', 1.2, meadow, near=1.0, far=60, falloff=8, tag='grass')
    fringe = lambda x, y, z: np.clip(1 - np.abs(shore(x, y) - 1.0) / 2.0, 0, 1) * \
        np.clip(4 * noise.fbm(x, y, 18, 3, 0.5, 5) - 0.4, 0, 1)
    veg.scatter(s, 'reeds', 3.0, fringe, near=4.0, far=900, falloff=60, size=0.9, size_var=0.3, tilt=0.08)
    _far_shore(s)
    _animals(s)


def _far_shore(s):
    import buildings as bd
    import vegetation as veg
    rng = s.rng('far')
    pts = [(x, y) for x, y in zip(rng.uniform(-300, 900, 1600), rng.uniform(-300, 1100, 1600))]
    pts = [(x, y, s.z(x, y)) for x, y in pts if shore(np.array([x]), np.array([y]))[0] < -8 and np.hypot(x, y) > 250]
    veg.trees(s, 'willow', pts[: len(pts) // 2], variants=2)
    veg.trees(s, 'oak', pts[len(pts) // 2:], variants=2)
    near = [(x, y, s.z(x, y)) for x, y in ((70, -6), (95, 10), (58, -25))]
    veg.trees(s, 'willow', near, variants=2)
    bd.house(s, (520.0, 330.0, s.z(520, 330) - 0.3), 200, width=16, depth=8, floors=1, wall_colour=(0.6, 0.57, 0.5),
             roof='thatch', seed=711, tag='farm')
    bd.house(s, (545.0, 350.0, s.z(545, 350) - 0.3), 110, width=20, depth=9, floors=1, wall_colour=(0.3, 0.12, 0.07),
             brick=True, roof='tiles', seed=712, tag='farm')


def _animals(s):
    import fauna
    rng = s.rng('animals')
    cows = [(x, y) for x, y in ((18, 6), (22, 1), (30, 9), (36, 4), (44, 12), (26, -3), (52, 8), (33, 15))]
    cows = [(x + rng.normal(0, 1), y + rng.normal(0, 1)) for x, y in cows]
    cows = [(x, y, s.z(x, y)) for x, y in cows]
    fauna.herd(s, 'cattle', cows[:5], seed=713, variants=3, tag='cattle', poses=('graze', 'graze', 'stand'))
    fauna.herd(s, 'cattle', cows[5:], seed=714, variants=2, tag='cattle', poses=('graze', 'stand'), patches=0.7)
    wade = [(40.0, 21.0, -0.25)]
    fauna.herd(s, 'cattle', wade, seed=715, variants=1, tag='cattle', poses=('stand',), patches=0.7)
    swans = [(14.0, 17.0, 0.0), (17.0, 19.5, 0.0), (19.0, 17.8, 0.0), (21.5, 20.0, 0.0), (48.0, 52.0, 0.0)]
    fauna.flock(s, 'swan', swans, seed=716, variants=3, tag='swans', facing=160)
