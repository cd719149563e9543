"""The roads of the summary and lookup dialogs with a mouse and keys. From the stored-bill window of
银行支票, 票据汇总 groups the stored cheques by 收款人 with 统计 of 出票日期 and 合计 of 金额: the new
window's grid is the grouping computed here from the account set, its 合计 row last, each sum shown
as 金额 shows it (#,##0.00). The main window's 多票联查 maps 银行支票's 收款人 and 金额 to columns:
the shared stored-bill window lists every cheque's payee under that title, without a category tree,
and its 票据汇总 sums 金额 by payee in a 多票汇总 window; 退出 there brings the lookup back in front
with its own rows."""
import re
import time

import summary_e2e
import vd_e2e as e2e
from summary_e2e import grid_rows, money

TABLE = "[票据查询_银行支票]"
BILLS = [("甲公司", 100.5, "2026-01-05"), ("乙公司", 20.0, "2026-01-06"), ("甲公司", 3.25, "2026-01-07"),
         ("丙公司", 7.0, "2026-01-08"), ("乙公司", 1.0, "2026-01-09")]


def expected_summary(desk):
    """收款人, the count of 出票日期 and the sum of 金额 per payee, reckoned in Python."""
    groups = {}
    for payee, date, amount in desk.query(f"SELECT 收款人, 出票日期, 金额 FROM {TABLE}"):
        count, total = groups.get(payee, (0, 0.0))
        groups[payee] = (count + (date is not None), total + amount)
    rows = {(payee, str(count), money(total)) for payee, (count, total) in groups.items()}
    whole = ("合计", str(sum(c for c, _t in groups.values())), money(sum(t for _c, t in groups.values())))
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
    summary_e2e.set_summary(desk, program, dialog, "收款人", (("金额", "合计"), ("出票日期", "统计")))
    desk.screenshot("summary-dialog")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))

    summary = desk.find(program, "frame", "单票汇总 - 银行支票", what="the summary window")
    sheet = desk.find(program, None, "fpSpread1", within=summary, what="the summary grid")
    rows, whole = expected_summary(desk)
    shown = summary_e2e.shown_rows(desk, program, sheet, "the summary's rows")
    e2e.check(set(shown[:-1]) == rows and len(shown) == len(rows) + 1, f"one row per payee {rows}, not {shown}")
    e2e.check(shown[-1] == whole, f"the 合计 row last, {whole}, not {shown[-1]}")
    desk.screenshot("summary")
    # The summary closed with its close button gives back the stored bills in front; Ctrl+Tab then
    # goes to the main window, the stored bills staying open behind it.
    desk.close_window(summary)
    desk.wait_gone(program, "frame", "单票汇总 - 银行支票")
    check_in_front(desk, program, records, BILLS[-1][0], "the stored bills after the summary closed")
    desk.key("ctrl+Tab")
    desk.find(program, None, "多票联查", within=frame, what="the main window with its task 多票联查")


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
    payees = sorted(p for (p,) in desk.query(f"SELECT 收款人 FROM {TABLE}"))
    check_lookup_rows(desk, program, window, payees, "when it opens")
    desk.screenshot("lookup")

    # 票据汇总 of the lookup: the multi-template summary grouped by 收款人 with 合计 of 金额, each
    # group's sum as the account set's SQL gives it.
    desk.click(desk.find(program, "push button", "票据汇总", within=window, what="the lookup's 票据汇总"))
    dialog = desk.find(program, "dialog", "多票汇总", what="the multi-template summary dialog")
    summary_e2e.set_summary(desk, program, dialog, "收款人", (("金额", "合计"),))
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    summary = desk.find(program, "frame", re.compile(r"^多票汇总"), what="the multi-template summary window")
    sheet = desk.find(program, None, "fpSpread1", within=summary, what="the summary grid")
    sums = {payee: money(total) for payee, total in desk.query(f"SELECT 收款人, SUM(金额) FROM {TABLE} GROUP BY 收款人")}
    whole = money(desk.query(f"SELECT SUM(金额) FROM {TABLE}")[0][0])
    shown = summary_e2e.shown_rows(desk, program, sheet, "the summary's rows")
    e2e.check({r[0]: r[1] for r in shown[:-1]} == sums and len(shown) == len(sums) + 1,
              f"one row per payee with its sum {sums}, not {shown}")
    e2e.check(shown[-1] == ("合计", whole), f"the 合计 row last, {whole}, not {shown[-1]}")
    desk.screenshot("lookup_summary")

    # 退出 in the summary: the lookup comes back in front of the main window, with its own rows.
    desk.click(desk.find(program, "push button", "退出", within=summary, what="the summary's 退出"))
    desk.wait_gone(program, "frame", re.compile(r"^多票汇总"))
    check_lookup_rows(desk, program, window, payees, "after its summary closed")
    check_in_front(desk, program, window, payees[0], "the lookup after its summary closed")
    desk.screenshot("lookup_back")


def check_in_front(desk, program, window, text, what):
    """A click on the window's cell showing `text` reaches it: a window left behind the main window
    would not take the click."""
    cell = next(c for c in desk.find_all(program, "table cell", None, within=window) if c.name == text)
    desk.click(cell)
    e2e.wait_until(lambda: {"focused", "selected"} & desk.states(cell), 5, f"{what} taking a click on {text}")


def check_lookup_rows(desk, program, window, payees, when):
    """The lookup window shows every cheque's payee under 收款人 and no category tree."""
    sheet = desk.find(program, None, "fpSpread1", within=window, what="the lookup grid")
    headers = [h.name for h in desk.find_all(program, "table column header", None, within=sheet)]
    e2e.check("收款人" in headers and not any(h.endswith("_合计") for h in headers),
              f"the lookup's columns {when}, not {headers}")
    shown = e2e.wait_until(lambda: sorted(c.name for c in desk.find_all(program, "table cell", None, within=sheet)
                                          if c.name in set(payees)) or None, 10, f"the lookup's rows {when}")
    e2e.check(shown == payees, f"every cheque's payee {payees} {when}, not {shown}")
    e2e.check(not desk.exists(program, None, "TreeView1", within=window), f"no category tree in the lookup {when}")


def main(desk):
    # 银行支票 lists its bills by payee in a category tree.
    program, frame = summary_e2e.start_with_cheques(
        desk, BILLS, "UPDATE 模板明细表 SET 分类 = -1 WHERE 票据模板名称 = '银行支票' AND 控件名称 = '收款人'")
    summary_road(desk, program, frame)
    lookup_road(desk, program, frame)


e2e.run(main)
