"""The import wizard's main road: 票据查询 - 银行支票 → 文件 → 导入, the path of an Excel 97-2003
workbook typed, its first row taken as titles, 下一步, 匹配列名 pairs the titles with the grid's
columns, 开始导入 and 完成 say "导入数据成功！", and 保存 stores the sheet's rows in
[票据查询_银行支票]."""
import os
import re

import system_e2e as system
import vd_e2e as e2e

SHEET = [("收款人", "金额"), ("Kappa Co", 120.5), ("Lambda Co", 3000)]


def make_workbook(path):
    """An .xls of one sheet: a title row and two cheques."""
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("支票")
    for r, row in enumerate(SHEET):
        for c, value in enumerate(row):
            sheet.write(r, c, value)
    book.save(path)


def main(desk):
    workbook = os.path.join(os.environ["TMPDIR"], "cheques.xls")
    make_workbook(workbook)
    folder = desk.make_program_folder()
    e2e.execute_account_set(e2e.account_set_of(folder),
                            "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES ('Iota Co', 9)")
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", "Iota Co", within=grid, what="the stored row")

    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "导入", what="the menu item 导入"))
    wizard = desk.find(program, "dialog", "导入数据", what="the import wizard")
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    e2e.check("enabled" not in desk.states(next_step), "下一步 disabled before a workbook is chosen")

    # Page 1: the path typed and Enter pressed; the workbook loads.
    desk.click(system.box_beside(desk, program, wizard, "选择导入文件："))
    desk.type_text(workbook)
    desk.key("Return")
    e2e.wait_until(lambda: "enabled" in desk.states(next_step), 10, "下一步 enabled by the loaded workbook")
    desk.find(program, "table cell", "Kappa Co", within=wizard, what="the sheet's first cheque shown")
    desk.click(desk.find(program, "check box", "第一行包含列标题", within=wizard))
    e2e.wait_until(lambda: not desk.exists(program, "table cell", "Kappa Co", within=wizard)
                   or desk.exists(program, "table column header", "收款人", within=wizard), 10,
                   "the first row taken as the titles")
    desk.screenshot("import_sheet")
    desk.click(next_step)

    # Page 2: 匹配列名 pairs the titles with the grid's columns of the same names.
    match = desk.find(program, "push button", "匹配列名", within=wizard, what="匹配列名 on the second page")
    e2e.check(len(desk.find_all(program, "table cell", "金额", within=wizard)) == 1, "金额 not yet matched")
    desk.click(match)
    # Each title now stands twice in the mapping: as the grid's column and as its sheet column.
    for title in ("收款人", "金额"):
        e2e.wait_until(lambda: len(desk.find_all(program, "table cell", title, within=wizard)) == 2, 5,
                       f"{title} matched in the mapping")
    desk.screenshot("import_matched")
    desk.click(desk.find(program, "push button", "下一步", within=wizard))

    # Page 3: 开始导入 runs the import, 完成 closes the wizard.
    desk.click(desk.find(program, "push button", "开始导入", within=wizard, what="开始导入 on the last page"))
    finish = desk.find(program, "push button", "完成", within=wizard, what="完成 after the run")
    desk.screenshot("import_report")
    desk.click(finish)
    desk.answer(program, "导入数据成功！")
    desk.find(program, "table cell", "Lambda Co", within=grid, what="the imported rows in the grid")
    rows = desk.query("SELECT 收款人, 金额 FROM [票据查询_银行支票] ORDER BY ID", program=program)
    e2e.check(rows == [("Iota Co", 9)], f"nothing stored before 保存, not {rows}")

    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")
    rows = desk.query("SELECT 收款人, 金额 FROM [票据查询_银行支票] ORDER BY ID", program=program)
    e2e.check(rows == [("Iota Co", 9), ("Kappa Co", 120.5), ("Lambda Co", 3000)],
              f"the imported cheques stored after the stored one, not {rows}")
    desk.screenshot("import_saved")


e2e.run(main)
