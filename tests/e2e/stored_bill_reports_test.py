# e2e: cups
"""The stored-bill window's report and export road: three stored cheques; 文件 → 预览 shows the grid
report in the preview window, 文件 → 导出 writes the shown columns to an .xls file that xlrd reads
back cell by cell, and 文件 → 打印 sends the report through the print dialog to the cups-pdf queue
as one job of one A4 page."""
import os
import re
import subprocess

import xlrd

import vd_e2e as e2e

CHEQUES = (("Alpha Co", 1234.5, "2026-03-01"), ("Beta Co", 300, "2026-03-02"), ("Gamma Co", 56.25, "2026-03-03"))


def file_command(desk, program, records, caption):
    """A command of the menu 文件, as a user picks it."""
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", caption, what=f"the menu item {caption}"))


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee, amount, date in CHEQUES:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额, 出票日期) VALUES (?, ?, ?)",
                                (payee, amount, date))
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", "Gamma Co", within=grid, what="Gamma Co's row")

    # 预览: the report in the preview window, closed again.
    file_command(desk, program, records, "预览")
    preview = desk.find(program, re.compile(r"dialog|frame"), "打印预览 - 票据查询 - 银行支票", what="the report preview")
    desk.screenshot("report_preview")
    desk.key("Escape")
    desk.wait_gone(program, re.compile(r"dialog|frame"), "打印预览 - 票据查询 - 银行支票")

    # 导出: the save dialog takes a file name; the workbook holds the shown columns.
    target = os.path.join(e2e.output_dir(), "支票.xls")
    if os.path.exists(target):
        os.remove(target)
    file_command(desk, program, records, "导出")
    save = desk.find(program, "dialog", "保存", what="the save dialog")
    desk.screenshot("export_dialog")
    desk.key("ctrl+a")
    desk.type_text(target)
    desk.key("Return")
    desk.answer(program, "成功")
    sheet = xlrd.open_workbook(target).sheet_by_index(0)
    cells = [[sheet.cell_value(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]
    e2e.check(sheet.nrows == 4, f"the header and three rows, not {cells}")
    header = cells[0]
    e2e.check("收款人" in header and "ID" not in header, f"the shown columns without the ID: {header}")
    payees = [row[header.index("收款人")] for row in cells[1:]]
    e2e.check(payees == [c[0] for c in CHEQUES], f"the payees in grid order, not {payees}")
    if "出票日期" in header:
        column = header.index("出票日期")
        dates = [xlrd.xldate_as_tuple(sheet.cell_value(r, column), sheet.book.datemode)[:3]
                 if sheet.cell_type(r, column) == xlrd.XL_CELL_DATE else sheet.cell_value(r, column)
                 for r in range(1, sheet.nrows)]
        e2e.check(dates == [(2026, 3, 1), (2026, 3, 2), (2026, 3, 3)], f"the dates as date cells, not {dates}")
    del save

    # 打印: the print dialog, then one job on the queue.
    file_command(desk, program, records, "打印")
    dialog = desk.find(program, "dialog", None, what="the print dialog")
    desk.screenshot("print_dialog")
    desk.click(desk.find(program, "push button", re.compile(r"^(打印|Print)"), within=dialog, what="the dialog's 打印"))
    pdf = e2e.cups_pdf(os.environ["VD_CUPS_JOB"])
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True, timeout=30).stdout
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    e2e.check(pages and pages.group(1) == "1", f"one page for three rows, not {info}")
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    e2e.check(size and abs(float(size.group(1)) / 72 * 25.4 - 210) < 1 and abs(float(size.group(2)) / 72 * 25.4 - 297) < 1,
              f"an A4 page, not {info}")


e2e.run(main)
