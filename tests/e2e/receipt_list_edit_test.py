"""A stored receipt whose total 175.40 the formula makes of its 表格's two lines: in 票据查询 the clerk
clicks once on its 收款人, types Grid Co2 and presses Enter. The 合计 cell keeps showing 175.40, 保存
says 保存成功, and the account set holds the new payee beside the total and its words' amount, as
they were."""
import vd_e2e as e2e
from receipt_e2e import TABLE, in_column, make_receipt

PACKED = "1;1:Pen|1;2:2|1;3:80.2|1;4:160.4|2;1:Ruler|2;2:3|2;3:5|2;4:15|3;1:|3;2:|3;3:|3;4:"


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    make_receipt(account)
    # The receipt as bill entry stored it.
    e2e.execute_account_set(account, f"INSERT INTO {TABLE} (收款人, 明细, 合计, 大写金额) VALUES (?, ?, ?, ?)",
                            ("Grid Co", PACKED, 175.4, 175.4))
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)
    in_column(desk, program, grid, "合计", "175.40")
    desk.click(in_column(desk, program, grid, "收款人", "Grid Co"))
    desk.type_text("Grid Co2")
    desk.key("Return")
    in_column(desk, program, grid, "收款人", "Grid Co2")
    # The total the cell shows once the payee changed: the lines' total, not 0.00.
    in_column(desk, program, grid, "合计", "175.40")
    in_column(desk, program, grid, "大写金额", "175.40")
    desk.screenshot("typed")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 收款人, 合计, 大写金额, 明细 FROM {TABLE}", program=program)
    e2e.check(rows == [("Grid Co2", 175.4, 175.4, PACKED)],
              f"the new payee beside the total, its words' amount and the lines as they were, not {rows}")


e2e.run(main)
