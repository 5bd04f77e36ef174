"""Place 16, Kridtklinten: tall white chalk cliffs dropping to a turquoise sea with a
pebble beach; bright sunny summer day.

We stand in the turf on the brink of a headland, 90 m above the sea, and look across a
wide bay at the next stretch of the cliffs: the chalk face, sunlit from the sea behind
us, drops sheer from a green brink with flint bands, gullies and fresh white scars to a
narrow grey pebble beach; fallen blocks lie white in the turquoise shallows that ring
the foot, the water darkening to a deep blue further out; the coast runs on in
headland after headland under a clear summer sky with a few fair-weather clouds."""
import numpy as np

PLACE = 16
TEMPLATE = 'clifftop-across-bay'
SEED = 1616
CAMERA = dict(at=(2.0, -25.0), above=1.6, look=(380.0, -40.0, 5.0), lens=30, fstop=11, focus=200)
SKY = dict(weather='clear', sun_elevation=52.0, sun_azimuth=-85, cover=0.3, cloud_size=0.6, clarity=0.75)
FINISH = dict(kelvin=6200, exposure=-0.1, contrast=1.0, saturation=1.02)
ELEMENTS = [
    ('chalk cliff', 0.16, ['cliff']),
    ('turquoise sea', 0.14, ['water']),
    ('pebble beach', 0.006, ['beach']),
    ('cliff-top turf', 0.06, ['turf', 'grass']),
]

TOP = 90.0
RECESS = 20.0           # metres behind the cliff foot over which the land rises to the top


def cliff_line(x):
    """y of the cliff foot at x (land at smaller y, the sea at larger): our headland ends
    in a face across the view at x = 0-40, the bay runs in to y = -250 behind it, and its
    far side comes back out toward us from x = 220 to 420, then the coast runs on."""
    import noise
    pts_x = [-400.0, -5.0, 5.0, 30.0, 50.0, 200.0, 260.0, 340.0, 420.0, 520.0, 3000.0]
    pts_y = [14.0, 15.0, 2.0, -200.0, -250.0, -250.0, -190.0, -60.0, 30.0, 50.0, 420.0]
    return np.interp(x, pts_x, pts_y) + 6 * noise.fbm(x, 0 * x, 40, 4, 0.5, 11) + 14 * noise.fbm(x, 0 * x, 150, 3, 0.5, 12)


def top_z(x, y):
    """The cliff top's height: 88-96 m on our headland; across the bay the downs run to
    the sea in rounded hills with dry valleys between them, the brink dipping to 60 m."""
    import noise
    d = y - cliff_line(x)
    wave = 0.5 + 0.5 * np.cos(2 * np.pi * (x - 330 + 40 * noise.fbm(x, y, 200, 2, 0.5, 4)) / 250.0)
    vale = 30.0 * (1 - wave) ** 1.6 * noise.smoothstep(120, 260, x)
    return TOP - vale + 4 * noise.fbm(x, y, 260, 3, 0.5, 2) + 0.015 * np.clip(-d, 0, 300) + 0.3 * noise.fbm(x, y, 9, 3, 0.5, 3)


def height(x, y):
    """The cliff top; under the chalk face the land falls steeply to the beach within
    RECESS metres, behind the face, so that no ground shows in front of the chalk; at
    the foot a pebble beach 15-25 m wide falling to the water; a chalk platform under
    the shallows, then deep water."""
    import noise
    d = y - cliff_line(x)                       # metres seaward of the cliff foot (along y)
    width = 18 + 6 * noise.fbm(x, 0 * x, 120, 3, 0.5, 5)
    beach = 1.9 * (1 - d / width) + 0.15 * noise.fbm(x, y, 6, 3, 0.5, 6)
    land = 1.9 + (top_z(x, y) - 1.9) * np.clip(-d / RECESS, 0, 1) ** 1.4
    shelf = -0.5 - 3.5 * noise.smoothstep(width, width + 90, d) - 8 * noise.smoothstep(width + 90, width + 400, d)
    sea = np.where(d < width, beach, shelf + 0.6 * noise.fbm(x, y, 25, 3, 0.5, 7))
    return np.where(d < 0, land, sea)


def build(s):
    import materials as mt
    import noise
    import terrain
    import water
    s.height = height
    low = lambda x, y, z: z < 20.0
    wet = lambda x, y, z: noise.smoothstep(0.7, 0.1, z)
    terrain.ground(s, height, ['gravel', 'wet_sand'], [wet], far=9000, tag='beach', name='beach',
                   keep=low)
    worn = lambda x, y, z: np.clip(0.5 + 2.5 * noise.fbm(x, y, 5, 3, 0.5, 8), 0, 1) * 0.5
    terrain.ground(s, height, ['grass', 'dry_grass'], [worn], far=9000, tag='turf', name='top',
                   keep=lambda x, y, z: ~low(x, y, z))
    water.water(s, 0.0, 'breezy', deep=(0.003, 0.03, 0.065), shallow=(0.06, 0.3, 0.27), shore_foam=1.6,
                shallow_depth=5.0, patches=0.5)
    xs = np.arange(-60.0, 2400.0, 1.0)
    plan = np.stack([xs, cliff_line(xs)], 1)[::-1]      # walked toward us, the land on the left
    along = np.concatenate([[0], np.cumsum(np.hypot(*np.diff(plan, axis=0).T))])
    brink = top_z(plan[:, 0], plan[:, 1] - RECESS) - 0.4          # the face's top meets the turf
    tops = lambda sd: np.interp(sd, along, brink)
    chalk = mt.stone((0.74, 0.74, 0.7), 'chalk', 0.22, 3, lichen=0.04, rough=0.9, strata=0.0, streaks=0.7,
                     flint=1.3, var=(0.02, 0.12, 0.18))
    terrain.cliff_face(s, plan, tops, base=-2.5, material=chalk, rough=4.5, seed=16, step=0.9, strata=0.4,
                       lean=2.0, lumps=0.5)
    _foot(s, chalk)
    _top(s)


def _foot(s, chalk):
    """Fallen chalk blocks along the foot and out in the shallows, flint pebbles on the beach."""
    import materials as mt
    import terrain
    rng = s.rng('blocks')
    xs = rng.uniform(40, 1100, 260)
    ys = cliff_line(xs) + rng.gamma(1.6, 9.0, xs.size)
    pts = [(x, y, height(np.array([x]), np.array([y]))[0] - 0.2) for x, y in zip(xs, ys)]
    terrain.boulders(s, pts, rng.uniform(0.8, 4.5, len(pts)), chalk, 16, 'cliff', 6, 0.6, 'blocks')
    xs = rng.uniform(40, 900, 2500)
    ys = cliff_line(xs) + rng.uniform(0, 20, xs.size)
    pts = [(x, y, height(np.array([x]), np.array([y]))[0]) for x, y in zip(xs, ys)]
    flint = mt.stone((0.16, 0.15, 0.14), 'flint', 4.0, 17, lichen=0.0, var=(0.05, 0.3, 0.5))
    terrain.boulders(s, pts, rng.uniform(0.25, 0.7, len(pts)), flint, 17, 'beach', 6, 0.55, 'cobbles')


def _top(s):
    """The turf of our headland and the far cliff top: short grazed grass with straw, taller
    tufts, thrift and yellow flowers at the brink, a few wind-shorn hawthorns inland, a
    trodden path along the brink and walkers on it across the bay."""
    import figures
    import noise
    import terrain
    import vegetation as veg
    inland = lambda x, y, z: (z > 40) * noise.smoothstep(1.5, 4.0, cliff_line(x) - y)
    veg.sward(s, 4.0, inland, near=0.4, far=900, falloff=14, height=0.12, dead=0.2, tag='turf')
    clumps = lambda x, y, z: inland(x, y, z) * np.clip(0.3 + 3 * noise.fbm(x, y, 4, 3, 0.5, 21), 0, 1)
    veg.scatter(s, 'meadow', 3.0, clumps, near=0.4, far=60, falloff=8, size=0.8, tag='turf')
    veg.scatter(s, 'dry_grass', 2.0, clumps, near=0.4, far=40, falloff=6, size=0.7, tag='turf')
    veg.scatter(s, 'flowers_yellow', 1.5, clumps, near=0.5, far=30, falloff=5, size=0.7, tag='turf')
    veg.scatter(s, 'flowers_white', 1.0, clumps, near=0.5, far=30, falloff=5, size=0.7, tag='turf')
    rng = s.rng('bushes')
    bx = rng.uniform(150, 1400, 70)
    by = cliff_line(bx) - rng.uniform(20, 140, bx.size)
    veg.trees(s, 'hawthorn', [(x, y, height(np.array([x]), np.array([y]))[0] - 0.2) for x, y in zip(bx, by)],
              height=3.5, tag='turf', variants=2)
    walkers = [(x, cliff_line(np.array([x]))[0] - 12) for x in (352.0, 356.0, 431.0)]
    figures.people(s, [(x, y, height(np.array([x]), np.array([y]))[0]) for x, y in walkers], seed=1617,
                   kinds=('walking', 'standing'))
