"""A ticked line keeps its date: bank account 100201 starts on 1 March 2023 at 10,000.00 in both books; a
cheque of 1,000.00 written 04-03 is ticked with the bank's line of 03-31 (cleared 04-03). In 银行日记账 the
cheque → 修改, its 日期 typed as 2023-04-20 and 保存: a box says the line is ticked and must be unticked
first; the window keeps the typed date until 取消; the account set holds the cheque as it was, and the
银行存款余额调节表 of 04-04 reads 9,000.00 on both sides with nothing listed."""
import re

import cashier_e2e as cash
import vd_e2e as e2e

row = cash.statement_row
BALANCED = [row("银行日记账余额", 9000, "银行对账单余额", 9000),
            row("加：银行已收企业未收", 0, "加：企业已收银行未收", 0),
            row("减：银行已付企业未付", 0, "减：企业已付银行未付", 0),
            row("日记账调整后余额", 9000, "对账单调整后余额", 9000)]
STORED = [("银行日记账", "2023-04-03", None, 1000.0, "√", "2023-04-03"),
          ("银行对账单", "2023-03-31", 1000.0, None, "√", "2023-04-03")]


def book(path):
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 启用期间='2023年03月',当前期间='2023年03月'")
    cash.add_account(path, "银行存款", "100201", "工行", 10000, 10000, start="2023-03-01")
    cash.add_rows(path, [("银行日记账", "100201", "2023-04-03", "支票付款", None, 1000.0, "√"),
                         ("银行对账单", "100201", "2023-03-31", "支票付款", 1000.0, None, "√")], posted=True)
    e2e.execute_account_set(path, "UPDATE 出纳凭证 SET 勾对日期='2023-04-03'")


def stored(desk, program):
    return desk.query("SELECT 所属窗体, substr(日期,1,10), 借方金额, 贷方金额, 勾对, substr(勾对日期,1,10) FROM 出纳凭证 ORDER BY ID",
                      program=program)


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, book)
    e2e.check(stored(desk, program) == STORED, f"the ticked pair as set up: {stored(desk, program)}")

    ledger, grid = cash.open_ledger(desk, program, frame, "银行日记账", re.compile(r"^100201"), "2023-03-01", "2023-04-30")
    desk.click(desk.find(program, "table cell", "支票付款", within=grid, what="the cheque's row"))
    desk.click(desk.find(program, "push button", "修改", within=ledger))
    entry = desk.find(program, "frame", "银行日记账录入", what="the entry window with the cheque")

    entry_grid = desk.find(program, None, "MSHFlexGrid1", within=entry, what="the entry grid")
    title = desk.find(program, "table cell", "日期", within=entry_grid, what="the title 日期")
    x, y, w, h = desk.steady_extents(title)
    desk.click((x + w // 2, y + h + 10))
    desk.type_text("2023-04-20")
    desk.key("Return")
    desk.click(desk.find(program, "push button", "保存", within=entry))
    desk.answer(program, "2023-04-03的银行日记账凭证已勾对，不能修改账户、日期、金额或借贷方向，请先取消勾对！")
    desk.screenshot("ticked_date_refused")
    e2e.check(stored(desk, program) == STORED, f"the cheque and its tick as they were: {stored(desk, program)}")
    e2e.wait_until(lambda: any("2023-04-20" in r for r in cash.grid_rows(desk, program, entry_grid)[1]), 10,
                   "the entry window keeps the typed date")

    # The typing dropped with 取消, the window leaves.
    desk.click(desk.find(program, "push button", "取消", within=entry))
    desk.answer(program, "确定取消所有的输入吗")
    e2e.wait_until(lambda: any("2023-04-03" in r for r in cash.grid_rows(desk, program, entry_grid)[1]), 10,
                   "the cheque's own date back in the entry window")
    desk.click(desk.find(program, "push button", "退出", within=entry))
    desk.wait_gone(program, "frame", "银行日记账录入")
    desk.click(desk.find(program, "push button", "退出", within=ledger))
    desk.wait_gone(program, "frame", "银行日记账")

    cash.statement_reads(desk, program, frame, "100201 - 工行", "2023-04-04", BALANCED, "04-04's statement balancing with nothing listed")
    desk.screenshot("statement_balances")
    e2e.check(stored(desk, program) == STORED, "the account set unchanged after the statement")


e2e.run(main)
