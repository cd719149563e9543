"""导入 of a workbook with more sheets than the import wizard lists: 票据查询 - 银行支票 → 文件 →
导入, the path of an .xlsx of 10,001 sheets typed and Enter pressed; the wizard says in a message box that it lists
the first 10,000 sheets, 确定, and shows the first sheet with 下一步 enabled; the tab 表2 shows the
second sheet. 取消 closes it, and 导入 again loads the same workbook anew."""
import os
import re
import sys

import system_e2e as system
import vd_e2e as e2e

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from sheet_parts import inline, write_parts  # noqa: E402

SHEETS = 10001
NOTICE = "该文件有10001个工作表，这里只列出前10000个工作表供导入。"


def make_workbook(path):
    """Sheet n: 收款人 over "Payee n"."""
    write_parts(path, [("表%d" % n, ['<row r="1">%s</row><row r="2">%s</row>' % (inline("A1", "收款人"),
                                                                                  inline("A2", "Payee %d" % n))])
                       for n in range(1, SHEETS + 1)])


def open_wizard(desk, program, records):
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "导入", what="the menu item 导入"))
    return desk.find(program, "dialog", "导入数据", what="the import wizard")


def load(desk, program, wizard, workbook):
    """Types the workbook's path, presses Enter and answers the wizard's word on its sheets."""
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    desk.click(system.box_beside(desk, program, wizard, "选择导入文件："))
    desk.type_text(workbook)
    desk.key("Return")
    desk.answer(program, NOTICE, timeout=60)
    e2e.wait_until(lambda: "enabled" in desk.states(next_step), 10, "下一步 enabled by the loaded workbook")
    desk.find(program, "table cell", "Payee 1", within=wizard, what="the first sheet shown")


def main(desk):
    workbook = os.path.join(os.environ["TMPDIR"], "many_sheets.xlsx")
    make_workbook(workbook)
    program = desk.start_program(desk.make_program_folder())
    frame = desk.login(program)
    records, _grid = desk.open_stored_bills(program, frame)

    wizard = open_wizard(desk, program, records)
    load(desk, program, wizard, workbook)
    desk.click(desk.find(program, "page tab", "表2", within=wizard, what="the second sheet's tab"))
    desk.find(program, "table cell", "Payee 2", within=wizard, what="the second sheet shown")
    desk.screenshot("import_many_sheets")
    desk.click(desk.find(program, "push button", re.compile(r"^取\s*消$"), within=wizard))
    desk.wait_gone(program, "dialog", "导入数据")

    wizard = open_wizard(desk, program, records)
    load(desk, program, wizard, workbook)
    desk.click(desk.find(program, "push button", re.compile(r"^取\s*消$"), within=wizard))
    desk.wait_gone(program, "dialog", "导入数据")
    rows = desk.query("SELECT COUNT(*) FROM [票据查询_银行支票]", program=program)
    e2e.check(rows == [(0,)], f"nothing imported by a cancelled wizard, not {rows}")


e2e.run(main)
