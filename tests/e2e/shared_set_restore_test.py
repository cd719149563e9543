"""账套恢复 opens 选择备份账套 on the program folder, where the account set lives (the set names no
backup folder), and Esc leaves it; another program then saves three bills on the same set, each
time checkpointing and closing, and the program saves a new 单位名称 in 账套设置 and ends. The
program holds its locks on the set and its -shm all the while, and the set keeps the other
program's bills and our 单位名称."""
import shared_set_e2e as shared
import vd_e2e as e2e
from account_e2e import COMPANY
from system_e2e import system_item

NEW_COMPANY = "恢复之后的单位"


def main(desk):
    program, frame = shared.start(desk)
    e2e.show_system_page(desk, program, frame)
    system_item(desk, program, frame, "账套恢复", "选择备份账套")
    shared.cancel_file_dialog(desk, program, "选择备份账套")
    others = shared.other_program_saves(program, "恢复之后")
    shared.save_company(desk, program, frame, NEW_COMPANY)
    path = shared.quit_and_check(desk, program, frame, others, ours=shared.PAYEE)
    e2e.check(e2e.query_account_set(path, COMPANY) == [(NEW_COMPANY,)], "our 单位名称 kept")


e2e.run(main)
