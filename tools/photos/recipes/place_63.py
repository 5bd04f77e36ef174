"""Place 63, Fuglereservatet på Skarvø: rocky islet bird sanctuary with cormorants on
stones and seals in the water; grey morning.

From the wet granite of a skerry a stone's throw off, low over the water, we look across
a grey, breeze-ruffled channel at the islet: a low back of ice-smoothed granite broken
into slabs, its crown whitened by the birds, a colony of black cormorants standing on
the boulders and ledges, some holding their wings out to dry; harbour seals lie hauled
out in their banana pose on the flat rocks at the waterline and a few heads watch us
from the water; wet dark rock with a brown weed fringe, small surf where the swell
meets the stones, gulls over all under a high, even grey sky of early morning."""
import numpy as np

PLACE = 63
TEMPLATE = 'islet-cormorants-seals'
SEED = 6363
CAMERA = dict(at=(0.0, 0.0), above=1.5, look=(36.0, 4.0, -1.2), lens=55, fstop=10, focus=34)
SKY = dict(weather='overcast', sun_elevation=12.0, sun_azimuth=70, cover=0.9, cloud_size=0.8)
FINISH = dict(kelvin=5900, exposure=-0.3, contrast=1.06, saturation=0.97)
ELEMENTS = [
    ('rocky islet', 0.12, ['islet']),
    ('cormorants', 0.004, ['cormorants']),
    ('seals', 0.003, ['seals']),
    ('sea', 0.12, ['water']),
]

ISLET = (46.0, 4.0)
COLONY = (42.0, 5.0)                     # the whitened crown where the cormorants stand


def height(x, y):
    import granite
    import noise
    ix, iy = ISLET
    r = np.hypot((x - ix) / 1.6, y - iy)
    base = lambda x, y: -4.0 + 8.5 * np.exp(-(r / 17.0) ** 2) + 1.5 * noise.fbm(x, y, 25, 3, 0.5, 4)
    islet = granite.whalebacks(base, 2.0, 9.0, SEED)(x, y)
    near = 2.0 * np.exp(-(np.hypot((x - 2.0) / 1.4, y + 3.0) / 6.5) ** 2) * (1 + 0.4 * noise.ridged(x, y, 3, 3, 5)) - 1.0
    return np.maximum(islet, near)


def build(s):
    import granite  # noqa: F401  (adds the granite surfaces)
    import noise
    import terrain
    import water
    s.height = height
    dry = lambda x, y, z: np.clip((z - 1.2) / 1.5, 0, 1) * np.clip(2 * noise.fbm(x, y, 6, 3, 0.5, 8) + 0.3, 0, 1)
    weed = lambda x, y, z: np.clip(1 - np.abs(z - 0.15) / 0.45, 0, 1) * np.clip(2 * noise.fbm(x, y, 3, 3, 0.5, 6) + 0.6, 0, 1)
    cx, cy = COLONY
    guano = lambda x, y, z: np.clip(1.3 - np.hypot(x - cx, (y - cy) * 0.8) / 9.0, 0, 1) * \
        np.clip(3 * noise.fbm(x, y, 1.5, 3, 0.5, 7) + 0.5, 0, 1) * np.clip((z - 0.9) / 0.8, 0, 1)
    terrain.ground(s, height, ['wet_granite', 'granite_slabs', 'peat', 'chalk'], [dry, weed, guano], far=4000,
                   tag='islet', step_deg=0.17)
    water.water(s, 0.0, 'breezy', deep=(0.006, 0.012, 0.014), shallow=(0.025, 0.04, 0.035), shore_foam=0.9,
                shallow_depth=1.4, far=20000, patches=0.6)
    _stones(s)
    _birds(s)
    _seals(s)


def _stones(s):
    """Boulders on the islet's crown and along its foot, and on our own skerry."""
    import granite
    import terrain
    rng = s.rng('stones')
    import monuments
    stone = monuments.granite((0.12, 0.115, 0.11), 'skarvo_stone', 631, lichen=0.4, moss=0.1)
    pts, sizes = [], []
    for _ in range(4000):
        x, y = rng.uniform(20, 80), rng.uniform(-16, 26)
        z = s.z(x, y)
        if z > -0.6 and len(pts) < 140:
            size = rng.uniform(0.6, 2.6) if z < 1.0 else rng.uniform(0.5, 1.8)
            pts.append((x, y, z - 0.15 * size))
            sizes.append(size)
    terrain.boulders(s, pts, sizes, stone, 631, 'islet', 8, 0.6, 'islet_stones')
    near = [(x, y) for x, y in zip(rng.uniform(2, 14, 60), rng.uniform(-10, 4, 60))]
    near = [(x, y, s.z(x, y) - 0.2) for x, y in near if s.z(x, y) > 0.1]
    terrain.boulders(s, near[:25], rng.uniform(0.4, 1.4, len(near[:25])), stone, 632, 'islet', 6, 0.4, 'skerry_stones')
    return pts, sizes


def _birds(s):
    import fauna
    import figures
    rng = s.rng('birds')
    cx, cy = COLONY
    perch = []
    for _ in range(3000):
        x, y = cx + rng.normal(0, 9.0), cy + rng.normal(0, 7.0)
        z = s.z(x, y)
        if z > 0.9 and len(perch) < 48 and all(np.hypot(x - p[0], y - p[1]) > 1.1 for p in perch):
            perch.append((x, y, z - 0.03))
    fauna.flock(s, 'cormorant', perch, seed=633, variants=4, tag='cormorants', scale=1.15,
                poses=('stand', 'stand', 'stand', 'wings'))
    flying = [(rng.uniform(30, 120), rng.uniform(-30, 40), rng.uniform(8, 24)) for _ in range(6)]
    figures.animals(s, 'gull', flying, seed=634, tag='gulls', scale=1.2)


def _seals(s):
    import fauna
    rng = s.rng('seals')
    ledge = []
    for _ in range(4000):
        x, y = rng.uniform(22, 44), rng.uniform(-12, 9)
        z = s.z(x, y)
        if 0.1 < z < 0.9 and len(ledge) < 7 and all(np.hypot(x - p[0], y - p[1]) > 3.0 for p in ledge):
            ledge.append((x, y, z - 0.05))
    fauna.flock(s, 'seal', ledge, seed=635, variants=2, poses=('haul', 'haul'), tag='seals', facing=200, scale=1.1)
    heads = [(11.0, -1.0, 0.12), (16.0, 3.5, 0.12), (21.0, -4.5, 0.12), (9.0, 4.0, 0.12)]
    fauna.flock(s, 'seal', heads, seed=636, variants=2, poses=('swim', 'swim'), tag='seals', facing=190, scale=1.15)
