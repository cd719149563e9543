"""The bank journal's entry window takes a clerk's keys in its cells: 银行日记账 → 新增 opens
银行日记账录入, a summary committed by Enter and a debit committed by Tab are stored by 保存 exactly as
typed."""
import cashier_e2e as cash
import vd_e2e as e2e


def main(desk):
    program, entry = cash.open_bank_journal_entry(desk)
    type_into, _cell_of = cash.new_entry_line(desk, program, entry, ("摘要", "借方金额", "备注"))
    cash.type_line(desk, type_into, (("摘要", "货款收入", "Return"), ("借方金额", "88.80", "Tab")))
    desk.screenshot("bank_entry_keys")
    cash.save_entry(desk, program, entry)
    rows = desk.query("SELECT 账户代码, 摘要, 借方金额 FROM 出纳凭证 WHERE 所属窗体='银行日记账'", program=program)
    e2e.check(rows == [("1002", "货款收入", 88.8)], f"the typed line stored as typed, not {rows}")


e2e.run(main)
