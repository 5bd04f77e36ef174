"""Place 7, Varnstads Kunstmuseum: stately art museum with a grand stair, sculptures and
a lawn in front; spring afternoon, soft light.

We stand on the lawn before the museum, off to one side of the gravel walk that leads
to it: the long pale-stone building three-quarter on, two storeys of tall windows
between pilasters, its centre a temple front of eight columns under a pediment at the
top of a grand stair as wide as the portico; stone figures on pedestals stand along
the walk and on the lawn, none nearer than thirty metres; young spring leaves on the
beeches either side, the soft afternoon light of broken cloud."""
import numpy as np

PLACE = 7
TEMPLATE = 'museum-across-lawn'
SEED = 707
CAMERA = dict(at=(-31.0, 2.0), above=1.6, look=(6.0, 62.0, 8.5), lens=28, fstop=11, focus=40)
SKY = dict(weather='broken', sun_elevation=34.0, sun_azimuth=-120, cover=0.6, cloud_size=1.0)
FINISH = dict(kelvin=6300, exposure=0.0, contrast=1.0, saturation=1.0)
ELEMENTS = [
    ('art museum and its grand stair', 0.15, ['museum']),
    ('sculptures', 0.004, ['sculptures']),
    ('lawn', 0.12, ['grass', 'ground']),
]

FRONT = (0.0, 60.0)           # the middle of the museum's front wall
WIDTH, DEPTH = 84.0, 30.0
STATUES = [(-6.0, 22.0), (6.0, 22.0), (-6.0, 38.0), (6.0, 38.0), (-20.0, 44.0), (24.0, 30.0)]


def height(x, y):
    import noise
    return 0.2 * noise.fbm(x, y, 50.0, 3, 0.5, 7)


def build(s):
    import noise
    import palaces
    import terrain
    import vegetation as veg
    s.height = height
    terrain.ground(s, height, ['grass'], [], far=6000, tag='ground')
    fx, fy = FRONT
    terrain.ribbon(s, [(fx, -30.0), (fx, fy - 8.0)], 6.0, 'gravel', tag='ground', lift=0.03, edge=0.05)
    terrain.ribbon(s, [(-60.0, fy - 7.0), (60.0, fy - 7.0)], 5.0, 'gravel', tag='ground', lift=0.03, edge=0.05)
    palaces.domed_church(s, (fx - WIDTH / 2, fy, 0.0), 0.0, width=WIDTH, depth=DEPTH, height=16.0, bays=15,
                         columns=8, portico_w=30.0, col_h=11.0, steps=16, step_d=0.45, dome_on=False,
                         wall_colour=(0.6, 0.57, 0.5), stone=(0.62, 0.6, 0.55), win=(1.7, 3.2), seed=71, tag='museum')
    pts = [(x, y, float(height(np.array(x), np.array(y)))) for x, y in STATUES]
    palaces.statues(s, pts, heights=[2.4, 2.4, 2.4, 2.4, 2.8, 2.6], seed=72, tag='sculptures')
    lawn = lambda x, y, z: noise.smoothstep(3.3, 4.2, np.abs(x - fx)) * noise.smoothstep(2.8, 3.6, np.abs(y - fy + 7.0))
    veg.sward(s, 3.5, lawn, near=0.4, far=200, falloff=10, height=0.09, colour=(0.055, 0.1, 0.025), dead=0.08)
    veg.scatter(s, 'flowers_white', 0.5, lawn, near=0.4, far=40, falloff=8, size=0.8)
    rng = s.rng('beeches')
    trees = [(x + rng.normal(0, 2), y + rng.normal(0, 2), 0.0) for x, y in
             ((-27.0, 33.0), (-62.0, 30.0), (-58.0, 78.0), (56.0, 26.0), (66.0, 46.0), (-45.0, 95.0), (40.0, 100.0), (75.0, 80.0))]
    veg.trees(s, 'beech', trees, height=20.0, variants=2, tag='trees', size_var=0.15)
