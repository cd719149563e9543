"""导出模板 of 银行支票 opens the save dialog on the program folder, where the account set lives,
and Esc leaves it; another program then saves three bills on the same set, each time
checkpointing and closing, and the program saves an edited payee in 票据查询 and ends. The program
holds its locks on the set and its -shm all the while, and the set keeps every bill, the other
program's and ours."""
import shared_set_e2e as shared
import vd_e2e as e2e


def main(desk):
    program, frame = shared.start(desk)
    desk.click(desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票"))
    desk.click(desk.find(program, None, "导出模板", within=frame, what="the task 导出模板"))
    shared.cancel_file_dialog(desk, program, "导出模板文件")
    others = shared.other_program_saves(program, "导出模板之后")
    records, grid = desk.open_stored_bills(program, frame)
    shared.save_payee(desk, program, records, grid)
    shared.quit_and_check(desk, program, frame, others)


e2e.run(main)
