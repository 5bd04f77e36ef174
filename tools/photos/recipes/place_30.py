"""Place 30, Lyngheden ved Hedeby: wide purple heather moor with junipers and a sandy
track; late August, warm sunset.

A sandy two-rut track runs from our feet into the moor and bends away to the right;
heather in full bloom on both sides, knee-high, with tufts of grass between; junipers
stand alone and in small groups, a line of pines and low hills far off; the low sun
ahead-left lights the heather tops and throws long shadows toward us."""
import numpy as np

PLACE = 30
TEMPLATE = 'moor-track'
SEED = 3030
CAMERA = dict(at=(0.0, 0.0), above=1.6, look=(60.0, 4.0, 0.5), lens=32, fstop=11, focus=16)
SKY = dict(weather='broken', sun_elevation=3.5, sun_azimuth=-22, cover=0.62, cloud_size=0.7)
FINISH = dict(kelvin=6200, exposure=-0.2, contrast=1.08, saturation=1.0)
ELEMENTS = [
    ('heather', 0.20, ['heather', 'ground']),
    ('junipers', 0.02, ['juniper']),
    ('sandy track', 0.03, ['track']),
    ('sky', 0.15, ['sky']),
]


def track_centre(x):
    """The track's middle (y) at x: straight from our feet, bending right past 35 m."""
    return 0.3 - 0.0011 * np.maximum(x - 35, 0) ** 2 + 0.5 * np.sin(x / 17)


def track_distance(x, y):
    return np.abs(y - track_centre(x))


def height(x, y):
    import terrain
    near = terrain.rolling(2.0, 300, SEED)(x, y) + terrain.rolling(0.25, 15, SEED + 1)(x, y)
    far_hills = 45.0 * np.clip((np.hypot(x, y) - 1200) / 3000, 0, 1) * (0.6 + terrain.rolling(0.6, 900, SEED + 2)(x, y))
    return near + far_hills


def build(s):
    import terrain
    import vegetation as veg
    ruts = lambda x, y, z: np.clip(1.8 - track_distance(x, y), 0, 1)
    terrain.ground(s, height, ['heath', 'path'], [ruts], name='ground', tag='ground')
    xs = np.arange(-3, 160, 1.0)
    terrain.ribbon(s, np.stack([xs, track_centre(xs)], 1), 2.6, 'path', 'track', edge=0.3, ruts=0.12)
    heather_mask = lambda x, y, z: np.clip((track_distance(x, y) - 1.4) / 0.8, 0, 1)
    veg.scatter(s, 'heather', 10.0, heather_mask, near=0.4, far=300, falloff=10, size=1.15, size_var=0.4,
                tag='heather')
    middle = lambda x, y, z: (track_distance(x, y) < 0.35).astype(float) * 0.9 + 0.1
    veg.scatter(s, 'dry_grass', 6.0, middle, near=0.4, far=100, falloff=8, size=0.6, tag='grass')
    # grit and pebbles in the ruts, thinning away from us
    ruts_only = lambda x, y, z: (np.abs(track_distance(x, y) - 0.65) < 0.3).astype(float)
    rng = s.rng('grit')
    pts = veg.scatter_points(s, 90.0, ruts_only, near=0.4, far=40, falloff=5, seed_name='grit')
    import materials as mt
    grit = mt.stone((0.09, 0.075, 0.055), 'grit', 8.0, 5, lichen=0.0, var=(0.05, 0.3, 0.4))
    terrain.boulders(s, pts, rng.uniform(0.015, 0.05, len(pts)), grit, 5, 'track', 6, 0.5, 'grit')
    veg.scatter(s, 'grass', 1.2, heather_mask, near=0.4, far=60, falloff=6, size=0.8)
    rng = s.rng('junipers')
    pts = []
    for cx, cy, n in ((18, 8, 1), (30, -7, 3), (52, 16, 2), (75, -14, 4), (110, 26, 3), (150, -35, 5),
                      (210, 8, 6), (300, 60, 4), (380, -60, 7)):
        for _ in range(n):
            x, y = cx + rng.normal(0, 2 + cx * 0.03), cy + rng.normal(0, 2 + cx * 0.03)
            pts.append((x, y, s.z(x, y)))
    veg.trees(s, 'juniper', pts, tag='juniper', size_var=0.35)
    pines = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(700, 900, 40), rng.uniform(-250, 120, 40))]
    veg.trees(s, 'pine', pines, tag='pines')
