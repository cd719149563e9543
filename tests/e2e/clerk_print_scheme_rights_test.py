"""A clerk who may print bills but not create print schemes presses 打印 on a new account set, which
has no print scheme: she is told she lacks 打印方案 and that an administrator must create a scheme,
no 打印方案 window opens, no scheme is stored and no bill is stored."""
import vd_e2e as e2e
from rights_e2e import add_clerk, log_in, refusal

NOTE = "系统尚未创建打印方案，请系统管理员创建打印方案后再打印。"


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.check(e2e.query_account_set(account, "SELECT COUNT(*) FROM 打印方案表") == [(0,)], "a new set has no print scheme")
    add_clerk(account, ["打印方案"])
    program = desk.start_program(folder)
    log_in(desk, program)
    bill = desk.open_template(program, "银行支票")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text("Alpha Co")

    desk.click(desk.find(program, "push button", "打印", within=bill))
    box = desk.message_box(program, refusal("打印方案"))
    desk.message_box(program, NOTE)
    desk.screenshot("clerk-no-scheme-refused")
    e2e.check(not desk.find_all(program, "dialog", "打印方案"), "no 打印方案 window opened")
    desk.answer(program, refusal("打印方案"))
    e2e.check(not desk.showing(box), "the refusal closed")
    e2e.check(desk.showing(bill), "bill entry stays in front after the refusal")
    e2e.check(not desk.find_all(program, "dialog", "打印方案"), "no 打印方案 window opened after the refusal either")
    e2e.check(desk.query("SELECT COUNT(*) FROM 打印方案表", program=program) == [(0,)], "no print scheme stored")
    e2e.check(desk.query("SELECT COUNT(*) FROM [票据查询_银行支票]", program=program) == [(0,)], "no bill stored")
    desk.find(program, "text", "收款人", within=bill)


e2e.run(main)
