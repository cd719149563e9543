"""Steps of bill management: a template put under it from the main window's task 新建票据账户, and
numbers registered in its ledger through 号码登记."""
import re

import vd_e2e as e2e

ITEM = re.compile(r"list item|menu item|table cell")


def new_bill_account(desk, program, frame, template, screenshot=None):
    """新建票据账户 of `template` from the management page, its date element left as offered."""
    e2e.show_management_page(desk, program, frame)
    desk.click(desk.find(program, None, "新建票据账户", within=frame, what="the task 新建票据账户"))
    dialog = desk.find(program, "dialog", "新建票据账户", what="the bill account dialog")
    desk.click(desk.find(program, "combo box", "票据模板名称", within=dialog, what="the template list"))
    desk.click(desk.find(program, ITEM, template, what=f"{template} in the template list"))
    days = desk.find(program, "text", "到期提醒日期", within=dialog, what="the reminder days")
    e2e.wait_until(lambda: "enabled" in desk.states(days), 10, "the reminder days enabled by the date element")
    if screenshot:
        desk.screenshot(screenshot)
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "新建票据账户")


def register_numbers(desk, program, ledger, template, first, count, screenshot=None):
    """号码登记 of `count` forms from the number `first` in the ledger of `template`."""
    desk.click(desk.find(program, "push button", "号码登记", within=ledger, what="the button 号码登记"))
    registration = desk.find(program, "dialog", f"票据登记 - {template}", what="the registration dialog")
    desk.click(desk.find(program, "text", "起始号码", within=registration))
    desk.type_text(first)
    forms = desk.find(program, "text", "票据张数", within=registration)
    desk.click(forms)
    desk.key("ctrl+a")
    desk.type_text(str(count))
    e2e.wait_until(lambda: desk.text_of(forms) == str(count), 10, f"{count} forms, not {desk.text_of(forms)!r}")
    if screenshot:
        desk.screenshot(screenshot)
    desk.click(desk.find(program, "push button", "确  定", within=registration))
    desk.wait_gone(program, "dialog", f"票据登记 - {template}")
