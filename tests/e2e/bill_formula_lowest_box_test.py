# e2e: cups
"""A cheque whose amount boxes end at 角 (set in the designer), its 金额 filled by the formula from a
total the clerk types ([金额]=[合计], [大写金额]=[金额]; 合计 and the date not printed, so the page
holds the payee and the amount alone). 12.34 typed into 合计: the boxes cannot show it, say so once
and stay empty, and the printed page carries neither figures in the boxes nor words beside them; the
bill stores 金额 and 大写金额 empty. 12.3 typed over it prints in the boxes and in words, and is
stored."""
import records_e2e
import vd_e2e as e2e
from amount_boxes_e2e import boxes_down_to
from cheque_e2e import TABLE, program_printing_on_queue
from receipt_e2e import copy_payee_row

LEFT_EMPTY = "“金额”的金额 12.34 有金额框最低位（角）以下的位数，未被接受：金额框已留空，打印和保存时都是空的。"


def prepare(account):
    """合计, a 数字 box (a copy of the payee's text box) that does not print, the formula, and the date
    left off the page."""
    copy_payee_row(account, "合计", {"MT1": "11", "MT2": "", "p是否打印": 0}, (600, 250, 200, 26))
    e2e.execute_account_set(account, "UPDATE 模板明细表 SET p是否打印 = 0 WHERE 票据模板名称 = '银行支票' AND 控件名称 = '出票日期'")
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 模板公式 = ? WHERE 票据模板名称 = '银行支票'",
                            ("[金额]=[合计]\n[大写金额]=[金额]",))
    for table in ("[票据查询_银行支票]", "[批量套打_银行支票]"):
        e2e.execute_account_set(account, f"ALTER TABLE {table} ADD COLUMN [合计] DOUBLE")


def main(desk):
    program, job = program_printing_on_queue(desk, prepare)
    frame = desk.login(program)
    boxes_down_to(desk, program, frame, "角")
    bill = desk.open_template(program, "银行支票")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text("Grid Co")
    total = desk.find(program, "text", "合计", within=bill)

    def type_total(amount):
        desk.click(total)
        e2e.wait_until(lambda: desk.has_focus(total), 10, "合计 to take the keys")
        desk.key("ctrl+a", "BackSpace")
        desk.type_text(amount)
        desk.key("Tab")

    def stored():
        return desk.query(f"SELECT 收款人, 合计, 金额, 大写金额 FROM {TABLE}", program=program)

    type_total("12.34")
    desk.answer(program, LEFT_EMPTY)
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    e2e.check(stored() == [("Grid Co", 12.34, None, None)], f"金额 and its words stored empty, not {stored()}")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]
    desk.screenshot("printed_empty")
    e2e.check(words == ["Grid", "Co"], f"the payee alone on the page: no figure in the boxes, no words beside them: {words}")

    type_total("12.3")
    e2e.check(records_e2e.no_box(desk, program, ""), "12.3 is taken without a word")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job + 1))]
    e2e.check("壹拾贰元叁角整" in words, f"the words of 12.3 on the page: {words}")
    e2e.check([w for w in words if len(w) == 1 and (w.isdigit() or w == "￥")] == list("￥123"),
              f"￥123 in the boxes, a character a box: {words}")
    rows = stored()
    e2e.check(rows[-1][1:] == (12.3, 12.3, 12.3), f"the bill stored with 12.3 and its words: {rows}")
    e2e.check(not desk.find_all(program, "alert", None) and not desk.find_all(program, "dialog", None), "no message left")


e2e.run(main)
