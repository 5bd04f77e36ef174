"""Place 38, Sejlbådene på Store Sø: white sailing boats on a wide lake with wooded
shores; breezy summer afternoon.

From the stony bank at the lake's western end we look out over the wide water: a
breeze from the left ruffles it into short waves with the odd white crest, five or six
white sloops heel under full sail at different distances, the nearest a stone's throw
off; a wooded headland reaches in from the left and the far shore is a long low line
of beech woods with dark spruce among them under fair-weather clouds."""
import numpy as np

PLACE = 38
TEMPLATE = 'lake-sailing-boats'
SEED = 3838
CAMERA = dict(at=(0.0, 0.0), above=1.7, look=(200.0, -10.0, 2.0), lens=45, fstop=11, focus=60)
SKY = dict(weather='breezy', sun_elevation=42.0, sun_azimuth=-120, cover=0.45, cloud_size=0.9)
FINISH = dict(kelvin=6500, exposure=0.0, contrast=1.06, saturation=1.05)
ELEMENTS = [
    ('sailing boats', 0.025, ['boats']),
    ('lake', 0.3, ['water']),
    ('wooded shores', 0.05, ['beech', 'spruce']),
]

# the boats: (x, y, heading, length, heel, seed)
BOATS = [
    (62.0, -9.0, 215.0, 8.0, 1.2, 381),
    (150.0, 22.0, 200.0, 9.0, 1.0, 382),
    (260.0, -70.0, 240.0, 8.5, 1.1, 383),
    (420.0, 40.0, 195.0, 10.0, 0.9, 384),
    (560.0, -160.0, 230.0, 9.0, 1.0, 385),
    (700.0, -20.0, 210.0, 9.5, 0.8, 386),
]


def land(x, y):
    """How far inland a point is (metres, < 0 in the lake): our bank, the wooded
    headland from the left and the far shore."""
    import noise
    ours = 1.5 - x + 2 * noise.fbm(x, y, 10, 3, 0.5, SEED)
    far = x - (1150 + 120 * noise.fbm(x, y, 600, 3, 0.5, SEED + 1))
    t = np.clip(((x - 260) * 100 + (y - 420) * -270) / (100 ** 2 + 270 ** 2), 0, 1)
    head = 70 - np.hypot(x - (260 + 100 * t), y - (420 - 270 * t)) + 25 * noise.fbm(x, y, 80, 3, 0.5, SEED + 2)
    return np.maximum(np.maximum(ours, far), head)


def height(x, y):
    import noise
    d = land(x, y)
    hills = 35 * noise.smoothstep(0, 300, d) * (0.7 + noise.fbm(x, y, 500, 4, 0.5, SEED + 3))
    hills += 70 * noise.smoothstep(800, 2500, d) * (0.6 + 1.5 * noise.fbm(x, y, 900, 4, 0.5, SEED + 4))
    return np.where(d > 0, 0.3 + 2.0 * noise.smoothstep(0, 25, d) + hills, -4.0 * noise.smoothstep(0, -30, d) + 0.3)


def build(s):
    import boats
    import terrain
    import vegetation as veg
    import water
    import waterside
    wet = lambda x, y, z: np.clip(1 - (z - 0.1) / 0.5, 0, 1)
    terrain.ground(s, height, ['grass', 'gravel'], [wet], far=8000, step_deg=0.3)
    water.water(s, 0.0, 'chop', deep=(0.008, 0.02, 0.026), shallow=(0.03, 0.045, 0.035), shore_foam=0.3,
                shallow_depth=1.5, far=8000)
    rng = s.rng('stones')
    bank = lambda x, y, z: np.clip(1 - np.abs(z - 0.25) / 0.35, 0, 1)
    stones = veg.scatter_points(s, 6.0, bank, near=1.0, far=40, falloff=6, seed_name='stones')
    terrain.boulders(s, stones, rng.uniform(0.08, 0.45, len(stones)), None, 38, 'stones', 6, 0.6, 'stones')
    veg.scatter(s, 'reeds', 5.0, lambda x, y, z: bank(x, y, z) * (y > 4), near=1.0, far=40, falloff=8, size=0.8)
    veg.sward(s, 3.0, lambda x, y, z: np.clip((z - 0.5) / 0.3, 0, 1), far=200, falloff=8, height=0.14)
    for x, y, hd, ln, heel, seed in BOATS:
        boats.boat(s, (x, y, 0.0), hd, 'sloop', ln, (0.62, 0.62, 0.6), seed=seed, heel=heel,
                   sail_colour=(0.72, 0.71, 0.68), tag='boats')
    # the crews in the cockpits of the two nearest boats (a boat's origin is its stern)
    import figures
    crew = []
    for (x, y, hd, ln, _, _), along, side in ((BOATS[0], 0.7, 0.35), (BOATS[0], 0.3, -0.4), (BOATS[1], 0.6, 0.2)):
        a = np.radians(hd)
        crew.append((x + along * np.cos(a) - side * np.sin(a), y + along * np.sin(a) + side * np.cos(a), 0.45))
    figures.people(s, crew, seed=38, variants=3, kinds=('standing',), facing=30, tag='boats')
    import noise
    woods = lambda x, y, z: (land(x, y) > 12) * (noise.fbm(x, y, 400, 4, 0.5, 5) > -0.12) * 1.0
    pts = veg.forest_points(s, 0.01, woods, near=150, far=3500, name='woods')
    conifer = rng.uniform(0, 1, len(pts)) < 0.3
    veg.trees(s, 'beech', pts[~conifer], height=24.0, variants=2)
    veg.trees(s, 'spruce', pts[conifer], height=22.0, variants=2)
    # the club's landing stage reaching out from our bank on the left
    waterside.jetty(s, (-3.0, 4.5), (24.0, 4.0), width=1.5, deck=0.6, bed=height, seed=38)
