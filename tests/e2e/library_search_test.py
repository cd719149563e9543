"""A click into the library's search box and typing at once keeps every typed character: the hint
goes before the first key arrives, the candidates drop down, and Enter searches for exactly the
typed text (a part of a name finds nothing)."""
import vd_e2e as e2e

HINT = "输入关键字搜索"


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    box = desk.find(program, "text", lambda acc: desk.text_of(acc) == HINT, within=frame,
                    what="the search box showing its hint")
    desk._map_characters("银行")  # the keys exist before the click, so nothing waits between them
    x, y = desk.point(box)
    # One xdotool run: the keys follow the click at once, as a quick user types.
    desk.xdotool("mousemove", "--sync", x, y, "click", 1, "type", "--delay", 20, "银行")
    e2e.wait_until(lambda: desk.text_of(box) == "银行", 5,
                   f"the search box to hold both typed characters (it holds {desk.text_of(box)!r})")
    desk.find(program, None, "银行支票", within=None, what="the candidate 银行支票 dropped down")
    desk.screenshot("typed")
    desk.key("Return")
    desk.answer(program, "找不到模板\"银行\"！")


e2e.run(main)
