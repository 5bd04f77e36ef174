"""Light in the air for the photo kit: sunbeams (crepuscular rays) falling through gaps
in a storm sky.

Runs inside Blender. The beams are thin ribbons that only the camera sees, each laid
along the sun's direction from a foot on the sea up to the cloud base, glowing softly
in the sun's colour and fading at both ends and toward its edges; being additive and
almost clear they change neither the depth nor the part passes behind them, so the
haze and the measured shares stay those of the scene.
"""
import math

import numpy as np

import materials as mt
import meshes


def beam_material(colour, strength, name='sunbeam'):
    """Clear glass that adds a glow: strength x the vertex attribute 'glow' (0-1)."""
    def make():
        m, g = mt.new_material(name)
        glow = g.attr('glow').outputs['Fac']
        emit = g.node('ShaderNodeEmission', Color=colour, Strength=g.math('MULTIPLY', glow, strength))
        clear = g.node('ShaderNodeBsdfTransparent', Color=(1.0, 1.0, 1.0))
        g.output(g.node('ShaderNodeAddShader', clear, emit))
        m.blend_method = 'BLEND'
        return m
    return mt.cached(('sunbeam', name, tuple(colour), strength), make)


def _ribbon(foot, sun, cam, width, top, segs=12):
    """Vertices (3 across, segs + 1 along), per-vertex across (0 edge, 1 middle) and
    along (0 at the foot, 1 at the cloud base) of one beam."""
    length = (top - foot[2]) / max(sun[2], 1e-3)
    side = np.cross(sun, foot - cam)
    side /= np.linalg.norm(side) + 1e-9
    verts, across, along = [], [], []
    for i in range(segs + 1):
        t = i / segs
        c = foot + sun * length * t
        w = width * (0.8 + 0.4 * t)
        for k, a in ((-1, 0.0), (0, 1.0), (1, 0.0)):
            verts.append(c + side * w * 0.5 * k)
            across.append(a)
            along.append(t)
    return np.array(verts), np.array(across), np.array(along)


def sunbeams(scene, count=9, spread=14.0, distance=(1500.0, 5000.0), width=(40.0, 160.0), top=1400.0,
             strength=1.0, colour=(1.0, 0.8, 0.55), seed=0, tag='sunbeams', name='sunbeams'):
    """`count` shafts of sunlight under the cloud base (`top` metres), their feet on the
    sea `distance` metres away within `spread` degrees either side of the sun's bearing,
    each `width` metres wide and of its own brightness (up to `strength`)."""
    r = np.random.default_rng(seed)
    sun = np.asarray(scene.sun_dir, float)
    cam = np.asarray(scene.camera_at, float)
    bearing = math.atan2(sun[1], sun[0])
    verts, faces, glow = [], [], []
    segs = 12
    for _ in range(count):
        a = bearing + math.radians(r.uniform(-spread, spread))
        dist = r.uniform(*distance)
        foot = cam + np.array([math.cos(a) * dist, math.sin(a) * dist, -cam[2]])
        v, across, along = _ribbon(foot, sun, cam, r.uniform(*width), top, segs)
        # bright under the gap, fading into the sea haze below and the cloud above
        fade = np.clip(along / 0.12, 0, 1) * np.clip((1 - along) / 0.35, 0, 1) ** 1.5
        g = across ** 1.5 * fade * r.uniform(0.35, 1.0)
        base = len(np.concatenate(verts)) if verts else 0
        for i in range(segs):
            for k in range(2):
                p = base + 3 * i + k
                faces.append((p, p + 1, p + 4, p + 3))
        verts.append(v)
        glow.append(g)
    obj = meshes.mesh_object(name, np.concatenate(verts), faces, beam_material(colour, strength, name),
                             tag=scene.tag(tag), smooth=True, attrs=dict(glow=np.concatenate(glow)))
    for attr in ('visible_shadow', 'visible_diffuse', 'visible_glossy', 'visible_transmission',
                 'visible_volume_scatter'):
        setattr(obj, attr, False)
    return obj
