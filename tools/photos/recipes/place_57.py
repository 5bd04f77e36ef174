"""Place 57, Stenbuebroen i Elledal: humped stone arch bridge over a clear river in a
green valley; summer morning.

From the shingle at the river's edge, a little downstream, we look up the river to the
old bridge where it bends: one tall segmental arch of grey-brown ashlar with its ring of
voussoirs, the roadway humped high over it between low parapets, the walls running into
the grassy banks; the clear, shallow river runs over stones toward us, boulders and a
gravel bar in the foreground, the arch mirrored in the slower water under it; alders and
beeches on the banks, the valley's green slopes with woods rising on both sides, hills
beyond in the morning haze, the sun low from the left."""
import numpy as np

PLACE = 57
TEMPLATE = 'river-bridge-arch'
SEED = 5757
CAMERA = dict(at=(3.0, 7.0), above=1.6, look=(50.0, 27.0, 2.2), lens=34, fstop=10, focus=40)
SKY = dict(weather='fair', sun_elevation=24.0, sun_azimuth=-70, cover=0.55, cloud_size=0.6, clarity=0.5)
FINISH = dict(kelvin=6100, exposure=0.05, contrast=1.0, saturation=1.0)
ELEMENTS = [
    ('stone arch bridge', 0.05, ['bridge']),
    ('clear river', 0.10, ['water', 'stones']),
    ('green valley', 0.20, ['ground', 'grass', 'trees', 'alders']),
]

# the river's centre line, from behind us up to the bend at the bridge and on up the valley
RIVER = np.array([(-60.0, 19.0), (-10.0, 17.0), (25.0, 15.5), (44.0, 20.0), (54.0, 30.0), (62.0, 58.0),
                  (70.0, 110.0), (95.0, 200.0), (120.0, 320.0)])
HALF = 8.0                                 # half the river's width at the waterline
BRIDGE = (52.0, 27.0)                      # the middle of the span
BRIDGE_HEADING = 172.0                     # the roadway's direction (across the river there)


def river_distance(x, y):
    """Metres from the river's centre line."""
    best = np.full(np.shape(x), 1e9)
    for (x0, y0), (x1, y1) in zip(RIVER[:-1], RIVER[1:]):
        dx, dy = x1 - x0, y1 - y0
        t = np.clip(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0, 1)
        best = np.minimum(best, np.hypot(x - x0 - t * dx, y - y0 - t * dy))
    return best


def height(x, y):
    import noise
    import terrain
    d = river_distance(x, y)
    slope = 0.9 + 40.0 * noise.smoothstep(22, 170, d) + 90.0 * noise.smoothstep(160, 800, d)
    land = slope + terrain.rolling(1.2, 70, SEED)(x, y) * noise.smoothstep(10, 40, d)
    bed = -0.7 + 0.35 * noise.fbm(x, y, 6, 3, 0.5, 3) + 0.9 * noise.smoothstep(HALF - 3, HALF + 1.5, d)
    bed = bed + 0.45 * noise.smoothstep(40.0, 10.0, np.hypot(x - 10.0, y - 12.0))   # riffles over a bar near us
    bx, by = BRIDGE
    ramp = 1.4 * np.exp(-(np.hypot(x - bx, y - by) / 20.0) ** 2)
    ux, uy = np.cos(np.radians(BRIDGE_HEADING)), np.sin(np.radians(BRIDGE_HEADING))
    for end in (-1, 1):                   # the embankments the roadway runs down onto
        for reach, lift in ((14.5, 1.2), (18.0, 0.9), (21.5, 0.5)):
            ex, ey = bx + end * reach * ux, by + end * reach * uy
            ramp = np.maximum(ramp, (lift + 0.9) * np.exp(-(np.hypot(x - ex, y - ey) / 4.5) ** 2))
    ramp = ramp * noise.smoothstep(HALF - 1, HALF + 3, d)
    return np.where(d < HALF + 2.0, np.minimum(bed, land), land) + ramp


def build(s):
    import bridges
    import noise
    import terrain
    import water
    s.height = height
    shingle = lambda x, y, z: np.clip(1 - (z - 0.05) / 0.5, 0, 1)
    wet = lambda x, y, z: np.clip(1 - np.abs(z - 0.02) / 0.15, 0, 1)
    terrain.ground(s, height, ['grass', 'gravel', 'wet_sand'], [shingle, wet], far=6000)
    water.water(s, 0.0, 'light', deep=(0.008, 0.016, 0.012), shallow=(0.07, 0.075, 0.045), shore_foam=0.0,
                shallow_depth=1.3, far=800, patches=0.5, kind='lake')
    bx, by = BRIDGE
    bridges.arch_bridge(s, (bx, by, 0.0), BRIDGE_HEADING, spans=(13.0,), rise=4.6, width=3.8, hump=4.1, deck=6.0,
                        seed=571, colour=(0.28, 0.25, 0.2), foot=-1.5, approach=12.0)
    _stones(s)
    _plants(s)
    _trees(s)


def _stones(s):
    """Boulders in the stream and on the bar, pebbles at the waterline."""
    import materials as mt
    import terrain
    rng = s.rng('stones')
    wet = mt.stone((0.085, 0.078, 0.065), 'river_stone', 1.0, 574, lichen=0.15, wet=0.6, cracks=0.3, var=(0.03, 0.2, 0.3))
    pts, sizes = [], []
    for _ in range(700):
        x, y = rng.uniform(-4, 48), rng.uniform(2, 26)
        d = river_distance(np.array([x]), np.array([y]))[0]
        if d > HALF + 1.5 or np.hypot(x - 2.0, y - 3.5) < 2.5:
            continue
        pts.append((x, y, s.z(x, y) - 0.05))
        sizes.append(rng.lognormal(-0.9, 0.6))
    terrain.boulders(s, pts, np.clip(sizes, 0.1, 1.6), wet, seed=572, tag='stones', flat=0.55)
    peb = []
    for _ in range(1500):
        x, y = rng.uniform(-3, 30), rng.uniform(2, 14)
        if height(np.array([x]), np.array([y]))[0] > 0.35:
            continue
        peb.append((x, y, s.z(x, y) - 0.01))
    terrain.boulders(s, peb, rng.lognormal(-2.6, 0.4, len(peb)), wet, seed=573, tag='stones', name='pebbles', flat=0.5)


def _plants(s):
    import noise
    import vegetation as veg
    bank = lambda x, y, z: noise.smoothstep(0.3, 0.7, z)
    veg.sward(s, 3.0, bank, near=0.5, far=500, falloff=14, tag='grass')
    veg.scatter(s, 'meadow', 6.0, bank, near=0.5, far=200, falloff=14, size=1.0, size_var=0.4, tag='grass')
    edge = lambda x, y, z: np.clip(1 - np.abs(z - 0.45) / 0.35, 0, 1) * np.clip(3 * noise.fbm(x, y, 8, 3, 0.5, 4) + 0.3, 0, 1)
    veg.scatter(s, 'reeds', 2.0, edge, near=2.0, far=150, falloff=25, size=0.8, size_var=0.3, tag='grass')
    veg.scatter(s, 'fern', 1.0, edge, near=2.0, far=80, falloff=15, size=1.0, tag='grass')
    veg.scatter(s, 'flowers_yellow', 1.0, bank, near=1.0, far=60, falloff=10, size=1.1, tag='grass')
    veg.scatter(s, 'flowers_white', 1.0, bank, near=1.0, far=60, falloff=10, tag='grass')


def _trees(s):
    import vegetation as veg
    rng = s.rng('trees')
    alders, woods = [], []
    for _ in range(3000):
        x, y = rng.uniform(-80, 700), rng.uniform(-200, 900)
        d = river_distance(np.array([x]), np.array([y]))[0]
        ang = np.degrees(np.arctan2(y - 3.5, x - 2.0))
        if not -20 < ang < 85:
            continue
        r = np.hypot(x - 2.0, y - 3.5)
        if HALF + 2 < d < HALF + 9 and r > 25 and len(alders) < 22 and abs(x - BRIDGE[0]) + abs(y - BRIDGE[1]) > 12:
            alders.append((x, y, s.z(x, y)))
        elif d > 35 and r > 60 and len(woods) < 260 and (rng.uniform() < 0.5 + 0.4 * np.sin(x / 60 + y / 90)):
            woods.append((x, y, s.z(x, y)))
    veg.trees(s, 'lime_grown', alders, variants=2, tag='alders')
    veg.trees(s, 'oak', woods, variants=2, tag='trees')
