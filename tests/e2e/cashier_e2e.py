"""The cashier's steps for its tests: accounts and journal rows put into an account set before the
program starts, the task panel's reports opened as a user does it, values chosen in the filters'
lists and date pickers with the mouse and keys, and a grid read row by row through its accessible
table."""
import os
import re
import subprocess
import time

import vd_e2e as e2e

OK = re.compile(r"^确\s*定$")


def add_account(path, kind, code, name, journal_opening=0, statement_opening=0, start="2016-01-01", enabled=True,
                bank=None):
    """An account of 账户管理 with its opening balances; its stored adjusted balances equal them."""
    e2e.execute_account_set(
        path, "INSERT INTO 账户管理 (账户类别,账户代码,账户名称,开户银行,日记账启用期初余额,对账单启用期初余额,"
              "日记账调整后余额,对账单调整后余额,启用日期,启用) VALUES (?,?,?,?,?,?,?,?,?,?)",
        (kind, code, name, bank, journal_opening, statement_opening, journal_opening, statement_opening, start,
         "√" if enabled else ""))


def add_rows(path, rows, posted=False):
    """Rows of 出纳凭证: (book, account, date, summary, debit, credit[, tick]), posted (过账) when asked."""
    for row in rows:
        book, code, day, summary, debit, credit = row[:6]
        tick = row[6] if len(row) > 6 else None
        period = float(day[:4] + "." + day[5:7])
        e2e.execute_account_set(
            path, "INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,借方金额,贷方金额,制单人,勾对,过账) "
                  "VALUES (?,?,?,?,?,?,?,'张会计',?,?)",
            (book, code, period, day, summary, debit, credit, tick, "√" if posted else ""))


def print_setup(path, caption, queue):
    """A page set-up of the report `caption`: A4 upright with 10 mm margins, to the printer `queue`."""
    e2e.execute_account_set(path, "INSERT INTO 页面设置 (所属窗体,打印机,上,下,左,右,纸张,横向) "
                                  "VALUES (?,?,10,10,10,10,'9',0)", (caption, queue))


def statement_row(left, left_amount, right, right_amount):
    """A summary row of the 银行存款余额调节表 as its grid shows it: the journal's side, then the bank's."""
    return [left, "", "", "", amount(left_amount), right, "", "", "", "", amount(right_amount)]


def statement_bank_item(summary, day, value):
    """A journal line the bank has not yet cleared, on the bank's side of the 银行存款余额调节表."""
    return ["", "", "", "", "", summary, day, "", "", "", amount(value)]


def statement_reads(desk, program, frame, account, day, rows, what):
    """银行存款余额调节表 of `account` (its item in the list) on `day`, waited for until its grid shows
    `rows` (the header left out); gives the report window."""
    dialog = open_task(desk, program, frame, "银行存款余额调节表", "银行存款余额调节表")
    choose(desk, program, desk.find(program, "combo box", None, within=dialog), account)
    set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), day)
    report = confirm(desk, program, dialog, "银行存款余额调节表")
    grid = desk.find(program, None, "fpSpread1", within=report, what="the statement's grid")
    e2e.wait_for_value(lambda: grid_rows(desk, program, grid)[1], rows, 10, what)
    return report


def open_reconciliation(desk, program, frame, begin=None, end=None):
    """银行对账 of the cashier page, its range from `begin` to `end` where given (the open month where
    not); gives the window, its statement grid and its journal grid."""
    desk.click(desk.find(program, None, "银行对账", within=frame, what="the item 银行对账"))
    dialog = desk.find(program, "dialog", "银行存款对账", what="the reconciliation filter")
    for name, day in (("DateTimePicker1", begin), ("DateTimePicker2", end)):
        if day:
            set_date(desk, desk.find(program, None, name, within=dialog, what=f"the box {name}"), day)
    desk.click(desk.find(program, "push button", OK, within=dialog))
    window = desk.find(program, None, "Frm出纳管理_银行对账", within=frame, what="the reconciliation window")
    return (window, desk.find(program, None, "fpSpread1", within=window, what="the statement grid"),
            desk.find(program, None, "fpSpread2", within=window, what="the journal grid"))


def tick_by_hand(desk, program, window, statement, journal, lines):
    """Marks every line of `lines` (book, account, date, …) of the reconciliation window by a
    double-click on its date in its grid (each date standing once in its grid; the amount columns lie
    beyond the grids' right edges), then 手工 answered OK."""
    for book, _, day, *_ in lines:
        grid = journal if book == "银行日记账" else statement
        desk.double_click(desk.find(program, "table cell", day, within=grid, what=f"the line of {day}"))
        desk.past_double_click(time.monotonic())
    desk.click(desk.find(program, "push button", "手工", within=window, what="the button 手工"))
    desk.answer(program, "确定进行手工对账吗")


def march_closed_by_hand(desk, program, frame, lines, ticks, cleared, cleared_what, march, march_what):
    """An accountant's March end in one 手工: 银行对账 of March and April opened in March (the bank's April
    lines in the grid), every line of `lines` marked and ticked by 手工, waited for until `ticks()`
    reads `cleared`; then 出纳结账 closes March and the 银行存款余额调节表 of 100201 on 03-31 is waited
    for until it reads `march`. Gives the report window."""
    window, statement, journal = open_reconciliation(desk, program, frame, end="2023-04-30")
    tick_by_hand(desk, program, window, statement, journal, lines)
    e2e.wait_until(lambda: ticks() == cleared, 10, lambda: f"{cleared_what}, not {ticks()}")
    desk.screenshot("after_manual_match")
    desk.click(desk.find(program, "push button", "退出", within=window))

    close_month(desk, program, frame, "2023年04月")
    desk.wait_gone(program, "dialog", "出纳结账")

    report = statement_reads(desk, program, frame, "100201 - 工行", "2023-03-31", march, march_what)
    desk.screenshot("march_statement")
    return report


def march_bank_account(path, lines):
    """The account set opened in March 2023 with the bank account 100201 工行 at 10,000.00 on both sides
    from 03-01, and `lines` (journal and statement) posted on it."""
    e2e.execute_account_set(path, "UPDATE 账套设置 SET 启用期间='2023年03月',当前期间='2023年03月'")
    add_account(path, "银行存款", "100201", "工行", 10000, 10000, start="2023-03-01")
    add_rows(path, lines, posted=True)


def tick_days(desk, program):
    """Every line's date, tick and clearing day, in the order entered."""
    return desk.query("SELECT 日期, 勾对, 勾对日期 FROM 出纳凭证 ORDER BY ID", program=program)


def start_on_cashier_page(desk, prepare):
    """A new program folder for the cashier's books, `prepare(path)` run on its account set before the
    program starts, then the program logged in with its cashier page shown; gives the program and
    its main window."""
    folder, path = e2e.cashier_program_folder(desk)
    prepare(path)
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)
    return program, frame


def open_task(desk, program, frame, task, dialog_title):
    """Clicks a task of the cashier page and gives the filter dialog it shows."""
    desk.click(desk.find(program, None, task, within=frame, what=f"the task {task}"))
    return desk.find(program, "dialog", dialog_title, what=f"the filter of {task}")


def confirm(desk, program, dialog, title):
    """确  定 of a filter dialog; gives the report window that opens."""
    desk.click(desk.find(program, "push button", OK, within=dialog))
    desk.wait_gone(program, "dialog", dialog.name)
    return desk.find(program, "frame", title, what=f"the report window {title}")


def open_ledger(desk, program, frame, task, account, begin, end):
    """The ledger `task` of the cashier page (现金日记账, 银行日记账) of `account` (a pattern of its item
    in the list) from `begin` to `end`, through its filter; gives the ledger window and its grid."""
    dialog = open_task(desk, program, frame, task, task)
    choose(desk, program, desk.find(program, "combo box", None, within=dialog), account)
    set_date(desk, desk.find(program, None, "DateTimePicker1", within=dialog), begin)
    set_date(desk, desk.find(program, None, "DateTimePicker2", within=dialog), end)
    ledger = confirm(desk, program, dialog, task)
    return ledger, desk.find(program, None, "fpSpread1", within=ledger, what=f"the grid of {task}")


def open_account_list(desk, program, frame):
    """Clicks the task 账户管理 (the main page in front); gives the account list and its grid."""
    desk.click(desk.find(program, None, "账户管理", within=frame, what="the task 账户管理"))
    ledger = desk.find(program, "frame", "出纳初始数据", what="the account list")
    return ledger, desk.find(program, None, "fpSpread1", within=ledger)


def open_bank_journal_entry(desk):
    """Starts the program on a new account set with bank account 1002 (工行, journal opening
    5,000.00) and opens 银行日记账 → 新增 as a clerk does; gives the program and 银行日记账录入."""
    folder, path = e2e.cashier_program_folder(desk)
    add_account(path, "银行存款", "1002", "工行", journal_opening=5000, bank="工商银行城南支行")
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)
    dialog = open_task(desk, program, frame, "银行日记账", "银行日记账")
    ledger = confirm(desk, program, dialog, "银行日记账")
    desk.click(desk.find(program, "push button", "新增", within=ledger))
    return program, desk.find(program, "frame", "银行日记账录入", what="the entry window")


def new_entry_line(desk, program, entry, columns):
    """新增 of the journal entry window; gives a function that types a text into a column of the new
    line, which is the row below the grid's titles (one click opens the cell's editor, which takes
    the keys that follow), and one that gives the point of a column's cell."""
    desk.click(desk.find(program, "push button", "新增", within=entry))
    grid = desk.find(program, None, "MSHFlexGrid1", within=entry, what="the entry grid")
    headers = {name: desk.find(program, "table cell", name, within=grid, what=f"the title {name}") for name in columns}

    def cell_of(column):
        x, y, w, h = desk.steady_extents(headers[column])
        return (x + w // 2, y + h + 10)

    def type_into(column, text):
        desk.click(cell_of(column))
        desk.type_text(text)

    return type_into, cell_of


def type_line(desk, type_into, steps):
    """Types each (column, text, key) of `steps` into the new line of new_entry_line: the text, then
    the key that commits it."""
    for column, text, key in steps:
        type_into(column, text)
        desk.key(key)


def save_entry(desk, program, entry):
    """保存 of the journal entry window, and its "保存成功" answered."""
    desk.click(desk.find(program, "push button", "保存", within=entry))
    desk.answer(program, re.compile(r"保存成功"))


def choose(desk, program, combo, item):
    """Opens a drop-down list with a click and clicks its entry `item` (exact text or regex)."""
    desk.click(combo)
    entry = desk.find(program, "list item", item, within=combo, what=f"the entry {item} in the list")
    desk.click(entry)
    e2e.wait_until(lambda: _matches_text(combo.name, item), 5, f"{item} chosen")


def _matches_text(text, item):
    return bool(item.search(text or "")) if isinstance(item, re.Pattern) else text == item


def type_over(desk, box, text):
    """Types into a box as people type: a click into it, Ctrl+A and the text over what it showed (an
    empty text empties the box)."""
    desk.click(box)
    desk.key("ctrl+a")
    if text:
        desk.type_text(text)
    else:
        desk.key("Delete")


def field(desk, program, dialog, name):
    """The text box `name` (its object name) of a dialog."""
    return desk.find(program, "text", name, within=dialog, what=f"the field {name}")


def type_into_field(desk, program, dialog, name, text):
    """Types `text` over the text box `name` of a dialog (see type_over)."""
    type_over(desk, field(desk, program, dialog, name), text)


def set_date(desk, picker, text):
    """Types a day into a date box as people type (see type_over), and waits for the box to show it.
    Nothing reads the box until the user goes on (Enter, or 确  定 of the dialog)."""
    type_over(desk, picker, text)
    e2e.wait_until(lambda: (desk.text_of(picker) or "") == text, 5, f"the box showing {text!r}")


def set_month(desk, picker, text):
    """Types a month into a month box as people type (see type_over), and waits for the box to show it."""
    set_date(desk, picker, text)


def grid_rows(desk, program, grid):
    """The grid's header and its rows as the screen shows them: the texts of the cells of each row in
    column order, the hidden columns left out."""
    table = desk.find(program, "table", None, within=grid, what="the grid's table")
    cells = table.queryTable()
    # A hidden column's cells have no width (a column scrolled out of sight still has its own).
    shown = [c for c in range(cells.nColumns) if cells.nRows == 0 or desk.extents(cells.getAccessibleAt(0, c))[2] > 0]
    header = [cells.getColumnHeader(c).name if cells.getColumnHeader(c) else "" for c in shown]
    rows = [[cells.getAccessibleAt(r, c).name or "" for c in shown] for r in range(cells.nRows)]
    return header, rows


def amount(value):
    """A sum as the cashier grids show it: "#,##0.00", empty for nothing."""
    return "" if value is None else f"{value:,.2f}"


def header_problems(desk, program, grid):
    """What keeps the titles of a grid whose first row holds them from reading whole: a caption
    cut short or pushed off the middle of its cell, a cell not shaded evenly from end to end. A
    character of the 9-point type is at least 9 pixels of ink wide."""
    table = desk.find(program, "table", None, within=grid, what="the grid's table").queryTable()
    titles = [table.getAccessibleAt(0, c) for c in range(table.nColumns)]
    titles = [(t.name or "", desk.extents(t)) for t in titles if desk.extents(t)[2] > 0]
    if not titles:
        return ["no titles show"]
    left = min(box[0] for _n, box in titles)
    top = min(box[1] for _n, box in titles)
    right = max(box[0] + box[2] for _n, box in titles)
    bottom = max(box[1] + box[3] for _n, box in titles)
    shot = desk.grab((left, top, right - left, bottom - top))
    problems = []
    for caption, (x, y, w, h) in titles:
        ink = [cx for cx in range(x, x + w) for cy in range(y, y + h) if sum(shot.pixel(cx, cy)) < 3 * 110]
        if not ink:
            problems.append(f"{caption}: no caption drawn")
            continue
        ink_left, ink_right = min(ink), max(ink)
        if ink_right - ink_left + 1 < 9 * len(caption):
            problems.append(f"{caption}: only {ink_right - ink_left + 1} pixels of ink in a cell {w} wide")
        if ink_left <= x + 1 or ink_right >= x + w - 2:
            problems.append(f"{caption}: ink at {ink_left}..{ink_right} runs into the cell's edge at {x}..{x + w - 1}")
        if abs((ink_left + ink_right) // 2 - (x + w // 2)) > 3:
            problems.append(f"{caption}: ink at {ink_left}..{ink_right} off the middle of the cell at {x}..{x + w - 1}")
        ends = shot.pixel(x + 2, y + h // 2), shot.pixel(x + w - 4, y + h // 2)
        if sum(abs(a - b) for a, b in zip(*ends)) > 6:
            problems.append(f"{caption}: the cell's two ends shaded {ends[0]} and {ends[1]}")
    return problems


def close_month(desk, program, frame, next_month):
    """出纳结账 of the cashier page: 开始, its success answered, and the next month (yyyy年MM月) open."""
    desk.click(desk.find(program, None, "出纳结账", within=frame, what="the item 出纳结账"))
    closing = desk.find(program, "dialog", "出纳结账", what="the period closing")
    desk.click(desk.find(program, "push button", "开始", within=closing))
    desk.answer(program, "结账成功")
    e2e.wait_until(lambda: desk.query("SELECT 当前期间 FROM 账套设置", program=program) == [(next_month,)], 10,
                   f"{next_month} open")


def print_from_preview(desk, program, window, caption):
    """预览 of a ledger or report window, the preview's 打印 and the print dialog's 打印(P); checks the
    job's PDF holds pages of A4, then leaves the preview with its 退出. cups-pdf keeps no readable text of the report's glyphs: the pages and
    their paper are what it tells."""
    desk.click(desk.find(program, "push button", "预览", within=window))
    preview = desk.find(program, re.compile(r"dialog|frame"), "打印预览 - " + caption, what="the preview")
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "打印", within=preview, what="the preview's 打印"))
    printer = desk.find(program, "dialog", "打印", what="the print dialog")
    desk.click(desk.find(program, "push button", "打印(P)", within=printer))
    pdf = e2e.cups_pdf(os.environ["VD_CUPS_JOB"])
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True, timeout=30).stdout
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    e2e.check(pages and int(pages.group(1)) >= 1 and size and abs(float(size.group(1)) / 72 * 25.4 - 210) < 1,
              f"{caption} on A4, not {info}")
    desk.click(desk.find(program, "push button", "退出", within=preview, what="the preview's 退出"))
    desk.wait_gone(program, None, "打印预览 - " + caption)


def enter_statement_item(desk, program, items, summary, credit):
    """新增 of the window 企业期初未达账: a line typed with its 摘要 and 贷方金额, 保存 and its
    "保存成功" answered, and the entry window left with 退出."""
    desk.click(desk.find(program, "push button", "新增", within=items))
    entry = desk.find(program, "frame", "企业期初未达账录入", what="the entry window")
    type_into, cell_of = new_entry_line(desk, program, entry, ("摘要", "贷方金额", "备注"))
    type_into("摘要", summary)
    type_into("贷方金额", credit)
    desk.click(cell_of("备注"))  # leaving the amount commits it
    save_entry(desk, program, entry)
    desk.click(desk.find(program, "push button", "退出", within=entry))
    desk.wait_gone(program, "frame", "企业期初未达账录入")


def account_list_again(desk, program, frame, items):
    """退出 of an opening items window gives back the account list, and Ctrl+Tab the main page; the
    account list opened again. Gives the list, its grid and a function reading named cells of its
    first account."""
    desk.click(desk.find(program, "push button", "退出", within=items, what="the opening items' 退出"))
    desk.wait_gone(program, "frame", items.name)
    desk.key("ctrl+Tab")
    ledger, grid = open_account_list(desk, program, frame)

    def first_account(*columns):
        header, accounts = grid_rows(desk, program, grid)
        row = dict(zip(header, accounts[0])) if accounts else {}
        return tuple(row.get(column) for column in columns)

    return ledger, grid, first_account
