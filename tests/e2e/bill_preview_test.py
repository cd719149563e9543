# e2e: cups
"""Bill entry's 预览 shows the saved cheque in the preview (打印预览 - 单票打印 - 银行支票). Its 打印
prints the page; 调整 and 位置框 let a click on the page pick 收款人's box, 向右 twice moves it a
millimetre and 保存 ("保存成功！") adds that to the element's print left in the template. The next
page from the preview (asked about as another paper of the cheque it printed, 是), the two copies
its 页面 asks for, and the next page from bill entry after the preview is closed show the payee a
millimetre further right and everything else where it was."""
import re

import vd_e2e as e2e
from cheque_e2e import PAYEE, check_shift, fill_and_save, program_printing_on_queue, sideways

TITLE = "打印预览 - 单票打印 - 银行支票"
PREVIEW = re.compile(r"dialog|frame")
ANOTHER_PAPER = "再打印出的是同一张票据的又一张纸，不会另存一张票据。"


def payee_box(desk):
    """收款人's print place in the template: left, top, width, height in millimetres."""
    return desk.query("SELECT P左边距, P顶边距, P宽度, P高度 FROM 模板明细表 "
                      "WHERE 票据模板名称='银行支票' AND 控件名称='收款人'")[0]


def tool(desk, program, preview, caption):
    return desk.find(program, "push button", caption, within=preview, what=f"the preview's {caption}")


def page_of(desk, program, preview, caption, job, again=False):
    """Prints with the button `caption` (of the preview, or of bill entry; `again`: a preview that
    printed already, whose question is answered 是) and gives the page's words as the sideways cheque
    reads them."""
    desk.click(tool(desk, program, preview, caption))
    if again:
        desk.answer(program, ANOTHER_PAPER, button=re.compile("^是"))
    return sideways(e2e.pdf_words(e2e.cups_pdf(job)))


def split(words):
    """The payee's words and the others."""
    payee = set(PAYEE.split())
    return [w for w in words if w[0] in payee], [w for w in words if w[0] not in payee]


def main(desk):
    program, job = program_printing_on_queue(desk)
    bill = fill_and_save(desk, program)
    left, top, width, height = payee_box(desk)

    desk.click(desk.find(program, "push button", "预览", within=bill, what="bill entry's 预览"))
    preview = desk.find(program, PREVIEW, TITLE, what="the bill preview")
    before = page_of(desk, program, preview, "打印", job)
    e2e.check({"ABC", "Trading"} <= {w[0] for w in before}, f"the preview prints the cheque: {before}")

    # 调整 shows the adjustment items; 位置框 lets the mouse pick an element and enables the rest.
    e2e.check(not desk.exists(program, "push button", "位置框", within=preview), "位置框 waits behind 调整")
    desk.click(tool(desk, program, preview, "调整"))
    shift_right = tool(desk, program, preview, "向右")
    e2e.check("enabled" not in desk.states(shift_right), "向右 is off until 位置框 is on")
    desk.click(tool(desk, program, preview, "位置框"))
    e2e.wait_until(lambda: "enabled" in desk.states(shift_right), 5, "向右 enabled by 位置框")

    # The page picture spans the cheque's 240 × 80 mm (the preview puts no offset before it): a
    # click 5 mm into 收款人's box picks it.
    picture = desk.find(program, "image", None, within=preview, what="the page picture")
    x, y, w, h = desk.extents(picture)
    desk.click((x + round((left + 5) / 240 * w), y + round((top + height / 2) / 80 * h)))
    desk.screenshot("picked")
    desk.click(shift_right)
    desk.click(shift_right)
    desk.click(tool(desk, program, preview, "保存"))
    desk.answer(program, "保存成功！")
    e2e.check(payee_box(desk) == (left + 1, top, width, height),
              f"收款人's print left grew by two steps of 0.5 mm: {payee_box(desk)}")

    after = page_of(desk, program, preview, "打印", job + 1, again=True)
    moved, kept = split(after)
    payee_before, rest_before = split(before)
    check_shift(payee_before, moved, 1, 0, "the payee printed from the preview after 保存")
    check_shift(rest_before, kept, 0, 0, "the rest of the cheque printed from the preview after 保存")

    # The preview's 页面 opens the cheque's print settings; two copies confirmed print twice.
    desk.click(tool(desk, program, preview, "页面"))
    settings = desk.find(program, "dialog", "页面设置 - 银行支票", what="the print settings from the preview")
    desk.click(desk.find(program, "text", "份数", within=settings))
    desk.key("ctrl+a")
    desk.type_text("2")
    desk.click(desk.find(program, "push button", "确  定", within=settings))
    desk.wait_gone(program, "dialog", "页面设置 - 银行支票")
    desk.click(tool(desk, program, preview, "打印"))
    desk.answer(program, ANOTHER_PAPER, button=re.compile("^是"))
    copies = [sideways(e2e.pdf_words(e2e.cups_pdf(job + n))) for n in (2, 3)]
    for copy in copies:
        check_shift(after, copy, 0, 0, "each of the two copies")

    # Closed, the preview leaves bill entry printing the saved place.
    desk.click(tool(desk, program, preview, "退出"))
    desk.wait_gone(program, PREVIEW, TITLE)
    again = page_of(desk, program, bill, "打印", job + 4)
    check_shift(after, again, 0, 0, "bill entry printing after the preview closed")


e2e.run(main)
