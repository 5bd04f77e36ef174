"""Place 68, Lerbæk Slot: red-brick renaissance castle with towers reflected in its moat;
early summer afternoon.

From the grass bank at a corner of the moat we see the castle three-quarter on: the long
front of red brick with rows of sandstone-framed windows, stepped dormer gables on the
steep slate roof, round corner towers under tall copper spires, all standing straight
out of the still, dark moat that mirrors it whole; a humped brick bridge of two arches
crosses the moat to the gate; reeds and yellow flag along the water, old limes on our
bank, the park's beeches behind the castle."""
import numpy as np

PLACE = 68
TEMPLATE = 'castle-in-moat'
SEED = 6868
CAMERA = dict(at=(-40.0, -45.5), above=1.6, look=(18.0, 4.0, 5.0), lens=26, fstop=11, focus=60)
SKY = dict(weather='fair', sun_elevation=42.0, sun_azimuth=100, cover=0.45, cloud_size=0.6, clarity=0.6)
FINISH = dict(kelvin=6400, exposure=0.0, contrast=1.06, saturation=1.03)
ELEMENTS = [
    ('brick castle', 0.15, ['castle']),
    ('moat and reflection', 0.12, ['water']),
    ('bridge', 0.01, ['bridge']),
]

CASTLE = dict(width=44.0, depth=20.0)
MOAT = (-36.0, -42.0, 74.0, 50.0)        # the moat's outer edge (x0, y0, x1, y1) round the castle


def moat_out(x, y):
    """Metres outside the moat's edge (negative over the water), the edge wandering a
    little where the banks have slipped and the corners rounded."""
    import noise
    x0, y0, x1, y1 = MOAT
    dx = np.maximum(x0 - x, x - x1)
    dy = np.maximum(y0 - y, y - y1)
    out = np.hypot(np.maximum(dx, 0), np.maximum(dy, 0)) + np.minimum(np.maximum(dx, dy), 0)
    return out + 1.4 * noise.fbm(x, y, 14, 3, 0.5, 8)


def height(x, y):
    import noise
    out = moat_out(x, y)
    bank = 0.5 + 0.9 * noise.smoothstep(2, 40, out) + 0.2 * noise.fbm(x, y, 25, 3, 0.5, 2)
    moat = -2.2 + 2.0 * noise.smoothstep(-3.0, 0.0, out)
    return np.where(out > 0, bank, moat)


def build(s):
    import bridges
    import buildings as bd
    import noise
    import terrain
    import water
    s.height = height
    mud = lambda x, y, z: np.clip(1.0 - (z - 0.1) / 0.6, 0, 1)
    terrain.ground(s, height, ['grass', 'soil'], [mud], far=5000)
    water.water(s, 0.0, 'calm', deep=(0.008, 0.012, 0.01), shallow=(0.02, 0.028, 0.018), shore_foam=0.0,
                region=(MOAT[0] - 1, MOAT[1] - 1, MOAT[2] + 1, MOAT[3] + 1), far=400, patches=0.5)
    bd.castle(s, (0.0, 0.0, -1.0), 0.0, width=CASTLE['width'], depth=CASTLE['depth'], wing_h=15.0, tower_r=4.2,
              tower_h=24.0, brick=True, colour=(0.2, 0.06, 0.035), roof='slate', seed=681, gables=4)
    bridges.arch_bridge(s, (22.0, -21.0, 0.0), 90.0, spans=(7.0, 7.0, 7.0), width=4.2, hump=0.8, deck=3.1, pier=2.0,
                        seed=682, brick=True, colour=(0.19, 0.06, 0.035), approach=3.0)
    _banks(s)


def _banks(s):
    import noise
    import vegetation as veg
    x0, y0, x1, y1 = MOAT
    edge = lambda x, y, z: np.clip(1 - np.abs(moat_out(x, y) + 0.3) / 1.3, 0, 1) * \
        np.clip(3 * noise.fbm(x, y, 10, 3, 0.5, 4) + 0.2, 0, 1)
    veg.scatter(s, 'reeds', 4.0, edge, near=2.0, far=200, falloff=40, size=0.7, size_var=0.3)
    veg.scatter(s, 'flowers_yellow', 3.0, edge, near=2.0, far=120, falloff=25, size=1.6)
    verge = lambda x, y, z: noise.smoothstep(0.0, 1.0, moat_out(x, y)) * noise.smoothstep(9.0, 6.0, moat_out(x, y))
    veg.scatter(s, 'meadow', 12.0, verge, near=0.5, far=200, falloff=14, size=1.0, size_var=0.4)
    veg.scatter(s, 'flowers_white', 2.0, verge, near=0.5, far=60, falloff=10)
    lawn = lambda x, y, z: noise.smoothstep(6.0, 9.0, moat_out(x, y))
    veg.scatter(s, 'grass', 8.0, lawn, near=0.5, far=150, falloff=10, size=0.8)
    limes = [(-58.0, -36.0), (-26.0, -64.0), (-70.0, -62.0)]
    veg.trees(s, 'lime', [(x, y, s.z(x, y)) for x, y in limes], variants=2, tag='limes')
    rng = s.rng('park')
    park = [(x, y) for x, y in zip(rng.uniform(-60, 140, 60), rng.uniform(60, 160, 60))]
    park += [(x, y) for x, y in zip(rng.uniform(88, 150, 18), rng.uniform(-40, 60, 18))]   # the park's edge east of the moat
    veg.trees(s, 'beech', [(x, y, s.z(x, y)) for x, y in park], variants=2, tag='park')
