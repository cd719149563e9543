"""While a bill window is open (minimised, the main window in front), 账套整理 and a 账套恢复 over
the open account set are refused with a warning, through a real window system: the set keeps every
row, no login window shows, and the program goes on."""
import os
import re

import vd_e2e as e2e
from account_e2e import all_rows, backup_of, file_dialog, replace_file


def refused(desk, program, warning):
    desk.answer(program, warning, timeout=20)
    e2e.check(not desk.exists(program, "label", re.compile("成功！")), "no success is reported")
    e2e.check(not desk.exists(program, "label", "账套："), "no login window shows")


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    backup = backup_of(path, os.path.join(desk.root, "旧备份.PIB"))
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 单位名称='备份后单位'")
    program = desk.start_program(folder)
    frame = desk.login(program)
    bill = desk.open_template(program, "银行支票")
    # The minimise button of the maximised bill window, left of its restore and close buttons.
    x, y, w, _h = desk.extents(bill)
    desk.click((x + w - 52, y + 12))
    e2e.show_system_page(desk, program, frame)
    before = all_rows(path)

    desk.click(desk.find(program, "label", "账套整理", within=frame, what="the system page's 账套整理"))
    refused(desk, program, "请先关闭其他窗口，再整理账套！")

    desk.click(desk.find(program, "label", "账套恢复", within=frame, what="the system page's 账套恢复"))
    file_dialog(desk, program, "选择备份账套", "打开", backup)
    replace_file(desk, program, "恢复到...", "保存", path)  # the target exists: 是 to the question
    refused(desk, program, "请先关闭其他窗口，再恢复到当前账套！")

    e2e.check(all_rows(path) == before, "the refused compaction and restore leave every row of the set")
    e2e.check(desk.query("SELECT 单位名称 FROM 账套设置") == [("备份后单位",)], "the set is not the backup's")
    e2e.check(program.running() and desk.find_all(program, "frame", "票据打印 - 银行支票", showing=False),
              "the program and the bill window go on")


e2e.run(main)
