"""The folder order dialog's main road: 新建票夹 makes a second folder through its input box, 重排票夹
lists both, the new one picked and moved up with ↑, 确  定 stores the order in 票据种类表.排序 and
the main window's folder tabs follow it, showing the picked folder."""
import vd_e2e as e2e

NEW_FOLDER = "往来票据"


def tabs_on_screen(desk, program, frame):
    """The folder tabs' names from left to right."""
    tabs = desk.find_all(program, "page tab", None, within=frame)
    return [t.name for t in sorted(tabs, key=lambda t: desk.extents(t)[0])]


def listed(desk, program, dialog):
    """The entries of the dialog's list from top to bottom."""
    items = desk.find_all(program, "list item", None, within=dialog)
    return [i.name for i in sorted(items, key=lambda i: desk.extents(i)[1])]


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    e2e.check(tabs_on_screen(desk, program, frame) == ["常用票据"], "the first account set's one folder tab")

    desk.click(desk.find(program, None, "新建票夹", within=frame, what="the task 新建票夹"))
    desk.input_box(program, "新增票夹名称：")
    desk.type_text(NEW_FOLDER)
    desk.key("Return")
    desk.wait_gone(program, "label", "新增票夹名称：")
    desk.find(program, "page tab", NEW_FOLDER, within=frame, what="the new folder's tab")
    e2e.check(tabs_on_screen(desk, program, frame) == ["常用票据", NEW_FOLDER], "the new folder's tab last")
    rows = desk.query("SELECT 票据种类 FROM 票据种类表 ORDER BY 排序", program=program)
    e2e.check(rows == [("常用票据",), (NEW_FOLDER,)], f"the new folder stored after the first, not {rows}")

    # Back on the first folder, whose thumbnails show.
    desk.click(desk.find(program, "page tab", "常用票据", within=frame))
    desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票")

    desk.click(desk.find(program, None, "重排票夹", within=frame, what="the task 重排票夹"))
    dialog = desk.find(program, "dialog", "重排票夹", what="the folder order dialog")
    desk.find(program, "list item", NEW_FOLDER, within=dialog, what="the new folder listed")
    e2e.check(listed(desk, program, dialog) == ["常用票据", NEW_FOLDER], "the folders listed in their stored order")
    up = desk.find(program, "push button", "↑", within=dialog)
    e2e.check("enabled" not in desk.states(up), "↑ disabled while nothing is picked")
    desk.click(desk.find(program, "list item", NEW_FOLDER, within=dialog))
    e2e.wait_until(lambda: "enabled" in desk.states(up), 5, "↑ enabled for the last entry")
    desk.click(up)
    e2e.wait_until(lambda: listed(desk, program, dialog) == [NEW_FOLDER, "常用票据"], 5, "the new folder moved up")
    e2e.check("enabled" not in desk.states(up), "↑ disabled on the first entry")
    desk.screenshot("folder_order_moved")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "重排票夹")

    rows = desk.query("SELECT 票据种类, 排序 FROM 票据种类表 ORDER BY 排序", program=program)
    e2e.check(rows == [(NEW_FOLDER, 0), ("常用票据", 1)], f"the new order stored, not {rows}")
    e2e.wait_until(lambda: tabs_on_screen(desk, program, frame) == [NEW_FOLDER, "常用票据"], 10,
                   "the folder tabs in the new order")
    # The folder picked in the dialog is the one shown: its thumbnails, none, in place of 常用票据's.
    desk.wait_gone(program, None, "银行支票", within=frame)
    desk.screenshot("folder_order_tabs")


e2e.run(main)
