"""Place 37, Mosen ved Tørvekær: peat bog with cotton grass, pools and old peat stacks;
hazy summer morning.

On the firm edge of the old peat cuttings we look out over the bog on a hazy summer
morning: dark still pools lie in the cut hollows between tussocks, their banks white
with the nodding heads of cotton grass lit from behind by the low sun on our left; on
a baulk of uncut peat in the middle distance stand the old peat stacks, brick-shaped
turves piled crosswise to dry, slumped and grown over; heather and purple moor grass
on the drier hummocks, a few birches and pines on the far side fading into the haze."""
import numpy as np

PLACE = 37
TEMPLATE = 'bog-pools-peat-stacks'
SEED = 3737
CAMERA = dict(at=(0.0, 0.0), above=1.6, look=(40.0, 2.0, -0.3), lens=32, fstop=11, focus=14)
SKY = dict(weather='hazy', sun_elevation=14.0, sun_azimuth=-55, cover=0.35, cloud_size=0.8)
FINISH = dict(kelvin=6800, exposure=0.0, contrast=1.04, saturation=0.95)
ELEMENTS = [
    ('pools', 0.06, ['water']),
    ('cotton grass', 0.03, ['cotton']),
    ('peat stacks', 0.006, ['stacks']),
]

# the pools: centre x, y and radii (the old cuttings, long along x)
POOLS = [(9.0, 3.0, 5.0, 2.4), (17.0, 6.0, 6.0, 2.6), (30.0, -9.0, 8.0, 3.0), (44.0, 6.0, 9.0, 3.2),
         (58.0, -10.0, 10.0, 3.5), (70.0, 14.0, 9.0, 3.0)]
# the peat stacks on the baulk: x, y, turn (degrees)
STACKS = [(14.0, -2.0, 10.0), (16.5, -3.6, 35.0), (19.0, -1.2, -15.0), (23.0, -3.0, 60.0), (26.0, -1.0, 80.0),
          (12.0, -5.0, 20.0)]


def pools(x, y):
    """Above 0 inside a pool (1 at its middle)."""
    import noise
    out = -np.ones_like(np.asarray(x, float))
    for cx, cy, rx, ry in POOLS:
        u, v = (x - cx) / rx, (y - cy) / ry
        out = np.maximum(out, 1 - (u * u + v * v) * (1 + 0.25 * noise.fbm(x, y, 3, 3, 0.5, SEED)))
    return out


def height(x, y):
    import noise
    import terrain
    p = pools(x, y)
    hummocks = 0.25 * noise.fbm(x, y, 2.5, 3, 0.5, SEED + 1) + 0.15 * noise.fbm(x, y, 0.7, 2, 0.5, SEED + 2)
    land = 0.35 + hummocks + terrain.rolling(0.8, 120, SEED + 3)(x, y)
    return np.where(p > 0, 0.2 - 1.0 * noise.smoothstep(0, 0.4, p), land - 0.4 * noise.smoothstep(-0.5, 0, p))


def _stacks(s):
    """Each stack: turves (0.3 x 0.12 x 0.1 m) piled in crosswise courses, narrowing
    upward, slumped a little, in one mesh with a weathered peat material."""
    import monuments
    rng = s.rng('stacks')
    placed = []
    for sx, sy, turn in STACKS:
        z0 = s.z(sx, sy)
        for k in range(9):
            n = max(1, 4 - k // 2)              # rows of turves side by side in this course
            a = np.radians(turn + 90 * (k % 2))  # the turves' long side, crosswise course by course
            for j in range(n):
                across = (j - (n - 1) / 2) * 0.14
                for along in (-0.155, 0.155):
                    x = sx + along * np.cos(a) - across * np.sin(a) + rng.normal(0, 0.015)
                    y = sy + along * np.sin(a) + across * np.cos(a) + rng.normal(0, 0.015)
                    placed.append(dict(at=(x, y, z0 + 0.11 * k), size=(0.3, 0.13, 0.12),
                                       turn=np.degrees(a) + rng.normal(0, 6), boxy=0.85, cuts=1, rough=0.12,
                                       sink=0.02, lean=tuple(rng.normal(0, 0.08, 2))))
    peat = monuments.granite((0.085, 0.062, 0.042), 'peat_turves', 37, lichen=0.15, moss=0.5, pink=0.0, fleck=0.0)
    monuments.stones(s, placed, peat, 371, 'stacks', 'peat_stacks', subdiv=2)


def build(s):
    import noise
    import terrain
    import vegetation as veg
    import water
    grassy = lambda x, y, z: np.clip(-0.1 + 3 * noise.fbm(x, y, 12, 4, 0.5, 8), 0, 0.8)
    terrain.ground(s, height, ['peat', 'heath', 'dry_grass'], [lambda x, y, z: np.clip((z - 0.35) / 0.2, 0, 0.7), grassy],
                   far=6000, step_deg=0.3)
    water.water(s, 0.0, 'calm', deep=(0.005, 0.004, 0.002), shallow=(0.02, 0.015, 0.008), shore_foam=0.0,
                shallow_depth=0.5, far=400, patches=0.3)
    bank = lambda x, y, z: np.clip(1 - np.abs(pools(x, y) + 0.25) / 0.3, 0, 1)
    dry = lambda x, y, z: np.clip((z - 0.3) / 0.2, 0, 1) * (1 - bank(x, y, z))
    veg.scatter(s, 'cotton_grass', 9.0, lambda x, y, z: np.clip(bank(x, y, z) * 0.7 + 0.5 * np.clip(
        noise.fbm(x, y, 6, 3, 0.5, 5) * 3, 0, 1), 0, 1), near=0.6, far=220, falloff=14, size=1.0, size_var=0.35,
        tag='cotton')
    veg.scatter(s, 'heather', 10.0, lambda x, y, z: dry(x, y, z) * np.clip(0.5 + 2 * noise.fbm(x, y, 7, 3, 0.5, 4), 0, 1),
                near=0.5, far=250, falloff=11, size=0.9, size_var=0.4)
    veg.scatter(s, 'dry_grass', 16.0, lambda x, y, z: np.clip((z - 0.22) / 0.1, 0, 1), near=0.5, far=200, falloff=12,
                size=0.9, size_var=0.4, tag='grass')
    _stacks(s)
    rng = s.rng('trees')
    clumps = [(70.0, -30.0), (85.0, 12.0), (110.0, -5.0), (130.0, 40.0), (150.0, -45.0)]
    birches = [(cx + rng.normal(0, 6), cy + rng.normal(0, 6)) for cx, cy in clumps for _ in range(5)]
    veg.trees(s, 'birch', [(x, y, s.z(x, y)) for x, y in birches], height=10.0, size_var=0.4)
    pines = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(220, 600, 50), rng.uniform(-300, 260, 50))]
    veg.trees(s, 'pine', pines, height=15.0)
