"""新建票据, the background picture's ... opens the file dialog on the program folder, where the
account set lives, and Esc leaves it, 取  消 the new template; another program then saves three
bills on the same set, each time checkpointing and closing, and the program saves an edited payee
in 票据查询 and ends. The program holds its locks on the set and its -shm all the while, and the set
keeps every bill, the other program's and ours."""
import shared_set_e2e as shared
import vd_e2e as e2e

NAME = "收据"


def main(desk):
    program, frame = shared.start(desk)
    desk.click(desk.find(program, "push button", "新建票据", within=frame, what="the task 新建票据"))
    desk.input_box(program, "票据名称：")
    desk.type_text(NAME)
    desk.key("Return")
    dialog = desk.find(program, "dialog", "新建票据 - " + NAME, what="the dialog 新建票据 - " + NAME)
    desk.click(desk.find(program, "push button", "...", within=dialog, what="the picture's ..."))
    shared.cancel_file_dialog(desk, program, "打开")
    desk.click(desk.find(program, "push button", "取  消", within=dialog))
    desk.wait_gone(program, "dialog", "新建票据 - " + NAME)
    others = shared.other_program_saves(program, "选图片之后")
    records, grid = desk.open_stored_bills(program, frame)
    shared.save_payee(desk, program, records, grid)
    shared.quit_and_check(desk, program, frame, others)


e2e.run(main)
