"""Place 55, Troldestenene på Gråfjeld: strange tall granite boulders on a bare mountain
slope; windy autumn afternoon.

From the slope a little below them we look up at the troll stones: tall stacks of
rounded grey granite blocks, weathered out along their joints and left piled one on
another, some leaning, three or four times a man's height, lichened yellow-grey; the
bare mountain slope around them of wind-bent dry grass, browning heather and loose
stones, a line of far ridges beyond; a strong wind drives broken clouds across the sky
and the afternoon sun comes and goes over the slope."""
import numpy as np

PLACE = 55
TEMPLATE = 'mountain-tors-slope'
SEED = 5555
CAMERA = dict(at=(0.0, 0.0), above=1.6, look=(24.0, 24.0, 6.5), lens=29, fstop=11, focus=25)
SKY = dict(weather='broken', sun_elevation=26.0, sun_azimuth=-110, cover=0.6, cloud_size=0.8)
FINISH = dict(kelvin=6500, exposure=0.0, contrast=1.02, saturation=1.0)
ELEMENTS = [
    ('granite tors', 0.10, ['tors']),
    ('bare mountain slope', 0.25, ['ground', 'grass', 'stones']),
]

TORS = [  # x, y, height, width, lean: two big clusters of stacks and outliers
    (17.0, 19.0, 7.5, 5.5, 0.04), (21.5, 17.0, 5.5, 4.5, -0.03), (15.0, 23.5, 4.5, 4.0, 0.0),
    (30.0, 27.0, 8.5, 6.0, 0.06), (34.5, 24.5, 5.0, 4.5, 0.0), (27.0, 31.0, 4.0, 3.8, -0.05),
    (45.0, 40.0, 6.0, 4.8, 0.0), (8.0, 33.0, 3.0, 3.2, 0.0), (60.0, 30.0, 4.5, 4.0, 0.0),
]


def height(x, y):
    import noise
    import terrain
    u = 0.64 * x + 0.77 * y
    slope = 0.2 * u + 0.0009 * np.maximum(u, 0) ** 2 * (u < 200) + terrain.rolling(1.5, 50, SEED)(x, y)
    crest = np.where(u > 200, 0.2 * 200 + 36 + 0.05 * (u - 200), slope)
    far = 160.0 * noise.smoothstep(1500, 5000, np.hypot(x, y)) * noise.ridged(x, y, 1800, 4, SEED + 1)
    return np.where(u > 200, crest, slope) + far


def build(s):
    import noise
    import terrain
    s.height = height
    stony = lambda x, y, z: np.clip(2.5 * noise.fbm(x, y, 4, 3, 0.5, 5) - 0.3, 0, 1)
    rock = lambda x, y, z: np.clip(3 * noise.fbm(x, y, 15, 3, 0.5, 6) - 0.9, 0, 1)
    terrain.ground(s, height, ['dry_grass', 'heath', 'gravel', 'rock'], [lambda x, y, z: 0.5 * (1 - stony(x, y, z)), stony, rock],
                   far=12000, tag='ground')
    _tors(s)
    _slope(s)


def _tors(s):
    import monuments
    mat = monuments.granite(name='tor_granite', seed=551, lichen=0.7)
    for i, (x, y, h, w, lean) in enumerate(TORS):
        monuments.tor(s, (x, y, s.z(x, y)), height=h, width=w, seed=552 + i, tag='tors', material=mat, lean=lean)


def _slope(s):
    import granite
    import noise
    import terrain
    import vegetation as veg
    veg.scatter(s, 'dry_grass', 14.0, None, near=0.4, far=200, falloff=12, size=1.0, size_var=0.4, tilt=0.35,
                tag='grass')
    veg.scatter(s, 'heather_spring', 5.0, lambda x, y, z: np.clip(2 * noise.fbm(x, y, 6, 3, 0.5, 7) + 0.3, 0, 1),
                near=0.4, far=120, falloff=10, size=0.9, tag='grass')
    rng = s.rng('stones')
    pts = [(x, y) for x, y in zip(rng.uniform(-30, 90, 700), rng.uniform(-5, 90, 700))]
    pts = [(x, y, s.z(x, y) - 0.08) for x, y in pts if min_tor_dist(x, y) > 2.5 and np.hypot(x, y) > 7.0]
    terrain.boulders(s, pts[:300], rng.lognormal(-1.0, 0.7, 300).clip(0.1, 1.8), granite.granite_stone(), 560,
                     'stones', 8, 0.55, 'slope_stones')


def min_tor_dist(x, y):
    return min(np.hypot(x - tx, y - ty) - w / 2 for tx, ty, h, w, lean in TORS)
