"""The roads of the summary and lookup dialogs with a mouse and keys. From the stored-bill window of
银行支票, 票据汇总 groups the stored cheques by 收款人 with 统计 of 出票日期 and 合计 of 金额: the new
window's grid is the grouping computed here from the account set, its 合计 row last. The main
window's 多票联查 maps 银行支票's 收款人 and 金额 to columns: the shared stored-bill window lists every
cheque's payee under that title, and its 票据汇总 sums 金额 by payee in a 多票汇总 window."""
import re
import time

import vd_e2e as e2e

TABLE = "[票据查询_银行支票]"
BILLS = [("甲公司", 100.5, "2026-01-05"), ("乙公司", 20.0, "2026-01-06"), ("甲公司", 3.25, "2026-01-07"),
         ("丙公司", 7.0, "2026-01-08"), ("乙公司", 1.0, "2026-01-09")]


def grid_rows(desk, cells):
    """Table cells grouped into rows by their place on the screen, top to bottom, left to right."""
    rows = {}
    for cell in cells:
        x, y, _w, _h = desk.extents(cell)
        rows.setdefault(y, []).append((x, cell))
    return [[cell for _x, cell in sorted(row, key=lambda c: c[0])] for _y, row in sorted(rows.items())]


def number(value):
    return "%.15g" % value


def expected_summary(desk):
    """收款人, the count of 出票日期 and the sum of 金额 per payee, reckoned in Python."""
    groups = {}
    for payee, date, amount in desk.query(f"SELECT 收款人, 出票日期, 金额 FROM {TABLE}"):
        count, total = groups.get(payee, (0, 0.0))
        groups[payee] = (count + (date is not None), total + amount)
    rows = {(payee, str(count), number(total)) for payee, (count, total) in groups.items()}
    whole = ("合计", str(sum(c for c, _t in groups.values())), number(sum(t for _c, t in groups.values())))
    return rows, whole


def pick_in_cell(desk, cell, entry):
    """A click on a grid cell lays the editor over it; a second opens its list; the entry is taken."""
    first = time.monotonic()
    desk.click(cell)
    desk.past_double_click(first)
    desk.click(cell)
    desk.choose_in_list(entry)


def summary_road(desk, program, frame):
    records, _grid = desk.open_stored_bills(program, frame)
    desk.click(desk.find(program, "push button", "票据汇总", within=records))
    dialog = desk.find(program, "dialog", "单票汇总", what="the summary dialog")
    grid = desk.find(program, "table", "汇总列", within=dialog)
    row_of = {row[1].name: row for row in grid_rows(desk, desk.find_all(program, "table cell", None, within=grid))[1:]}
    desk.double_click(row_of["收款人"][2])  # the grouping mark
    e2e.wait_until(lambda: row_of["收款人"][2].name == "√", 5, "the grouping mark on 收款人")
    for column, kind in (("金额", "合计"), ("出票日期", "统计")):
        first = time.monotonic()
        desk.double_click(row_of[column][3])
        desk.past_double_click(first)
        desk.click(row_of[column][3])  # the kind editor lies over the cell: its list drops down
        desk.choose_in_list(kind)
        e2e.wait_until(lambda: row_of[column][3].name == kind, 5, f"{kind} for {column}")
    desk.screenshot("summary-dialog")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))

    summary = desk.find(program, "frame", "单票汇总 - 银行支票", what="the summary window")
    sheet = desk.find(program, None, "fpSpread1", within=summary, what="the summary grid")
    rows, whole = expected_summary(desk)
    shown = e2e.wait_until(lambda: [tuple(c.name for c in r) for r in grid_rows(
        desk, desk.find_all(program, "table cell", None, within=sheet))] or None, 10, "the summary's rows")
    e2e.check(set(shown[:-1]) == rows and len(shown) == len(rows) + 1, f"one row per payee {rows}, not {shown}")
    e2e.check(shown[-1] == whole, f"the 合计 row last, {whole}, not {shown[-1]}")
    desk.screenshot("summary")
    # Back to the library: both windows closed with their close buttons.
    for window in (summary, records):
        desk.close_window(window)


def lookup_road(desk, program, frame):
    desk.click(desk.find(program, None, "多票联查", within=frame, what="the task 多票联查"))
    dialog = desk.find(program, "dialog", "多票联查", what="the lookup dialog")
    grid = desk.find(program, "table", "设置方案", within=dialog)
    desk.click(desk.find(program, "push button", "增加行", within=dialog))
    desk.click(desk.find(program, "push button", "增加列", within=dialog))
    desk.click(desk.find(program, "push button", "增加列", within=dialog))
    cells = lambda: grid_rows(desk, desk.find_all(program, "table cell", None, within=grid))
    e2e.wait_until(lambda: len(cells()) == 2 and len(cells()[1]) == 3, 5, "a template row and two output columns")
    pick_in_cell(desk, cells()[1][0], "银行支票")
    e2e.wait_until(lambda: cells()[1][0].name == "银行支票", 5, "银行支票 in the template row")
    for column, element in ((1, "收款人"), (2, "金额")):
        pick_in_cell(desk, cells()[1][column], element)
        e2e.wait_until(lambda: cells()[1][column].name == element and cells()[0][column].name == element, 5,
                       f"{element} in the row and as the column's title")
    desk.screenshot("lookup-dialog")
    desk.click(desk.find(program, "push button", "确定", within=dialog))

    window = desk.find(program, "frame", "多票联查", what="the lookup in the stored-bill window")
    sheet = desk.find(program, None, "fpSpread1", within=window, what="the lookup grid")
    headers = [h.name for h in desk.find_all(program, "table column header", None, within=sheet)]
    e2e.check("收款人" in headers, f"the column 收款人: {headers}")
    payees = sorted(p for (p,) in desk.query(f"SELECT 收款人 FROM {TABLE}"))
    shown = e2e.wait_until(lambda: sorted(c.name for c in desk.find_all(program, "table cell", None, within=sheet)
                                          if c.name in set(payees)) or None, 10, "the lookup's rows")
    e2e.check(shown == payees, f"every cheque's payee {payees}, not {shown}")
    desk.screenshot("lookup")

    # 票据汇总 of the lookup: the multi-template summary grouped by 收款人 with 合计 of 金额, each
    # group's sum as the account set's SQL gives it.
    desk.click(desk.find(program, "push button", "票据汇总", within=window, what="the lookup's 票据汇总"))
    dialog = desk.find(program, "dialog", "多票汇总", what="the multi-template summary dialog")
    grid = desk.find(program, "table", "汇总列", within=dialog)
    row_of = {row[1].name: row for row in grid_rows(desk, desk.find_all(program, "table cell", None, within=grid))[1:]}
    desk.double_click(row_of["收款人"][2])
    e2e.wait_until(lambda: row_of["收款人"][2].name == "√", 5, "the grouping mark on 收款人")
    desk.double_click(row_of["金额"][3])
    time.sleep(0.3)
    desk.click(row_of["金额"][3])
    desk.choose_in_list("合计")
    e2e.wait_until(lambda: row_of["金额"][3].name == "合计", 5, "合计 for 金额")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    summary = desk.find(program, "frame", re.compile(r"^多票汇总"), what="the multi-template summary window")
    sheet = desk.find(program, None, "fpSpread1", within=summary, what="the summary grid")
    sums = {payee: number(total) for payee, total in desk.query(f"SELECT 收款人, SUM(金额) FROM {TABLE} GROUP BY 收款人")}
    whole = number(desk.query(f"SELECT SUM(金额) FROM {TABLE}")[0][0])
    shown = e2e.wait_until(lambda: [tuple(c.name for c in r) for r in grid_rows(
        desk, desk.find_all(program, "table cell", None, within=sheet))] or None, 10, "the summary's rows")
    e2e.check({r[0]: r[1] for r in shown[:-1]} == sums and len(shown) == len(sums) + 1,
              f"one row per payee with its sum {sums}, not {shown}")
    e2e.check(shown[-1] == ("合计", whole), f"the 合计 row last, {whole}, not {shown[-1]}")
    desk.screenshot("lookup_summary")


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for payee, amount, date in BILLS:
        e2e.execute_account_set(account, f"INSERT INTO {TABLE} (收款人, 金额, 出票日期) VALUES (?, ?, ?)",
                                (payee, amount, date))
    program = desk.start_program(folder)
    frame = desk.login(program)
    summary_road(desk, program, frame)
    lookup_road(desk, program, frame)


e2e.run(main)
