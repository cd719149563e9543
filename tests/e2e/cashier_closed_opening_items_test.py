"""Opening items fixed by a close, through the real windows: bank account 100201 (5,000.00 on both
sides, items of 300.00 借 and 120.00 贷 on the journal side and 180.00 贷 on the statement) with
January and February 2016 closed. In 银行期初未达账 删除 of the 120.00 item is refused in a box naming
the closed months (no "确定删除该记录吗？" before it), and 新增 is refused the same way; the items
stay, and the account list still adjusts both sides to 5,180.00."""
import cashier_e2e as cash
import vd_e2e as e2e

REFUSAL = "期间2016年01月至2016年02月已结账，账户100201的期初未达账已随启用期初余额固定，不能%s！"


def items(desk, program):
    return desk.query("SELECT 所属窗体,日期,借方金额,贷方金额 FROM 出纳凭证 ORDER BY ID", program=program)


def book(path):
    cash.add_account(path, "银行存款", "100201", "工行", 5000, 5000)
    cash.add_rows(path, [("银行日记账", "100201", "2015-12-28", "未达收款", 300.0, None),
                         ("银行日记账", "100201", "2015-12-29", "未达付款", None, 120.0),
                         ("银行对账单", "100201", "2015-12-30", "银行代收", None, 180.0)])
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 当前期间='2016年03月'")


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, book)
    before = items(desk, program)

    ledger, grid = cash.open_account_list(desk, program, frame)
    cash.choose(desk, program, desk.find(program, "combo box", None, within=ledger), "银行存款")
    desk.click(desk.find(program, "table cell", "工行", within=grid, what="the account's row"))
    desk.click(desk.find(program, "push button", "银行未达", within=ledger))
    window = desk.find(program, "frame", "银行期初未达账", what="the journal side's opening items")
    desk.click(desk.find(program, "table cell", "未达付款", within=window, what="the 120.00 item"))
    desk.click(desk.find(program, "push button", "删除", within=window))
    desk.answer(program, REFUSAL % "删除")
    e2e.check(not desk.exists(program, None, "确定删除该记录吗？"), "no question before the refusal")
    desk.click(desk.find(program, "push button", "新增", within=window))
    desk.answer(program, REFUSAL % "新增")
    e2e.check(not desk.exists(program, "frame", "银行期初未达账录入"), "no entry window opened")
    desk.screenshot("closed_opening_items")
    e2e.check(items(desk, program) == before, f"the items unchanged: {items(desk, program)}")

    desk.click(desk.find(program, "push button", "退出", within=window))
    desk.wait_gone(program, "frame", "银行期初未达账")

    def adjusted():
        header, rows = cash.grid_rows(desk, program, grid)
        row = dict(zip(header, rows[0])) if rows else {}
        return row.get("日记账调整后余额"), row.get("对账单调整后余额")

    e2e.wait_for_value(adjusted, ("5,180.00", "5,180.00"), 10, "both sides adjusted to 5,180.00")


e2e.run(main)
