"""A cheque whose 金额 is the formula's sum of its 表格's 金额 column: the clerk types 10.10 on the first
line and Return, 5.55 on the second and clicks 收款人. The 金额 boxes on the screen change from the
10.10 the Return showed as she clicks, and show what 保存 then shows and stores, 15.65: the figure
is read from the pixels of the boxes, compared with the same boxes once 保存 has run the formula
again, not from the program's own account of them."""
import vd_e2e as e2e
from grid_e2e import add_grid

TABLE = "[票据查询_银行支票]"
ROW_HEIGHT, CELL_WIDTH = 20, 140  # the 表格's lines and columns, pixels
# 品名 and 数量 as text, 金额 a number column.
COLUMNS = "|".join(f"{c};1:{w}|{c};2:编辑框|{c};11:|{c};12:0|{c};13:2|{c};14:0|{c};15:{number}|{c};16:#,##0.00"
                   for c, w, number in ((1, 140, 0), (2, 140, 1), (3, 139, 1)))
FORMULA = "[金额]=[明细.(1,3)]+[明细.(2,3)]+[明细.(3,3)]\r\n[大写金额]=[金额]"


def prepare(account):
    add_grid(account, COLUMNS)
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 模板公式=? WHERE 票据模板名称='银行支票'", (FORMULA,))


def main(desk):
    folder = desk.make_program_folder()
    prepare(e2e.account_set_of(folder))
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    grid = desk.steady_extents(desk.find(program, None, "明细", within=bill, what="the 表格 明细"))
    amount = desk.steady_extents(desk.find(program, None, "金额", within=bill))
    payee = desk.find(program, "text", "收款人", within=bill)

    def boxes():
        """The 金额 boxes as the screen shows them, the pointer resting on 收款人 (away from them)."""
        desk.move(payee)
        return desk.grab(amount).data

    empty = boxes()
    x, y, _w, _h = grid
    desk.click((x + 2 * CELL_WIDTH + 40, y + ROW_HEIGHT // 2))  # the first line's 金额
    desk.type_text("10.10")
    desk.key("Return")
    first = e2e.wait_until(lambda: (shot := boxes()) != empty and shot, 10, "10.10 in the 金额 boxes after Return")
    desk.type_text("5.55")
    desk.screenshot("typed")
    desk.click(payee)
    after_click = e2e.wait_until(lambda: (shot := boxes()) != first and shot, 10,
                                 "the 金额 boxes to change from 10.10 as the click leaves the 表格")
    desk.screenshot("clicked")

    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    stored = desk.query(f"SELECT 金额 FROM {TABLE}")
    e2e.check(stored == [(15.65,)], f"保存 stores 15.65: {stored}")
    # 保存 ran the formula again: the boxes show the stored figure. They showed it already.
    e2e.wait_until(lambda: boxes() == after_click, 10, "the 金额 boxes after 保存 to be those the click showed")
    desk.screenshot("saved")


e2e.run(main)
