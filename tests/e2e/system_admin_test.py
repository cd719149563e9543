"""The system page of the main window as its administrator uses it: 账套设置 refuses an empty 单位名称
and stores a typed one with the ticked option, refuses 2.9 days of 备份周期 naming the box and stores
14; 帮助 → 关于 shows its texts whole and closes; 新建账套
makes a new account set in a new file, the login window opens on it and the main window then works
on it, with the typed 单位名称 and 启用期间 (a thirteenth month refused naming the box, 2016/2 taken as
2016年02月) and only the ticked data kept, the old set unchanged."""
import os
import re
import subprocess

import vd_e2e as e2e
from system_e2e import system_item, tick

SETTINGS = "SELECT 单位名称, 打印后自动保存票据, 启用期间 FROM 账套设置"


def settings_road(desk, program, frame):
    before = desk.query(SETTINGS)
    dialog = system_item(desk, program, frame, "账套设置", "账套设置")
    name = desk.find(program, "text", "单位名称：", within=dialog)
    e2e.check(desk.text_of(name) == before[0][0], f"the dialog shows the stored 单位名称 {before[0][0]!r}")
    desk.click(name)
    desk.key("ctrl+a", "BackSpace")
    desk.click(desk.find(program, "push button", "确定", within=dialog))
    desk.answer(program, "单位名称不能为空！")
    e2e.check(desk.exists(program, "dialog", "账套设置"), "the dialog stays open after the refusal")
    e2e.check(desk.query(SETTINGS) == before, "an empty 单位名称 writes nothing")

    desk.click(name)
    desk.type_text("甲公司")
    option = desk.find(program, "check box", "打印后自动保存票据", within=dialog)
    was_ticked = "checked" in desk.states(option)
    desk.click(option)
    desk.click(desk.find(program, "push button", "确定", within=dialog))
    desk.wait_gone(program, "dialog", "账套设置")
    after = desk.query(SETTINGS)
    e2e.check(after[0][0] == "甲公司", f"账套设置 holds the typed 单位名称, not {after}")
    e2e.check(bool(after[0][1]) != was_ticked, f"账套设置 holds the toggled 打印后自动保存票据: {after}")
    e2e.check(desk.exists(program, "label", "甲公司", within=frame), "the status bar shows the new 单位名称")

    dialog = system_item(desk, program, frame, "账套设置", "账套设置")
    e2e.check(desk.text_of(desk.find(program, "text", "单位名称：", within=dialog)) == "甲公司",
              "the dialog opened again shows the stored 单位名称")
    folder = desk.find(program, "text", "备 份 路 径 ：", within=dialog)
    e2e.check(desk.text_of(folder) == program.folder, f"the backup folder is the program's: {desk.text_of(folder)}")
    shown_whole(desk, dialog, [folder] + desk.find_all(program, "check box", None, within=dialog), "settings")

    # 备份周期 keeps every key typed and is read whole on 确定: 2.9 days is refused naming the box.
    days = desk.find(program, "text", "备份计划间隔：", within=dialog)
    retype(desk, days, "2.9")
    desk.click(desk.find(program, "push button", "确定", within=dialog))
    desk.answer(program, "“备份计划间隔”须为整数。")
    e2e.check(desk.text_of(days) == "2.9", f"the days keep the typing, not {desk.text_of(days)!r}")
    e2e.check(desk.query("SELECT 备份周期 FROM 账套设置") == [(7,)], "a refused period writes nothing")
    retype(desk, days, "14")
    desk.click(desk.find(program, "push button", "确定", within=dialog))
    desk.wait_gone(program, "dialog", "账套设置")
    e2e.check(desk.query("SELECT 备份周期 FROM 账套设置") == [(14,)], "the typed period stored")


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return w > 0 and h > 0 and x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def ink_box(desk, shot, acc):
    """The box of what is drawn inside an accessible's box on a screenshot, relative to that box
    (ImageMagick's trim of the background, the box's corner colour): (x, y, w, h), or None when
    nothing is drawn there."""
    x, y, w, h = desk.extents(acc)
    if acc.getRoleName() == "text":  # inside the box's frame
        x, y, w, h = x + 3, y + 3, w - 6, h - 6
    out = subprocess.run(["convert", shot, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-fuzz", "10%", "-trim", "info:-"],
                         capture_output=True, text=True, timeout=20).stdout
    m = re.search(r" (\d+)x(\d+) \d+x\d+\+(\d+)\+(\d+) ", out)
    if not m or (int(m.group(1)), int(m.group(2))) == (1, 1):
        return None
    return int(m.group(3)), int(m.group(4)), int(m.group(1)), int(m.group(2))


def ink_sizes(desk, parts, label):
    """The size of what each of `parts` draws, from a screenshot, by the part's name."""
    shot = desk.screenshot(label)
    sizes = {}
    for acc in parts:
        ink = ink_box(desk, shot, acc)
        e2e.check(ink is not None, f"{acc.name!r} draws its text")
        sizes[acc.name] = ink[2:]
    return sizes


def shown_whole(desk, dialog, parts, label):
    """Checks that the texts of `parts` show whole at the dialog's default size: a text cut off
    draws more once the dialog is wider (the dialog is the active window)."""
    shown = ink_sizes(desk, parts, label)
    x, y, w, h = desk.extents(dialog)
    window = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True, timeout=10).stdout.split()
    e2e.check(window, f"the X window of {dialog.name}, the active one")
    desk.xdotool("windowsize", window[0], w + 300, h + 100)
    e2e.wait_until(lambda: desk.extents(dialog)[2] >= w + 250, 5, f"{dialog.name} to widen")
    wide = ink_sizes(desk, parts, label + "-wide")
    e2e.check(wide == shown, f"every text of {dialog.name} shows whole at its default size: {shown}, widened {wide}")


def about_road(desk, program, frame):
    desk.click(desk.find(program, "menu item", re.compile(r"^帮助"), within=frame))
    desk.click(desk.find(program, "menu item", re.compile(r"^关于"), what="the menu item 关于…"))
    about = desk.find(program, "dialog", re.compile(r"^关于"), what="the about box")
    outer = desk.extents(about)
    texts = [desk.text_of(label) for label in desk.find_all(program, "label", None, within=about)]
    version = [text for text in texts if text.startswith("版    本：")]
    web = [text for text in texts if text.startswith("网    站：")]
    # The release the program carries (which the updater compares with the server's), and the
    # server the updater and the online library talk to: the default without Server.ini.
    with open(os.path.join(program.folder, "VantrelDesk"), "rb") as f:
        carried = re.search(b"\nVantrelDesk-release\n" + "版本=".encode() + b"([^\n]+)\n", f.read())
    e2e.check(carried is not None, "the built VantrelDesk carries its release")
    e2e.check(version == ["版    本：  VantrelDesk " + carried.group(1).decode()],
              f"the about box shows the release the program carries: {texts}")
    e2e.check(web == ["网    站：  http://www.vantrel.com"], f"the about box shows the update server: {texts}")
    for label in desk.find_all(program, "label", None, within=about):
        e2e.check(inside(desk.extents(label), outer), f"{label.name!r} lies inside the about box")
    shown_whole(desk, about, desk.find_all(program, "label", None, within=about), "about")
    desk.click(desk.find(program, "push button", "退出", within=about))
    desk.wait_gone(program, "dialog", re.compile(r"^关于"))


def retype(desk, box, text):
    """A click into the box, Ctrl+A and the text typed over what it showed."""
    desk.click(box)
    desk.key("ctrl+a")
    desk.type_text(text)
    e2e.wait_until(lambda: desk.text_of(box) == text, 5, f"the box showing {text!r}")


def new_account_road(desk, program, frame):
    old = program.account_set()
    old_before = {table: e2e.query_account_set(old, f"SELECT * FROM [{table}] ORDER BY 1")
                  for table in ("账套设置", "票据模板表", "账户管理", "系统登录表")}
    target = os.path.join(desk.root, "新账套.P16")

    window = system_item(desk, program, frame, "新建账套", "新建账套")
    company = desk.find(program, "text", None, within=desk.find(program, "filler", "单位名称：", within=window),
                        what="the 单位名称 box")
    desk.click(company)
    desk.type_text("乙公司")
    period = desk.find(program, "text", "启用期间：", within=window)
    shown = desk.text_of(period)
    e2e.check(re.fullmatch(r"\d{4}年\d{2}月", shown), f"the period shown as a month, not {shown!r}")
    tick(desk, program, window, "票据模板")
    # A month that is none is refused naming the box, before any file is asked for; the typing stays.
    retype(desk, period, "2016年13月")
    desk.click(desk.find(program, "push button", "确  定", within=window))
    desk.answer(program, "“启用期间”须填月份（如 2016年02月），“2016年13月”不是月份。")
    e2e.check(desk.text_of(period) == "2016年13月", f"the period keeps the typing, not {desk.text_of(period)!r}")
    # Ten years back, typed the short way: the set starts in that month.
    retype(desk, period, "2016/2")
    period_text = "2016年02月"
    desk.click(desk.find(program, "push button", "确  定", within=window))

    save = desk.find(program, "dialog", lambda acc: acc.name == "新建账套" and desk.exists(
        program, "push button", re.compile("^保存"), within=acc), what="the save dialog")
    desk.focused_text(program, save, what="the save dialog's name box to take the keys")
    desk.type_text(target)
    desk.key("Return")
    del save
    e2e.wait_until(lambda: os.path.isfile(target), 15, "the new account set's file")

    ok = desk.find(program, "push button", "确  定", timeout=20, what="the login window's 确  定 on the new set")
    desk.click(ok)
    e2e.wait_until(lambda: "新账套" in desk.main_window(program).name, 20, "the main window on the new set")
    e2e.wait_until(lambda: desk.exists(program, "label", "乙公司"), 10, "the status bar showing 乙公司")

    settings = e2e.query_account_set(target, "SELECT 单位名称, 启用期间, 当前期间 FROM 账套设置")
    e2e.check(settings == [("乙公司", period_text, period_text)], f"the new set holds the typed values: {settings}")
    kept = e2e.query_account_set(target, "SELECT * FROM 票据模板表 ORDER BY 1")
    e2e.check(kept == old_before["票据模板表"], "the ticked 票据模板 kept every template")
    users = e2e.query_account_set(target, "SELECT 用户名称 FROM 系统登录表")
    e2e.check(users == [("系统管理员",)], f"the unticked 用户 left the administrator alone, not {users}")
    old_after = {table: e2e.query_account_set(old, f"SELECT * FROM [{table}] ORDER BY 1") for table in old_before}
    for table in old_before:
        e2e.check(old_after[table] == old_before[table], f"the old set's {table} unchanged")
    with open(os.path.join(program.folder, "Login.ini"), "rb") as f:
        e2e.check("新账套" in f.read().decode("gb18030"), "Login.ini names the new set for the next start")


def main(desk):
    folder = desk.make_program_folder()
    # A second user, whom a new set made without the 用户 item leaves behind.
    e2e.execute_account_set(e2e.account_set_of(folder), "INSERT INTO 系统登录表 (用户名称) VALUES ('张三')")
    program = desk.start_program(folder)
    frame = desk.login(program)
    e2e.show_system_page(desk, program, frame)
    settings_road(desk, program, frame)
    about_road(desk, program, frame)
    new_account_road(desk, program, frame)


e2e.run(main)
