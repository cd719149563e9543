# e2e: cups
"""A refund written on the sample cheque: -3.36 typed into 金额 with real keys (the "-" key turns the
amount negative) and printed. The paper carries the minus in the box before the money sign (百, with
￥ in 十), the digits 3 3 6 in 元, 角 and 分, and the words 负叁元叁角陆分: never a positive amount."""
import vd_e2e as e2e
from cheque_e2e import MM, program_printing_on_queue, sideways

BOX = 7.5 * MM  # the cheque's digit boxes are 7.5 mm wide


def main(desk):
    program, job = program_printing_on_queue(desk)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    desk.click(desk.find(program, None, "金额", within=bill))
    desk.type_text("-3.36")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    capitals = desk.find(program, "text", "大写金额", within=bill)
    e2e.wait_for_value(lambda: desk.text_of(capitals), "负叁元叁角陆分", 10, "the words bill entry shows")
    desk.click(desk.find(program, "push button", "打印", within=bill))
    words = sideways(e2e.pdf_words(e2e.cups_pdf(job)))
    desk.screenshot("printed")
    e2e.check("负叁元叁角陆分" in [w[0] for w in words], f"the page shows the words of -3.36: {words}")
    # The digits of the amount: the last three single digits on the row of the boxes, left to right.
    digits = sorted((w for w in words if w[0] in ("3", "6")), key=lambda w: w[1])
    e2e.check([w[0] for w in digits] == ["3", "3", "6"], f"3 3 6 in the boxes: {words}")
    first = digits[0]
    centre = lambda w: (w[1] + w[3]) / 2
    for a, b in zip(digits, digits[1:]):
        e2e.check(abs(centre(b) - centre(a) - BOX) < 0.3 * MM, f"the digits one box apart: {digits}")
    row = [w for w in words if abs((w[2] + w[4]) / 2 - (first[2] + first[4]) / 2) < 2 * MM]
    minus = [w for w in row if w[0] in ("-", "−", "－")]
    e2e.check(len(minus) == 1, f"one minus on the row of the boxes: {row}")
    e2e.check(abs(centre(first) - centre(minus[0]) - 2 * BOX) < 0.3 * MM,
              f"the minus two boxes before 元 (百; ￥ in 十): {minus[0]} and {first}")


e2e.run(main)
