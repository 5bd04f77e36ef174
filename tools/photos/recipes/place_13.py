"""Place 13, Troldeskoven: old twisted beech forest with mossy roots and a narrow path;
misty autumn morning, golden leaves.

We stand on a narrow path of trodden leaves that winds away between old beeches: two of
them close on either side of it fork low into twisting limbs, their grey bark green
with moss and their mossy roots clawing out over the floor and across the path; the
crowns above are gold and rust, the floor a deep carpet of fallen leaves with bronze
bracken; the mist thickens among the trunks beyond forty metres, lit from ahead by the
low sun."""
import numpy as np

PLACE = 13
TEMPLATE = 'troll-beeches-path'
SEED = 1313
CAMERA = dict(at=(0.0, 0.0), above=1.55, look=(30.0, 1.0, 3.2), lens=24, fstop=8, focus=9)
SKY = dict(weather='mist', sun_elevation=14.0, sun_azimuth=-25)
FINISH = dict(kelvin=6000, exposure=0.1, contrast=1.0, saturation=1.0, haze_distance=75.0, haze=1.0)
SAMPLES = 64          # the mist hides the fine noise; the forest's leaves are costly
ELEMENTS = [
    ('twisted beeches', 0.3, ['beech', 'roots']),
    ('mossy roots', 0.01, ['roots']),
    ('narrow path', 0.015, ['path']),
    ('leaf-covered floor', 0.15, ['ground', 'ferns']),
]

NEAR_TREES = [(5.5, 3.4), (8.0, -3.2), (19.0, 6.5), (26.0, -4.0), (36.0, 5.0)]


def path_centre(x):
    return 0.9 * np.sin(x / 8.0) + 0.015 * x


def height(x, y):
    import terrain
    return terrain.add(terrain.rolling(2.5, 90, SEED), terrain.rolling(0.25, 5, SEED + 1))(x, y)


def build(s):
    import forest
    import noise
    import terrain
    import vegetation as veg
    mossy = lambda x, y, z: np.clip(2.5 * noise.fbm(x, y, 4, 4, 0.5, 3), 0, 1) * 0.5
    terrain.ground(s, height, ['leaves', 'moss'], [mossy], far=1500)
    xs = np.arange(-2, 140, 0.4)
    terrain.ribbon(s, np.stack([xs, path_centre(xs)], 1), 0.7, 'soil', 'path', edge=0.45)
    _trees(s, forest)
    off_path = lambda x, y, z: noise.smoothstep(0.6, 1.4, np.abs(y - path_centre(x)))
    veg.scatter(s, 'fern_autumn', 0.35, off_path, near=0.8, far=50, falloff=10, size=0.9, tag='ferns')
    veg.scatter(s, 'dry_grass', 0.4, off_path, near=0.5, far=25, falloff=6, size=0.5)
    veg.scatter(s, 'leaf_litter', 9.0, None, near=0.3, far=35, falloff=6, size=1.0, tilt=0.05, sink=0.0,
                tag='ground')


def _trees(s, forest):
    """The two old trees framing the path and more along it, irregular beyond; never on
    the path; mossy roots round every trunk within 35 m."""
    import vegetation as veg
    rng = s.rng('beeches')
    pts = list(NEAR_TREES)
    while len(pts) < 70:
        x, y = rng.uniform(4, 200), rng.uniform(-90, 90)
        if abs(y - path_centre(x)) > 3.0 and all(np.hypot(x - a, y - b) > 7 for a, b in pts):
            pts.append((x, y))
    veg.trees(s, 'beech_troll', [(x, y, s.z(x, y) - 0.15) for x, y in pts], tag='beech', variants=3)
    r0 = forest.trunk_radius('beech_troll')
    near = [(x, y, r0 * rng.uniform(0.9, 1.1)) for x, y in pts if np.hypot(x, y) < 35]
    forest.roots(s, near, seed=1314, tag='roots')
