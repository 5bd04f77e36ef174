"""Place 86, Hjortedalen på Østerø: deep wooded valley with a brook and old spruce on the
island; rainy spring day.

We stand on a stone in the brook in the floor of the valley and look up it:
the brook comes down toward us over a staircase of granite steps, pool after pool,
white where it spills over the stones, between banks of moss, last year's bracken and
fresh green fern; old spruce stand tall on both steep sides, the slopes closing in
and rising into the rain cloud that hides the valley's head. Soft, shadowless light
from the rain; every stone and the moss are wet."""
import numpy as np

PLACE = 86
TEMPLATE = 'spruce-ravine-brook-rain'
SEED = 8686
CAMERA = dict(at=(0.0, 0.1), above=1.5, look=(45.0, -0.3, 3.2), lens=28, fstop=11, focus=10)
SKY = dict(weather='rain', sun_elevation=30.0, sun_azimuth=40)
FINISH = dict(kelvin=6000, tint=0.0, exposure=0.15, contrast=1.05, saturation=0.92, haze_distance=260)
ELEMENTS = [
    ('brook', 0.04, ['water', 'brook stones']),
    ('old spruce', 0.18, ['spruce']),
    ('valley sides', 0.2, ['ground', 'plants']),
]

FALL = 0.045       # the valley floor rises this much a metre up the valley (+x)
POOL = 7.0         # the length of one pool between granite steps


def brook_y(x):
    """The brook's centre line: it winds down the valley floor toward us."""
    return 2.2 * np.sin(x / 17.0 + 0.4) + 1.5 * np.sin(x / 7.3)


def floor(x):
    """The height of the valley floor along x: steps of granite between level pools."""
    k = np.floor(x / POOL)
    frac = x / POOL - k
    return FALL * POOL * (k + np.clip((frac - 0.82) / 0.18, 0, 1))


def height(x, y):
    import noise
    off = np.abs(y - brook_y(x))
    side = 0.5 * np.maximum(off - 7.0, 0) ** 1.2 * (1 + 0.3 * noise.fbm(x, y, 40, 3, 0.5, 2)) + 0.08 * off
    channel = -0.55 * np.clip(1 - off / 1.6, 0, 1) ** 0.7
    lumps = 0.35 * noise.fbm(x, y, 2.5, 4, 0.55, 3) * np.clip((off - 0.9) / 1.0, 0, 1)
    return floor(np.maximum(x, -10)) + side + channel + lumps + 0.05 * noise.fbm(x, y, 0.6, 3, 0.5, 4)


def build(s):
    import granite
    import materials as mt
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    off = lambda x, y: np.abs(y - brook_y(x))
    bank = lambda x, y, z: np.clip((1.9 - off(x, y)) / 0.5, 0, 1)
    moss = lambda x, y, z: np.clip(0.55 + 2.5 * noise.fbm(x, y, 4, 4, 0.5, 6), 0, 1) * (off(x, y) > 1.6)
    terrain.ground(s, height, ['soil', 'moss', 'wet_granite'], [moss, bank], far=3000)
    for k in range(-1, 9):
        x0, x1 = k * POOL, (k + 1) * POOL + 0.2
        level = float(floor(np.array(k * POOL + 0.5))) - 0.12
        water.water(s, level, 'light', deep=(0.02, 0.022, 0.012), shallow=(0.05, 0.05, 0.03), shore_foam=0.15,
                    shallow_depth=0.6, far=70, region=(x0, -30, x1, 30), name='pool_%d' % k, tag='water')
    # the lip of each step: stones across the brook, the water spilling between them
    rng = s.rng('steps')
    lips, sizes = [], []
    for k in range(-1, 14):
        xl = (k + 1) * POOL - 0.9
        for t in np.linspace(-1.9, 1.9, 7):
            x, y = xl + rng.normal(0, 0.25), float(brook_y(np.array(xl))) + t + rng.normal(0, 0.15)
            lips.append((x, y, s.z(x, y) - 0.15))
            sizes.append(rng.uniform(0.5, 1.1))
    stone = mt.stone((0.07, 0.075, 0.07), 'brook_stone', 2.0, 3, lichen=0.6, rough=0.6, cracks=0.3, wet=0.4)
    terrain.boulders(s, lips, sizes, stone, 5, 'brook stones', 6, 0.55, 'step_stones')
    loose = [(x, y) for x, y in zip(rng.uniform(-2, 80, 160), rng.uniform(-14, 14, 160))]
    loose = [(x, y, s.z(x, y) - 0.2) for x, y in loose if 0.8 < off(np.array(x), np.array(y)) < 6]
    terrain.boulders(s, loose, rng.uniform(0.4, 1.8, len(loose)), stone, 6, 'brook stones', 6, 0.6, 'bank_stones')
    # spray and white water where each step spills
    plumes = [(float((k + 1) * POOL - 0.4), float(brook_y(np.array((k + 1) * POOL))), float(floor(np.array((k + 1) * POOL - 1))) - 0.3,
               1.6, 0.5, 0.0) for k in range(0, 8)]
    granite.spray(s, plumes, seed=7, density=0.6)
    plants = lambda x, y, z: (off(x, y) > 1.7)
    veg.scatter(s, 'fern', 1.2, plants, near=0.8, far=70, falloff=12, size=1.0, tag='plants')
    veg.scatter(s, 'dry_grass', 5.0, lambda x, y, z: (off(x, y) > 1.5) * (off(x, y) < 4.0), near=0.6, far=60,
                falloff=10, size=0.7, tag='plants')
    veg.sward(s, 0.8, lambda x, y, z: moss(x, y, z) < 0.4, near=0.8, far=90, falloff=12, height=0.1,
              colour=(0.05, 0.09, 0.02), dead=0.35, tag='plants')
    pts = veg.forest_points(s, 0.007, lambda x, y, z: np.clip((off(x, y) - 6.0) / 2, 0, 1), near=9, far=350)
    veg.trees(s, 'spruce', pts, height=26.0, variants=2, tag='spruce')
