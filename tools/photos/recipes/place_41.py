"""Place 41, Bøgeskoven ved Søby: bright beech forest with anemones on the forest floor;
May, sunlight through fresh leaves.

Among the tall grey beech boles on a bright May morning: the new leaves overhead, thin
and pale green, glow where the sun comes through them from ahead and a little left,
and scatter flecks of light over the floor; the brown litter of last year's leaves
lies under a carpet of white wood anemones, thick in patches and thinning between
them; the smooth grey trunks stand at all distances, young beeches low in the light
between them, the wood opening brighter far ahead."""
import numpy as np

PLACE = 41
TEMPLATE = 'beech-wood-anemones'
SEED = 4141
CAMERA = dict(at=(0.0, 0.0), above=1.5, look=(30.0, 2.0, 4.5), lens=24, fstop=8, focus=8)
SKY = dict(weather='fair', sun_elevation=38.0, sun_azimuth=-35, cover=0.25)
FINISH = dict(kelvin=6400, exposure=0.1, contrast=1.02, saturation=1.02, haze_distance=700.0)
SAMPLES = 64          # the crowns' leaves are costly; the light is soft enough to hide the noise
ELEMENTS = [
    ('beeches', 0.3, ['beech']),
    ('anemones', 0.04, ['anemones']),
    ('forest floor', 0.12, ['ground', 'anemones']),
]

NEAR_TREES = [(4.5, -3.0), (7.0, 4.2), (15.0, -6.5), (21.0, 3.0), (27.0, -2.0), (33.0, 8.0)]


def height(x, y):
    import terrain
    return terrain.add(terrain.rolling(2.0, 80, SEED), terrain.rolling(0.2, 6, SEED + 1))(x, y)


def build(s):
    import noise
    import terrain
    import vegetation as veg
    terrain.ground(s, height, ['leaves', 'moss'], [lambda x, y, z: np.clip(noise.fbm(x, y, 5, 3, 0.5, 3), 0, 1) * 0.3],
                   far=1500)
    rng = s.rng('beeches')
    pts = list(NEAR_TREES)
    while len(pts) < 110:
        x, y = rng.uniform(3, 200), rng.uniform(-100, 100)
        if all(np.hypot(x - a, y - b) > 5.5 for a, b in pts):
            pts.append((x, y))
    veg.trees(s, 'beech_may', [(x, y, s.z(x, y) - 0.15) for x, y in pts], height=19.0, tag='beech', variants=3)
    young = [(x, y, s.z(x, y)) for x, y in ((11.0, 1.0), (18.0, -9.0), (40.0, -4.0), (24.0, 9.0), (31.0, -12.0),
                                            (48.0, 6.0), (58.0, -8.0), (14.0, 12.0))]
    veg.trees(s, 'beech', young, height=4.5, variants=2, tag='beech', size_var=0.35)
    # anemones: a carpet, thick in patches, thinning between them
    carpet = lambda x, y, z: np.clip(0.55 + 2.5 * noise.fbm(x, y, 7, 3, 0.5, 5), 0, 1)
    veg.scatter(s, 'flowers_white', 45.0, carpet, near=0.4, far=120, falloff=13, size=1.0, size_var=0.3,
                tag='anemones')
    veg.scatter(s, 'leaf_litter', 7.0, None, near=0.3, far=35, falloff=6, size=1.0, tilt=0.05, sink=0.0,
                tag='ground')
