"""A failed script of 200 short lines: 收款人's GotFocus fails as the clerk clicks into it. Its box
lies wholly on the 1280x1024 screen, the error named under the script's first lines and the
quoted script in a text that scrolls; the mouse closes it with 确定. The focus it gives back does not run the script again; the
clerk's next click into 收款人 does."""
import vd_e2e as e2e
from records_e2e import no_box

SCREEN = (1280, 1024)
ERROR = "错误类型为"
SCRIPT = "Sub GotFocus()\r\n" + "".join(f"  x{i} = {i}\r\n" for i in range(1, 198)) + "  y = 1 / 0\r\nEnd Sub"


def failed_script_box(desk, program):
    """The box of the failed script, checked to lie on the screen; closed with the mouse on 确定."""
    box = desk.message_box(program, ERROR, timeout=20)
    x, y, w, h = desk.steady_extents(box)
    e2e.check(x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1], f"the box on the screen: {(x, y, w, h)}")
    ok = desk.find(program, "push button", "确定", within=box)
    bx, by, bw, bh = desk.extents(ok)
    e2e.check(bx >= 0 and by >= 0 and bx + bw <= SCREEN[0] and by + bh <= SCREEN[1], f"确定 on the screen: {(bx, by, bw, bh)}")
    scripts = desk.text_of(desk.find(program, "text", None, within=box, what="the text of the script"))
    e2e.check(scripts.startswith("Sub GotFocus()") and ERROR in scripts, f"the script and its error in the text that scrolls: {scripts[-80:]!r}")
    desk.screenshot("script_error_box")
    desk.click(ok)
    desk.wait_gone(program, "push button", "确定", within=box)


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.execute_account_set(account, "UPDATE 模板明细表 SET 运行代码=? WHERE 票据模板名称='银行支票' AND 控件名称='收款人'",
                            (SCRIPT,))
    program = desk.start_program(folder)
    frame = desk.login(program)
    desk.double_click(desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票"))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", timeout=20)
    payee = desk.find(program, "text", "收款人", within=bill)

    desk.click(payee)
    failed_script_box(desk, program)
    no_box(desk, program, ERROR, wait=3)

    # The clerk moves on and clicks into 收款人 again: the script runs again, and fails again.
    desk.click(desk.find(program, "text", "大写金额", within=bill))
    desk.click(payee)
    failed_script_box(desk, program)
    no_box(desk, program, ERROR, wait=3)
    e2e.check(desk.exists(program, "frame", "票据打印 - 银行支票"), "the bill window stays open")


e2e.run(main)
