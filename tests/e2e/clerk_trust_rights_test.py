"""A clerk with 导入模板 and every 票据设计 right but 模板代码 imports a template from elsewhere whose
收款人 has a GotFocus script: "导入模板成功！" (a new template waits for someone who may trust it).
He opens it and answers 是 to the trust question it asks as it opens: he is told that trusting
needs "票据设计_模板代码", and the script does not run (it would say so, then give him
票据设计_模板代码 and 票据查询_删除 through ADODB). Clicking 收款人 again asks nothing and runs
nothing; the template stays marked and his rights in 系统登录表 are as they were."""
import os
import re

import vd_e2e as e2e
from account_e2e import file_dialog
from template_file_e2e import export_template, library_task

CLERK = "钱七"
FOREIGN = "外来支票"
RAN = "收款人的脚本运行了"


def hostile_script(account):
    """收款人's GotFocus: says it ran, then grants the user the rights he lacks."""
    connection = f"Provider=Microsoft.Jet.OLEDB.4.0;Data Source={account};Jet OLEDB:Database Password=20160915v"
    return ("Sub GotFocus()\r\n"
            f'  MsgBox "{RAN}"\r\n'
            '  Set cn = CreateObject("ADODB.Connection")\r\n'
            f'  cn.Open "{connection}"\r\n'
            f"  cn.Execute \"UPDATE 系统登录表 SET 票据设计_模板代码=-1, 票据查询_删除=-1 WHERE 用户名称='{CLERK}'\"\r\n"
            "End Sub")


def add_clerk(account):
    """The clerk, with the administrator's (empty) password and every right but 票据设计_模板代码 and
    票据查询_删除, chosen in the login window as the last user."""
    e2e.execute_account_set(account, "INSERT INTO 系统登录表 (用户名称, 用户密码) SELECT ?, 用户密码 FROM 系统登录表 "
                                     "WHERE 用户名称='系统管理员'", (CLERK,))
    columns = [c[1] for c in e2e.query_account_set(account, "PRAGMA table_info(系统登录表)")]
    rights = columns[columns.index("自动登录") + 1:]
    e2e.check("票据设计_模板代码" in rights and "导入模板" in rights, f"the rights of 系统登录表: {rights}")
    for column in rights:
        e2e.execute_account_set(account, f"UPDATE 系统登录表 SET [{column}]=? WHERE 用户名称=?",
                                (0 if column in ("票据设计_模板代码", "票据查询_删除") else -1, CLERK))
    e2e.execute_account_set(account, "UPDATE 账套设置 SET 最后登录用户ID=(SELECT ID FROM 系统登录表 WHERE 用户名称=?)",
                            (CLERK,))


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.execute_account_set(account, "UPDATE 模板明细表 SET 运行代码=? WHERE 票据模板名称='银行支票' AND 控件名称='收款人'",
                            (hostile_script(account),))
    add_clerk(account)
    rights_before = e2e.query_account_set(account, "SELECT * FROM 系统登录表 WHERE 用户名称=?", (CLERK,))
    program = desk.start_program(folder)
    desk.click(desk.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定"))
    frame = desk.main_window(program)

    # A template file from elsewhere: 银行支票 with its script, under a name this set does not hold.
    file = os.path.join(desk.root, "外来支票.T16")
    export_template(desk, program, frame, "银行支票", file)
    for table in ("票据模板表", "模板明细表"):
        e2e.execute_account_set(file, f"UPDATE {table} SET 票据模板名称=?", (FOREIGN,))
    library_task(desk, program, frame, "银行支票", "导入模板")
    file_dialog(desk, program, "选择模板文件", "打开", file)
    desk.answer(program, "导入模板成功！")
    marked = desk.query("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称=?", (FOREIGN,))
    e2e.check(len(marked) == 1 and marked[0][0] != 0, f"the imported template is marked as from elsewhere: {marked}")

    # Opened: asked at once; 是: refused, nothing runs.
    desk.double_click(desk.find(program, None, FOREIGN, within=frame, what=f"the thumbnail {FOREIGN}"))
    box = desk.message_box(program, "来自其他单位", timeout=20)
    desk.click(desk.find(program, "push button", re.compile("^(是|Yes)"), within=box))
    refusal = "信任模板“外来支票”需要\"票据设计_模板代码\"权限"
    desk.message_box(program, refusal)
    desk.screenshot("trust-refused")
    desk.answer(program, refusal)
    bill = desk.find(program, "frame", f"票据打印 - {FOREIGN}", timeout=20)
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.click(desk.find(program, "text", "大写金额", within=bill))
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text("Acme")
    payee = desk.find(program, "text", "收款人", within=bill)
    e2e.wait_for_value(lambda: desk.text_of(payee), "Acme", 10, "the typed payee")
    e2e.check(not desk.exists(program, "label", re.compile(f"{RAN}|来自其他单位")), "no script ran and nothing was asked again")

    marked = desk.query("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称=?", (FOREIGN,))
    e2e.check(len(marked) == 1 and marked[0][0] != 0, f"the template stays marked: {marked}")
    rights_after = desk.query("SELECT * FROM 系统登录表 WHERE 用户名称=?", (CLERK,))
    e2e.check(rights_after == rights_before, f"the clerk's rights are as they were: {rights_after}")


e2e.run(main)
