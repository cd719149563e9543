"""单票汇总 → 导出 as a clerk does it: the stored cheques of 银行支票 summed by payee (合计 of 金额,
统计 of 出票日期), the summary window showing its sums as 金额 shows them, 导出 on its tool bar and a
file name typed in the save dialog. The workbook read back by xlrd and by gnumeric's ssconvert holds
every sum and count (of every bill, one without a date too) as a number cell in the grid's format, and a spreadsheet's SUM over the payees'
sums is the sum the account set's SQL gives, as is the 合计 row."""
import decimal

import summary_e2e
import vd_e2e as e2e
from summary_e2e import money

TABLE = "[票据查询_银行支票]"
BILLS = [("甲公司", 1000.0, "2026-01-05"), ("乙公司", 1111.1, "2026-01-06"), ("甲公司", 15000.08, "2026-01-07"),
         ("丙公司", 0.07, "2026-01-08"), ("乙公司", 987.65, None)]
COLUMNS = ("收款人", "金额_合计", "出票日期_统计")


def main(desk):
    program, frame = summary_e2e.start_with_cheques(desk, BILLS)
    records, _grid = desk.open_stored_bills(program, frame)
    desk.click(desk.find(program, "push button", "票据汇总", within=records))
    dialog = desk.find(program, "dialog", "单票汇总", what="the summary dialog")
    summary_e2e.set_summary(desk, program, dialog, "收款人", (("金额", "合计"), ("出票日期", "统计")))
    desk.click(desk.find(program, "push button", "确  定", within=dialog))

    summary = desk.find(program, "frame", "单票汇总 - 银行支票", what="the summary window")
    sheet = desk.find(program, None, "fpSpread1", within=summary, what="the summary grid")
    sql_sum = str(decimal.Decimal(repr(desk.query(f"SELECT SUM(金额) FROM {TABLE}")[0][0])).quantize(decimal.Decimal("0.01")))
    sums = {payee: money(total) for payee, total in desk.query(f"SELECT 收款人, SUM(金额) FROM {TABLE} GROUP BY 收款人")}
    shown = summary_e2e.shown_rows(desk, program, sheet, "the summary's rows")
    headers = [h.name for h in desk.find_all(program, "table column header", None, within=sheet)]
    e2e.check(sorted(headers) == sorted(COLUMNS), f"the summary's columns, not {headers}")
    payee, amount, count = (headers.index(c) for c in COLUMNS)
    e2e.check({r[payee]: r[amount] for r in shown[:-1]} == sums, f"each payee's sum as 金额 shows it, {sums}, not {shown}")
    # 统计 counts the bills, one without a date among them.
    e2e.check((shown[-1][payee], shown[-1][amount], shown[-1][count]) == ("合计", money(sql_sum), str(len(BILLS))),
              f"the 合计 row, not {shown[-1]}")
    desk.screenshot("summary")

    read = summary_e2e.exported(desk, program, summary, "单票汇总.xls")
    cells, raw = read["xlrd"], read["raw"]
    e2e.check([c[1] for c in cells[0]] == headers, f"the header row as the grid's, not {cells[0]}")
    body = cells[1:]
    e2e.check(len(body) == len(sums) + 1 and body[-1][payee][1] == "合计", f"one row per payee and the 合计 row: {cells}")
    for row in body:
        e2e.check(row[payee][0] == "text", f"the payee a text: {row}")
        e2e.check(row[amount][0] == "number" and row[amount][2] == "#,##0.00", f"the sum a number shown #,##0.00: {row}")
        e2e.check(row[count][0] == "number", f"the count a number: {row}")

    # SUM of the payees' sums in the sheet, as xlrd and as gnumeric give the values.
    cent = decimal.Decimal("0.01")
    by_xlrd = sum((decimal.Decimal(repr(row[amount][1])) for row in body[:-1]), decimal.Decimal(0)).quantize(cent)
    by_gnumeric = sum((decimal.Decimal(row[amount]) for row in raw[1:-1]), decimal.Decimal(0)).quantize(cent)
    e2e.check(str(by_xlrd) == sql_sum, f"xlrd's SUM of the sums {by_xlrd}, the account set's {sql_sum}")
    e2e.check(str(by_gnumeric) == sql_sum, f"gnumeric's SUM of the sums {by_gnumeric}, the account set's {sql_sum}")
    e2e.check(str(decimal.Decimal(repr(body[-1][amount][1])).quantize(cent)) == sql_sum
              and str(decimal.Decimal(raw[-1][amount]).quantize(cent)) == sql_sum,
              f"the 合计 row holds the account set's sum {sql_sum}: {body[-1]}, {raw[-1]}")
    e2e.check(read["shown"][-1][amount] == money(sql_sum),
              f"gnumeric shows the 合计 row as the grid does, not {read['shown'][-1]}")
    e2e.check(raw[-1][count] == str(len(BILLS)), f"the count of the bills as a number, not {raw[-1]}")


e2e.run(main)
