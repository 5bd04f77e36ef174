"""Place 67, Sønder Mølle: red watermill with a large wheel on a river near the south
coast; autumn, falling leaves.

From the leaf-strewn bank across the river we look over the water at the mill three-
quarter on: a tall house of red-washed plaster with white window frames under a red
tile roof, its front rising from the river on a fieldstone plinth, the big dark wheel
standing in the water against it; beeches and oaks in yellow and rust round the mill,
leaves drifting down through the low afternoon sun and afloat on the slow brown water;
the lane's fence and a lower shed beside the mill."""
import numpy as np

PLACE = 67
TEMPLATE = 'mill-wheel-across-river'
SEED = 6767
CAMERA = dict(at=(4.0, 5.0), above=1.45, look=(33.0, 27.0, 4.6), lens=35, fstop=8, focus=30)
SKY = dict(weather='broken', sun_elevation=22.0, sun_azimuth=-120, cover=0.55, cloud_size=0.8)
FINISH = dict(kelvin=6700, exposure=0.0, contrast=1.0, saturation=1.02)
ELEMENTS = [
    ('red watermill', 0.07, ['mill']),
    ('water wheel', 0.008, ['water wheel']),
    ('river', 0.08, ['water']),
    ('autumn trees and leaves', 0.15, ['trees', 'falling leaves', 'leaves']),
]

MILL = dict(x=35.0, front=23.0, width=13.0, depth=9.0)


def river(x, y):
    """Metres from the river's near (south) edge toward its far one: 0 at our bank's
    waterline, about 15 at the mill's."""
    import noise
    return y - 7.5 - 0.06 * x - 1.2 * noise.fbm(x, y, 20, 3, 0.5, 2)


def height(x, y):
    import noise
    import terrain
    d = river(x, y)
    near = 0.9 + 0.02 * np.maximum(-d, 0) + terrain.rolling(0.3, 25, SEED)(x, y)
    far = 1.1 + 0.04 * np.maximum(d - 17, 0) + terrain.rolling(0.5, 40, SEED + 1)(x, y)
    bed = -1.4 + 1.2 * noise.smoothstep(3.0, 0.0, d) + 2.5 * noise.smoothstep(13.0, 18.5, d)
    return np.where(d < 0, np.minimum(near, 0.9 * noise.smoothstep(-0.2, -2.5, d) + 0.02), np.minimum(far, bed))


def build(s):
    import noise
    import terrain
    import water
    s.height = height
    mud = lambda x, y, z: np.clip(1 - (z - 0.05) / 0.4, 0, 1)
    litter = lambda x, y, z: np.clip(2.5 * noise.fbm(x, y, 4, 3, 0.5, 5) + 0.45, 0, 1) * (z > 0.3)
    terrain.ground(s, height, ['grass', 'leaves', 'soil'], [litter, mud], far=4000)
    water.water(s, 0.0, 'light', deep=(0.018, 0.014, 0.008), shallow=(0.05, 0.04, 0.02), shore_foam=0.0,
                shallow_depth=0.8, far=600, patches=0.6)
    _mill(s)
    _trees(s)
    _plants(s)
    _leaves(s)


def _mill(s):
    import buildings as bd
    m = MILL
    cx, cy = m['x'], m['front'] + m['depth'] / 2
    bd.house(s, (cx, m['front'], -0.6), 0.0, width=m['width'], depth=m['depth'], floors=3, floor_h=2.6,
             wall_colour=(0.21, 0.045, 0.03), roof='tiles', roof_colour=(0.17, 0.06, 0.035), pitch=47,
             frame=(0.62, 0.6, 0.55), plinth=1.4, cornice=True, seed=671, tag='mill', moss=0.5, win=(0.9, 1.1))
    bd.house(s, (cx + 12.5, cy + 3.0, s.z(cx + 12.5, cy + 3.0) - 0.2), 0.0, width=8.0, depth=6.0, floors=1,
             floor_h=2.6, wall_colour=(0.2, 0.045, 0.03), roof='tiles', pitch=40, frame=(0.6, 0.58, 0.54),
             seed=672, tag='mill', chimneys=0, moss=0.6)
    # the wheel stands in the river against the front, its axle running into the wall
    bd.water_wheel(s, (cx - 2.8, m['front'] - 0.9, 1.4), 90.0, radius=3.3, width=1.3, paddles=28, seed=673,
                   angle=0.15)


def _trees(s):
    import vegetation as veg
    rng = s.rng('trees')
    far, near = [], []
    while len(far) < 90:
        x, y = rng.uniform(-60, 260), rng.uniform(27, 300)
        if abs(x - MILL['x'] - 4) < 15 and y < 42:
            continue
        far.append((x, y, s.z(x, y)))
    for x, y in ((-9.0, -3.0), (-5.0, 6.0), (70.0, 4.0), (86.0, -8.0)):
        near.append((x, y, s.z(x, y)))
    veg.trees(s, 'beech_autumn', far[::2] + near[:2], variants=2, tag='trees')
    veg.trees(s, 'oak_autumn', far[1::2] + near[2:], variants=2, tag='trees')


def _plants(s):
    import noise
    import vegetation as veg
    bank = lambda x, y, z: (z > 0.35) * np.clip(1.5 - 2.5 * noise.fbm(x, y, 4, 3, 0.5, 5), 0, 1)
    veg.scatter(s, 'dry_grass', 6.0, bank, near=0.4, far=150, falloff=10, size=0.9, size_var=0.4, tag='grass')
    veg.scatter(s, 'meadow', 4.0, bank, near=0.4, far=150, falloff=10, size=0.9, size_var=0.4, tag='grass')
    edge = lambda x, y, z: np.clip(1 - np.abs(z - 0.35) / 0.3, 0, 1)
    veg.scatter(s, 'reeds', 3.0, edge, near=2.0, far=120, falloff=20, size=0.8, size_var=0.3, tag='grass')
    veg.scatter(s, 'fern', 0.6, bank, near=1.0, far=40, falloff=10, size=0.9, tag='grass')


def _leaves(s):
    """Leaves drifting down through the light between us and the mill, and afloat."""
    import seasons
    rng = s.rng('leaves')
    air = []
    while len(air) < 700:
        r = 6.0 + 36.0 * rng.uniform() ** 1.5
        a = np.radians(rng.uniform(10, 75))
        x, y = r * np.cos(a), r * np.sin(a)
        air.append((x, y, s.z(x, y) + rng.uniform(0.3, 6.0)))
    seasons.falling_leaves(s, air, size=0.075, seed=674)
    afloat = []
    while len(afloat) < 1200:
        x, y = rng.uniform(-5, 80), rng.uniform(4, 24)
        if height(np.array([x]), np.array([y]))[0] < -0.1:
            afloat.append((x, y, 0.01))
    seasons.falling_leaves(s, afloat, size=0.08, seed=675, lying=True, name='leaves_afloat', tag='leaves')
