"""Place 32, Hedesøen: small dark moor lake with reeds and birches on the heath; calm
evening, mirror reflections.

From the heather at the narrow end of the little lake we look along it: its peat-dark
water lies dead still between two low heather banks, a mirror of the evening sky and of
the group of birches standing white-stemmed on the right bank in the last warm sun from
behind us; reeds fringe both shores, a few stones break the water at our feet, junipers
dot the left bank and a line of pines closes the moor beyond."""
import numpy as np

PLACE = 32
TEMPLATE = 'moor-lake-mirror'
SEED = 3232
CAMERA = dict(at=(-9.0, 1.0), above=1.5, look=(90.0, 2.0, -1.0), lens=30, fstop=11, focus=25)
SKY = dict(weather='fair', sun_elevation=6.0, sun_azimuth=140, cover=0.45, cloud_size=0.8)
FINISH = dict(kelvin=6000, exposure=-0.1, contrast=1.08, saturation=1.02)
ELEMENTS = [
    ('moor lake', 0.18, ['water']),
    ('reeds', 0.02, ['reeds']),
    ('birches', 0.025, ['birch']),
    ('heath', 0.12, ['heather', 'ground', 'grass', 'juniper']),
]

LAKE = (58.0, 0.0, 60.0, 22.0)      # centre and radii: a long narrow lake we look along
LEVEL = 0.0


def inside(x, y):
    """1 in the middle of the lake, 0 on its shore, < 0 on the heath."""
    import noise
    cx, cy, rx, ry = LAKE
    u, v = (x - cx) / rx, (y - cy - 6 * np.sin(x / 30.0)) / ry
    a = np.arctan2(v, u)
    # the shore wanders in and out: bays and points all round, a few metres of ragged edge
    reach = 1 + 0.35 * noise.fbm(2.5 * np.cos(a), 2.5 * np.sin(a), 1.0, 4, 0.6, SEED) + 0.04 * noise.fbm(x, y, 4, 3, 0.5, SEED + 5)
    return 1 - (u * u + v * v) / (reach * reach)


def height(x, y):
    import noise
    import terrain
    i = inside(x, y)
    rise = noise.smoothstep(0, -0.8, i)
    land = 0.3 + 1.6 * rise + terrain.rolling(1.5, 90, SEED + 1)(x, y) * noise.smoothstep(0, -1.5, i)
    land = land + 25 * noise.smoothstep(120, 600, np.hypot(x, y)) * (0.6 + 1.2 * noise.fbm(x, y, 400, 3, 0.5, SEED + 2))
    return np.where(i > 0, 0.25 - 2.0 * noise.smoothstep(0, 0.3, i), land)


def build(s):
    import noise
    import terrain
    import vegetation as veg
    import water
    wet = lambda x, y, z: np.clip(1 - (z - LEVEL) / 0.3, 0, 1)
    grassy = lambda x, y, z: np.clip(-0.2 + 3 * noise.fbm(x, y, 30, 4, 0.5, 8), 0, 0.8)
    terrain.ground(s, height, ['heath', 'dry_grass', 'peat'], [grassy, wet], far=6000, step_deg=0.3)
    water.water(s, LEVEL, 'calm', deep=(0.004, 0.003, 0.0015), shallow=(0.02, 0.015, 0.008), shore_foam=0.0,
                shallow_depth=0.6, far=3000)
    dry = lambda x, y, z: np.clip((z - 0.3) / 0.25, 0, 1)
    veg.scatter(s, 'heather', 14.0, lambda x, y, z: dry(x, y, z) * np.clip(0.8 + 2 * noise.fbm(x, y, 8, 3, 0.5, 4), 0, 1),
                near=0.5, far=250, falloff=11, size=0.95, size_var=0.4)
    # sedge and rushes on the wet margin, softening the water's edge
    margin = lambda x, y, z: np.clip(1 - np.abs(z - 0.3) / 0.25, 0, 1)
    veg.scatter(s, 'dry_grass', 14.0, margin, near=0.5, far=200, falloff=12, size=0.9, size_var=0.4, tag='grass')
    veg.sward(s, 2.0, lambda x, y, z: dry(x, y, z) * np.clip(0.2 - 2 * noise.fbm(x, y, 8, 3, 0.5, 4), 0, 1),
              far=150, falloff=8, height=0.18, colour=(0.07, 0.09, 0.03), dead=0.35)
    # reed beds in the shallows, in patches, leaving the view over the water open
    fringe = lambda x, y, z: np.clip(1 - np.abs(z + 0.05) / 0.3, 0, 1) * np.clip(
        -0.3 + 3 * noise.fbm(x, y, 12, 3, 0.5, 6), 0, 1)
    veg.scatter(s, 'reeds', 5.0, fringe, near=1.0, far=200, falloff=12, size=0.85, size_var=0.3, tilt=0.1)
    rng = s.rng('stones')
    stones = [(x, y, height(np.array([x]), np.array([y]))[0] - 0.05) for x, y in
              zip(rng.uniform(2, 10, 9), rng.uniform(-8, 8, 9))]
    terrain.boulders(s, stones, rng.uniform(0.25, 0.7, len(stones)), None, 32, 'stones', 6, 0.6, 'stones')
    birches = [(78, -24), (84, -27), (88, -22), (93, -29), (80, -32), (97, -25), (74, -30), (120, 24), (126, 18)]
    veg.trees(s, 'birch', [(x, y, s.z(x, y)) for x, y in birches], height=13.0, size_var=0.3)
    pines = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(250, 700, 70), rng.uniform(-350, 300, 70))]
    veg.trees(s, 'pine', pines, height=16.0)
    junipers = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(20, 200, 16), rng.uniform(25, 80, 16))]
    veg.trees(s, 'juniper', junipers, height=3.0, size_var=0.4)
