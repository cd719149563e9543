"""What a clerk types into 银行日记账录入 is stored as typed or refused once: a debit typed `1,5` is
refused in a message box (closed by clicking 确定) and the editor keeps the text selected, so that
`15` typed again and Tab store 15 (not 1,515); 777 typed into 贷方金额 and cancelled with Esc is not
committed by a click elsewhere; a date typed `2016-01-15` after one click and Enter is the date 保存
stores."""
import re

import cashier_e2e as cash
import vd_e2e as e2e


def main(desk):
    program, entry = cash.open_bank_journal_entry(desk)
    type_into, cell_of = cash.new_entry_line(desk, program, entry, ("日期", "摘要", "借方金额", "贷方金额"))
    type_into("摘要", "货款收入")
    desk.key("Return")

    type_into("借方金额", "1,5")
    desk.key("Return")
    desk.answer(program, re.compile(r"第1行的借方金额“1,5”不是可以保存的金额"))
    # The editor kept the refused text, selected as a spreadsheet leaves it, and the keys: the
    # amount typed again takes its place.
    desk.type_text("15")
    desk.key("Tab")

    type_into("贷方金额", "777")
    desk.key("Escape")
    desk.click(cell_of("摘要"))

    type_into("日期", "2016-01-15")
    desk.key("Return")
    desk.screenshot("bank_entry_typed_values")
    desk.click(desk.find(program, "push button", "保存", within=entry))
    desk.answer(program, re.compile(r"保存成功"))
    rows = desk.query("SELECT substr(日期,1,10), 摘要, 借方金额, 贷方金额 FROM 出纳凭证 WHERE 所属窗体='银行日记账'",
                      program=program)
    e2e.check(rows == [("2016-01-15", "货款收入", 15, None)],
              f"the date and the debit stored as typed, the cancelled credit not at all, not {rows}")


e2e.run(main)
