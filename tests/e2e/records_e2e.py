"""Steps in the stored-bill window that several roads take: a program on stored cheques, a command of
its menu 编辑, the texts of chosen cells from the top of the grid down, and 排序 by one column."""
import re
import time

import vd_e2e as e2e


def program_with_cheques(desk, cheques):
    """A program started on a fresh account set whose stored cheques are `cheques` (payee, amount),
    stored in this order."""
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee, amount in cheques:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (?, ?)", (payee, amount))
    return desk.start_program(folder)


def edit_command(desk, program, records, caption):
    """A command of the menu 编辑, as a user picks it."""
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=records, what="the menu 编辑"))
    desk.click(desk.find(program, "menu item", caption, what=f"the menu item {caption}"))


def cells_top_down(desk, program, grid, names):
    """The cells of the grid whose text is one of `names`, from top to bottom."""
    cells = [c for c in desk.find_all(program, "table cell", None, within=grid) if c.name in names]
    return [c.name for c in sorted(cells, key=lambda c: desk.extents(c)[1])]


def sort_by(desk, program, records, column):
    """排序: a double-click moves `column` into the chosen order (ascending); 确  定 stores it."""
    edit_command(desk, program, records, "排序")
    title = records.name
    dialog = desk.find(program, "dialog", title, what="the sort dialog")
    candidates = desk.find(program, "panel", "候选序列", within=dialog)
    desk.double_click(desk.find(program, "table cell", column, within=candidates, what=f"the candidate {column}"))
    chosen = desk.find(program, "panel", "排序结果", within=dialog)
    desk.find(program, "table cell", column, within=chosen, what=f"{column} in the chosen order")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", title)


def open_cell(desk, target):
    """Clicks a cell twice (the second click its own, not a double-click) and presses F2, as a clerk
    starts to edit it."""
    desk.click(target)
    desk.past_double_click(time.monotonic())
    desk.click(target)
    desk.key("F2")


def no_box(desk, program, text, wait=1.5):
    """No message box saying `text` comes within `wait` seconds."""
    try:
        desk.message_box(program, text, timeout=wait)
    except Exception:
        return True
    return False


def typed_and_refused(desk, program, records, cell, text, refusal, stored, before, label):
    """`text` typed into the grid's cell at the screen point `cell` and 保存 clicked: one box says
    `refusal`, no 保存成功 follows and `stored()` still gives `before`. The editor keeps the typing:
    Enter meets the refusal again (a screenshot `label` then), and still nothing is stored."""
    desk.click(cell)
    desk.type_text(text)
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, refusal)
    e2e.check(no_box(desk, program, "保存成功"), "no 保存成功 after the refusal")
    e2e.check(stored() == before, f"the bill as it was, not {stored()}")
    desk.key("Return")
    desk.answer(program, refusal)
    desk.screenshot(label)
    e2e.check(stored() == before, f"nothing stored, not {stored()}")


def show_stored_cheque(desk, program, grid, payee, number):
    """A double-click on the row of `payee` in the stored cheques' grid: bill entry shows that cheque,
    numbered `number`. Gives bill entry and its payee and number boxes."""
    desk.double_click(desk.find(program, "table cell", payee, within=grid, what=f"{payee}'s row"))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", what=f"bill entry on {payee}'s cheque")
    payee_box = desk.find(program, "text", "收款人", within=bill)
    number_box = desk.find(program, "text", "票号", within=bill)
    e2e.wait_until(lambda: desk.text_of(payee_box) == payee, 10, f"bill entry on {payee}, not {desk.text_of(payee_box)!r}")
    e2e.wait_for_value(lambda: desk.text_of(number_box), number, 10, "the number of the bill shown")
    return bill, payee_box, number_box


def retype_payee(desk, program, bill, payee):
    """Replaces the payee of bill entry with `payee`; the focus then moves on to the capitals box, as a
    user's click moves it."""
    box = desk.find(program, "text", "收款人", within=bill)
    desk.click(box)
    e2e.wait_until(lambda: desk.has_focus(box), 10, "the payee box to take the focus")
    desk.key("ctrl+a", "BackSpace")
    desk.type_text(payee)
    e2e.wait_until(lambda: desk.text_of(box) == payee, 10, f"{payee} in the payee box, not {desk.text_of(box)!r}")
    desk.click(desk.find(program, "text", "大写金额", within=bill))


def cover_with_ltd(desk, program, bill, payee, shown):
    """" Ltd" added to the payee box `payee` (showing `shown`) of bill entry, then 保存 → 覆盖, and the
    message 保存成功 answered."""
    desk.click(payee)
    e2e.wait_until(lambda: desk.has_focus(payee), 10, "the payee box to take the focus")
    desk.key("End")
    desk.type_text(" Ltd")
    e2e.wait_until(lambda: desk.text_of(payee) == f"{shown} Ltd", 10, f"{shown} Ltd typed, not {desk.text_of(payee)!r}")
    desk.click(desk.find(program, "text", "大写金额", within=bill))
    desk.click(desk.find(program, "push button", "保存", within=bill))
    box = desk.find(program, "dialog", lambda d: desk.exists(program, None, "选择票据数据保存类型？", within=d),
                    what="the choice box asking 选择票据数据保存类型？")
    desk.click(desk.find(program, "push button", "覆盖", within=box))
    desk.answer(program, "保存成功")
