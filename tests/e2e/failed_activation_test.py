"""A template whose Form_Activate fails: the warning is answered with a click, the bill window is in
front (not hidden behind the library) and closes with 退出; once the script is corrected a
double-click runs the new script in a new window (not the old script of a window kept from before)."""
import vd_e2e as e2e

TEMPLATE = "银行支票"
BILL = "票据打印 - " + TEMPLATE
FAILING = "Sub Form_Activate()\r\n  x = 1 / 0\r\nEnd Sub"
CORRECTED = 'Sub Form_Activate()\r\n  MsgBox "脚本已更正"\r\nEnd Sub'


def set_script(account, script):
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 模板代码 = ? WHERE 票据模板名称 = ?", (script, TEMPLATE))


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    set_script(account, FAILING)
    program = desk.start_program(folder)
    frame = desk.login(program)

    desk.double_click(desk.find(program, None, TEMPLATE, within=frame, timeout=20, what="the thumbnail 银行支票"))
    desk.answer(program, "请检查", timeout=20)
    failed = desk.find(program, "frame", BILL, what="the bill window of the failed set-up")
    desk.screenshot("after-the-failure")
    desk.click(desk.find(program, "push button", "退出", within=failed))
    desk.wait_gone(program, "frame", BILL)
    e2e.check(program.running(), "the program runs on after the failed set-up")

    set_script(account, CORRECTED)
    desk.double_click(desk.find(program, None, TEMPLATE, within=frame, what="the thumbnail 银行支票"))
    desk.answer(program, "脚本已更正", timeout=20)
    bill = desk.find(program, "frame", BILL, timeout=20, what="the bill window of the corrected template")
    e2e.check(len(desk.find_all(program, "frame", BILL)) == 1, "one bill window of the template")
    desk.click(desk.find(program, "push button", "退出", within=bill))
    desk.wait_gone(program, "frame", BILL)


e2e.run(main)
