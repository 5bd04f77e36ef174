"""Place 11, Fiskerlejet Skarvvig: small fishing village with tarred wooden boats pulled
up on the beach and red cottages; early morning, calm sea.

On the beach below the village we look along the shore: black tarred clinker boats lie
hauled up on the shingle on wooden rollers, a couple turned over, nets and fish boxes
by them; behind, low cottages washed ox-blood red with white window frames and tiled
roofs stand along the top of the beach; the sea lies nearly still and pale in the early
light, a rowing boat moored a little way out."""
import numpy as np

PLACE = 11
TEMPLATE = 'boats-hauled-on-beach'
SEED = 1111
CAMERA = dict(at=(-24.0, -9.5), above=1.4, look=(40.0, 6.0, 2.5), lens=32, fstop=9, focus=20)
SKY = dict(weather='fair', sun_elevation=8.0, sun_azimuth=-70, cover=0.5, cloud_size=0.8)
FINISH = dict(kelvin=6200, exposure=0.0, contrast=1.05, saturation=1.0)
ELEMENTS = [
    ('tarred boats on the beach', 0.03, ['boats']),
    ('red cottages', 0.05, ['cottages']),
    ('calm sea', 0.03, ['water']),
]


def height(x, y):
    import noise
    d = y + 12.0 + 3 * noise.fbm(x, 0 * x, 60, 3, 0.5, 2)     # metres up the beach from the waterline
    return np.where(d > 0, np.minimum(0.06 * d, 1.2) + 0.9 * noise.smoothstep(22, 30, d), 0.04 * d)


def build(s):
    import boats
    import buildings as bd
    import noise
    import terrain
    import vegetation as veg
    import water
    wet = lambda x, y, z: np.clip(1 - z / 0.3, 0, 1)
    turf = lambda x, y, z: (z > 1.6).astype(float)
    terrain.ground(s, height, ['gravel', 'wet_sand', 'grass'], [wet, turf], far=8000, tag='ground')
    water.water(s, 0.0, 'calm', deep=(0.01, 0.02, 0.025), shallow=(0.04, 0.06, 0.05), shore_foam=0.3)
    rng = s.rng('shingle')
    pts = veg.scatter_points(s, 300.0, lambda x, y, z: (z > 0.02) * (z < 1.5), near=0.4, far=50, falloff=5,
                             seed_name='shingle')
    import materials as mt
    shingle = mt.stone((0.12, 0.115, 0.11), 'shingle', 6.0, 2, lichen=0.0, var=(0.06, 0.4, 0.6), cracks=0.2)
    terrain.boulders(s, pts, rng.uniform(0.03, 0.1, len(pts)), shingle, 2, 'ground', 6, 0.5, 'shingle')
    tar = (0.018, 0.016, 0.014)
    for i, (x, y, yaw) in enumerate(((-13, -2.5, 75), (-8, -1.0, 80), (-2, -2.0, 70), (5, 0.0, 85), (12, -1.0, 72), (21, 1.0, 80))):
        z = s.z(x, y) + 0.35
        boats.boat(s, (x, y, z), yaw, 'rowing', 5.5 + 0.5 * (i % 2), tar, seed=20 + i, tag='boats', heel=0.15 * (i % 3 - 1))
    boats.boat(s, (40, -40, 0.0), 30, 'rowing', 4.5, (0.3, 0.26, 0.2), seed=30, tag='boats')
    bd.props(s, 'crate', [(-5, -4.5, s.z(-5, -4.5)), (-4.2, -5.0, s.z(-4.2, -5.0)), (9, -3.5, s.z(9, -3.5))], seed=31, tag='boats')
    red = [(0.22, 0.045, 0.03), (0.26, 0.06, 0.035), (0.2, 0.04, 0.03), (0.5, 0.47, 0.4), (0.24, 0.05, 0.03)]
    houses = [dict(width=9.0 + (k % 2) * 2, depth=6.5, floors=1, floor_h=2.6, wall_colour=red[k % len(red)], roof='tiles',
                   pitch=48, seed=40 + k, frame=(0.62, 0.62, 0.6), plinth=0.4, cornice=False, win=(0.9, 1.1), z=2.0)
               for k in range(6)]
    bd.row(s, (-30.0, 22.0), 0.0, houses, gap=4.0, tag='cottages')
    veg.scatter(s, 'meadow', 4.0, turf, near=0.4, far=120, falloff=12, size=0.9)
    veg.trees(s, 'hawthorn', [(x, 34, s.z(x, 34)) for x in (8, 30, 52, 75)], height=5.0, tag='gardens')
