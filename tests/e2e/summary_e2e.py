"""The summary dialog (票据汇总) and the grids of the stored-bill windows as a clerk meets them, for
the summary and lookup roads: cells read row by row from the screen, the dialog's grouping mark and
kinds set with the mouse and the keys, amounts as the grid shows them."""
import decimal
import json
import os
import subprocess
import time

import vd_e2e as e2e


def start_with_cheques(desk, bills, *statements):
    """A program whose account set holds the cheques (payee, amount, date) of 银行支票 and has run the
    further statements, started and logged in; gives it and the main window."""
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee, amount, date in bills:
        e2e.execute_account_set(account, "INSERT INTO [票据查询_银行支票] (收款人, 金额, 出票日期) VALUES (?, ?, ?)",
                                (payee, amount, date))
    for statement in statements:
        e2e.execute_account_set(account, statement)
    program = desk.start_program(folder)
    return program, desk.login(program)


def grid_rows(desk, cells):
    """Table cells grouped into rows by their place on the screen, top to bottom, left to right."""
    rows = {}
    for cell in cells:
        x, y, _w, _h = desk.extents(cell)
        rows.setdefault(y, []).append((x, cell))
    return [[cell for _x, cell in sorted(row, key=lambda c: c[0])] for _y, row in sorted(rows.items())]


def shown_rows(desk, program, sheet, what):
    """The texts of a grid's rows once it shows some."""
    return e2e.wait_until(lambda: [tuple(c.name for c in r) for r in grid_rows(
        desk, desk.find_all(program, "table cell", None, within=sheet))] or None, 10, what)


def money(value):
    """An amount as a column shown "#,##0.00" shows it: 2,111.10."""
    exact = value if isinstance(value, (str, decimal.Decimal)) else repr(value)  # a float as Python prints it
    cents = decimal.Decimal(exact).quantize(decimal.Decimal("0.01"), rounding=decimal.ROUND_HALF_UP)
    return f"{cents:,}"


def set_summary(desk, program, dialog, group, kinds):
    """In the open summary dialog: the grouping mark on `group` (one click on its 分组 cell, as on a
    check box) and each column's kind of `kinds` taken from the list the kind cell drops down."""
    grid = desk.find(program, "table", "汇总列", within=dialog)
    row_of = {row[1].name: row for row in grid_rows(desk, desk.find_all(program, "table cell", None, within=grid))[1:]}
    first = time.monotonic()
    desk.click(row_of[group][2])
    e2e.wait_until(lambda: row_of[group][2].name == "√", 5, f"the grouping mark on {group} after one click")
    desk.past_double_click(first)
    for column, kind in kinds:
        first = time.monotonic()
        desk.double_click(row_of[column][3])
        desk.past_double_click(first)
        desk.click(row_of[column][3])  # the kind editor lies over the cell: its list drops down
        desk.choose_in_list(kind)
        e2e.wait_until(lambda: row_of[column][3].name == kind, 5, f"{kind} for {column}")


READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "exported_workbook.py")


def exported(desk, program, window, file_name):
    """导出 on the tool bar of a stored-bill or summary window, the file name typed into the save
    dialog (in the test's output folder); the workbook as tests/support/exported_workbook.py reads it
    back (one header row)."""
    target = os.path.join(e2e.output_dir(), file_name)
    if os.path.exists(target):
        os.remove(target)
    desk.click(desk.find(program, "push button", "导出", within=window, what="导出 on the tool bar"))
    desk.find(program, "dialog", "保存", what="the save dialog")
    desk.key("ctrl+a")
    desk.type_text(target)
    desk.key("Return")
    desk.answer(program, "成功")
    return json.loads(subprocess.run(["/usr/bin/python3", READER, target, "1"], capture_output=True, text=True,
                                     check=True, timeout=60).stdout)
