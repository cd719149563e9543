"""A click into the library's search box and typing at once keeps every typed character: the hint
goes before the first key arrives, the candidates drop down, and Enter searches for exactly the
typed text (a part of a name finds nothing). A click on a scope button then leaves the typed text
in the box, not covered by the grey hint, and the search in that scope finds the whole name and
frames its thumbnail."""
import subprocess

import vd_e2e as e2e

HINT = "输入关键字搜索"
HINT_GREY = "#DCD8D5"  # the hint's text colour, RGB(220, 216, 213)
SELECTION_ORANGE = "#FF8000"  # the frame around the selected thumbnail


def pixels_of(colour, box):
    """How many pixels of the screen inside box (x, y, w, h) have exactly this colour."""
    x, y, w, h = box
    table = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "-depth", "8", "txt:-"], check=True,
                           timeout=20, capture_output=True, text=True).stdout
    return table.count(colour)


def main(desk):
    # The keys exist before the program starts, so that it reads them with the keyboard's first
    # map: nothing waits between the click and the keys, and no new map is read between them.
    desk._map_characters("银行")
    program = desk.start_program()
    frame = desk.login(program)
    box = desk.find(program, "text", lambda acc: desk.text_of(acc) == HINT, within=frame,
                    what="the search box showing its hint")
    # Keys that follow a click into a window not yet active go where the focus was before the
    # window manager moves it: the window is active first, as it is when a user starts typing.
    e2e.wait_until(lambda: "active" in desk.states(frame), 10, "the main window to be active")
    x, y = desk.point(box)
    # One xdotool run: the keys follow the click at once, as a quick user types.
    desk.xdotool("mousemove", "--sync", x, y, "click", 1, "type", "--delay", 20, "银行")
    e2e.wait_until(lambda: desk.text_of(box) == "银行", 5,
                   f"the search box to hold both typed characters (it holds {desk.text_of(box)!r})")
    desk.find(program, None, "银行支票", within=None, what="the candidate 银行支票 dropped down")
    desk.screenshot("typed")
    desk.key("Return")
    desk.answer(program, "找不到模板\"银行\"！")

    # The scope 票夹, clicked: the box is laid out again and keeps the typed text in black.
    folder_scope = desk.find(program, "radio button", "票夹", within=frame)
    desk.click(folder_scope)
    e2e.wait_until(lambda: "checked" in desk.states(folder_scope), 5, "票夹 to be the scope")
    e2e.check(desk.text_of(box) == "银行", f"the typed text stays after the scope click ({desk.text_of(box)!r})")
    e2e.check(pixels_of(HINT_GREY, desk.extents(box)) == 0, "no grey hint drawn over the typed text")
    desk.screenshot("scope")

    # The rest of the name typed after it, Enter: the search in 票夹 frames the thumbnail.
    thumbnail = desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票")
    e2e.check(pixels_of(SELECTION_ORANGE, desk.extents(thumbnail)) == 0, "no thumbnail framed before the search")
    x, y, w, h = desk.extents(box)
    desk.click((x + w - 4, y + h // 2))  # after the last character
    desk.type_text("支票")
    e2e.wait_until(lambda: desk.text_of(box) == "银行支票", 5, f"the whole name in the box ({desk.text_of(box)!r})")
    desk.key("Return")
    # The search draws the thumbnails again: the cell is a new accessible.
    e2e.wait_until(lambda: pixels_of(SELECTION_ORANGE, desk.extents(
        desk.find(program, None, "银行支票", within=frame, timeout=1))) > 50, 5, "the search to frame the thumbnail 银行支票")
    e2e.check(desk.text_of(box) == "银行支票", "the searched text stays in the box")
    desk.screenshot("found")


e2e.run(main)
