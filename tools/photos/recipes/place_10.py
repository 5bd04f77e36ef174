"""Place 10, Fyret på Nordspidsen: white lighthouse at the tip of a sandy northern spit,
waves meeting from two sides; windy grey-blue afternoon.

From the crest of a low dune on the spit we look along it to the tip: the sand narrows
to a point, the sea comes in from left and right in lines of surf that meet beyond the
lighthouse, marram grass shakes on the dunes at our feet, a keeper's house hunches by
the tower, gulls ride the wind."""
import numpy as np

PLACE = 10
TEMPLATE = 'spit-lighthouse'
SEED = 1010
CAMERA = dict(at=(-40.0, 10.0), above=4.5, look=(100.0, -2.0, 4.0), lens=42, fstop=11, focus=140)
SKY = dict(weather='broken', sun_elevation=26.0, sun_azimuth=75, cover=0.62, cloud_size=0.8)
FINISH = dict(kelvin=6800, exposure=0.05, contrast=1.08, saturation=0.95)
ELEMENTS = [
    ('lighthouse', 0.012, ['lighthouse']),
    ('sandy spit', 0.12, ['ground', 'marram']),
    ('sea and surf', 0.12, ['water']),
]

TIP = 125.0                # where the spit runs out under the sea


def half_width(x):
    """Half the spit's width of dry sand at x; 0 at the tip."""
    return 40.0 * np.clip(1 - (x + 120) / (TIP + 120), 0, None) ** 0.8 + 5.0 * (x < TIP)


def height(x, y):
    import noise
    import terrain
    w = half_width(x)
    inland = w - np.abs(y + 4 * np.sin(x / 40))
    h = -3.0 + 5.5 * noise.smoothstep(-40, 25, inland)
    dunes = terrain.dunes(3.0, 22, 0.2, 7)(x, y) * noise.smoothstep(8, 30, inland) * noise.smoothstep(60, -20, x)
    # the dune we stand on
    dunes += 4.0 * np.exp(-((x + 40) ** 2 + (y - 10) ** 2) / 300.0)
    return h + dunes + 0.3 * noise.fbm(x, y, 9, 3, 0.5, 3)


def build(s):
    import figures
    import buildings as bd
    import terrain
    import vegetation as veg
    import water
    s.height = height
    wet = lambda x, y, z: np.clip(1 - np.abs(z - 0.0) / 0.7, 0, 1)
    dry = lambda x, y, z: np.clip((z - 1.8) / 1.5, 0, 1) * 0.6
    # the strandline: a dark band of weed and wrack where the last tide turned
    import noise
    wrack = lambda x, y, z: np.clip(1 - np.abs(z - 0.9 - 0.2 * noise.fbm(x, y, 8, 3, 0.5, 2)) / 0.3, 0, 1) * np.clip(0.2 + 2.5 * noise.fbm(x, y, 4, 4, 0.5, 3), 0, 0.7)
    terrain.ground(s, height, ['sand', 'wet_sand', 'dry_grass', 'peat'], [wet, dry, wrack], far=9000)
    water.water(s, 0.0, 'windy', deep=(0.008, 0.02, 0.025), shallow=(0.04, 0.08, 0.07), shore_foam=2.5,
                shallow_depth=3.0)
    import noise
    marram = lambda x, y, z: np.clip((z - 1.4) / 1.2, 0, 1) * (x < 80) * np.clip(0.5 + 3 * noise.fbm(x, y, 6, 3, 0.5, 5), 0, 1)
    veg.scatter(s, 'marram', 20.0, marram, near=1.0, far=200, falloff=14, size=1.3, size_var=0.4, tilt=0.2)
    veg.scatter(s, 'dry_grass', 2.0, marram, near=0.5, far=90, falloff=8, size=0.8)
    lz = s.z(100.0, 0.0)
    bd.lighthouse(s, (100.0, 0.0, lz - 0.3), height=21.0, radius=2.4, top_radius=1.7, bands=((0.6, 0.6, 0.58), 0),
                  colour=(0.66, 0.66, 0.63), seed=3)
    bd.house(s, (86.0, -12.0, s.z(90, -8) - 0.2), 15, width=8, depth=6, floors=1, wall_colour=(0.62, 0.6, 0.55),
             roof='tiles', roof_colour=(0.16, 0.05, 0.03), seed=31, tag='keeper', pitch=45)
    rng = s.rng('gulls')
    birds = [(rng.uniform(0, 140), rng.uniform(-30, 30), rng.uniform(8, 30)) for _ in range(9)]
    figures.animals(s, 'gull', birds, seed=2, tag='gulls', scale=1.2)
    figures.people(s, [(40.0, 5.0, s.z(40, 5)), (41.0, 5.8, s.z(41, 5.8))], seed=4, kinds=('walking',), facing=-90)
