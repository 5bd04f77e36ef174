"""Place 3, Kræmmertorvet i Varnstad: busy cobbled market square with striped stall
awnings, old gabled merchant houses and a fountain; summer midday.

Standing at one corner of the square we look across it diagonally: tall merchant
houses with stepped and plain gables close the far sides, a stone fountain with a
basin in the middle, rows of market stalls under red-and-white and green-and-white
striped awnings with crates of produce, and people everywhere on the cobbles."""
import numpy as np

PLACE = 3
TEMPLATE = 'market-square'
SEED = 303
CAMERA = dict(at=(9.0, 6.0), above=1.7, look=(40.0, 36.0, 6.0), lens=28, fstop=11, focus=20)
SKY = dict(weather='fair', sun_elevation=55.0, sun_azimuth=150, cover=0.3, cloud_size=1.0)
FINISH = dict(kelvin=6400, exposure=0.0, contrast=1.05, saturation=1.04)
ELEMENTS = [
    ('market stalls', 0.05, ['stalls']),
    ('gabled houses', 0.2, ['houses']),
    ('fountain', 0.005, ['fountain']),
    ('cobbles', 0.1, ['cobbles', 'ground']),
]

SIDE = 60.0          # the square is SIDE x SIDE metres; we stand at its south-west corner

NORTH = [dict(width=w, floors=f, gable='front', stepped=st, wall_colour=c, seed=sd)
         for w, f, st, c, sd in ((7.5, 4, True, (0.42, 0.3, 0.12), 31), (6.5, 3, False, (0.5, 0.46, 0.36), 32),
                                 (8.0, 4, True, (0.24, 0.07, 0.04), 33), (7.0, 3, False, (0.3, 0.35, 0.3), 34),
                                 (9.0, 4, True, (0.5, 0.4, 0.2), 35), (6.0, 3, False, (0.35, 0.12, 0.07), 36),
                                 (7.5, 4, True, (0.55, 0.53, 0.47), 37), (8.0, 3, False, (0.4, 0.26, 0.1), 38))]
EAST = [dict(width=w, floors=f, gable=g, stepped=st, wall_colour=c, seed=sd)
        for w, f, g, st, c, sd in ((9.0, 3, 'side', False, (0.45, 0.4, 0.3), 41), (7.0, 4, 'front', True, (0.22, 0.065, 0.04), 42),
                                   (6.5, 3, 'front', False, (0.5, 0.44, 0.2), 43), (10.0, 3, 'side', False, (0.3, 0.3, 0.28), 44),
                                   (7.0, 4, 'front', True, (0.45, 0.2, 0.1), 45), (8.0, 3, 'front', False, (0.52, 0.5, 0.44), 46),
                                   (9.0, 3, 'side', False, (0.2, 0.24, 0.16), 47))]


def stall(b, at, yaw, stripes):
    """One market stall: a trestle table with crates of produce under a sloping awning."""
    import buildings as bd
    import meshes
    s0 = b.count
    b.box((-1.5, -0.6, 0.8), (1.5, 0.6, 0.85), bd.DOOR)
    for x in (-1.4, 1.4):
        for y in (-0.5, 0.5):
            b.box((x - 0.04, y - 0.04, 0), (x + 0.04, y + 0.04, 0.8), bd.DOOR)
            b.box((x - 0.03, y - 0.03, 0.85), (x + 0.03, y + 0.03, 2.3 + 0.3 * (y < 0)), bd.DOOR)
    b.add([(-1.7, -1.1, 2.2), (1.7, -1.1, 2.2), (1.7, 0.7, 2.65), (-1.7, 0.7, 2.65)], [(0, 1, 2, 3)], stripes)
    b.add([(-1.7, -1.1, 2.2), (1.7, -1.1, 2.2), (1.7, -1.1, 1.95), (-1.7, -1.1, 1.95)], [(0, 1, 2, 3)], stripes)
    for k in range(4):
        x = -1.2 + k * 0.8
        b.box((x - 0.3, -0.45, 0.85), (x + 0.3, 0.45, 1.05), bd.TIMBER)
        v, f = meshes.icosphere(1.0, 1)
        for j in range(10):
            p = np.array([x + 0.22 * np.cos(j * 2.4), 0.3 * np.sin(j * 1.7), 1.1])
            b.add(v * 0.07 + p, f, bd.LAMP + 1 + (k % 3))
    b.transformed(meshes.matrix(at, yaw), s0)


def build(s):
    import buildings as bd
    import figures
    import materials as mt
    import meshes
    import terrain
    flat = lambda x, y: 0.0 * x
    s.height = flat
    terrain.ground(s, flat, ['cobbles'], [], far=2000)
    terrain.cobbles(s, (-5, -5, SIDE, SIDE), flat, far=28, size=0.13)
    bd.row(s, (-4.0, SIDE + 2.0), 0.0, [dict(h, z=0.0) for h in NORTH])
    bd.row(s, (SIDE + 2.0, SIDE + 9.0), -90.0, [dict(h, z=0.0) for h in EAST])
    # the fountain: an octagonal basin and a column with a bowl
    b = meshes.MeshBuilder()
    v, f = meshes.lathe([(4.0, 0), (4.0, 0.7), (3.7, 0.75), (3.6, 0.3), (0.0, 0.3)], 8)
    b.add(v, [q[::-1] for q in f], bd.PLINTH)
    v, f = meshes.lathe([(0.6, 0.3), (0.35, 1.0), (0.3, 2.2), (1.3, 2.5), (1.3, 2.7), (0.25, 2.75), (0.2, 3.6), (0.35, 3.9), (0.0, 4.1)], 16)
    b.add(v, [q[::-1] for q in f], bd.PLINTH)
    v, f = meshes.lathe([(3.65, 0.6), (0.0, 0.6)], 8)
    b.add(v, [q[::-1] for q in f], bd.GLASS)
    mats = bd.house_materials((0.4, 0.38, 0.35), seed=9)
    mats[bd.PLINTH] = mt.stone((0.32, 0.3, 0.27), 'fountain_stone', 1.5, 9, lichen=0.3, wet=0.7)
    mats[bd.GLASS] = mt.plain((0.01, 0.015, 0.015), 0.05, 0.5, 'fountain_water')
    bd.finish_object(b, 'fountain', mats, s, 'fountain', (30.0, 30.0, 0.0), 0.0)
    # two rows of stalls across the square
    b = meshes.MeshBuilder()
    red = 14                 # the two awning materials follow the produce
    for k in range(6):
        stall(b, (16.0 + k * 4.2, 17.0, 0.0), 0.0, red + (k % 2))
    for k in range(5):
        stall(b, (40.0, 14.0 + k * 4.2, 0.0), np.pi / 2, red + ((k + 1) % 2))
    mats = bd.house_materials((0.3, 0.3, 0.3), seed=10)
    mats += [mt.plain((0.5, 0.05, 0.02), 0.5, 0.4, 'apples'), mt.plain((0.35, 0.25, 0.02), 0.5, 0.4, 'pears'),
             mt.plain((0.06, 0.15, 0.03), 0.6, 0.3, 'cabbages'),
             mt.cloth((0.6, 0.58, 0.55), 'awning_red', stripes=((0.45, 0.03, 0.02), 0.25)),
             mt.cloth((0.6, 0.58, 0.55), 'awning_green', stripes=((0.03, 0.2, 0.06), 0.25))]
    bd.finish_object(b, 'stalls', mats, s, 'stalls', (0.0, 0.0, 0.0), 0.0)
    rng = s.rng('crowd')
    crowd = [(rng.uniform(12, 56), rng.uniform(12, 56), 0.0) for _ in range(90)]
    crowd = [p for p in crowd if np.hypot(p[0] - 30, p[1] - 30) > 4.5 and np.hypot(p[0] - 2, p[1] - 2) > 6]
    figures.people(s, crowd, seed=12, variants=12, kinds=('standing', 'walking', 'walking'))
