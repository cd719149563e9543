# e2e: cups
"""The print schemes of the system page: 打印方案 → 添  加 walks the wizard, picks the cups queue,
prints the calibration page (an A4 PDF with its measuring lines' texts), takes the margins typed
and stores the scheme as the default; a second scheme becomes the default, then the first is made
the default again from the list's menu; 修  改 changes its margins; 删  除 removes a scheme after the
question."""
import os
import re
import subprocess

import vd_e2e as e2e
from system_e2e import queues, scheme_wizard_to_distances, system_item

SCHEMES = "SELECT 打印机名称, 默认, 顶边距, 左边距 FROM 打印方案表 ORDER BY 打印机名称"


def defaults(desk):
    """Which scheme is the default, by printer."""
    return {name: bool(default) for name, default, *_ in desk.query(SCHEMES)}


def add_scheme(desk, program, schemes, queue, top, left, test_job=None):
    """Walks the 添加打印方案 wizard for `queue` with the margins typed; prints the calibration page
    when `test_job` is given and gives its PDF."""
    wizard, pdf = scheme_wizard_to_distances(desk, program, schemes, queue, test_job)
    finish = desk.find(program, "push button", "完成", within=wizard)
    for caption, value in (("顶边距(mm)：", top), ("左边距(mm)：", left)):
        desk.click(desk.find(program, "text", caption, within=wizard))
        desk.key("ctrl+a", "BackSpace")
        desk.type_text(value)
    desk.click(finish)
    desk.wait_gone(program, "dialog", "添加打印方案")
    desk.find(program, "table cell", queue, within=schemes, what=f"the scheme {queue} in the list")
    return pdf


def main(desk):
    queue = e2e.cups_text_queue(os.environ["VD_CUPS_QUEUE"])
    other = next(name for name in queues() if name != queue)
    program = desk.start_program()
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    schemes = system_item(desk, program, frame, "打印方案", "打印方案")
    e2e.check(not desk.find_all(program, "table cell", None, within=schemes), "a new account set has no scheme")

    pdf = add_scheme(desk, program, schemes, queue, "4.5", "3", test_job=int(os.environ["VD_CUPS_JOB"]))
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, timeout=20).stdout
    size = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info)
    e2e.check(size and abs(float(size.group(1)) - 595.3) < 2 and abs(float(size.group(2)) - 841.9) < 2,
              f"the calibration page is A4: {info}")
    text = e2e.pdf_text(pdf)
    e2e.check("测量顶边距校准线" in text and "测量左边距校准线" in text, f"the calibration page explains its lines: {text}")
    e2e.check(desk.query(SCHEMES) == [(queue, -1, 4.5, 3)], f"the scheme stored as the default: {desk.query(SCHEMES)}")

    add_scheme(desk, program, schemes, other, "2", "1.5")
    e2e.check(defaults(desk) == {queue: False, other: True}, f"the newest scheme is the default: {desk.query(SCHEMES)}")
    # Back in the list, its first scheme is selected and its margins shown.
    e2e.wait_until(lambda: desk.exists(program, "label", "4.5mm", within=schemes)
                   and desk.exists(program, "label", "3mm", within=schemes), 5, "the first scheme's margins shown")

    first = desk.find(program, "table cell", queue, within=schemes)
    desk.click(first)
    desk.click(first, button=3)
    # The list's menu opens at the pointer with its one item, 设置为默认打印方案, at the top. Qt does
    # not put a menu opened this way on the accessibility bus: the item is clicked where it shows.
    x, y = desk.pointer()
    desk.click((x + 40, y + 10))
    e2e.wait_until(lambda: defaults(desk) == {queue: True, other: False}, 5, "the first scheme to become the default again")

    # 修  改 takes the margins the list shows for the clicked scheme; the default stays.
    desk.click(first)
    e2e.wait_until(lambda: desk.exists(program, "label", "4.5mm", within=schemes), 5, "the list to show 4.5mm")
    desk.click(desk.find(program, "push button", "修  改", within=schemes))
    wizard = desk.find(program, "dialog", "修改打印方案")
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    for _page in range(4):
        desk.click(next_step)
    top = desk.find(program, "text", "顶边距(mm)：", within=wizard)
    e2e.wait_for_value(lambda: (desk.text_of(top), desk.text_of(desk.find(program, "text", "左边距(mm)：", within=wizard))),
                       ("4.5", "3"), 10, "the wizard showing the scheme's margins")
    desk.click(top)
    desk.key("ctrl+a", "BackSpace")
    desk.type_text("5.2")
    desk.click(desk.find(program, "push button", "完成", within=wizard))
    desk.wait_gone(program, "dialog", "修改打印方案")
    rows = desk.query(SCHEMES)
    e2e.check(rows == [(other, 0, 2, 1.5), (queue, -1, 5.2, 3)], f"the modified scheme keeps its default: {rows}")

    desk.click(desk.find(program, "table cell", other, within=schemes))
    desk.click(desk.find(program, "push button", "删  除", within=schemes))
    desk.answer(program, f'确定删除"{other}"打印方案吗？')
    e2e.wait_until(lambda: [row[0] for row in desk.query(SCHEMES)] == [queue], 5, f"the scheme {other} to go")
    desk.wait_gone(program, "table cell", other, within=schemes)


e2e.run(main)
