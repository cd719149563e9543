"""Qt's own dialogs speak Chinese on a desktop set to English: the login window's file dialog (its
buttons, column titles, the kind of a folder, dates and times) shows no English word."""
import re

import vd_e2e as e2e
from system_e2e import click_account_folder_button

ENGLISH_WORD = re.compile(r"[A-Za-z]{2,}")


def main(desk):
    program = desk.start_program(env={"LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8", "LANGUAGE": "en_US:en"})
    login = desk.find(program, "dialog", "TavrixVantrel", timeout=30, what="the login window")
    click_account_folder_button(desk, program, login)
    files = desk.find(program, "dialog", "打开", what="the file dialog titled 打开")

    headers = [acc.name for acc in desk.find_all(program, "table column header", None, within=files)]
    e2e.check(headers and not any(ENGLISH_WORD.search(h) for h in headers), f"Chinese column titles: {headers}")
    cells = desk.find_all(program, "table cell", None, within=files)
    rows = [[c.name for c in cells[i:i + len(headers)]] for i in range(0, len(cells), len(headers))]
    folders = [row for row in rows if row[0] == "Bin"]
    e2e.check(folders and folders[0][2] == "文件夹", f"the folder Bin is of the kind 文件夹: {rows}")
    for row in rows:
        e2e.check(re.fullmatch(r"\d{4}/\d{1,2}/\d{1,2} \d{1,2}:\d{2}", row[3]), f"a Chinese date and time: {row}")
        e2e.check(not ENGLISH_WORD.search(row[2]) or "P16" in row[0], f"a Chinese kind: {row}")
    # Every caption (not the names of files, folders and the filter, which are the user's own).
    own = {"combo box", "list item", "table cell"}
    captions = [(acc.getRoleName(), acc.name) for acc in desk.find_all(program, None, None, within=files)
                if acc.getRoleName() not in own and acc.name]
    english = [c for c in captions if ENGLISH_WORD.search(c[1])]
    e2e.check(not english, f"no English caption in the file dialog: {english}")
    desk.screenshot("file-dialog")
    desk.click(desk.find(program, "push button", "取消", within=files))
    desk.wait_gone(program, "dialog", "打开")


e2e.run(main)
