"""Place 72, Hjortene i Kongeskoven: red deer in a clearing of a royal oak forest; frosty
autumn morning, mist.

From the shadow at the clearing's edge we look across
the white, frosted grass: a herd of red deer grazes there, hinds and a young one, and a
stag with a full head of antlers stands with his head up, looking our way. Round the
clearing the old oaks and a few beeches stand in their bronze and rust autumn leaves,
fading layer behind layer into the mist; the low sun behind them lights the mist and
rims the deer with light, bracken gone brown along the wood's edge."""
import numpy as np

PLACE = 72
TEMPLATE = 'deer-forest-clearing'
SEED = 7272
CAMERA = dict(at=(0.0, 0.0), above=1.55, look=(40.0, 4.0, 0.3), lens=50, fstop=5.6, focus=26)
SKY = dict(weather='mist', sun_elevation=6.0, sun_azimuth=-18, cover=0.7, cloud_size=1.0)
FINISH = dict(kelvin=5900, exposure=0.1, contrast=1.03, saturation=0.95, haze_distance=300, haze=1.0,
              haze_colour=(0.78, 0.7, 0.56))
SAMPLES = 64
ELEMENTS = [
    ('red deer', 0.012, ['deer']),
    ('oak forest', 0.25, ['oaks', 'beeches']),
    ('frosty clearing', 0.2, ['ground', 'grass']),
]

CLEARING = (46.0, 2.0)


def clearing_radius(x, y):
    import noise
    a = np.arctan2(y - CLEARING[1], x - CLEARING[0])
    return 40.0 + 9.0 * noise.fbm(np.cos(a) * 30, np.sin(a) * 30, 20, 4, 0.5, 3)


def inside(x, y):
    """Metres inside the clearing's edge (negative in the wood)."""
    return clearing_radius(x, y) - np.hypot(x - CLEARING[0], y - CLEARING[1])


def height(x, y):
    import terrain
    return terrain.rolling(1.2, 120, SEED)(x, y) + terrain.rolling(0.15, 8, SEED + 1)(x, y)


def build(s):
    import fauna
    import noise
    import seasons
    import terrain
    import vegetation as veg
    s.height = height
    wood = lambda x, y, z: noise.smoothstep(1.0, -4.0, inside(x, y))
    terrain.ground(s, height, ['frost', 'leaves'], [wood], far=3000)
    open_ = lambda x, y, z: noise.smoothstep(-2.0, 3.0, inside(x, y))
    veg.scatter(s, 'frosted_grass', 10.0, open_, near=1.5, far=120, falloff=14, size=1.0, size_var=0.4, tag='grass')
    veg.scatter(s, 'winter_grass', 2.0, open_, near=1.5, far=90, falloff=10, size=1.0, tag='grass')
    edge = lambda x, y, z: np.clip(1 - np.abs(inside(x, y) + 1.5) / 4.0, 0, 1)
    veg.scatter(s, 'fern_autumn', 1.6, edge, near=3.0, far=200, falloff=40, size=1.1, size_var=0.4, tag='grass')
    _trees(s)
    _deer(s)


def _trees(s):
    import vegetation as veg
    rng = s.rng('forest')
    pts = veg.forest_points(s, 1 / 70.0, lambda x, y, z: (inside(x, y) < -2.0) * 1.0, near=8, far=420, name='oaks')
    pts = pts + np.column_stack([rng.normal(0, 1.5, (len(pts), 2)), np.zeros(len(pts))])
    beech = rng.uniform(0, 1, len(pts)) < 0.2
    veg.trees(s, 'oak_autumn', pts[~beech], variants=3, tag='oaks', size_var=0.2)
    veg.trees(s, 'beech_autumn', pts[beech], variants=2, tag='beeches', size_var=0.2)
    # two old oaks standing out in the clearing
    veg.trees(s, 'oak_autumn', [(36.0, 15.0, s.z(36.0, 15.0)), (55.0, -13.0, s.z(55.0, -13.0))], variants=3,
              tag='oaks', size_var=0.1)


def _deer(s):
    import fauna
    rng = s.rng('deer')
    hinds = [(26 + rng.uniform(-3, 14), rng.uniform(-9, 9)) for _ in range(7)]
    hinds = [(x, y, s.z(x, y)) for x, y in hinds]
    fauna.herd(s, 'red_deer', hinds, seed=721, variants=4, tag='deer', poses=('graze', 'graze', 'stand', 'graze'),
               male_share=0.0)
    fauna.herd(s, 'red_deer', [(21.0, 3.5, s.z(21.0, 3.5))], seed=722, variants=1, tag='deer', poses=('alert',),
               male_share=1.0, facing=200, scale=1.1)
