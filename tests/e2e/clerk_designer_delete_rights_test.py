"""A clerk without 票据设计_删除 picks 收款人 on the designer's canvas and presses Delete: he is told he
lacks 删除, the element stays on the canvas, and after 保存 its row and the stored cheques' 收款人
column with its values stay in the account set."""
import vd_e2e as e2e
from designer_e2e import Designer, TEMPLATE
from rights_e2e import add_clerk, log_in, refusal

PAYEE = "Alpha Co"


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (?, 100)", (PAYEE,))
    add_clerk(account, ["票据设计_删除"])
    program = desk.start_program(folder)
    frame = log_in(desk, program)
    designer = Designer(desk, program, frame)
    designer.open()

    designer.pick("收款人")
    desk.key("Delete")
    desk.answer(program, refusal("删除"))
    desk.screenshot("clerk-delete-refused")
    desk.find(program, None, "收款人", within=designer.window, what="收款人 still on the canvas")

    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    rows = [r for r in desk.query("SELECT 票据模板名称 FROM 模板明细表 WHERE 控件名称='收款人'", program=program)
            if r[0] == TEMPLATE]
    e2e.check(len(rows) == 1, f"the element's row stays, not {rows}")
    stored = desk.query("SELECT 收款人 FROM [票据查询_银行支票]", program=program)
    e2e.check(stored == [(PAYEE,)], f"the stored cheque keeps its payee, not {stored}")


e2e.run(main)
