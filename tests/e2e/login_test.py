"""A new user logs in with the first account set and sees the main window, maximised, with its
template library."""
import vd_e2e as e2e


def main(desk):
    program = desk.start_program()
    frame = desk.login(program)
    desk.screenshot("main-window")
    e2e.wait_until(lambda: desk.extents(frame)[2] >= 1200, 5,
                   f"the frame to open maximised on the 1280-pixel screen (it is {desk.extents(frame)[2]} wide)")
    e2e.check("银行支票" in [item.name for item in desk.find_all(program, None, "银行支票", within=frame)],
              "the library lists the sample cheque 银行支票")


e2e.run(main)
