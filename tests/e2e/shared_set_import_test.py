"""票据查询 - 银行支票 → 文件 → 导入, the wizard's ... opens the file dialog on the program folder,
where the account set lives, and Esc leaves it, 取消 the wizard; another program then saves three
bills on the same set, each time checkpointing and closing, and the program saves an edited payee
and ends. The program holds its locks on the set and its -shm all the while, and the set keeps
every bill, the other program's and ours."""
import re

import shared_set_e2e as shared
import vd_e2e as e2e


def main(desk):
    program, frame, records, grid = shared.stored_bills_menu(desk, "导入")
    wizard = desk.find(program, "dialog", "导入数据", what="the import wizard")
    desk.click(desk.find(program, "push button", "...", within=wizard, what="the wizard's ..."))
    shared.cancel_file_dialog(desk, program, "打开")
    desk.click(desk.find(program, "push button", re.compile(r"^取\s*消"), within=wizard, what="the wizard's 取消"))
    desk.wait_gone(program, "dialog", "导入数据")
    shared.payee_after_others(desk, program, frame, records, grid, "导入之后")


e2e.run(main)
