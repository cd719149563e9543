# e2e: cups
"""An office re-imports a template it had exported before it set its printer: 银行支票 exported
(导出模板), the cheque filled, saved and printed, then set 3 mm to the right in bill entry's 页面
(右移 3), then 导入模板 of the earlier export over it (是, "导入模板成功！"). The stored 右移 stays 3
and the printer stays the office's; the cheque printed again from its stored row (the template
now from a file, so its formula is trusted as the cheque shows) lies 3 mm to the right of where
it printed before the calibration, every word of it."""
import os
import re

import vd_e2e as e2e
from account_e2e import file_dialog
from cheque_e2e import PAYEE, check_shift, fill_and_save, program_printing_on_queue, sideways
from template_file_e2e import export_template, library_task

TEMPLATE = "银行支票"
SETTINGS = f"SELECT 右移, 下移, 打印机名称 FROM 票据模板表 WHERE 票据模板名称='{TEMPLATE}'"


def print_page(desk, program, bill, job):
    """打印 from bill entry's tool bar; gives the words of the job's page as a sideways cheque reads them."""
    desk.click(desk.find(program, "push button", "打印", within=bill, what="bill entry's 打印"))
    return sideways(e2e.pdf_words(e2e.cups_pdf(job)))


def main(desk):
    program, job = program_printing_on_queue(desk)
    frame = desk.login(program)
    queue = desk.query(SETTINGS)[0][2]
    e2e.check(desk.query(SETTINGS) == [(0, 0, queue)], f"the cheque starts without offsets: {desk.query(SETTINGS)}")
    path = os.path.join(desk.root, "支票.T16")
    export_template(desk, program, frame, TEMPLATE, path)

    # The cheque filled, saved and printed before the calibration.
    bill = fill_and_save(desk, program, logged_in=True)
    before = print_page(desk, program, bill, job)
    e2e.check(any(word == "Trading" for word, *_box in before), f"the page shows the payee: {before}")

    # 3 mm to the right, through 页面.
    desk.click(desk.find(program, "push button", "页面", within=bill, what="bill entry's 页面"))
    dialog = desk.find(program, "dialog", f"页面设置 - {TEMPLATE}", what="the print settings dialog")
    right = desk.find(program, "text", "右移", within=dialog)
    desk.click(right)
    desk.key("ctrl+a")
    desk.type_text("3")
    e2e.wait_for_value(lambda: desk.text_of(right), "3", 5, "the typed 右移")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", f"页面设置 - {TEMPLATE}")
    e2e.check(desk.query(SETTINGS) == [(3, 0, queue)], f"右移 3 is stored: {desk.query(SETTINGS)}")
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", f"票据打印 - {TEMPLATE}")

    # The earlier export imported over it.
    e2e.show_library_page(desk, program, frame)
    library_task(desk, program, frame, TEMPLATE, "导入模板")
    file_dialog(desk, program, "选择模板文件", "打开", path)
    desk.answer(program, re.compile(f"^模板\"{TEMPLATE}\"已存在，是否覆盖？\\s*已保存的1张票据将保留。$"), button=re.compile(r"^是"))
    desk.answer(program, "导入模板成功！")
    e2e.check(desk.query(SETTINGS) == [(3, 0, queue)], f"the office's 右移 and printer stay: {desk.query(SETTINGS)}")

    # Printed again from its stored row: 3 mm further right.
    _records, grid = desk.open_stored_bills(program, frame)
    # The list of a template now from a file asks first, as its bills open: trusted.
    box = desk.message_box(program, "来自其他单位", timeout=20)
    desk.click(desk.find(program, "push button", re.compile("^(是|Yes)"), within=box))
    desk.wait_gone(program, "label", re.compile("来自其他单位"))
    desk.double_click(desk.find(program, "table cell", PAYEE, within=grid, what="the payee's cell"))
    bill = desk.find(program, "frame", f"票据打印 - {TEMPLATE}", what="bill entry on the stored cheque")
    after = print_page(desk, program, bill, job + 1)
    desk.screenshot("printed_after_reimport")
    check_shift(before, after, 3, 0, "the cheque printed after the re-import")


e2e.run(main)
