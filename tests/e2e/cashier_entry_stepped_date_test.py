"""A date stepped with Up in 银行日记账录入 is the date 保存 stores: 新增, 摘要 `六号`, 借方 `88`, 日期
`2016-01-24` and Enter; one click on 日期, `2016-01-25` typed, Up (the editor shows 2016-01-26), a
click on 保存: "保存成功！", and the voucher holds 2016-01-26."""
import cashier_e2e as cash
import vd_e2e as e2e


def main(desk):
    program, entry = cash.open_bank_journal_entry(desk)
    type_into, _cell_of = cash.new_entry_line(desk, program, entry, ("日期", "摘要", "借方金额"))
    cash.type_line(desk, type_into, (("摘要", "六号", "Return"), ("借方金额", "88", "Return"), ("日期", "2016-01-24", "Return")))

    def stored():
        return desk.query("SELECT substr(日期,1,10), 摘要, 借方金额 FROM 出纳凭证 WHERE 所属窗体='银行日记账'", program=program)

    type_into("日期", "2016-01-25")
    desk.key("Up")
    desk.screenshot("stepped_up")  # the editor shows 2016-01-26
    cash.save_entry(desk, program, entry)
    e2e.check(stored() == [("2016-01-26", "六号", 88.0)], f"the stepped date saved, not {stored()}")


e2e.run(main)
