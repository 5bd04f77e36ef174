"""Sky and weather for the photo kit: a physical sky, the sun, painted clouds lit by the
sun, and the weather presets a recipe names.

Runs inside Blender. The clouds are painted in the world shader on a layer 1-2 km up:
a fractal cover field seen in perspective (so they shrink and flatten toward the
horizon), shaded by looking a little toward the sun through the same field (sunlit rims,
dark bases), and faded into the horizon haze. The sky lights the scene, clouds included.
"""
import math

import bpy

from materials import Graph

# Per weather: cloud cover (0-1), edge softness, cloud size (km), base darkness (0-1),
# sky and sun strength, dust (Nishita), haze distance (m) and haze density for the finish.
WEATHER = {
    'clear':    dict(cover=0.12, soft=0.08, size=1.6, dark=0.25, sky=0.22, sun=17.0, dust=0.6, haze=9000, veil=0.0),
    'fair':     dict(cover=0.38, soft=0.10, size=1.3, dark=0.35, sky=0.22, sun=16.0, dust=1.0, haze=7000, veil=0.1),
    'breezy':   dict(cover=0.45, soft=0.07, size=0.9, dark=0.40, sky=0.22, sun=16.0, dust=0.8, haze=9000, veil=0.05),
    'broken':   dict(cover=0.58, soft=0.10, size=1.2, dark=0.50, sky=0.2, sun=13.0, dust=0.8, haze=5000, veil=0.2),
    'golden':   dict(cover=0.25, soft=0.10, size=1.4, dark=0.50, sky=0.18, sun=16.0, dust=1.6, haze=6000, veil=0.15),
    'hazy':     dict(cover=0.30, soft=0.25, size=2.0, dark=0.20, sky=0.24, sun=8.0, dust=4.0, haze=1800, veil=0.5),
    'overcast': dict(cover=0.97, soft=0.30, size=1.8, dark=0.55, sky=0.3, sun=0.25, dust=2.0, haze=3500, veil=0.6),
    'stormy':   dict(cover=0.72, soft=0.12, size=1.6, dark=0.80, sky=0.16, sun=11.0, dust=2.0, haze=4000, veil=0.3),
    'mist':     dict(cover=0.85, soft=0.35, size=2.0, dark=0.30, sky=0.3, sun=2.5, dust=5.0, haze=260, veil=0.7),
    'rain':     dict(cover=1.0, soft=0.30, size=1.5, dark=0.70, sky=0.25, sun=0.08, dust=3.0, haze=1400, veil=0.8),
    'snow':     dict(cover=0.55, soft=0.15, size=1.4, dark=0.30, sky=0.24, sun=13.0, dust=1.0, haze=4000, veil=0.2),
    'dusk':     dict(cover=0.30, soft=0.10, size=1.5, dark=0.60, sky=0.5, sun=8.0, dust=1.0, haze=5000, veil=0.2),
    'night':    dict(cover=0.20, soft=0.10, size=1.5, dark=0.90, sky=0.06, sun=0.0, dust=1.0, haze=6000, veil=0.1),
}


def sun_direction(elevation, azimuth, view_yaw):
    """Unit vector toward the sun. `azimuth` is in degrees from the view direction,
    positive to the right; 0 is straight into the sun, 180 is the sun at the back."""
    yaw = view_yaw - math.radians(azimuth)
    el = math.radians(elevation)
    return (math.cos(el) * math.cos(yaw), math.cos(el) * math.sin(yaw), math.sin(el))


def sun_colour(elevation):
    """The sun's colour through the air at that elevation (degrees), linear RGB."""
    e = max(elevation, 0.0)
    if e > 30:
        return (1.0, 0.96, 0.9)
    t = e / 30.0
    return (1.0, 0.62 + 0.34 * t ** 0.6, 0.32 + 0.58 * t ** 0.8)


def sky_setup(preset, elevation, azimuth, view_yaw, seed, cover=None, size=None, clarity=0.0, soft=None,
              dark=None):
    """Makes the world (sky with clouds) and the sun lamp; returns the weather record
    with the values the finish needs (haze distance and density). `clarity` (0-1) clears
    the air of a fine day after rain: a deeper blue, a narrower pale band at the
    horizon, less dust, cloud bases lit by the bright ground instead of dark. `soft`
    and `dark` override the preset's cloud edge softness and base darkness (a grey day
    of lumpy stratocumulus rather than a smooth lid: overcast with soft=0.12)."""
    w = dict(WEATHER[preset])
    w['name'] = preset
    if soft is not None:
        w['soft'] = soft
    if dark is not None:
        w['dark'] = dark
    w['clarity'] = clarity
    w['dust'] = w['dust'] * (1 - 0.6 * clarity)
    if cover is not None:
        w['cover'] = cover
    if size is not None:
        w['size'] = size
    d = sun_direction(elevation, azimuth, view_yaw)
    _world(w, d, elevation, seed)
    _sun_lamp(w, d, elevation)
    return w


def _sun_lamp(w, d, elevation):
    if w['sun'] <= 0 or elevation < -1:
        return
    ld = bpy.data.lights.new('sun', 'SUN')
    fade = min(1.0, max(0.0, (elevation + 1) / 6.0))
    ld.energy = w['sun'] * fade
    ld.color = sun_colour(elevation)
    ld.angle = math.radians(0.6 if w['cover'] < 0.8 else 8.0)
    ob = bpy.data.objects.new('sun', ld)
    # the lamp shines along its -z axis
    x, y, z = d
    ob.rotation_mode = 'XYZ'
    ob.rotation_euler = (math.acos(max(-1, min(1, z))), 0.0, math.atan2(y, x) + math.pi / 2)
    bpy.context.scene.collection.objects.link(ob)


def _world(w, d, elevation, seed):
    world = bpy.data.worlds.new('sky')
    bpy.context.scene.world = world
    world.use_nodes = True
    g = Graph(world.node_tree)
    g.nodes.clear()
    sky = g.node('ShaderNodeTexSky', sky_type='NISHITA', sun_disc=False,
                 sun_elevation=math.radians(max(elevation, -3.0)),
                 sun_rotation=math.atan2(d[0], d[1]), altitude=50.0,
                 air_density=1.0, dust_density=w['dust'], ozone_density=1.0)
    sky_col = sky.outputs[0]
    if elevation < 0:
        # below the horizon the sky model darkens to nothing; keep a deep blue dusk
        dusk = (0.02, 0.03, 0.07) if w.get('name') != 'night' else (0.002, 0.003, 0.008)
        sky_col = g.mix(0.5, sky_col, dusk, 'ADD')
    sky_col = _horizon_haze(g, sky_col, min(1.0, max(0.0, (elevation - 4.0) / 16.0)), w.get('clarity', 0.0))
    col = _clouds(g, w, d, elevation, seed, sky_col)
    col = _sun_glow(g, col, w, d, elevation)
    bg = g.node('ShaderNodeBackground', Color=col, Strength=w['sky'])
    out = g.node('ShaderNodeOutputWorld', target='ALL')
    g.links.new(bg.outputs[0], out.inputs['Surface'])


def _sun_glow(g, col, w, d, elevation):
    """The sun as the camera sees it: a small burning disc with a wide glow round it,
    dimmed by cloud cover; only for a sun that shows."""
    if w['sun'] <= 0.5 or elevation < -1:
        return col
    dirv = g.node('ShaderNodeVectorMath', g.node('ShaderNodeTexCoord').outputs['Generated'],
                  operation='NORMALIZE').outputs[0]
    c = g.node('ShaderNodeVectorMath', dirv, d, operation='DOT_PRODUCT').outputs['Value']
    c = g.math('MAXIMUM', c, 0.0)
    sc = sun_colour(elevation)
    disc = g.math('MULTIPLY', g.math('GREATER_THAN', c, 0.99996), 400.0)
    halo = g.math('ADD', g.math('MULTIPLY', g.math('POWER', c, 400.0), 6.0), g.math('MULTIPLY', g.math('POWER', c, 12.0), 0.6))
    k = g.math('MULTIPLY', g.math('ADD', disc, halo), 1.0 - 0.7 * w['cover'])
    glow = g.mix(1.0, (1, 1, 1), sc, 'MULTIPLY')
    return g.mix(1.0, col, g.node('ShaderNodeVectorMath', glow, Scale=k, operation='SCALE').outputs[0], 'ADD')


def _horizon_haze(g, sky_col, amount, clarity=0.0):
    """The clear sky a camera sees by day: a paler, less saturated blue than the bare
    model, whitening into a milky band at the horizon. `amount` 0 (a low sun, whose
    colours are the point) .. 1; `clarity` keeps more of the blue."""
    dirv = g.node('ShaderNodeVectorMath', g.node('ShaderNodeTexCoord').outputs['Generated'],
                  operation='NORMALIZE').outputs[0]
    dz = g.node('ShaderNodeSeparateXYZ', dirv).outputs['Z']
    band = g.math('POWER', g.math('SUBTRACT', 1.0, g.math('ABSOLUTE', dz), clamp=True), 10.0 + 14.0 * clarity)
    sat = g.math('SUBTRACT', 1.0 - 0.18 * amount * (1 - clarity) + 0.15 * clarity,
                 g.math('MULTIPLY', band, 0.55 * amount * (1 - 0.4 * clarity)))
    out = g.node('ShaderNodeHueSaturation', Hue=0.5, Saturation=sat, Value=1.0, Color=sky_col).outputs[0]
    if clarity > 0:
        # clean air leaves the horizon a cool pale blue, not the dust's cream
        out = g.mix(g.math('MULTIPLY', band, clarity), out, (0.8, 0.93, 1.2), 'MULTIPLY')
    return out


def _clouds(g, w, d, elevation, seed, sky_col):
    """The cloud layer mixed over the sky colour."""
    dirv = g.node('ShaderNodeTexCoord').outputs['Generated']
    dirv = g.node('ShaderNodeVectorMath', dirv, operation='NORMALIZE').outputs[0]
    sep = g.node('ShaderNodeSeparateXYZ', dirv)
    dz = g.math('MAXIMUM', sep.outputs['Z'], 0.015)
    k = 1.0 / w['size']
    px = g.math('MULTIPLY', g.math('DIVIDE', sep.outputs['X'], dz), k)
    py = g.math('MULTIPLY', g.math('DIVIDE', sep.outputs['Y'], dz), k)
    # stretch the field a little along the wind for a natural drift
    base = g.node('ShaderNodeCombineXYZ', px, g.math('MULTIPLY', py, 0.8), seed % 97 * 1.7).outputs[0]
    sunoff = (d[0] * 0.18 * k * 3, d[1] * 0.18 * k * 3 * 0.8, 0.0)
    towards = g.node('ShaderNodeVectorMath', base, sunoff, operation='ADD').outputs[0]

    def field(v):
        n = g.noise(v, 0.55, 12, 0.58, dist=0.25)
        return g.out(n)
    f0 = field(base)
    f1 = field(towards)
    thr = 0.62 - 0.3 * w['cover']
    dens = g.math('MULTIPLY', g.math('SUBTRACT', f0, thr), 1.0 / max(w['soft'], 0.02), clamp=True)
    # shading: where the field is thinner toward the sun, the cloud is lit (rims)
    lit = g.math('ADD', 0.55, g.math('MULTIPLY', g.math('SUBTRACT', f0, f1), 6.0), clamp=True)
    if w.get('clarity', 0.0) > 0:
        # light scattered inside the cloud: no part of a fair-weather cloud goes dark
        lit = g.math('ADD', g.math('MULTIPLY', lit, 1 - 0.45 * w['clarity']), 0.45 * w['clarity'])
    thick = g.math('MULTIPLY', g.math('SUBTRACT', f0, thr + 0.05), 3.0, clamp=True)
    sc = _sun_rgb(elevation)
    bright = 1.4 if elevation > 0 else 0.15
    # sunlit cloud as bright as the sun makes it (about 0.4 of its irradiance), the
    # shaded side lit by the sky and by light scattered through the cloud
    sun_k = max(w['sun'], 4.4) / 4.4 if elevation > 0 else 1.0
    rim = 2.5 if w['sun'] <= 0.5 or w.get('name') == 'dusk' else 6.0 * sun_k ** 0.7
    lit_col = tuple(c * bright * rim for c in sc)
    dark = w['dark']
    clear = w.get('clarity', 0.0)
    base_col = tuple(c * (1.0 - 0.75 * dark * (1 - 0.55 * clear)) * max(1.0, sun_k) ** 0.6 for c in (1.6, 1.7, 1.9))
    ccol = g.mix(lit, base_col, lit_col)
    ccol = g.mix(g.math('MULTIPLY', thick, dark * 0.6 * (1 - 0.7 * clear)), ccol, tuple(c * 0.35 for c in base_col))
    if elevation < 3:
        ccol = g.mix(0.0 if elevation > 0 else 0.7, ccol, (0.05, 0.05, 0.08))
    # high thin veil
    veil = g.noise(g.node('ShaderNodeVectorMath', base, (0.3, 3.0, 1.0), operation='MULTIPLY').outputs[0], 0.25, 6, 0.6)
    vd = g.math('MULTIPLY', g.math('SUBTRACT', g.out(veil), 0.45), 3.0 * w['veil'], clamp=True)
    # horizon: far clouds fade into the haze
    fade = g.math('MULTIPLY', g.math('SUBTRACT', sep.outputs['Z'], 0.01), 9.0 * (1 + 5.0 * w.get('clarity', 0.0)),
                  clamp=True)
    amt = g.math('MULTIPLY', dens, fade)
    out = g.mix(g.math('MULTIPLY', vd, fade), sky_col, tuple(c * 0.7 for c in lit_col))
    out = g.mix(amt, out, ccol)
    # under a full cover the sky itself is the cloud base
    if w['cover'] > 0.9:
        ov = g.node('ShaderNodeTexGradient', gradient_type='LINEAR')
        out = g.mix(0.85, out, g.mix(g.math('MULTIPLY', sep.outputs['Z'], 1.5, clamp=True),
                                     (0.9, 0.92, 0.95), tuple(c * 0.55 for c in base_col)))
        del ov
    return out


def _sun_rgb(elevation):
    return sun_colour(elevation)
