"""A user's rights as the administrator sets them: 用户管理 → 新增用户 (a mistyped confirmation
refused) stores the user with a hashed password and no rights, the rights to open 票据查询 and
票据设计 included; in 权限设置 a click on a row's caption only selects it, and the check boxes
grant every right but 账套设置 and the whole 票据查询 and 批量套打 groups. Started again, the program
lets the user in with the password typed for him and refuses him 票据查询 and 批量套打, each naming
its own right (the right to open them went with its group's box), 账套设置 and the user list."""
import vd_e2e as e2e
from system_e2e import close_dialog, log_in, new_user, open_tree_group, quit_program, system_item, tick, tree_row

USER, USER_PASSWORD = "李四", "ab12"
RIGHTS = ("账套设置", "账套备份", "票据查询", "票据查询_修改", "批量套打", "批量套打_修改", "票据设计", "票据设计_模板代码",
          "复制票据")


def stored_rights(desk):
    rows = desk.query(f"SELECT {', '.join(RIGHTS)} FROM 系统登录表 WHERE 用户名称=?", (USER,))
    e2e.check(len(rows) == 1, f"系统登录表 holds {USER} once: {rows}")
    return dict(zip(RIGHTS, rows[0]))


def take_right(desk, program, users):
    """Selects the new user; in 权限设置 clicks the caption 全部权限 (which selects it), then ticks
    every right with the root's box but 账套设置 and the groups 票据查询 and 批量套打, and confirms."""
    desk.click(desk.find(program, "table cell", USER, within=users, what=f"the user {USER} in the tree"))
    desk.click(desk.find(program, "push button", "权限设置", within=users))
    rights = desk.find(program, "dialog", "权限设置 - " + USER)
    root = tree_row(desk, program, rights, "全部权限")
    desk.click(root)
    e2e.wait_until(lambda: "selected" in desk.states(tree_row(desk, program, rights, "全部权限")), 5, "全部权限 selected")
    tick(desk, program, rights, "全部权限")
    open_tree_group(desk, program, rights, "系统管理")
    tick(desk, program, rights, "账套设置")
    open_tree_group(desk, program, rights, "票据打印")
    tick(desk, program, rights, "票据查询")
    tick(desk, program, rights, "批量套打")
    desk.click(desk.find(program, "push button", "确定", within=rights))
    desk.wait_gone(program, "dialog", "权限设置 - " + USER)
    # Had the caption's click ticked the root, the root's box would have taken every right away.
    expected = {right: -1 for right in RIGHTS}
    expected.update({"账套设置": 0, "票据查询": 0, "票据查询_修改": 0, "批量套打": 0, "批量套打_修改": 0})
    e2e.check(stored_rights(desk) == expected, f"the rights as the boxes show them: {stored_rights(desk)}")


def refused(desk, program, frame, task, right):
    """The task of the library, 银行支票 selected: the warning names the right, no window opens."""
    desk.click(desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票"))
    desk.click(desk.find(program, None, task, within=frame, what=f"the task {task}"))
    desk.answer(program, f'用户"{USER}"没有"{right}"权限！')
    e2e.check(not desk.exists(program, "frame", f"{task} - 银行支票"), f"no {task} window opens for the user")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    users = system_item(desk, program, frame, "用户管理", "用户管理")
    new_user(desk, program, users, USER, USER_PASSWORD, mistyped="ab13")
    rows = desk.query("SELECT 用户密码 FROM 系统登录表 WHERE 用户名称=?", (USER,))
    e2e.check(rows[0][0] and USER_PASSWORD not in rows[0][0], f"the password is stored hashed, not {rows[0][0]!r}")
    e2e.check(set(stored_rights(desk).values()) == {0}, f"a new user starts with no rights: {stored_rights(desk)}")
    take_right(desk, program, users)
    close_dialog(desk, program, users)
    quit_program(desk, program, frame)

    program = desk.start_program(program.folder)
    log_in(desk, program, USER, USER_PASSWORD)
    frame = desk.main_window(program)
    e2e.check(desk.exists(program, "label", USER, within=frame), f"the status bar names {USER}")
    refused(desk, program, frame, "票据查询", "票据查询")
    refused(desk, program, frame, "批量套打", "批量套打")
    e2e.show_system_page(desk, program, frame)
    desk.click(desk.find(program, "label", "账套设置", within=frame))
    desk.answer(program, f'用户"{USER}"没有"账套设置"权限！')
    e2e.check(not desk.exists(program, "dialog", "账套设置"), "no 账套设置 dialog opens for the user")
    desk.click(desk.find(program, "label", "用户管理", within=frame))
    desk.answer(program, "【用户管理】权限只限于")


e2e.run(main)
