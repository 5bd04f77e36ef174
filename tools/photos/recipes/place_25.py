"""Place 25, Røgeriet i Vesterhavn: old fish smokehouse with tall white chimneys by the
harbour; late afternoon, smoke drifting.

From the boulders of the harbour's breakwater we look across the still inner basin to
the old smokehouse on the far quay: a long low whitewashed range under red tiles, seen
three-quarter on, its four tall square chimneys standing white against the sky, three
of them smoking, the smoke drifting away to the right in the late warm sun from our right;
fishing cutters and a rowing boat lie along the quay, nets and fish boxes on it, a few
people; the town's roofs behind."""
import numpy as np

PLACE = 25
TEMPLATE = 'smokehouse-across-basin'
SEED = 2525
CAMERA = dict(at=(0.0, 0.0, 2.3), look=(56.0, -18.0, 6.5), lens=42, fstop=11, focus=55)
SKY = dict(weather='golden', sun_elevation=15.0, sun_azimuth=115, cover=0.15, cloud_size=0.8)
FINISH = dict(kelvin=6000, exposure=-0.05, saturation=1.0)
# (the smoke is a volume, which writes no object index, so it cannot be counted here)
ELEMENTS = [
    ('smokehouse', 0.08, ['smokehouse']),
    ('harbour', 0.15, ['water', 'boats', 'cutters', 'quay']),
]

QUAY_X = 44.0              # the far quay's face
QUAY = 1.4
HOUSE = (48.0, -14.0)      # the smokehouse's front left corner


def height(x, y):
    import noise
    ours = 1.2 - 0.25 * x + 0.6 * noise.fbm(x, y, 6, 3, 0.5, SEED)
    far = np.where(x > QUAY_X, QUAY + 0.05 * np.maximum(x - 80, 0), -3.0)
    return np.maximum(ours, far)


def build(s):
    import boats
    import buildings as bd
    import figures
    import harbour
    import monuments
    import terrain
    import vegetation as veg
    import water
    terrain.ground(s, height, ['gravel', 'cobbles'], [lambda x, y, z: (x > QUAY_X) * 1.0], far=5000, step_deg=0.3)
    water.water(s, 0.0, 'light', deep=(0.008, 0.016, 0.018), shallow=(0.02, 0.03, 0.025), shore_foam=0.1,
                shallow_depth=1.0, patches=0.6)
    bd.quay(s, (QUAY_X, 120), (QUAY_X, -120), QUAY, seed=251, ladder=True)
    # the breakwater's boulders we stand on, wet and weedy low down
    rng = s.rng('breakwater')
    rocks = [dict(at=(x, y, min(0.3, float(height(np.array([x]), np.array([y]))[0]))),
                  size=(w, w * rng.uniform(0.6, 0.9), w * rng.uniform(0.5, 0.8)), turn=rng.uniform(0, 180),
                  boxy=rng.uniform(0.3, 0.6), cuts=3, rough=0.08, sink=0.3)
             for x, y, w in zip(rng.uniform(1.5, 7, 30), rng.uniform(-9, 9, 30), rng.uniform(0.6, 1.8, 30))]
    monuments.stones(s, rocks, monuments.granite((0.14, 0.13, 0.12), 'breakwater_granite', 25, lichen=0.3, moss=0.6),
                     25, 'rocks', 'breakwater')
    house, mouths = harbour.smokehouse(s, (HOUSE[0], HOUSE[1], QUAY - 0.05), -62.0, length=24.0, depth=8.0, seed=25)
    for k, m in enumerate(mouths):
        if k in (0, 1, 3):
            harbour.smoke(s, m, 285.0 + 6 * k, length=36.0, rise=6.0, seed=250 + k, density=8.0,
                          colour=(0.9, 0.89, 0.87), puffs=26, glow=1.5, thin=0.85, spread=3.5, start=1.3)
    harbour.fishing_cutter(s, (38.5, -28.0, 0.0), 95.0, 13.0, (0.04, 0.05, 0.06), seed=252)
    harbour.fishing_cutter(s, (39.5, 6.0, 0.0), 80.0, 11.0, (0.45, 0.1, 0.05), seed=253, house=(0.55, 0.5, 0.42))
    harbour.net_heap(s, (QUAY_X + 2.2, -8.0, QUAY), 1.0, (0.05, 0.12, 0.07), seed=258, facing=20)
    harbour.gulls(s, [(QUAY_X + 0.6, -12.0, QUAY), (QUAY_X + 0.5, 1.5, QUAY)], seed=259)
    boats.boat(s, (37.0, 24.0, 0.0), 70.0, 'rowing', 4.5, (0.3, 0.35, 0.33), seed=254)
    bd.props(s, 'crate', [(QUAY_X + 2.5, y, QUAY) for y in (-4.0, -3.3, 12.0, 12.6)], seed=255)
    bd.props(s, 'barrel', [(QUAY_X + 3.0, 14.0, QUAY), (QUAY_X + 3.6, 14.5, QUAY)], seed=256)
    figures.people(s, [(QUAY_X + 4, 2.0, QUAY), (QUAY_X + 6, 9.0, QUAY), (QUAY_X + 3, 18.0, QUAY)], seed=257,
                   variants=3, kinds=('standing', 'walking'))
    town = [dict(width=rng.uniform(7, 11), floors=int(rng.integers(1, 3)), seed=2580 + k,
                 wall_colour=[(0.55, 0.42, 0.18), (0.62, 0.6, 0.55), (0.35, 0.1, 0.05)][k % 3]) for k in range(10)]
    town2 = [dict(width=rng.uniform(8, 14), floors=int(rng.integers(1, 3)), seed=2600 + k,
                  wall_colour=[(0.6, 0.58, 0.52), (0.4, 0.14, 0.06), (0.5, 0.4, 0.2)][k % 3]) for k in range(8)]
    bd.row(s, (92.0, 60.0), -90, town, gap=1.0)
    bd.row(s, (96.0, -50.0), -90, town2, gap=1.5)
    veg.trees(s, 'lime', [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(85, 130, 8), rng.uniform(-60, 60, 8))],
              height=12.0, variants=2)
