"""The data-table window's cells take a clerk's keys: in a new row of 收款单位, a name typed after F2 and
committed by Enter and an account typed after F2 and committed by Tab are stored by 保存 exactly as
typed, without a line break or a tab after them."""
import data_table_e2e as data_table
import vd_e2e as e2e


def main(desk):
    program, window = data_table.new_table(desk, "收款单位", ("名称", "账号"))
    grid = data_table.grid_showing(desk, program, window, "账号")

    name_cell, account_cell = data_table.new_row_cells(desk, program, window, grid)
    desk.double_click(name_cell)  # row editing
    desk.key("F2")
    desk.type_text("Alpha Co")
    desk.key("Return")
    e2e.wait_until(lambda: desk.text_of(name_cell) == "Alpha Co" or name_cell.name == "Alpha Co", 5,
                   f"the name committed by Enter, not {name_cell.name!r}")
    desk.click(account_cell)
    desk.key("F2")
    desk.type_text("6222001")
    desk.key("Tab")
    e2e.wait_until(lambda: desk.text_of(account_cell) == "6222001" or account_cell.name == "6222001", 5,
                   f"the account committed by Tab, not {account_cell.name!r}")
    desk.screenshot("data_table_keys")
    rows = data_table.saved_payees(desk, program, window)
    e2e.check(rows == [("Alpha Co", "6222001")], f"the typed row stored as typed, not {rows}")


e2e.run(main)
