"""Place 66, Klinten ved Kalkvig: steep chalk cliff with a wooden staircase down to the
beach; sunny morning.

From the flint-pebble beach we look along the foot of the white cliff: 35 m of chalk,
streaked and banded with flint, a fringe of turf and bushes along the brink. Where the
cliff has slumped into a steep grassy slope a long wooden staircase zig-zags down from
the top in straight flights with landings, posts and handrails, to the beach; the low
morning sun comes in from the sea on our left and lights the chalk, the sea lies calm and
turquoise over the chalk shallows."""
import numpy as np

PLACE = 66
TEMPLATE = 'cliff-staircase'
SEED = 6666
CAMERA = dict(at=(-30.0, 20.0), above=1.65, look=(18.0, 10.0, 11.0), lens=30, fstop=10, focus=48)
SKY = dict(weather='fair', sun_elevation=24.0, sun_azimuth=-75, cover=0.58, cloud_size=0.55, clarity=0.7)
FINISH = dict(kelvin=6300, exposure=-0.1, contrast=1.05, saturation=1.04)
ELEMENTS = [
    ('chalk cliff', 0.2, ['cliff']),
    ('wooden staircase', 0.015, ['staircase']),
    ('beach', 0.08, ['ground', 'pebbles']),
    ('sea', 0.04, ['water']),
]

TOP = 35.0                      # the cliff top's height
STAIR = 20.0                    # the staircase's middle (x)


def foot(x):
    """The cliff foot's y at x (the land at smaller y, the sea at larger)."""
    import noise
    return -0.04 * x + 5 * noise.fbm(x, 0 * x, 90, 4, 0.5, 11)


def height(x, y):
    import noise
    d = foot(x) - y                                     # metres landward of the foot
    beach = 1.8 + 0.08 * d - 1.5 * noise.smoothstep(-18, -40, d)
    land = TOP + 2 * noise.fbm(x, y, 200, 4, 0.5, 2)
    return np.where(d < 1.0, beach, land)


def build(s):
    import coast
    import materials as mt
    import noise
    import terrain
    import vegetation as veg
    import water
    s.height = height
    turf = lambda x, y, z: noise.smoothstep(4.0, 8.0, z)
    wet = lambda x, y, z: np.clip(1 - np.abs(z - 0.15) / 0.5, 0, 1) * 0.6
    terrain.ground(s, height, ['gravel', 'wet_sand', 'grass'], [wet, turf], far=9000)
    water.water(s, 0.0, 'breezy', deep=(0.005, 0.03, 0.05), shallow=(0.05, 0.2, 0.17), shore_foam=0.8,
                shallow_depth=4.0, far=20000, patches=0.6)
    chalk = mt.stone((0.66, 0.66, 0.62), 'chalk', 0.25, 3, lichen=0.1, rough=0.9, strata=0.0, streaks=1.0, flint=1.4)
    xs = np.arange(-400.0, 900.0, 2.0)
    plan = np.stack([xs, foot(xs)], 1)[::-1]
    tops = lambda sd: TOP - 1.0 + 1.5 * np.sin(sd / 37.0)
    terrain.cliff_face(s, plan, tops, base=-2.0, material=chalk, rough=3.2, seed=7, step=0.5, strata=0.6)
    _stairs(s)
    _plants_and_stones(s, chalk)


def _stairs(s):
    """Flights of 5.5 m drop each, zig-zagging 13 m to and fro in front of the face,
    from a landing on the brink down to the shingle."""
    import coast
    out = 3.2                                            # metres seaward of the foot line
    pts = []
    for i, z in enumerate(np.linspace(TOP + 0.3, 2.4, 7)):
        x = STAIR + (-6.5 if i % 2 == 0 else 6.5)
        y = float(foot(np.array([x]))[0]) + out - (6.5 if i == 0 else 0.0)
        pts.append((x, y, z))
    coast.staircase(s, pts, width=1.2, seed=661, wall=(0.04, -1.0), reach=4.0, colour=(0.3, 0.25, 0.19))


def _plants_and_stones(s, chalk):
    import noise
    import terrain
    import vegetation as veg
    rng = s.rng('stones')
    brink = [(x, float(foot(np.array([x]))[0]) - rng.uniform(2, 18)) for x in rng.uniform(-300, 600, 260)]
    brink = [(x, y, s.z(x, y)) for x, y in brink]
    veg.trees(s, 'hawthorn', brink, height=3.5, variants=2, tag='bushes')
    shingle = lambda x, y, z: (y > foot(x) + 0.5) * (z > -0.3)
    pts = veg.scatter_points(s, 160.0, shingle, near=0.4, far=120, falloff=8, seed_name='pebbles')
    import materials as mt
    terrain.boulders(s, pts, rng.uniform(0.04, 0.16, len(pts)), mt.stone((0.2, 0.19, 0.18), 'pebble', 6.0, 4,
                     lichen=0.0, var=(0.04, 0.35, 0.55)), 4, 'pebbles', 8, 0.55, 'pebbles')
    blocks = [(x, float(foot(np.array([x]))[0]) + rng.uniform(1, 7), 0.4) for x in rng.uniform(-60, 260, 34)]
    blocks = [b for b in blocks if abs(b[0] - STAIR) > 9]
    terrain.boulders(s, blocks, rng.uniform(0.8, 3.0, len(blocks)), chalk, 6, 'cliff', 6, 0.7, 'blocks')
