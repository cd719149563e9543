"""The data-table window takes what a clerk types after one click, as a spreadsheet does: in a new row
of 收款单位 a name typed after one click on its cell, Tab, an account, Enter; then, after 保存, one click
on the stored row's account and a new account typed over it, Enter. 保存 stores both rows exactly as
typed, without a double-click anywhere."""
import data_table_e2e as data_table
import vd_e2e as e2e


def main(desk):
    program, window = data_table.new_table(desk, "收款单位", ("名称", "账号"))
    grid = data_table.grid_showing(desk, program, window, "账号")

    name_cell, account_cell = data_table.new_row_cells(desk, program, window, grid)
    desk.click(name_cell)  # one click: the cell is current, the keys go into it
    desk.type_text("Alpha Co")
    desk.key("Tab")
    desk.type_text("6222001")
    desk.key("Return")
    e2e.wait_until(lambda: desk.text_of(account_cell) == "6222001" or account_cell.name == "6222001", 5,
                   f"the account typed after Tab, not {account_cell.name!r}")
    rows = data_table.saved_payees(desk, program, window)
    e2e.check(rows == [("Alpha Co", "6222001")], f"the typed row stored as typed, not {rows}")

    # The stored row: one click on its account, the new account typed over it.
    desk.click(account_cell)
    desk.type_text("6222999")
    desk.key("Return")
    desk.screenshot("one_click_typed")
    rows = data_table.saved_payees(desk, program, window)
    e2e.check(rows == [("Alpha Co", "6222999")], f"the stored row changed by one click and typing, not {rows}")


e2e.run(main)
