"""Steps of the tests of the account set's file: every row of a set, a .PIB backup written or
unpacked as 账套备份 writes it, a path typed into a file dialog."""
import re
import struct
import zlib

import vd_e2e as e2e
from system_e2e import system_item

COMPANY = "SELECT 单位名称 FROM 账套设置"


def all_rows(path):
    """Every row of every table of an account set, by table."""
    tables = [name for (name,) in e2e.query_account_set(
        path, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name")]
    return {table: e2e.query_account_set(path, f"SELECT * FROM [{table}] ORDER BY 1") for table in tables}


def unpacked(backup, target):
    """Writes the account set a .PIB file holds (its length, then one zlib stream) to `target`."""
    with open(backup, "rb") as f:
        data = f.read()
    e2e.check(len(data) > 4, f"the backup {backup} holds data")
    (length,) = struct.unpack("<i", data[:4])
    body = zlib.decompress(data[4:])
    e2e.check(len(body) == length, f"the backup's stream gives its {length} bytes, not {len(body)}")
    with open(target, "wb") as f:
        f.write(body)
    return target


def type_file_name(desk, program, title, button, path):
    """Types `path` into the name box of the file dialog `title` (the one with the button
    `button`) and presses Enter; gives the dialog."""
    dialog = desk.find(program, "dialog", lambda acc: acc.name == title and desk.exists(
        program, "push button", re.compile("^" + button), within=acc), what=f"the file dialog {title}")
    desk.click(desk.find(program, "text", re.compile("^文件名"), within=dialog))
    desk.key("ctrl+a", "BackSpace")
    desk.type_text(path)
    desk.key("Return")
    return dialog


def file_dialog(desk, program, title, button, path):
    """Takes `path` in the file dialog `title` (type_file_name) and waits for it to close."""
    dialog = type_file_name(desk, program, title, button, path)
    desk.wait_gone(program, "dialog", title)
    return dialog


def replace_file(desk, program, title, button, path):
    """Takes the existing file `path` in the file dialog `title`: 是 to the question whether to
    replace it, then waits for the dialog to close."""
    type_file_name(desk, program, title, button, path)
    desk.answer(program, "已存在", button=re.compile(r"^是"))
    desk.wait_gone(program, "dialog", title)


def backup_of(path, target, damaged=False):
    """A .PIB file of the account set `path`, as 账套备份 writes it; `damaged` cuts its stream short."""
    with open(path, "rb") as f:
        data = f.read()
    stream = zlib.compress(data, 2)
    with open(target, "wb") as f:
        f.write(struct.pack("<i", len(data)) + (stream[:len(stream) // 2] if damaged else stream))
    return target


def choose_backup(desk, program, frame, backup):
    """账套恢复 with `backup` chosen; gives the 恢复到... dialog and the name it proposes."""
    system_item(desk, program, frame, "账套恢复", "选择备份账套")
    file_dialog(desk, program, "选择备份账套", "打开", backup)
    dialog = desk.find(program, "dialog", lambda acc: acc.name == "恢复到..." and desk.exists(
        program, "push button", re.compile("^保存"), within=acc), what="the dialog 恢复到...")
    name = desk.find(program, "text", re.compile("^文件名"), within=dialog)
    return dialog, e2e.wait_until(lambda: desk.text_of(name), 5, "the proposed target")


def back_up(desk, program, frame, backup):
    """账套备份 into `backup`, from the system page already shown, until 备份成功！ is answered."""
    system_item(desk, program, frame, "账套备份", "账套备份")
    file_dialog(desk, program, "账套备份", "保存", backup)
    desk.answer(program, "备份成功！")
