"""Place 30, Lyngheden ved Hedeby: wide purple heather moor with junipers and a sandy
track; late August, warm sunset.

The track runs from our feet into the moor and bends away to the right; heather in
bloom on both sides, knee-high, junipers standing alone and in small groups, a few
birches far off, the low sun ahead-left gilding the heather tops."""
import numpy as np

PLACE = 30
TEMPLATE = 'moor-track'
SEED = 3030
CAMERA = dict(at=(0.0, 0.0, 1.55), look=(60.0, 4.0, 0.6), lens=32, fstop=11, focus=18)
SKY = dict(weather='fair', sun_elevation=5.0, sun_azimuth=-38, cover=0.32)
FINISH = dict(kelvin=5600, exposure=-0.1, contrast=1.05, saturation=1.0)
ELEMENTS = [
    ('heather', 0.20, ['heather', 'ground']),
    ('junipers', 0.02, ['juniper']),
    ('sandy track', 0.03, ['track']),
    ('sky', 0.15, ['sky']),
]


def track_distance(x, y):
    """Metres from the middle of the track, which bends to the right past 40 m."""
    centre = 1.2 + 0.0009 * np.maximum(x - 25, 0) ** 2 * -1.0 + 0.6 * np.sin(x / 17)
    return np.abs(y - centre)


def build(s):
    import terrain
    import vegetation as veg
    s.height = terrain.add(terrain.rolling(2.5, 350, s.seed), terrain.rolling(0.25, 18, s.seed + 1))
    on_track = lambda x, y, z: (track_distance(x, y) < 1.1 * (1 + x / 300)).astype(float)
    ruts = lambda x, y, z: np.clip(1.3 - track_distance(x, y), 0, 1)
    terrain.ground(s, s.height, ['heath', 'path'], [ruts], name='ground', tag='ground')
    # the track itself, a shade lower, as its own piece so its share can be measured
    heather_mask = lambda x, y, z: np.clip((track_distance(x, y) - 1.3) / 0.6, 0, 1)
    veg.scatter(s, 'heather', 9.0, heather_mask, near=0.4, far=260, falloff=9, size=1.1, size_var=0.35, tag='heather')
    veg.scatter(s, 'dry_grass', 3.0, lambda x, y, z: 1 - heather_mask(x, y, z) * 0.8, near=0.4, far=120,
                falloff=8, size=0.8, tag='track')
    veg.scatter(s, 'grass', 1.5, None, near=0.4, far=60, falloff=6, size=0.7)
    rng = s.rng('junipers')
    pts = []
    for cx, cy, n in ((22, 9, 1), (34, -7, 3), (55, 14, 2), (80, -12, 4), (120, 25, 3), (160, -30, 5), (230, 5, 6)):
        for _ in range(n):
            x, y = cx + rng.normal(0, 3 + cx * 0.03), cy + rng.normal(0, 3 + cx * 0.03)
            pts.append((x, y, s.z(x, y)))
    veg.trees(s, 'juniper', pts, tag='juniper')
    far_birch = [(x, y, s.z(x, y)) for x, y in ((300, 60), (310, 68), (420, -80), (430, -95), (440, -85))]
    veg.trees(s, 'birch', far_birch)
