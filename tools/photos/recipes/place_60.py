"""Place 60, Sydø Fyr: tall black-and-white lighthouse on a rocky southern islet with
surf; clear night sky at dusk.

From the wet granite of the next skerry we look across a channel of broken water at the
islet: a hump of bare, weed-fringed rock with the tall tower on its crown, painted in
black and white bands, its lantern already lit, the keeper's white house with a red roof
at its foot. The swell breaks white on the islet's rocks and on the boulders at our feet;
the sun has just set behind the islet and the clear sky glows orange low down, deepening
to blue above, a few thin clouds catching the last light."""
import numpy as np

PLACE = 60
TEMPLATE = 'lighthouse-islet-dusk'
SEED = 6060
CAMERA = dict(at=(0.0, 0.0), above=1.7, look=(110.0, 6.0, 14.0), lens=42, fstop=8, focus=100)
SKY = dict(weather='dusk', sun_elevation=-1.5, sun_azimuth=165, cover=0.55, cloud_size=0.45)
FINISH = dict(kelvin=6000, exposure=0.25, contrast=1.08, saturation=1.08, grain=0.016)
ELEMENTS = [
    ('lighthouse', 0.015, ['lighthouse']),
    ('rocky islet', 0.06, ['islet', 'keeper']),
    ('surf', 0.15, ['water']),
    ('dusk sky', 0.25, ['sky']),
]

ISLET = (115.0, 10.0)
DOMES = [  # the islet's granite domes: (x, y, radius, height)
    (115.0, 10.0, 24.0, 11.0), (96.0, -2.0, 22.0, 7.0), (138.0, 22.0, 24.0, 8.0), (130.0, -12.0, 17.0, 5.0),
    (88.0, 24.0, 15.0, 4.0), (150.0, 2.0, 14.0, 4.0),
]


def height(x, y):
    import noise
    hump = np.full(np.shape(x), -9.0)
    for cx, cy, r0, h0 in DOMES:
        r = np.hypot(x - cx, y - cy) / r0
        hump = np.maximum(hump, h0 * (1 - r * r))
    # ledges and joints the weather opened, knuckles of harder rock
    rough = 2.4 * noise.ridged(x, y, 9, 4, 3) + 1.2 * noise.ridged(x, y, 3.5, 3, 8) + 0.4 * noise.fbm(x, y, 1.5, 3, 0.5, 4)
    islet = hump + rough * noise.smoothstep(-3, 2, hump) - 1.0
    # our own skerry: slabs round the camera, falling to the channel
    near = 2.0 * np.exp(-(np.hypot(x - 2, y) / 14.0) ** 2) * (1 + 0.5 * noise.ridged(x, y, 4, 4, 5)) - 1.0
    bed = -7.0 + 6.0 * np.exp(-(np.hypot(x, y) / 30.0) ** 2) + 0.6 * noise.fbm(x, y, 9, 4, 0.5, 7)
    return np.maximum(bed, np.maximum(islet, near))


def build(s):
    import coast
    import buildings as bd
    import materials as mt
    import noise
    import terrain
    import water
    s.height = height
    weed = lambda x, y, z: np.clip(1 - np.abs(z - 0.5) / 1.1, 0, 1)
    wet = lambda x, y, z: np.clip(1 - (z - 0.2) / 2.0, 0, 1) * 0.8
    terrain.ground(s, height, ['granite', 'wet_rock', 'peat'], [wet, weed], far=12000, tag='islet', step_deg=0.16)
    water.water(s, 0.0, 'windy', deep=(0.004, 0.012, 0.018), shallow=(0.02, 0.05, 0.05), shore_foam=3.5,
                shallow_depth=4.0, far=20000, patches=0.6)
    lz = s.z(*ISLET)
    bd.lighthouse(s, (ISLET[0], ISLET[1], lz - 0.4), height=31.0, radius=2.7, top_radius=1.8,
                  bands=((0.025, 0.025, 0.028), 3), colour=(0.66, 0.66, 0.64), lamp_on=True, seed=601)
    hx, hy = ISLET[0] - 14.0, ISLET[1] - 9.0
    bd.house(s, (hx, hy, s.z(hx, hy) - 0.6), 20, width=9, depth=6, floors=1, wall_colour=(0.62, 0.61, 0.57),
             roof='tiles', roof_colour=(0.2, 0.05, 0.03), seed=602, tag='keeper', pitch=42, lit=True)
    granite = mt.stone((0.16, 0.14, 0.13), 'granite', 1.5, 4, lichen=0.25, cracks=0.4, wet=0.8, var=(0.03, 0.25, 0.3))
    rng = s.rng('rocks')
    near = [(x, y) for x, y in zip(rng.uniform(6, 60, 70), rng.uniform(-25, 25, 70))]
    near = [(x, y, s.z(x, y) - 0.3) for x, y in near if s.z(x, y) > -2.5]
    terrain.boulders(s, near, rng.uniform(0.8, 3.2, len(near)), granite, 61, 'islet', 8, 0.55, 'skerry')
    # fallen blocks where the domes meet the sea
    pts = [(x, y) for x, y in zip(rng.uniform(70, 165, 3000), rng.uniform(-35, 50, 3000))]
    foot = [(x, y, s.z(x, y) - 0.3) for x, y in pts if -1.8 < s.z(x, y) < 0.6][:110]
    terrain.boulders(s, foot, rng.uniform(1.2, 4.5, len(foot)), granite, 62, 'islet', 8, 0.6, 'islet_rocks')
