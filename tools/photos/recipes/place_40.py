"""Place 40, Søby Kirke: village church with a white tower and red roof by the lake
shore; Easter morning, blossoming trees.

From the grassy bank on our side of a small bay we look across still water to the
church on its low knoll at the water's edge: the whitewashed nave and tower with its
stepped gables, seen three-quarter on, red tile roofs, the white churchyard wall and
fruit trees in white blossom round it, young birches in first leaf; the low morning sun
from the right lights the white walls, which the water mirrors, broken by a light air.
Last year's reeds stand brown along the shore at our feet."""
import numpy as np

PLACE = 40
TEMPLATE = 'church-across-lake'
SEED = 4040
CAMERA = dict(at=(0.0, -6.0), above=1.6, look=(72.0, 10.0, 5.0), lens=40, fstop=11, focus=50)
SKY = dict(weather='fair', sun_elevation=17.0, sun_azimuth=105, cover=0.5, cloud_size=0.7)
FINISH = dict(kelvin=6100, exposure=0.0, contrast=1.05, saturation=1.0)
ELEMENTS = [
    ('church', 0.05, ['church']),
    ('lake', 0.15, ['water']),
    ('blossoming trees', 0.03, ['blossom']),
]

LAKE = (34.0, -15.0, 27.0, 60.0)   # centre x, y and radii of the bay
CHURCH = (70.0, 12.0)              # the tower's corner on the knoll
WATER = 0.0
YARD = [(62, 4), (65, -5), (88, -6), (96, 12), (92, 32), (66, 34), (60, 20)]   # the churchyard wall


def lake_inside(x, y):
    """> 0 inside the bay (1 at its middle), < 0 on land; the shore wanders."""
    import noise
    cx, cy, rx, ry = LAKE
    return 1 - ((x - cx) / rx) ** 2 - ((y - cy) / ry) ** 2 + 0.12 * noise.fbm(x, y, 25, 3, 0.5, SEED)


def height(x, y):
    import noise
    import terrain
    inside = lake_inside(x, y)
    land = 0.5 + 2.2 * noise.smoothstep(0.0, -1.2, inside) + terrain.rolling(0.5, 60, SEED + 1)(x, y)
    knoll = terrain.mound(CHURCH[0] + 10, CHURCH[1] + 4, 30, 2.5)(x, y)
    bed = -2.0 * noise.smoothstep(0.0, 0.35, inside)
    return np.where(inside > 0, 0.4 + bed - 0.4 * noise.smoothstep(0, 0.05, inside), land + knoll)


def build(s):
    import buildings as bd
    import terrain
    import vegetation as veg
    import water
    shore = lambda x, y, z: np.clip(1 - (z - WATER) / 0.35, 0, 1)
    terrain.ground(s, height, ['grass', 'soil', 'wet_sand'], [
        lambda x, y, z: np.clip(1 - np.abs(z - 0.45) / 0.2, 0, 1) * 0.7, shore], far=6000, step_deg=0.3)
    water.water(s, WATER, 'calm', deep=(0.01, 0.018, 0.02), shallow=(0.03, 0.04, 0.03), shore_foam=0.05,
                shallow_depth=0.8, far=3000)
    dry = lambda x, y, z: np.clip((z - 0.55) / 0.3, 0, 1)
    veg.sward(s, 3.5, dry, far=300, falloff=10, height=0.12, colour=(0.05, 0.085, 0.022), dead=0.25)
    # last year's reeds in two beds by our bank, leaving the middle of the view open
    import noise
    beds = lambda x, y, z: np.clip(1 - np.abs(z - 0.2) / 0.4, 0, 1) * np.clip(
        (np.abs(np.arctan2(y + 6, x) - 0.12) - 0.2) * 6, 0, 1) * np.clip(0.6 + 2 * noise.fbm(x, y, 6, 3, 0.5, 7), 0, 1)
    veg.scatter(s, 'reeds', 12.0, beds, near=1.0, far=60, falloff=9, size=0.7, size_var=0.35, tilt=0.18)
    veg.scatter(s, 'dry_grass', 6.0, lambda x, y, z: np.clip(1 - np.abs(z - 0.55) / 0.25, 0, 1), near=0.8, far=40,
                falloff=6, size=0.7)
    rng = s.rng('stones')
    stones = veg.scatter_points(s, 2.0, lambda x, y, z: np.clip(1 - np.abs(z - 0.35) / 0.25, 0, 1), near=1.0,
                                far=30, falloff=6, seed_name='stones')
    terrain.boulders(s, stones, rng.uniform(0.1, 0.4, len(stones)), None, 41, 'stones', 6, 0.6, 'stones')
    cz = s.z(*CHURCH)
    bd.church(s, (CHURCH[0], CHURCH[1], cz - 0.4), -31, length=20.0, width=8.5, wall_h=6.5, tower_h=15.0,
              tower_w=6.0, wall_colour=(0.7, 0.69, 0.65), roof='tiles', stepped=True, seed=40,
              roof_colour=(0.22, 0.06, 0.03))
    import walls
    walls.yard_wall(s, YARD, 1.2, 0.55, (0.68, 0.67, 0.63), closed=True, seed=401, tag='church', gaps=((30, 33),))
    apples = [(64, 2), (60, 24), (70, -4), (92, 0), (95, 28), (80, 33), (60, 10), (99, 12)]
    veg.trees(s, 'cherry', [(x, y, s.z(x, y)) for x, y in apples], height=6.5, tag='blossom')
    birches = [(56, 34), (62, -16), (106, 38), (108, -10), (66, 44), (116, 22)]
    birches += list(zip(rng.uniform(130, 260, 30), rng.uniform(-120, 140, 30)))
    veg.trees(s, 'birch', [(x, y, s.z(x, y)) for x, y in birches], height=14.0)
