"""Place 17, Vandmøllen i Elledalen: half-timbered watermill with a turning wheel by a
forest stream and mill pond; spring, fresh green leaves.

From the bank of the mill pond we look across the still water to the mill: a long
half-timbered house, dark oak frame and whitewashed infill under a red tile roof, the
big wooden wheel on its gable end in the race where the stream leaves the pond; young
beeches and birches in their first pale green all round, the mill and trees mirrored
in the pond, marsh marigolds and reeds on our bank."""
import numpy as np

PLACE = 17
TEMPLATE = 'mill-across-pond'
SEED = 1717
CAMERA = dict(at=(-2.0, -4.0), above=1.7, look=(45.0, 22.0, 2.5), lens=32, fstop=9, focus=45)
SKY = dict(weather='fair', sun_elevation=34.0, sun_azimuth=120, cover=0.5, cloud_size=0.8)
FINISH = dict(kelvin=6300, exposure=0.0, contrast=1.05, saturation=1.03)
ELEMENTS = [
    ('half-timbered watermill', 0.05, ['mill']),
    ('water wheel', 0.003, ['water wheel']),
    ('mill pond', 0.04, ['water']),
    ('spring woods', 0.15, ['beech', 'birch']),
]

MILL = (36.0, 24.0)
POND = (6.0, 2.0, 60.0, 20.0)          # x0, y0, x1, y1 of the pond


def height(x, y):
    import noise
    import terrain
    x0, y0, x1, y1 = POND
    inside = (x > x0) & (x < x1) & (y > y0) & (y < y1 + 0.15 * (x - x0))
    land = 1.0 + terrain.rolling(1.5, 80, SEED)(x, y) + 0.04 * np.maximum(y - 30, 0) ** 1.2
    edge = np.minimum.reduce([x - x0, x1 - x, y - y0, y1 + 0.15 * (x - x0) - y])
    bank = 1.0 - 2.5 * noise.smoothstep(0, 4, edge)
    return np.where(inside, np.minimum(bank, land), land)


def build(s):
    import buildings as bd
    import noise
    import terrain
    import vegetation as veg
    import water
    mud = lambda x, y, z: np.clip(1 - (z - 0.0) / 0.6, 0, 1)
    terrain.ground(s, height, ['grass', 'soil'], [mud], far=3000)
    water.water(s, 0.0, 'calm', deep=(0.012, 0.016, 0.01), shallow=(0.03, 0.035, 0.02), shore_foam=0.0,
                region=(POND[0] - 2, POND[1] - 2, POND[2] + 12, POND[3] + 12), tag='water')
    mx, my = MILL
    bd.house(s, (mx, my, 0.9), -10.0, width=16.0, depth=8.0, floors=2, floor_h=2.7, wall_colour=(0.62, 0.6, 0.55),
             roof='tiles', roof_colour=(0.2, 0.065, 0.035), pitch=48, timber=True, seed=3, tag='mill',
             frame=(0.5, 0.5, 0.47), plinth=0.6, cornice=False, win=(0.8, 1.0))
    # the wheel stands in the race at the mill's near gable, where the pond spills out
    bd.water_wheel(s, (mx + 1.2, my - 1.6, 1.7), -10.0, radius=2.6, width=1.1, seed=4, angle=0.2)
    rng = s.rng('woods')
    trees = []
    while len(trees) < 34:
        x, y = rng.uniform(-20, 140), rng.uniform(28, 110)
        if abs(x - mx - 8) < 14 and y < my + 14:
            continue
        trees.append((x, y, s.z(x, y)))
    veg.trees(s, 'beech', trees[:22], tag='beech')
    veg.trees(s, 'birch', trees[22:] + [(-6, 14, s.z(-6, 14)), (64, 8, s.z(64, 8))], tag='birch')
    reeds = lambda x, y, z: (np.abs(z - 0.1) < 0.5) * (np.hypot(x, y) > 12) * (x < 48) * np.clip(0.3 + 3 * noise.fbm(x, y, 5, 3, 0.5, 6), 0, 1)
    veg.scatter(s, 'reeds', 4.0, reeds, near=0.4, far=100, falloff=20, size=0.8)
    veg.scatter(s, 'meadow', 9.0, lambda x, y, z: (z > 0.25).astype(float), near=0.3, far=160, falloff=14, size=0.9)
    veg.scatter(s, 'grass', 6.0, lambda x, y, z: (z > 0.25).astype(float), near=0.3, far=60, falloff=8, size=0.8)
    veg.scatter(s, 'flowers_yellow', 1.5, lambda x, y, z: (z > 0.4) * (z < 1.4), near=0.3, far=40, falloff=8, size=1.2)
