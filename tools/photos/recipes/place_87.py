"""Place 87, Rundkirken ved Østerhage: round white medieval church with a conical roof
among fields; summer evening.

From the lane along a hay field we look over a low fieldstone dike at the round
church standing alone among the fields: the thick whitewashed drum with small
windows and sloping buttresses under its tall dark conical roof, the lower chancel
and apse to the east, a porch on the south side. The evening sun low on our left
throws it golden against a clearing sky; a few oaks in the churchyard, cut hay
in rows in the field before it and barley beyond."""
import numpy as np

PLACE = 87
TEMPLATE = 'round-church-fields'
SEED = 8787
CAMERA = dict(at=(0.0, 0.0), above=1.6, look=(80.0, 2.0, 7.0), lens=46, fstop=11, focus=70)
SKY = dict(weather='broken', sun_elevation=9.0, sun_azimuth=-75, cover=0.5, cloud_size=1.3)
FINISH = dict(kelvin=7000, exposure=0.05, contrast=1.18, saturation=1.05)
ELEMENTS = [
    ('round church', 0.05, ['church']),
    ('fields', 0.25, ['ground', 'hay', 'stubble', 'ripe_wheat', 'dike']),
    ('sky', 0.15, ['sky']),
]

CHURCH = (80.0, 4.0)


def height(x, y):
    import terrain
    return terrain.rolling(2.0, 260, SEED)(x, y) + terrain.mound(90, 4, 60, 2.5)(x, y) + \
        terrain.rolling(0.1, 8, SEED + 1)(x, y)


def yard(x, y):
    """Distance inside the churchyard (positive within)."""
    return 24.0 - np.hypot(x - CHURCH[0] - 8, (y - CHURCH[1]) * 1.1)


def windrow(x, y):
    """Distance (m) to the nearest row of cut hay: rows every 6 m across our view."""
    return np.abs(((y + 0.08 * x) % 6.0) - 3.0)


def build(s):
    import churches
    import fields as fm
    import terrain
    import vegetation as veg
    s.height = height
    inside = lambda x, y, z: np.clip(yard(x, y) / 2, 0, 1)
    barley = lambda x, y, z: np.clip((x - 150) / 3, 0, 1) * (1 - inside(x, y, z))
    lane = lambda x, y, z: np.clip((3.0 - x) / 1.0, 0, 1)
    rows = lambda x, y, z: np.clip(1 - windrow(x, y) / 0.7, 0, 1) * (1 - barley(x, y, z)) * (1 - inside(x, y, z))
    terrain.ground(s, height, ['stubble', 'dry_grass', 'wheat_crop', 'grass', 'gravel'], [rows, barley, inside, lane],
                   far=8000)
    field = lambda x, y, z: (lane(x, y, z) < 0.5) * (inside(x, y, z) < 0.5) * (barley(x, y, z) < 0.5)
    fm.crop(s, 'stubble', 20.0, lambda x, y, z: field(x, y, z) * (windrow(x, y) > 0.6), near=1.0, far=60, falloff=6,
            tag='stubble')
    veg.scatter(s, 'dry_grass', 30.0, lambda x, y, z: field(x, y, z) * (windrow(x, y) < 0.55), near=1.0, far=120,
                falloff=9, size=0.9, size_var=0.3, tilt=0.6, tag='hay')
    verge = lambda x, y, z: ((x > 2.0) & (x < 4.0)).astype(float)
    veg.scatter(s, 'meadow', 20.0, verge, near=0.3, far=12, falloff=5, size=0.9, tag='dike')
    veg.scatter(s, 'flowers_white', 3.0, verge, near=0.3, far=12, falloff=5, tag='dike')
    fm.crop(s, 'ripe_wheat', 12.0, lambda x, y, z: barley(x, y, z) > 0.5, near=60, far=400, falloff=40, tag='ripe_wheat')
    cz = s.z(*CHURCH) - 0.4
    churches.round_church(s, (CHURCH[0], CHURCH[1], cz), facing=-62.0, seed=8)
    a = np.linspace(0, 2 * np.pi, 80)
    ring = np.stack([CHURCH[0] + 8 + 24 * np.cos(a), CHURCH[1] + 24 / 1.1 * np.sin(a)], 1)
    fm.stone_dike(s, ring, height=1.1, seed=9)
    veg.trees(s, 'oak', [(CHURCH[0] + 24, CHURCH[1] + 14, s.z(CHURCH[0] + 24, CHURCH[1] + 14)),
                          (CHURCH[0] - 6, CHURCH[1] + 18, s.z(CHURCH[0] - 6, CHURCH[1] + 18)),
                          (CHURCH[0] + 30, CHURCH[1] - 10, s.z(CHURCH[0] + 30, CHURCH[1] - 10)),
                          (185.0, -52.0, s.z(185.0, -52.0)), (205.0, -38.0, s.z(205.0, -38.0))], height=15.0,
              variants=2)
    rng = s.rng('hedges')
    hedge = [(x, -0.6 * x + 260 + rng.normal(0, 1.0)) for x in rng.uniform(200, 700, 200)]
    hedge += [(x, 0.3 * x - 180 + rng.normal(0, 1.0)) for x in rng.uniform(250, 900, 200)]
    veg.trees(s, 'hawthorn', [(x, y, s.z(x, y)) for x, y in hedge], height=5.0, variants=2)
