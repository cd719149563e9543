"""The user list and the password as the administrator keeps them: 新增用户 adds a user whom 删除用户
removes after its question; 修改密码 refuses a wrong old password and changes the administrator's.
Started again, the program refuses the old password and takes the new one."""
import vd_e2e as e2e
from system_e2e import box_beside, close_dialog, delete_user, log_in, new_user, quit_program, system_item

NEW_PASSWORD = "xy34"
TITLE = "修改密码 - 系统管理员"


def change_password(desk, program, frame):
    dialog = system_item(desk, program, frame, "修改密码", TITLE)
    old = box_beside(desk, program, dialog, "旧 密 码：")
    desk.click(old)
    desk.type_text("zz")
    ok = desk.find(program, "push button", "确定", within=dialog)
    desk.click(ok)
    desk.answer(program, "旧密码错误！")
    desk.click(old)
    desk.key("ctrl+a", "BackSpace")
    for caption in ("新 密 码：", "确认密码："):
        desk.click(box_beside(desk, program, dialog, caption))
        desk.type_text(NEW_PASSWORD)
    desk.click(ok)
    desk.answer(program, "修改密码成功！")
    desk.wait_gone(program, "dialog", TITLE)


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    users = system_item(desk, program, frame, "用户管理", "用户管理")
    new_user(desk, program, users, "王五", "")
    delete_user(desk, program, users, "王五")
    close_dialog(desk, program, users)
    before = desk.query("SELECT 用户密码 FROM 系统登录表 WHERE 用户名称='系统管理员'")
    change_password(desk, program, frame)
    after = desk.query("SELECT 用户密码 FROM 系统登录表 WHERE 用户名称='系统管理员'")
    e2e.check(after != before and NEW_PASSWORD not in after[0][0], f"the new password stored hashed: {after}")
    quit_program(desk, program, frame)

    program = desk.start_program(program.folder)
    log_in(desk, program, "系统管理员", "")
    desk.answer(program, "密码错误！")
    log_in(desk, program, "系统管理员", NEW_PASSWORD)
    frame = desk.main_window(program)
    e2e.check(desk.exists(program, "label", "系统管理员", within=frame), "the status bar names the administrator")


e2e.run(main)
