"""An account started on the first day of the open month takes its opening items after a close:
with January and February 2016 closed, bank account 100203 starts on 1 March; 企业未达 of its row in
the account list, 新增, a line typed and 保存 file the item on the entry window's own day, 29 February
(a day of a closed month, before the account existed), and the account list adjusts its journal
side by it."""
import cashier_e2e as cash
import vd_e2e as e2e


def book(path):
    cash.add_account(path, "银行存款", "100203", "农行", 2000, 2000, start="2016-03-01")
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 当前期间='2016年03月'")


def main(desk):
    program, frame = cash.start_on_cashier_page(desk, book)
    ledger, grid = cash.open_account_list(desk, program, frame)
    cash.choose(desk, program, desk.find(program, "combo box", None, within=ledger), "银行存款")
    desk.click(desk.find(program, "table cell", "农行", within=grid, what="the account's row"))
    desk.click(desk.find(program, "push button", "企业未达", within=ledger))
    items = desk.find(program, "frame", "企业期初未达账", what="the statement's opening items")

    cash.enter_statement_item(desk, program, items, "银行代收货款", "150")
    rows = desk.query("SELECT 所属窗体, 账户代码, 日期, 贷方金额 FROM 出纳凭证", program=program)
    e2e.check(rows == [("银行对账单", "100203", "2016-02-29", 150)], f"the item filed on 29 February, not {rows}")
    _, _, first_account = cash.account_list_again(desk, program, frame, items)
    e2e.wait_for_value(lambda: first_account("银收企未收", "日记账调整后余额", "对账单调整后余额"), ("150.00", "2,150.00", "2,000.00"),
                       10, "the item in the journal side's adjusted balance")

e2e.run(main)
