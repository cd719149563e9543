"""The account set's file as the system page keeps it: 账套整理 drops the set's free pages and keeps
every row, leaves a TEMP.P16 of the user's beside the set as it was and no work file behind;
账套备份 writes a .PIB file that opens as an account set holding the same rows, and asks before
replacing an existing one; a row changed afterwards is back as it was once 账套恢复 has put that
backup over the open set (after 是 to the question whether to replace it) and the login window has
opened it again."""
import datetime
import os
import re

import vd_e2e as e2e
from account_e2e import COMPANY, all_rows, file_dialog, replace_file, type_file_name, unpacked
from system_e2e import set_company, system_item

FREED = 2_000_000


def backup_road(desk, program, frame):
    before = all_rows(program.account_set())
    backup = os.path.join(desk.root, "甲备份.PIB")
    system_item(desk, program, frame, "账套备份", "账套备份")
    file_dialog(desk, program, "账套备份", "保存", backup)
    desk.answer(program, "备份成功！")
    e2e.check(os.path.isfile(backup), f"the backup {backup} exists")
    copy = unpacked(backup, os.path.join(desk.root, "unpacked.P16"))
    e2e.check(e2e.query_account_set(copy, "PRAGMA integrity_check") == [("ok",)], "the backup's set is sound")
    e2e.check(all_rows(copy) == before, "the backup holds every row the set held")
    last = desk.query("SELECT 最后备份日期 FROM 账套设置")
    e2e.check(str(last[0][0]).startswith(datetime.date.today().isoformat()), f"the set records today's backup: {last}")
    backup_not_replaced(desk, program, frame, backup)
    return backup, before


def backup_not_replaced(desk, program, frame, backup):
    """A backup onto an existing file asks first: 否, then 取消, leave that file as it was."""
    with open(backup, "rb") as f:
        kept = f.read()
    system_item(desk, program, frame, "账套备份", "账套备份")
    dialog = type_file_name(desk, program, "账套备份", "保存", backup)
    desk.answer(program, "已存在", button=re.compile(r"^否"))
    desk.click(desk.find(program, "push button", re.compile(r"^取消"), within=dialog))
    desk.wait_gone(program, "dialog", "账套备份")
    e2e.check(not desk.exists(program, "label", "备份成功！"), "no backup is reported")
    with open(backup, "rb") as f:
        e2e.check(f.read() == kept, "the existing backup is not replaced")


def restore_road(desk, program, frame, backup, before):
    old_name = desk.query(COMPANY)[0][0]
    set_company(desk, program, frame, "已改单位")
    e2e.check(desk.query(COMPANY) == [("已改单位",)], "the changed 单位名称 is stored")

    target = program.account_set()
    system_item(desk, program, frame, "账套恢复", "选择备份账套")
    file_dialog(desk, program, "选择备份账套", "打开", backup)
    replace_file(desk, program, "恢复到...", "保存", target)  # the target exists: 是 to the question
    desk.answer(program, "恢复成功！", timeout=20)
    desk.click(desk.find(program, "push button", "确  定", timeout=20, what="the login window's 确  定 on the restored set"))
    desk.wait_gone(program, "push button", "确  定", timeout=20)
    e2e.wait_until(lambda: desk.exists(program, "label", old_name, within=frame), 15,
                   f"the status bar showing the restored 单位名称 {old_name}")
    e2e.check(program.running(), "the program keeps running after the restore")
    e2e.check(desk.query(COMPANY) == [(old_name,)], f"the restored set holds the old 单位名称 again: {desk.query(COMPANY)}")
    after = all_rows(target)
    for table in before:
        e2e.check(after.get(table) == before[table], f"the restored {table} holds the rows of the backup")


def compact_road(desk, program, frame):
    stray = os.path.join(program.folder, "TEMP.P16")
    with open(stray, "wb") as f:
        f.write(b"a file of the user's")
    entries = sorted(os.listdir(program.folder))
    path = program.account_set()
    before = all_rows(path)
    size = os.path.getsize(path)
    desk.click(desk.find(program, "label", "账套整理", within=frame))
    desk.answer(program, "账套整理成功！", timeout=20)
    with open(stray, "rb") as f:
        e2e.check(f.read() == b"a file of the user's", "the TEMP.P16 in the program's folder is left as it was")
    e2e.check(sorted(os.listdir(program.folder)) == entries, f"no work file is left beside the set: {os.listdir(program.folder)}")
    e2e.check(os.path.getsize(path) < size - FREED // 2, f"the set shrank from {size} bytes, not to {os.path.getsize(path)}")
    e2e.check(e2e.query_account_set(path, "PRAGMA freelist_count") == [(0,)], "the compacted set has no free pages")
    e2e.check(e2e.query_account_set(path, "PRAGMA integrity_check") == [("ok",)], "the compacted set is sound")
    e2e.check(all_rows(path) == before, "the compacted set holds every row")
    # The main window works on the compacted set: a change is stored in it.
    set_company(desk, program, frame, "整理后单位")
    e2e.check(desk.query(COMPANY) == [("整理后单位",)], "the main window stores changes in the compacted set")


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    # An old backup date, which the backup brings to today and the restore back to this.
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 最后备份日期='2016-03-01'")
    # Free pages for the compaction to drop: a table filled and dropped again.
    e2e.execute_account_set(path, "CREATE TABLE 填充 (x BLOB)")
    e2e.execute_account_set(path, f"INSERT INTO 填充 VALUES (randomblob({FREED}))")
    e2e.execute_account_set(path, "DROP TABLE 填充")
    e2e.check(e2e.query_account_set(path, "PRAGMA freelist_count")[0][0] > 0, "the set has free pages")
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    compact_road(desk, program, frame)
    backup, before = backup_road(desk, program, frame)
    restore_road(desk, program, frame, backup, before)


e2e.run(main)
