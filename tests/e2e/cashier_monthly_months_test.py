"""资金月报表's month boxes typed as a clerk types (a click, Ctrl+A, the keys): an emptied from-month
and a thirteenth to-month are each refused with one message naming the box, the dialog staying with
the typing; 2016/2 to 201602 then opens February's report, its opening the balance January left."""
import cashier_e2e as cash
import vd_e2e as e2e

ROWS = [
    ("现金日记账", "1001", "2016-01-04", "备用金", 500.0, None),
    ("现金日记账", "1001", "2016-01-15", "差旅费", None, 300.25),
    ("现金日记账", "1001", "2016-02-03", "提现", 1000.0, None),
    ("现金日记账", "1001", "2016-03-01", "下月", 7.0, None),
]


def refused(desk, program, dialog, message, boxes):
    """确  定 refused with `message`; the dialog stays and each box shows what was typed."""
    desk.click(desk.find(program, "push button", cash.OK, within=dialog))
    desk.answer(program, message)
    e2e.check(desk.exists(program, "dialog", "资金月报表"), f"the dialog stays after “{message}”")
    e2e.check(not desk.exists(program, "frame", "资金月报表"), f"no report after “{message}”")
    for box, typed in boxes:
        e2e.check(desk.text_of(box) == typed, f"{box.name} keeps {typed!r}, not {desk.text_of(box)!r}")


def main(desk):
    folder, path = e2e.cashier_program_folder(desk)
    cash.add_account(path, "现金", "1001", "库存现金", 1000, 1000)
    cash.add_rows(path, ROWS)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)

    dialog = cash.open_task(desk, program, frame, "资金月报表", "资金月报表")
    from_month = desk.find(program, "text", "DateTimePicker1", within=dialog, what="the from-month")
    to_month = desk.find(program, "text", "DateTimePicker2", within=dialog, what="the to-month")
    e2e.check((desk.text_of(from_month), desk.text_of(to_month)) == ("2016年01月", "2016年01月"),
              "both months start in the current period")

    # An emptied from-month is no month: never January again.
    cash.type_over(desk, from_month, "")
    e2e.wait_until(lambda: desk.text_of(from_month) == "", 5, "the from-month emptied")
    refused(desk, program, dialog, "“起始月份”须填月份（如 2016年02月），不能空着。", [(from_month, "")])

    # A thirteenth month is named as typed, not taken as January and compared.
    cash.set_date(desk, from_month, "2016/2")
    cash.set_date(desk, to_month, "2016年13月")
    refused(desk, program, dialog, "“终止月份”须填月份（如 2016年02月），“2016年13月”不是月份。",
            [(from_month, "2016/2"), (to_month, "2016年13月")])

    cash.set_date(desk, to_month, "201602")
    report = cash.confirm(desk, program, dialog, "资金月报表")
    grid = desk.find(program, None, "fpSpread1", within=report, what="the report's grid")
    # 1,000.00 opening + 500.00 − 300.25 in January; February's one debit of 1,000.00.
    expected = [["1001", "库存现金", "借", "1,199.75", "1,000.00", "", "借", "2,199.75", "1", ""]]
    e2e.wait_for_value(lambda: cash.grid_rows(desk, program, grid)[1], expected, 10, "February's report")
    desk.screenshot("monthly_february")


e2e.run(main)
