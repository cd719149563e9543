"""票据查询 - 银行支票 → 文件 → 导出 opens the save dialog on the program folder, where the account
set lives, and Esc leaves it; another program then saves three bills on the same set, each time
checkpointing and closing, and the program saves an edited payee and ends. The program holds its
locks on the set and its -shm all the while, and the set keeps every bill, the other program's
and ours."""
import re

import shared_set_e2e as shared
import vd_e2e as e2e


def main(desk):
    program, frame = shared.start(desk)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", shared.PAYEE, within=grid, what="the stored cheque")
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "导出", what="the menu item 导出"))
    shared.cancel_file_dialog(desk, program, "保存")
    others = shared.other_program_saves(program, "导出之后")
    shared.save_payee(desk, program, records, grid)
    shared.quit_and_check(desk, program, frame, others)


e2e.run(main)
