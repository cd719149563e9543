"""Steps shared by the tests of the system page's windows: an item of the page, a box found by
the label on its row, a dialog closed by its title bar, an entry picked from a combo box element's
drawn list; logging in as any user, quitting, adding and deleting a user; the printer queues."""
import re
import subprocess

import vd_e2e as e2e


def queues():
    """The queues of the private cupsd in the order the program lists them (by name)."""
    out = subprocess.run(["lpstat", "-e"], capture_output=True, text=True, check=True, timeout=20).stdout
    return sorted(out.split())


def scheme_wizard_to_distances(desk, program, schemes, queue, test_job=None):
    """From the list of print schemes, 添  加 and the wizard walked to its page of the two distances
    for `queue`, printing the calibration page when `test_job` is given. Gives the wizard and the
    calibration page's PDF (None without it)."""
    desk.click(desk.find(program, "push button", "添  加", within=schemes))
    wizard = desk.find(program, "dialog", "添加打印方案")
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    desk.click(next_step)
    printer = box_beside(desk, program, wizard, "打印机名称：")
    if desk.text_of(printer) != queue:
        pick_from_drop_down(desk, program, printer, queues(), queue)
        e2e.wait_until(lambda: desk.text_of(printer) == queue, 5, f"the wizard to show the queue {queue}")
    desk.click(next_step)
    desk.find(program, "label", "档板位置", within=wizard)
    desk.click(next_step)
    pdf = None
    if test_job is not None:
        desk.click(desk.find(program, "push button", "打印测试", within=wizard))
        pdf = e2e.cups_pdf(test_job)
    desk.click(next_step)
    return wizard, pdf


def modify_scheme(desk, program, frame, queue, top, left):
    """打印方案 of the system page: the scheme of `queue` clicked in the list, 修  改, the wizard walked
    to its page of the two distances, `top` and `left` typed over them, 完成 (是: no calibration page
    printed this time); the list closed."""
    e2e.show_system_page(desk, program, frame)
    schemes = system_item(desk, program, frame, "打印方案", "打印方案")
    desk.click(desk.find(program, "table cell", queue, within=schemes, what=f"the scheme {queue}"))
    desk.click(desk.find(program, "push button", "修  改", within=schemes))
    wizard = desk.find(program, "dialog", "修改打印方案")
    next_step = desk.find(program, "push button", "下一步", within=wizard)
    for _page in range(4):
        desk.click(next_step)
    for caption, value in (("顶边距(mm)：", top), ("左边距(mm)：", left)):
        box = desk.find(program, "text", caption, within=wizard)
        desk.click(box)
        desk.key("ctrl+a", "BackSpace")
        desk.type_text(value)
        e2e.wait_until(lambda: desk.text_of(box) == value, 5, f"{caption} to show {value}")
    desk.click(desk.find(program, "push button", "完成", within=wizard))
    desk.answer(program, "尚未进行打印测试", button=re.compile(r"^是"))  # the distances were measured before
    desk.wait_gone(program, "dialog", "修改打印方案")
    close_dialog(desk, program, schemes)


def system_item(desk, program, frame, caption, title):
    """Clicks an item of the system page (shown) and gives the dialog it opens, titled `title`."""
    desk.click(desk.find(program, "label", caption, within=frame, what=f"the system page's {caption}"))
    return desk.find(program, "dialog", title, what=f"the dialog {title}")


def box_beside(desk, program, window, caption):
    """The text box on the row of the label `caption`, right of it (boxes laid out beside a label
    of their own carry no name)."""
    label = desk.find(program, "label", caption, within=window)
    lx, ly, lw, lh = desk.steady_extents(label)
    middle = ly + lh // 2

    def on_row():
        for text in desk.find_all(program, "text", None, within=window):
            x, y, _w, h = desk.extents(text)
            if x > lx + lw // 2 and y <= middle <= y + h:
                return text
        return None

    return e2e.wait_until(on_row, 10, f"the box beside {caption}")


def set_company(desk, program, frame, name):
    """账套设置 of the system page (shown): 单位名称 typed over, 确定."""
    dialog = system_item(desk, program, frame, "账套设置", "账套设置")
    box = desk.find(program, "text", "单位名称：", within=dialog)
    desk.click(box)
    desk.key("ctrl+a", "BackSpace")
    desk.type_text(name)
    desk.click(desk.find(program, "push button", "确定", within=dialog))
    desk.wait_gone(program, "dialog", "账套设置")


def tree_row(desk, program, window, caption):
    """The row `caption` of the check tree in `window` (its cell starts at the check box)."""
    return desk.find(program, "table cell", caption, within=window, what=f"the row {caption}")


def tick(desk, program, window, caption):
    """Clicks the check box at the left end of the check tree's row `caption`, as a user changes
    its tick (a click on the caption only selects the row)."""
    desk.click(tree_row(desk, program, window, caption), dx=10)


def open_tree_group(desk, program, window, caption):
    """Opens the group `caption` of a tree with the arrow left of its cell."""
    x, y, _w, h = desk.extents(tree_row(desk, program, window, caption))
    desk.click((x - 9, y + h // 2))


def close_dialog(desk, program, dialog):
    """Clicks the close button at the right end of a dialog's title bar (openbox draws it above
    the dialog's own area)."""
    title = dialog.name
    x, y, w, _h = desk.steady_extents(dialog)
    desk.click((x + w - 10, y - 10))
    desk.wait_gone(program, "dialog", title)


def open_drop_down(desk, program, box):
    """Opens the drop-down list of the combo box element whose editor is `box` with the arrow at
    the element's right end; gives the list, a window of its own."""
    def drop_down():
        app = program.app()
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.getRoleName() == "filler" and "showing" in desk.states(child):
                return child
        return None

    # A window that has just shown may still be moved into its place by the window manager: a
    # click that opened nothing is made again where the arrow is now.
    for attempt in range(3):
        x, y, w, h = desk.steady_extents(box.parent)
        desk.click((x + w - 9, y + h // 2))
        try:
            return e2e.wait_until(drop_down, 4, "the open drop-down list")
        except e2e.E2EError:
            if attempt == 2:
                raise


def pick_from_drop_down(desk, program, box, entries, entry):
    """Opens the drop-down list of `box` (open_drop_down) and clicks `entry` in it; the list shows
    `entries` in their order. The list is drawn, not made of widgets, so its rows are found by
    their place: one row of equal height after another inside a two-pixel border."""
    x, y, w, h = desk.steady_extents(open_drop_down(desk, program, box))
    row = (h - 4) / len(entries)
    desk.click((x + w // 2, y + 2 + int(row * (entries.index(entry) + 0.5))))


def log_in(desk, program, user, password):
    """Types into the login window: the user picked from its list when not the one it offers, the
    password, then 确  定."""
    ok = desk.find(program, "push button", "确  定", timeout=30, what="the login window's 确  定")
    window = desk.find(program, "dialog", lambda acc: desk.exists(program, "label", "用户：", within=acc),
                       what="the login window")
    user_box = box_beside(desk, program, window, "用户：")
    if desk.text_of(user_box) != user:
        listed = [name for (name,) in desk.query("SELECT 用户名称 FROM 系统登录表", program=program)]
        for attempt in range(2):  # once more should the first pick have gone astray
            pick_from_drop_down(desk, program, user_box, listed, user)
            try:
                e2e.wait_until(lambda: desk.text_of(user_box) == user, 3, f"the login window to show the user {user}")
                break
            except e2e.E2EError:
                desk.screenshot("user-not-picked")
                if attempt == 1:
                    raise
    desk.click(box_beside(desk, program, window, "密码："))
    desk.key("ctrl+a", "BackSpace")
    if password:
        desk.type_text(password)
    desk.click(ok)


def click_account_folder_button(desk, program, login):
    """Clicks the folder button at the right end of the login window's account box, the box
    beside 账套：."""
    label = desk.steady_extents(desk.find(program, "label", "账套：", within=login))
    boxes = [acc for acc in desk.find_all(program, "filler", None, within=login)
             if abs(desk.extents(acc)[1] - label[1]) <= 4 and desk.extents(acc)[2] > 100]
    e2e.check(boxes, "the account box beside 账套：")
    x, y, w, h = desk.steady_extents(boxes[0])
    desk.click((x + w - 10, y + h // 2))


def choose_exit(desk, program, frame):
    """文件 → 退出 in the main window's menu (the questions that follow are the caller's)."""
    desk.click(desk.find(program, "menu item", re.compile(r"^文件"), within=frame))
    desk.click(desk.find(program, "menu item", "退出", what="the menu item 退出"))


def quit_program(desk, program, frame):
    choose_exit(desk, program, frame)
    desk.answer(program, "确定退出")
    e2e.wait_until(lambda: not program.running(), 15, "the program to end")


def new_user(desk, program, users, name, password, mistyped=None):
    """新增用户 in the user list: the name and the password twice, 确定. With `mistyped` the
    confirmation is first typed so, refused, and typed again."""
    desk.click(desk.find(program, "push button", "新增用户", within=users))
    dialog = desk.find(program, "dialog", "新增用户")
    desk.click(box_beside(desk, program, dialog, "用户名称："))
    desk.type_text(name)
    confirmation = box_beside(desk, program, dialog, "确认密码：")
    for box, text in ((box_beside(desk, program, dialog, "新 密 码："), password), (confirmation, mistyped or password)):
        desk.click(box)
        if text:
            desk.type_text(text)
    ok = desk.find(program, "push button", "确定", within=dialog)
    desk.click(ok)
    if mistyped is not None:
        desk.answer(program, "新密码与确认密码不符！")
        e2e.check(desk.query("SELECT * FROM 系统登录表 WHERE 用户名称=?", (name,)) == [], "a mistyped confirmation adds no user")
        desk.click(confirmation)
        desk.key("ctrl+a", "BackSpace")
        desk.type_text(password)
        desk.click(ok)
    desk.answer(program, "新增用户成功！")
    desk.find(program, "table cell", name, within=users, what=f"the user {name} in the list")


def delete_user(desk, program, users, name):
    desk.click(desk.find(program, "table cell", name, within=users))
    desk.click(desk.find(program, "push button", "删除用户", within=users))
    desk.answer(program, f'确定删除用户"{name}"吗？')
    desk.wait_gone(program, "table cell", name, within=users)
    e2e.check(desk.query("SELECT * FROM 系统登录表 WHERE 用户名称=?", (name,)) == [], f"the user {name} deleted")
