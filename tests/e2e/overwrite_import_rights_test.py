"""覆盖导入 as a clerk meets it in 票据查询 - 银行支票: without the right 票据查询_删除 the run is refused
with the rights warning before anything changes, and 保存 keeps the stored bills; with it, the
question says how many bills 覆盖导入 deletes, and after 是 and 保存 the sheet's rows replace them."""
import os
import re

import system_e2e as system
import vd_e2e as e2e

STORED = [("Iota Co", 9), ("Theta Co", 7)]


def make_workbook(path):
    """An .xls of one sheet: a title row and one cheque."""
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("支票")
    for r, row in enumerate([("收款人", "金额"), ("Kappa Co", 120.5)]):
        for c, value in enumerate(row):
            sheet.write(r, c, value)
    book.save(path)


def overwrite_import(desk, program, records, workbook):
    """文件 → 导入, the workbook's path typed, titles in the first row, 匹配列名, 覆盖导入, 开始导入;
    gives the wizard."""
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records, what="the menu 文件"))
    desk.click(desk.find(program, "menu item", "导入", what="the menu item 导入"))
    wizard = desk.find(program, "dialog", "导入数据", what="the import wizard")
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    desk.click(system.box_beside(desk, program, wizard, "选择导入文件："))
    desk.type_text(workbook)
    desk.key("Return")
    e2e.wait_until(lambda: "enabled" in desk.states(next_step), 10, "下一步 enabled by the loaded workbook")
    desk.click(desk.find(program, "check box", "第一行包含列标题", within=wizard))
    desk.click(next_step)
    desk.click(desk.find(program, "push button", "匹配列名", within=wizard, what="匹配列名 on the second page"))
    desk.click(desk.find(program, "radio button", "覆盖导入", within=wizard))
    desk.click(desk.find(program, "push button", "下一步", within=wizard))
    desk.click(desk.find(program, "push button", "开始导入", within=wizard, what="开始导入 on the last page"))
    return wizard


def stored(desk, program):
    return desk.query("SELECT 收款人, 金额 FROM [票据查询_银行支票] ORDER BY ID", program=program)


def run_as(desk, workbook, may_delete):
    """A fresh program whose user holds 票据查询_导入 and, when `may_delete`, 票据查询_删除."""
    folder = desk.make_program_folder("may-delete" if may_delete else "may-not-delete")
    account = e2e.account_set_of(folder)
    for payee, amount in STORED:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (?, ?)", (payee, amount))
    e2e.execute_account_set(account, "UPDATE 系统登录表 SET 票据查询_删除=? WHERE 用户名称='系统管理员'",
                            (-1 if may_delete else 0,))
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", "Iota Co", within=grid, what="the stored row")
    wizard = overwrite_import(desk, program, records, workbook)
    return program, records, wizard


def save(desk, program, records, says="保存成功"):
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, says)


def main(desk):
    workbook = os.path.join(os.environ["TMPDIR"], "cheques.xls")
    make_workbook(workbook)

    # Without the right: the warning, no run; the wizard closed, 保存 finds nothing to store.
    program, records, wizard = run_as(desk, workbook, False)
    desk.answer(program, "没有\"票据查询_删除\"权限")
    e2e.check(not desk.exists(program, "push button", "完成", within=wizard), "no run after the refusal")
    desk.click(desk.find(program, "push button", "取  消", within=wizard))
    desk.wait_gone(program, "dialog", "导入数据")
    save(desk, program, records, says="没有需要保存的修改！")
    e2e.check(stored(desk, program) == STORED, f"the stored bills stay, not {stored(desk, program)}")
    program.process.terminate()
    program.process.wait(30)

    # With it: the question names the two bills; 是, 完成, 保存: the sheet's cheque replaces them.
    program, records, wizard = run_as(desk, workbook, True)
    desk.answer(program, "覆盖导入将删除现有的2行数据，是否继续？", button=re.compile("^(是|Yes)"))
    desk.click(desk.find(program, "push button", "完成", within=wizard, what="完成 after the run"))
    desk.answer(program, "导入数据成功！")
    save(desk, program, records)
    e2e.check(stored(desk, program) == [("Kappa Co", 120.5)], f"the cheque replaces them, not {stored(desk, program)}")


e2e.run(main)
