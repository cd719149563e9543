"""A clerk who may design templates but not write their code meets the right on the property
sheet's 运行代码 row of 收款人: its "…" button, and a script typed into the row and left with a
click on another row, each give the rights warning in a modal box, answered with a click; the
designer stays in front, the row keeps its script, and the account set holds 收款人's script as it
was once the designer is saved and closed."""
import time

import vd_e2e as e2e
from designer_e2e import Designer, TEMPLATE, caption, row

CLERK = "钱七"
ELEMENT = "收款人"
ITEM = "运行代码"
REFUSAL = f"用户\"{CLERK}\"没有\"模板代码\"权限！"
TYPED = 'MsgBox "planted"'


def add_clerk(account):
    """The clerk, with the administrator's (empty) password, every right of 票据设计 but 模板代码,
    chosen in the login window as the last user."""
    e2e.execute_account_set(account, "INSERT INTO 系统登录表 (用户名称, 用户密码) SELECT ?, 用户密码 FROM 系统登录表 "
                                     "WHERE 用户名称='系统管理员'", (CLERK,))
    columns = [c[1] for c in e2e.query_account_set(account, "PRAGMA table_info(系统登录表)")]
    design = [c for c in columns if c == "票据设计" or c.startswith("票据设计_")]
    e2e.check("票据设计_模板代码" in design, f"系统登录表 has the right 票据设计_模板代码: {design}")
    for column in design:
        e2e.execute_account_set(account, f"UPDATE 系统登录表 SET [{column}]=? WHERE 用户名称=?",
                                (0 if column == "票据设计_模板代码" else -1, CLERK))
    e2e.execute_account_set(account, "UPDATE 账套设置 SET 最后登录用户ID=(SELECT ID FROM 系统登录表 WHERE 用户名称=?)",
                            (CLERK,))


def viewport(desk, program, sheet):
    """The part of the sheet that shows rows: its box less a horizontal scroll bar at its foot and a
    header at its head."""
    x, y, w, h = desk.steady_extents(sheet)
    top, bottom = y, y + h
    for bar in desk.find_all(program, "scroll bar", None, within=sheet):
        bx, by, bw, bh = desk.extents(bar)
        if bw > bh and by > y + h // 2:
            bottom = min(bottom, by)
    for header in desk.find_all(program, "column header", None, within=sheet):
        hx, hy, hw, hh = desk.extents(header)
        top = max(top, hy + hh)
    return top, bottom


def whole_row(desk, program, designer):
    """The caption cell of the 运行代码 row once the whole row is in sight: the sheet's last row,
    cut off at its lower edge until the mouse wheel over the sheet turns it into sight."""
    cell = designer.item(caption(ITEM))
    sheet = designer.sheet()
    for _ in range(20):
        top, bottom = viewport(desk, program, sheet)
        _x, y, _w, h = desk.steady_extents(cell)
        if y >= top and y + h <= bottom:
            return cell
        sx, sy, sw, sh = desk.steady_extents(sheet)
        desk.move((sx + sw // 2, sy + sh // 2))
        desk.xdotool("click", "--repeat", 1, "--delay", 20, 5 if y + h > bottom else 4)
        time.sleep(0.2)  # the cadence of a hand between two turns of the wheel
        cell = designer.item(caption(ITEM))
    desk.screenshot("row-cut-off")
    raise e2e.E2EError(f"the row {ITEM} stays cut off by the sheet's edge")


def pick_value(desk, program, designer):
    """The value cell of the whole 运行代码 row clicked twice (no double click): the row picked, then
    its editor open; gives the value cell's box. The sheet's first click gives it the focus, and the
    sheet then grows over the designer's nudge pane and shows other rows under the pointer: the row
    the click picked is not 运行代码, and the row is sought and clicked again, as a user would."""
    def click_value():
        x, y, w, h = desk.steady_extents(whole_row(desk, program, designer))
        desk.click((x + w + 40, y + h // 2))
        return time.monotonic()

    for attempt in range(3):
        first = click_value()
        try:
            e2e.wait_until(lambda: "selected" in desk.states(whole_row(desk, program, designer)), 3,
                           f"the row {ITEM} picked")
            break
        except e2e.E2EError:
            desk.screenshot("other-row-picked")
            if attempt == 2:
                raise
            desk.past_double_click(first)
    desk.past_double_click(first)
    click_value()
    return desk.steady_extents(designer.value_cell(ITEM))


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    add_clerk(account)
    program = desk.start_program(folder)
    desk.click(desk.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定"))
    frame = desk.main_window(program)
    designer = Designer(desk, program, frame)
    designer.open()
    stored = row(desk, ELEMENT, ITEM)
    designer.pick(ELEMENT)
    shown = designer.value_of(ITEM)

    # The "…" button at the right end of the row's open editor: the warning, and no script editor.
    x, y, w, h = pick_value(desk, program, designer)
    for attempt in range(3):  # a click that came before the row's editor opened is made again
        desk.click((x + w - 8, y + h // 2))
        try:
            desk.message_box(program, REFUSAL, timeout=3)
            break
        except e2e.E2EError:
            e2e.check(not desk.find_all(program, "dialog", f"{ELEMENT} - {ITEM}"), "no script editor opened")
            if attempt == 2:
                raise
    desk.screenshot("button-refused")
    designer.answer(REFUSAL)
    e2e.check(not desk.find_all(program, "dialog", f"{ELEMENT} - {ITEM}"), "no script editor opened")
    e2e.check(row(desk, ELEMENT, ITEM) == stored, f"{ELEMENT}'s script unchanged: {row(desk, ELEMENT, ITEM)}")

    # A script typed into the row, left with a click on the row above it.
    pick_value(desk, program, designer)
    desk.key("ctrl+a")
    desk.type_text(TYPED)
    cx, cy, cw, ch = desk.steady_extents(whole_row(desk, program, designer))
    desk.click((cx + cw // 2, cy - ch // 2))
    desk.message_box(program, REFUSAL)
    desk.screenshot("typed-refused")
    designer.answer(REFUSAL)
    designer.pick(ELEMENT)
    e2e.check(designer.value_of(ITEM) == shown, f"the row shows {shown!r} again, not {designer.value_of(ITEM)!r}")
    e2e.check(row(desk, ELEMENT, ITEM) == stored, f"{ELEMENT}'s script unchanged: {row(desk, ELEMENT, ITEM)}")

    # Saved and closed: the account set keeps the script as it was.
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    designer.close_by_keys()
    designer.wait_closed()
    rows = [r[1:] for r in e2e.query_account_set(program.account_set(), "SELECT 票据模板名称, 运行代码 FROM 模板明细表 "
                                                                          "WHERE 控件名称=?", (ELEMENT,))
            if r[0] == TEMPLATE]
    e2e.check(rows == [stored], f"the set holds {ELEMENT}'s script as it was: {rows}, not {stored}")


# Two refusals, each with the sheet scrolled and searched: more than the usual 100 s on a loaded machine.
e2e.run(main, timeout=280)
