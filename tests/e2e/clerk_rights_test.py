"""A clerk who may look up stored bills but not change them meets it on every road of the stored-bill
window: one click on a payee cell and the first key typed is refused, naming 票据查询_修改, the cell
keeping its payee; 保存 then says there is nothing to store; the double-click that would open the
bill says which right is missing. The account set keeps its bills as they were."""
import vd_e2e as e2e

PAYEES = ("Alpha Co", "Beta Co")
CLERK = "赵六"
REFUSAL = f"用户\"{CLERK}\"没有\"票据查询_修改\"权限！"


def add_clerk(account):
    """The clerk, with the administrator's (empty) password, the right to open the stored bills and
    not the right to change them, chosen in the login window as the last user."""
    e2e.execute_account_set(account, "INSERT INTO 系统登录表 (用户名称, 用户密码) SELECT ?, 用户密码 FROM 系统登录表 "
                                     "WHERE 用户名称='系统管理员'", (CLERK,))
    e2e.execute_account_set(account, "UPDATE 系统登录表 SET 票据查询=-1, 票据查询_修改=0 WHERE 用户名称=?", (CLERK,))
    e2e.execute_account_set(account, "UPDATE 账套设置 SET 最后登录用户ID=(SELECT ID FROM 系统登录表 WHERE 用户名称=?)",
                            (CLERK,))


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee in PAYEES:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (?, 100)", (payee,))
    add_clerk(account)
    program = desk.start_program(folder)
    desk.click(desk.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定"))
    frame = desk.main_window(program)
    records, grid = desk.open_stored_bills(program, frame)

    def stored():
        return [r[0] for r in desk.query("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID", program=program)]

    def cell(name):
        return desk.find(program, "table cell", name, within=grid, what=f"the cell {name}")

    # One click on the payee and typing, as a clerk edits a spreadsheet: the first key is refused.
    desk.click(cell("Beta Co"))
    desk.type_text("XX")
    box = desk.message_box(program, REFUSAL)
    desk.screenshot("clerk-typing-refused")
    desk.answer(program, REFUSAL)
    e2e.check(not desk.showing(box), "the refusal closed")
    e2e.check(not desk.find_all(program, "label", REFUSAL), "one refusal for the keys typed")
    desk.key("Return")
    cell("Beta Co")
    e2e.check(not desk.find_all(program, "table cell", "Beta CoXX", within=grid), "the cell keeps its payee")
    e2e.check(not desk.find_all(program, "table cell", "XX", within=grid), "no cell took the keys")

    # 保存 with nothing changed says so, never 保存成功.
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "没有需要保存的修改！")
    e2e.check(stored() == list(PAYEES), f"the payees stored as they were, not {stored()}")

    # The double-click that opens a bill says which right is missing, and opens none.
    desk.double_click(cell("Alpha Co"))
    desk.answer(program, REFUSAL)
    e2e.check(not desk.find_all(program, "frame", "票据打印 - 银行支票"), "no bill window opened")
    desk.screenshot("clerk-refused")
    e2e.check(stored() == list(PAYEES), f"the payees stored as they were, not {stored()}")


e2e.run(main)
