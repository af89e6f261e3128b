#!/usr/bin/env python3
"""Whole-process figures of the game on an X display, side by side with Debian's blockout2 when installed.

For each program: exec to first presented frame (the first non-black pixel of its window seen on the
display, watched from this process; the program is started directly, no shell in between), then the CPU
share (utime + stime over the idle window), the frames presented in that time (X Damage reports on its
window), and resident memory (VmRSS at the end, VmHWM the peak), split into anonymous memory (RssAnon:
what the process made itself, its heap, stacks and driver buffers) and pages of files (RssFile + RssShmem:
the code of the game and of the libraries it maps, the graphics driver's compiler first among them).

The yardstick (tools/gl_baseline.cpp, built with the tests) is measured in the same run: an SDL2 + GL 3.3
core window that only clears ("empty window") and one that also draws a triangle through one GLSL program
("one-shader window"), the least any game on this renderer pays.

With --releases N the game is measured as a player feels a drop instead, in N first games (a script on
its standard input takes the tutorial as done and starts it): the first figure is dragged from its slot
with the X test extension, held still, and let go over the top bar, from where it goes back to its slot,
then dragged again and let go over the cube, where it lands; the time from each release to the first
changed pixel of the window on the display is taken, as medians side by side. A hold whose picture
changes is counted apart, and so is a game whose figure did not land.

Run it on a display of its own with a black root window, for example:
  xvfb-run -a -s "-screen 0 1080x2400x24 -br" tools/idle_figures.py --game build/sixfold
"""

import argparse
import ctypes
import ctypes.util
import json
import os
import select
import shutil
import statistics
import subprocess
import tempfile
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
xdamage = ctypes.CDLL(ctypes.util.find_library("Xdamage"))
xtest = ctypes.CDLL(ctypes.util.find_library("Xtst"))

x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
xdamage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
xdamage.XDamageCreate.restype = ctypes.c_ulong
xdamage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
xtest.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtest.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                      ctypes.POINTER(ctypes.c_ulong)]

ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
x11.XSetErrorHandler.argtypes = [ERROR_HANDLER]
# Damage of a window that closed in the meantime is gone; such late errors mean nothing here.
IGNORE_ERRORS = ERROR_HANDLER(lambda display, error: 0)

ZPIXMAP = 2
ALL_PLANES = 0xFFFFFFFF
DAMAGE_REPORT_NON_EMPTY = 3
DAMAGE_NOTIFY = 0
DAMAGE_SUBTRACT_NONE = 0


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint8)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Display:
    """The X display this script watches: pixels of the root window and damage of one window."""

    def __init__(self):
        self.handle = x11.XOpenDisplay(None)
        if not self.handle:
            raise SystemExit("No X display; run under xvfb-run")
        self.root = x11.XDefaultRootWindow(self.handle)
        x11.XSetErrorHandler(IGNORE_ERRORS)
        base, error = ctypes.c_int(), ctypes.c_int()
        if not xdamage.XDamageQueryExtension(self.handle, ctypes.byref(base), ctypes.byref(error)):
            raise SystemExit("The X server has no DAMAGE extension")
        self.damageEvent = base.value + DAMAGE_NOTIFY
        self.event = ctypes.create_string_buffer(192)

    def AnyLit(self, x, y, width, height):
        """Whether any pixel of the rectangle of the root window is not black."""
        image = x11.XGetImage(self.handle, self.root, x, y, width, height, ALL_PLANES, ZPIXMAP)
        if not image:
            return False
        header = XImage.from_address(image)
        size = header.bytes_per_line * header.height
        lit = any(ctypes.string_at(header.data, size).strip(b"\0"))
        x11.XFree(header.data)
        x11.XFree(image)
        return lit

    def TopWindows(self):
        """The children of the root window."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        x11.XQueryTree(self.handle, self.root, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                       ctypes.byref(count))
        found = [children[i] for i in range(count.value)]
        if children:
            x11.XFree(children)
        return found

    def WatchDamage(self, windows):
        """Starts reporting damage of these windows (the program's top-level windows)."""
        for window in windows:
            xdamage.XDamageCreate(self.handle, window, DAMAGE_REPORT_NON_EMPTY)
        x11.XSync(self.handle, 0)
        self.Drain()

    def Drain(self):
        """Handles the pending damage events: each is one repaint of a window that was clean."""
        count = 0
        while x11.XPending(self.handle):
            x11.XNextEvent(self.handle, self.event)
            if ctypes.c_int.from_buffer(self.event).value == self.damageEvent:
                count += 1
                damage = ctypes.c_ulong.from_buffer(self.event, 40).value
                xdamage.XDamageSubtract(ctypes.c_void_p(self.handle), ctypes.c_ulong(damage),
                                        ctypes.c_ulong(DAMAGE_SUBTRACT_NONE), ctypes.c_ulong(DAMAGE_SUBTRACT_NONE))
        return count


    def Origin(self, window):
        """Where the window's top-left pixel lies on the root window."""
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        x11.XTranslateCoordinates(self.handle, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                  ctypes.byref(child))
        return x.value, y.value

    def Pointer(self, x, y, press=None):
        """Moves the pointer to (x, y) of the root window, then presses (True) or releases (False) button 1."""
        xtest.XTestFakeMotionEvent(self.handle, -1, int(x), int(y), 0)
        if press is not None:
            xtest.XTestFakeButtonEvent(self.handle, 1, 1 if press else 0, 0)
        x11.XFlush(self.handle)

    def Pixels(self, x, y, width, height):
        """The bytes of a rectangle of the root window."""
        image = x11.XGetImage(self.handle, self.root, x, y, width, height, ALL_PLANES, ZPIXMAP)
        if not image:
            return b""
        header = XImage.from_address(image)
        pixels = ctypes.string_at(header.data, header.bytes_per_line * header.height)
        x11.XFree(header.data)
        x11.XFree(image)
        return pixels


def Stop(process):
    """Ends a measured program: asked first, killed when it has not gone within five seconds."""
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()

def ReleaseDelays(display, command, env, width, height):
    """Milliseconds from a release to the first changed picture on the display, for releases that place a
    figure and releases that place nothing, in one game of `command`; how many holds saw the picture change
    (their release's figure is then left out); and whether every figure let go over the cube landed."""
    before = set(display.TopWindows())
    # The script takes the tutorial as done, starts a game, reports the slots and the cube's face, lets the
    # game run on real input while the figures are dragged, and reports the score at the end.
    process = subprocess.Popen(command + ["--script", "-"], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    delays = {"placing": [], "placing nothing": []}
    busy = 0
    try:
        process.stdin.write("frames 1\ndev set Tutorial 7\nclick playButton\nwait 3\ndev rest\nframes 2\n"
                            "state\nlocate fieldTransform\nwait 15\nstate\nquit\n")
        process.stdin.flush()
        state = json.loads(process.stdout.readline())
        field = json.loads(process.stdout.readline())["rect"]
        windows = [w for w in display.TopWindows() if w not in before]
        left, top = display.Origin(windows[0])

        def Screen(point):
            return left + point[0], top + height - point[1]

        def Picture():
            return display.Pixels(left, top, width, height)

        # Over the face's lower half the lifted figure lands on the empty cube; over the top bar, nowhere.
        centre = (field[0] + field[2] / 2, field[1] + field[3] / 4)
        nowhere = (width / 2, height * 0.95)
        slots = state["play"]["slots"][:1]
        for slot in slots:
            grip = slot["bricks"][0]
            for kind, end in (("placing nothing", nowhere), ("placing", centre)):
                display.Pointer(*Screen(grip), press=True)
                time.sleep(0.15)
                for step in range(1, 31):
                    display.Pointer(*Screen((grip[0] + (end[0] - grip[0]) * step / 30,
                                             grip[1] + (end[1] - grip[1]) * step / 30)))
                    time.sleep(0.02)
                time.sleep(0.5)
                held = Picture()
                time.sleep(0.1)
                still = Picture() == held
                display.Pointer(*Screen(end), press=False)
                released = time.monotonic()
                while time.monotonic() - released < 2.0 and Picture() == held:
                    pass
                if still:
                    delays[kind].append((time.monotonic() - released) * 1000)
                else:
                    busy += 1
                time.sleep(1.0)
        end = json.loads(process.stdout.readline())
        landed = end["state"]["Score"] == sum(len(slot["bricks"]) for slot in slots)
        return delays, busy, landed
    finally:
        Stop(process)


def ProcStatus(pid, key):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(key + ":"):
                return int(line.split()[1]) // 1024
    return 0


def CpuSeconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def Measure(display, command, env, settle, idle, first_frame_only=False):
    """One run of `command`: ms to first frame, and unless asked otherwise the idle figures."""
    before = set(display.TopWindows())
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    width, height = display.screen
    first = None
    try:
        while time.monotonic() - started < 20 and process.poll() is None:
            if display.AnyLit(0, height // 2, width, 1) or display.AnyLit(width // 2, 0, 1, height):
                first = (time.monotonic() - started) * 1000
                break
            time.sleep(0.001)
        figures = {"first_ms": first}
        if first_frame_only or first is None:
            return figures
        time.sleep(settle)
        display.WatchDamage([w for w in display.TopWindows() if w not in before])
        cpu = CpuSeconds(process.pid)
        begin = time.monotonic()
        frames = 0
        connection = x11.XConnectionNumber(ctypes.c_void_p(display.handle))
        while time.monotonic() - begin < idle:
            # Waiting on the connection rather than sleeping: each repaint is taken away at once, so the
            # next one reports again.
            select.select([connection], [], [], 0.05)
            frames += display.Drain()
        elapsed = time.monotonic() - begin
        figures.update(cpu_percent=100 * (CpuSeconds(process.pid) - cpu) / elapsed, frames_per_s=frames / elapsed,
                       rss_mb=ProcStatus(process.pid, "VmRSS"), hwm_mb=ProcStatus(process.pid, "VmHWM"),
                       anon_mb=ProcStatus(process.pid, "RssAnon"),
                       file_mb=ProcStatus(process.pid, "RssFile") + ProcStatus(process.pid, "RssShmem"))
        return figures
    finally:
        Stop(process)


def Main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", action="append", default=[],
                        help="the game's binary, or LABEL=BINARY; repeat it to compare builds in one run "
                             "(default build/sixfold)")
    parser.add_argument("--peer", default="/usr/games/blockout2", help="the peer's binary (skipped when missing)")
    parser.add_argument("--baseline", default="build/gl_baseline",
                        help="the yardstick's binary, tools/gl_baseline.cpp (skipped when missing)")
    parser.add_argument("--starts", type=int, default=7, help="cold starts measured per program")
    parser.add_argument("--idle", type=float, default=20.0, help="seconds of idle measured per screen")
    parser.add_argument("--settle", type=float, default=12.0,
                        help="seconds between the first frame and the idle measure (the game screen's entrance "
                             "has to be over, even on a busy machine)")
    parser.add_argument("--size", default="540x960")
    parser.add_argument("--screen", default="1080x2400", help="the display's size (as given to Xvfb)")
    parser.add_argument("--releases", type=int, default=0,
                        help="measure release to picture instead, over this many games of each build")
    options = parser.parse_args()

    display = Display()
    display.screen = tuple(int(v) for v in options.screen.split("x"))
    work = tempfile.mkdtemp(prefix="idle-figures-")
    try:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=work)
        game_script = os.path.join(work, "game.txt")
        with open(game_script, "w") as script:
            # The tutorial is taken as done, so the game screen is the one of every later round.
            script.write("dev set Tutorial 7\nwait 2\nclick playButton\nwait 600\n")
        home_script = os.path.join(work, "home.txt")
        with open(home_script, "w") as script:
            script.write("wait 600\n")
        if options.releases:
            width, height = (int(v) for v in options.size.split("x"))
            for given in options.game or ["build/sixfold"]:
                label, _, binary = given.rpartition("=")
                totals = {"placing": [], "placing nothing": []}
                busy = 0
                missed = 0
                for game in range(options.releases):
                    command = [os.path.abspath(binary), "--data-dir", os.path.join(work, f"release{label}{game}"),
                               "--seed", str(game + 1), "--size", options.size]
                    delays, seen, landed = ReleaseDelays(display, command, env, width, height)
                    busy += seen
                    missed += 0 if landed else 1
                    for kind, values in delays.items():
                        totals[kind].extend(values)
                print(f"{label or binary}: release to picture, " + ", ".join(
                    f"{kind} median {statistics.median(v):.1f} ms ({len(v)} releases)" for kind, v in totals.items()
                    if v) + f"; {busy} holds saw the picture change, {missed} games missed the cube", flush=True)
            return
        runs = {}
        for given in options.game or ["build/sixfold"]:
            label, _, binary = given.rpartition("=")
            label = label or ("sixfold" if len(options.game) <= 1 else binary)
            # Each build has its own data folder; its first run makes it, so measured starts are a player's.
            data = os.path.join(work, f"data{len(runs)}")
            runs[label] = [os.path.abspath(binary), "--data-dir", data, "--size", options.size]
            Measure(display, runs[label], env, 0, 0, first_frame_only=True)
        games = list(runs)
        if shutil.which(options.peer):
            runs["peer"] = [options.peer]
        if os.access(options.baseline, os.X_OK):
            baseline = os.path.abspath(options.baseline)
            runs["empty window"] = [baseline, "--size", options.size]
            runs["one-shader window"] = [baseline, "--shader", "--size", options.size]
        starts = {name: [] for name in runs}
        for _ in range(options.starts):
            for name, command in runs.items():
                first = Measure(display, command, env, 0, 0, first_frame_only=True)["first_ms"]
                if first is not None:
                    starts[name].append(first)
        for name, values in starts.items():
            if values:
                print(f"{name:>17} exec to first frame: median {statistics.median(values):.0f} ms "
                      f"(min {min(values):.0f}, max {max(values):.0f}, {len(values)} starts)")
        idles = {}
        for name in games:
            idles[f"{name} home"] = runs[name] + ["--script", home_script]
            idles[f"{name} game"] = runs[name] + ["--script", game_script]
        for name in ("peer", "empty window", "one-shader window"):
            if name in runs:
                idles["peer menu" if name == "peer" else name] = runs[name]
        for name, command in idles.items():
            f = Measure(display, command, env, options.settle, options.idle)
            if f.get("cpu_percent") is None:
                print(f"{name:>17}: no frame seen")
                continue
            print(f"{name:>17}: CPU {f['cpu_percent']:.1f} % over {options.idle:.0f} s, "
                  f"{f['frames_per_s']:.1f} frames/s, RSS {f['rss_mb']} MB (peak {f['hwm_mb']} MB; "
                  f"anonymous {f['anon_mb']} MB, files {f['file_mb']} MB)", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    Main()
