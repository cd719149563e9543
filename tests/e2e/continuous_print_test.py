# e2e: cups
"""The continuous print road: 票据查询 lists three stored cheques, its 连续套打 opens the dialog with
the template's printer and paper, 预览 composes the run and the preview's 打印 sends it to the cups-pdf
queue as one job of three pages of the cheque's paper (240 × 80 mm). The batch road
(continuous_batch_print_test.py) walks it from the task 批量套打 over the batch rows."""
import os
import re
import subprocess

import vd_e2e as e2e


STORED_BILLS = (("Alpha Co", 100), ("Beta Co", 200), ("Gamma Co", 300))


def road(desk, task, rows):
    """From the main window's task (票据查询 or 批量套打) over the rows of its table to one printed
    job of a page per row."""
    queue = os.environ["VD_CUPS_QUEUE"]
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    table = "票据查询_银行支票" if task == "票据查询" else "批量套打_银行支票"
    for payee, amount in rows:
        e2e.execute_account_set(account, f"INSERT INTO [{table}] (收款人, 金额) VALUES (?, ?)", (payee, amount))
    e2e.execute_account_set(account, "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 10, 10)", (queue,))
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 打印机名称=? WHERE 票据模板名称='银行支票'", (queue,))
    program = desk.start_program(folder)
    frame = desk.login(program)
    desk.click(desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票"))
    desk.click(desk.find(program, None, task, within=frame, what=f"the task {task}"))
    records = desk.find(program, "frame", f"{task} - 银行支票", what="the stored-bill window")
    grid = desk.find(program, None, "fpSpread1", within=records, what="the grid")
    desk.find(program, "table cell", rows[-1][0], within=grid, what="the last row")

    desk.click(desk.find(program, re.compile(r"push button|menu item"), "连续套打", within=records, what="the command 连续套打"))
    dialog = desk.find(program, re.compile(r"dialog|frame"), "连续套打 - 银行支票", what="the continuous printing dialog")
    desk.find(program, "label", re.compile(r"银行支票 - 240 mm X 80 mm"), within=dialog, what="the paper label")
    desk.screenshot("continuous_dialog")
    desk.click(desk.find(program, "push button", "预览", within=dialog))

    preview = desk.find(program, re.compile(r"dialog|frame"), "打印预览 - 连续套打 - 银行支票", what="the preview")
    desk.screenshot("continuous_preview")
    desk.click(desk.find(program, re.compile(r"push button|menu item"), "打印", within=preview, what="the preview's 打印"))
    pdf = e2e.cups_pdf(os.environ["VD_CUPS_JOB"])
    count = len(rows)
    info = subprocess.run(["pdfinfo", "-f", "1", "-l", str(count), pdf], capture_output=True, text=True, check=True,
                          timeout=30).stdout
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    e2e.check(pages and pages.group(1) == str(count), f"one job of {count} pages, not {info}")
    sizes = re.findall(r"^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    e2e.check(len(sizes) == count and all(abs(float(w) / 72 * 25.4 - 240) < 0.5 and abs(float(h) / 72 * 25.4 - 80) < 0.5
                                          for w, h in sizes), f"every page 240 × 80 mm, not {sizes}")


if __name__ == "__main__":
    e2e.run(lambda desk: road(desk, "票据查询", STORED_BILLS))
