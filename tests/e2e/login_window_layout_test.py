"""The login window at its default size under a real window manager shows all of its rows: every
button, box and option lies inside the window, the buttons' row keeps a margin below it, and the
window keeps one size (so openbox draws no resize handle that looks like a row cut off)."""
import re
import subprocess

import vd_e2e as e2e


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def size_hints(title):
    """The WM_NORMAL_HINTS lines of the first window with this title."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True,
                         text=True, timeout=10).stdout.split()
    e2e.check(ids, f"an X window titled {title}")
    return subprocess.run(["xprop", "-id", ids[0], "WM_NORMAL_HINTS"], capture_output=True, text=True,
                          timeout=10).stdout


def main(desk):
    program = desk.start_program()
    ok = desk.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定")
    window = desk.find(program, re.compile("^(dialog|frame)$"), None, what="the login window")
    desk.screenshot("login")
    outer = desk.extents(window)
    cancel = desk.find(program, "push button", "取  消", within=window)
    parts = [ok, cancel]
    parts += desk.find_all(program, "label", None, within=window)
    parts += desk.find_all(program, "text", None, within=window)
    for part in parts:
        e2e.check(inside(desk.extents(part), outer),
                  f"{part.getRoleName()} {part.name!r} at {desk.extents(part)} lies inside the window at {outer}")
    for button in (ok, cancel):
        x, y, w, h = desk.extents(button)
        e2e.check(outer[1] + outer[3] - (y + h) >= 16,
                  f"{button.name!r} keeps at least 16 pixels below it (window {outer}, button {desk.extents(button)})")
    hints = size_hints(window.name)
    minimum = re.search(r"minimum size: (\d+) by (\d+)", hints)
    maximum = re.search(r"maximum size: (\d+) by (\d+)", hints)
    e2e.check(minimum and maximum and minimum.groups() == maximum.groups(),
              f"the login window keeps one size (its size hints: {hints.strip()!r})")


e2e.run(main)
