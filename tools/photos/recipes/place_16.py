"""Place 16, Kridtklinten: tall white chalk cliffs dropping to a turquoise sea with a
pebble beach; bright sunny summer day.

From the pebble beach at the cliff foot we look along the coast: the chalk wall rises
sheer on the right, 70-100 m high, white with grey streaks and bands of flint, green
turf and bushes along its brink; fallen blocks and a grey pebble beach at its foot,
the sea shallow and turquoise over chalk, deep blue further out."""
import numpy as np

PLACE = 16
TEMPLATE = 'cliff-from-beach'
SEED = 1616
CAMERA = dict(at=(0.0, -5.0), above=1.65, look=(200.0, -40.0, 30.0), lens=26, fstop=11, focus=80)
SKY = dict(weather='fair', sun_elevation=45.0, sun_azimuth=-120, cover=0.45, cloud_size=0.9)
FINISH = dict(kelvin=6300, exposure=-0.15, contrast=1.05, saturation=1.05)
ELEMENTS = [
    ('chalk cliff', 0.22, ['cliff']),
    ('turquoise sea', 0.12, ['water']),
    ('pebble beach', 0.08, ['ground', 'pebbles']),
]


def cliff_line(x):
    """The cliff foot's y at x (the land lies at smaller y, the sea at larger): the coast
    bends out to sea toward the far headland."""
    import noise
    return -14.0 - 0.18 * x - 8 * np.sin(x / 60) - 30 * noise.fbm(x, 0 * x, 120, 4, 0.5, 11)


def height(x, y):
    import noise
    foot = cliff_line(x)
    d = y - foot                       # metres seaward of the cliff foot
    beach = 1.8 - 0.08 * d - 1.5 * noise.smoothstep(18, 40, d)
    return np.where(d < -1, 90 + 8 * noise.fbm(x, y, 300, 4, 0.5, 2), beach)


def build(s):
    import materials as mt
    import terrain
    import vegetation as veg
    import water
    s.height = height
    terrain.ground(s, height, ['gravel', 'wet_sand', 'grass'],
                   [lambda x, y, z: np.clip(1 - np.abs(z - 0.1) / 0.5, 0, 1) * 0.6,
                    lambda x, y, z: (z > 60).astype(float)], far=8000)
    water.water(s, 0.0, 'light', deep=(0.005, 0.03, 0.05), shallow=(0.05, 0.2, 0.17), shore_foam=0.8,
                shallow_depth=4.0)
    xs = np.arange(-60, 1200, 8.0)
    plan = np.stack([xs, cliff_line(xs)], 1)[::-1]      # walked toward us, the land on the left
    tops = lambda sd: 95 + 15 * np.sin(sd / 170) + 6 * np.sin(sd / 37)
    chalk = mt.stone((0.66, 0.66, 0.62), 'chalk', 0.25, 3, lichen=0.1, rough=0.9, strata=0.0, streaks=1.0, flint=1.6)
    terrain.cliff_face(s, plan, tops, base=-2.0, material=chalk, rough=4.0, seed=5, step=0.8, strata=0.25)
    # the pebbles, fallen blocks and the turf and bushes along the brink
    rng = s.rng('pebbles')
    shingle = lambda x, y, z: (y > cliff_line(x) + 0.5) * (z > -0.3)
    pts = veg.scatter_points(s, 260.0, shingle, near=0.4, far=120, falloff=5, seed_name='pebbles')
    terrain.boulders(s, pts, rng.uniform(0.04, 0.14, len(pts)), mt.stone((0.2, 0.19, 0.18), 'pebble', 6.0, 4,
                     lichen=0.0, var=(0.04, 0.35, 0.55)), 4, 'pebbles', 8, 0.55, 'pebbles')
    blocks = [(x, cliff_line(np.array([x]))[0] + rng.uniform(1, 6), 0.5) for x in rng.uniform(5, 200, 40)]
    terrain.boulders(s, blocks, rng.uniform(0.8, 3.5, len(blocks)), chalk, 6, 'cliff', 6, 0.7, 'blocks')
    brink = [(x, cliff_line(np.array([x]))[0] - rng.uniform(3, 25), 0.0) for x in rng.uniform(0, 900, 400)]
    brink = [(x, y, height(np.array([x]), np.array([y]))[0]) for x, y, _ in brink]
    veg.trees(s, 'hawthorn', brink, height=4.0, tag='bushes')
