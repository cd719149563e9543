"""The backup reminder on leaving the program, through a real window system: with the last backup
ten days back and a period of seven days, 文件 → 退出 asks about the four days; 否 and then 取消 in the
exit question change nothing and keep the program; 是 writes a backup that holds every row and
records today, 取消 still keeps the program; the next 退出 asks no more and 确定 ends the program."""
import datetime
import os
import re

import vd_e2e as e2e
from account_e2e import all_rows, file_dialog, unpacked
from system_e2e import choose_exit

LAST = "SELECT 最后备份日期 FROM 账套设置"
YES = re.compile(r"^是")
NO = re.compile(r"^否")
CANCEL = re.compile(r"^取消")


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    last = (datetime.date.today() - datetime.timedelta(days=10)).isoformat()
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 退出提醒备份=-1, 备份周期=7, 最后备份日期=?", (last,))
    program = desk.start_program(folder)
    frame = desk.login(program)
    before = all_rows(path)

    choose_exit(desk, program, frame)
    desk.answer(program, "您已超过4天未备份，是否现在备份？", button=NO)
    desk.answer(program, "确定退出", button=CANCEL)
    e2e.check(program.running(), "取消 in the exit question keeps the program")
    e2e.check(all_rows(path) == before, "否 in the reminder changes nothing")

    backup = os.path.join(desk.root, "退出备份.PIB")
    choose_exit(desk, program, frame)
    desk.answer(program, "您已超过4天未备份", button=YES)
    file_dialog(desk, program, "账套备份", "保存", backup)
    desk.answer(program, "备份成功！")
    desk.answer(program, "确定退出", button=CANCEL)
    e2e.check(program.running(), "取消 after a reminder's backup keeps the program")
    e2e.check(all_rows(unpacked(backup, os.path.join(desk.root, "unpacked.P16"))) == before,
              "the reminder's backup holds every row of the set")
    recorded = desk.query(LAST)
    e2e.check(str(recorded[0][0]).startswith(datetime.date.today().isoformat()),
              f"the set records today's backup: {recorded}")

    choose_exit(desk, program, frame)
    desk.message_box(program, "确定退出")
    e2e.check(not desk.exists(program, "label", re.compile("未备份")), "a backup made today silences the reminder")
    desk.answer(program, "确定退出")
    e2e.wait_until(lambda: not program.running(), 15, "the program to end")


e2e.run(main)
