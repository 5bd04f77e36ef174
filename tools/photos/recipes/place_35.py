"""Place 35, Hyrdehuset på Hvidehede: thatched shepherd's cottage with sheep grazing on
the heath; spring morning.

On the open heath a low whitewashed cottage with a deep reed-thatched roof, its ridge
sagging with age and moss at the eaves, a small paddock of field stones beside it;
a flock of grey-white heath sheep grazes among the dark winter heather and fresh
spring grass in front of us; juniper and a wind-bent birch by the house; morning sun
from the left."""
import numpy as np

PLACE = 35
TEMPLATE = 'cottage-sheep-heath'
SEED = 3535
CAMERA = dict(at=(16.0, 0.0), above=1.55, look=(60.0, 6.0, 1.0), lens=35, fstop=9, focus=30)
SKY = dict(weather='fair', sun_elevation=16.0, sun_azimuth=-80, cover=0.55, cloud_size=0.8)
FINISH = dict(kelvin=6600, exposure=0.0, contrast=1.05, saturation=1.0)
ELEMENTS = [
    ('thatched cottage', 0.05, ['cottage']),
    ('sheep', 0.01, ['sheep']),
    ('heath', 0.25, ['ground', 'heather', 'grass']),
]

HOUSE = (58.0, 8.0)


def height(x, y):
    import terrain
    return terrain.add(terrain.rolling(2.0, 250, SEED), terrain.rolling(0.2, 12, SEED + 1))(x, y)


def build(s):
    import buildings as bd
    import figures
    import noise
    import terrain
    import vegetation as veg
    grassy = lambda x, y, z: np.clip(0.5 + 2.5 * noise.fbm(x, y, 25, 4, 0.5, 4), 0, 1)
    terrain.ground(s, height, ['heath', 'grass'], [grassy])
    hx, hy = HOUSE
    bd.house(s, (hx, hy, s.z(hx, hy) - 0.2), -55.0, width=13.0, depth=6.5, floors=1, floor_h=2.6,
             wall_colour=(0.66, 0.64, 0.58), roof='thatch', pitch=50, seed=5, tag='cottage', chimneys=1,
             frame=(0.45, 0.45, 0.42), door=(0.15, 0.05, 0.03), plinth=0.35, cornice=False, win=(0.9, 1.1))
    heather = lambda x, y, z: 1 - grassy(x, y, z)
    veg.scatter(s, 'heather_spring', 8.0, heather, near=0.4, far=250, falloff=10, size=1.0, size_var=0.4,
                tag='heather')
    veg.scatter(s, 'grass', 6.0, grassy, near=0.4, far=120, falloff=8, size=0.7, tag='grass')
    rng = s.rng('sheep')
    flock = []
    for _ in range(24):
        x, y = rng.uniform(14, 55), rng.uniform(-12, 14) + 0.15 * rng.uniform(14, 55)
        flock.append((x, y, s.z(x, y)))
    figures.animals(s, 'sheep', flock, seed=6, tag='sheep')
    veg.trees(s, 'juniper', [(hx - 10, hy - 9, s.z(hx - 10, hy - 9)), (hx + 14, hy - 12, s.z(hx + 14, hy - 12)),
                             (30, -14, s.z(30, -14))], tag='juniper')
    veg.trees(s, 'birch', [(hx + 8, hy + 5, s.z(hx + 8, hy + 5))], height=11, tag='birch', variants=1)
    pen = [(hx + 8, hy - 6), (hx + 20, hy - 4), (hx + 22, hy + 8), (hx + 10, hy + 9)]
    terrain.stone_wall(s, pen, 0.8, 0.6, 0.28, seed=8)
