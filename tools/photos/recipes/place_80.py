"""Place 80, Østerø Fyr: lighthouse on the eastern cape of the big island above granite
rocks; sunrise over the sea.

We stand on the smooth pink-grey granite of the cape a few metres above the water;
the ice-rounded rock runs out ahead in whalebacks and clefts, wet and dark at the
sea's edge, with tufts of grass and heather in its hollows. On the highest knoll the
tall lighthouse of dressed granite with its black lantern, still lit, stands beside
the keeper's white house; the sun has just lifted out of the sea to its right, over
a low skerry far out, and lays a path of light across the calm water toward us."""
import numpy as np

PLACE = 80
TEMPLATE = 'lighthouse-granite-sunrise'
SEED = 8080
CAMERA = dict(at=(-30.0, -10.0), above=1.7, look=(95.0, -6.0, 9.0), lens=38, fstop=11, focus=60)
SKY = dict(weather='fair', sun_elevation=3.0, sun_azimuth=24, cover=0.62, cloud_size=1.0)
FINISH = dict(kelvin=6000, exposure=0.15, contrast=1.2, saturation=1.05, key=0.14, grain=0.016)
ELEMENTS = [
    ('lighthouse', 0.015, ['lighthouse']),
    ('granite rocks', 0.2, ['ground']),
    ('sea', 0.1, ['water']),
    ('sky', 0.15, ['sky']),
]

LIGHT = (95.0, 10.0)


def shore(x, y):
    """Signed distance (m) to the waterline, positive on land: the cape runs out along
    +x with the sea on its right and beyond its tip."""
    return np.minimum(y + 22.0 - 0.1 * x, 150.0 - x + 0.2 * y)


def height(x, y):
    import granite
    import noise
    base = lambda x, y: -5.0 + 12.0 * noise.smoothstep(-25, 40, shore(x, y)) + \
        6.0 * np.exp(-((x - LIGHT[0]) ** 2 + (y - LIGHT[1]) ** 2) / 900.0) + \
        5.0 * np.exp(-((x + 30) ** 2 + (y + 10) ** 2) / 300.0)
    skerries = 22.0 * np.exp(-(((x - 2900) / 420) ** 2 + ((y + 780) / 160) ** 2)) - 4.0
    return np.maximum(granite.whalebacks(base, 4.5, 11.0, SEED)(x, y), skerries + 4.0 * noise.fbm(x, y, 60, 4, 0.5, 9))


def build(s):
    import buildings as bd
    import granite
    import figures
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    wet = lambda x, y, z: np.clip(1 - (z - 0.2) / 0.7, 0, 1)
    hollow = lambda x, y, z: np.clip((noise.fbm(x, y, 7, 4, 0.5, 5) - 0.18) * 6, 0, 1) * np.clip((z - 3.0) / 2, 0, 1)
    terrain.ground(s, height, ['granite_slabs', 'wet_granite', 'grass'], [wet, hollow], far=6000)
    water.water(s, 0.0, 'light', deep=(0.004, 0.012, 0.018), shallow=(0.02, 0.05, 0.045), shore_foam=0.6,
                shallow_depth=1.5, far=15000)
    tufts = lambda x, y, z: hollow(x, y, z) > 0.4
    veg.scatter(s, 'dry_grass', 30.0, tufts, near=0.4, far=160, falloff=10, size=0.9, tag='ground')
    veg.scatter(s, 'heather', 4.0, tufts, near=0.4, far=80, falloff=8, size=0.9, tag='ground')
    rng = s.rng('boulders')
    pts = [(x, y) for x, y in zip(rng.uniform(-20, 140, 70), rng.uniform(-40, 40, 70))]
    pts = [(x, y, s.z(x, y)) for x, y in pts if shore(np.array(x), np.array(y)) > 2]
    stone = granite.granite_stone()
    terrain.boulders(s, pts, rng.uniform(0.6, 2.4, len(pts)), stone, 4, 'ground', 6, 0.7, 'erratics')
    lz = s.z(*LIGHT) - 0.8
    granite.granite_lighthouse(s, (LIGHT[0], LIGHT[1], lz), height=26.0, seed=3, lamp_on=True)
    hx, hy = LIGHT[0] - 6, LIGHT[1] + 22
    bd.house(s, (hx, hy, s.z(hx, hy) - 0.6), -70, width=12, depth=7, floors=1, wall_colour=(0.64, 0.62, 0.57),
             roof='tiles', pitch=45, seed=81, tag='keeper', chimneys=2, plinth=0.8)
    rng = s.rng('gulls')
    birds = [(rng.uniform(40, 200), rng.uniform(-40, 30), rng.uniform(12, 40)) for _ in range(7)]
    figures.animals(s, 'gull', birds, seed=2, tag='gulls', scale=1.2)
