"""Place 82, Hvidkirken på Østerø: white fortified church on a hill among island fields;
bright summer midday.

From the edge of a barley field at the foot of the hill we look up across the
island's strips of barley, grass and hay, parted by hedgerows, to the church on the
crown: the massive whitewashed west tower with slit windows, belfry
openings and stepped gables, the long nave with buttresses and the lower chancel,
inside a churchyard dike of grey fieldstones with two old oaks; a hay meadow runs
round the churchyard under the dike.
High July sun from our right."""
import numpy as np

PLACE = 82
TEMPLATE = 'fortified-church-hill'
SEED = 8282
CAMERA = dict(at=(0.0, 0.0), above=1.7, look=(200.0, 18.0, 17.0), lens=62, fstop=16, focus=30)
SKY = dict(weather='fair', sun_elevation=56.0, sun_azimuth=75, cover=0.5, cloud_size=0.8, clarity=0.5)
FINISH = dict(kelvin=6500, exposure=0.15, contrast=1.0, saturation=0.98)
ELEMENTS = [
    ('fortified church', 0.035, ['church']),
    ('hill and fields', 0.3, ['ground', 'grass', 'dike', 'hawthorn', 'oak']),
    ('sky', 0.15, ['sky']),
]

HILL = (215.0, 22.0)
CHURCH = (195.0, 28.0)
TRACK = ((12.0, -3.0), (180.0, 12.0))     # the field track up the hill to the churchyard


def tramline(x, y):
    """1 on the sprayer's wheel tracks through the barley (pairs every 20 m, along x)."""
    lane = np.abs(((y + 3.0) % 20.0) - 10.0)
    return (np.abs(lane - 0.9) < 0.22).astype(float)


def track_side(x, y):
    """Signed distance (m) from the track's line, positive to its left (our left)."""
    import terrain
    return terrain.line_distance(*TRACK)(x, y)


def height(x, y):
    import terrain
    hill = terrain.mound(HILL[0], HILL[1], 150.0, 22.0, 0.15)(x, y)
    return hill + terrain.rolling(3.0, 350, SEED)(x, y)


def churchyard(x, y):
    """Distance inside the churchyard dike (positive within)."""
    return 26.0 - np.hypot((x - CHURCH[0] - 12) * 0.8, y - CHURCH[1])


def build(s):
    import churches
    import farmland  # noqa: F401  (the pasture surface)
    import fields as fm
    import terrain
    import vegetation as veg
    s.height = height
    yard = lambda x, y, z: np.clip(churchyard(x, y) / 2, 0, 1)
    pasture = lambda x, y, z: np.clip(-track_side(x, y) / 1.5, 0, 1) * (x < 420) * (x > 20)
    hay = lambda x, y, z: np.clip((-churchyard(x, y) - 4) / 2, 0, 1) * np.clip((churchyard(x, y) + 40) / 2, 0, 1) * (
        track_side(x, y) > 2)
    track = lambda x, y, z: np.clip(1.4 - np.abs(track_side(x, y) + 1.2) / 0.9, 0, 1) * (x > 8) * (x < 190)
    trams = lambda x, y, z: tramline(x, y) * (track_side(x, y) > 0.2) * (x < 170)
    terrain.ground(s, height, ['wheat_crop', 'pasture', 'dry_grass', 'grass', 'path', 'soil'],
                   [pasture, hay, yard, track, trams], far=9000)
    barley = lambda x, y, z: (track_side(x, y) > 0.2) * (hay(x, y, z) < 0.5) * (yard(x, y, z) < 0.1) * (
        1 - tramline(x, y))
    fm.crop(s, 'ripe_wheat', 14.0, barley, near=0.5, far=420, falloff=22, size=0.9, tag='grass')
    grass = lambda x, y, z: (pasture(x, y, z) > 0.5) * (track(x, y, z) < 0.2)
    veg.sward(s, 3.0, grass, near=2, far=300, falloff=20, height=0.2, tag='grass')
    veg.scatter(s, 'meadow', 6.0, grass, near=2, far=300, falloff=70, size=1.1, tag='grass')
    veg.scatter(s, 'flowers_white', 2.0, grass, near=2, far=200, falloff=50, size=1.1, tag='grass')
    veg.scatter(s, 'flowers_yellow', 2.0, grass, near=2, far=200, falloff=50, size=1.1, tag='grass')
    veg.scatter(s, 'flowers_red', 0.5, barley, near=2, far=120, falloff=25, size=1.6, tag='grass')
    veg.scatter(s, 'dry_grass', 6.0, lambda x, y, z: hay(x, y, z) > 0.5, near=100, far=400, falloff=200,
                size=1.0, tag='grass')
    cz = s.z(*CHURCH) - 0.3
    churches.fortified_church(s, (CHURCH[0], CHURCH[1], cz), facing=-52.0, seed=5)
    a = np.linspace(0, 2 * np.pi, 90)
    ring = np.stack([CHURCH[0] + 12 + 26 / 0.8 * np.cos(a), CHURCH[1] + 26 * np.sin(a)], 1)
    fm.stone_dike(s, ring, height=1.2, seed=6)
    rng = s.rng('hedges')
    hedge = [(x, 0.55 * x - 150 + rng.normal(0, 1.0)) for x in rng.uniform(230, 900, 300)]
    hedge += [(x, -0.9 * x + 40 + rng.normal(0, 1.0)) for x in rng.uniform(60, 160, 90)]
    veg.trees(s, 'hawthorn', [(x, y, s.z(x, y)) for x, y in hedge], height=4.5, variants=2)
    oaks = [(CHURCH[0] + 30, CHURCH[1] + 8), (CHURCH[0] - 8, CHURCH[1] + 20), (95.0, -47.0),
            (300.0, 16.0), (420.0, 80.0)]
    veg.trees(s, 'oak', [(x, y, s.z(x, y)) for x, y in oaks], height=15.0, variants=2)
