"""Composes one photo scene as a POV-Ray file: light, sky, haze, terrain, objects.

A Scene is filled by the kind functions of kinds.py from one recipe and written
out with `write`. World units are metres, y is up, the sea lies at y = 0.
"""
import math
import numpy as np

import sky as sky_mod
import terrain as terrain_mod

SEASONS = {'spring': 0, 'summer': 1, 'autumn': 2, 'winter': 3}

# weather: cloud cover (0 clear .. 1 overcast), cloud brightness, sun strength,
# haze distance in metres, sky saturation
WEATHER = {
    'clear':    dict(cover=0.30, cbright=1.00, sun=1.00, haze=9000, sat=1.00, dark=0.00),
    'cumulus':  dict(cover=0.45, cbright=1.00, sun=1.00, haze=7000, sat=0.95, dark=0.10),
    'broken':   dict(cover=0.55, cbright=0.92, sun=0.95, haze=6000, sat=0.85, dark=0.25),
    'overcast': dict(cover=0.85, cbright=0.80, sun=0.35, haze=4000, sat=0.45, dark=0.35),
    'stormy':   dict(cover=0.70, cbright=0.60, sun=0.90, haze=5000, sat=0.60, dark=0.75),
    'hazy':     dict(cover=0.25, cbright=1.00, sun=0.85, haze=2500, sat=0.70, dark=0.05),
    'mist':     dict(cover=0.60, cbright=0.95, sun=0.55, haze=900, sat=0.45, dark=0.10),
}


def v(p):
    return '<%.4f, %.4f, %.4f>' % tuple(p)


def sun_colour(elev):
    """Colour of sunlight for a sun elevation in degrees."""
    t = min(max((elev - 2) / 30.0, 0.0), 1.0)
    warm = np.array([1.0, 0.62, 0.36])
    noon = np.array([1.0, 0.97, 0.92])
    return warm * (1 - t) + noon * t


class Scene:
    def __init__(self, recipe, work):
        self.r = recipe
        self.work = work
        self.parts = []
        self.early = []
        self.seed = recipe['seed']
        self.rng = np.random.default_rng(self.seed)
        self.season = recipe.get('season', 'summer')
        self.weather = WEATHER[recipe.get('weather', 'cumulus')]
        self.terrain = None
        self.snow = 1.0 if self.season == 'winter' and recipe.get('snow', True) else 0.0

    def add(self, text):
        self.parts.append(text)

    def add_early(self, text):
        """Declarations the ground needs, written before the terrain."""
        self.early.append(text)

    # ---- camera and light ---------------------------------------------------
    def camera(self, loc, look, angle=55.0):
        self.cam_loc = np.array(loc, float)
        self.cam_look = np.array(look, float)
        self.cam_angle = angle

    def view_azimuth(self):
        d = self.cam_look - self.cam_loc
        return math.degrees(math.atan2(d[0], d[2]))

    def sun(self, elev, rel_az):
        """Sun at elevation `elev` degrees, `rel_az` degrees clockwise from the view direction."""
        self.sun_elev = elev
        az = math.radians(self.view_azimuth() + rel_az)
        e = math.radians(elev)
        self.sun_dir = np.array([math.sin(az) * math.cos(e), math.sin(e), math.cos(az) * math.cos(e)])

    # ---- terrain ------------------------------------------------------------
    def ground(self, kind, size=None, texture=None, **kw):
        size = size or self.r.get('tsize', 6000.0)
        t = terrain_mod.make(kind, self.seed, size=size, **kw)
        self.terrain = t
        name = 'hf_%02d.png' % self.r['place']
        t.save(self.work / name)
        self.ground_texture = texture
        self.ground_name = name
        return t

    def h(self, x, z):
        return self.terrain.height(x, z) if self.terrain else 0.0

    def put(self, obj, x, z, rot=0.0, scale=1.0, dy=0.0):
        y = self.h(x, z) + dy
        if not obj.replace('_', '').isalnum():
            obj = 'union { %s }' % obj
        self.add('object { %s scale %.3f rotate <0, %.2f, 0> translate %s }' % (obj, scale, rot, v((x, y, z))))

    # ---- output -------------------------------------------------------------
    def write(self, path):
        r = self.r
        w = self.weather
        season = SEASONS[self.season]
        sc = sun_colour(self.sun_elev) * w['sun'] * r.get('sun_gain', 1.0)
        lines = []
        lines.append('#version 3.7;')
        lines.append('#declare Season = %d; #declare SnowCover = %.2f;' % (season, self.snow))
        lines.append('#declare R_Tree = seed(%d); #declare R_Bld = seed(%d);' % (self.seed, self.seed + 7))
        lines.append('global_settings { assumed_gamma 1.0 max_trace_level 6 '
                     'radiosity { pretrace_start 0.08 pretrace_end 0.02 count 40 nearest_count 5 '
                     'error_bound 1.4 recursion_limit 1 low_error_factor 0.6 gray_threshold 0.0 '
                     'minimum_reuse 0.015 brightness 1.0 adc_bailout 0.01/2 } }')
        lines.append('#include "materials.inc"\n#include "nature.inc"\n#include "buildings.inc"')
        right = 960.0 / 640.0
        lines.append('camera { perspective location %s look_at %s right x*%.4f up y angle %.2f }'
                     % (v(self.cam_loc), v(self.cam_look), right, self.cam_angle))
        # the sun, far away; a weak shadowless sky fill keeps shadows from going black
        sd = self.sun_dir
        lines.append('light_source { %s color rgb %s parallel point_at <0,0,0> }' % (v(sd * 1e6), v(sc * 1.6)))
        lines.append(self.sky_text(sc))
        lines.append(self.haze_text())
        lines.extend(self.early)
        if self.terrain is not None:
            lines.append('#declare Ground = %s' % self.terrain.pov(self.ground_name))
            lines.append('object { Ground texture { %s } }' % (self.ground_texture or 'T_Grass'))
        if r.get('backdrop'):
            # a far range of mountains behind the scene
            bd = terrain_mod.make('mountain', self.seed + 1, size=24000.0, relief=r['backdrop'], valley_w=3000.0)
            bd.save(self.work / 'backdrop.png')
            lines.append('object { %s texture { slope { <0,1,0> } texture_map { [0 T_Rock] [0.75 T_Rock] [0.8 T_Snow] [1 T_Snow] } } '
                         'rotate <0, %.1f, 0> translate <0, -60, 0> translate %s }'
                         % (bd.pov('backdrop.png'), self.view_azimuth(), v(np.array([math.sin(math.radians(self.view_azimuth())), 0, math.cos(math.radians(self.view_azimuth()))]) * 16000)))
        if r.get('sea', True):
            wc = r.get('water', (0.05, 0.12, 0.14))
            lines.append('plane { y, 0 M_Water(srgb %s, %.2f, %.2f) }'
                         % (v(wc), r.get('wave', 0.4), r.get('wave_scale', 3.0)))
        lines.extend(self.parts)
        path.write_text('\n'.join(lines) + '\n')

    def sky_text(self, sc):
        r = self.r
        w = self.weather
        elev = self.sun_elev
        low = min(max((elev - 3) / 25.0, 0.0), 1.0)
        sat = w['sat']
        zen = np.array([0.10, 0.25, 0.62]) * sat + np.array([0.45, 0.48, 0.52]) * (1 - sat)
        hor = np.array([0.70, 0.80, 0.92]) * sat + np.array([0.75, 0.76, 0.78]) * (1 - sat)
        warm = np.array([1.0, 0.62, 0.38])
        hor = hor * low + (hor * 0.5 + warm * 0.6) * (1 - low)
        zen = zen * (0.55 + 0.45 * low)
        d = w['dark']
        hor = hor * (1 - 0.35 * d)
        zen = zen * (1 - 0.45 * d)
        sd = self.sun_dir
        glow = sc * (0.6 if w['cover'] < 0.8 else 0.15)
        txt = ['sky_sphere {',
               ' pigment { gradient y color_map { [0 srgb %s] [0.06 srgb %s] [0.35 srgb %s] [1 srgb %s] } }'
               % (v(hor), v(hor), v((hor + zen) / 2), v(zen)),
               ' pigment { function { max(0, x*%.4f + y*%.4f + z*%.4f) } poly_wave 6 '
               'color_map { [0 rgbt <1,1,1,1>] [1 rgbt <%.3f,%.3f,%.3f,0.2>] } }' % (sd[0], sd[1], sd[2], *glow),
               '}']
        # the clouds: painted into an image of the whole sky (sky.py), laid over the gradient
        d = self.cam_look - self.cam_loc
        painter = sky_mod.Sky(self.seed, r.get('weather', 'cumulus'), self.sun_dir, sc, hor, zen,
                              float(self.cam_loc[1]), r.get('cloud_scale', 1.0), r.get('sky'))
        painter.image(math.atan2(d[2], d[0]), self.work / 'sky.png')
        txt.insert(-1, ' pigment { image_map { png "sky.png" map_type 1 interpolate 2 } }')
        return '\n'.join(txt)

    def haze_text(self):
        w = self.weather
        hz = self.r.get('haze', w['haze'])
        elev = self.sun_elev
        low = min(max((elev - 3) / 25.0, 0.0), 1.0)
        col = np.array([0.72, 0.78, 0.86]) * (0.6 + 0.4 * w['sat']) + np.array([0.3, 0.3, 0.3]) * (1 - w['sat'])
        col = col * low + np.array([0.85, 0.66, 0.52]) * (1 - low)
        col = col * (1 - 0.3 * w['dark'])
        return ('fog { fog_type 2 distance %.0f color srgbt <%.3f, %.3f, %.3f, 0.0> fog_offset 20 fog_alt %.0f '
                'turbulence 0.6 turb_depth 0.5 }' % (hz, *col, self.r.get('fog_alt', 60 if self.r.get('weather') == 'mist' else 250)))
