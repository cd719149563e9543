# e2e: cups
"""A clerk types the cheque's 金额 (a box that passes Enter on to the next box), then clicks into the
表格 and types its items with Enter after each, as in a spreadsheet: each Enter moves down a line of
the 表格, never on to the box after 金额. 保存 stores each item on its own line and the amount as
typed."""
import vd_e2e as e2e
from cheque_e2e import TABLE, program_printing_on_queue
from grid_e2e import add_grid


def prepare(account):
    add_grid(account)
    e2e.execute_account_set(account, "UPDATE 模板明细表 SET 回车转下一控件 = '1' "
                                     "WHERE 票据模板名称 = '银行支票' AND 控件名称 = '金额'")


def main(desk):
    program, _job = program_printing_on_queue(desk, prepare)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    desk.click(desk.find(program, None, "金额", within=bill))
    desk.type_text("60.00")
    grid = desk.find(program, None, "明细", within=bill, what="the 表格 明细")
    x, y, _w, _h = desk.steady_extents(grid)
    desk.click((x + 70, y + 10))  # the first line's first cell
    for item in ("Widget", "Gadget", "Bolt"):
        desk.type_text(item)
        desk.key("Return")
    desk.screenshot("typed")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 明细, 金额 FROM {TABLE}")
    e2e.check(len(rows) == 1, f"one bill stored: {rows}")
    items, amount = rows[0]
    lines = {part.split(":", 1)[0]: part.split(":", 1)[1] for part in (items or "").split("|") if ":" in part}
    e2e.check([lines.get(f"{line};1") for line in (1, 2, 3)] == ["Widget", "Gadget", "Bolt"],
              f"each item on its own line of the 表格: {items!r}")
    e2e.check(amount == 60, f"the amount as typed, 60.00: {amount!r}")


e2e.run(main)
