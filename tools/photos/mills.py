"""Mills of the photo kit beyond the two in buildings.py: a tall whitewashed tower mill
that sails close to the ground (no gallery), with a thatched boat-shaped cap, a
fantail, and sails of white shutters or canvas on a lattice of bars and hemlaths.

Runs inside Blender. Built in its own frame (the sails on the front, -y; z up) and set
in place with `at` and `facing` as buildings.py does.
"""
import math

import numpy as np

import buildings as bd
import materials as mt
import meshes
from buildings import DARK, DOOR, GLASS, METAL, PLINTH, ROOF, TIMBER, TRIM, WALL
from meshes import MeshBuilder, matrix


def _beam(b, p0, p1, w, h, mat, up=(0, 0, 1)):
    """A square-sectioned beam from p0 to p1, w wide and h deep (up is the deep way)."""
    p0, p1 = np.asarray(p0, float), np.asarray(p1, float)
    d = p1 - p0
    d /= np.linalg.norm(d)
    u = np.asarray(up, float) - d * np.dot(up, d)
    u /= np.linalg.norm(u)
    s = np.cross(d, u)
    c = [p + s * sw * w / 2 + u * uh * h / 2 for p in (p0, p1) for sw, uh in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    b.add(c, [(0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7), (3, 2, 1, 0), (4, 5, 6, 7)], mat)


def _one_sail(b, radius, width, lead, shutters, rng):
    """One sail along +z in the x-z plane (x across the sail, y toward the wind): the
    whip, the sail bars across it every 0.42 m, three hemlaths along, and in each bay
    a white shutter (`shutters` 0-1: their share of the bays) or a bare lattice."""
    z0 = radius * 0.18
    _beam(b, (0, 0, 0.5), (0, 0, radius), 0.26, 0.3, TIMBER, up=(0, 1, 0))
    x_lead, x_trail = width * lead, -width * (1 - lead)
    for x in (x_lead, x_trail, x_lead * 0.5):
        _beam(b, (x, -0.08, z0), (x, -0.08, radius), 0.06, 0.07, TIMBER, up=(0, 1, 0))
    bars = np.arange(z0, radius + 0.01, 0.42)
    for z in bars:
        _beam(b, (x_trail, -0.05, z), (x_lead, -0.05, z), 0.05, 0.05, TIMBER)
    for z1, z2 in zip(bars[:-1], bars[1:]):
        if rng.uniform() > shutters:
            continue
        for xa, xb in ((0.12, x_lead - 0.04), (x_trail + 0.04, -0.12)):
            tilt = rng.uniform(0.02, 0.09)
            b.add([(xa, -0.1 - tilt, z1 + 0.02), (xb, -0.1 - tilt, z1 + 0.02), (xb, -0.1 + tilt, z2 - 0.02),
                   (xa, -0.1 + tilt, z2 - 0.02)], [(0, 1, 2, 3)], TRIM)
    # the spring bar down the leading side that works the shutters
    _beam(b, (x_lead * 0.75, -0.14, z0), (x_lead * 0.75, -0.14, radius), 0.04, 0.04, METAL, up=(0, 1, 0))


def mill_sails(b, hub, radius=12.0, angle=0.3, width=2.4, lead=0.72, shutters=0.85, seed=0, tilt=0.1):
    """Four sails on the windshaft at `hub`, the sail plane facing -y, turned by
    `angle` (radians), the shaft tilted up by `tilt`."""
    rng = np.random.default_rng(seed)
    s0 = b.count
    for k in range(4):
        k0 = b.count
        _one_sail(b, radius, width, lead, shutters, rng)
        b.transformed(matrix(roll=0.0, pitch=angle + k * math.pi / 2), k0)
    v, f = meshes.tube(np.array([[0, 0.2, 0], [0, -0.6, 0]]), 0.38, 10, cap=True)
    b.add(v, f, DARK)
    b.transformed(matrix(hub, roll=tilt), s0)


def _fantail(b, at, r=1.6, blades=8):
    """The fantail wheel behind the cap that turns the mill into the wind, on its frame."""
    s0 = b.count
    for k in range(blades):
        a = 2 * math.pi * k / blades
        d = np.array([0, math.cos(a), math.sin(a)])
        side = np.array([0, -math.sin(a), math.cos(a)]) * 0.28
        p0, p1 = d * 0.3, d * r
        _beam(b, p0, p1, 0.05, 0.05, TIMBER)
        b.add([p0 + side * 0.3, p1 + side + (0.08, 0, 0), p1 - side - (0.08, 0, 0), p0 - side * 0.3], [(0, 1, 2, 3)], TRIM)
    ring = np.array([[0, r * math.cos(a), r * math.sin(a)] for a in np.linspace(0, 2 * math.pi, 25)])
    v, f = meshes.tube(ring, 0.04, 4)
    b.add(v, f, TIMBER)
    b.transformed(matrix(at), s0)


def _cap(b, r, z, length):
    """A boat-shaped thatched cap: a lathe stretched along y, its prow over the sails,
    on a dark timber curb, with a white weatherboarded bonnet where the shaft comes out."""
    prof = [(r + 0.4, z), (r + 0.5, z + 0.5), (r * 1.0, z + 2.0), (r * 0.75, z + 3.2), (r * 0.4, z + 4.0),
            (0.05, z + 4.3)]
    s0 = b.count
    v, f = meshes.lathe(prof, 28)
    v[:, 1] *= length / (2 * r)
    b.add(v, [q[::-1] for q in f], ROOF)
    v, f = meshes.lathe([(r + 0.45, z - 0.4), (r + 0.45, z + 0.05)], 28)
    v[:, 1] *= length / (2 * r)
    b.add(v, [q[::-1] for q in f], TIMBER)
    y0 = -length / 2 - 0.1
    b.add([(-1.0, y0, z + 0.1), (1.0, y0, z + 0.1), (0.75, y0 - 0.05, z + 2.6), (-0.75, y0 - 0.05, z + 2.6)],
          [(0, 1, 2, 3)], TRIM)
    return s0


def _window(b, r, a, z):
    """A small four-paned window set into the body's face at angle a and height z: a
    white frame standing a little proud, dark panes and a sill."""
    s0 = b.count
    b.box((-0.42, -0.06, z - 0.02), (0.42, 0.1, z + 1.0), TRIM)
    b.box((-0.34, -0.08, z + 0.06), (0.34, -0.06, z + 0.92), GLASS)
    b.box((-0.03, -0.09, z + 0.06), (0.03, -0.06, z + 0.92), TRIM)
    b.box((-0.34, -0.09, z + 0.46), (0.34, -0.06, z + 0.52), TRIM)
    b.box((-0.5, -0.16, z - 0.1), (0.5, 0.1, z), TRIM)
    b.transformed(matrix((r * math.cos(a), r * math.sin(a), 0), a + math.pi / 2), s0)


def _tower_body(b, radius, top_r, height, base_h, rng):
    """The eight-sided tapering body on a fieldstone base with a door and small windows."""
    v, f = meshes.lathe([(radius + 0.45, 0), (radius + 0.4, base_h)], 8)
    b.add(v @ matrix(yaw=math.pi / 8)[:3, :3].T, [q[::-1] for q in f], PLINTH)
    v, f = meshes.lathe([(radius + 0.5, base_h), (radius + 0.05, base_h + 0.25)], 8)
    b.add(v @ matrix(yaw=math.pi / 8)[:3, :3].T, [q[::-1] for q in f], TRIM)
    v, f = meshes.lathe([(radius, base_h), (top_r, height)], 8)
    b.add(v @ matrix(yaw=math.pi / 8)[:3, :3].T, [q[::-1] for q in f], WALL)
    apothem = math.cos(math.pi / 8)
    for i, z in enumerate(np.arange(base_h + 2.0, height - 1.5, 2.9)):
        for side in {int(rng.integers(0, 8)), (i * 3 + 2) % 8}:
            a = -math.pi / 2 + side * math.pi / 4
            r = (radius + (top_r - radius) * (z - base_h) / (height - base_h)) * apothem
            _window(b, r, a, z)
    s0 = b.count
    bd.wall(b, 1.3, 2.3, [(0.0, 0.0, 1.3, 2.3, 'door')], depth=0.4)
    b.transformed(matrix((-0.65, -(radius + 0.45) * apothem - 0.01, 0.0)), s0)


def tall_mill(scene, at, facing=0.0, radius=4.6, top_radius=2.9, height=19.0, base_h=2.6, sail_r=12.5,
              colour=(0.66, 0.65, 0.6), cap_colour=(0.1, 0.09, 0.07), sail_angle=0.3, shutters=0.85,
              seed=0, tag='windmill'):
    """A tall whitewashed tower mill sailing close to the ground: fieldstone base,
    eight-sided tapering body, thatched boat cap with a fantail behind and four shuttered
    sails in front."""
    rng = np.random.default_rng(seed)
    mats = bd.house_materials(colour, 'thatch', seed=seed, roof_colour=cap_colour)
    mats[ROOF] = mt.thatch(cap_colour, 'mill_cap_%d' % seed, seed, age=0.8)
    mats[WALL] = mt.weathered(colour, 'mill_lime_%d' % seed, rough=0.9, scale=1.2, dirt=0.45, seed=seed, moss=0.4)
    mats[TRIM] = mt.weathered((0.6, 0.6, 0.57), 'mill_shutters_%d' % seed, rough=0.7, scale=3.0, dirt=0.3, seed=seed + 1)
    mats[TIMBER] = mt.wood((0.09, 0.085, 0.08), 'mill_timber_%d' % seed, seed, 0.3, 0.8)
    mats[PLINTH] = mt.stone((0.22, 0.2, 0.18), 'mill_fieldstone', 2.5, seed, lichen=0.3, cracks=0.6)
    b = MeshBuilder()
    _tower_body(b, radius, top_radius, height, base_h, rng)
    _cap(b, top_radius, height, top_radius * 3.3)
    hub = (0, -top_radius * 1.65 - 0.7, height + 1.5)
    v, f = meshes.tube(np.array([[0, 0, height + 1.5], hub]), 0.3, 8)
    b.add(v, f, TIMBER)
    mill_sails(b, hub, sail_r, sail_angle, 2.7, 0.72, shutters, seed)
    # the fantail's frame and wheel behind the cap
    back = top_radius * 1.6
    for sgn in (-1, 1):
        _beam(b, (sgn * 0.9, back - 0.4, height + 0.3), (sgn * 0.25, back + 1.6, height + 4.6), 0.12, 0.12, TIMBER)
    _fantail(b, (0, back + 1.6, height + 4.6))
    return bd.finish_object(b, 'tall_mill_%d' % seed, mats, scene, tag, at, facing)
