"""账套恢复 after a crash: a 公司.P16 whose writer died after committing 单位名称 STALECO and the folder
STALEBILL was removed by the office, and its -wal and -shm stayed behind. Last week's backup restored
under that name says 恢复成功！, and the set that the login window then opens holds the backup's rows
and nothing of the log the crash left."""
import os
import shutil
import sqlite3

import vd_e2e as e2e
from account_e2e import COMPANY, back_up, choose_backup, file_dialog


def leave_log_of_a_dead_writer(set_path, target):
    """An earlier copy of the set at `target` whose writer committed two changes and died before a
    checkpoint; then the copy itself is removed, as the office removes a set that will not open."""
    dying = target + ".dying"
    source = sqlite3.connect(f"file:{set_path}?mode=ro", uri=True, timeout=10)
    copy = sqlite3.connect(dying)
    source.backup(copy)
    source.close()
    copy.create_collation("JETTEXT", e2e.compare_jet_text)
    copy.execute("PRAGMA journal_mode=WAL").fetchall()
    copy.execute("PRAGMA wal_autocheckpoint=0").fetchall()
    with copy:
        copy.execute("UPDATE 账套设置 SET 单位名称='STALECO'")
        copy.execute("INSERT INTO 票据种类表(票据种类,排序) VALUES ('STALEBILL',9)")
    for suffix in ("-wal", "-shm"):
        shutil.copyfile(dying + suffix, target + suffix)
    copy.close()
    for suffix in ("", "-wal", "-shm"):
        if os.path.exists(dying + suffix):
            os.remove(dying + suffix)


def main(desk):
    program = desk.start_program()
    folder = program.folder
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    backup = os.path.join(folder, "上周.PIB")
    back_up(desk, program, frame, backup)
    company = e2e.query_account_set(program.account_set(), COMPANY)

    target = os.path.join(folder, "公司.P16")
    leave_log_of_a_dead_writer(program.account_set(), target)
    e2e.check(os.path.getsize(target + "-wal") > 0 and not os.path.exists(target), "the crash's log lies at 公司.P16")

    choose_backup(desk, program, frame, backup)
    file_dialog(desk, program, "恢复到...", "保存", target)
    desk.answer(program, "恢复成功！", timeout=20)
    desk.click(desk.find(program, "push button", "确  定", timeout=20, what="the login window's 确  定 on the restored set"))
    e2e.wait_until(lambda: "公司.P16" in desk.main_window(program).name, 20, "the main window on the restored set")
    e2e.check(e2e.query_account_set(target, COMPANY) == company,
              f"the restored set names the backup's company, not {e2e.query_account_set(target, COMPANY)!r}")
    e2e.check(e2e.query_account_set(target, "SELECT count(*) FROM 票据种类表 WHERE 票据种类='STALEBILL'") == [(0,)],
              "the restored set holds nothing of the crash's log")


e2e.run(main)
