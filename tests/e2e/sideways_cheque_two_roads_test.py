# e2e: cups
"""One sideways cheque (the sample 银行支票, fed 居中) under a print scheme of 13.5/7 prints at one place
from bill entry's 打印 and from 票据查询's 连续套打: every word of the run's page stands where it stands
on bill entry's page, but for the feeder's place and the scheme's correction on each road's sheet.
Bill entry prints on A4 turned, the cheque's 80 mm centred in the feeder's 210 (65 mm above it); the
run prints on paper of the cheque's own size, nothing above it. The scheme's correction was measured
on the upright calibration page (7 mm measured for 10: 3 mm to the sheet's right; 13.5 for 10: 3.5 mm
toward its top) and moves the words so on either sheet. The run's page is its sheet: 3 mm right and
3.5 mm up the page. Bill entry's landscape page goes onto the A4 sheet a quarter turn
counter-clockwise (its top along the sheet's left edge): 3 mm down the page and 3.5 mm to its right."""
import re

import vd_e2e as e2e
from cheque_e2e import MM, PAYEE, check_shift, fill_and_save, program_printing_on_queue

PREVIEW = re.compile(r"dialog|frame")
CENTRED_FEED_MM = (210 - 80) / 2
# The scheme's move on each road's page (right, down), mm.
RUN_MOVE = (3, -3.5)
ENTRY_MOVE = (3.5, 3)


def scheme_13_5_by_7(account):
    e2e.execute_account_set(account, "UPDATE 打印方案表 SET 顶边距=13.5, 左边距=7")


def words_of(job):
    """The words of the page the program handed the queue for job `job`, as it drew them (points)."""
    return e2e.pdf_words(e2e.cups_document(job))


def main(desk):
    program, job = program_printing_on_queue(desk, scheme_13_5_by_7)
    sideways = desk.query("SELECT 侧向, 进纸位置 FROM 票据模板表 WHERE 票据模板名称='银行支票'", program=program)
    e2e.check(sideways and sideways[0][0], f"the sample cheque is fed sideways: {sideways}")
    bill = fill_and_save(desk, program)

    # Bill entry's 打印: the saved cheque, reprinted as it stands.
    desk.click(desk.find(program, "push button", "打印", within=bill))
    entry_words = words_of(job)
    desk.screenshot("bill_entry_printed")
    e2e.check(set(PAYEE.split()) <= {w[0] for w in entry_words}, f"bill entry printed the cheque: {entry_words}")

    # 票据查询's 连续套打 of the same cheque: 预览, then the preview's 打印.
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")
    records, grid = desk.open_stored_bills(program, desk.main_window(program))
    desk.find(program, "table cell", PAYEE, within=grid, what="the stored cheque's row")
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "连续套打", within=records, what="the command 连续套打"))
    dialog = desk.find(program, PREVIEW, "连续套打 - 银行支票", what="the continuous printing dialog")
    desk.click(desk.find(program, "push button", "预览", within=dialog))
    preview = desk.find(program, PREVIEW, "打印预览 - 连续套打 - 银行支票", what="the run's preview")
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "打印", within=preview, what="the preview's 打印"))
    run_words = words_of(job + 1)
    desk.screenshot("run_printed")

    # The same words, each moved by the feeder's place and by the scheme as each page lies on its sheet.
    check_shift(run_words, entry_words, ENTRY_MOVE[0] - RUN_MOVE[0], CENTRED_FEED_MM + ENTRY_MOVE[1] - RUN_MOVE[1],
                "bill entry's page against the run's")
    e2e.check(len(entry_words) >= 6, f"the payee, the date, the amount in figures and words: {entry_words}")
    e2e.check(all(w[1] >= 0 and w[3] <= 240 * MM for w in run_words), f"every word on the run's paper: {run_words}")


e2e.run(main)
