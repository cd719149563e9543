"""The stored-bill window's 过滤 built with the keyboard, as a clerk who types does it: a click into
内容, the column typed and Tab; the relation lit by its first keys, taken with Return and left with
Return; the value typed and Return on to the next row; its connective, column and relation typed
the same way, the value typed after a click; 确  定 leaves the rows of both conditions."""

import records_e2e
import vd_e2e as e2e

CHEQUES = (("Gamma Co", 300), ("Alpha Co", 1234.5), ("Beta Co", 56.25), ("Delta Co", 20))


def payees_on_screen(desk, program, grid):
    return records_e2e.cells_top_down(desk, program, grid, {p for p, _ in CHEQUES})


def condition_rows(desk, program, dialog):
    """The editors of the condition rows from the top, each row's four boxes from the left
    (关联, 内容, 比较关系, 比较值)."""
    panel = desk.find(program, "panel", "过滤条件", within=dialog)
    editors = desk.find_all(program, "text", None, within=panel)
    rows = {}
    for editor in editors:
        x, y, _, _ = desk.extents(editor)
        rows.setdefault(y, []).append((x, editor))
    return [[e for _, e in sorted(row, key=lambda p: p[0])] for _, row in sorted(rows.items())]


def main(desk):
    program = records_e2e.program_with_cheques(desk, CHEQUES)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)
    e2e.wait_until(lambda: payees_on_screen(desk, program, grid) == [c[0] for c in CHEQUES], 10, "every cheque listed")

    records_e2e.edit_command(desk, program, records, "过滤")
    dialog = desk.find(program, "dialog", "票据查询 - 银行支票", what="the filter dialog")
    rows = condition_rows(desk, program, dialog)
    e2e.check(len(rows) >= 2 and all(len(r) == 4 for r in rows[:2]), f"condition rows of four boxes, not {rows}")
    (_, column, relation, value), (connective1, column1, relation1, value1) = rows[0], rows[1]

    def typed(box, text, what):
        e2e.wait_for_value(lambda: desk.text_of(box), text, 5, what)

    # Row 1: 金额 >= 100, with the keys alone once the column box is clicked.
    desk.click(column)
    desk.type_text("金额")
    desk.key("Tab")
    e2e.wait_until(lambda: desk.has_focus(relation), 5, "Tab goes on to 比较关系")
    desk.type_text(">=")
    desk.key("Return")  # takes the entry lit, >=
    typed(relation, ">=", "the relation >= taken")
    desk.key("Return")  # on to the value
    e2e.wait_until(lambda: desk.has_focus(value), 5, "Return goes on to 比较值")
    desk.type_text("100")
    desk.key("Escape")  # the list of stored amounts closes, the typing stays
    typed(value, "100", "the value typed")
    desk.key("Return")
    e2e.wait_until(lambda: desk.has_focus(connective1), 5, "Return goes on to the next row's 关联")

    # Row 2: 且 收款人 包含 l; 包 lights 包含.
    desk.type_text("且")
    desk.key("Return", "Return")
    e2e.wait_until(lambda: desk.has_focus(column1), 5, "Return goes on to the second row's 内容")
    desk.type_text("收款人")
    desk.key("Tab")
    e2e.wait_until(lambda: desk.has_focus(relation1), 5, "Tab goes on to the second row's 比较关系")
    desk.type_text("包")
    desk.key("Return")
    typed(relation1, "包含", "包 lights 包含 and Return takes it")
    desk.click(value1)
    desk.type_text("l")
    typed(value1, "l", "the second value typed")
    desk.screenshot("typed")
    e2e.check([desk.text_of(b) for b in (column, relation, value, connective1, column1, relation1)] ==
              ["金额", ">=", "100", "且", "收款人", "包含"], "every box as the clerk typed it")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "票据查询 - 银行支票")
    # 金额 >= 100 keeps Gamma and Alpha; a payee holding l keeps Alpha and Delta: both, Alpha alone.
    e2e.wait_until(lambda: payees_on_screen(desk, program, grid) == ["Alpha Co"], 10, "only Alpha Co's row")
    desk.screenshot("filtered")


e2e.run(main)
