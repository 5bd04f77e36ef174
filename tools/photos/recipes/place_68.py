"""Place 68, Lerbæk Slot: red-brick renaissance castle with towers reflected in its moat;
early summer afternoon.

From the grass bank across the moat we see the castle's long front three-quarter on:
three storeys of red brick with sandstone-framed windows, stepped dormer gables on a
steep slate roof, round corner towers with copper spires; it stands straight out of
the still moat and its whole front lies mirrored in the water; old limes and a
reed fringe on our bank, a park behind."""
import numpy as np

PLACE = 68
TEMPLATE = 'castle-in-moat'
SEED = 6868
CAMERA = dict(at=(-14.0, -44.0), above=1.5, look=(24.0, 10.0, 7.0), lens=28, fstop=11, focus=55)
SKY = dict(weather='fair', sun_elevation=40.0, sun_azimuth=135, cover=0.35, cloud_size=1.1)
FINISH = dict(kelvin=6300, exposure=0.0, contrast=1.05, saturation=1.02)
ELEMENTS = [
    ('brick castle', 0.15, ['castle']),
    ('moat and reflection', 0.10, ['water']),
]

MOAT = (-60.0, -42.0, 110.0, 0.5)        # the moat in front of the castle (x0, y0, x1, y1)


def height(x, y):
    import noise
    inside = (x > MOAT[0]) & (x < MOAT[2]) & (y > MOAT[1]) & (y < MOAT[3])
    bank = 1.2 + 0.3 * noise.fbm(x, y, 30, 3, 0.5, 2)
    return np.where(inside, -2.0, bank)


def build(s):
    import buildings as bd
    import terrain
    import vegetation as veg
    import water
    terrain.ground(s, height, ['grass', 'soil'], [lambda x, y, z: np.clip(1.5 - (z + 0.0) * 1.2, 0, 1)])
    water.water(s, 0.0, 'calm', deep=(0.01, 0.014, 0.01), shallow=(0.02, 0.03, 0.02), region=MOAT, shore_foam=0.0)
    bd.castle(s, (0.0, 0.0, -1.0), 0.0, width=44.0, depth=20.0, wing_h=15.0, tower_r=4.2, tower_h=24.0, brick=True,
              colour=(0.17, 0.05, 0.03), roof='slate', seed=3, gables=4)
    # the castle's foundation rising from the water, and the moat's edges
    bd.quay(s, (MOAT[0], MOAT[1]), (MOAT[2], MOAT[1]), 1.2, -2.0, seed=5, bollards=0, ladder=False, tag='moat bank')
    edge = lambda x, y, z: ((y < MOAT[1] + 1.5) & (y > MOAT[1] - 1.0) & (np.abs(x + 14) > 6)).astype(float)
    veg.scatter(s, 'grass', 8.0, None, near=0.3, far=120, falloff=8, size=0.8)
    veg.scatter(s, 'reeds', 6.0, edge, near=0.3, far=200, falloff=30, size=0.8)
    veg.scatter(s, 'flowers_white', 0.8, None, near=0.3, far=40, falloff=8)
    limes = [(-30, -52, 1.2), (60, -50, 1.2)]
    veg.trees(s, 'lime', limes, tag='limes')
    park = [(x, y, 1.2) for x, y in ((-50, 40), (-40, 60), (70, 45), (90, 30), (110, 70), (-70, 20))]
    veg.trees(s, 'beech', park, tag='park')
