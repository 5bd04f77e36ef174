"""Place 77, Rapsmarkerne ved Guldager: bright yellow rapeseed fields with a lone
farmhouse under a wide sky; May, sunny.

From the grass bank at the top of a long gentle slope we look over flowering rape: the
yellow runs down and away, crossed by the sprayer's tramlines, to a dip where a white
farmhouse with a red tiled roof and its barn sit alone in a ring of shelter trees.
Beyond it hedgerows part a green barley field from a second yellow field on the far
rise, a wood line on the skyline, under a high May sky of scattered fair-weather
cloud; the sun high to our right."""
import numpy as np

PLACE = 77
TEMPLATE = 'rape-field-farm'
SEED = 7777
CAMERA = dict(at=(0.0, 0.0), above=2.3, look=(150.0, 8.0, 3.0), lens=30, fstop=11, focus=40)
SKY = dict(weather='fair', sun_elevation=50.0, sun_azimuth=105, cover=0.62, cloud_size=1.2)
FINISH = dict(kelvin=6200, exposure=0.0, contrast=1.08, saturation=1.06)
ELEMENTS = [
    ('rapeseed', 0.35, ['rapeseed', 'ground']),
    ('farmhouse', 0.006, ['farm']),
    ('sky', 0.3, ['sky']),
]

FARM = (165.0, 14.0)


def height(x, y):
    import terrain
    valley = 0.00025 * (np.clip(x, 0, None) - 180) ** 2 - 0.00025 * 180 ** 2
    valley = np.minimum(valley, 40)
    return valley + terrain.rolling(2.0, 260, SEED)(x, y) + terrain.rolling(0.15, 12, SEED + 1)(x, y)


def tramline(x, y):
    """Distance (m) to the middle of the nearest tramline pair: lanes every 24 m along x."""
    return np.abs(((y + 6.0) % 24.0) - 12.0)


def barley(x, y, z):
    """The green barley field on the far rise, bounded by the hedgerow at x = 330."""
    return np.clip((x - 330) / 4, 0, 1) * np.clip((y + 0.3 * x - 160) / 6, 0, 1)


def build(s):
    import buildings as bd
    import fields as fm
    import terrain
    import vegetation as veg
    s.height = height
    yard = lambda x, y, z: np.clip(1.25 - np.hypot(x - FARM[0] - 10, (y - FARM[1]) * 1.2) / 32, 0, 1)
    gravel = lambda x, y, z: yard(x, y, z) * (np.hypot(x - FARM[0] - 12, y - FARM[1] + 8) < 11)
    bank = lambda x, y, z: np.clip((4.0 - x) / 1.5, 0, 1)
    terrain.ground(s, height, ['rape_field', 'green_crop', 'grass', 'gravel', 'grass'], [barley, yard, gravel, bank],
                   far=8000)
    lanes = lambda x, y, z: np.clip((np.abs(tramline(x, y) - 0.9) - 0.22) / 0.1, 0, 1)
    field = lambda x, y, z: (1 - yard(x, y, z)) * (1 - barley(x, y, z)) * (1 - bank(x, y, z)) * lanes(x, y, z)
    fm.crop(s, 'rapeseed', 8.0, field, near=2.0, far=260, falloff=30, size=1.0, size_var=0.12, tag='rapeseed')
    bankm = lambda x, y, z: bank(x, y, z) > 0.5
    veg.scatter(s, 'meadow', 20.0, bankm, near=0.3, far=12, falloff=5, size=0.8, tag='bank')
    veg.scatter(s, 'flowers_white', 2.0, bankm, near=0.3, far=12, falloff=5, size=1.0, tag='bank')
    fz = s.z(*FARM)
    bd.house(s, (FARM[0], FARM[1], fz - 0.3), -50, width=19, depth=8, floors=1, floor_h=3.0,
             wall_colour=(0.63, 0.61, 0.56), roof='tiles', pitch=45, seed=71, tag='farm', chimneys=2, plinth=0.6)
    bd.house(s, (FARM[0] + 6, FARM[1] - 22, fz - 0.5), 40, width=22, depth=9, floors=1, floor_h=3.6,
             wall_colour=(0.55, 0.52, 0.46), roof='tiles', pitch=42, seed=72, tag='farm', chimneys=0)
    rng = s.rng('shelter')
    ring = [(FARM[0] + 30 + 22 * np.cos(a) + rng.normal(0, 3), FARM[1] + 30 * np.sin(a) + rng.normal(0, 3))
            for a in rng.uniform(-1.8, 1.8, 16)]
    hedges = [(330 + rng.normal(0, 1.5), y) for y in rng.uniform(-250, 160, 150)]
    hedges += [(x, 160 - 0.3 * x + rng.normal(0, 1.5)) for x in rng.uniform(330, 900, 150)]
    wood = [(x, y) for x, y in zip(rng.uniform(1100, 1500, 90), rng.uniform(-700, 500, 90))]
    veg.trees(s, 'lime', [(x, y, s.z(x, y)) for x, y in ring + wood], height=17.0, variants=2)
    veg.trees(s, 'hawthorn', [(x, y, s.z(x, y)) for x, y in hedges], height=6.0, variants=2)
