"""A new template through the template properties dialog: 新建票据 asks for the name, the dialog
"新建票据 - 收据" refuses on Enter a picture background without a picture, takes a blank page of
200 x 100 mm typed into its boxes, and 确  定 writes the row in the current folder with the
template's two tables; the designer opens on the new template, its 模板属性 shows the stored size
and a new width typed there is stored and narrows the canvas, and the library shows the new
thumbnail. A second new template left with 取  消 is saved by 是 of the closing question, and the
designer opens on it. A third, on an A4 form scanned at 300 dpi, takes the scan's size on paper."""
import os
import re

import vd_e2e as e2e
from designer_e2e import new_template, picture_path_box
from system_e2e import box_beside
from template_file_e2e import scanned_bmp

NAME = "收据"
FOLDER = "常用票据"  # the first account set's one folder
NEW_DIALOG = "新建票据 - " + NAME
SECOND = "收据二"
THIRD = "扫描收据"
DESIGNER = "票据设计 - " + NAME
PROPERTIES = "模板属性 - " + NAME


def retype(desk, program, dialog, caption, text):
    """Clicks the box beside `caption`, selects its text and types over it (each key a number the
    dialog takes at once, so the box never holds a text it refuses)."""
    box = box_beside(desk, program, dialog, caption)
    desk.click(box)
    desk.key("ctrl+a")
    desk.type_text(text)
    e2e.wait_until(lambda: desk.text_of(box) == text, 5, f"{caption} showing {text}")


def stored_row(desk, name=NAME):
    rows = desk.query("SELECT 票据种类, 页宽, 页高, 空白背景, 背景颜色, 缩放背景 FROM 票据模板表 WHERE 票据模板名称=?",
                      (name,))
    e2e.check(len(rows) <= 1, f"one row of {name}")
    return rows[0] if rows else None


def wait_for_page(desk, program, designer, width_mm, height_mm):
    """The canvas shows the blank page at 4 pixels a millimetre: a panel of that size."""
    size = (4 * width_mm, 4 * height_mm)
    e2e.wait_until(lambda: any(desk.extents(acc)[2:] == size for acc in desk.find_all(program, "filler", None,
                                                                                         within=designer)),
                   10, f"a page of {size[0]} x {size[1]} pixels on the canvas")


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)

    dialog = new_template(desk, program, frame, NAME)
    e2e.check(desk.text_of(box_beside(desk, program, dialog, "页宽：")) == "0", "a new template starts at 页宽 0")

    retype(desk, program, dialog, "页宽：", "200")
    retype(desk, program, dialog, "页高：", "100")
    ok = desk.find(program, "push button", "确  定", within=dialog)

    # Enter after the height confirms (no file dialog opens): in picture mode with 嵌入 ticked and
    # no picture chosen that is refused, and nothing is written.
    desk.key("Return")
    desk.answer(program, "背景图片不能为空！")
    e2e.check(stored_row(desk) is None, "a refused save writes no row")
    e2e.check(desk.exists(program, "dialog", NEW_DIALOG), "the dialog stays open after the refusal")

    desk.click(desk.find(program, "radio button", re.compile("^空白"), within=dialog))
    desk.screenshot("new-template")
    desk.click(ok)
    desk.wait_gone(program, "dialog", NEW_DIALOG)
    e2e.check(stored_row(desk) == (FOLDER, 200, 100, -1, 16777215, 100),
              f"the row of the new blank template in {FOLDER}, not {stored_row(desk)}")
    tables = desk.query("SELECT name FROM sqlite_master WHERE type='table' AND name IN (?, ?) ORDER BY name",
                        ("票据查询_" + NAME, "批量套打_" + NAME))
    e2e.check(sorted(t for (t,) in tables) == sorted(["票据查询_" + NAME, "批量套打_" + NAME]),
              f"the stored-bill and batch tables of {NAME}: {tables}")

    # The designer opens on the new template; 模板属性 shows and changes the stored size.
    designer = desk.find(program, None, DESIGNER, timeout=20, what="the designer of the new template")
    wait_for_page(desk, program, designer, 200, 100)
    desk.screenshot("designer")
    desk.click(desk.find(program, "push button", "模板属性", within=designer, what="the tool 模板属性"))
    properties = desk.find(program, "dialog", PROPERTIES, what="the dialog " + PROPERTIES)
    e2e.check(desk.text_of(box_beside(desk, program, properties, "页宽：")) == "200", "模板属性 shows the stored 页宽")
    e2e.check(desk.text_of(box_beside(desk, program, properties, "页高：")) == "100", "模板属性 shows the stored 页高")
    e2e.check("checked" in desk.states(desk.find(program, "radio button", re.compile("^空白"), within=properties)),
              "模板属性 shows the blank background")
    retype(desk, program, properties, "页宽：", "150")
    desk.click(desk.find(program, "push button", "确  定", within=properties))
    desk.wait_gone(program, "dialog", PROPERTIES)
    e2e.check(stored_row(desk)[1:3] == (150, 100), f"模板属性 stored the new 页宽: {stored_row(desk)}")
    wait_for_page(desk, program, designer, 150, 100)
    desk.screenshot("designer-after-properties")

    # Closed, the designer leaves the library with the new thumbnail.
    desk.key("ctrl+F4")
    desk.wait_gone(program, None, DESIGNER)
    desk.find(program, None, NAME, within=frame, what="the thumbnail of the new template")
    desk.screenshot("library")

    # 取  消 after changes asks; 是 saves the new template as 确  定 would and the designer opens.
    dialog = new_template(desk, program, frame, SECOND)
    retype(desk, program, dialog, "页宽：", "80")
    retype(desk, program, dialog, "页高：", "50")
    desk.click(desk.find(program, "radio button", re.compile("^空白"), within=dialog))
    desk.click(desk.find(program, "push button", "取  消", within=dialog))
    desk.answer(program, "是否保存对模板属性的更改？", button=re.compile("^(是|Yes)"))
    designer = desk.find(program, None, "票据设计 - " + SECOND, timeout=20, what="the designer of the template saved on 取  消")
    wait_for_page(desk, program, designer, 80, 50)
    e2e.check(stored_row(desk, SECOND) == (FOLDER, 80, 50, -1, 16777215, 100), f"the row of {SECOND}: {stored_row(desk, SECOND)}")
    desk.key("ctrl+F4")
    desk.wait_gone(program, None, "票据设计 - " + SECOND)

    # A third, on an A4 form scanned at 300 dpi (used by its path: 26 MB are not embedded): the
    # scan gives 页宽 and 页高 its size on paper, 210 x 297 mm, and 确  定 stores them.
    scan = os.path.join(program.folder, "a4-scan-300dpi.bmp")
    with open(scan, "wb") as f:
        f.write(scanned_bmp())
    dialog = new_template(desk, program, frame, THIRD)
    desk.click(desk.find(program, "check box", "嵌入", within=dialog))
    path_box = picture_path_box(desk, program, dialog)
    desk.click(path_box)
    desk.type_text(scan)
    width, height = box_beside(desk, program, dialog, "页宽："), box_beside(desk, program, dialog, "页高：")
    e2e.wait_until(lambda: (desk.text_of(width), desk.text_of(height)) == ("210", "297"), 10,
                   lambda: f"页宽 and 页高 to show the scan's 210 x 297 mm, not {desk.text_of(width)} x {desk.text_of(height)}")
    desk.screenshot("new-template-from-a-scan")
    desk.click(desk.find(program, "push button", "确  定", within=dialog))
    desk.wait_gone(program, "dialog", "新建票据 - " + THIRD)
    e2e.check(stored_row(desk, THIRD)[1:4] == (210, 297, 0), f"the row of {THIRD} holds the scan's size: {stored_row(desk, THIRD)}")
    desk.find(program, None, "票据设计 - " + THIRD, timeout=20, what="the designer of the template made from a scan")


e2e.run(main)
