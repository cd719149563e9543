"""记住密码 as a clerk uses it: 出纳, whose password holds the older program's phrase, logs in with it
as typed and ticks 记住密码; started again, the program offers the password masked and logs in with
it. The account set holds nothing of it: the same set in another program folder (another machine)
asks for the password, and logs in with it typed."""
import json
import os
import shutil

import vd_e2e as e2e
from system_e2e import box_beside, log_in, quit_program

PASSWORD = "obdemkkkyia"  # the phrase the older program's box carried: a password like any other


def login_window(desk, program):
    desk.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定")
    return desk.find(program, "dialog", lambda acc: desk.exists(program, "label", "用户：", within=acc),
                     what="the login window")


def tick_beside(desk, program, window, caption):
    """Clicks the check box on the left of the label `caption` (the box carries no name)."""
    x, y, _w, h = desk.steady_extents(desk.find(program, "label", caption, within=window))
    desk.click((x - 14, y + h // 2))


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    # A password still kept as typed (an older set): the login checks it and stores its hash.
    e2e.execute_account_set(path, f"INSERT INTO 系统登录表 (用户名称, 用户密码) VALUES ('出纳', '{PASSWORD}')")
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 最后登录用户ID=(SELECT ID FROM 系统登录表 WHERE 用户名称='出纳')")
    program = desk.start_program(folder)
    window = login_window(desk, program)
    e2e.check(desk.text_of(box_beside(desk, program, window, "用户：")) == "出纳", "the window offers 出纳")
    desk.click(box_beside(desk, program, window, "密码："))
    desk.type_text(PASSWORD)
    tick_beside(desk, program, window, "记住密码")
    desk.click(desk.find(program, "push button", "确  定", within=window))
    frame = desk.main_window(program)
    e2e.wait_until(lambda: desk.exists(program, "label", "出纳", within=frame), 10, "the status bar naming 出纳")
    stored = e2e.query_account_set(path, "SELECT 用户密码, 记住密码 FROM 系统登录表 WHERE 用户名称='出纳'")
    e2e.check(stored[0][0] != PASSWORD and stored[0][1] == 0, f"the set holds the hash and no remembered password: {stored}")
    kept = os.path.join(folder, "LoginOptions.json")
    e2e.check(os.path.isfile(kept), "the remembered password is kept in the program folder")
    with open(kept, encoding="utf-8") as f:
        e2e.check(PASSWORD not in f.read(), "the program folder keeps no password as typed")
    quit_program(desk, program, frame)

    # Started again: the password stands masked and 确  定 logs in.
    program = desk.start_program(folder)
    window = login_window(desk, program)
    masked = desk.text_of(box_beside(desk, program, window, "密码："))
    e2e.check(masked and set(masked) == {"*"}, f"the remembered password is shown masked, not {masked!r}")
    desk.click(desk.find(program, "push button", "确  定", within=window))
    frame = desk.main_window(program)
    e2e.wait_until(lambda: desk.exists(program, "label", "出纳", within=frame), 10, "the status bar naming 出纳")
    quit_program(desk, program, frame)

    # The same set on another machine: no password is remembered there.
    other = desk.make_program_folder("elsewhere")
    shutil.copyfile(path, e2e.account_set_of(other))
    program = desk.start_program(other)
    window = login_window(desk, program)
    e2e.check(desk.text_of(box_beside(desk, program, window, "密码：")) != masked, "no password stands in the box")
    desk.click(desk.find(program, "push button", "确  定", within=window))
    desk.answer(program, "密码错误！")
    log_in(desk, program, "出纳", PASSWORD)
    frame = desk.main_window(program)
    e2e.wait_until(lambda: desk.exists(program, "label", "出纳", within=frame), 10, "the status bar naming 出纳")


e2e.run(main)
