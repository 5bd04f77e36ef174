"""Place 6, Skibsbroen i Varnstad: capital harbour quay with tall sailing ships,
colourful warehouses and cobbles; breezy summer morning, white clouds.

We stand on the cobbled quay looking down the harbour basin: a schooner and a
brigantine lie along our quay with their rigging against the sky, across the water a
row of tall gabled warehouses in ochre, ox-blood, yellow and grey-blue, a few
people at work, bollards, barrels and a lamp by us; a breeze ruffles the water."""
import numpy as np

PLACE = 6
TEMPLATE = 'harbour-quay-ships'
SEED = 6006
CAMERA = dict(at=(0.0, -2.0, 1.3 + 1.65), look=(60.0, 30.0, 6.0), lens=28, fstop=9, focus=40)
SKY = dict(weather='breezy', sun_elevation=30.0, sun_azimuth=150, cover=0.4)
FINISH = dict(kelvin=6300, exposure=0.0, contrast=1.05, saturation=1.02)
ELEMENTS = [
    ('sailing ships', 0.06, ['ships']),
    ('warehouses', 0.12, ['houses']),
    ('cobbled quay', 0.08, ['cobbles', 'ground', 'quay']),
    ('water', 0.06, ['water']),
]

QUAY = 1.3            # quay top above the water
NEAR_EDGE = 2.0       # our quay's edge (y)
FAR_EDGE = 36.0       # the far quay's edge (y)

WAREHOUSES = [
    dict(width=7.5, floors=4, gable='front', stepped=True, wall_colour=(0.42, 0.24, 0.08), seed=61),
    dict(width=6.5, floors=4, gable='front', wall_colour=(0.28, 0.06, 0.04), seed=62, brick=True),
    dict(width=9.0, floors=3, gable='side', wall_colour=(0.5, 0.4, 0.16), seed=63, pitch=45),
    dict(width=6.0, floors=4, gable='front', wall_colour=(0.22, 0.27, 0.3), seed=64, stepped=True),
    dict(width=7.0, floors=5, gable='front', wall_colour=(0.55, 0.52, 0.45), seed=65),
    dict(width=8.0, floors=3, gable='front', wall_colour=(0.3, 0.12, 0.06), seed=66, stepped=True),
    dict(width=10.0, floors=3, gable='side', wall_colour=(0.16, 0.2, 0.14), seed=67),
    dict(width=6.5, floors=4, gable='front', wall_colour=(0.45, 0.35, 0.12), seed=68),
    dict(width=7.5, floors=4, gable='front', wall_colour=(0.2, 0.06, 0.035), seed=69, brick=True, stepped=True),
    dict(width=9.0, floors=3, gable='side', wall_colour=(0.5, 0.48, 0.4), seed=70),
    dict(width=7.0, floors=4, gable='front', wall_colour=(0.35, 0.1, 0.05), seed=71),
    dict(width=8.0, floors=4, gable='front', wall_colour=(0.42, 0.36, 0.2), seed=72, stepped=True),
    dict(width=9.0, floors=3, gable='side', wall_colour=(0.25, 0.25, 0.24), seed=73),
    dict(width=7.0, floors=4, gable='front', wall_colour=(0.5, 0.3, 0.1), seed=74),
]


def height(x, y):
    basin = (y > NEAR_EDGE) & (y < FAR_EDGE)
    return np.where(basin, -3.5, QUAY)


def build(s):
    import boats
    import buildings as bd
    import figures
    import terrain
    import water
    s.height = height
    terrain.ground(s, height, ['cobbles'], [], far=3000, name='ground')
    water.water(s, 0.0, 'breezy', deep=(0.006, 0.014, 0.016), shallow=(0.01, 0.02, 0.02), region=(-50, NEAR_EDGE - 1, 5000, FAR_EDGE + 1))
    terrain.cobbles(s, (-10, -30, 60, NEAR_EDGE - 0.9), height, far=30)
    bd.quay(s, (-10, NEAR_EDGE), (700, NEAR_EDGE), QUAY, seed=1)
    bd.quay(s, (700, FAR_EDGE), (-10, FAR_EDGE), QUAY, seed=2, ladder=False)
    # the warehouse row across the basin, fronts facing us, and a second row beyond
    bd.row(s, (-8, FAR_EDGE + 9.0), 0, [dict(h, z=QUAY) for h in WAREHOUSES], gap=0.0)
    bd.row(s, (118, FAR_EDGE + 9.0), 0, [dict(h, z=QUAY, seed=h['seed'] + 40) for h in WAREHOUSES[3:11]], gap=0.0)
    # the ships along our quay, bows out to the harbour mouth
    boats.boat(s, (52.0, 6.5, 0.0), 183.0, 'ship', 30.0, (0.03, 0.03, 0.03), seed=11, tag='ships', sails=False)
    boats.boat(s, (90.0, 7.0, 0.0), 181.0, 'ship', 26.0, (0.1, 0.16, 0.12), seed=12, tag='ships', sails=False)
    boats.boat(s, (120.0, 28.0, 0.0), 178.0, 'ship', 24.0, (0.04, 0.04, 0.05), seed=13, tag='ships', sails=False)
    boats.boat(s, (14.0, 3.6, 0.0), 8.0, 'rowing', seed=14, hull_colour=(0.35, 0.3, 0.22), tag='boats')
    boats.boat(s, (55.0, 31.0, 0.0), 185.0, 'cutter', seed=15, hull_colour=(0.05, 0.1, 0.2), tag='boats', sails=False)
    rng = s.rng('people')
    near = [(x, rng.uniform(-5, 0.5), QUAY) for x in rng.uniform(9, 60, 8)]
    far = [(x, FAR_EDGE + rng.uniform(1.5, 7.5), QUAY) for x in rng.uniform(0, 110, 14)]
    figures.people(s, near + far, seed=5, facing=None)
    bd.props(s, 'barrel', [(6.5, -1.0, QUAY), (7.2, -0.6, QUAY), (6.9, -1.7, QUAY), (20.0, 0.6, QUAY)], seed=3)
    bd.props(s, 'crate', [(8.2, -1.2, QUAY), (8.3, -0.4, QUAY), (26, -3.5, QUAY)], seed=4)
    bd.props(s, 'lamp', [(35.0, 0.8, QUAY), (65.0, 0.8, QUAY)], seed=5)
    bd.props(s, 'lamp', [(x, FAR_EDGE + 1.0, QUAY) for x in (10, 40, 70, 100)], seed=6)
    # our own side: warehouses behind us to the right, their fronts to the water
    bd.row(s, (140, -9.0), 180, [dict(h, z=QUAY, seed=h['seed'] + 80) for h in WAREHOUSES[::-1]], gap=0.0)
