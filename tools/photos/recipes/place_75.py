"""Place 75, Kornmøllen i Kornby: tall white windmill with four sails above wheat
fields; harvest time, sunny.

We stand on the stubble at the edge of a ripe wheat field on a slope, by the tractor track
between the two fields; the wheat rolls up to a low crest where the tall white tower mill stands on its fieldstone base, a thatched cap
with a fantail, four shuttered sails turned toward us and sweeping low over the corn.
On our side the field is already cut: pale stubble in combine rows with round straw
bales lying on it. Hedgerow trees and a thatched farm lie along the crest;
an August afternoon sun from behind our left shoulder, fair-weather clouds."""
import numpy as np

PLACE = 75
TEMPLATE = 'tower-mill-wheat'
SEED = 7575
CAMERA = dict(at=(8.0, -13.5), above=1.6, look=(110.0, -11.0, 6.5), lens=44, fstop=11, focus=50)
SKY = dict(weather='fair', sun_elevation=36.0, sun_azimuth=-120, cover=0.66, cloud_size=1.5)
FINISH = dict(kelvin=6700, exposure=0.05, contrast=1.06, saturation=1.03)
ELEMENTS = [
    ('windmill', 0.035, ['windmill']),
    ('wheat fields', 0.3, ['wheat', 'ground', 'stubble', 'bales', 'track']),
    ('sky', 0.15, ['sky']),
]

MILL = (112.0, -4.0)          # the mill on the crest
FARM = (265.0, -75.0)


def height(x, y):
    import terrain
    crest = terrain.mound(MILL[0] + 25, MILL[1] + 10, 150.0, 5.5)(x, y)
    ruts = 0.07 * np.exp(-((np.abs(y - track_centre(x)) - 0.6) / 0.16) ** 2)
    return crest + terrain.rolling(1.2, 220, SEED)(x, y) + terrain.rolling(0.15, 12, SEED + 1)(x, y) - ruts


def field_edge(x):
    """The y of the boundary between the standing wheat (left) and the cut field (right),
    running from beside us to just right of the mill."""
    return -11.0 - 0.04 * x


def track_centre(x):
    """The tractor track along the cut side of the boundary."""
    return field_edge(x) - 1.0


def build(s):
    import buildings as bd
    import fields as fm
    import terrain
    import vegetation as veg
    import mills
    s.height = height
    cut = lambda x, y, z: np.clip((field_edge(x) - y) / 0.6, 0, 1)
    far = lambda x, y, z: np.clip((np.hypot(x, y) - 260) / 200, 0, 1) * 0.6
    track = lambda x, y, z: np.clip((1.15 - np.abs(y - track_centre(x))) / 0.2, 0, 1) * (
        1 - np.clip((0.4 - np.abs(y - track_centre(x))) / 0.15, 0, 1) * 0.7)
    terrain.ground(s, height, ['wheat_crop', 'stubble', 'grass', 'soil'], [cut, far, track], far=7000)
    standing = lambda x, y, z: np.clip((y - field_edge(x) + 0.05) / 0.2, 0, 1)
    fm.crop(s, 'ripe_wheat', 18.0, standing, near=0.5, far=170, falloff=11, tag='wheat')
    stub = lambda x, y, z: np.clip((field_edge(x) - 2.2 - y) / 0.3, 0, 1)
    fm.crop(s, 'stubble', 30.0, stub, near=0.5, far=60, falloff=5, tag='stubble')
    rng = s.rng('bales')
    pts = []
    for x in (14, 22, 35, 47, 60, 75, 92, 118, 140, 175, 210):
        y = field_edge(x) - rng.uniform(5, 45)
        pts.append((x + rng.normal(0, 2), y, s.z(x, y)))
    fm.bales(s, pts, seed=4)
    veg.scatter(s, 'grass', 70.0, lambda x, y, z: np.abs(y - track_centre(x)) < 0.34, near=0.4, far=90,
                falloff=9, size=0.6, tag='track')
    veg.scatter(s, 'dry_grass', 12.0, lambda x, y, z: np.abs(np.abs(y - track_centre(x)) - 1.05) < 0.15,
                near=0.4, far=60, falloff=6, size=0.6, tag='track')
    mz = s.z(*MILL) - 0.4
    mills.tall_mill(s, (MILL[0], MILL[1], mz), facing=-128, radius=4.4, top_radius=2.8, height=15.0, sail_r=12.0,
                    seed=3, sail_angle=0.35)
    # the hedgerow along the crest behind the mill, and the farm
    hedge = [(x, 16 + 0.2 * x + rng.normal(0, 3)) for x in rng.uniform(70, 330, 30)]
    hedge += [(x, -40 - 0.1 * x + rng.normal(0, 4)) for x in rng.uniform(200, 420, 14)]
    hedge += [(FARM[0] + rng.normal(0, 25), FARM[1] + rng.normal(0, 25)) for _ in range(10)]
    hedge += [(x, -130 - 0.25 * x + rng.normal(0, 5)) for x in rng.uniform(280, 640, 16)]
    veg.trees(s, 'oak', [(x, y, s.z(x, y)) for x, y in hedge[::2]], height=17.0, variants=2)
    veg.trees(s, 'hawthorn', [(x, y, s.z(x, y)) for x, y in hedge[1::2]], height=5.0, variants=2)
    fz = s.z(*FARM)
    bd.house(s, (FARM[0], FARM[1], fz - 0.3), -60, width=16, depth=7, floors=1, wall_colour=(0.62, 0.6, 0.55),
             roof='thatch', pitch=48, seed=31, tag='farm', chimneys=2)
    bd.house(s, (FARM[0] + 14, FARM[1] + 18, fz - 0.3), 30, width=20, depth=9, floors=1, wall_colour=(0.3, 0.1, 0.06),
             roof='tiles', pitch=45, seed=32, tag='farm', brick=True, chimneys=0)
