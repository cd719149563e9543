"""The reconciliation settings through the bank reconciliation window: 设置 opens 对账设置, 日期相同 is
ticked and 上下排列 chosen, 确  定 writes the settings' row, the window puts the journal grid below
the statement grid at once, and 自动 then ticks only the pair of lines of the same day."""
import re

import cashier_e2e as cash
import vd_e2e as e2e

LINES = [
    # book, account, date, summary, debit, credit
    ("银行日记账", "1002", "2016-01-05", "货款", 100.0, None),
    ("银行对账单", "1002", "2016-01-06", "货款", None, 100.0),  # a day later: no pair once days must agree
    ("银行日记账", "1002", "2016-01-08", "手续费", None, 35.5),
    ("银行对账单", "1002", "2016-01-08", "手续费", 35.5, None),
]


def settings(desk, program):
    return desk.query("SELECT 日期相同,摘要相同,结算方式相同,结算号相同,左右排列,上下排列 FROM 对账设置", program=program)


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    e2e.execute_account_set(path, "UPDATE 对账设置 SET 日期相同=0,摘要相同=0,结算方式相同=0,结算号相同=0,左右排列=-1,上下排列=0")
    cash.add_account(path, "银行存款", "1002", "工行", 0, 0)
    cash.add_rows(path, LINES)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    desk.click(desk.find(program, None, "银行对账", within=frame, what="the item 银行对账"))
    dialog = desk.find(program, "dialog", "银行存款对账", what="the reconciliation filter")
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    window = desk.find(program, None, "Frm出纳管理_银行对账", within=frame, what="the reconciliation window")
    statement = desk.find(program, None, "fpSpread1", within=window)
    journal = desk.find(program, None, "fpSpread2", within=window)
    sx, sy, sw, sh = desk.extents(statement)
    jx, jy, _, _ = desk.extents(journal)
    e2e.check(jx >= sx + sw - 2 and abs(jy - sy) < 5, "the two grids side by side at first")

    desk.click(desk.find(program, "push button", "设置", within=window, what="the button 设置"))
    box = desk.find(program, "dialog", "对账设置", what="the settings dialog")
    same_day = desk.find(program, "check box", "CheckBox1", within=box, what="日期相同")
    e2e.check("checked" not in desk.states(same_day), "日期相同 not ticked as stored")
    desk.click(same_day)
    desk.click(desk.find(program, "radio button", "上下排列", within=box))
    desk.screenshot("settings")
    desk.click(desk.find(program, "push button", re.compile(r"^确\s*定$"), within=box))
    desk.wait_gone(program, "dialog", "对账设置")
    rows = settings(desk, program)
    # Yes/No columns: any value but 0 is yes.
    e2e.check([[bool(v) for v in row] for row in rows] == [[True, False, False, False, False, True]],
              f"日期相同 and 上下排列 stored, not {rows}")

    def stacked():
        sx, sy, sw, sh = desk.extents(statement)
        jx, jy, jw, _ = desk.extents(journal)
        return abs(jx - sx) < 5 and jy >= sy + sh - 2
    e2e.wait_until(stacked, 10, "the journal grid below the statement grid")
    desk.screenshot("stacked")

    desk.click(desk.find(program, "push button", "自动", within=window))
    ticks = lambda: desk.query("SELECT 日期, 勾对 FROM 出纳凭证 ORDER BY ID", program=program)
    e2e.wait_until(lambda: ticks() == [("2016-01-05", None), ("2016-01-06", None), ("2016-01-08", "√"),
                                       ("2016-01-08", "√")], 10, "only the pair of the same day ticked")


e2e.run(main)
