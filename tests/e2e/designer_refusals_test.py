"""The sheet's refusals as a user meets them: a value picked with the mouse from an item's drop-down
list, or typed into it and taken with Enter, Tab or Shift+Tab, that the item refuses gives its message, answered with
a click; the program goes on, the designer stays in front, the row keeps its value, also once saved
and when the designer is opened again."""
import re

import vd_e2e as e2e
from designer_e2e import Designer, TEMPLATE, row

CUSTOMERS = "客户"
ELEMENTS = [  # 控件名称, kind, left, top, width, height, more columns
    ("标签甲", "标签", 150, 205, 100, 24, {}),
    ("检查框甲", "检查框", 280, 205, 24, 24, {}),
    ("条码甲", "二维码", 400, 200, 140, 44, {"MT1": 1, "M预置数据": "6901234567892"}),
    ("树形甲", "下拉框", 620, 215, 150, 24,
     {"MT1": 0, "MT9": 1, "关联表名": CUSTOMERS, "关联列名": "名称", "MT10": "编号"}),
]
# element, item, how (typed and Enter, Tab or shift+Tab, or picked), entry, message, the row's column that must not change, and
# the item's text until the sheet is built again (None: what it showed before)
REFUSALS = [
    ("标签甲", "文字方向", "typed", "abc", "类型不匹配", "MT12", None),
    ("金额", "最低位", "picked", "元", "最高位不能低于最低位！", "MT4", None),
    ("树形甲", "根目录", "picked", "名称", "关联列名和根目录不能同一列！", "MT10", None),
    ("条码甲", "样式", "picked", "EAN-8", "需输入7位数字", "MT3", None),
    # The check marks' item keeps the refused text (the row does not).
    ("检查框甲", "类型", "typed", "√", "类型只能必须为两个或三个字符！", "MT1", "√"),
    ("金额", "预置数据", "typed", "abc", "预置数据必须为数字格式！", "M预置数据", None),
    ("金额", "预置数据", "Tab", "abc", "预置数据必须为数字格式！", "M预置数据", None),
    ("金额", "预置数据", "shift+Tab", "abc", "预置数据必须为数字格式！", "M预置数据", None),
]


def add_elements(account):
    for name, kind, left, top, width, height, more in ELEMENTS:
        columns = {"票据模板名称": TEMPLATE, "控件名称": name, "M控件类型": kind, "M左边距": left, "M顶边距": top,
                   "M宽度": width, "M高度": height, **more}
        e2e.execute_account_set(account, f"INSERT INTO 模板明细表 ({', '.join(columns)}) VALUES "
                                         f"({', '.join('?' * len(columns))})", tuple(columns.values()))
    # The linked data table's columns, which the tree's 根目录 offers.
    for column in ("名称", "编号"):
        e2e.execute_account_set(account, "INSERT INTO 资料总表 (表名, 列名) VALUES (?, ?)", (CUSTOMERS, column))


def main(desk):
    folder = desk.make_program_folder()
    add_elements(e2e.account_set_of(folder))
    program = desk.start_program(folder)
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()

    # 最高位 角 is taken (above 分); then 最低位 元 would lie above it.
    designer.pick("金额")
    designer.pick_entry("最高位", "角")
    e2e.wait_until(lambda: designer.value_of("最高位") == "角", 5, "最高位 to show 角")

    kept, sheet_shows = {}, {}
    for element, item, how, entry, message, column, shown_after in REFUSALS:
        designer.pick(element)
        kept[element, column] = row(desk, element, column)
        shown = designer.value_of(item)
        if how == "typed":
            designer.type_into(item, entry)
        elif how in ("Tab", "shift+Tab"):
            designer.type_into(item, entry, leave=how)
        else:
            designer.pick_entry(item, entry)
        designer.answer(message)
        e2e.check(row(desk, element, column) == kept[element, column], f"{element}'s {column} is unchanged")
        designer.pick(element)
        expected = shown if shown_after is None else shown_after
        e2e.check(designer.value_of(item) == expected,
                  f"{element}'s {item} shows {expected!r}, not {designer.value_of(item)!r}")
        sheet_shows[element, item] = shown
    desk.screenshot("after-the-refusals")

    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    for (element, column), value in kept.items():
        e2e.check(row(desk, element, column) == value, f"the saved {element} keeps its {column}")

    # Closed and opened again: the sheet shows what was there before the refusals.
    designer.close_by_keys()
    designer.wait_closed()
    designer.open()
    for (element, item), shown in sheet_shows.items():
        designer.pick(element)
        e2e.check(designer.value_of(item) == shown, f"reopened, {element}'s {item} shows {shown!r}")


# Five refusals, each with a sheet rebuilt and searched: more than the usual 100 s on a loaded machine.
e2e.run(main, timeout=280)
