"""A clerk fills a cheque's 表格 whose first two columns drop lists of customers, from the keyboard:
one click on the first cell, the first letters typed and Down opens the list on the first customer
they begin, Down lights the next, and the row lit on the screen is the one Return takes; Tab, and
in the list-only column the first letter picks the customer it begins, Down lights the next and
Return takes that, the keys going on to the line's next cell: the quantity typed lands there. On the
second line the list-only cell's list opened with F4 and Return takes its top customer, and again the
quantity typed goes to the next cell. On the lines below, the list the first letter opened closed by
F4 (third line) or Alt+Down (fourth) keeps the customer, and Return goes on to the quantity; on the
fifth, F4 and Down light a customer and Tab takes it on its way to the quantity. The stored bill
holds the customers lit and the quantities."""
import vd_e2e as e2e
from grid_e2e import add_grid

TABLE = "[票据查询_银行支票]"
CUSTOMERS = ["杭州水果摊010", "杭州书店", "宁波书店", "宁波书城", "温州鞋厂"]
ROW_HEIGHT, CELL_WIDTH = 20, 140  # the 表格's lines and columns, pixels
ITEM_HEIGHT, LIT = 18, (56, 144, 208)  # the list's rows and the colour of the row lit


def drop_down_column(col, list_only):
    """A drop-down column of the customers as the designer stores it: 列种类 列表, 列表项目 the
    customers, 列下拉结构 下拉组合框 (typed into) or 下拉列表框 (list only)."""
    codes = [("1", str(CELL_WIDTH)), ("2", "下拉框"), ("21", ""), ("22", "0"), ("23", "2"), ("24", "0"), ("25", "1"),
             ("26", "0"), ("27", "\r\n".join(CUSTOMERS)), ("28", "1" if list_only else "0"), ("29", "<无>"),
             ("2A", "<无>"), ("2B", "<无>")]
    return "|".join(f"{col};{code}:{value}" for code, value in codes)


COLUMNS = "|".join([drop_down_column(1, False), drop_down_column(2, True),
                    "3;1:139|3;2:编辑框|3;11:|3;12:0|3;13:2|3;14:0|3;15:0|3;16:#,##0.00"])


def lit_row(desk, grid, col, line=1):
    """The row of the list open under the cell of column `col` on line `line` lit on the screen
    (counted from its first row; the list hangs from the cell's bottom edge and its rows start 2
    pixels into it); None while no row is lit."""
    x, y, _w, _h = grid
    left, top = x + (col - 1) * CELL_WIDTH, y + line * ROW_HEIGHT
    shot = desk.grab((left, top, CELL_WIDTH, ITEM_HEIGHT * 5 + 4))
    for row in range(5):
        if shot.pixel(left + 4, top + 2 + row * ITEM_HEIGHT + ITEM_HEIGHT // 2) == LIT:
            return row
    return None


def take_next_lit(desk, grid, col, typed, opening_keys, first):
    """In the first line's cell of column `col`: `typed` and then `opening_keys` open the list on
    the customer `first`, Down lights the next one, Return takes it and closes the list. Gives the
    customer lit on the screen when Return was pressed."""
    desk.type_text(typed)
    if opening_keys:
        desk.key(*opening_keys)
    lit = CUSTOMERS.index(first)
    e2e.wait_for_value(lambda: lit_row(desk, grid, col), lit, 10, f"{first} lit in the list")
    desk.key("Down")
    row = e2e.wait_for_value(lambda: lit_row(desk, grid, col), lit + 1, 10, "the next customer lit")
    desk.screenshot(f"column-{col}-lit")
    desk.key("Return")
    e2e.wait_for_value(lambda: lit_row(desk, grid, col), None, 10, "the list closed by Return")
    return CUSTOMERS[row]


def main(desk):
    folder = desk.make_program_folder()
    add_grid(e2e.account_set_of(folder), COLUMNS, lines=5)
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    grid = desk.steady_extents(desk.find(program, None, "明细", within=bill, what="the 表格 明细"))
    x, y, _w, _h = grid
    desk.click((x + 40, y + 10))  # the first line's first cell

    first = take_next_lit(desk, grid, 1, "宁波书", ("Down",), "宁波书店")
    desk.key("Tab")
    second = take_next_lit(desk, grid, 2, "杭", (), "杭州水果摊010")
    desk.type_text("5")  # the quantity, into the line's next cell

    # The second line's list-only cell: F4 opens its list on the top customer, Return takes it.
    desk.click((x + CELL_WIDTH + 40, y + ROW_HEIGHT + 10))
    desk.key("F4")
    e2e.wait_for_value(lambda: lit_row(desk, grid, 2, line=2), 0, 10, "the top customer lit")
    desk.key("Return")
    e2e.wait_for_value(lambda: lit_row(desk, grid, 2, line=2), None, 10, "the list closed by Return")
    desk.type_text("7")

    # The third and fourth lines: the first letter opens the list on the customer it begins, F4 or
    # Alt+Down closes it (the clerk reaching for the list), the customer stays, and Return goes on to
    # the quantity.
    for line, letter, closing, quantity in ((3, "宁", "F4", "3"), (4, "温", "alt+Down", "4")):
        desk.click((x + CELL_WIDTH + 40, y + (line - 1) * ROW_HEIGHT + 10))
        desk.type_text(letter)
        lit = next(i for i, customer in enumerate(CUSTOMERS) if customer.startswith(letter))
        e2e.wait_for_value(lambda: lit_row(desk, grid, 2, line=line), lit, 10, f"{CUSTOMERS[lit]} lit on line {line}")
        desk.key(closing)
        e2e.wait_for_value(lambda: lit_row(desk, grid, 2, line=line), None, 10, f"the list of line {line} closed by {closing}")
        desk.key("Return")
        desk.type_text(quantity)

    # The fifth line: F4 opens the list on the top customer, Down lights the next, Tab takes it.
    desk.click((x + CELL_WIDTH + 40, y + 4 * ROW_HEIGHT + 10))
    desk.key("F4")
    e2e.wait_for_value(lambda: lit_row(desk, grid, 2, line=5), 0, 10, "the top customer lit on line 5")
    desk.key("Down")
    e2e.wait_for_value(lambda: lit_row(desk, grid, 2, line=5), 1, 10, "the next customer lit on line 5")
    desk.key("Tab")
    e2e.wait_for_value(lambda: lit_row(desk, grid, 2, line=5), None, 10, "the list of line 5 closed by Tab")
    desk.type_text("9")
    desk.screenshot("quantities-typed")

    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 明细 FROM {TABLE}")
    e2e.check(len(rows) == 1 and rows[0][0].startswith(f"1;1:{first}|1;2:{second}|1;3:5|"),
              f"the stored bill holds the customers lit ({first}, {second}) and the quantity 5: {rows}")
    e2e.check(f"|2;2:{CUSTOMERS[0]}|2;3:7" in rows[0][0], f"the second line holds {CUSTOMERS[0]} and 7: {rows}")
    for line, customer, quantity in ((3, "宁波书店", "3"), (4, "温州鞋厂", "4"), (5, "杭州书店", "9")):
        e2e.check(f"|{line};2:{customer}|{line};3:{quantity}" in rows[0][0],
                  f"line {line} holds {customer} and {quantity}: {rows}")


e2e.run(main)
