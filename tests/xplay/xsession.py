"""A private X server with a small window manager, the game in it, and the tools that
drive and watch it: xdotool for the mouse and keyboard, import for screenshots, xprop
and xwininfo for the window's properties and geometry."""

import io
import os
import re
import select
import signal
import subprocess
import time

import ctypes
import numpy as np
from PIL import Image

_libc = ctypes.CDLL(None, use_errno=True)


def _die_with_parent():
    # PR_SET_PDEATHSIG: a helper process gets SIGTERM when the test driver itself is killed
    # (for instance by a test timeout), so no X server or game is left behind.
    _libc.prctl(1, signal.SIGTERM)

LOGICAL_W, LOGICAL_H = 1000, 736


class Failure(Exception):
    """A step of the play-through did not show what it should."""


def wait_until(what, condition, timeout, interval=0.05):
    """Calls condition() until it returns something true; returns that value.
    Raises Failure naming `what` when `timeout` seconds pass first."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


class Shot:
    """One screenshot of the whole X screen plus the game window's geometry at that moment.
    Logical coordinates (the game's 1000 x 736 drawing area) are mapped to screen pixels the
    way SDL's logical size does it: scaled to fit the window, centred, bars around."""

    def __init__(self, pixels, geometry):
        self.pixels = pixels  # H x W x 3 uint8, the whole screen
        self.wx, self.wy, self.ww, self.wh = geometry
        self.scale = min(self.ww / LOGICAL_W, self.wh / LOGICAL_H)
        vw, vh = int(LOGICAL_W * self.scale + 0.5), int(LOGICAL_H * self.scale + 0.5)
        self.ox = self.wx + (self.ww - vw) // 2
        self.oy = self.wy + (self.wh - vh) // 2

    def to_screen(self, lx, ly):
        return (self.ox + lx * self.scale, self.oy + ly * self.scale)

    def px(self, lx, ly):
        """The colour (r, g, b) at a logical point, as ints."""
        sx, sy = self.to_screen(lx + 0.5, ly + 0.5)
        sx, sy = int(sx), int(sy)
        h, w = self.pixels.shape[:2]
        if not (0 <= sx < w and 0 <= sy < h):
            return (0, 0, 0)
        return tuple(int(v) for v in self.pixels[sy, sx])

    def logical(self):
        """The game's drawing area as a 736 x 1000 x 3 array (resampled when scaled)."""
        x0, y0 = int(round(self.ox)), int(round(self.oy))
        if abs(self.scale - 1.0) < 1e-6:
            out = np.zeros((LOGICAL_H, LOGICAL_W, 3), np.uint8)
            h, w = self.pixels.shape[:2]
            sub = self.pixels[max(y0, 0):min(y0 + LOGICAL_H, h), max(x0, 0):min(x0 + LOGICAL_W, w)]
            top, left = max(-y0, 0), max(-x0, 0)
            out[top:top + sub.shape[0], left:left + sub.shape[1]] = sub
            return out
        vw, vh = int(LOGICAL_W * self.scale + 0.5), int(LOGICAL_H * self.scale + 0.5)
        crop = Image.fromarray(self.pixels).crop((x0, y0, x0 + vw, y0 + vh))
        return np.asarray(crop.resize((LOGICAL_W, LOGICAL_H), Image.BILINEAR))

    def save(self, path):
        """Saves the game window's part of the screen as a PNG."""
        Image.fromarray(self.pixels).crop(
            (self.wx, self.wy, self.wx + self.ww, self.wy + self.wh)).save(path)


class XSession:
    """Xvfb on a free display, evilwm on it, and at most one game process at a time."""

    def __init__(self, out_dir, screen=(1280, 1024), log=print):
        self.out_dir = out_dir
        self.screen = screen
        self.log = log
        self.xvfb = None
        self.wm = None
        self.game = None
        self.window = None
        self.display = None
        self.env = None

    # -- processes ------------------------------------------------------------------------

    def start(self):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             "%dx%dx24" % self.screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), preexec_fn=_die_with_parent, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.out_dir, "xvfb.log"), "w"))
        os.close(write_end)
        number = b""
        end = time.monotonic() + 15
        while not number.endswith(b"\n"):
            left = end - time.monotonic()
            ready = select.select([read_end], [], [], max(left, 0))[0]
            if not ready:
                raise Failure("Xvfb did not report its display within 15 s")
            chunk = os.read(read_end, 16)
            if not chunk:
                raise Failure("Xvfb ended before reporting its display (see xvfb.log)")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = {"DISPLAY": self.display, "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                    "LC_ALL": "C.UTF-8"}  # xdotool types UTF-8 text only in a UTF-8 locale
        # evilwm's own default font ("variable") exists only where some font package
        # happens to be installed; "fixed" is built into the X server itself.
        wm_log = os.path.join(self.out_dir, "wm.log")
        self.wm = subprocess.Popen(["evilwm", "--bw", "0", "--fn", "fixed"], env=self.env,
                                   preexec_fn=_die_with_parent, stdout=subprocess.DEVNULL,
                                   stderr=open(wm_log, "w"))

        # The window manager is up once it has claimed the root window's redirection; it
        # then answers with its supporting-window property.
        def wm_up():
            if self.wm.poll() is not None:
                with open(wm_log, errors="replace") as f:
                    raise Failure("evilwm ended with status %d: %s"
                                  % (self.wm.returncode, f.read().strip()))
            return "window id" in self.run_out(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        wait_until("the window manager", wm_up, 10)
        # A Danish keyboard has the letters the player's name needs (Å, Ø), so xdotool types
        # them on their own keys instead of borrowing a spare key code for each one.
        self.run_out(["setxkbmap", "-layout", "dk"])
        self.log("X server %s with evilwm and a Danish keyboard" % self.display)

    def start_game(self, argv, home, cwd, extra_env=None):
        env = dict(self.env)
        # Xvfb has no vertical sync, so the game draws as fast as it can; the software GL
        # driver would use every core for it, two are plenty for the test.
        env.update({"HOME": home, "SDL_AUDIODRIVER": "dummy", "SDL_VIDEODRIVER": "x11",
                    "LC_ALL": "C", "LP_NUM_THREADS": "2"})
        for key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if key in os.environ:
                env[key] = os.environ[key]
        # In a sanitizer build the windowed game still stops at the first memory error, but
        # its exit-time leak report is left out: it lists only what libX11, libdbus and the
        # GL driver keep until the end (the headless runs check the game's own leaks).
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
        env.update(extra_env or {})
        self.game_log = open(os.path.join(self.out_dir, "game.log"), "a")
        self.game = subprocess.Popen(argv, env=env, cwd=cwd, preexec_fn=_die_with_parent,
                                     stdout=self.game_log,
                                     stderr=subprocess.STDOUT)
        self.window = None
        # SDL may replace its first window by a new one when it sets up the renderer, so the
        # window counts as found once the same one has been seen for half a second.
        seen = {"id": None, "since": 0.0}

        def settled():
            found = self.find_window()
            now = time.monotonic()
            if found != seen["id"]:
                seen["id"], seen["since"] = found, now
                return None
            return found if found and now - seen["since"] >= 0.5 else None
        self.window = wait_until("the game's window", settled, 20)
        return self.window

    def find_window(self):
        if self.game.poll() is not None:
            raise Failure("the game ended with status %d" % self.game.returncode)
        ids = self.run_out(["xdotool", "search", "--onlyvisible", "--pid", str(self.game.pid)],
                           check=False).split()
        return ids[-1] if ids else None

    def wait_game_exit(self, timeout):
        try:
            return self.game.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end within %.0f s" % timeout)

    def stop(self):
        """Ends everything this session started: the game, the window manager, the X server."""
        for proc in (self.game, self.wm, self.xvfb):
            if proc is not None and proc.poll() is None:
                proc.terminate()
        for proc in (self.game, self.wm, self.xvfb):
            if proc is not None:
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        self.game = self.wm = self.xvfb = None

    # -- tools ----------------------------------------------------------------------------

    def run_out(self, argv, check=True, input_bytes=None):
        res = subprocess.run(argv, env=self.env, input=input_bytes, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=20)
        if check and res.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(argv), res.stderr.decode(errors="replace")))
        return res.stdout.decode("utf-8", errors="replace")

    def xdo(self, *args):
        self.run_out(["xdotool"] + [str(a) for a in args])

    def alive(self):
        if self.game.poll() is not None:
            raise Failure("the game ended unexpectedly with status %d" % self.game.returncode)

    def geometry(self):
        res = subprocess.run(["xwininfo", "-id", self.window], env=self.env,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
        if res.returncode != 0:
            # The window was replaced (see start_game): follow the game's current one.
            self.window = self.find_window() or self.window
            res = subprocess.run(["xwininfo", "-id", self.window], env=self.env,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=20)
            if res.returncode != 0:
                raise Failure("the game's window is gone: " + res.stderr.decode(errors="replace"))
        info = res.stdout.decode()
        def field(name):
            return int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"),
                field("Width"), field("Height"))

    def shot(self, window_only=False):
        """A screenshot of the whole screen (import -window root), or, quicker, of the game
        window alone."""
        self.alive()
        geometry = self.geometry()
        source = self.window if window_only else "root"
        res = subprocess.run(["import", "-silent", "-window", source, "-depth", "8", "ppm:-"],
                             env=self.env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=20)
        if res.returncode != 0:
            raise Failure("import failed: %s" % res.stderr.decode(errors="replace"))
        pixels = np.asarray(Image.open(io.BytesIO(res.stdout)).convert("RGB"))
        if window_only:
            geometry = (0, 0) + geometry[2:]
        return Shot(pixels, geometry)

    # -- input, in logical coordinates of the current window -------------------------------

    def _screen_point(self, lx, ly):
        return Shot(np.zeros((1, 1, 3), np.uint8), self.geometry()).to_screen(lx + 0.5, ly + 0.5)

    def move(self, lx, ly):
        sx, sy = self._screen_point(lx, ly)
        self.xdo("mousemove", int(sx), int(sy))

    def click(self, lx, ly):
        self.move(lx, ly)
        self.xdo("click", 1)

    def drag(self, fx, fy, tx, ty, steps=6):
        """Presses at (fx, fy), moves in steps to (tx, ty) and releases there."""
        self.move(fx, fy)
        self.xdo("mousedown", 1)
        for i in range(1, steps + 1):
            self.move(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps)
            time.sleep(0.01)
        self.xdo("mouseup", 1)

    def key(self, *names):
        self.xdo("key", "--delay", "30", *names)

    def type_text(self, text):
        self.xdo("type", "--delay", "60", text)

    def resize(self, width, height):
        self.xdo("windowsize", self.window, width, height)
        wait_until("the window to be %d x %d" % (width, height),
                   lambda: self.geometry()[2:] == (width, height), 5)

    # -- window properties -----------------------------------------------------------------

    def text_properties(self, names):
        """The named properties as (type, bytes), read as raw 8-bit data."""
        argv = ["xprop", "-id", self.window]
        for n in names:
            argv += ["-f", n, "8x"]
        out = self.run_out(argv + list(names))
        props = {}
        for line in out.splitlines():
            m = re.match(r"(\w+)\((\w+)\) = (.*)$", line)
            if m and m.group(1) in names:
                data = bytes(int(v, 16) for v in m.group(3).split(", ") if v.startswith("0x"))
                props[m.group(1)] = (m.group(2), data)
        return props

    def atoms(self, name):
        return self.run_out(["xprop", "-id", self.window, name], check=False)
