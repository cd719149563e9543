"""The designer as a user drives it in the e2e tests: opened from the library's task 票据设计, its
canvas elements picked with a click, its property sheet's rows edited with clicks and keys."""
import os
import re
import struct
import subprocess
import time
import zlib

import vd_e2e as e2e
from system_e2e import box_beside

TEMPLATE = "银行支票"
DESIGNER = "票据设计 - " + TEMPLATE


def caption(text):
    """The sheet's row of an item, named for the item (its caption less the blanks that indent it)."""
    return re.compile("^" + re.escape(text) + "$")


def row(desk, name, columns):
    rows = [r[1:] for r in desk.query(f"SELECT 票据模板名称, {columns} FROM 模板明细表 WHERE 控件名称=?", (name,))
            if r[0] == TEMPLATE]
    e2e.check(len(rows) == 1, f"模板明细表 holds one row of {name}")
    return rows[0]


def _caption_cell(name):
    """A predicate for the caption cell of the row of `name` (a value cell may show the same text:
    关联列名 showing 名称): the cell in the sheet's first column."""
    def match(acc):
        if not name.search(acc.name or ""):
            return False
        try:
            return acc.parent.queryTable().getColumnAtIndex(acc.getIndexInParent()) == 0
        except Exception:  # gone from the bus, or no table: the name decides
            return True
    return match


def _showing(desk, acc):
    try:
        return "showing" in desk.states(acc)
    except Exception:  # gone from the bus
        return False


class Designer:
    def __init__(self, desk, program, frame):
        self.desk, self.program, self.frame = desk, program, frame
        self.window = None

    def open(self):
        desk, program = self.desk, self.program
        desk.click(desk.find(program, None, TEMPLATE, within=self.frame, what="the thumbnail 银行支票"))
        desk.click(desk.find(program, "push button", "票据设计", within=self.frame, what="the task 票据设计"))
        self.window = desk.find(program, None, DESIGNER, timeout=20, what="the designer window")
        return self.window

    def pick(self, name):
        """Clicks an element on the canvas, near its left top corner: its sheet shows."""
        x, y, _w, _h = self.desk.steady_extents(self.desk.find(self.program, None, name, within=self.window))
        self.desk.click((x + 8, y + 8))
        self.item(caption("名称"))

    def sheet(self):
        """The property sheet: the designer's tree view."""
        return self.desk.find(self.program, re.compile("^tree"), None, within=self.window, what="the property sheet")

    def item(self, name):
        """The caption cell of an item's row; a row out of sight is scrolled to with the mouse wheel."""
        desk, program = self.desk, self.program
        what = f"the sheet row {name.pattern}"
        caption_cell = _caption_cell(name)
        try:
            return desk.find(program, "table cell", caption_cell, within=self.sheet(), timeout=3, what=what)
        except e2e.E2EError:
            pass
        sheet = self.sheet()
        x, y, w, h = desk.steady_extents(sheet)
        desk.move((x + w // 2, y + h // 2))

        def in_sight():
            return [cell.name for cell in desk.find_all(program, "table cell", None, within=sheet)]

        def wheel(clicks, button):
            """Turns the wheel; False when the rows in sight stay as they were (the sheet's end)."""
            before = in_sight()
            desk.xdotool("click", "--repeat", clicks, "--delay", 20, button)
            try:
                e2e.wait_until(lambda: in_sight() != before, 2, "the sheet to scroll")
            except e2e.E2EError:
                return False
            last = [None]

            def at_rest():
                now = in_sight()
                same = now == last[0]
                last[0] = now
                return same

            e2e.wait_until(at_rest, 5, "the sheet to come to rest", interval=0.15)
            return True

        wheel(20, 4)  # up to the first row
        for _ in range(40):
            found = desk.find_all(program, "table cell", caption_cell, within=sheet)
            if found:
                return found[0]
            if not wheel(1, 5):
                break
        raise e2e.E2EError(f"{what} is not in the sheet")

    def value_point(self, name):
        """The middle of an item's value cell, right of its caption."""
        x, y, w, h = self.desk.steady_extents(self.item(name))
        return x + w + 40, y + h // 2

    def value_cell(self, item):
        """An item's value cell (the cell that names the item as its description), in sight."""
        self.item(caption(item))
        return self.desk.find(self.program, "table cell", lambda acc: acc.description == item, within=self.sheet(),
                              what=f"the value of {item}")

    def value_of(self, item):
        return self.value_cell(item).name

    def open_editor(self, item):
        """Two clicks on the item's value cell: the first picks the row (it shows selected), the
        second, no double click with the first, opens its editor."""
        desk = self.desk
        first = time.monotonic()
        desk.click(self.value_point(caption(item)))
        e2e.wait_until(lambda: "selected" in desk.states(self.item(caption(item))), 10, f"the row of {item} picked")
        desk.past_double_click(first)
        desk.click(self.value_point(caption(item)))

    def type_into(self, item, text, leave="Return"):
        """Opens the item's editor with two clicks on its value cell and types the text, then the
        key that leaves it (Enter, or Tab, Shift+Tab)."""
        desk = self.desk
        self.open_editor(item)
        desk.key("ctrl+a")
        desk.type_text(text)
        desk.key(leave)

    def pick_entry(self, item, entry):
        """One click on a choice item's value cell drops its list down; the entry is taken (typed)."""
        desk = self.desk
        desk.click(self.value_point(caption(item)))
        e2e.wait_until(lambda: "selected" in desk.states(self.item(caption(item))), 10, f"the row of {item} picked")
        desk.choose_in_list(entry)

    def answer(self, text):
        """The warning that says `text`, answered with a click on OK; the designer stays in front."""
        desk, program = self.desk, self.program
        box = desk.answer(program, text)
        e2e.wait_until(lambda: not _showing(desk, box), 10, "the box to close")
        e2e.check(program.running(), f"the program still runs after “{text}”")
        self.check_in_front()

    def save_answering(self, question, button):
        """保存, its question (a text or regex) answered with `button` (是, 否), then 保存成功！ and
        nothing else; the designer stays in front."""
        desk, program = self.desk, self.program
        desk.click(desk.find(program, "push button", "保存", within=self.window))
        box = desk.message_box(program, question)
        desk.screenshot("the-question")
        desk.click(desk.find(program, "push button", re.compile("^" + button), within=box))
        desk.answer(program, "保存成功")
        self.check_in_front()

    def check_in_front(self):
        """A click on the sheet's 名称 row reaches the sheet: the designer is the window in front."""
        desk = self.desk
        name = self.item(caption("名称"))
        desk.click(name)
        e2e.wait_until(lambda: "selected" in desk.states(self.item(caption("名称"))), 5,
                       "the designer in front, its sheet taking the click")

    def close_by_keys(self):
        """Ctrl+F4, as in any window of the frame."""
        self.desk.key("ctrl+F4")

    def close_by_button(self):
        """The close button at the right end of the maximised window's title bar."""
        self.desk.close_window(self.window)

    def wait_closed(self):
        self.desk.wait_gone(self.program, None, DESIGNER)


def type_font_size(desk, program, size):
    """The font dialog of a font item (its title holds 字体): a click into its size box (the third of
    its text boxes, 字体, 字形, 大小, from the left), Ctrl+A, `size` typed, 确定 clicked. Gives the
    dialog and its size box."""
    dialog = desk.find(program, "dialog", re.compile("字体"), timeout=10, what="the font dialog")
    boxes = e2e.wait_until(lambda: (lambda t: t if len(t) >= 3 else None)(
        sorted(desk.find_all(program, "text", None, within=dialog), key=lambda acc: desk.extents(acc)[0])), 10,
        "the font dialog's three boxes")
    desk.click(boxes[-1])
    desk.key("ctrl+a")
    desk.type_text(str(size))
    e2e.wait_until(lambda: desk.text_of(boxes[-1]) == str(size), 5, f"the size box to show {size}")
    desk.click(desk.find(program, "push button", re.compile("^(确定|OK)"), within=dialog))
    return dialog, boxes[-1]


def payee_shown_12_printed_9(account):
    """The cheque's 收款人 as the 字体 of old left it: 字体 set to 12 pt, 打印字体 where it stood, 9 pt
    (the 字体 of old wrote M字体 alone)."""
    e2e.execute_account_set(account, "UPDATE 模板明细表 SET M字体='Bold=False,Underline=False,Strikethrough=False,"
                                     "Italic=False,Name=宋体,Size=12' WHERE 票据模板名称='银行支票' AND 控件名称='收款人'")


def payee_printed_width(desk, program, job, payee):
    """Bill entry opened on the cheque from the library, `payee` (Chinese characters) typed into 收款人
    and 打印: the width the payee prints, in points, read on job `job`'s page with pdftotext -bbox
    (the sideways cheque's page turned back the way it reads). Bill entry is left by 退出."""
    from cheque_e2e import sideways
    bill = desk.open_template(program, TEMPLATE)
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text(payee)
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = [w for w in sideways(e2e.pdf_words(e2e.cups_pdf(job))) if payee[:2] in w[0]]
    e2e.check(len(words) == 1 and words[0][0] == payee, f"{payee} printed whole on one line: {words}")
    _word, x0, _y0, x1, _y1 = words[0]
    return x1 - x0


def reopened_asking_nothing(designer):
    """The designer opened again on the cheque: a click on 收款人 reaches the canvas (a question in
    front would take it) and nothing asks about its fonts; 退出 closes it without a word."""
    desk, program = designer.desk, designer.program
    designer.open()
    designer.pick("收款人")
    e2e.check(not desk.exists(program, None, re.compile("打印字体与字体不同")), "nothing asked at the next opening")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    designer.wait_closed()


def new_template(desk, program, frame, name):
    """The task 新建票据, the name typed into its input box; gives the dialog "新建票据 - name"."""
    desk.click(desk.find(program, "push button", "新建票据", within=frame, what="the task 新建票据"))
    desk.input_box(program, "票据名称：")
    desk.type_text(name)
    desk.key("Return")
    return desk.find(program, "dialog", "新建票据 - " + name, what="the dialog 新建票据 - " + name)


def picture_path_box(desk, program, dialog):
    """The box of the picture's path in the template properties dialog: under the option
    图片  文件路径：, above 嵌入."""
    _x, top, _w, h = desk.steady_extents(desk.find(program, "radio button", re.compile("^图片"), within=dialog))
    _x, bottom, _w, _h = desk.steady_extents(desk.find(program, "check box", "嵌入", within=dialog))
    return e2e.wait_until(lambda: next((t for t in desk.find_all(program, "text", None, within=dialog)
                                        if top + h <= desk.extents(t)[1] < bottom), None), 10, "the picture's path box")


def choose_size(desk, program, size):
    """The font dialog 选择字体: its size box (the third text box, below 大小) takes `size`, 确定."""
    type_font_size(desk, program, size)
    desk.wait_gone(program, "dialog", re.compile("字体"))


def drag(desk, start, end):
    """A press at `start`, the pointer moved in steps, a release at `end` (screen points)."""
    desk.move(start)
    desk.xdotool("mousedown", 1)
    try:
        for i in range(1, 11):
            desk.xdotool("mousemove", start[0] + (end[0] - start[0]) * i // 10, start[1] + (end[1] - start[1]) * i // 10)
    finally:
        desk.xdotool("mouseup", 1)


def grey_png(width, height, row, dpi):
    """A grey PNG stating `dpi`, as scanners save forms: `row(y)` gives each line's bytes (0 black, 255 white)."""
    raw = b"".join(b"\x00" + row(y) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    dots_per_metre = round(dpi / 0.0254)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"pHYs", struct.pack(">IIB", dots_per_metre, dots_per_metre, 1))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def new_template_on_scan(desk, program, frame, name, path, zoom, canvas):
    """新建票据 `name` with the scan at `path`: 缩放 shows `zoom`, 确定 opens the designer; gives the
    designer and the top left corner of its canvas, `canvas` pixels (width, height)."""
    dialog = new_template(desk, program, frame, name)
    desk.click(picture_path_box(desk, program, dialog))
    desk.type_text(path)
    box = box_beside(desk, program, dialog, "缩放：")
    e2e.wait_until(lambda: desk.text_of(box) == str(zoom), 10,
                   lambda: f"缩放 to show the page at its printed size, {zoom} %, not {desk.text_of(box)}")
    desk.screenshot("new-template")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "新建票据 - " + name)
    designer = Designer(desk, program, frame)
    designer.window = desk.find(program, None, "票据设计 - " + name, timeout=20, what="the designer of " + name)
    page = e2e.wait_until(lambda: next((acc for acc in desk.find_all(program, "filler", None, within=designer.window)
                                        if desk.extents(acc)[2:] == tuple(canvas)), None), 10, "the page on the canvas")
    x, y, _w, _h = desk.steady_extents(page)
    return designer, (x, y)


def start_with_scan(desk, scan):
    """The program on a new account set whose default printer is the test's queue (a scheme that
    shifts nothing), the scan's bytes saved beside it; gives the program, its frame, the print job
    to read and the scan's path."""
    queue = e2e.cups_text_queue(os.environ["VD_CUPS_QUEUE"])
    # A new template names no printer: it prints on the default one.
    subprocess.run(["lpadmin", "-d", queue], check=True, timeout=20, capture_output=True)
    folder = desk.make_program_folder()
    e2e.execute_account_set(e2e.account_set_of(folder),
                            "INSERT INTO 打印方案表 (打印机名称, 默认, 顶边距, 左边距) VALUES (?, -1, 0, 0)", (queue,))
    path = os.path.join(folder, "scan-300dpi.png")
    with open(path, "wb") as f:
        f.write(scan)
    program = desk.start_program(folder)
    job = int(os.environ["VD_CUPS_JOB"])
    return program, desk.login(program), job, path
