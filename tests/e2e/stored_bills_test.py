"""The stored-bill window's main road: two cheques saved in bill entry, 票据查询 lists them, a node
of the payee tree restricts the grid, a double-click opens that bill in bill entry, and a payee
edited in the grid is written by 保存."""
import re

import vd_e2e as e2e

TREE_ITEM = re.compile(r"tree item|list item|table cell")


def close_bill(desk, program, bill):
    """退出 from the menu 编辑 (the tool bar's 退出 is beyond its right edge at this screen size)."""
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")


def main(desk):
    folder = desk.make_program_folder()
    e2e.execute_account_set(e2e.account_set_of(folder),
                            "UPDATE 模板明细表 SET 分类=-1 WHERE 控件名称='收款人'")
    program = desk.start_program(folder)
    frame = desk.login(program)
    bill = desk.open_template(program, "银行支票")
    for payee in ("Alpha Co", "Beta Co"):
        box = desk.find(program, "text", "收款人", within=bill)
        desk.click(box)
        e2e.wait_until(lambda: desk.has_focus(box), 10, "the payee box to take the focus")
        desk.type_text(payee)
        e2e.wait_until(lambda: desk.text_of(box) == payee, 10, f"{payee} in the payee box, not {desk.text_of(box)!r}")
        # The focus leaves the box for the capitals box, as a user's click moves it on.
        desk.click(desk.find(program, "text", "大写金额", within=bill))
        desk.click(desk.find(program, "push button", "保存", within=bill))
        desk.answer(program, "保存成功")
        desk.click(desk.find(program, "push button", "新开票", within=bill))
    rows = desk.query("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID", program=program)
    e2e.check(rows == [("Alpha Co",), ("Beta Co",)], f"the two cheques stored by bill entry, not {rows}")

    # The main window's task 票据查询 opens the stored-bill window on them.
    close_bill(desk, program, bill)
    records, grid = desk.open_stored_bills(program, frame)
    desk.find(program, "table cell", "Alpha Co", within=grid, what="Alpha Co's row")
    desk.screenshot("stored_bills_opened")

    # The tree's node Beta Co leaves Beta Co's row alone.
    tree = desk.find(program, None, "TreeView1", within=records, what="the category tree")
    desk.click(desk.find(program, TREE_ITEM, "Beta Co", within=tree, what="the node Beta Co"))
    e2e.wait_until(lambda: not desk.exists(program, "table cell", "Alpha Co", within=grid), 10, "Alpha Co's row gone from the grid")
    cell = desk.find(program, "table cell", "Beta Co", within=grid, what="Beta Co's row")
    desk.screenshot("stored_bills_tree")

    # A double-click opens the bill in bill entry.
    desk.double_click(cell)
    opened = desk.find(program, "frame", "票据打印 - 银行支票", what="bill entry on the stored bill")
    e2e.wait_until(lambda: desk.text_of(desk.find(program, "text", "收款人", within=opened)) == "Beta Co", 10,
                   "bill entry showing Beta Co")
    desk.screenshot("stored_bills_entry")
    close_bill(desk, program, opened)
    # Back to the stored-bill window through the main window's task, as it lies behind it now.
    desk.click(desk.find(program, None, "票据查询", within=frame, what="the task 票据查询"))
    records = desk.find(program, "frame", "票据查询 - 银行支票", what="the stored-bill window")
    grid = desk.find(program, None, "fpSpread1", within=records, what="the grid")

    # The payee edited in the grid (F2, typed, committed by a click on another cell), then 保存.
    cell = desk.find(program, "table cell", "Beta Co", within=grid, what="Beta Co's row")
    desk.click(cell)
    desk.click(cell)
    desk.key("F2")
    desk.key("End")
    desk.type_text(" Ltd")
    # Another cell of the same row: the edit is committed as the focus leaves it.
    x, y, w, h = desk.extents(cell)
    others = [c for c in desk.find_all(program, "table cell", None, within=grid)
              if abs(desk.extents(c)[1] - y) < 3 and desk.extents(c)[0] != x]
    e2e.check(others, "another cell in Beta Co's row")
    desk.click(others[0])
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")
    rows = desk.query("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID", program=program)
    e2e.check(rows == [("Alpha Co",), ("Beta Co Ltd",)], "the payee typed in the grid stored by 保存")
    desk.screenshot("stored_bills_saved")


e2e.run(main)
