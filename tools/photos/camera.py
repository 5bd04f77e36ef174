"""The camera of the photo kit: a real focal length on a 36 mm sensor, a slight depth of
field and a look-at aim, from eye level or a raised three-quarter view.

Runs inside Blender.
"""
import math

import bpy
from mathutils import Vector


def camera_setup(at, look, lens=35.0, fstop=8.0, focus=None, shift_y=0.0, roll=0.0):
    """Places the camera at `at` aiming at `look` (metres); `focus` is the focus distance
    (default: the distance to `look`). Returns the camera object and its yaw (radians,
    the view direction's angle from +x), which the sky and the terrain need."""
    cd = bpy.data.cameras.new('camera')
    cd.lens = lens
    cd.sensor_width = 36.0
    cd.sensor_fit = 'HORIZONTAL'
    cd.shift_y = shift_y
    cd.clip_start = 0.1
    cd.clip_end = 60000.0
    ob = bpy.data.objects.new('camera', cd)
    bpy.context.scene.collection.objects.link(ob)
    ob.location = at
    dirv = Vector(look) - Vector(at)
    q = dirv.to_track_quat('-Z', 'Y')
    ob.rotation_mode = 'QUATERNION'
    ob.rotation_quaternion = q
    if roll:
        ob.rotation_mode = 'XYZ'
        e = ob.rotation_euler.copy()
        ob.rotation_euler = (e.x, e.y + math.radians(roll), e.z)
    cd.dof.use_dof = fstop is not None
    if fstop is not None:
        cd.dof.aperture_fstop = fstop
        cd.dof.focus_distance = focus if focus is not None else dirv.length
    bpy.context.scene.camera = ob
    yaw = math.atan2(dirv.y, dirv.x)
    return ob, yaw


def horizontal_fov(lens):
    """Half the horizontal angle of view (radians) for a 36 mm wide sensor."""
    return math.atan(18.0 / lens)
