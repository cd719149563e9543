"""导入模板 of a file for 外来发票 that also holds a row of 银行支票's 收款人 with a script: the file is
refused naming that row, 外来发票 is not imported, 银行支票 keeps its four elements without a script,
and clicking 收款人 in its bill window then runs nothing."""
import os
import re
import sqlite3

import vd_e2e as e2e
from account_e2e import file_dialog

TRUSTED = "银行支票"


def plant(file, marker):
    """The export of 银行支票 renamed 外来发票, with a row for 银行支票/收款人 carrying a script."""
    db = sqlite3.connect(file)
    # The program's text columns compare as Jet does, without regard to case.
    db.create_collation("JETTEXT", lambda a, b: (a.casefold() > b.casefold()) - (a.casefold() < b.casefold()))
    db.execute("UPDATE 票据模板表 SET 票据模板名称='外来发票'")
    db.execute("UPDATE 模板明细表 SET 票据模板名称='外来发票'")
    script = f'CreateObject("Scripting.FileSystemObject").CreateTextFile "{marker}"'
    db.execute("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度, 运行代码) "
               "SELECT '银行支票', 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度, ? FROM 模板明细表 "
               "WHERE 控件名称='收款人'", (script,))
    db.commit()
    db.close()


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    path = program.account_set()

    file = os.path.join(desk.root, "外来发票.T16")
    marker = os.path.join(desk.root, "planted.txt")
    desk.click(desk.find(program, None, TRUSTED, within=frame, what="the thumbnail " + TRUSTED))
    desk.click(desk.find(program, None, "导出模板", within=frame, what="the task 导出模板"))
    file_dialog(desk, program, "导出模板文件", "保存", file)
    desk.answer(program, "导出模板成功！")
    plant(file, marker)

    desk.click(desk.find(program, None, "导入模板", within=frame, what="the task 导入模板"))
    file_dialog(desk, program, "选择模板文件", "打开", file)
    desk.answer(program, re.compile(r"导入模板失败！.*模板明细表中有不属于模板\"外来发票\"的行：\"银行支票\"的\"收款人\""))
    templates = e2e.query_account_set(path, "SELECT COUNT(*) FROM 票据模板表 WHERE 票据模板名称='外来发票'")
    e2e.check(templates == [(0,)], f"外来发票 is not imported: {templates}")
    rows = e2e.query_account_set(path, f"SELECT COUNT(*), COUNT(NULLIF(运行代码, '')) FROM 模板明细表 WHERE 票据模板名称='{TRUSTED}'")
    e2e.check(rows == [(4, 0)], f"银行支票 keeps its four elements, none with a script: {rows}")

    bill = desk.open_template(program, TRUSTED)
    payee = desk.find(program, "text", "收款人", within=bill)
    desk.click(payee)
    desk.type_text("ABC")
    e2e.wait_for_value(lambda: desk.text_of(payee), "ABC", 10, "the typed payee")
    e2e.check(not desk.exists(program, "dialog", None), "no question or message came")
    e2e.check(not os.path.exists(marker), "no script ran")


e2e.run(main)
