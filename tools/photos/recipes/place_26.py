"""Place 26, Badestranden ved Vesterhavn: wide sandy bathing beach with colourful
bathing huts and a wooden jetty; hot summer day, blue sea.

Out on the long wooden bathing jetty we look back along its boards to the beach: the
clear blue-green water on both sides, bathers wading in the small surf, the wide pale
sand scattered with towels, a windbreak and parasols, and along the top of the beach,
under the marram of the dunes, the long row of little bathing huts painted blue, red,
yellow, green and white; a hot summer sky with fair-weather clouds."""
import numpy as np

PLACE = 26
TEMPLATE = 'beach-from-jetty'
SEED = 2626
CAMERA = dict(at=(117.5, -75.6, 1.3 + 1.65), look=(90.0, -0.4, 2.6), lens=30, fstop=11, focus=45)
SKY = dict(weather='fair', sun_elevation=52.0, sun_azimuth=140, cover=0.3, cloud_size=0.8)
FINISH = dict(kelvin=6900, exposure=0.3, saturation=1.15, white=2.5)
ELEMENTS = [
    ('bathing huts', 0.03, ['bathing huts']),
    ('sandy beach', 0.08, ['ground']),
    ('blue sea', 0.1, ['water']),
    ('jetty', 0.006, ['jetty']),
]

SHORE = -42.0                # the waterline (y) at mean level
HUTS = ((6.0, 5.5), (150.0, 10.5))    # the row's start and end
JETTY = ((112.0, -36.0), (125.0, -130.0))


def height(x, y):
    import coast
    import noise
    d = y - SHORE                                   # metres above the waterline, up the beach
    beach = 0.04 * d + 0.3 * noise.fbm(x, y, 30, 3, 0.5, SEED)
    bar = -0.6 * np.exp(-((d + 35) / 10) ** 2)      # a trough and a bar out in the shallows
    dunes = 8.0 * noise.smoothstep(12, 30, y) * (0.7 + noise.fbm(x, y, 40, 4, 0.5, SEED + 1))
    trodden = coast.footprints(SEED, 0.35, 0.7, 0.03, near=(20.0, -10.0), radius=45.0)(x, y)
    return np.where(d > 0, beach + dunes + trodden, 0.04 * d + bar)


def build(s):
    import coast
    import figures
    import noise
    import terrain
    import vegetation as veg
    import water
    import waterside
    wet = lambda x, y, z: np.clip(1 - (y - SHORE) / 5.0, 0, 1)
    wrack = lambda x, y, z: np.clip(1 - np.abs(y - SHORE - 9 - 1.5 * noise.fbm(x, y, 20, 3, 0.5, 2)) / 0.8, 0, 1) * 0.5
    import seaside  # noqa: F401  (the trodden beach sand surface)
    grown = lambda x, y, z: np.clip((y - 15) / 6.0, 0, 1) * np.clip(0.35 + 2 * noise.fbm(x, y, 9, 3, 0.5, 4), 0, 1)
    terrain.ground(s, height, ['beach_sand', 'wet_sand', 'peat', 'dry_grass'], [wet, wrack, grown], far=8000,
                   step_deg=0.3)
    water.water(s, 0.0, 'light', deep=(0.008, 0.035, 0.06), shallow=(0.05, 0.14, 0.13), shore_foam=1.5,
                shallow_depth=3.0, patches=0.5)
    dune = lambda x, y, z: np.clip((y - 11) / 3.0, 0, 1) * np.clip(0.3 + 2 * noise.fbm(x, y, 8, 3, 0.5, 3), 0, 1)
    veg.scatter(s, 'marram', 14.0, dune, near=1.0, far=300, falloff=14, size=1.2, size_var=0.4, tilt=0.25)
    waterside.bathing_huts(s, HUTS, seed=26)
    waterside.jetty(s, JETTY[0], JETTY[1], width=1.8, deck=1.3, bed=height, spacing=2.6, seed=261, ladder=True)
    _bathers(s, coast, figures)


def _bathers(s, coast, figures):
    """People on the sand and in the shallows, towels, a windbreak and parasols."""
    rng = s.rng('bathers')
    sand = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(55, 180, 26), rng.uniform(SHORE + 2, 2, 26))]
    wading = [(x, y, -0.35) for x, y in zip(rng.uniform(45, 100, 9), rng.uniform(SHORE - 10, SHORE - 3, 9))]
    figures.people(s, sand, seed=261, variants=8)
    figures.people(s, wading, seed=262, variants=4, kinds=('standing',))
    coast.towels(s, [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(42, 110, 10), rng.uniform(-30, -2, 10))], seed=263)
    coast.windbreak(s, (47.0, -7.0, s.z(47, -7)), 20.0, seed=264)
    for k, (x, y) in enumerate(((52, -20), (66, -8), (84, -26), (105, -14))):
        coast.parasol(s, (x, y, s.z(x, y)), seed=265 + k)
