"""Place 28, Klitplantagen: pine plantation on old dunes with sandy paths and heather;
quiet summer afternoon.

From the crest of an old dune we look down the sandy footpath that winds over the humps
of the dunes through the plantation: Scots pines planted in rows a century ago, thinned and leaning now, their
rust-red upper trunks lit by the afternoon sun from the left, which throws their
shadows across the path; heather, crowberry and wavy hair-grass on the dune floor,
brown needle litter under the trees, pale loose sand where feet have worn the path."""
import numpy as np

PLACE = 28
TEMPLATE = 'plantation-path'
SEED = 2828
CAMERA = dict(at=(0.0, 0.0), above=1.6, look=(40.0, -3.0, 3.0), lens=30, fstop=8, focus=14)
SKY = dict(weather='fair', sun_elevation=22.0, sun_azimuth=-60, cover=0.35, cloud_size=1.1)
FINISH = dict(kelvin=6800, exposure=-0.35, contrast=1.08, saturation=1.0)
ELEMENTS = [
    ('pines', 0.25, ['pine']),
    ('sandy path', 0.04, ['path']),
    ('heather', 0.08, ['heather', 'ground']),
]

ROW = 4.2          # planting distance of the pines (m)
SAMPLES = 64       # the stand is costly to trace; its fine detail hides the difference


def path_centre(x):
    return 1.6 * np.sin(x / 13.0) - 0.06 * x + 1.0 * np.sin(x / 5.3 + 1.0)


def path_distance(x, y):
    return np.abs(y - path_centre(x))


def height(x, y):
    import noise
    import terrain
    dunes = terrain.dunes(2.6, 34, 0.5, SEED)(x, y) + 0.4 * noise.fbm(x, y, 6, 3, 0.5, SEED + 1)
    # the old dune whose crest we stand on, the path dropping ahead of us
    dunes = dunes + 2.5 * np.exp(-((x + 4) ** 2 + y ** 2) / 150.0)
    # the path is worn a little into the sand
    return dunes - 0.25 * np.exp(-(path_distance(x, y) / 0.9) ** 2)


def plantation(s):
    """Pine positions: the planting grid, jittered, thinned, kept off the path."""
    rng = s.rng('pines')
    gx, gy = np.meshgrid(np.arange(-20, 200, ROW), np.arange(-90, 90, ROW), indexing='ij')
    x = gx.ravel() + rng.normal(0, 0.7, gx.size)
    y = gy.ravel() + rng.normal(0, 0.7, gx.size)
    ang = np.arctan2(y, x)
    keep = (rng.uniform(0, 1, x.size) < 0.72) & (path_distance(x, y) > 3.2) & (np.abs(ang) < 1.2) & (x > 1)
    x, y = x[keep], y[keep]
    return np.stack([x, y, height(x, y)], 1)


def build(s):
    import noise
    import terrain
    import vegetation as veg
    litter = lambda x, y, z: np.clip((path_distance(x, y) - 1.2) / 1.0, 0, 1) * np.clip(
        0.6 + 2.5 * noise.fbm(x, y, 5, 3, 0.5, 3), 0, 1)
    moss = lambda x, y, z: np.clip(noise.fbm(x, y, 3, 3, 0.5, 4) * 3, 0, 1) * litter(x, y, z)
    grass = lambda x, y, z: np.clip(0.5 + 3 * noise.fbm(x, y, 7, 3, 0.5, 6), 0, 1) * litter(x, y, z)
    terrain.ground(s, height, ['sand', 'leaves', 'dry_grass', 'moss'], [litter, grass, moss], far=3000, step_deg=0.3)
    xs = np.arange(-2, 140, 0.5)
    terrain.ribbon(s, np.stack([xs, path_centre(xs)], 1), 1.3, 'sand', 'path', lift=0.015, edge=0.35)
    open_floor = lambda x, y, z: np.clip((path_distance(x, y) - 1.0) / 0.8, 0, 1) * np.clip(
        0.3 + 2.0 * noise.fbm(x, y, 9, 3, 0.5, 5), 0, 1)
    veg.scatter(s, 'heather_spring', 11.0, open_floor, near=0.5, far=120, falloff=9, size=0.9, size_var=0.4,
                tag='heather')
    veg.scatter(s, 'heather', 1.5, open_floor, near=0.5, far=80, falloff=7, size=0.85, tag='heather')
    veg.scatter(s, 'dry_grass', 5.0, lambda x, y, z: np.clip((path_distance(x, y) - 0.6) / 0.5, 0, 1), near=0.4,
                far=90, falloff=8, size=0.6)
    # shed needles and bits of bark drifted over the path's sand
    veg.scatter(s, 'leaf_litter', 1.2, lambda x, y, z: np.clip(path_distance(x, y) / 0.7, 0.15, 1), near=0.5, far=40,
                falloff=6, size=0.6, tag='path')
    veg.trees(s, 'pine_stand', plantation(s), height=16.0, size_var=0.2, tag='pine')
