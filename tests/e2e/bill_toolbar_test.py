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
    # The window is judged once it has come to rest: a window still being placed and laid out
    # shows its toolbar at one width and then at another.
    desk.steady_extents(bill)
    e2e.wait_for_no_problems(lambda: toolbar_problems(desk, program, bill), 20,
                             "every command as a whole button of the toolbar inside the window")
    desk.screenshot("bill")
    outer = desk.extents(bill)
    e2e.check(outer[2] <= 1280, f"the bill window fits the screen's width (it is {outer})")


def toolbar_problems(desk, program, bill):
    """What the bill window shows amiss: a command without a button of its own on the toolbar, a
    button cut or outside the window, no money-limit box."""
    outer = desk.extents(bill)
    problems = []
    for caption in COMMANDS + OWN_BUTTONS:
        # Toolbar buttons are 42 or 56 high; the template's own button elements on the bill are lower.
        buttons = [b for b in desk.find_all(program, "push button", caption, within=bill) if desk.extents(b)[3] >= 40]
        if not buttons:
            problems.append(f"the command {caption} shows no button of its toolbar")
            continue
        x, y, w, h = desk.extents(buttons[0])
        if not (w >= 40 and h >= 40 and x >= outer[0] and x + w <= outer[0] + outer[2]):
            problems.append(f"the button {caption} at {(x, y, w, h)} is not whole inside the window at {outer}")
    if not desk.find_all(program, "combo box", None, within=bill):
        problems.append("the money-limit box does not show")
    return problems


e2e.run(main)
