"""取消 in the import wizard leaves at once, loading nothing: 票据查询 - 银行支票 → 文件 → 导入; the
path of cheques.xls (a file that is no workbook) typed into the box, then a click on 取消: no
message box comes up and the wizard closes, the stored bills showing as before; opened again, the
path of cheques.xlsx typed and Enter loads it, and 取消 closes it too."""
import os
import re

import openpyxl

import system_e2e as system
import vd_e2e as e2e


def make_workbooks(folder):
    """cheques.xlsx: a title row and one cheque; cheques.xls beside it: bytes of no workbook."""
    book = openpyxl.Workbook()
    book.active.append(["收款人", "金额"])
    book.active.append(["Kappa Co", 120.5])
    good = os.path.join(folder, "cheques.xlsx")
    book.save(good)
    bad = os.path.join(folder, "cheques.xls")
    with open(bad, "wb") as file:
        file.write(b"z" * 300)
    return good, bad


def open_wizard(desk, program, records):
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "导入", what="the menu item 导入"))
    return desk.find(program, "dialog", "导入数据", what="the import wizard")


def main(desk):
    good, bad = make_workbooks(os.environ["TMPDIR"])
    program = desk.start_program(desk.make_program_folder())
    frame = desk.login(program)
    records, _grid = desk.open_stored_bills(program, frame)

    wizard = open_wizard(desk, program, records)
    desk.click(system.box_beside(desk, program, wizard, "选择导入文件："))
    desk.type_text(bad)
    desk.click(desk.find(program, "push button", re.compile(r"^取\s*消$"), within=wizard))
    desk.wait_gone(program, "dialog", "导入数据")
    e2e.check(not desk.exists(program, "label", re.compile("打开文件失败|不是电子表格")),
              "no message about the typed file")
    e2e.check(desk.showing(records), "the stored bills still show")
    desk.screenshot("import_cancelled")

    wizard = open_wizard(desk, program, records)
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    desk.click(system.box_beside(desk, program, wizard, "选择导入文件："))
    desk.type_text(good)
    desk.key("Return")
    e2e.wait_until(lambda: "enabled" in desk.states(next_step), 10, "下一步 enabled by the loaded workbook")
    desk.click(desk.find(program, "push button", re.compile(r"^取\s*消$"), within=wizard))
    desk.wait_gone(program, "dialog", "导入数据")
    e2e.check(not desk.exists(program, "label", re.compile("导入数据成功")), "nothing was imported")


e2e.run(main)
