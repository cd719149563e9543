"""The cashier's voucher words through the main window: the task 凭证字 of the cashier page opens the
list editor, 转 moves up one place, JZ is added through the input box with real keys, and 确定
writes the new order into the account set."""
import re

import vd_e2e as e2e


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    e2e.show_cashier_page(desk, program, frame)
    desk.click(desk.find(program, None, "凭证字", within=frame, what="the task 凭证字"))
    dialog = desk.find(program, "dialog", "凭证字", what="the voucher-word editor")
    items = desk.find(program, None, "ListBox1", within=dialog, what="the list of voucher words")
    desk.click(desk.find(program, "list item", "转", within=items, what="the item 转"))
    desk.click(desk.find(program, "push button", "上移", within=dialog))
    desk.click(desk.find(program, "push button", "新增", within=dialog))
    ask = desk.find(program, "dialog", "新增", what="the input box")
    desk.click(desk.find(program, "text", None, within=ask, what="the input box's text"))
    desk.type_text("JZ")
    desk.key("Return")
    desk.wait_gone(program, "dialog", "新增")
    desk.find(program, "list item", "JZ", within=items, what="JZ in the list")
    desk.screenshot("cashier_lists")
    desk.click(desk.find(program, "push button", "确定", within=dialog))
    desk.wait_gone(program, "dialog", "凭证字")
    rows = desk.query("SELECT 项目名称 FROM 凭证字 ORDER BY 排序", program=program)
    e2e.check(rows == [("收",), ("转",), ("付",), ("JZ",)], f"the words in their new order, not {rows}")


e2e.run(main)
