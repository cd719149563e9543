"""The data-table window's steps for its tests: the window opened from the main window's task 资料表
on a fresh account set, a table and its columns made through 新增表 and 新增列 as a user makes them."""
import vd_e2e as e2e


def new_table(desk, table, columns=()):
    """The program started and logged in, the task 资料表 clicked, 新增表 `table` typed into its input
    box, and each of `columns` added by 新增列; gives the program and the data-table window."""
    program = desk.start_program()
    frame = desk.login(program)
    desk.click(desk.find(program, None, "资料表", within=frame, what="the task 资料表"))
    window = desk.find(program, "dialog", "资料表", what="the data-table window")
    desk.click(desk.find(program, "push button", "新增表", within=window))
    desk.answer_input_box(program, "新增表名称：", table)
    for column in columns:
        desk.click(desk.find(program, "push button", "新增列", within=window))
        desk.answer_input_box(program, "新增列名称：", column)
    return program, window


def grid_showing(desk, program, window, column):
    """The window's grid, once it shows the column `column`."""
    grid = desk.find(program, None, "fpSpread1", within=window, what="the grid")
    desk.find(program, None, column, within=grid, what=f"the column {column}")
    return grid


def new_row_cells(desk, program, window, grid):
    """Presses 新增行 and gives the new row's first two cells, left to right."""
    desk.click(desk.find(program, "push button", "新增行", within=window))
    cells = lambda: desk.find_all(program, "table cell", None, within=grid)
    e2e.wait_until(lambda: len(cells()) >= 2, 10, "the new row's cells")
    return sorted(cells(), key=lambda c: desk.extents(c)[0])[:2]


def saved_payees(desk, program, window):
    """Presses 保存 and answers its 保存成功; gives the rows of the table 收款单位 as stored, (名称, 账号)
    each."""
    desk.click(desk.find(program, "push button", "保存", within=window))
    desk.answer(program, "保存成功")
    return desk.query("SELECT 名称, 账号 FROM [资料表_收款单位]", program=program)
