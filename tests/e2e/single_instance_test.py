"""One running copy per user, and only per user: with $USER empty (as many launchers leave it) and
one temporary folder shared by all, a second user's copy starts while this user's first copy runs,
and a second copy of this user is refused with "TavrixVantrel已经运行了！"."""
import os
import subprocess

import vd_e2e as e2e

OTHER_UID = 65534  # nobody


def visible_window_widths(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), ""], capture_output=True,
                           text=True, timeout=10).stdout.split()
    widths = []
    for window in found:
        shape = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
                               timeout=10).stdout
        values = dict(line.split("=", 1) for line in shape.split() if "=" in line)
        widths.append(int(values.get("WIDTH", 0)))
    return widths


def main(desk):
    shared_tmp = os.path.join(desk.root, "shared-tmp")
    os.makedirs(shared_tmp)
    os.chmod(shared_tmp, 0o1777)
    os.chmod(desk.root, 0o755)
    folder = desk.make_program_folder()
    common = {"USER": "", "LOGNAME": "", "TMPDIR": shared_tmp}

    first = desk.start_program(folder, env=common)
    login = desk.find(first, "dialog", "TavrixVantrel", timeout=30, what="the first copy's login window")
    login_width = desk.extents(login)[2]

    # The other user: its own home and runtime folder, no access to this user's session bus.
    own = {}
    for name in ("home", "runtime"):
        own[name] = os.path.join(desk.root, f"other-{name}")
        os.makedirs(own[name], mode=0o700)
        os.chown(own[name], OTHER_UID, OTHER_UID)
    other = desk.start_program(folder, prefix=["setpriv", f"--reuid={OTHER_UID}", f"--regid={OTHER_UID}",
                                               "--clear-groups", "--"],
                               env=dict(common, HOME=own["home"], XDG_RUNTIME_DIR=own["runtime"],
                                        XDG_CONFIG_HOME=None, DBUS_SESSION_BUS_ADDRESS=None,
                                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=None, QT_ACCESSIBILITY=None))
    e2e.wait_until(lambda: any(w >= login_width * 0.9 for w in visible_window_widths(other.pid)) or
                   not other.running(), 30, "the other user's copy to show a window")
    e2e.check(other.running(), f"the other user's copy runs (it ended with {other.process.returncode})")
    e2e.check(any(w >= login_width * 0.9 for w in visible_window_widths(other.pid)),
              "the other user's copy shows its login window, not a refusal")
    desk.screenshot("two-users")

    again = desk.start_program(folder, env=common)
    desk.answer(again, "已经运行了", timeout=30)
    e2e.wait_until(lambda: not again.running(), 10, "the refused copy to end")


e2e.run(main)
