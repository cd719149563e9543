"""What leaves the account set's file alone, through a real window system: without the rights
账套备份 and 账套整理 their items of the system page only warn, and 是 in the exit reminder warns and
goes on to the exit question; 取消 in either file dialog of 账套恢复 restores nothing."""
import datetime
import os
import re

import vd_e2e as e2e
from account_e2e import all_rows, backup_of, file_dialog
from system_e2e import choose_exit, system_item

USER = "系统管理员"
CANCEL = re.compile(r"^取消")


def refused(desk, program, frame, right):
    desk.click(desk.find(program, "label", right, within=frame, what=f"the system page's {right}"))
    desk.answer(program, f'用户"{USER}"没有"{right}"权限！')
    e2e.check(not desk.exists(program, "dialog", right), f"no dialog of {right} after the warning")


def cancel_file_dialog(desk, program, title):
    dialog = desk.find(program, "dialog", lambda acc: acc.name == title and desk.exists(
        program, "push button", CANCEL, within=acc), what=f"the file dialog {title}")
    desk.click(desk.find(program, "push button", CANCEL, within=dialog))
    desk.wait_gone(program, "dialog", title)


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    last = (datetime.date.today() - datetime.timedelta(days=10)).isoformat()
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 退出提醒备份=-1, 备份周期=7, 最后备份日期=?", (last,))
    e2e.execute_account_set(path, "UPDATE 系统登录表 SET 账套备份=0, 账套整理=0 WHERE 用户名称=?", (USER,))
    backup = backup_of(path, os.path.join(desk.root, "旧备份.PIB"))
    program = desk.start_program(folder)
    frame = desk.login(program)
    before = all_rows(path)
    files = sorted(os.listdir(folder)), sorted(os.listdir(desk.root))

    e2e.show_system_page(desk, program, frame)
    refused(desk, program, frame, "账套备份")
    refused(desk, program, frame, "账套整理")

    system_item(desk, program, frame, "账套恢复", "选择备份账套")
    cancel_file_dialog(desk, program, "选择备份账套")
    system_item(desk, program, frame, "账套恢复", "选择备份账套")
    file_dialog(desk, program, "选择备份账套", "打开", backup)
    cancel_file_dialog(desk, program, "恢复到...")
    e2e.check(not desk.exists(program, "label", "账套："), "a cancelled restore shows no login window")

    choose_exit(desk, program, frame)
    desk.answer(program, "您已超过4天未备份", button=re.compile(r"^是"))
    desk.answer(program, f'用户"{USER}"没有"账套备份"权限！')
    desk.answer(program, "确定退出", button=CANCEL)
    e2e.check(program.running(), "取消 in the exit question keeps the program")

    e2e.check(all_rows(path) == before, "nothing refused or cancelled changed the set")
    e2e.check((sorted(os.listdir(folder)), sorted(os.listdir(desk.root))) == files,
              "nothing refused or cancelled wrote a file")


e2e.run(main)
