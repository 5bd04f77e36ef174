"""The scene a recipe builds into: the camera's place, the seed, the ground's height and
the names of the parts whose share of the frame is measured.

Runs inside Blender. Recipes receive one `Scene` and hand it to every kit part.
"""
import math

import bpy

import camera
import materials as mt
import noise
import sky


class Scene:
    """What every part needs to know about the picture being built."""

    def __init__(self, recipe):
        self.recipe = recipe
        self.seed = recipe.SEED
        self.height = getattr(recipe, 'height', lambda x, y: 0.0 * x)
        cam = dict(recipe.CAMERA)
        if 'above' in cam:
            # the camera stands `above` metres over the ground at its (x, y)
            x, y = cam['at'][:2]
            cam['at'] = (x, y, self.z(x, y) + cam['above'])
        self.camera_at = tuple(cam['at'])
        self.look = tuple(cam['look'])
        self.camera, self.yaw = camera.camera_setup(
            cam['at'], cam['look'], cam.get('lens', 35.0), cam.get('fstop', 8.0),
            cam.get('focus'), cam.get('shift_y', 0.0), cam.get('roll', 0.0))
        self.half_fov = camera.horizontal_fov(cam.get('lens', 35.0))
        s = recipe.SKY
        self.weather = sky.sky_setup(s['weather'], s['sun_elevation'], s['sun_azimuth'], self.yaw,
                                     self.seed, s.get('cover'), s.get('cloud_size'), s.get('clarity', 0.0),
                                     s.get('soft'), s.get('dark'))
        self.sun_dir = sky.sun_direction(s['sun_elevation'], s['sun_azimuth'], self.yaw)
        self.tags = {}

    def tag(self, name):
        """The object pass index standing for a named part (1, 2, ... in order of use)."""
        if name not in self.tags:
            self.tags[name] = len(self.tags) + 1
        return self.tags[name]

    def rng(self, name):
        """The numpy generator of one part of this picture, from the recipe's seed."""
        return noise.rng(self.seed, name)

    def z(self, x, y):
        """The ground's height at a point (after the recipe set `height`)."""
        import numpy as np
        return float(self.height(np.array([x], float), np.array([y], float))[0])

    def distance(self, x, y):
        return math.hypot(x - self.camera_at[0], y - self.camera_at[1])


def reset():
    """Empties Blender's start-up scene."""
    for ob in list(bpy.data.objects):
        bpy.data.objects.remove(ob, do_unlink=True)
    for c in list(bpy.data.collections):
        bpy.data.collections.remove(c)
    mt.reset()
