"""Place 13, Troldeskoven: old twisted beech forest with mossy roots and a narrow path;
misty autumn morning, golden leaves.

A narrow path of trodden leaves winds between the grey, gnarled trunks of old beeches
whose limbs twist out low; the crowns are gold and rust, the floor a carpet of fallen
leaves with mossy roots and a few ferns; the mist swallows the trees beyond forty
metres and the low sun comes through it from ahead."""
import numpy as np

PLACE = 13
TEMPLATE = 'forest-path-mist'
SEED = 1313
CAMERA = dict(at=(0.0, 0.0), above=1.6, look=(30.0, 3.0, 2.4), lens=30, fstop=8, focus=12)
SKY = dict(weather='mist', sun_elevation=12.0, sun_azimuth=-20)
FINISH = dict(kelvin=5600, exposure=0.1, contrast=1.0, saturation=1.0, haze_distance=70.0, haze=1.0)
SAMPLES = 64          # the mist hides the fine noise; the forest's leaves are costly
ELEMENTS = [
    ('beech trunks and crowns', 0.3, ['beech']),
    ('path', 0.02, ['path']),
    ('leaf-covered floor', 0.15, ['ground', 'ferns']),
]


def path_centre(x):
    return 0.8 * np.sin(x / 9.0) + 0.02 * x


def height(x, y):
    import terrain
    return terrain.add(terrain.rolling(3.0, 120, SEED), terrain.rolling(0.3, 6, SEED + 1))(x, y)


def build(s):
    import noise
    import terrain
    import vegetation as veg
    mossy = lambda x, y, z: np.clip(2.5 * noise.fbm(x, y, 4, 4, 0.5, 3), 0, 1) * 0.6
    terrain.ground(s, height, ['leaves', 'moss'], [mossy], far=1500)
    xs = np.arange(-2, 120, 0.5)
    terrain.ribbon(s, np.stack([xs, path_centre(xs)], 1), 0.9, 'soil', 'path', edge=0.4)
    # the old trees: irregular spacing, never on the path, two close to us framing it
    rng = s.rng('beeches')
    pts = [(6.0, -3.5), (9.0, 4.0)]
    while len(pts) < 55:
        x, y = rng.uniform(2, 160), rng.uniform(-70, 70)
        if abs(y - path_centre(x)) > 2.5 and all(np.hypot(x - a, y - b) > 6 for a, b in pts):
            pts.append((x, y))
    veg.trees(s, 'beech_old', [(x, y, s.z(x, y) - 0.2) for x, y in pts], tag='beech', variants=3)
    off_path = lambda x, y, z: (np.abs(y - path_centre(x)) > 1.2).astype(float)
    veg.scatter(s, 'fern_autumn', 0.25, off_path, near=0.5, far=40, falloff=10, size=0.9, tag='ferns')
    veg.scatter(s, 'dry_grass', 0.6, off_path, near=0.5, far=25, falloff=6, size=0.5)
    veg.scatter(s, 'leaf_litter', 6.0, None, near=0.3, far=30, falloff=5, size=1.0, tilt=0.05, sink=0.0,
                tag='ground')
    logs = [(x, y, s.z(x, y)) for x, y in ((14, -5), (22, 7), (35, -9))]
    terrain.boulders(s, logs, [1.4, 1.0, 1.8], None, 3, 'rocks', 3, 0.5, 'roots')
