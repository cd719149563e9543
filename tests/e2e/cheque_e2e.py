"""The sample cheque on the test's cups-pdf queue, for the printing tests: a program whose 银行支票
prints there, the cheque filled and saved as a user does it, and its printed words compared."""
import os
import re

import records_e2e
import vd_e2e as e2e

TABLE = "[票据查询_银行支票]"
PAYEE, AMOUNT = "ABC Trading", "12345.67"
MM = 72 / 25.4  # points per millimetre


def program_printing_on_queue(desk, prepare=None):
    """Starts a program whose 银行支票 prints on the queue of cups_end_to_end.sh (its pages readable as
    text) with a scheme of no offsets, as the 打印方案 window sets it; `prepare(account_set)` changes
    the account set before the program starts. Gives the program and the first job id."""
    queue = e2e.cups_text_queue(os.environ["VD_CUPS_QUEUE"])
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 打印机名称 = ? WHERE 票据模板名称 = '银行支票'", (queue,))
    e2e.execute_account_set(account, "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 0, 0)",
                            (queue,))
    if prepare:
        prepare(account)
    return desk.start_program(folder), int(os.environ["VD_CUPS_JOB"])


def copy_payee_row(account):
    """Copies the cheque's payee text box as a new element row, the one of the greatest 模板明细ID,
    for the caller to make another element of."""
    columns = ",".join(f"[{row[1]}]" for row in e2e.query_account_set(account, "PRAGMA table_info(模板明细表)")
                       if row[1] != "模板明细ID")
    e2e.execute_account_set(account, f"INSERT INTO 模板明细表 ({columns}) SELECT {columns} FROM 模板明细表 "
                                     "WHERE 票据模板名称='银行支票' AND 控件名称='收款人'")


def add_text_box(account, name, settings):
    """A text box `name` on the cheque, stored in a column of its name (TEXT(20)) of the stored bills and
    the batch rows: the payee's box copied, with the columns `settings` (SQL assignments) set."""
    for table in ("票据查询_银行支票", "批量套打_银行支票"):
        e2e.execute_account_set(account, f"ALTER TABLE [{table}] ADD COLUMN {name} TEXT(20)")
    copy_payee_row(account)
    e2e.execute_account_set(account, f"UPDATE 模板明细表 SET 控件名称='{name}', {settings} "
                                     "WHERE 模板明细ID=(SELECT MAX(模板明细ID) FROM 模板明细表)")


def numbered_cheque_typed(desk, payee):
    """A program printing the numbered cheques (0001 and 0002 stored) on the queue, logged in, bill
    entry open on 银行支票 with `payee` typed. Gives the program, the first job id and bill entry."""
    program, job = program_printing_on_queue(desk, numbered_cheques)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    records_e2e.retype_payee(desk, program, bill, payee)
    return program, job, bill


def numbered_cheques(account, stored=(("Gamma Co", 300, "0001"), ("Alpha Co", 3, "0002"))):
    """The cheque numbered by a text box formatted as a bill number (连续编号), printed at the top right;
    the cheques `stored` (payee, amount, number) stored, by default 0001 and 0002."""
    # The payee's text box copied, made a number printed at the top right.
    add_text_box(account, "票号",
                 "MT1='10', MT8=0, MT12='请输入起始号码', MT13='0', 列宽=80, M左边距=700, M顶边距=20, M宽度=200, M高度=26, "
                 "p左边距=175, p顶边距=5, p宽度=50, p高度=7, TAB=20")
    for payee, amount, number in stored:
        e2e.execute_account_set(account, f"INSERT INTO {TABLE} (收款人, 金额, 票号) VALUES (?, ?, ?)", (payee, amount, number))


def second_counter(desk, first):
    """A second counter beside the program `first`: the same program folder and set on a screen of
    its own (one running copy per user and runtime folder). Gives its screen and program."""
    other = desk.another_screen()
    runtime = os.path.join(desk.root, "runtime-b")
    os.makedirs(runtime, mode=0o700)
    return other, other.start_program(first.folder, env={"XDG_RUNTIME_DIR": runtime})


def two_counters_showing_0003(desk):
    """Two counters on one set of numbered cheques (0001 and 0002 stored): each logged in, 银行支票 open,
    its number box showing 0003. Gives the first job id and, per counter, its screen, program and bill
    window."""
    first, job = program_printing_on_queue(desk, numbered_cheques)
    other, second = second_counter(desk, first)
    desk.login(first)
    bill_a = desk.open_template(first, "银行支票")
    other.login(second)
    bill_b = other.open_template(second, "银行支票")
    for screen, program, bill in ((desk, first, bill_a), (other, second, bill_b)):
        box = screen.find(program, "text", "票号", within=bill)
        e2e.wait_for_value(lambda: screen.text_of(box), "0003", 10, "both counters showing 0003")
    return job, (desk, first, bill_a), (other, second, bill_b)


def stored_by_number(desk, program):
    """The stored cheques as (payee, number), by number."""
    return sorted(desk.query(f"SELECT 收款人, 票号 FROM {TABLE}", program=program), key=lambda row: row[1])


def paper_number(job, number=re.compile(r"^0\d{3}$")):
    """The bill number on the paper of job `job` (a word of four digits from 0, not the date's year):
    the paper is one numbered cheque."""
    words = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]
    numbers = [w for w in words if number.match(w)]
    e2e.check(len(numbers) == 1, f"job {job} is one numbered cheque: {words}")
    return numbers[0]


def fill_and_save(desk, program, logged_in=False):
    """Logs in (unless `logged_in`), opens 银行支票 from the library, types the payee and the amount with
    real keys and saves from the tool bar; checks the stored row and gives the bill window."""
    if not logged_in:
        desk.login(program)
    bill = desk.open_template(program, "银行支票")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text(PAYEE)
    desk.click(desk.find(program, None, "金额", within=bill))
    desk.type_text(AMOUNT)
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 收款人, 金额 FROM {TABLE}")
    e2e.check(rows == [(PAYEE, float(AMOUNT))], f"the saved row holds the typed payee and amount, not {rows}")
    return bill


def saved_cheque_in_records(desk):
    """The cheque filled and saved in bill entry on a program printing on the queue, bill entry left by
    退出 and 票据查询 opened on it: gives the program, the first job id, the window and its grid."""
    program, job = program_printing_on_queue(desk)
    bill = fill_and_save(desk, program)
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")
    records, grid = desk.open_stored_bills(program, desk.main_window(program))
    return program, job, records, grid


def reopened_and_printed(desk, program, grid, job, words, old_words):
    """The cheque opened from its row by a double click shows `words` for its amount, and 打印 puts
    them on the page and nothing of `old_words`."""
    desk.double_click(desk.find(program, "table cell", PAYEE, within=grid, what="the payee's cell"))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", what="bill entry on the cheque of the row")
    capitals = desk.find(program, "text", "大写金额", within=bill)
    e2e.wait_for_value(lambda: desk.text_of(capitals), words, 10, "the words bill entry shows")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    printed = [word for word, *_box in e2e.pdf_words(e2e.cups_pdf(job))]
    desk.screenshot("printed")
    e2e.check(words in printed, f"the page shows the new amount in words: {printed}")
    e2e.check(old_words not in printed, f"and nothing of the old one: {printed}")


def sideways(words):
    """The words of a landscape page (a sideways cheque, a landscape report) as the page reads them.
    cups lays a landscape page on the A4 sheet turned a quarter, its top to the sheet's left and its
    text running up the sheet: the page's x is the sheet's height less y, its y the sheet's x."""
    return [(word, 842 - y1, x0, 842 - y0, x1) for word, x0, y0, x1, y1 in words]


def check_shift(before, after, dx_mm, dy_mm, what):
    """Every word of `before` stands in `after` moved by dx_mm, dy_mm (a tenth of a millimetre
    either way). Words are paired by their text and, among equal ones, by place."""
    before, after = sorted(before), sorted(after)
    e2e.check([w[0] for w in before] == [w[0] for w in after], f"{what}: the same words, not {before} and {after}")
    for (word, *a), (_, *b) in zip(before, after):
        dx, dy = (b[0] - a[0]) / MM, (b[1] - a[1]) / MM
        e2e.check(abs(dx - dx_mm) < 0.1 and abs(dy - dy_mm) < 0.1,
                  f"{what}: {word!r} moved by {dx_mm} mm, {dy_mm} mm, not {dx:.2f} mm, {dy:.2f} mm")
