"""导出模板 银行支票, turn 收款人 into a number box in the file, then 导入模板 of it over the template:
the question names 收款人 and the two stored payees that are no number; 否 leaves every stored bill as
it was; 是 keeps the payee that reads as a number, clears the others and leaves every other value and
the template's 汇总方案 as they were."""
import os
import re

import vd_e2e as e2e
from account_e2e import file_dialog
from template_file_e2e import export_template, library_task

TEMPLATE = "银行支票"
RECORDS = f"[票据查询_{TEMPLATE}]"
PAYEES = ["Alpha Co", "123", "Beta Co"]
SCHEMES = f"SELECT 所属窗体, 方案名称, 列名, 分组, 汇总类型 FROM 汇总方案 WHERE 票据模板名称='{TEMPLATE}' ORDER BY 列名"
PAYEE_MT1 = f"SELECT MT1 FROM 模板明细表 WHERE 票据模板名称='{TEMPLATE}' AND 控件名称='收款人'"
QUESTION = re.compile(f"模板\"{TEMPLATE}\"已存在，是否覆盖？\\s*已保存的3张票据将保留，"
                      "但已保存票据中\"收款人\"的2个值不能转换为新的类型，将被清空。")


def bills(path, columns):
    """Every stored bill of 银行支票 as {ID: {column: value}} over `columns`."""
    rows = e2e.query_account_set(path, f"SELECT ID, {', '.join(f'[{c}]' for c in columns)} FROM {RECORDS} ORDER BY ID")
    return {row[0]: dict(zip(columns, row[1:])) for row in rows}


def import_file(desk, program, frame, file, button):
    library_task(desk, program, frame, TEMPLATE, "导入模板")
    file_dialog(desk, program, "选择模板文件", "打开", file)
    desk.answer(program, QUESTION, button=re.compile(f"^{button}"))


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    for day, payee in enumerate(PAYEES, start=1):
        e2e.execute_account_set(path, f"INSERT INTO {RECORDS} (出票日期, 收款人, 大写金额, 金额) VALUES (?, ?, ?, ?)",
                                (f"2016-03-0{day}", payee, "壹佰元整", f"{day}00.25"))
    for column, group, kind in (("收款人", "-1", ""), ("金额", "0", "合计")):
        e2e.execute_account_set(path, "INSERT INTO 汇总方案 (所属窗体, 票据模板名称, 方案名称, 列名, 分组, 汇总类型) "
                                      "VALUES ('单票汇总', ?, '按收款人', ?, ?, ?)", (TEMPLATE, column, group, kind))
    columns = [row[1] for row in e2e.query_account_set(path, f"PRAGMA table_info({RECORDS})") if row[1] != "ID"]
    before = bills(path, columns)
    schemes = e2e.query_account_set(path, SCHEMES)
    payee_mt1 = e2e.query_account_set(path, PAYEE_MT1)
    e2e.check(len(before) == 3 and len(schemes) == 2, f"the set-up: {before}, {schemes}")

    program = desk.start_program(folder)
    frame = desk.login(program)
    file = os.path.join(desk.root, "支票.T16")
    export_template(desk, program, frame, TEMPLATE, file)

    # The exported file is written and closed once the program says so: 收款人 becomes a number box.
    e2e.execute_account_set(file, "UPDATE 模板明细表 SET MT1='1' WHERE 票据模板名称=? AND 控件名称='收款人'", (TEMPLATE,))
    changed = e2e.query_account_set(file, "SELECT COUNT(*) FROM 模板明细表 WHERE 控件名称='收款人' AND MT1=1")
    e2e.check(changed == [(1,)], f"the file's 收款人 is a number box: {changed}")

    import_file(desk, program, frame, file, "否")
    desk.answer(program, f"模板\"{TEMPLATE}\"没有导入。")
    e2e.check(bills(path, columns) == before, "after 否 every stored bill of 银行支票 is as it was")
    e2e.check(e2e.query_account_set(path, PAYEE_MT1) == payee_mt1, "after 否 收款人 is still a text box")

    import_file(desk, program, frame, file, "是")
    desk.answer(program, "导入模板成功！")
    after = bills(path, columns)
    e2e.check(sorted(after) == sorted(before), f"every stored bill is kept: {sorted(after)}")
    for id, old in before.items():
        payee = after[id]["收款人"]
        if old["收款人"] == "123":
            e2e.check(isinstance(payee, (int, float)) and payee == 123, f"the payee '123' is kept as the number 123: {payee!r}")
        else:
            e2e.check(payee is None, f"the payee {old['收款人']!r} that is no number is cleared: {payee!r}")
        others = {column: value for column, value in after[id].items() if column != "收款人"}
        e2e.check(others == {column: value for column, value in old.items() if column != "收款人"},
                  f"bill {id} keeps every other value: {others} (was {old})")
    e2e.check(e2e.query_account_set(path, SCHEMES) == schemes, "the 汇总方案 rows of 银行支票 are kept")


e2e.run(main)
