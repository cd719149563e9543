"""A set left mid-checkpoint by a crash: a template with a scanned background (26 MB) committed into
the log, and the program writing the log back killed half-way. Started on it, the program logs in
without a word about the file, and the library shows the template, its scan whole."""
import os
import resource
import signal
import subprocess
import sys

import vd_e2e as e2e
from template_file_e2e import scanned_bmp

NAME = "扫描支票"

# The writer commits the template into the log and dies without writing the log back.
COMMIT = """
import os, sys
sys.path.insert(0, sys.argv[2])
import vd_e2e as e2e
from template_file_e2e import scanned_bmp
db = e2e._open_account_set(sys.argv[1], read_only=False)
db.execute("PRAGMA wal_autocheckpoint=0")
db.execute("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 背景图片, 嵌入, 空白背景) "
           "SELECT 票据种类, ?, ?, -1, 0 FROM 票据种类表 ORDER BY 排序 LIMIT 1", (sys.argv[3], scanned_bmp()))
db.commit()
os._exit(0)
"""

# A second program writes the log back and is killed part-way (a write past the size it may reach).
CHECKPOINT = """
import signal, sqlite3, sys
signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
sqlite3.connect(sys.argv[1]).execute("PRAGMA wal_checkpoint(FULL)")
"""


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    here = os.path.dirname(os.path.abspath(__file__))
    subprocess.run([sys.executable, "-c", COMMIT, path, here, NAME], check=True, timeout=e2e.load_factor() * 120)
    wal = os.path.getsize(path + "-wal")
    e2e.check(wal > 26_000_000, f"the log holds the scan: {wal}")
    limit = os.path.getsize(path) + wal // 2

    def limited():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    ended = subprocess.run([sys.executable, "-c", CHECKPOINT, path], preexec_fn=limited, timeout=e2e.load_factor() * 120)
    e2e.check(ended.returncode == -signal.SIGXFSZ, f"the checkpoint was cut off: {ended.returncode}")
    e2e.check(os.path.exists(path + "-wal"), "the log is left beside the set")

    program = desk.start_program(folder)
    frame = desk.login(program)
    desk.find(program, None, NAME, within=frame, what="the template committed into the log")
    stored = e2e.query_account_set(path, f"SELECT length(背景图片) FROM 票据模板表 WHERE 票据模板名称='{NAME}'")
    e2e.check(stored == [(len(scanned_bmp()),)], f"the scan is there whole: {stored}")
    desk.screenshot("crash-log-login")


e2e.run(main)
