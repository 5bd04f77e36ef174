"""Place 79, Æblehaven i Frugtby: old orchard with apple trees in blossom and beehives;
spring afternoon.

We stand in the long grass of the old orchard and look diagonally down its rows: gnarled
apple trees, no two alike and some rows with gaps where an old tree has gone, in full
pink-white blossom over grass starred with dandelions and daisies. Under the nearest
trees a row of painted wooden beehives stands on its blocks, entrances to the south;
further off the rows of trees run to a hawthorn hedge. The afternoon sun comes from the
left and a little ahead, lighting the blossom from the side and laying long shadows of
the trunks across the grass."""
import numpy as np

PLACE = 79
TEMPLATE = 'orchard-rows-beehives'
SEED = 7979
CAMERA = dict(at=(-9.0, -2.0), above=1.55, look=(30.0, -3.0, 2.2), lens=32, fstop=8, focus=16)
SKY = dict(weather='fair', sun_elevation=30.0, sun_azimuth=-70, cover=0.35, cloud_size=0.8, clarity=0.4)
FINISH = dict(kelvin=6300, exposure=0.1, contrast=1.0, saturation=0.96)
ELEMENTS = [
    ('apple trees in blossom', 0.25, ['apple trees']),
    ('beehives', 0.012, ['beehives']),
    ('orchard grass', 0.15, ['ground', 'grass']),
]

ROW = 7.5           # metres between rows and between trees in a row
TURN = 38.0         # the rows' direction, degrees from our view


def height(x, y):
    import terrain
    return terrain.rolling(0.5, 60, SEED)(x, y)


def tree_points(rng):
    """The orchard's trees: a grid turned by TURN, each tree off its place by up to a
    metre, about one in eight gone, none right in front of us or over the hives."""
    a = np.radians(TURN)
    pts = []
    for i in range(-6, 14):
        for j in range(-8, 8):
            u, v = i * ROW + rng.normal(0, 0.5), j * ROW + 2.5 + rng.normal(0, 0.5)
            x, y = u * np.cos(a) - v * np.sin(a), u * np.sin(a) + v * np.cos(a)
            if rng.uniform() < 0.12 or np.hypot(x + 9, y + 2) < 6.0 or np.hypot(x - 1.5, y + 2) < 3.2 or x < -6:
                continue
            pts.append((x, y))
    return pts


def build(s):
    import noise
    import rural
    import terrain
    import vegetation as veg
    s.height = height
    worn = lambda x, y, z: np.clip((noise.fbm(x, y, 4, 3, 0.5, 4) - 0.25) * 4, 0, 1)
    terrain.ground(s, height, ['grass', 'soil'], [worn], far=3000)
    rng = s.rng('orchard')
    trees = [(x, y, s.z(x, y)) for x, y in tree_points(rng)]
    veg.trees(s, 'apple_old', trees, height=5.5, variants=3, tag='apple trees')
    hives = [(-1.0 + 1.15 * k + rng.normal(0, 0.08), -3.2 + 0.55 * k + rng.normal(0, 0.08), -55 + rng.normal(0, 6))
             for k in range(5)]
    rural.beehives(s, hives, seed=3, tag='beehives')
    grass = lambda x, y, z: np.ones_like(x)
    veg.sward(s, 3.0, grass, near=0.4, far=300, falloff=18, height=0.2, dead=0.08, tag='grass')
    veg.scatter(s, 'meadow', 8.0, grass, near=0.4, far=120, falloff=12, size=1.1, tag='grass')
    veg.scatter(s, 'flowers_yellow', 3.0, lambda x, y, z: worn(x, y, z) < 0.5, near=0.4, far=80, falloff=12,
                size=0.8, tag='grass')
    veg.scatter(s, 'flowers_white', 2.5, grass, near=0.4, far=60, falloff=10, size=0.7, tag='grass')
    hedge = [(x, y, s.z(x, y)) for x, y in zip(np.linspace(95, 120, 30) + rng.normal(0, 1, 30),
                                               np.linspace(-80, 60, 30) + rng.normal(0, 1, 30))]
    veg.trees(s, 'hawthorn', hedge, height=4.0, variants=2, tag='hedge')
