"""Another program has the account set open: 账套整理 is refused with the reason instead of moving
the file from under it, so what that program saves afterwards stays in the set; once it has closed
the set, 账套整理 goes through and keeps that row."""
import os
import re
import subprocess

import vd_e2e as e2e
from account_e2e import all_rows

# The other program opens the set as VantrelDesk does (WAL), holds it until told, saves and closes.
HOLDER = """
import sqlite3, sys
sys.path.insert(0, sys.argv[2])
import vd_e2e
c = sqlite3.connect(sys.argv[1], timeout=10)
c.create_collation("JETTEXT", vd_e2e.compare_jet_text)
c.execute("PRAGMA journal_mode=WAL").fetchall()
c.execute("SELECT count(*) FROM 账套设置").fetchall()
print("open", flush=True)
sys.stdin.readline()
c.execute("UPDATE 账套设置 SET 单位名称='别处改的单位'")
c.commit()
c.close()
"""


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)

    other = subprocess.Popen(["/usr/bin/python3", "-c", HOLDER, path, os.path.dirname(os.path.abspath(__file__))],
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        e2e.check(other.stdout.readline().strip() == "open", "the other program has the set open")
        desk.click(desk.find(program, "label", "账套整理", within=frame, what="the system page's 账套整理"))
        refusal = re.compile("^账套整理失败：账套“.*" + re.escape(os.path.basename(path)) + "”正被其他程序使用，请先在其他程序中关闭它。$")
        desk.answer(program, refusal, timeout=20)
        other.stdin.write("save\n")
        other.stdin.flush()
        e2e.check(other.wait(timeout=20) == 0, "the other program saves and closes")
    finally:
        if other.poll() is None:
            other.kill()
    e2e.check(desk.query("SELECT 单位名称 FROM 账套设置") == [("别处改的单位",)],
              "what the other program saved after the refusal is in the set")

    before = all_rows(path)
    desk.click(desk.find(program, "label", "账套整理", within=frame, what="the system page's 账套整理"))
    desk.answer(program, "账套整理成功！", timeout=20)
    e2e.check(all_rows(path) == before, "the compaction keeps every row, the other program's too")
    e2e.check(program.running(), "the program goes on")


e2e.run(main)
