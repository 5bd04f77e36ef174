"""Place 9, Lystslottet Hvidekilde: white rococo summer palace by the bay shore with a
lawn running down to the water; midsummer evening.

We stand on the near shore of the bay and look across the calm evening water, past a
reed bed on a shoal at the left and a moored rowing boat: on the far side a broad lawn runs down to the water's edge, and
above it stands the white summer palace three-quarter on, two storeys of tall windows
under a green copper mansard with dormers, its centre breaking forward under a
pediment with statues along the roof line and a little copper cupola; clumps of old
beeches flank it and woods close the view behind; the low sun from behind our left
shoulder lights the white walls gold and throws the trees' long shadows across the
lawn, and the palace lies mirrored in the water."""
import numpy as np

PLACE = 9
TEMPLATE = 'palace-across-bay'
SEED = 909
CAMERA = dict(at=(0.0, -9.0), above=1.6, look=(68.0, 176.0, 5.0), lens=60, fstop=11, focus=190)
SKY = dict(weather='golden', sun_elevation=6.0, sun_azimuth=-150, cover=0.35, cloud_size=0.9, clarity=0.5)
FINISH = dict(kelvin=7300, exposure=-0.1, contrast=1.0, saturation=1.0)
ELEMENTS = [
    ('white rococo palace', 0.05, ['palace']),
    ('bay water', 0.15, ['water']),
    ('lawn to the water', 0.04, ['lawn']),
]

PALACE = (75.0, 176.0, 58.0, 17.0, 25.0)   # the front's middle x, y, width, depth, turn (degrees)
TERRACE = 6.0                              # the lawn's top, where the palace stands
SHORE = (80.0, 124.0)                      # the far lawn rises from the water between these distances
TURN = np.radians(PALACE[4])               # the far shore runs along the palace front
REEDS = (3.0, 17.0)                        # a shoal with a reed bed in the near water, left


def inland(x, y):
    """Distance across the far shore, measured along the palace front's normal."""
    return -np.sin(TURN) * x + np.cos(TURN) * y


def height(x, y):
    """Our shore rising gently behind us, the bay's bed two and a half metres down, the
    far lawn climbing from the water to the palace's terrace."""
    import noise
    near = 2.9 * noise.smoothstep(8.0, -4.0, y) + 0.03 * np.maximum(0.0, -y)
    far = (TERRACE + 2.5) * noise.smoothstep(SHORE[0], SHORE[1], inland(x, y))
    rough = 0.12 * noise.fbm(x, y, 6.0, 3, 0.5, 9) * noise.smoothstep(2.0, -2.0, y)
    bar = 2.8 * np.exp(-((x - REEDS[0]) ** 2 / 90.0 + (y - REEDS[1]) ** 2 / 40.0))   # the reed bed's shoal
    return -2.5 + near + far + bar + rough + 0.15 * noise.fbm(x, y, 40.0, 3, 0.5, 3)


def build(s):
    import noise
    import palaces
    import terrain
    import water
    s.height = height
    wet = lambda x, y, z: noise.smoothstep(0.5, 0.1, z) * (y < 100)
    stones = lambda x, y, z: noise.smoothstep(0.15, 0.45, noise.fbm(x, y, 1.5, 3, 0.5, 6)) * (y < 100)
    terrain.ground(s, height, ['grass', 'gravel', 'wet_sand'], [stones, wet], far=9000, tag='ground',
                   keep=lambda x, y, z: y < 100)
    terrain.ground(s, height, ['grass'], [], far=9000, tag='lawn', name='lawn', keep=lambda x, y, z: y >= 100)
    water.water(s, 0.0, 'calm', deep=(0.008, 0.016, 0.022), shallow=(0.03, 0.05, 0.04), shore_foam=0.15,
                patches=0.5)
    cx, cy, w, d, turn = PALACE
    x0, y0 = cx - w / 2 * np.cos(TURN), cy - w / 2 * np.sin(TURN)
    palaces.palace(s, (x0, y0, TERRACE + 0.05), turn, width=w, depth=d, floors=2, floor_h=4.7, bays=17, plinth=1.0,
                   wall_colour=(0.66, 0.65, 0.6), stone=(0.62, 0.58, 0.5), roof='mansard', roof_mat='copper',
                   risalit=dict(width=15.0, proj=1.6, bays=5, pediment=3.0, pilasters=True, statues=5, balcony=True),
                   win=(1.35, 2.7), seed=91, tag='palace', cupola=True)
    _park(s)
    _shore(s)


def _park(s):
    """Clumps of old beeches flanking the palace, a line of woods behind, and a few
    lone trees on the lawn throwing their evening shadows down it."""
    import vegetation as veg
    rng = s.rng('park')
    cx, cy, w, d, turn = PALACE
    u, n = np.array([np.cos(TURN), np.sin(TURN)]), np.array([-np.sin(TURN), np.cos(TURN)])
    at = lambda a, b: tuple(np.array([cx, cy]) + a * u + b * n)       # along the front, inland
    clumps = [at(-w / 2 - 16, 6), at(-w / 2 - 32, -2), at(w / 2 + 14, 8), at(w / 2 + 30, 16)]
    pts = [(px + rng.normal(0, 5), py + rng.normal(0, 5)) for px, py in clumps for _ in range(3)]
    pts += [at(a, rng.uniform(35, 80)) for a in np.arange(-w / 2 - 130.0, w / 2 + 150.0, 6.5)]
    pts += [at(-w / 2 - 60, -22), at(w / 2 + 50, -16)]
    veg.trees(s, 'lime', [(x, y, height(np.array(x), np.array(y))) for x, y in pts], height=24.0, variants=2,
              tag='park', size_var=0.2)


def _shore(s):
    """Our own shore: reeds on a shoal out to the left, tussocks on the bank, and a rowing
    boat lying at its mooring."""
    import boats
    import noise
    import vegetation as veg
    boats.boat(s, (16.0, 18.0, 0.0), 35.0, 'rowing', seed=92, hull_colour=(0.09, 0.13, 0.16), tag='boats')
    shoal = lambda x, y, z: noise.smoothstep(-0.6, -0.2, z) * (y > 5.0) * (y < 40.0) * \
        noise.smoothstep(-0.2, 0.2, noise.fbm(x, y, 3.0, 2, 0.5, 2))
    veg.scatter(s, 'reeds', 6.0, shoal, near=10.0, far=60, falloff=30, size=1.1, tag='ground')
    land = lambda x, y, z: noise.smoothstep(0.3, 0.6, z) * (y < 100)
    veg.sward(s, 3.0, land, near=0.4, far=60, falloff=8, height=0.14, colour=(0.06, 0.085, 0.03), dead=0.25)
    veg.scatter(s, 'grass', 2.0, land, near=0.4, far=40, falloff=8, size=0.9)
