"""Place 62, Kirken på Lilleø: small white island church with a red roof among fields and
sea all around; sunny summer day.

From the grassy knoll at the island's west end we look east along the little island:
the whitewashed church with its red tile roof and stepped-gable tower stands on the
rise in the middle, inside a white churchyard wall with a few old limes; round it a
patchwork of ripe wheat, green barley, yellow rape and pasture runs down to low shores,
and the sea shows on both sides and beyond, blue and lightly rippled, with a farm and a
distant island on the horizon."""
import numpy as np

PLACE = 62
TEMPLATE = 'island-church-fields'
SEED = 6262
CAMERA = dict(at=(0.0, 0.0), above=1.7, look=(150.0, 10.0, 10.0), lens=45, fstop=11, focus=120)
SKY = dict(weather='fair', sun_elevation=46.0, sun_azimuth=-120, cover=0.5, cloud_size=0.7, clarity=1.0)
FINISH = dict(kelvin=6400, exposure=0.0, contrast=1.06, saturation=1.02, haze=0.35)
ELEMENTS = [
    ('white church', 0.035, ['church']),
    ('fields', 0.18, ['ground', 'wheat', 'grass']),
    ('sea', 0.10, ['water']),
]

CHURCH = (140.0, 8.0)           # the churchyard's middle
TIP = 330.0                     # where the island runs out into the sea
FARM = (215.0, 62.0)
NEAR_FIELDS = [((60.0, 5.0), 'wheat'), ((45.0, 45.0), 'hay'), ((60.0, -45.0), 'pasture'), ((150.0, -60.0), 'barley')]


def half_width(x):
    """The island's half width at x: broad at the knoll we stand on (its west end),
    narrowing past the church to the tip."""
    import noise
    w = 190 * np.clip((TIP - x) / (TIP + 60), 0, 1) ** 0.75
    return w * np.clip((x + 120) / 60.0, 0, 1) + 10 * noise.fbm(x, 0 * x, 50, 3, 0.5, 3)


def height(x, y):
    import noise
    import terrain
    axis = y - 6 - 18 * np.sin(x / 110.0)
    inland = half_width(x) - np.abs(axis)
    land = 2.4 + 4.0 * noise.smoothstep(0, 110, inland) + 1.2 * noise.fbm(x, y, 110, 4, 0.5, 5)
    land += terrain.mound(-10, 0, 60, 17.0)(x, y) + terrain.mound(CHURCH[0], CHURCH[1], 70, 3.5)(x, y)
    shore = noise.smoothstep(-30, 8, inland)
    return np.maximum(-7 + (land + 7) * shore, far_coast(x, y))


def far_coast(x, y):
    """The big island across the sound, 2.5 km east: a wooded, hilly shore from one
    side of the view to the other."""
    import noise
    shore = 2300 + 300 * noise.fbm(y, 0 * y, 1500, 4, 0.5, 8) + 0.25 * y
    inland = x - shore
    hills = 30 + 70 * (noise.fbm(x, y, 900, 5, 0.5, 9) + 0.5)
    return -6 + (hills + 6) * noise.smoothstep(-40, 500, inland)


def fields():
    import farmland
    return farmland.Patchwork(SEED, row=60.0, length=150.0, angle=14.0, origin=(25.0, 9.0),
                              crops=['wheat', 'barley', 'pasture', 'hay'],
                              weights=dict(wheat=0.35, barley=0.25, pasture=0.25, hay=0.15), fixed=NEAR_FIELDS)


debug_fields = fields


def build(s):
    import farmland
    import noise
    import terrain
    import water
    s.height = height
    patch = fields()
    land = lambda x, y, z: noise.smoothstep(2.9, 3.8, z) * noise.smoothstep(16, 24, np.hypot(x, y)) * \
        noise.smoothstep(34, 40, np.hypot(x - CHURCH[0], y - CHURCH[1]))
    layers, masks = patch.ground_layers('pasture', 2.0, land)
    beach = lambda x, y, z: noise.smoothstep(2.9, 1.6, z)
    wet = lambda x, y, z: noise.smoothstep(0.8, 0.15, z)
    wood = lambda x, y, z: noise.smoothstep(1800, 2200, x) * noise.smoothstep(4, 12, z) * \
        np.clip(0.4 + 3 * noise.fbm(x, y, 400, 4, 0.5, 10), 0, 1)
    terrain.ground(s, height, layers + ['sand', 'wet_sand', 'woodland'], masks + [beach, wet, wood], far=12000)
    water.water(s, 0.0, 'breezy', deep=(0.006, 0.03, 0.06), shallow=(0.04, 0.12, 0.11), shore_foam=0.6,
                shallow_depth=3.0, far=20000, patches=1.0)
    xs = np.linspace(4, CHURCH[0] - 28, 40)
    track = np.stack([xs, -4 + 10 * np.sin(xs / 45.0) - 0.0006 * xs ** 2], 1)
    terrain.ribbon(s, track, 2.6, 'path', 'track', edge=0.3, ruts=0.08)
    _church(s)
    _near_plants(s, patch, land)
    _trees_and_farm(s, patch)
    _boats(s)


def _church(s):
    import buildings as bd
    import rural
    cx, cy = CHURCH
    cz = s.z(cx, cy)
    bd.church(s, (cx - 10, cy + 9, cz - 0.3), -35, length=16.0, width=7.5, wall_h=5.5,
              tower_h=13.0, tower_w=5.2, wall_colour=(0.7, 0.69, 0.65), roof='tiles',
              roof_colour=(0.24, 0.06, 0.03), seed=62, tag='church', moss=0.35)
    yard = [(cx - 26, cy - 14), (cx + 18, cy - 26), (cx + 30, cy + 10), (cx - 12, cy + 30), (cx - 26, cy - 14)]
    rural.churchyard_wall(s, yard, seed=621, tag='church')
    rng = s.rng('graves')
    pts = [(cx + u, cy + v) for u, v in zip(rng.uniform(-20, 22, 60), rng.uniform(-16, 20, 60))]
    pts = [(x, y, s.z(x, y)) for x, y in pts if abs(x - cx + 3) > 9 or abs(y - cy - 3) > 9]
    rural.gravestones(s, pts, seed=622, tag='church')


def _near_plants(s, patch, land):
    import vegetation as veg
    verge = lambda x, y, z: 1 - land(x, y, z)
    veg.scatter(s, 'meadow', 14.0, verge, near=0.5, far=80, falloff=8, size=1.0, size_var=0.4)
    veg.scatter(s, 'dry_grass', 6.0, verge, near=0.5, far=80, falloff=8, size=0.8, size_var=0.4)
    veg.scatter(s, 'flowers_white', 3.0, verge, near=0.5, far=50, falloff=6, size=0.9)
    veg.scatter(s, 'flowers_red', 2.0, verge, near=0.5, far=50, falloff=6, size=1.0)
    veg.scatter(s, 'flowers_yellow', 2.0, verge, near=0.5, far=50, falloff=6, size=0.9)
    veg.scatter(s, 'flowers_red', 0.4, land, near=8, far=120, falloff=15, size=1.3)
    wheat = patch.mask('wheat', 2.0)
    veg.scatter(s, 'wheat', 16.0, lambda x, y, z: wheat(x, y, z) * land(x, y, z), near=8, far=220, falloff=25,
                size=1.0, size_var=0.15, tilt=0.06, tag='wheat')


def _trees_and_farm(s, patch):
    import buildings as bd
    import figures
    import rural
    import vegetation as veg
    rng = s.rng('trees')
    cx, cy = CHURCH
    limes = [(cx + dx, cy + dy) for dx, dy in ((-20, 20), (-2, 27), (24, 12), (22, -20), (-23, -9))]
    veg.trees(s, 'lime', [(x, y, s.z(x, y)) for x, y in limes], height=14, variants=2)
    fx, fy = FARM
    fz = s.z(fx, fy)
    bd.house(s, (fx, fy, fz - 0.2), 15, width=16, depth=7, floors=1, wall_colour=(0.62, 0.58, 0.5),
             roof='thatch', pitch=48, seed=623, tag='farm')
    bd.house(s, (fx + 21, fy + 10, fz - 0.2), 105, width=18, depth=8, floors=1, wall_colour=(0.3, 0.12, 0.07),
             roof='tiles', pitch=45, seed=624, tag='farm', brick=True)
    pts = patch.edge_points(70, -160, 320, 200, 7.0, 0.3, rng)
    pts = [(x, y, s.z(x, y)) for x, y in pts if s.z(x, y) > 3.6 and np.hypot(x - cx, y - cy) > 35]
    veg.trees(s, 'hawthorn', pts, height=4.0, variants=2, tag='hedges')
    bales = [(x, y) for x, y in zip(rng.uniform(60, 300, 3000), rng.uniform(-150, 150, 3000))]
    hay = patch.mask('hay', 4.0)
    bales = [(x, y, s.z(x, y)) for x, y in bales if hay(np.array([x]), np.array([y]), 0)[0] > 0.9
             and np.hypot(x - cx, y - cy) > 45][:30]
    rural.hay_bales(s, bales, seed=625, tag='ground')
    past = patch.mask('pasture', 5.0)
    sheep = [(x, y) for x, y in zip(rng.uniform(30, 200, 3000), rng.uniform(-150, 0, 3000))]
    sheep = [(x, y, s.z(x, y)) for x, y in sheep if past(np.array([x]), np.array([y]), 0)[0] > 0.9][:14]
    figures.animals(s, 'sheep_white', sheep, seed=628, tag='sheep')


def _boats(s):
    import boats
    boats.boat(s, (420.0, -230.0, 0.0), 70.0, 'sloop', 9.0, (0.6, 0.6, 0.58), seed=626, tag='boats', heel=0.3)
    boats.boat(s, (900.0, 160.0, 0.0), 200.0, 'sloop', 8.0, (0.05, 0.08, 0.15), seed=627, tag='boats', heel=0.2)
