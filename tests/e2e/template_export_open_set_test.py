"""导出模板 onto the open account set's own file, through a real window system: with 银行支票 selected,
the full path of the open .P16 typed into the save dialog and 是 to the question whether to replace
it, the export is refused with a message naming the file, and the set keeps every row on disk."""
import os
import re

import vd_e2e as e2e
from account_e2e import all_rows, type_file_name

TEMPLATE = "银行支票"


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    path = program.account_set()
    before = all_rows(path)

    desk.click(desk.find(program, None, TEMPLATE, within=frame, what="the thumbnail " + TEMPLATE))
    desk.click(desk.find(program, None, "导出模板", within=frame, what="the task 导出模板"))
    type_file_name(desk, program, "导出模板文件", "保存", path)
    desk.answer(program, "已存在", button=re.compile(r"^(是|Yes)"))
    desk.wait_gone(program, "dialog", "导出模板文件")
    desk.answer(program, f"“{path}”是正在使用的账套文件，不能用作模板文件，请另选文件！")

    e2e.check(os.path.isfile(path), "the account set is still on disk")
    e2e.check(all_rows(path) == before, "the account set keeps every row")
    e2e.check(e2e.query_account_set(path, "PRAGMA integrity_check") == [("ok",)], "the account set is sound")
    e2e.check(not [name for name in os.listdir(os.path.dirname(path)) if name.startswith(os.path.basename(path) + ".")],
              "no half-written file is left beside the set")
    e2e.check(program.running(), "the program goes on")


e2e.run(main)
