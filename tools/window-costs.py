#!/usr/bin/env python3
"""What the game's window costs the machine while nobody plays: its resident memory and
threads, the CPU an idle map page takes, and how often the process wakes while the window is
hidden. Runs the binary on a virtual display of its own (Xvfb) with the dummy audio driver.

Usage: tools/window-costs.py [--seconds S] [--renderer software|default|both] BINARY [LABEL]

Prints one line per renderer:
  LABEL renderer=R rss_mb=.. peak_mb=.. threads=.. idle_cpu_pct=.. hidden_wakeups_per_s=..
A timed tool, not a test: the figures vary with the machine's load; compare runs made side by
side (see README.md, Benchmarks).
"""
import argparse
import ctypes
import os
import re
import subprocess
import sys
import tempfile
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")


def free_display():
    for n in range(141, 200):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    sys.exit("window-costs: no free X display number")


def start_xvfb(log):
    n = free_display()
    proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=log, stderr=log)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{n}") or proc.poll() is not None:
            break
        time.sleep(0.1)
    if not os.path.exists(f"/tmp/.X11-unix/X{n}"):
        proc.kill()
        sys.exit("window-costs: Xvfb did not start")
    return proc, f":{n}"


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the whole line.
    return (int(fields[11]) + int(fields[12])) / CLK_TCK


def switches(pid):
    """Context switches of every thread of the process, by thread name."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/comm") as f:
                name = f.read().strip()
            n = 0
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        n += int(line.split()[1])
            out[f"{name}/{tid}"] = n
        except OSError:
            pass  # a thread that ended meanwhile
    return out


def window_of(display, title_start, timeout):
    end = time.time() + timeout
    while time.time() < end:
        r = subprocess.run(["xwininfo", "-root", "-children", "-int"], env=dict(os.environ, DISPLAY=display),
                           capture_output=True, text=True)
        for line in r.stdout.splitlines():
            m = re.match(r'\s*(\d+) "([^"]*)"', line)
            if m and m.group(2).startswith(title_start):
                return int(m.group(1))
        time.sleep(0.1)
    return None


def set_mapped(display, window, mapped):
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XUnmapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        sys.exit("window-costs: cannot reach the virtual display")
    (x11.XMapWindow if mapped else x11.XUnmapWindow)(dpy, window)
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def measure(binary, renderer, seconds, display, work):
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("SDL_RENDER_DRIVER", None)
    env.pop("SDL_FRAMEBUFFER_ACCELERATION", None)
    if renderer == "software":
        env["SDL_RENDER_DRIVER"] = "software"
    save = tempfile.mkdtemp(dir=work)
    log = open(os.path.join(work, f"game-{renderer}.log"), "w")
    game = subprocess.Popen([binary, "--room", "map", "--save-dir", save], env=env,
                            stdout=log, stderr=log)
    try:
        window = window_of(display, "Eggfall", 20)
        if window is None:
            sys.exit(f"window-costs: the game opened no window (see {log.name})")
        time.sleep(3)  # the start settles: sheets decoded, pictures kept
        rss = status_kb(game.pid, "VmRSS") / 1024
        threads = len(os.listdir(f"/proc/{game.pid}/task"))
        c0 = cpu_seconds(game.pid)
        t0 = time.monotonic()
        time.sleep(seconds)
        cpu = (cpu_seconds(game.pid) - c0) / (time.monotonic() - t0) * 100
        set_mapped(display, window, False)
        time.sleep(1.5)  # the game notices and goes to sleep
        s0 = switches(game.pid)
        t0 = time.monotonic()
        time.sleep(seconds)
        s1 = switches(game.pid)
        span = time.monotonic() - t0
        woke = {k: s1[k] - s0.get(k, 0) for k in s1 if s1[k] - s0.get(k, 0) > 0}
        set_mapped(display, window, True)
        time.sleep(0.5)
        peak = status_kb(game.pid, "VmHWM") / 1024
        alive = game.poll() is None
    finally:
        game.terminate()
        try:
            game.wait(10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
    if not alive:
        sys.exit(f"window-costs: the game ended early (see {log.name})")
    wakeups = sum(woke.values()) / span
    detail = ",".join(f"{k}:{v}" for k, v in sorted(woke.items()))
    return (f"renderer={renderer} rss_mb={rss:.1f} peak_mb={peak:.1f} threads={threads} "
            f"idle_cpu_pct={cpu:.1f} hidden_wakeups_per_s={wakeups:.2f}"
            + (f" woke={detail}" if detail else ""))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--renderer", choices=["software", "default", "both"], default="both")
    ap.add_argument("binary")
    ap.add_argument("label", nargs="?", default="")
    a = ap.parse_args()
    binary = os.path.abspath(a.binary)
    renderers = ["software", "default"] if a.renderer == "both" else [a.renderer]
    with tempfile.TemporaryDirectory(prefix="eggfall-window-costs.") as work:
        with open(os.path.join(work, "xvfb.log"), "w") as xlog:
            xvfb, display = start_xvfb(xlog)
            try:
                for r in renderers:
                    print((a.label + " " if a.label else "") + measure(binary, r, a.seconds, display, work),
                          flush=True)
            finally:
                xvfb.terminate()
                xvfb.wait()


if __name__ == "__main__":
    main()
