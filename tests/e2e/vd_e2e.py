"""Drives the real VantrelDesk through a real window system, as a person would.

A test script calls run(main): the script re-runs itself on a private Xvfb display (its number
chosen by Xvfb itself, so tests run side by side) inside its own dbus-run-session; there main(desk)
gets a Desk whose program copy runs under openbox with the accessibility bus. Widgets are found
through AT-SPI by role and accessible name, and acted on with real X events from xdotool at their
screen extents; nothing calls into the program. Every wait is bounded and every process started
here is stopped by its id. A test that cannot get a display, a bus or the program fails.

See README.md beside this file for the API.
"""

import copy
import os
import pwd
import re
import shutil
import signal
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time
import traceback

PYTHON = "/usr/bin/python3"  # Debian's, which has pyatspi
_INSIDE = "VD_E2E_INSIDE"
_SCREEN = "1280x1024x24"


class E2EError(AssertionError):
    """A step of an e2e test did not happen as expected."""


def _env_path(name):
    value = os.environ.get(name)
    if not value:
        raise E2EError(f"{name} is not set: run e2e tests through CTest (tests/e2e/CMakeLists.txt)")
    return value


def output_dir():
    """The build folder's place for this test's screenshots and kept files."""
    folder = os.path.join(_env_path("VD_E2E_OUTPUT"), os.environ.get("VD_E2E_NAME", "e2e"))
    os.makedirs(folder, exist_ok=True)
    return folder


_MOST_LOAD_FACTOR = 10.0


def _running_now():
    """The processes running or waiting to run at this moment (the kernel's count, which the
    minute's average follows only a minute later); 0 when it cannot be read."""
    try:
        with open("/proc/loadavg", encoding="ascii") as loadavg:
            return int(loadavg.read().split()[3].split("/")[0])
    except (OSError, ValueError, IndexError):
        return 0


def load_factor():
    """How many times longer than on a quiet machine a step may take now: the processes waiting to
    run per core, over the last minute or at this moment if more, never less than 1 (and at most
    10). Every timeout of this module is given for a quiet machine and stretched by it: a machine
    busy with other builds and tests runs the program, the window manager and the accessibility
    bus that much slower."""
    try:
        waiting = max(os.getloadavg()[0], _running_now())
    except OSError:
        return 1.0
    return min(_MOST_LOAD_FACTOR, max(1.0, waiting / (os.cpu_count() or 1)))


class Deadline:
    """A wait of `timeout` seconds on a quiet machine, stretched by the load as it is while the wait
    lasts (the highest seen, so a load that rises meanwhile lengthens it)."""

    def __init__(self, timeout):
        self.timeout = timeout
        self.start = time.monotonic()
        self.factor = load_factor()

    def passed(self):
        self.factor = max(self.factor, load_factor())
        return time.monotonic() - self.start >= self.timeout * self.factor

    def __str__(self):
        waited = time.monotonic() - self.start
        if self.factor > 1.0:
            return f"{waited:.0f} s ({self.timeout} s on a quiet machine, at {self.factor:.1f} times a core's load)"
        return f"{self.timeout} s"


def wait_until(condition, timeout, what, interval=0.1):
    """Calls condition() until it gives a true value (returned) or `timeout` seconds pass (fails);
    on a loaded machine the time follows the load (load_factor).

    what: the awaited state in words, or a function giving them at the failure (so the message can
    say what the screen showed last)."""
    deadline = Deadline(timeout)
    last_error = None
    while True:
        try:
            value = condition()
            if value:
                return value
        except Exception as error:  # an accessible that vanished meanwhile: try again
            last_error = error
        if deadline.passed():
            detail = f" (last error: {last_error})" if last_error else ""
            raise E2EError(f"timed out after {deadline} waiting for {what() if callable(what) else what}{detail}")
        time.sleep(interval)


def wait_for_value(read, expected, timeout, what, interval=0.1):
    """Calls read() until it gives `expected` (a window shows the result of an action some time
    after the action); fails after `timeout` seconds naming what it gave last."""
    last = ["no look yet"]

    def arrived():
        last[0] = read()
        return last[0] == expected

    wait_until(arrived, timeout, lambda: f"{what}: {expected!r}, not {last[0]!r}", interval)
    return last[0]


def wait_for_no_problems(problems, timeout, what, interval=0.2):
    """Calls problems() (a list of what is still wrong) until it gives an empty list; fails after
    `timeout` seconds naming the problems of the last look."""
    last = ["no look yet"]

    def none_left():
        last[:] = problems()
        return not last

    wait_until(none_left, timeout, lambda: f"{what}; still: {'; '.join(map(str, last))}", interval)


def _stop(process, grace=3.0):
    """Ends one process we started: SIGTERM, then SIGKILL after `grace` seconds."""
    if process is None or process.poll() is not None:
        return
    try:
        process.terminate()
        process.wait(timeout=grace)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=grace)
    except ProcessLookupError:
        pass


# ---------------------------------------------------------------- outer part: display and bus

def _start_display():
    """Starts Xvfb on a free display it picks (-displayfd); gives (process, ":N")."""
    if not shutil.which("Xvfb"):
        raise E2EError("Xvfb is missing (scripts/setup installs xvfb)")
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", _SCREEN, "-nolisten", "tcp",
                             "-ac", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(write_end)
    number = b""
    deadline = Deadline(15)
    try:
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if deadline.passed() or xvfb.poll() is not None:
                raise E2EError(f"Xvfb gave no display within {deadline}")
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                chunk = None
            if chunk == b"":
                if not number:
                    raise E2EError("Xvfb closed its display pipe without a number")
                break
            if chunk:
                number += chunk
            else:
                time.sleep(0.05)
    except BaseException:
        _stop(xvfb)
        raise
    finally:
        os.close(read_end)
    return xvfb, ":" + number.decode().strip()


def _outer(timeout):
    """Starts the display, then this script again inside its own dbus-run-session."""
    xvfb, display = _start_display()
    inner = None

    def on_signal(signum, _frame):
        raise KeyboardInterrupt(f"signal {signum}")

    signal.signal(signal.SIGTERM, on_signal)
    try:
        env = dict(os.environ, DISPLAY=display, **{_INSIDE: "1"})
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        inner = subprocess.Popen(["dbus-run-session", "--", PYTHON] + sys.argv, env=env, start_new_session=True)
        deadline = Deadline(timeout)
        while True:
            try:
                return inner.wait(timeout=1)
            except subprocess.TimeoutExpired:
                if deadline.passed():
                    print(f"e2e: the test ran past {deadline} and was stopped", file=sys.stderr)
                    return 1
    finally:
        if inner is not None and inner.poll() is None:
            # The inner run's own processes share its process group.
            try:
                os.killpg(inner.pid, signal.SIGTERM)
                inner.wait(timeout=5)
            except (ProcessLookupError, subprocess.TimeoutExpired):
                try:
                    os.killpg(inner.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        _stop(xvfb)


def run(main, timeout=240):
    """The entry of every e2e test script: run(main) with main(desk) doing the test.

    Exits 0 when main returns, 1 when it raises (the failure and a screenshot are kept)."""
    if os.environ.get(_INSIDE) != "1":
        sys.exit(_outer(timeout))
    desk = Desk()
    status = 1
    try:
        desk.start_session()
        main(desk)
        # Whatever the road did, a program still running keeps SQLite's locks on the account set it
        # has open: a road that dropped them lets another program delete the set's -wal and -shm
        # from under it, and saved rows are lost.
        for program in desk.programs:
            if program.running():
                desk.check_locks(program)
        status = 0
        print(f"{os.environ.get('VD_E2E_NAME', 'e2e')}: 1 passed, 0 failed")
    except BaseException:
        traceback.print_exc()
        try:
            print("screenshot at the failure:", desk.screenshot("failure"), file=sys.stderr)
            for screen in desk.screens:
                print("screenshot of another screen:", screen.screenshot("failure"), file=sys.stderr)
            desk.dump_tree(sys.stderr)
        except Exception as error:
            print(f"(no screenshot: {error})", file=sys.stderr)
    finally:
        desk.stop_all()
    sys.exit(status)


# ---------------------------------------------------------------- inner part: the desk

def _atspi():
    import pyatspi  # only inside the session: its bus must exist before the import
    return pyatspi


class Program:
    """One running copy of VantrelDesk."""

    def __init__(self, desk, process, folder):
        self.desk = desk
        self.process = process
        self.folder = folder  # the program folder (App.Path)
        self._app = None

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def app(self, timeout=20):
        """The program's AT-SPI application object."""
        if self._app is not None:
            return self._app
        pyatspi = _atspi()

        def lookup():
            if not self.running():
                raise E2EError(f"the program ended with code {self.process.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                child = desktop.getChildAtIndex(i)
                if child is not None and child.get_process_id() == self.pid:
                    return child
            return None

        self._app = wait_until(lookup, timeout, "the program on the accessibility bus")
        return self._app

    def account_set(self):
        """The path of the account set that Login.ini names."""
        return account_set_of(self.folder)

    def pids(self):
        """The program's process and those below it (a program started under a prefix is its child)."""
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, ValueError, IndexError):
                continue
            children.setdefault(parent, []).append(int(entry))
        found, todo = [], [self.pid]
        while todo:
            pid = todo.pop()
            found.append(pid)
            todo.extend(children.get(pid, []))
        return found


def _open_files(pids):
    """{path: (inode, deleted)} of the regular files the processes have open."""
    files = {}
    for pid in pids:
        try:
            descriptors = os.listdir(f"/proc/{pid}/fd")
        except OSError:
            continue
        for fd in descriptors:
            link = f"/proc/{pid}/fd/{fd}"
            try:
                target = os.readlink(link)
                info = os.stat(link)
            except OSError:
                continue
            if not target.startswith("/") or not stat.S_ISREG(info.st_mode):
                continue
            deleted = target.endswith(" (deleted)")
            files[target[:-len(" (deleted)")] if deleted else target] = (info.st_ino, deleted)
    return files


def _posix_locks(pids):
    """The inodes the processes hold a POSIX lock on (/proc/locks; a waiting request is no lock)."""
    inodes = set()
    with open("/proc/locks") as f:
        for line in f:
            fields = line.split()
            if len(fields) >= 6 and fields[1] == "POSIX" and fields[2] != "->" and int(fields[4]) in pids:
                inodes.add(int(fields[5].rsplit(":", 1)[1]))
    return inodes


def lock_problems(program):
    """What is amiss with SQLite's locks of a running program on the databases it has open: each
    set it holds (a .P16) with its -shm, neither deleted, each with a POSIX lock of the program's.
    SQLite keeps a shared lock on the database and one on its -shm from a connection's first read
    to its close; closing any other descriptor of either file drops them, after which another
    program takes itself for the last user and deletes the -wal and -shm from under the program."""
    pids = program.pids()
    files = _open_files(pids)
    locked = _posix_locks(pids)
    databases = {path[:-len("-shm")] for path in files if path.endswith("-shm")}
    # A set open without its -shm, unless it is one of those under another name (a hard link that
    # SQLite read through keeps a descriptor open until the last connection closes).
    covered = {files[path][0] for path in databases if path in files}
    databases |= {path for path, (inode, _deleted) in files.items()
                  if path.upper().endswith(".P16") and inode not in covered}
    problems = []
    for database in sorted(databases):
        for path in (database, database + "-shm"):
            if path not in files:
                problems.append(f"{path} is not open")
                continue
            inode, deleted = files[path]
            if deleted:
                problems.append(f"{path} was deleted from under the program")
            elif inode not in locked:
                problems.append(f"the program holds no lock on {path}")
    return problems


class Desk:
    """The private window system of one test and what the test does on it."""

    def __init__(self):
        self.root = None
        self.processes = []  # everything started here, stopped in reverse order
        self.programs = []
        self.screens = []  # the desks of other displays (another_screen)
        self.display = os.environ.get("DISPLAY")  # the X display this desk's keys, clicks and shots go to
        self._shot_prefix = ""
        self._shots = 0
        self._found_by = {}  # id of an accessible find gave: (it, how it was found), for anew

    # ---- session ----

    def start_session(self):
        for tool in ("openbox", "xdotool", "xmodmap", "import"):
            if not shutil.which(tool):
                raise E2EError(f"{tool} is missing (scripts/setup installs it)")
        if not os.environ.get("DISPLAY") or not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise E2EError("no display or session bus: start the test through vd_e2e.run")
        self.root = tempfile.mkdtemp(prefix="vd-e2e-")
        for sub in ("home", "tmp", "runtime"):
            os.makedirs(os.path.join(self.root, sub), mode=0o700)
        # Our own home, temporary and runtime folders for everything started below.
        os.environ.update(HOME=os.path.join(self.root, "home"), TMPDIR=os.path.join(self.root, "tmp"),
                          XDG_RUNTIME_DIR=os.path.join(self.root, "runtime"),
                          XDG_CONFIG_HOME=os.path.join(self.root, "home", ".config"))
        self.display = os.environ["DISPLAY"]
        self._spawn(["openbox", "--sm-disable"])
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        wait_until(self._window_manager_running, 10, "openbox to manage the screen")

    def another_screen(self):
        """A second desk: an Xvfb display of its own with its own openbox, on the same session and
        accessibility bus. A program started through it shows there and is found as any other; its
        clicks, keys and screenshots go to that display, so two programs are driven side by side
        without raising one's window over the other's. It shares this desk's programs and processes
        (stopped with them)."""
        xvfb, display = _start_display()
        self.processes.append(xvfb)
        screen = copy.copy(self)
        screen.display = display
        screen._shot_prefix = f"{self._shot_prefix}screen{display.lstrip(':')}-"
        screen.__dict__.pop("_keys_of", None)  # each X server has its own keyboard map
        screen.__dict__.pop("_spare_keys", None)
        screen._spawn(["openbox", "--sm-disable"], env=screen._x_env())
        wait_until(screen._window_manager_running, 10, f"openbox to manage the screen {display}")
        self.screens.append(screen)
        return screen

    def _x_env(self):
        """The environment of the X tools run for this desk: its display."""
        return dict(os.environ, DISPLAY=self.display) if self.display else None

    def _window_manager_running(self):
        out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True,
                             timeout=5, env=self._x_env()).stdout
        return "window id" in out

    def _spawn(self, argv, env=None, cwd=None, log=None):
        out = open(log, "wb") if log else subprocess.DEVNULL
        process = subprocess.Popen(argv, env=env, cwd=cwd, stdout=out, stderr=subprocess.STDOUT if log else out)
        self.processes.append(process)
        return process

    def stop_all(self):
        for process in reversed(self.processes):
            _stop(process)
        self.processes.clear()
        if self.root:
            shutil.rmtree(self.root, ignore_errors=True)
            self.root = None

    # ---- the program ----

    def make_program_folder(self, name="program"):
        """A fresh copy of the built program folder with a new first account set; gives its path."""
        source = _env_path("VD_E2E_PROGRAM_DIR")
        folder = os.path.join(self.root, name)
        os.makedirs(folder)
        for entry in os.listdir(source):
            path = os.path.join(source, entry)
            # The build's own account sets and Login.ini may carry someone's work: made anew below.
            if entry == "Login.ini" or entry.upper().endswith(".P16") or entry.startswith("."):
                continue
            if os.path.isdir(path):
                shutil.copytree(path, os.path.join(folder, entry), symlinks=True)
            else:
                shutil.copy2(path, folder)
        subprocess.run([_env_path("VD_E2E_MAKE_ACCOUNT_SET"), folder], check=True, timeout=60,
                       stdout=subprocess.DEVNULL, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        return folder

    def start_program(self, folder=None, env=None, args=(), prefix=()):
        """Starts VantrelDesk from `folder` (a fresh copy when None) with accessibility on.

        env: variables to set (None as a value removes one); prefix: a command the program runs
        under (["setpriv", "--reuid=65534", …] for another user)."""
        folder = folder or self.make_program_folder()
        # The home folder is the one that holds the account set, as in many offices: whatever Qt
        # lists there (the print dialog's file-name completer, a file dialog's side bar) is seen
        # by the lock check after every road. Caches and data stay in our own home.
        home = os.path.join(self.root, "home")
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_ACCESSIBILITY="1", LANG="zh_CN.UTF-8", LC_ALL="", HOME=folder,
                           XDG_CACHE_HOME=os.path.join(home, ".cache"),
                           XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        environment.pop("QT_QPA_PLATFORMTHEME", None)
        if self.display:
            environment["DISPLAY"] = self.display
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        log = os.path.join(output_dir(), f"program-{len(self.programs) + 1}.log")
        process = self._spawn([*prefix, os.path.join(folder, "VantrelDesk"), *args], env=environment, cwd=folder,
                              log=log)
        program = Program(self, process, folder)
        self.programs.append(program)
        return program

    def check_locks(self, program=None, timeout=5):
        """Fails, naming the road, unless the running program holds SQLite's locks on every account
        set it has open and on its -shm (lock_problems)."""
        program = program or self.programs[-1]
        road = os.environ.get("VD_E2E_NAME", "e2e")
        wait_for_no_problems(lambda: lock_problems(program) if program.running() else [], timeout,
                             f"{road}: the program (pid {program.pid}) to hold SQLite's locks on its account set")

    def login(self, program=None, user="系统管理员", password=""):
        """Logs in through the login window as the first account set's administrator (the user the
        window offers, with an empty password) and gives the main window once it shows."""
        program = program or self.programs[-1]
        if user != "系统管理员" or password:
            raise E2EError("only the first account set's 系统管理员 with an empty password is supported")
        ok = self.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定")
        self.click(ok)
        return self.main_window(program)

    def main_window(self, program=None, timeout=30):
        """The frame window after the login (the program's showing top-level frame)."""
        program = program or self.programs[-1]

        def top_frame():
            app = program.app()
            for i in range(app.childCount):
                child = app.getChildAtIndex(i)
                if child is not None and child.getRoleName() == "frame" and "showing" in self.states(child):
                    return child
            return None

        return wait_until(top_frame, timeout, "the main window", interval=0.2)

    def open_template(self, program, name, timeout=20):
        """Double-clicks the template `name` in the library and gives its bill entry window."""
        self.double_click(self.find(program, None, name, timeout=timeout, what=f"the thumbnail {name}"))
        return self.find(program, "frame", "票据打印 - " + name, timeout=timeout, what=f"the bill window of {name}")

    def open_stored_bills(self, program, frame, task="票据查询", name="银行支票"):
        """Selects the template `name` in the library and clicks the task (票据查询, 批量套打 …);
        gives the stored-bill window "<task> - <name>" and its grid."""
        for attempt in range(3):
            # The library draws its thumbnails anew now and then: a new accessible each time.
            try:
                self.click(self.find(program, None, name, within=frame, what=f"the thumbnail {name}"))
                break
            except Exception:  # gone from the bus between the finding and the click
                if attempt == 2:
                    raise
        self.click(self.find(program, None, task, within=frame, what=f"the task {task}"))
        window = self.find(program, "frame", f"{task} - {name}", what=f"the window {task} - {name}")
        return window, self.find(program, None, "fpSpread1", within=window, what="the grid")

    # ---- finding widgets ----

    def find_all(self, program, role=None, name=None, within=None, showing=True):
        """Every accessible below `within` (the program when None) whose role and name match.

        role: the AT-SPI role name ("push button", "frame", "text", "menu item" …) or None;
        name: a string (exact), a compiled regular expression (search) or a predicate, or None."""
        return list(self._matching(program, role, name, within, showing))

    def _matching(self, program, role, name, within, showing):
        """The matching accessibles in the tree's order, found one by one (a search for the first
        stops there). A search for a role no table holds passes over the cells of the tables it
        meets: a grid of a month's lines lists thousands, each read over the bus."""
        pyatspi = _atspi()
        top = within if within is not None else program.app()
        past_tables = isinstance(role, str) and role not in _TABLE_CHILD_ROLES

        def visit(acc, depth):
            if acc is None or depth > 40:
                return
            try:
                states = acc.getState()
                if showing and acc is not top and not states.contains(pyatspi.STATE_SHOWING):
                    return
                role_name = acc.getRoleName() if role is not None else None
                matched = _matches(acc, role, name, role_name)
                count = acc.childCount
                if past_tables and role_name == "table":
                    count = 0
            except Exception:
                return
            if matched:
                yield acc
            for i in range(count):
                try:
                    child = acc.getChildAtIndex(i)
                except Exception:
                    continue
                yield from visit(child, depth + 1)

        yield from visit(top, 0)

    def find(self, program, role=None, name=None, within=None, timeout=10, what=None, showing=True):
        """The first accessible matching role and name, waiting up to `timeout` seconds. How it was
        found is kept, so that it can be found anew (anew) should Qt make it again."""
        program = program or self.programs[-1]
        label = what or f"{role or 'any role'} named {_describe(name)}"
        found = wait_until(lambda: next(self._matching(program, role, name, within, showing), None), timeout,
                           label, interval=0.2)
        self._found_by[id(found)] = (found, (program, role, name, within, showing))
        return found

    def anew(self, acc):
        """The accessible found as `acc` was found (find), for one that has gone from the bus: Qt
        makes a widget's accessible again when it lays out or redraws some views, and the old one
        answers "No such object path". None when `acc` was not found by find or no match shows now."""
        entry = self._found_by.get(id(acc))
        if entry is None or entry[0] is not acc:
            return None
        program, role, name, within, showing = entry[1]
        if within is not None and not self.alive(within):
            within = self.anew(within)
            if within is None:
                return None
        found = next(self._matching(program, role, name, within, showing), None)
        if found is not None:
            self._found_by[id(found)] = (found, (program, role, name, within, showing))
        return found

    @staticmethod
    def alive(acc):
        """Whether the accessible still answers on the bus."""
        try:
            acc.getState()
            acc.queryComponent().getExtents(_atspi().DESKTOP_COORDS)
            return True
        except Exception:
            return False

    def exists(self, program, role=None, name=None, within=None):
        return next(self._matching(program or self.programs[-1], role, name, within, True), None) is not None

    def wait_gone(self, program, role=None, name=None, within=None, timeout=10):
        program = program or self.programs[-1]
        wait_until(lambda: not self.exists(program, role, name, within), timeout,
                   f"{role or 'any role'} named {_describe(name)} to go", interval=0.2)

    def message_box(self, program=None, text=None, timeout=10):
        """A message box (dialog or alert) showing `text` (a string it contains, or a regex)."""
        program = program or self.programs[-1]
        pattern = text if isinstance(text, re.Pattern) else re.compile(re.escape(text or ""))

        def shown():
            # Message boxes are windows of their own: the application's children.
            app = program.app()
            for i in range(app.childCount):
                box = app.getChildAtIndex(i)
                if box is None or not _matches(box, re.compile("^(dialog|alert)$"), None):
                    continue
                if "showing" in self.states(box) and self.exists(program, "label", lambda a: pattern.search(a.name or ""),
                                                                 within=box):
                    return box
            return None

        return wait_until(shown, timeout, f"a message box saying {_describe(pattern)}", interval=0.2)

    def focused_text(self, program, window, timeout=10, what=None):
        """The text box of `window` that holds the keyboard focus, once one does: a window that has
        just shown takes the keys only when the window manager has given it the focus, and keys
        typed before then go to the window behind it."""
        def focused():
            return next((box for box in self.find_all(program, "text", None, within=window) if self.has_focus(box)),
                        None)

        return wait_until(focused, timeout, what or f"a box of {window.name!r} to take the keys", interval=0.1)

    def input_box(self, program, prompt, timeout=10):
        """The text box of the input box (or any dialog) showing the label `prompt`, once it takes
        the keys."""
        label = self.find(program, "label", prompt, timeout=timeout, what=f"the input box {prompt}")
        window = label
        while window is not None and window.getRoleName() not in ("dialog", "frame", "alert", "window"):
            window = window.parent
        return self.focused_text(program, window or label.parent, timeout, f"the input box {prompt} to take the keys")

    def answer_input_box(self, program, prompt, value):
        """Types `value` into the input box showing `prompt`, presses Enter and waits until the box
        has closed."""
        self.input_box(program, prompt)
        self.type_text(value)
        self.key("Return")
        self.wait_gone(program, "label", prompt)

    # ---- reading widgets ----

    @staticmethod
    def extents(acc):
        """(x, y, width, height) on the screen."""
        pyatspi = _atspi()
        box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    @staticmethod
    def text_of(acc):
        """The text an accessible shows: its text interface, else its name."""
        try:
            text = acc.queryText()
            return text.getText(0, text.characterCount)
        except NotImplementedError:
            return acc.name or ""

    @staticmethod
    def states(acc):
        """The state names ("focused", "enabled", "checked" …) of an accessible."""
        pyatspi = _atspi()
        return {pyatspi.stateToString(s) for s in acc.getState().getStates()}

    def has_focus(self, acc):
        return "focused" in self.states(acc)

    # ---- acting: real X events ----

    def xdotool(self, *args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=20, env=self._x_env())

    def steady_extents(self, acc, timeout=10):
        """The screen box of an accessible once it has an area and stays put: a window that the
        window manager is still placing, or a layout still settling, reports one box and then
        another, and a click at the first would miss."""
        deadline = Deadline(timeout)
        last = None
        box = None
        try:
            label = acc.name
        except Exception:
            label = "an accessible gone from the bus"
        while True:
            try:
                box = self.extents(acc)
            except Exception:  # gone from the bus ("No such object path"): the one made anew counts
                box, last = None, None
                acc = self.anew(acc) or acc
            if box is not None and box[2] > 0 and box[3] > 0 and box == last:
                return box
            last = box if box is not None and box[2] > 0 and box[3] > 0 else None
            if deadline.passed():
                raise E2EError(f"timed out after {deadline} waiting for {label!r} to rest on the screen "
                               f"(last at {box})")
            time.sleep(0.05)

    def point(self, acc_or_point, dx=None, dy=None):
        """A screen point: the centre of an accessible (or dx, dy pixels from its left top corner),
        once the accessible rests on the screen."""
        if isinstance(acc_or_point, tuple):
            return acc_or_point
        x, y, w, h = self.steady_extents(acc_or_point)
        return (x + (w // 2 if dx is None else dx), y + (h // 2 if dy is None else dy))

    def move(self, target, dx=None, dy=None):
        x, y = self.point(target, dx, dy)
        # --sync waits for the pointer to arrive, which it never does where it already is: xdotool
        # then gave up after seconds.
        if self.pointer() != (x, y):
            self.xdotool("mousemove", "--sync", x, y)

    def pointer(self):
        """Where the mouse pointer is on the screen."""
        out = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True, text=True, check=True,
                             timeout=10, env=self._x_env()).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def click(self, target, dx=None, dy=None, button=1, repeat=1, settle=0.3):
        """Moves the mouse to the target's centre (or dx, dy inside it) and clicks."""
        self.move(target, dx, dy)
        time.sleep(0.05)
        self.xdotool("click", "--repeat", repeat, "--delay", 80, button)
        time.sleep(settle)

    @staticmethod
    def past_double_click(since):
        """Lets the double-click interval (Qt's 400 ms, with room) pass since `since` (a
        time.monotonic() of an earlier click), so that the next click is a click of its own: the
        cadence of a hand, not a wait for the program."""
        rest = since + 0.6 - time.monotonic()
        if rest > 0:
            time.sleep(rest)

    def double_click(self, target, dx=None, dy=None):
        self.click(target, dx, dy, repeat=2)

    def type_text(self, text, settle=0.3):
        """Types text with real key events (Chinese too, each character on a key of its own)."""
        self._map_characters(text)
        if text.startswith("-"):  # xdotool's type would take a leading minus for an option of its own
            self.xdotool("key", "minus")
            text = text[1:]
        if text:
            self.xdotool("type", "--delay", 40, text)
        time.sleep(settle)

    def _map_characters(self, text):
        """Puts every character of text that the keyboard lacks on a spare key, before typing.

        Left to itself xdotool maps such a character onto a key just for one press and maps it back
        at once: a program that reads the press after the map changed back sees nothing, so typed
        Chinese was lost now and then. Keys mapped here stay for the whole session."""
        if not hasattr(self, "_keys_of"):
            self._keys_of = {}
            table = subprocess.run(["xmodmap", "-pke"], check=True, timeout=10, capture_output=True, text=True,
                                   env=self._x_env()).stdout
            self._spare_keys = [int(line.split()[1]) for line in table.splitlines()
                                if line.startswith("keycode") and line.split("=", 1)[1].strip() == ""]
        missing = [c for c in dict.fromkeys(text) if ord(c) > 0x7e and c not in self._keys_of]
        if not missing:
            return
        if len(missing) > len(self._spare_keys):
            raise E2EError(f"no spare keys left for {len(missing)} more characters")
        lines = []
        for c in missing:
            self._keys_of[c] = self._spare_keys.pop()
            keysym = f"U{ord(c):04X}"
            lines.append(f"keycode {self._keys_of[c]} = {keysym} {keysym}")
        subprocess.run(["xmodmap", "-"], input="\n".join(lines) + "\n", check=True, timeout=10, text=True,
                       env=self._x_env())
        time.sleep(0.3)  # the program reads the new map before the first press

    def close_window(self, window):
        """Clicks the close button at the right end of a maximised window's title bar in the frame."""
        x, y, w, _h = self.steady_extents(window)
        self.click((x + w - 12, y + 12))

    def choose_in_list(self, entry):
        """Takes the entry of a drop-down list that is open: types its text (the list moves to the
        entry that begins so) and presses Enter.

        An editor that a grid or a sheet lays over its cell is not among the accessibles screen
        readers see (only the cells are), nor is its list: its entries cannot be found to be clicked."""
        self.type_text(entry)
        self.key("Return")

    def key(self, *keys, settle=0.3):
        """Presses keys by X keysym name: "Tab", "shift+Tab", "Return", "ctrl+s" …"""
        self.xdotool("key", "--delay", 60, *keys)
        time.sleep(settle)

    # ---- results ----

    def screenshot(self, label):
        """The whole screen as a PNG in the build's output folder; gives the path."""
        self._shots += 1
        path = os.path.join(output_dir(), f"{self._shot_prefix}{self._shots:02d}-{label}.png")
        subprocess.run(["import", "-window", "root", path], check=True, timeout=20,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=self._x_env())
        return path

    def grab(self, box):
        """The screen's pixels inside box (x, y, w, h), as they show now."""
        x, y, w, h = box
        data = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "ppm:-"],
                              check=True, timeout=20, capture_output=True, env=self._x_env()).stdout
        return Picture(data, (x, y))

    def query(self, sql, params=(), program=None):
        """Rows of a query on the program's account set (read only)."""
        program = program or self.programs[-1]
        return query_account_set(program.account_set(), sql, params)

    def answer(self, program=None, text=None, button=re.compile(r"^(确定|OK)"), timeout=10):
        """Waits for the message box saying `text` and clicks its button (确定 when not named)."""
        program = program or self.programs[-1]
        box = self.message_box(program, text, timeout)
        self.click(self.find(program, "push button", button, within=box))
        try:
            wait_until(lambda: not self.showing(box), 5, "the message box to close")
        except E2EError:
            # A box still there after the click: clicked again, as a user would.
            again = self.find_all(program, "push button", button, within=box) if self.showing(box) else []
            if again:
                self.click(again[0])
            wait_until(lambda: not self.showing(box), 10, f"the message box saying {_describe(text)} to close")
        return box

    def showing(self, acc):
        """Whether an accessible shows on the screen (False once it is gone from the bus)."""
        try:
            return "showing" in self.states(acc)
        except Exception:
            return False

    def dump_tree(self, stream, program=None):
        """Writes the program's accessible tree (role, name, extents) to `stream`, for failures."""
        for program in ([program] if program else self.programs):
            if not program.running():
                print(f"program {program.pid} ended with {program.process.returncode}", file=stream)
                continue

            def visit(acc, depth):
                if acc is None or depth > 25:
                    return
                try:
                    print("  " * depth + f"[{acc.getRoleName()}] {acc.name!r}", file=stream)
                    for i in range(acc.childCount):
                        visit(acc.getChildAtIndex(i), depth + 1)
                except Exception:
                    pass

            try:
                visit(program.app(timeout=2), 0)
            except Exception as error:
                print(f"(no tree: {error})", file=stream)


class Picture:
    """Pixels grabbed from the screen (a binary PPM), read at screen points."""

    def __init__(self, ppm, origin):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        if not header:
            raise E2EError("the screen grab is no 8-bit PPM")
        self.width, self.height = int(header.group(1)), int(header.group(2))
        self.data = ppm[header.end():]
        self.origin = origin

    def pixel(self, x, y):
        """(red, green, blue) at the screen point (x, y)."""
        i = ((y - self.origin[1]) * self.width + (x - self.origin[0])) * 3
        return tuple(self.data[i:i + 3])


def _show_navigation_band(desk, program, frame, approach_y, y):
    """The pointer over a band of the navigation strip on the left lights it, a click there shows
    its page."""
    strips = [image for image in desk.find_all(program, "image", None, within=frame)
              if desk.extents(image)[2:] == (161, 356)]
    check(strips, "the navigation strip")
    desk.move(strips[0], 60, approach_y)
    desk.move(strips[0], 80, y)
    desk.click(strips[0], 80, y)


def show_library_page(desk, program, frame):
    """Shows the main window's template library (the first band of the navigation strip)."""
    _show_navigation_band(desk, program, frame, 24, 47)


def show_management_page(desk, program, frame):
    """Shows the main window's bill-management page (the second band of the navigation strip)."""
    _show_navigation_band(desk, program, frame, 110, 133)


def show_cashier_page(desk, program, frame):
    """Shows the main window's cashier page (the third band of the navigation strip)."""
    _show_navigation_band(desk, program, frame, 200, 222)


def show_system_page(desk, program, frame):
    """Shows the main window's system page (the fourth band of the navigation strip)."""
    _show_navigation_band(desk, program, frame, 290, 311)


def cashier_program_folder(desk):
    """A new program folder whose account set opens in 2016年01月, for the cashier's books; gives the
    folder and its account set."""
    folder = desk.make_program_folder()
    path = account_set_of(folder)
    execute_account_set(path, "UPDATE 账套设置 SET 启用期间='2016年01月',当前期间='2016年01月'")
    return folder, path


def account_set_of(folder):
    """The account set that a program folder's Login.ini names."""
    with open(os.path.join(folder, "Login.ini"), "rb") as f:
        name = f.read().decode("gb18030").strip().splitlines()[0].strip()
    return name if os.path.isabs(name) else os.path.join(folder, name)


def _open_account_set(path, read_only):
    mode = "ro" if read_only else "rw"
    connection = sqlite3.connect(f"file:{path}?mode={mode}", uri=True, timeout=10)
    connection.create_collation("JETTEXT", compare_jet_text)
    return connection


_PLAIN = re.compile(r"[0-9A-Za-z]*")
_collator = None


def compare_jet_text(a, b):
    """The program's own order of texts (its JETTEXT collation): plain letters and digits case
    ignored, everything else by pinyin with digits, Latin and Han in the common order, case ignored,
    and texts that differ other than by case kept apart. A different order here would miss rows in
    the program's indexes and break them on a write."""
    def folded_order(x, y):
        x, y = x.lower(), y.lower()
        return (x > y) - (x < y)
    if _PLAIN.fullmatch(a) and _PLAIN.fullmatch(b):
        return folded_order(a, b)
    global _collator
    if _collator is None:
        import icu
        pinyin = icu.Collator.createInstance(icu.Locale("zh@collation=pinyin"))
        # The program lifts the Chinese locale's reordering of Han before the other scripts.
        _collator = icu.RuleBasedCollator(re.sub(r"\[reorder[^\]]*\]", "", pinyin.getRules()))
        _collator.setStrength(icu.Collator.SECONDARY)
    return _collator.compare(a, b) or folded_order(a, b)


def execute_account_set(path, sql, params=()):
    """Runs one statement on an account set file that no program has open (a test's set-up)."""
    connection = _open_account_set(path, read_only=False)
    try:
        with connection:
            connection.execute(sql, params)
    finally:
        connection.close()


def query_account_set(path, sql, params=()):
    """Rows of a query on an account set file.

    An account set is a plain SQLite file; its database password is checked by the program against
    a digest in a private table, so reading needs no key. Text columns carry the program's own
    collation (JETTEXT), registered here as a case-insensitive comparison."""
    connection = _open_account_set(path, read_only=True)
    try:
        return connection.execute(sql, params).fetchall()
    finally:
        connection.close()


def cups_pdf(job, timeout=60):
    """The PDF that the private cups-pdf queue wrote for job `job` (cups_end_to_end.sh gives the
    first job id in VD_CUPS_JOB), once complete."""
    folders = [os.path.join(pwd.getpwuid(os.getuid()).pw_dir, "PDF"), "/var/spool/cups-pdf"]

    def found():
        for folder in folders:
            for base, _dirs, files in os.walk(folder):
                for name in files:
                    if name.endswith(f"job_{job}.pdf"):
                        path = os.path.join(base, name)
                        with open(path, "rb") as f:
                            f.seek(max(0, os.path.getsize(path) - 16))
                            if b"%%EOF" in f.read():
                                return path
        return None

    return wait_until(found, timeout, f"cups-pdf's file of job {job}", interval=0.25)


def cups_document(job, timeout=60):
    """The document the program handed the private cupsd for job `job`, as it handed it over (a PDF
    with the page's text, whatever the queue's conversion keeps of it); cups_end_to_end.sh keeps
    it in VD_CUPS_SPOOL. Wait for the queue's own file (cups_pdf) first: the job is done then."""
    path = os.path.join(os.environ["VD_CUPS_SPOOL"], f"d{int(job):05d}-001")
    return wait_until(lambda: path if os.path.exists(path) else None, timeout, f"the document of job {job}",
                      interval=0.25)


def cups_text_queue(queue):
    """Makes a queue of the private cupsd keep the page's text, and gives its name.

    cups-pdf writes PostScript through Ghostscript, and the default conversion of the program's PDF
    to PostScript turns its CID fonts into Type 3 pictures whose characters pdftotext cannot read.
    Rendered with pdftocairo (as Debian's cups-pdf notes advise) the fonts stay TrueType with their
    characters, so the page can be read as text."""
    subprocess.run([shutil.which("lpadmin") or "/usr/sbin/lpadmin", "-p", queue, "-o", "pdftops-renderer-default=pdftocairo"], check=True, timeout=20,
                   capture_output=True)
    return queue


def pdf_text(path):
    """The text of a PDF as pdftotext reads it, in the page's layout."""
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True,
                          timeout=30).stdout


def pdf_words(path):
    """The words of a PDF with their boxes in points: [(word, x_min, y_min, x_max, y_max)]."""
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True, check=True,
                         timeout=30).stdout
    words = []
    for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', out):
        words.append((m.group(5), float(m.group(1)), float(m.group(2)), float(m.group(3)), float(m.group(4))))
    return words


# ---------------------------------------------------------------- small helpers

# The roles of a table's children: Qt lists only a table's cells and header cells there (the
# editor open over a cell hangs from the view and is no child of the table).
_TABLE_CHILD_ROLES = {"table cell", "column header", "row header", "table column header", "table row header"}


def _matches(acc, role, name, role_name=None):
    if role is not None:
        role_name = role_name if role_name is not None else acc.getRoleName()
        if isinstance(role, re.Pattern):
            if not role.search(role_name):
                return False
        elif role_name != role:
            return False
    if name is None:
        return True
    actual = acc.name or ""
    if isinstance(name, re.Pattern):
        return bool(name.search(actual))
    if callable(name):
        return bool(name(acc))
    return actual == name


def _describe(name):
    if isinstance(name, re.Pattern):
        return f"/{name.pattern}/"
    if callable(name):
        return getattr(name, "__name__", "a predicate")
    return repr(name)


def check(condition, what):
    """Fails the test with `what` when condition is false."""
    if not condition:
        raise E2EError(f"expected: {what}")
