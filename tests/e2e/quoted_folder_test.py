"""An office whose program folder is named it's, with its account set named TEMP.P16: the program
starts into its login window and main window, 账套整理 compacts the set and leaves it with every
row, and 新建账套 makes a new set in that folder that the login window then opens."""
import os

import vd_e2e as e2e
from account_e2e import all_rows, file_dialog
from system_e2e import system_item


def main(desk):
    folder = desk.make_program_folder("it's")
    made = e2e.account_set_of(folder)
    path = os.path.join(folder, "TEMP.P16")
    os.rename(made, path)
    with open(os.path.join(folder, "Login.ini"), "wb") as f:
        f.write("TEMP.P16\r\n".encode("gb18030"))
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 单位名称='引号单位'")
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.wait_until(lambda: desk.exists(program, "label", "引号单位", within=frame), 15,
                   "the status bar showing the set's 单位名称")
    e2e.show_system_page(desk, program, frame)

    before = all_rows(path)
    desk.click(desk.find(program, "label", "账套整理", within=frame))
    desk.answer(program, "账套整理成功！", timeout=20)
    e2e.check(os.path.isfile(path), "the set TEMP.P16 is still there after 账套整理")
    e2e.check(e2e.query_account_set(path, "PRAGMA integrity_check") == [("ok",)], "the compacted set is sound")
    e2e.check(all_rows(path) == before, "the compacted set holds every row")

    target = os.path.join(folder, "新账套.P16")
    window = system_item(desk, program, frame, "新建账套", "新建账套")
    company = desk.find(program, "text", None, within=desk.find(program, "filler", "单位名称：", within=window),
                        what="the 单位名称 box")
    desk.click(company)
    desk.type_text("新单位")
    desk.click(desk.find(program, "push button", "确  定", within=window))
    file_dialog(desk, program, "新建账套", "保存", target)
    e2e.wait_until(lambda: os.path.isfile(target), 15, "the new account set's file")
    desk.click(desk.find(program, "push button", "确  定", timeout=20, what="the login window's 确  定 on the new set"))
    e2e.wait_until(lambda: "新账套" in desk.main_window(program).name, 20, "the main window on the new set")
    e2e.wait_until(lambda: desk.exists(program, "label", "新单位"), 10, "the status bar showing 新单位")
    e2e.check(e2e.query_account_set(target, "SELECT 单位名称 FROM 账套设置") == [("新单位",)], "the new set holds 新单位")
    e2e.check(sorted(name for name in os.listdir(folder) if name.startswith(".vd-work")) == [],
              "no work folder is left in the program folder")


e2e.run(main)
