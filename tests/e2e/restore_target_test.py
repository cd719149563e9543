"""账套恢复 from a backup whose name ends in a lower-case .pib, in a program folder named it's: the
target proposed is the backup's name with .P16, never the backup itself; the backup chosen as the
target is refused and stays as it was; an existing target is replaced only after 是 to the
question, as 账套备份 asks; the restored set opens in the login window."""
import os
import re

import vd_e2e as e2e
from account_e2e import COMPANY, all_rows, back_up, choose_backup, file_dialog, type_file_name


def main(desk):
    program = desk.start_program(desk.make_program_folder("it's"))
    folder = program.folder
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    backup = os.path.join(folder, "备份.pib")
    back_up(desk, program, frame, backup)
    with open(backup, "rb") as f:
        kept = f.read()
    before = all_rows(program.account_set())

    # The backup itself, typed as the target: 是 to the replace question, then refused.
    _dialog, proposed = choose_backup(desk, program, frame, backup)
    e2e.check(os.path.basename(proposed) == "备份.P16", f"the proposed target is 备份.P16, not {proposed!r}")
    type_file_name(desk, program, "恢复到...", "保存", backup)
    desk.answer(program, "已存在", button=re.compile(r"^是"))
    desk.answer(program, "是要恢复的备份文件")
    with open(backup, "rb") as f:
        e2e.check(f.read() == kept, "the backup is left as it was")

    # The proposed target: restored, and the login window opens it.
    target = os.path.join(folder, "备份.P16")
    choose_backup(desk, program, frame, backup)
    file_dialog(desk, program, "恢复到...", "保存", target)
    desk.answer(program, "恢复成功！", timeout=20)
    desk.click(desk.find(program, "push button", "确  定", timeout=20, what="the login window's 确  定 on the restored set"))
    e2e.wait_until(lambda: "备份.P16" in desk.main_window(program).name, 20, "the main window on the restored set")
    after = all_rows(target)
    for table in before:
        if table != "账套设置":  # the backup's date, written after the copy was taken
            e2e.check(after.get(table) == before[table], f"the restored {table} holds the rows of the backup")

    # The same target again: it exists now, and 否 to the question leaves it as it is.
    e2e.execute_account_set(target, "UPDATE 账套设置 SET 单位名称='恢复后改的'")
    dialog, _proposed = choose_backup(desk, program, frame, backup)
    type_file_name(desk, program, "恢复到...", "保存", target)
    desk.answer(program, "已存在", button=re.compile(r"^否"))
    desk.click(desk.find(program, "push button", re.compile(r"^取消"), within=dialog))
    desk.wait_gone(program, "dialog", "恢复到...")
    e2e.check(not desk.exists(program, "label", "恢复成功！"), "no restore is reported")
    e2e.check(e2e.query_account_set(target, COMPANY) == [("恢复后改的",)], "the existing set is not replaced")


e2e.run(main)
