"""A new user designs the sample cheque in a maximised frame: the property sheet's captions read
whole, a width the sheet refuses ("1e12") is answered with a click on OK and changes nothing while
the designer stays in front, and the saved template keeps its rows."""
import re
import time

import vd_e2e as e2e

TEMPLATE = "银行支票"
DESIGNER = "票据设计 - " + TEMPLATE
# Where the sample's elements lie on the canvas (pixels from its left top).
CANVAS = {"收款人": (150, 104), "金额": (600, 140)}


def caption(text):
    """The sheet's row of an item: its caption, shown with blanks in front."""
    return re.compile(r"^\s*" + re.escape(text) + r"$")


def row(desk, name, columns):
    rows = [r[1:] for r in desk.query(f"SELECT 票据模板名称, {columns} FROM 模板明细表 WHERE 控件名称=?", (name,))
            if r[0] == TEMPLATE]
    e2e.check(len(rows) == 1, f"模板明细表 holds one row of {name}")
    return rows[0]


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

    def canvas_point(self, x, y):
        """A canvas pixel on the screen, from where the payee's element shows."""
        payee = self.desk.extents(self.desk.find(self.program, None, "收款人", within=self.window))
        return payee[0] - CANVAS["收款人"][0] + x, payee[1] - CANVAS["收款人"][1] + y

    def pick(self, name):
        """Clicks an element on the canvas: its sheet shows."""
        x, y = CANVAS[name]
        self.desk.click(self.canvas_point(x + 8, y + 8))
        self.item(caption("名称"))

    def item(self, name):
        return self.desk.find(self.program, None, name, within=self.window, what=f"the sheet row {name.pattern}")

    def value_point(self, name):
        """The middle of an item's value cell, right of its caption."""
        x, y, w, h = self.desk.extents(self.item(name))
        return x + w + 40, y + h // 2

    def open_editor(self, item):
        """Two clicks on the item's value cell: the first picks the row, the second opens its editor."""
        desk = self.desk
        desk.click(self.value_point(caption(item)))
        time.sleep(0.6)  # not a double click
        desk.click(self.value_point(caption(item)))

    def type_into(self, item, text):
        """Opens the item's editor with two clicks on its value cell and types the text and Enter."""
        desk = self.desk
        self.open_editor(item)
        desk.key("ctrl+a")
        desk.type_text(text)
        desk.key("Return")

    def answer(self, text):
        """The warning that says `text`, answered with a click on OK; the designer stays in front."""
        desk, program = self.desk, self.program
        desk.answer(program, text)
        e2e.wait_until(lambda: not desk.exists(program, None, re.compile(re.escape(text))), 10, "the box to close")
        e2e.check(program.running(), f"the program still runs after “{text}”")
        self.check_in_front()

    def check_in_front(self):
        """A click on the sheet's 名称 row reaches the sheet: the designer is the window in front."""
        desk = self.desk
        name = self.item(caption("名称"))
        desk.click(name)
        e2e.wait_until(lambda: "selected" in desk.states(self.item(caption("名称"))), 5,
                       "the designer in front, its sheet taking the click")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    # The frame opens maximised.
    e2e.wait_until(lambda: desk.extents(frame)[2] >= 1270, 10, "the maximised frame")
    designer = Designer(desk, program, frame)
    designer.open()
    payee_before = row(desk, "收款人", "M左边距, M顶边距, M宽度, M高度")
    money_before = row(desk, "金额", "MT3, MT4")

    # Every caption reads whole: each row is at least as wide as its characters.
    designer.pick("金额")
    first = designer.item(caption("名称"))
    values_left = designer.value_point(caption("名称"))[0] - 40
    captions = [acc for acc in desk.find_all(program, first.getRoleName(), re.compile(r"^\s*\S+$"), within=designer.window)
                if desk.extents(acc)[0] < values_left and desk.extents(acc)[0] >= desk.extents(first)[0] - 40]
    e2e.check(len(captions) >= 10, f"the sheet of 金额 shows its rows ({len(captions)})")
    for acc in captions:
        text = acc.name.strip()
        e2e.check(desk.extents(acc)[2] >= 11 * len(text), f"the caption {text} shows whole ({desk.extents(acc)})")
    e2e.check(any(acc.name.strip() == "最低位" for acc in captions), "the sheet of 金额 shows 最低位")
    desk.screenshot("sheet-of-money")

    # A width the cell cannot hold: a message, answered by a click, and the old width.
    designer.pick("收款人")
    designer.type_into("宽度", "1e12")
    designer.answer("“宽度”只能是")
    e2e.check(desk.find_all(program, None, str(payee_before[2]), within=designer.window) != [],
              "宽度 shows the old width")

    # Saved: the rows in 模板明细表 are as they were.
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    time.sleep(1)
    e2e.check(row(desk, "收款人", "M左边距, M顶边距, M宽度, M高度") == payee_before, "收款人 keeps its geometry")
    e2e.check(row(desk, "金额", "MT3, MT4") == money_before, "金额 keeps its digits")
    desk.screenshot("saved")


e2e.run(main)
