"""Place 27, Sømandskirken i Vesterhavn: white seamen's church with a ship model and a
tall tower above the fishing town; Sunday morning, sunny.

From the granite quay of the inner harbour we look across the basin, where the fishing
cutters lie still for Sunday, to the fishing town climbing the slope beyond: rows of
low houses in ochre, white and red under tile roofs, and above them on the crest the
white seamen's church, its tall tower and slender spire crowned by a gilded ship for a
weathervane, the sailors' own sign; a few people in their Sunday clothes on the quay;
bright morning sun from behind us on the right."""
import numpy as np

PLACE = 27
TEMPLATE = 'church-above-harbour-town'
SEED = 2727
CAMERA = dict(at=(0.0, -60.0, 1.5 + 1.65), look=(96.0, 2.0, 25.0), lens=38, fstop=11, focus=60)
SKY = dict(weather='fair', sun_elevation=32.0, sun_azimuth=130, cover=0.35, cloud_size=0.8)
FINISH = dict(kelvin=6400, exposure=0.0, saturation=1.02)
ELEMENTS = [
    ('seamen\'s church', 0.035, ['church', 'vane']),
    ('fishing town', 0.15, ['houses']),
    ('harbour', 0.1, ['water', 'boats', 'cutters', 'quay']),
]

QUAY = 1.5                  # the quays stand this high over the water
NEAR, FAR = 3.0, 34.0       # the basin's two quay faces (x)
CHURCH = (104.0, 2.0)       # the tower's front left corner


def height(x, y):
    import noise
    slope = QUAY + 0.26 * np.maximum(x - FAR - 4, 0) + 0.6 * noise.fbm(x, y, 40, 3, 0.5, SEED)
    crest = 3.0 * np.exp(-((x - 111) ** 2 + (y - 8) ** 2) / 900.0)
    land = np.minimum(slope + crest, 26.0)
    basin = (x > NEAR) & (x < FAR)
    return np.where(basin, -3.0, np.where(x <= NEAR, QUAY, land))


def town(s):
    """The houses on the slope: rows along the contour with lanes between, fronts to
    the harbour, turned a little each, their colours the town's."""
    rng = s.rng('town')
    colours = [(0.55, 0.4, 0.16), (0.64, 0.62, 0.57), (0.35, 0.09, 0.05), (0.6, 0.5, 0.22), (0.62, 0.6, 0.55),
               (0.42, 0.2, 0.1), (0.5, 0.45, 0.35), (0.66, 0.64, 0.6)]
    out = []
    for row, x in enumerate((44.0, 57.0, 70.0, 83.0, 96.0, 112.0, 126.0)):
        y = -70.0 + rng.uniform(0, 8)
        while y < 80:
            w = rng.uniform(7, 12)
            if abs(y - CHURCH[1] - 12) > 20 or x < CHURCH[0] - 30:
                out.append(dict(at=(x + rng.normal(0, 1.5), y), facing=-90 + rng.normal(0, 6), width=w,
                                depth=rng.uniform(6, 8), floors=int(rng.integers(1, 3)),
                                wall_colour=colours[int(rng.integers(len(colours)))], seed=2700 + len(out),
                                brick=rng.uniform() < 0.15))
            y += w + rng.uniform(0.5, 6)
    return out


def build(s):
    import boats
    import buildings as bd
    import churches
    import figures
    import harbour
    import math
    import terrain
    import vegetation as veg
    import water
    terrain.ground(s, height, ['cobbles', 'grass'], [lambda x, y, z: (x > FAR + 2) * 0.8], far=5000, step_deg=0.3)
    water.water(s, 0.0, 'light', deep=(0.008, 0.016, 0.018), shallow=(0.01, 0.02, 0.02), region=(NEAR - 1, -300, FAR + 1, 300),
                patches=0.5)
    terrain.cobbles(s, (-20, -40, NEAR - 0.9, 40), height, far=30)
    bd.quay(s, (NEAR, -200), (NEAR, 200), QUAY, seed=271)
    bd.quay(s, (FAR, 200), (FAR, -200), QUAY, seed=272, ladder=False)
    grass = lambda x, y, z: (x > FAR + 3) * 1.0
    veg.sward(s, 2.5, grass, far=400, falloff=60, height=0.12, colour=(0.06, 0.09, 0.035), dead=0.25, tag='ground',
              name='town_turf')
    for h in town(s):
        x, y = h.pop('at')
        bd.house(s, (x, y, s.z(x, y) - 0.3), h.pop('facing'), pitch=48, roof='tiles', plinth=0.5, cornice=False, **h)
    cz = s.z(CHURCH[0] + 10, CHURCH[1] + 4)
    facing = -115.0
    bd.church(s, (CHURCH[0], CHURCH[1], cz - 0.5), facing, length=22.0, width=9.0, wall_h=7.0, tower_h=21.0,
              tower_w=6.0, wall_colour=(0.7, 0.69, 0.65), roof='slate', stepped=False, spire=15.0, seed=27,
              roof_colour=(0.05, 0.055, 0.06))
    a = math.radians(facing)
    tx, ty = 3.0, 1.5 + 3.0                       # the tower's middle in the church's own frame
    apex = (CHURCH[0] + tx * math.cos(a) - ty * math.sin(a), CHURCH[1] + tx * math.sin(a) + ty * math.cos(a),
            cz - 0.5 + 21.0 + 15.0)
    churches.vane(s, apex, 'ship', length=2.2, tag='vane', seed=27)
    harbour.fishing_cutter(s, (29.0, -44.0, 0.0), 88.0, 13.0, (0.05, 0.12, 0.22), seed=273)
    harbour.fishing_cutter(s, (29.0, -26.0, 0.0), 94.0, 12.0, (0.45, 0.09, 0.04), seed=274, house=(0.55, 0.5, 0.4))
    harbour.net_heap(s, (37.5, -36.0, s.z(37.5, -36.0)), 1.0, (0.05, 0.12, 0.07), seed=277, facing=30)
    harbour.fish_boxes(s, [(38.0, -31.0, s.z(38.0, -31.0)), (38.6, -30.2, s.z(38.6, -30.2))], seed=278)
    harbour.gulls(s, [(36.0, -40.0, s.z(36.0, -40.0)), (35.4, -22.0, s.z(35.4, -22.0))], seed=279)
    boats.boat(s, (17.0, -47.0, 0.0), 60.0, 'rowing', 4.5, (0.3, 0.32, 0.3), seed=275)
    rng = s.rng('people')
    walkers = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(36, 41, 6), rng.uniform(-40, 5, 6))]
    figures.people(s, walkers, seed=276, variants=5, kinds=('walking', 'standing'))
    trees = [(x, y, s.z(x, y)) for x, y in zip(rng.uniform(100, 160, 18), rng.uniform(-60, 80, 18))]
    veg.trees(s, 'lime', trees, height=13.0, variants=2)
