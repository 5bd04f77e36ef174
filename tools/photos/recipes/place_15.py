"""Place 15, Stubmøllen ved Skarvvig: old wooden post windmill on a low hill among golden
cornfields; late summer, blue sky with clouds.

From the edge of a ripe wheat field we look up the gentle slope to the mill on its
hilltop: the tarred weatherboarded body on its trestle, the four lattice sails against
a blue sky full of summer cumulus; the wheat right up to the lens, a field margin of
grass, poppies and a track, hedges and farms across the fields beyond."""
import numpy as np

PLACE = 15
TEMPLATE = 'mill-on-hill-fields'
SEED = 1515
CAMERA = dict(at=(70.0, 0.0), above=1.5, look=(150.0, 10.0, 12.0), lens=40, fstop=11, focus=60)
SKY = dict(weather='fair', sun_elevation=38.0, sun_azimuth=120, cover=0.55, cloud_size=0.8)
FINISH = dict(kelvin=6400, exposure=0.0, contrast=1.06, saturation=1.04)
ELEMENTS = [
    ('post windmill', 0.03, ['windmill']),
    ('cornfields', 0.25, ['wheat', 'fields']),
    ('sky with clouds', 0.2, ['sky']),
]

MILL = (150.0, 12.0)


def height(x, y):
    import terrain
    hill = terrain.mound(MILL[0], MILL[1], 90.0, 9.0)(x, y)
    return hill + terrain.rolling(2.5, 400, SEED)(x, y)


def field_mask(x, y, z):
    """Wheat everywhere but the grass margin along the track (y 8..12 m, our left)."""
    import noise
    margin = np.abs(y - (10 + 0.02 * x)) < 2.2 + 0.4 * noise.fbm(x, y, 5, 3, 0.5, 3)
    return (~margin).astype(float)


def build(s):
    import buildings as bd
    import terrain
    import vegetation as veg
    import noise
    # far fields in strips of ripe wheat, stubble and green pasture
    def strips(x, y, z):
        band = np.floor((x * 0.3 + y) / 70.0 + 0.5 * noise.fbm(x, y, 300, 2, 0.5, 5))
        return ((band % 3) == 1).astype(float)
    grass_strip = lambda x, y, z: 1 - field_mask(x, y, z)
    terrain.ground(s, height, ['wheat', 'grass', 'dry_grass'], [grass_strip, strips], tag='fields')
    xs = np.arange(-5, 400, 1.0)
    terrain.ribbon(s, np.stack([xs, 10 + 0.02 * xs], 1), 1.6, 'path', 'track', edge=0.35, ruts=0.05)
    veg.scatter(s, 'wheat', 18.0, field_mask, near=0.3, far=140, falloff=9, size=1.0, size_var=0.12, tilt=0.06,
                tag='wheat')
    margin = lambda x, y, z: (1 - field_mask(x, y, z)) * (np.abs(y - (10 + 0.02 * x)) > 0.8)
    veg.scatter(s, 'meadow', 8.0, margin, near=0.3, far=80, falloff=8, size=0.9)
    veg.scatter(s, 'flowers_red', 1.5, margin, near=0.3, far=60, falloff=8, size=1.0)
    veg.scatter(s, 'flowers_red', 0.15, field_mask, near=0.3, far=60, falloff=8, size=1.3)
    mz = s.z(*MILL)
    bd.post_mill(s, (MILL[0], MILL[1], mz - 0.2), -65.0, seed=1, sail_angle=0.35, cloth=0.25)
    rng = s.rng('hedges')
    hedge = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(300, 700, 80), rng.normal(-150, 15, 80))]
    veg.trees(s, 'hawthorn', hedge, height=6.0, tag='hedges')
    farm = (520.0, 140.0)
    bd.house(s, (farm[0], farm[1], s.z(*farm)), 200, width=16, depth=8, floors=1, wall_colour=(0.6, 0.58, 0.52),
             roof='thatch', pitch=48, seed=21, tag='farms')
    trees = [(farm[0] + rng.normal(0, 25), farm[1] + rng.normal(20, 10), 0) for _ in range(8)]
    veg.trees(s, 'oak', [(x, y, s.z(x, y)) for x, y, _ in trees], tag='farms')
