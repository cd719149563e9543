"""票据查询 - 银行支票 → 文件 → 导出 opens the save dialog on the program folder, where the account
set lives, and Esc leaves it; another program then saves three bills on the same set, each time
checkpointing and closing, and the program saves an edited payee and ends. The program holds its
locks on the set and its -shm all the while, and the set keeps every bill, the other program's
and ours."""
import shared_set_e2e as shared
import vd_e2e as e2e


def main(desk):
    program, frame, records, grid = shared.stored_bills_menu(desk, "导出")
    shared.cancel_file_dialog(desk, program, "保存")
    shared.payee_after_others(desk, program, frame, records, grid, "导出之后")


e2e.run(main)
