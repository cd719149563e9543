"""On the 1280 × 1024 screen a bill entry window whose template claims the money-limit box and
adds buttons of its own shows every command as a button of its own, whole and inside the window:
none is hidden behind a toolbar's extension button."""
import vd_e2e as e2e

COMMANDS = ["保存", "打印", "预览", "页面", "最前", "上一", "下一", "最后", "新开票", "票据查询", "资料表",
            "保存资料", "设置关联", "生成票据", "退出"]
OWN_BUTTONS = ["复核", "盖章", "登记簿", "清空"]


def main(desk):
    folder = desk.make_program_folder()
    account_set = e2e.account_set_of(folder)
    e2e.execute_account_set(account_set, "UPDATE 模板明细表 SET MT6='1' WHERE 票据模板名称='银行支票' AND 控件名称='金额'")
    for n, caption in enumerate(OWN_BUTTONS):
        e2e.execute_account_set(
            account_set,
            "INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度, M预置数据, MT1, TAB)"
            " VALUES ('银行支票', ?, '按钮', ?, 300, 60, 24, ?, '1', ?)",
            (f"按钮{n + 1}", 20 + 70 * n, caption, 10 + n))
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    desk.find(program, "push button", OWN_BUTTONS[-1], within=bill)
    desk.screenshot("bill")
    outer = desk.extents(bill)
    e2e.check(outer[2] <= 1280, f"the bill window fits the screen's width (it is {outer})")
    for caption in COMMANDS + OWN_BUTTONS:
        # Toolbar buttons are 42 or 56 high; the template's own button elements on the bill are lower.
        buttons = [b for b in desk.find_all(program, "push button", caption, within=bill) if desk.extents(b)[3] >= 40]
        e2e.check(buttons, f"the command {caption} shows as a button of its toolbar")
        x, y, w, h = desk.extents(buttons[0])
        e2e.check(w >= 40 and h >= 40 and x >= outer[0] and x + w <= outer[0] + outer[2],
                  f"the button {caption} lies whole inside the window ({(x, y, w, h)} in {outer})")
    e2e.check(desk.find_all(program, "combo box", None, within=bill), "the money-limit box shows")


e2e.run(main)
