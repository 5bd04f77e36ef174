"""Place 18, Kæmpehøjen ved Højby: large grassy bronze-age burial mound in open farmland
with a lone hawthorn; summer evening light.

Across a meadow edged with a barley field we see the great round mound, 40 m across and
7 m high, its sides of long grass and flowers, a lone wind-shaped hawthorn on its
shoulder; the low evening sun from the right rakes across the grass and throws the
mound's long shadow; hedgerows, a farm and a church tower in the far fields."""
import numpy as np

PLACE = 18
TEMPLATE = 'mound-in-farmland'
SEED = 1818
CAMERA = dict(at=(22.0, 0.0), above=1.6, look=(75.0, -8.0, 0.5), lens=35, fstop=11, focus=55)
SKY = dict(weather='broken', sun_elevation=9.0, sun_azimuth=75, cover=0.7, cloud_size=0.7)
FINISH = dict(kelvin=6000, exposure=-0.05, contrast=1.08, saturation=1.02)
ELEMENTS = [
    ('burial mound', 0.06, ['mound']),
    ('hawthorn', 0.005, ['hawthorn']),
    ('farmland', 0.2, ['ground', 'meadow', 'barley']),
]

MOUND = (78.0, -6.0)


def height(x, y):
    import terrain
    return terrain.rolling(2.0, 300, SEED)(x, y)


def build(s):
    import buildings as bd
    import meshes
    import noise
    import terrain
    import vegetation as veg
    barley = lambda x, y, z: (y < -14 - 0.1 * x + 3 * noise.fbm(x, y, 30, 2, 0.5, 2)).astype(float)
    far = lambda x, y, z: ((np.floor((x + 0.4 * y) / 90.0) % 3) == 1).astype(float)
    terrain.ground(s, height, ['grass', 'wheat', 'dry_grass'], [barley, far])
    # the mound itself: a smooth dome with a slightly flattened top, as its own piece
    mx, my = MOUND
    r = np.linspace(0, 24, 60)
    prof = [(rr, 7.2 * np.exp(-2.0 * (rr / 20.0) ** 2.4) - 0.4) for rr in r[::-1]]
    v, f = meshes.lathe(prof[::-1], 96)
    v[:, 2] += 0.15 * noise.fbm(v[:, 0], v[:, 1], 3, 3, 0.5, 5) + height(v[:, 0] + mx, v[:, 1] + my)
    ob = meshes.mesh_object('mound', v, [q[::-1] for q in f], terrain.ground_material(['grass'], 'mound_grass'),
                            tag=s.tag('mound'), smooth=True)
    ob.location = (mx, my, 0)
    on_mound = lambda x, y, z: (np.hypot(x - mx, y - my) < 21).astype(float)
    mound_z = lambda x, y: height(x, y) + np.maximum(7.2 * np.exp(-2.0 * (np.hypot(x - mx, y - my) / 20.0) ** 2.4) - 0.4, 0)
    saved = s.height
    s.height = mound_z
    veg.scatter(s, 'meadow', 6.0, None, near=0.3, far=200, falloff=14, size=1.0, size_var=0.3, tag='meadow')
    veg.scatter(s, 'meadow', 3.0, on_mound, near=30, far=120, falloff=120, size=1.1, size_var=0.3, tag='mound')
    veg.scatter(s, 'flowers_white', 0.6, None, near=0.3, far=60, falloff=8)
    veg.scatter(s, 'flowers_yellow', 0.5, on_mound, near=0.3, far=120, falloff=20)
    veg.scatter(s, 'wheat', 10.0, lambda x, y, z: barley(x, y, z) * (1 - on_mound(x, y, z)), near=0.3, far=150,
                falloff=12, tag='barley')
    veg.trees(s, 'hawthorn', [(mx + 7.0, my + 5.0, mound_z(np.array([mx + 7.0]), np.array([my + 5.0]))[0] - 0.2)],
              height=6.5, variants=1, tag='hawthorn')
    s.height = saved
    rng = s.rng('hedges')
    hedge = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(250, 700, 90), 60 + rng.normal(0, 6, 90))]
    veg.trees(s, 'hawthorn', hedge, height=5.0, tag='hedges')
    bd.church(s, (620.0, 140.0, s.z(620, 140)), -100.0, seed=9, tag='far church')
    bd.house(s, (380.0, -90.0, s.z(380, -90)), -120, width=16, depth=8, floors=1, wall_colour=(0.6, 0.58, 0.52),
             roof='tiles', seed=19, tag='farm')
