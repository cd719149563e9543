"""Cells of the stored-bill window edited as a clerk edits a spreadsheet, with real keys and mouse:
F2, End and a typed text committed by Enter, by Tab, or left open while the pointer crosses two other
rows on its way to 保存: each 保存 stores exactly the typed payee. An edit pending when the task
票据查询 is clicked again is asked about first, and so is closing after 替换."""
import re

import vd_e2e as e2e

PAYEES = ("Alpha Co", "Beta Co", "Gamma Co", "Delta Co")
YES = re.compile(r"^是")
NO = re.compile(r"^否")


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee in PAYEES:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES (?, 100)", (payee,))
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)

    def stored():
        return [r[0] for r in desk.query("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID", program=program)]

    def cell(name):
        return desk.find(program, "table cell", name, within=grid, what=f"the cell {name}")

    def type_after(name, text):
        """F2 on the payee cell, End, then the text, as a user appends to a name."""
        target = cell(name)
        desk.click(target)
        desk.click(target)
        desk.key("F2")
        desk.key("End")
        desk.type_text(text)

    def save(expected, what):
        desk.click(desk.find(program, "push button", "保存", within=records))
        desk.answer(program, "保存成功")
        e2e.wait_until(lambda: stored() == expected, 10, f"{what}: the payees stored as typed, not {stored()}")

    # Enter commits the cell; 保存 stores the name, with no line break after it.
    type_after("Beta Co", " Ltd")
    desk.key("Return")
    cell("Beta Co Ltd")
    save(["Alpha Co", "Beta Co Ltd", "Gamma Co", "Delta Co"], "Enter")

    # Tab commits it too, with no tab stored.
    type_after("Alpha Co", " Ltd")
    desk.key("Tab")
    cell("Alpha Co Ltd")
    save(["Alpha Co Ltd", "Beta Co Ltd", "Gamma Co", "Delta Co"], "Tab")

    # Left open, the editor keeps its text while the pointer crosses two other rows to 保存.
    type_after("Gamma Co", " Ltd")
    for other in ("Delta Co", "Alpha Co Ltd"):
        desk.move(cell(other))
    desk.screenshot("hovered_while_editing")
    save(["Alpha Co Ltd", "Beta Co Ltd", "Gamma Co Ltd", "Delta Co"], "the pointer over other rows")

    # An edit pending when the task is clicked again: the question comes first, and 是 saves it. Bill
    # entry, opened on a row, closes back to the stored bills; Ctrl+Tab brings the main window.
    type_after("Delta Co", " Ltd")
    desk.key("Return")
    desk.double_click(cell("Alpha Co Ltd"))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", what="bill entry on a stored bill")
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")
    desk.key("ctrl+Tab")
    desk.click(desk.find(program, None, "票据查询", within=frame, what="the task 票据查询"))
    desk.answer(program, "是否保存对数据的更改", button=YES)
    e2e.wait_until(lambda: stored()[3] == "Delta Co Ltd", 10, f"the pending payee saved at the question, not {stored()}")
    records = desk.find(program, "frame", "票据查询 - 银行支票", what="the stored-bill window again")
    grid = desk.find(program, None, "fpSpread1", within=records, what="the grid")

    # 替换 leaves the window edited: 退出 asks, and 否 leaves the account set as it was.
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=records))
    desk.click(desk.find(program, "menu item", "替换"))
    dialog = desk.find(program, "dialog", "替换", what="the replace dialog")
    find_box, replace_box = desk.find_all(program, "text", None, within=dialog)[:2]
    desk.click(find_box)
    desk.type_text(" Ltd")
    desk.click(replace_box)
    desk.type_text(" Inc")
    desk.click(desk.find(program, "push button", "全部替换", within=dialog))
    desk.wait_gone(program, "dialog", "替换")
    cell("Beta Co Inc")
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=records))
    desk.click(desk.find(program, "menu item", "退出"))
    desk.answer(program, "是否保存对数据的更改", button=NO)
    desk.wait_gone(program, "frame", "票据查询 - 银行支票")
    e2e.check(stored() == ["Alpha Co Ltd", "Beta Co Ltd", "Gamma Co Ltd", "Delta Co Ltd"],
              f"nothing of the replace stored after 否, not {stored()}")


e2e.run(main)
