"""Place 88, Sælerne ved Fugleøen: seals resting on rocks of a tiny islet, seabirds
overhead; calm grey morning.

From a boat drifting a stone's throw off we look at the low granite skerry: grey seals
lie hauled out along its smooth, weed-dark lower slabs, a few lifting head and tail,
two more watching us from the water; gulls and terns wheel over the bird-whitened
crown of the rock. The sea is calm and leaden, a slow swell breaking quietly white
along the rock's edge; a grey morning sky with a paler band over a far low island."""
import numpy as np

PLACE = 88
TEMPLATE = 'seals-on-skerry'
SEED = 8888
CAMERA = dict(at=(0.0, 0.0, 1.4), look=(26.0, 2.0, 0.0), lens=42, fstop=9, focus=18)
SKY = dict(weather='broken', sun_elevation=14.0, sun_azimuth=60, cover=0.78, cloud_size=0.7)
FINISH = dict(kelvin=5900, exposure=0.1, contrast=1.15, saturation=0.8)
ELEMENTS = [
    ('seals', 0.015, ['seals']),
    ('rocky islet', 0.1, ['ground', 'rocks']),
    ('seabirds', 0.001, ['birds']),
    ('calm sea', 0.25, ['water']),
]

ISLET = (32.0, 3.0, 16.0, 9.0)        # centre x, y and half-lengths of the skerry


def height(x, y):
    import granite
    import noise
    cx, cy, ax, ay = ISLET
    r = np.hypot((x - cx) / ax, (y - cy) / ay)
    dome = lambda x, y: -2.5 + 4.8 * np.clip(0.95 - r, 0, None) ** 0.6
    edge = 1.1 + 0.25 * noise.fbm(x, y, 9.0, 3, 0.5, 4)
    apron = lambda x, y: 0.35 - 5.0 * np.clip(r - edge, 0, None) + 0.3 * noise.fbm(x, y, 3.0, 3, 0.5, 5)
    far = 9.0 * np.exp(-(((x - 3500) / 900) ** 2 + ((y + 600) / 250) ** 2)) - 3
    rock = np.maximum(granite.whalebacks(dome, 0.8, 6.0, SEED, step=0.2)(x, y),
                      granite.whalebacks(apron, 0.25, 3.0, SEED + 1, step=0.15)(x, y))
    return np.maximum(rock, far)


def build(s):
    import granite
    import terrain
    import water
    import wildlife
    s.height = height
    wet = lambda x, y, z: np.clip(1 - (z - 0.6) / 0.8, 0, 1)
    guano = lambda x, y, z: np.clip((z - 1.8) / 0.5, 0, 1) * 0.7
    terrain.ground(s, height, ['granite_slabs', 'wet_granite', 'chalk'], [wet, guano], far=9000)
    water.water(s, 0.0, 'light', deep=(0.006, 0.01, 0.011), shallow=(0.02, 0.03, 0.028), shore_foam=0.5,
                shallow_depth=1.0, far=12000, patches=0.5)
    rng = s.rng('seals')
    spots = []
    for y in np.linspace(ISLET[1] - 12, ISLET[1] + 11, 14) + rng.uniform(-0.6, 0.6, 14):
        x = ISLET[0] - 26.0
        while s.z(x, y) < 0.25 and x < ISLET[0]:
            x += 0.25
        x += rng.uniform(1.0, 3.0)
        rest = max(s.z(x + dx, y + dy) for dx, dy in ((0, 0), (0.8, 0), (-0.8, 0), (0, 0.8), (0, -0.8)))
        spots.append((x, y, rest - 0.08))
    wildlife.seals(s, spots, seed=3)
    heads = [(9.0, -3.0, -0.32), (12.0, 5.0, -0.36)]
    wildlife.seals(s, heads, seed=4, variants=1, tag='seals')
    birds = [(ISLET[0] + rng.uniform(-25, 25), ISLET[1] + rng.uniform(-10, 16), rng.uniform(3, 11)) for _ in range(28)]
    wildlife.seabirds(s, birds, seed=5)
    rest = [(ISLET[0] + rng.uniform(-6, 6), ISLET[1] + rng.uniform(0, 6)) for _ in range(12)]
    rest = [(x, y, s.z(x, y) + 0.15) for x, y in rest if s.z(x, y) > 1.6]
    wildlife.seabirds(s, rest, seed=6, scale=0.7)
    stones = [(ISLET[0] + rng.uniform(-24, 24), ISLET[1] + rng.uniform(-13, -9)) for _ in range(16)]
    terrain.boulders(s, [(x, y, s.z(x, y)) for x, y in stones], rng.uniform(0.5, 1.6, 16), granite.granite_stone(), 7,
                     'rocks', 6, 0.6, 'skerry_stones')
