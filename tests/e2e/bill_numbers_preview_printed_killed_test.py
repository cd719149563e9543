# e2e: cups
"""A numbered cheque printed from its preview, then the program killed (SIGKILL) while the preview
still shows, as a power cut would. The preview says the cheque printed; the next start says nothing
of it, keeps it in the account set and in 票据查询's list, and the next cheque prints a new number."""
import re

import records_e2e
import vd_e2e as e2e
from cheque_e2e import numbered_cheques, paper_number, program_printing_on_queue, stored_by_number as stored

PREVIEW = "打印预览 - 单票打印 - 银行支票"
LEFT = re.compile("没有送到打印机|打印出来了吗|已撤回")


def main(desk):
    program, job = program_printing_on_queue(desk, numbered_cheques)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    e2e.wait_for_value(lambda: desk.text_of(desk.find(program, "text", "票号", within=bill)), "0003", 10, "the box showing 0003")
    records_e2e.retype_payee(desk, program, bill, "Kilo Co")
    desk.click(desk.find(program, "push button", "预览", within=bill))
    preview = desk.find(program, re.compile(r"dialog|frame"), PREVIEW, what="the preview")
    desk.click(desk.find(program, "push button", "打印", within=preview, what="the preview's 打印"))
    e2e.check(paper_number(job) == "0003", "the preview's paper is 0003")
    sign = desk.find(program, "label", re.compile("^已打印"), within=preview, what="the preview's sign that it printed")
    e2e.check("0003" in sign.name, f"the sign names the number: {sign.name!r}")
    desk.screenshot("printed_in_the_preview")

    # The power goes while the preview still shows.
    program.process.kill()
    program.process.wait(timeout=20 * e2e.load_factor())
    again = desk.start_program(program.folder)
    frame = desk.login(again)
    e2e.check(not desk.exists(again, None, LEFT), "the next start says nothing of the cheque on paper")
    e2e.check(("Kilo Co", "0003") in stored(desk, again), f"the cheque is kept: {stored(desk, again)}")
    e2e.check(desk.query("SELECT COUNT(*) FROM 打印认领表", program=again) == [(0,)], "no claim is left")

    # The next cheque takes a number no paper carries.
    bill = desk.open_template(again, "银行支票")
    e2e.wait_for_value(lambda: desk.text_of(desk.find(again, "text", "票号", within=bill)), "0004", 10, "the box showing 0004")
    records_e2e.retype_payee(desk, again, bill, "Lima Co")
    desk.click(desk.find(again, "push button", "打印", within=bill))
    e2e.check(paper_number(job + 1) == "0004", "the next paper is 0004")
    e2e.check(stored(desk, again) == [("Gamma Co", "0001"), ("Alpha Co", "0002"), ("Kilo Co", "0003"), ("Lima Co", "0004")],
              f"every number on one paper and one row: {stored(desk, again)}")

    # 票据查询 lists the cheque printed before the power went.
    desk.click(desk.find(again, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(again, "menu item", "退出", within=bill))
    desk.wait_gone(again, "frame", "票据打印 - 银行支票")
    _records, grid = desk.open_stored_bills(again, frame)
    desk.find(again, "table cell", "Kilo Co", within=grid, what="the cheque printed before the power went, in the list")
    desk.screenshot("the_list")


e2e.run(main)
