# e2e: cups
"""A numbered cheque as a new account set has it (保存后自动编号累加1 and 打印后自动保存票据 on, no cheque
stored yet): the clerk types the number 0001, the payee and the amount, 保存 (the box moves on to
0002), 打印, 保存. One stored row, the paper numbered as that row; the second 保存 says the bill is
stored already. Then another payee typed over the printed bill, whose number 0001 the box shows again,
and 退出: the window asks about the change of that bill; 取消 keeps it with the typing, 是 asks
新增/覆盖 (a second row of one paper is never made in silence), and 新增 stores it with the next number
and closes."""
import re

import records_e2e
import vd_e2e as e2e
from cheque_e2e import TABLE, numbered_cheques, program_printing_on_queue

NUMBER = re.compile(r"^0\d{3}$")  # the bill numbers, not the year of the date
UNSAVED = "这张票据的改动还没有保存，是否保存？"


def main(desk):
    program, job = program_printing_on_queue(desk, lambda account: numbered_cheques(account, stored=()))
    settings = e2e.query_account_set(program.account_set(), "SELECT 保存后自动编号累加1, 打印后自动保存票据 FROM 账套设置")
    e2e.check(len(settings) == 1 and all(settings[0]), f"a new set numbers after a save and saves after printing: {settings}")
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    number = desk.find(program, "text", "票号", within=bill)
    desk.click(number)
    desk.key("ctrl+a", "BackSpace")
    desk.type_text("0001")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text("Order Co")
    desk.click(desk.find(program, None, "金额", within=bill))
    desk.type_text("250")

    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    e2e.wait_for_value(lambda: desk.text_of(number), "0002", 10, "the number moved on after the save")

    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]
    desk.screenshot("printed")
    e2e.check("Order" in words, f"the paper is Order Co's cheque: {words}")
    e2e.check([w for w in words if NUMBER.match(w)] == ["0001"], f"the paper carries the stored number 0001: {words}")
    e2e.wait_for_value(lambda: desk.text_of(number), "0001", 10, "the number box showing the bill printed")

    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "已经保存，没有改动")
    stored = desk.query(f"SELECT 收款人, 金额, 票号 FROM {TABLE}", program=program)
    e2e.check(stored == [("Order Co", 250.0, "0001")], f"the cheque stored once, as printed: {stored}")

    records_e2e.retype_payee(desk, program, bill, "Next Co")
    payee = desk.find(program, "text", "收款人", within=bill)
    for button in ("取消", "是"):
        desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
        desk.click(desk.find(program, "menu item", "退出", within=bill))
        desk.answer(program, UNSAVED, button=re.compile("^" + button))
        if button == "是":
            choice = desk.find(program, "dialog", lambda d: desk.exists(program, None, "选择票据数据保存类型？", within=d),
                               what="the choice box asking 选择票据数据保存类型？")
            desk.click(desk.find(program, "push button", "新增", within=choice))
        if button == "取消":
            e2e.check(desk.showing(bill) and desk.text_of(payee) == "Next Co", "取消 keeps bill entry with the typing")
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")
    stored = desk.query(f"SELECT 收款人, 金额, 票号 FROM {TABLE} ORDER BY ID", program=program)
    e2e.check(stored == [("Order Co", 250.0, "0001"), ("Next Co", 250.0, "0002")],
              f"是 stored the next cheque once, with the next number: {stored}")


e2e.run(main)
