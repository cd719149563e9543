# e2e: cups
"""Bill entry's 页面 opens the cheque's print settings (页面设置 - 银行支票): the printer is chosen from
the print schemes' printers, 右移 and 下移 are typed and nudged with the held arrow buttons, 份数 is
typed and stepped down to 2, and 确  定 stores them in the template's row; 打印 then puts the cheque on the chosen queue
twice, every word 5 mm further right and 3 mm further down than before. A sideways cheque moved from
居中 to 靠左 comes down by the difference of the two feed positions, and fed upright (正向) it prints
on the portrait sheet at its offsets alone. The pages are read as text (words with their places on
the page)."""
import os
import re
import subprocess

import vd_e2e as e2e
from cheque_e2e import MM, check_shift, fill_and_save, sideways
from system_e2e import pick_from_drop_down

TITLE = "页面设置 - 银行支票"


def settings_row(desk):
    return desk.query("SELECT 打印机名称, 右移, 下移, 侧向, 进纸位置 FROM 票据模板表 WHERE 票据模板名称='银行支票'")[0]


def open_settings(desk, program, bill):
    desk.click(desk.find(program, "push button", "页面", within=bill, what="bill entry's 页面"))
    return desk.find(program, "dialog", TITLE, what="the print settings dialog")


def part(desk, program, dialog, role, name):
    return desk.find(program, role, name, within=dialog, what=f"the dialog's {name}")


def confirm(desk, program, dialog):
    desk.click(part(desk, program, dialog, "push button", "确  定"))
    desk.wait_gone(program, "dialog", TITLE)


def retype(desk, edit, text):
    desk.click(edit)
    desk.key("ctrl+a")
    desk.type_text(text)


def hold_until(desk, program, dialog, edit, target, forward, backward):
    """Holds an arrow button of the dialog until the edit reads `target` (each 100 ms tick moves it by
    1 mm); one that ends a tick past it is brought back with the opposite button."""
    for _attempt in range(6):
        value = float(desk.text_of(edit))
        if value == target:
            return
        button = part(desk, program, dialog, "push button", forward if value < target else backward)
        desk.move(button)
        desk.xdotool("mousedown", 1)
        try:
            going_up = value < target
            e2e.wait_until(lambda: (float(desk.text_of(edit)) >= target) if going_up else
                           (float(desk.text_of(edit)) <= target), 10, f"the held button to bring the edit to {target}",
                           interval=0.02)
        finally:
            desk.xdotool("mouseup", 1)
        steady_text(desk, edit)
    e2e.check(float(desk.text_of(edit)) == target, f"the arrow buttons bring the edit to {target}, not {desk.text_of(edit)}")


def steady_text(desk, edit):
    """Waits until the edit's text stays the same over two looks: a tick of a held arrow already
    under way lands after the button is let go."""
    last = [None]

    def at_rest():
        text = desk.text_of(edit)
        same = text == last[0]
        last[0] = text
        return same

    e2e.wait_until(at_rest, 5, "the edit to stop changing", interval=0.25)


def print_bill(desk, program, bill, job, copies=1, wider_than_paper=False):
    """打印 from the tool bar (a cheque wider than the paper asked about first and printed all the
    same); gives the words of each of the `copies` jobs from `job` on."""
    desk.click(desk.find(program, "push button", "打印", within=bill, what="bill entry's 打印"))
    if wider_than_paper:
        desk.answer(program, "超出纸张的部分打印不出来", button=re.compile(r"^是"))
    return [e2e.pdf_words(e2e.cups_pdf(job + n)) for n in range(copies)]


def on_sheet(words):
    """The readable words that end well inside an upright sheet's 210 mm."""
    return [w for w in words if w[0].isprintable() and w[3] < 200 * MM]


def jobs_of(queue):
    out = subprocess.run(["lpstat", "-W", "completed", "-o", queue], capture_output=True, text=True, timeout=20).stdout
    return {int(m.group(1)) for m in re.finditer(rf"^{re.escape(queue)}-(\d+)", out, re.M)}


def main(desk):
    queue = e2e.cups_text_queue(os.environ["VD_CUPS_QUEUE"])
    other = e2e.cups_text_queue(os.environ["VD_CUPS_A4_QUEUE"])
    job = int(os.environ["VD_CUPS_JOB"])
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    # The cheque prints on the A4 queue until the dialog chooses the other; both have a scheme whose
    # calibration lines lay where they should (no correction).
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 打印机名称 = ? WHERE 票据模板名称 = '银行支票'", (other,))
    for printer, default in ((other, -1), (queue, 0)):
        e2e.execute_account_set(account, "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, ?, 10, 10)",
                                (printer, default))
    program = desk.start_program(folder)
    bill = fill_and_save(desk, program)

    # The printer: the template's own is shown; the other scheme's is picked from the list.
    dialog = open_settings(desk, program, bill)
    printer = part(desk, program, dialog, "text", "打印机名称")
    e2e.check(desk.text_of(printer) == other, f"the template's printer is shown, not {desk.text_of(printer)!r}")
    e2e.check("checked" in desk.states(part(desk, program, dialog, "radio button", "侧向")), "the cheque is fed sideways")
    pick_from_drop_down(desk, program, printer, [other, queue], queue)  # the schemes' printers in their rows' order
    e2e.wait_until(lambda: desk.text_of(printer) == queue, 5, f"{queue} chosen")
    confirm(desk, program, dialog)
    e2e.check(settings_row(desk) == (queue, 0, 0, -1, "居中"), f"the chosen printer is stored: {settings_row(desk)}")
    [plain] = print_bill(desk, program, bill, job)
    words = {word: box for word, *box in plain}
    e2e.check({"ABC", "Trading", "壹万贰仟叁佰肆拾伍元陆角柒分"} <= set(words), f"the page shows the cheque: {plain}")
    x0, y0, x1, y1 = words["Trading"]
    e2e.check(y1 - y0 > 2 * (x1 - x0) and words["ABC"][1] > y0, f"the sideways cheque prints across the sheet: {plain}")
    plain = sideways(plain)

    # The offsets: 右移 typed 3 and held right to 5, 下移 typed 1 and held down to 3; copies typed 3
    # and stepped down to 2.
    dialog = open_settings(desk, program, bill)
    e2e.check(desk.text_of(part(desk, program, dialog, "text", "打印机名称")) == queue, "the stored printer shows")
    right = part(desk, program, dialog, "text", "右移")
    down = part(desk, program, dialog, "text", "下移")
    e2e.check((desk.text_of(right), desk.text_of(down)) == ("0", "0"), "no offsets yet")
    retype(desk, right, "3")
    hold_until(desk, program, dialog, right, 5, "向右", "向左")
    retype(desk, down, "1")
    hold_until(desk, program, dialog, down, 3, "向下", "向上")
    copies = part(desk, program, dialog, "text", "份数")
    e2e.check(desk.text_of(copies) == "1", "the copies start at 1")
    retype(desk, copies, "3")
    spin = part(desk, program, dialog, "spin button", None)
    _x, _y, w, h = desk.extents(spin)
    desk.click(spin, dx=w // 2, dy=h * 3 // 4)  # its down arrow steps from the typed 3
    e2e.wait_for_value(lambda: desk.text_of(copies), "2", 10, "the spin stepping the typed copies down")
    desk.screenshot("offsets")
    confirm(desk, program, dialog)
    e2e.check(settings_row(desk) == (queue, 5, 3, -1, "居中"), f"the offsets are stored: {settings_row(desk)}")
    first, second = print_bill(desk, program, bill, job + 1, copies=2)
    e2e.check(second == first, "the two copies are the same page")
    first = sideways(first)
    check_shift(plain, first, 5, 3, "the page printed with the offsets")
    # cups-pdf writes a job's file before CUPS counts the job completed.
    e2e.wait_for_value(lambda: jobs_of(queue), {job, job + 1, job + 2}, 20, f"every job completed on {queue}")

    # 靠左: the sideways cheque lies against the left of the feeder, 65 mm lower than 居中.
    dialog = open_settings(desk, program, bill)
    desk.click(part(desk, program, dialog, "radio button", "靠左"))
    confirm(desk, program, dialog)
    e2e.check(settings_row(desk) == (queue, 5, 3, -1, "靠左"), f"the feed position is stored: {settings_row(desk)}")
    [left] = print_bill(desk, program, bill, job + 3)
    check_shift(first, sideways(left), 0, (210 - 80) - (210 - 80) // 2, "the page fed at the left")

    # 正向: the feed position no longer applies (its buttons go grey, 靠左 kept); the cheque, wider
    # than the sheet (the program asks), prints upright on the portrait sheet at its offsets, 65 mm
    # higher than 居中 put it, its part beyond the sheet's 210 mm cut off.
    dialog = open_settings(desk, program, bill)
    desk.click(part(desk, program, dialog, "radio button", "正向"))
    fed_left = part(desk, program, dialog, "radio button", "靠左")
    e2e.wait_until(lambda: "enabled" not in desk.states(fed_left), 5, "the feed position's buttons to go grey")
    confirm(desk, program, dialog)
    e2e.check(settings_row(desk) == (queue, 5, 3, 0, "靠左"), f"the upright feed is stored: {settings_row(desk)}")
    [upright] = print_bill(desk, program, bill, job + 4, wider_than_paper=True)
    x0, y0, x1, y1 = next(box for word, *box in upright if word == "Trading")
    e2e.check(x1 - x0 > y1 - y0, f"the upright cheque's text runs along the sheet: {upright}")
    check_shift(on_sheet(first), on_sheet(upright), 0, -((210 - 80) // 2), "the upright page")


e2e.run(main)
