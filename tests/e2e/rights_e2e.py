"""A clerk as the administrator leaves him in the rights window: a user of the account set who holds
every right but those taken away, chosen in the login window as the last user."""
import vd_e2e as e2e

CLERK = "赵六"
NOT_RIGHTS = {"ID", "用户名称", "用户密码"}


def add_clerk(account, withheld, name=CLERK):
    """The clerk `name` with the administrator's (empty) password, holding every right column of
    系统登录表 but `withheld`, offered by the login window."""
    e2e.execute_account_set(account, "INSERT INTO 系统登录表 (用户名称, 用户密码) SELECT ?, 用户密码 FROM 系统登录表 "
                                     "WHERE 用户名称='系统管理员'", (name,))
    columns = [row[1] for row in e2e.query_account_set(account, "PRAGMA table_info(系统登录表)") if row[1] not in NOT_RIGHTS]
    for right in withheld:
        e2e.check(right in columns, f"{right} is a right column of 系统登录表")
    sets = ", ".join(f"[{column}]={0 if column in withheld else -1}" for column in columns)
    e2e.execute_account_set(account, f"UPDATE 系统登录表 SET {sets} WHERE 用户名称=?", (name,))
    e2e.execute_account_set(account, "UPDATE 账套设置 SET 最后登录用户ID=(SELECT ID FROM 系统登录表 WHERE 用户名称=?)",
                            (name,))


def log_in(desk, program):
    """确  定 in the login window, which offers the clerk; gives the main window."""
    desk.click(desk.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定"))
    return desk.main_window(program)


def refusal(right, name=CLERK):
    return f"用户\"{name}\"没有\"{right}\"权限！"
