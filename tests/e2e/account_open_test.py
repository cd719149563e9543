"""Another account set through a real window system: 文件 → 打开账套 opens a second set picked with
the login window's folder button and the main window then works on it, 取  消 keeps it open; a
damaged backup restored over the open set is refused with nothing changed, and a sound one restored
into a new file opens in the login window as the set it holds."""
import os
import re
import shutil

import vd_e2e as e2e
from account_e2e import COMPANY, all_rows, backup_of, file_dialog, replace_file
from system_e2e import click_account_folder_button, system_item


def login_window(desk, program):
    return desk.find(program, "dialog", lambda acc: desk.exists(program, "label", "账套：", within=acc),
                     timeout=20, what="the login window")


def open_account_set(desk, program, frame):
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=frame))
    desk.click(desk.find(program, "menu item", "打开账套", what="the menu item 打开账套"))
    return login_window(desk, program)


def pick_account_file(desk, program, login, path):
    """The login window's folder button, then the file."""
    click_account_folder_button(desk, program, login)
    file_dialog(desk, program, "打开", "打开", path)


def status_shows(desk, program, frame, company):
    e2e.wait_until(lambda: desk.exists(program, "label", company, within=frame), 15, f"the status bar showing {company}")


def main(desk):
    folder = desk.make_program_folder()
    first = e2e.account_set_of(folder)
    second = os.path.join(desk.root, "乙账套.P16")
    shutil.copyfile(first, second)
    e2e.execute_account_set(second, "UPDATE 账套设置 SET 单位名称='乙公司'")
    third_source = os.path.join(desk.root, "丙源.P16")
    shutil.copyfile(first, third_source)
    e2e.execute_account_set(third_source, "UPDATE 账套设置 SET 单位名称='丙公司'")
    good = backup_of(third_source, os.path.join(desk.root, "丙备份.PIB"))
    damaged = backup_of(second, os.path.join(desk.root, "坏备份.PIB"), damaged=True)

    program = desk.start_program(folder)
    frame = desk.login(program)

    # 打开账套: the second set, picked with the folder button.
    login = open_account_set(desk, program, frame)
    pick_account_file(desk, program, login, second)
    desk.click(desk.find(program, "push button", "确  定", within=login))
    desk.wait_gone(program, "push button", "确  定", timeout=15)
    status_shows(desk, program, frame, "乙公司")
    e2e.check("乙账套" in desk.main_window(program).name, f"the frame names the second set: {frame.name}")
    with open(os.path.join(folder, "Login.ini"), "rb") as f:
        e2e.check("乙账套" in f.read().decode("gb18030"), "Login.ini names the second set for the next start")
    e2e.show_system_page(desk, program, frame)
    settings = system_item(desk, program, frame, "账套设置", "账套设置")
    shown = desk.text_of(desk.find(program, "text", "单位名称：", within=settings))
    e2e.check(shown == "乙公司", f"账套设置 reads the second set: {shown}")
    desk.click(desk.find(program, "push button", "取消", within=settings))
    desk.wait_gone(program, "dialog", "账套设置")

    # 取  消 in the login window keeps the open set.
    login = open_account_set(desk, program, frame)
    desk.click(desk.find(program, "push button", "取  消", within=login))
    desk.wait_gone(program, "push button", "取  消", timeout=15)
    status_shows(desk, program, frame, "乙公司")
    e2e.check(desk.query(COMPANY, program=program) == [("乙公司",)], "the second set stays open after 取  消")

    # A damaged backup over the open set: refused, the set and the program as they were.
    before = all_rows(second)
    system_item(desk, program, frame, "账套恢复", "选择备份账套")
    file_dialog(desk, program, "选择备份账套", "打开", damaged)
    replace_file(desk, program, "恢复到...", "保存", second)  # the target exists: 是 to the question
    desk.answer(program, "账套恢复失败", timeout=20)
    e2e.check(not desk.exists(program, "label", "恢复成功！"), "a failed restore says no success")
    e2e.check(not desk.exists(program, "label", "账套："), "a failed restore shows no login window")
    e2e.check(all_rows(second) == before, "a failed restore leaves every row of the open set")
    e2e.check(not [n for n in os.listdir(desk.root) if n.startswith("乙账套.P16.")], "no half-written file is left")

    # A sound backup into a new file: the login window opens it and the main window works on it.
    target = os.path.join(desk.root, "丙账套.P16")
    system_item(desk, program, frame, "账套恢复", "选择备份账套")
    file_dialog(desk, program, "选择备份账套", "打开", good)
    file_dialog(desk, program, "恢复到...", "保存", target)
    desk.answer(program, "恢复成功！", timeout=20)
    login = login_window(desk, program)
    desk.click(desk.find(program, "push button", "确  定", within=login))
    desk.wait_gone(program, "push button", "确  定", timeout=15)
    status_shows(desk, program, frame, "丙公司")
    e2e.check(all_rows(target) == all_rows(third_source), "the restored file holds every row of the backed-up set")
    e2e.check(all_rows(second) == before, "the set open before the restore is unchanged")
    e2e.check(program.running(), "the program keeps running")


e2e.run(main)
