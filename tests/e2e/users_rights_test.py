"""Users and their rights as the administrator keeps them: 用户管理 → 新增用户 stores a user with a
hashed password, 删除用户 removes one, 权限设置 takes one right away, 修改密码 changes the administrator's password. Started
again, the program refuses the old password and takes the new one, and the new user, logged in
with the password typed for him, is refused the task whose right was taken away."""
import re

import vd_e2e as e2e
from system_e2e import box_beside, close_dialog, pick_from_drop_down, system_item

USER, USER_PASSWORD = "李四", "ab12"
NEW_PASSWORD = "xy34"


def log_in(desk, program, user, password):
    """Types into the login window: the user picked from its list when not the one it offers, the
    password, then 确  定."""
    ok = desk.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定")
    window = desk.find(program, "dialog", lambda acc: desk.exists(program, "label", "用户：", within=acc),
                       what="the login window")
    user_box = box_beside(desk, program, window, "用户：")
    if desk.text_of(user_box) != user:
        listed = [name for (name,) in desk.query("SELECT 用户名称 FROM 系统登录表", program=program)]
        pick_from_drop_down(desk, program, user_box, listed, user)
        e2e.wait_until(lambda: desk.text_of(user_box) == user, 5, f"the login window to show the user {user}")
    desk.click(box_beside(desk, program, window, "密码："))
    desk.key("ctrl+a", "BackSpace")
    if password:
        desk.type_text(password)
    desk.click(ok)


def quit_program(desk, program, frame):
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=frame))
    desk.click(desk.find(program, "menu item", "退出", what="the menu item 退出"))
    desk.answer(program, "确定退出")
    e2e.wait_until(lambda: not program.running(), 15, "the program to end")


def new_user(desk, program, users, name, password):
    """新增用户 in the user list: the name and the password twice, 确定."""
    desk.click(desk.find(program, "push button", "新增用户", within=users))
    dialog = desk.find(program, "dialog", "新增用户")
    desk.click(box_beside(desk, program, dialog, "用户名称："))
    desk.type_text(name)
    for caption in ("新 密 码：", "确认密码："):
        desk.click(box_beside(desk, program, dialog, caption))
        if password:
            desk.type_text(password)
    desk.click(desk.find(program, "push button", "确定", within=dialog))
    desk.answer(program, "新增用户成功！")
    desk.find(program, "table cell", name, within=users, what=f"the user {name} in the list")


def delete_user(desk, program, users, name):
    desk.click(desk.find(program, "table cell", name, within=users))
    desk.click(desk.find(program, "push button", "删除用户", within=users))
    desk.answer(program, f'确定删除用户"{name}"吗？')
    desk.wait_gone(program, "table cell", name, within=users)
    e2e.check(desk.query("SELECT * FROM 系统登录表 WHERE 用户名称=?", (name,)) == [], f"the user {name} deleted")


def add_user(desk, program, frame):
    users = system_item(desk, program, frame, "用户管理", "用户管理")
    new_user(desk, program, users, USER, USER_PASSWORD)
    new_user(desk, program, users, "王五", "")
    delete_user(desk, program, users, "王五")
    rows = desk.query("SELECT 用户密码, 账套设置, 账套备份 FROM 系统登录表 WHERE 用户名称=?", (USER,))
    e2e.check(len(rows) == 1, f"系统登录表 holds the new user once: {rows}")
    e2e.check(rows[0][0] and USER_PASSWORD not in rows[0][0], f"the password is stored hashed, not {rows[0][0]!r}")
    return users, rows[0][1:]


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


def change_password(desk, program, frame):
    dialog = system_item(desk, program, frame, "修改密码", "修改密码 - 系统管理员")
    for caption in ("新 密 码：", "确认密码："):
        desk.click(box_beside(desk, program, dialog, caption))
        desk.type_text(NEW_PASSWORD)
    desk.click(desk.find(program, "push button", "确定", within=dialog))
    desk.answer(program, "修改密码成功！")
    desk.wait_gone(program, "dialog", "修改密码 - 系统管理员")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    users, granted = add_user(desk, program, frame)
    e2e.check(granted == (0, 0), f"a new user starts with no rights: {granted}")
    take_right(desk, program, users)
    close_dialog(desk, program, users)
    change_password(desk, program, frame)
    quit_program(desk, program, frame)

    program = desk.start_program(program.folder)
    log_in(desk, program, "系统管理员", "")
    desk.answer(program, "密码错误！")
    log_in(desk, program, "系统管理员", NEW_PASSWORD)
    frame = desk.main_window(program)
    e2e.check(desk.exists(program, "label", "系统管理员", within=frame), "the status bar names the administrator")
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
