"""A user's rights as the administrator sets them: 用户管理 → 新增用户 (a mistyped confirmation
refused) stores the user with a hashed password and no rights; 权限设置 grants every right but
账套设置. Started again, the program lets the user in with the password typed for him and refuses
him 账套设置 and the user list."""
import vd_e2e as e2e
from system_e2e import close_dialog, log_in, new_user, quit_program, system_item

USER, USER_PASSWORD = "李四", "ab12"


def take_right(desk, program, users):
    """Selects the new user, in 权限设置 ticks every right (the root) but 账套设置 and confirms."""
    desk.click(desk.find(program, "table cell", USER, within=users, what=f"the user {USER} in the tree"))
    desk.click(desk.find(program, "push button", "权限设置", within=users))
    rights = desk.find(program, "dialog", "权限设置 - " + USER)
    desk.click(desk.find(program, "table cell", "全部权限", within=rights))
    # The group's arrow, left of its cell, opens it.
    group = desk.find(program, "table cell", "系统管理", within=rights)
    x, y, _w, h = desk.extents(group)
    desk.click((x - 9, y + h // 2))
    desk.click(desk.find(program, "table cell", "账套设置", within=rights, timeout=3, what="the right 账套设置"))
    desk.click(desk.find(program, "push button", "确定", within=rights))
    desk.wait_gone(program, "dialog", "权限设置 - " + USER)
    rows = desk.query("SELECT 账套设置, 账套备份 FROM 系统登录表 WHERE 用户名称=?", (USER,))
    e2e.check(rows == [(0, -1)], f"the user lost 账套设置 and kept 账套备份: {rows}")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    users = system_item(desk, program, frame, "用户管理", "用户管理")
    new_user(desk, program, users, USER, USER_PASSWORD, mistyped="ab13")
    rows = desk.query("SELECT 用户密码, 账套设置, 账套备份 FROM 系统登录表 WHERE 用户名称=?", (USER,))
    e2e.check(len(rows) == 1, f"系统登录表 holds the new user once: {rows}")
    e2e.check(rows[0][0] and USER_PASSWORD not in rows[0][0], f"the password is stored hashed, not {rows[0][0]!r}")
    e2e.check(rows[0][1:] == (0, 0), f"a new user starts with no rights: {rows[0][1:]}")
    take_right(desk, program, users)
    close_dialog(desk, program, users)
    quit_program(desk, program, frame)

    program = desk.start_program(program.folder)
    log_in(desk, program, USER, USER_PASSWORD)
    frame = desk.main_window(program)
    e2e.check(desk.exists(program, "label", USER, within=frame), f"the status bar names {USER}")
    e2e.show_system_page(desk, program, frame)
    desk.click(desk.find(program, "label", "账套设置", within=frame))
    desk.answer(program, f'用户"{USER}"没有"账套设置"权限！')
    e2e.check(not desk.exists(program, "dialog", "账套设置"), "no 账套设置 dialog opens for the user")
    desk.click(desk.find(program, "label", "用户管理", within=frame))
    desk.answer(program, "【用户管理】权限只限于")


e2e.run(main)
