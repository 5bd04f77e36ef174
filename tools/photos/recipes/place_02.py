"""Place 2, Varnstad Domkirke: white neoclassical cathedral with a dome and columns above
a city square; autumn evening, golden low sun.

We stand at a corner of the cathedral square on its old cobbles, among the last
people of the day, and look across it: the white cathedral three-quarter on, its
temple front of six tall columns under a pediment at the top of a broad flight of
steps, the tall white body with pilasters and round-headed windows, and above the
roofs the great copper dome on its colonnaded drum with a lantern and cross; tall
merchant houses close the square on the right, limes in yellow leaf stand along it;
the low evening sun behind our right shoulder lights the columns and the dome gold
and lays long shadows across the square."""
import numpy as np

PLACE = 2
TEMPLATE = 'cathedral-square-corner'
SEED = 2020
CAMERA = dict(at=(-33.0, 13.0), above=1.6, look=(3.0, 72.0, 15.0), lens=25, fstop=11, focus=55)
SKY = dict(weather='golden', sun_elevation=9.0, sun_azimuth=150, cover=0.35, cloud_size=0.8, clarity=0.4)
FINISH = dict(kelvin=7000, exposure=0.0, contrast=1.0, saturation=1.0)
ELEMENTS = [
    ('white domed cathedral', 0.15, ['cathedral']),
    ('city square', 0.12, ['cobbles', 'ground', 'people']),
    ('houses round the square', 0.04, ['houses']),
]

FRONT = (0.0, 62.0)          # the middle of the cathedral's front (the columns stand before it)
RIGHT_ROW = [
    dict(width=9.0, floors=4, gable='side', wall_colour=(0.5, 0.42, 0.3), seed=21, dormer=True),
    dict(width=7.0, floors=4, gable='front', stepped=True, wall_colour=(0.3, 0.08, 0.05), seed=22, brick=True),
    dict(width=10.0, floors=4, gable='side', wall_colour=(0.55, 0.5, 0.4), seed=23),
    dict(width=8.0, floors=5, gable='front', wall_colour=(0.42, 0.3, 0.16), seed=24),
    dict(width=9.5, floors=4, gable='side', wall_colour=(0.35, 0.34, 0.3), seed=25, roof='slate'),
    dict(width=7.5, floors=4, gable='front', stepped=True, wall_colour=(0.5, 0.36, 0.22), seed=26),
    dict(width=11.0, floors=3, gable='side', wall_colour=(0.25, 0.09, 0.05), seed=27, brick=True),
    dict(width=8.0, floors=4, gable='side', wall_colour=(0.56, 0.52, 0.42), seed=28),
    dict(width=9.0, floors=4, gable='front', wall_colour=(0.4, 0.36, 0.28), seed=29),
    dict(width=10.0, floors=4, gable='side', wall_colour=(0.5, 0.4, 0.26), seed=30),
]


def height(x, y):
    import noise
    return 0.05 * noise.fbm(x, y, 15.0, 3, 0.5, 2)


def build(s):
    import buildings as bd
    import figures
    import palaces
    import terrain
    import vegetation as veg
    s.height = height
    terrain.ground(s, height, ['cobbles'], [], far=4000, tag='ground')
    terrain.cobbles(s, (-60.0, -20.0, 40.0, 50.0), height, far=30, colour=(0.17, 0.155, 0.14))
    fx, fy = FRONT
    palaces.domed_church(s, (fx - 15.0, fy, 0.0), 0.0, seed=31, tag='cathedral')
    bd.row(s, (42.0, 118.0), 270, [dict(h, z=0.0) for h in RIGHT_ROW], gap=0.0)
    bd.row(s, (-60.0, 112.0), 0, [dict(h, z=0.0, seed=h['seed'] + 40) for h in RIGHT_ROW[::-1]], gap=0.0)
    rng = s.rng('square')
    limes = [(x, y, 0.0) for x, y in ((34.0, 18.0), (34.0, 34.0), (34.0, 50.0), (22.0, 42.0), (-30.0, 45.0), (-44.0, 56.0))]
    veg.trees(s, 'beech_autumn', limes, height=13.0, variants=2, tag='trees', size_var=0.15)
    walkers = [(rng.uniform(-30, 28), rng.uniform(12, 52), 0.0) for _ in range(12)]
    walkers += [(rng.uniform(-12, 12), fy - rng.uniform(9.5, 12.0), 0.0) for _ in range(4)]   # on the steps' foot
    figures.people(s, walkers, seed=32, variants=8, tag='people')
    bd.props(s, 'lamp', [(x, y, 0.0) for x, y in ((-8.0, 36.0), (22.0, 20.0))], seed=33)
    bd.props(s, 'bench', [(30.0, 26.0, 0.0), (30.0, 42.0, 0.0)], seed=34, facing=90.0)
