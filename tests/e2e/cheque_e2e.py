"""The sample cheque on the test's cups-pdf queue, for the printing tests: a program whose 银行支票
prints there, the cheque filled and saved as a user does it, and its printed words compared."""
import os
import re
import subprocess

import records_e2e
import vd_e2e as e2e
from system_e2e import modify_scheme

TABLE = "[票据查询_银行支票]"
PAYEE, AMOUNT = "ABC Trading", "12345.67"
MM = 72 / 25.4  # points per millimetre
WINDOW = re.compile(r"dialog|frame")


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


def sheet_words(job):
    """The sheet of job `job` as the printer takes it, read from cups-pdf's PDF as the PDF shows it:
    its size in millimetres (across, along the feed) and its words with their boxes in points from
    its left and top edges. A queue that renders through pdftocairo writes a page wider than tall as
    a medium turned a quarter and marked landscape, which the PDF shows as the page lies again
    (/Rotate 90): the sheet asked for, the page's width across."""
    path = e2e.cups_pdf(job)
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True, check=True, timeout=30).stdout
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    turn = re.search(r"^Page rot:\s+(\d+)", info, re.M)
    width, height = float(size.group(1)) / MM, float(size.group(2)) / MM
    if turn and int(turn.group(1)) % 180 == 90:
        width, height = height, width
    return (width, height), e2e.pdf_words(path)


def check_shift(before, after, dx_mm, dy_mm, what):
    """Every word of `before` stands in `after` moved by dx_mm, dy_mm (a tenth of a millimetre
    either way). Words are paired by their text and, among equal ones, by place. Gives each word's
    move (mm right, mm down)."""
    before, after = sorted(before), sorted(after)
    e2e.check([w[0] for w in before] == [w[0] for w in after], f"{what}: the same words, not {before} and {after}")
    moves = []
    for (word, *a), (_, *b) in zip(before, after):
        dx, dy = (b[0] - a[0]) / MM, (b[1] - a[1]) / MM
        e2e.check(abs(dx - dx_mm) < 0.1 and abs(dy - dy_mm) < 0.1,
                  f"{what}: {word!r} moved by {dx_mm} mm, {dy_mm} mm, not {dx:.2f} mm, {dy:.2f} mm")
        moves.append((dx, dy))
    return moves


def form_200_by_90(account, upright):
    """The cheque made a form of 200 × 90 mm, fed upright or sideways, its far boxes moved in to stay
    on it; the queue's scheme 10/10 (the calibration lines where they belong: no correction)."""
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 页宽=200, 页高=90, 侧向=? WHERE 票据模板名称='银行支票'",
                            (0 if upright else -1,))
    e2e.execute_account_set(account, "UPDATE 模板明细表 SET p左边距=p左边距-45 WHERE 票据模板名称='银行支票' AND p左边距>100")
    e2e.execute_account_set(account, "UPDATE 打印方案表 SET 顶边距=10, 左边距=10")


def continuous_sheet(desk, program, records, job):
    """票据查询's 连续套打 of its cheques: 预览, the preview's 打印, then the preview and the dialog
    closed. Gives the sheet of the job `job` (sheet_words)."""
    preview_title = "打印预览 - 连续套打 - 银行支票"
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "连续套打", within=records, what="the command 连续套打"))
    dialog = desk.find(program, WINDOW, "连续套打 - 银行支票", what="the continuous printing dialog")
    desk.click(desk.find(program, "push button", "预览", within=dialog))
    preview = desk.find(program, WINDOW, preview_title, what="the run's preview")
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "打印", within=preview, what="the preview's 打印"))
    sheet = sheet_words(job)
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "退出", within=preview, what="the preview's 退出"))
    desk.wait_gone(program, WINDOW, preview_title)
    desk.click(desk.find(program, "push button", "取  消", within=dialog))
    desk.wait_gone(program, WINDOW, "连续套打 - 银行支票")
    return sheet


def calibrated_on_every_sheet(desk, upright):
    """The cheque as a 200 × 90 form (upright or sideways) printed from bill entry and in 票据查询's
    连续套打, each under the scheme 10/10 and again after 打印方案 → 修  改 made it 13.5/7. On each road's
    sheet, read where the printer takes it, every word must have moved 3 mm to the right (7 mm
    measured for 10) and 3.5 mm up (13.5 for 10), as the calibration page asks. Bill entry prints on
    A4 (upright, or turned with the form fed sideways); the run on paper of the form's size, 200 mm
    across, in either feed."""
    queue = os.environ["VD_CUPS_QUEUE"]
    program, job = program_printing_on_queue(desk, lambda account: form_200_by_90(account, upright))
    bill = fill_and_save(desk, program)
    frame = desk.main_window(program)
    desk.click(desk.find(program, "push button", "打印", within=bill))
    entry_before = sheet_words(job)
    desk.click(desk.find(program, "menu item", re.compile(r"^编辑"), within=bill))
    desk.click(desk.find(program, "menu item", "退出", within=bill))
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")
    records, grid = desk.open_stored_bills(program, frame)
    run_before = continuous_sheet(desk, program, records, job + 1)
    # The stored-bill window, maximised, covers the main window's navigation strip.
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "退出", within=records, what="the list's 退出"))
    desk.wait_gone(program, "frame", "票据查询 - 银行支票")

    modify_scheme(desk, program, frame, queue, "13.5", "7")
    e2e.check(desk.query("SELECT 顶边距, 左边距 FROM 打印方案表 WHERE 打印机名称=?", (queue,)) == [(13.5, 7)],
              "the scheme stored as 13.5/7")
    e2e.show_library_page(desk, program, frame)
    records, grid = desk.open_stored_bills(program, frame)
    run_after = continuous_sheet(desk, program, records, job + 2)
    desk.double_click(desk.find(program, "table cell", PAYEE, within=grid, what="the cheque's row"))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", what="bill entry on the stored cheque")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    entry_after = sheet_words(job + 3)
    desk.screenshot("printed")

    for (size, _), what in ((entry_before, "bill entry's sheet"), (entry_after, "bill entry's sheet")):
        e2e.check(abs(size[0] - 210) < 1 and abs(size[1] - 297) < 1, f"{what} is A4 upright: {size}")
    for (size, _), what in ((run_before, "the run's sheet"), (run_after, "the run's sheet")):
        e2e.check(abs(size[0] - 200) < 0.5 and abs(size[1] - 90) < 0.5,
                  f"{what} is the form, 200 mm across the printer and 90 along the feed: {size}")
    e2e.check(len(entry_before[1]) >= 6, f"the payee, the date, the amount in figures and words: {entry_before[1]}")
    for (before, after), what in (((entry_before, entry_after), "bill entry's 打印, on its sheet"),
                                  ((run_before, run_after), "连续套打, on its sheet")):
        moves = check_shift(before[1], after[1], 3, -3.5, what)
        print(f"{what} ({before[0][0]:.1f} × {before[0][1]:.1f} mm): {len(moves)} words moved "
              f"{min(m[0] for m in moves):+.2f} to {max(m[0] for m in moves):+.2f} mm right, "
              f"{min(m[1] for m in moves):+.2f} to {max(m[1] for m in moves):+.2f} mm down")
