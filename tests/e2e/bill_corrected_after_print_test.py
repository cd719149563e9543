# e2e: cups
"""A cheque corrected on the screen it was saved and printed on, as a trading office does it: 保存 (the
number box moves on to 0004), 打印 (the cheque printed as 0003, the box showing 0003 again), its
数量 changed after the clerk saw the paper, 保存: she is asked 新增/覆盖 rather than given a second
row; 覆盖 leaves one row 0003 with the new quantity, and the reprinted paper says 0003 and the new
quantity."""
import records_e2e
import vd_e2e as e2e
from cheque_e2e import TABLE, add_text_box, numbered_cheques, program_printing_on_queue

STORED = f"SELECT 收款人, 票号, 数量 FROM {TABLE} ORDER BY ID"
SEEDED = [("Gamma Co", "0001", None), ("Alpha Co", "0002", None)]


def cheques_with_quantity(account):
    """The numbered cheques (0001 and 0002 stored) with a text box 数量 under the payee's, stored and printed."""
    numbered_cheques(account)
    add_text_box(account, "数量", "M左边距=150, M顶边距=220, M宽度=200, M高度=26, p左边距=37.5, p顶边距=55, p宽度=50, p高度=7, TAB=21")


def type_into(desk, program, bill, name, text):
    """Replaces what the box `name` of bill entry holds with `text` by real keys, then clicks the
    capitals box as a clerk moves on."""
    box = desk.find(program, "text", name, within=bill)
    desk.click(box)
    e2e.wait_until(lambda: desk.has_focus(box), 10, f"the box {name} to take the focus")
    desk.key("ctrl+a", "BackSpace")
    desk.type_text(text)
    e2e.wait_until(lambda: desk.text_of(box) == text, 10, f"{text} in {name}, not {desk.text_of(box)!r}")
    desk.click(desk.find(program, "text", "大写金额", within=bill))


def paper(job):
    """The words of the page printed as job `job`."""
    return [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]


def main(desk):
    program, job = program_printing_on_queue(desk, cheques_with_quantity)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    number = desk.find(program, "text", "票号", within=bill)
    e2e.wait_for_value(lambda: desk.text_of(number), "0003", 10, "the new cheque's number")
    records_e2e.retype_payee(desk, program, bill, "Delta Co")
    type_into(desk, program, bill, "数量", "Q3")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    e2e.wait_for_value(lambda: desk.text_of(number), "0004", 10, "the box moved on for the next cheque")

    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = paper(job)
    e2e.check("0003" in words and "Q3" in words, f"the saved cheque printed as 0003 with Q3: {words}")
    e2e.wait_for_value(lambda: desk.text_of(number), "0003", 10, "the printed cheque's own number shown again")

    # The clerk sees the quantity was wrong: corrected and saved on the same screen.
    type_into(desk, program, bill, "数量", "Q4")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    box = desk.find(program, "dialog", lambda d: desk.exists(program, None, "选择票据数据保存类型？", within=d),
                    what="the choice box asking 选择票据数据保存类型？")
    desk.screenshot("asked")
    e2e.check(desk.query(STORED, program=program) == SEEDED + [("Delta Co", "0003", "Q3")],
              "nothing written while the question shows")
    desk.click(desk.find(program, "push button", "覆盖", within=box))
    desk.answer(program, "保存成功")
    e2e.wait_for_value(lambda: desk.text_of(number), "0003", 10, "the corrected cheque keeps its number on screen")
    stored = desk.query(STORED, program=program)
    e2e.check(stored == SEEDED + [("Delta Co", "0003", "Q4")], f"one row 0003, now with Q4: {stored}")

    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = paper(job + 1)
    desk.screenshot("reprinted")
    e2e.check([w for w in words if w.startswith("000")] == ["0003"] and "Q4" in words and "Q3" not in words,
              f"the reprint says 0003 and Q4: {words}")
    stored = desk.query(STORED, program=program)
    e2e.check(stored == SEEDED + [("Delta Co", "0003", "Q4")], f"the reprint stored nothing more: {stored}")


e2e.run(main)
