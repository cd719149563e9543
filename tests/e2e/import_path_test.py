"""The import wizard loads the path typed once it is complete: 票据查询 - 银行支票 → 文件 → 导入;
the path of cheques.xlsx typed (on the way it names cheques.xls, a file that is no workbook: no
message box comes up while typing), Enter loads it; the path of cheques.xls typed over it and
Enter: a message box names the file, 确定, and the wizard shows no cell of the workbook before
with 下一步 disabled; the path of cheques.xlsx typed again and the box left by a click on the
grid loads it again; 取消 closes the wizard. Opened again, the path of cheques.xls typed and
取消 clicked: no message box comes up and the wizard closes at once, loading nothing."""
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
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    path_box = system.box_beside(desk, program, wizard, "选择导入文件：")

    desk.click(path_box)
    desk.type_text(good)
    e2e.check(not desk.exists(program, "label", re.compile("打开文件失败")), "no message box while the path is typed")
    e2e.check("enabled" not in desk.states(next_step), "nothing loaded before the path is complete")
    desk.key("Return")
    e2e.wait_until(lambda: "enabled" in desk.states(next_step), 10, "下一步 enabled by the loaded workbook")
    desk.find(program, "table cell", "Kappa Co", within=wizard, what="the cheque shown")
    e2e.check(desk.exists(program, "dialog", "导入数据"), "Enter in the path box closes nothing")

    desk.key("ctrl+a")
    desk.type_text(bad)
    desk.key("Return")
    desk.answer(program, "文件“cheques.xls”不是电子表格。")
    e2e.wait_until(lambda: not desk.exists(program, "table cell", "Kappa Co", within=wizard), 10,
                   "the cells of the workbook before gone from the wizard")
    e2e.check("enabled" not in desk.states(next_step), "下一步 disabled after the refused file")
    desk.screenshot("import_path_refused")

    desk.click(path_box)
    desk.key("ctrl+a")
    desk.type_text(good)
    grid = desk.find(program, "table", None, within=wizard, what="the wizard's sheet")
    desk.click(grid, 20, 20)
    e2e.wait_until(lambda: "enabled" in desk.states(next_step), 10, "下一步 enabled once the box is left")
    desk.find(program, "table cell", "Kappa Co", within=wizard, what="the cheque shown again")
    desk.click(desk.find(program, "push button", re.compile(r"^取\s*消$"), within=wizard))
    desk.wait_gone(program, "dialog", "导入数据")

    wizard = open_wizard(desk, program, records)
    desk.click(system.box_beside(desk, program, wizard, "选择导入文件："))
    desk.type_text(bad)
    desk.click(desk.find(program, "push button", re.compile(r"^取\s*消$"), within=wizard))
    desk.wait_gone(program, "dialog", "导入数据")
    e2e.check(not desk.exists(program, "label", re.compile("打开文件失败|不是电子表格")),
              "no message about the path typed and left for 取消")
    e2e.check(desk.showing(records), "the stored bills still show")


e2e.run(main)
