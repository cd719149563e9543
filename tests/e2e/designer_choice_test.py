"""A choice of the designer's property sheet is set as in any list, quickly with the mouse and with
the keys: 连续编号 for a text box's 分类 by one click on its value cell and the entry taken from the
list that drops down; for a second text box by F4 on its row, Down eight times and Enter, the list
staying open from the first step to the last. Both are stored when the template is saved."""
import time

import vd_e2e as e2e
from designer_e2e import Designer, TEMPLATE, caption, row

ELEMENTS = ("编号甲", "编号乙")  # text boxes of the kind 文本 (MT1 0), the first entry of 分类


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    for place, name in enumerate(ELEMENTS):
        e2e.execute_account_set(account, "INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, "
                                         "M高度, MT1) VALUES (?, ?, '编辑框', ?, 205, 120, 24, '0')",
                                (TEMPLATE, name, 150 + 200 * place))
    program = desk.start_program(folder)
    frame = desk.login(program)
    designer = Designer(desk, program, frame)
    designer.open()

    # The mouse: one click drops the list of 分类 down, and the entry is taken from it.
    designer.pick("编号甲")
    e2e.check(designer.value_of("分类") == "文本", f"编号甲 starts as 文本, not {designer.value_of('分类')!r}")
    first = time.monotonic()
    desk.click(designer.value_point(caption("分类")))
    desk.choose_in_list("连续编号")
    e2e.wait_until(lambda: designer.value_of("分类") == "连续编号", 5, "分类 of 编号甲 to show 连续编号 after one click")
    desk.past_double_click(first)

    # The keys: F4 on the row drops the list down; the arrows step in it and Enter takes the entry.
    designer.pick("编号乙")
    desk.click(designer.item(caption("分类")))
    e2e.wait_until(lambda: "selected" in desk.states(designer.item(caption("分类"))), 5, "the row of 分类 picked")
    desk.key("F4")
    desk.key(*(["Down"] * 8))
    desk.key("Return")
    e2e.wait_until(lambda: designer.value_of("分类") == "连续编号", 5, "分类 of 编号乙 to show 连续编号 after F4, Down, Enter")
    desk.screenshot("serial-number-set")

    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    for name in ELEMENTS:
        e2e.check(row(desk, name, "MT1") == ("10",), f"{name} stored as 连续编号 (MT1 10), not {row(desk, name, 'MT1')}")


e2e.run(main)
