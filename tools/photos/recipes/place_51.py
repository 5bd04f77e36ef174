"""Place 51, Fjeldsøen: blue mountain lake under rocky slopes with a rowing boat; still
summer morning.

From the boulders of the lake's south shore we look out over the still water: a red-
brown rowing boat with its oars shipped lies a little way out, its reflection under it;
across the lake the slopes rise steeply, scattered spruce and pine on the lower
ground, grey rock faces and scree above, a last patch of snow in a high gully, all
mirrored in the dark blue lake, a morning breeze ruffling the water in patches
and slicks; heather, grass and lichened stones at our feet, the sun low from the right."""
import numpy as np

PLACE = 51
TEMPLATE = 'mountain-lake-boat'
SEED = 5151
CAMERA = dict(at=(0.0, 0.0), above=1.6, look=(20.0, 120.0, 12.0), lens=30, fstop=11, focus=35)
SKY = dict(weather='fair', sun_elevation=20.0, sun_azimuth=75, cover=0.3, cloud_size=0.6, clarity=0.7)
FINISH = dict(kelvin=6200, exposure=0.0, contrast=1.04, saturation=1.0, haze_distance=60000)
ELEMENTS = [
    ('mountain lake', 0.15, ['water']),
    ('rowing boat', 0.002, ['boat']),
    ('rocky slopes', 0.20, ['slopes', 'stones']),
]

LAKE = (20.0, 205.0, 190.0, 195.0)       # centre x, y and the radii of the lake's ellipse


def lake_out(x, y):
    """Metres outside the lake's shore (negative over the water), the shore wandering."""
    import noise
    cx, cy, rx, ry = LAKE
    r = np.hypot((x - cx) / rx, (y - cy) / ry)
    return (r - 1.0) * min(rx, ry) + 18.0 * noise.fbm(x, y, 90, 3, 0.5, SEED)


def height(x, y):
    import noise
    d = lake_out(x, y)
    out = np.maximum(d, 0)
    slope = 0.6 + 0.05 * out + 420.0 * noise.smoothstep(10, 650, out) * (0.6 + 0.4 * noise.ridged(x, y, 420, 5, SEED + 1))
    rough = (3.0 * noise.ridged(x, y, 40, 4, SEED + 2) + 1.0 * noise.fbm(x, y, 8, 3, 0.5, SEED + 3)) * noise.smoothstep(0, 30, out)
    lake = -0.4 - 0.08 * np.minimum(-d, 200)
    return np.where(d > 0, slope + rough, lake)


def build(s):
    import mountains  # noqa: F401  (adds the far rock surface 'crag')
    import noise
    import terrain
    import water
    s.height = height
    rock = lambda x, y, z: np.clip((z - 70 - 60 * noise.fbm(x, y, 60, 4, 0.5, 7)) / 25, 0, 1)
    scree = lambda x, y, z: np.clip(noise.ridged(x, y, 25, 3, 8) - 0.55, 0, 1) * 2.5 * (z > 40)
    snow = lambda x, y, z: np.clip((z - 390 - 50 * noise.fbm(x, y, 80, 4, 0.5, 9)) / 15, 0, 1) * \
        np.clip(4 * noise.fbm(x, y, 120, 3, 0.5, 10) - 0.4, 0, 1)
    wet = lambda x, y, z: np.clip(1 - (z - 0.05) / 0.5, 0, 1)
    terrain.ground(s, height, ['heath', 'gravel', 'crag', 'snow'], [wet, lambda x, y, z: np.maximum(rock(x, y, z), scree(x, y, z)), snow],
                   far=9000, tag='slopes', step_deg=0.2)
    water.water(s, 0.0, 'breezy', deep=(0.004, 0.011, 0.02), shallow=(0.03, 0.045, 0.04), shore_foam=0.0,
                shallow_depth=1.2, far=3000, patches=0.8, kind='lake')
    _shore(s)
    _trees(s)
    _boat(s)


def _shore(s):
    import granite
    import noise
    import terrain
    import vegetation as veg
    rng = s.rng('stones')
    stone = granite.granite_stone()
    pts = [(x, y) for x, y in zip(rng.uniform(-25, 45, 500), rng.uniform(-4, 40, 500))]
    pts = [(x, y, s.z(x, y) - 0.15) for x, y in pts if -1.0 < s.z(x, y) < 4 and np.hypot(x, y) > 2.5]
    terrain.boulders(s, pts[:160], rng.lognormal(-0.4, 0.6, 160).clip(0.25, 2.4), stone, 511, 'stones', 8, 0.6, 'shore_stones')
    land = lambda x, y, z: (z > 0.35) * np.clip(2 * noise.fbm(x, y, 3, 3, 0.5, 4) + 0.8, 0, 1) * (z < 30)
    veg.scatter(s, 'heather_spring', 5.0, land, near=0.4, far=120, falloff=10, size=0.9, tag='slopes')
    veg.scatter(s, 'dry_grass', 6.0, land, near=0.4, far=120, falloff=10, size=0.9, tag='slopes')
    veg.scatter(s, 'cotton_grass', 0.6, land, near=0.4, far=40, falloff=8, size=0.9, tag='slopes')


def _trees(s):
    import vegetation as veg
    rng = s.rng('trees')
    pts = []
    for _ in range(6000):
        x, y = rng.uniform(-500, 600), rng.uniform(0, 1100)
        z = s.z(x, y)
        d = lake_out(np.array([x]), np.array([y]))[0]
        if 4 < d and 1.5 < z < 90 - 40 * rng.uniform() and np.hypot(x, y) > 30 and len(pts) < 180:
            pts.append((x, y, z))
    veg.trees(s, 'spruce', pts[::2], variants=2, tag='slopes')
    veg.trees(s, 'pine', pts[1::2], variants=2, tag='slopes')


def _boat(s):
    import boats
    boats.boat(s, (6.0, 19.0, 0.0), 62.0, 'rowing', 4.3, (0.16, 0.045, 0.025), seed=512, tag='boat')
