"""A stored receipt of two lines (175.40) and a 运费 of 8.50 that its 合计 adds (183.90): in 票据查询
the clerk clicks the 运费 cell, types 12.345 and clicks 保存. One box refuses it as bill entry does,
naming the column and the row, no 保存成功 follows, the editor keeps the typing, and the account set
holds the receipt as it was."""
import records_e2e
import vd_e2e as e2e
from receipt_e2e import FORMULA, TABLE, copy_payee_row, in_column, make_receipt

PACKED = "1;1:Pen|1;2:2|1;3:80.2|1;4:160.4|2;1:Ruler|2;2:3|2;3:5|2;4:15|3;1:|3;2:|3;3:|3;4:"
REFUSAL = "“运费第1行”是金额，须填写到分的数字（最多两位小数，如 1234.56），“12.345”不行。"


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    make_receipt(account)
    # 运费 a 数字 box with its default empty 格式 beside 合计, which adds it.
    copy_payee_row(account, "运费", {"MT1": "11", "MT2": ""}, (600, 250, 200, 26))
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 模板公式 = ? WHERE 票据模板名称 = '银行支票'",
                            (FORMULA.replace("+[明细.(3,4)]", "+[明细.(3,4)]+[运费]"),))
    for table in ("[票据查询_银行支票]", "[批量套打_银行支票]"):
        e2e.execute_account_set(account, f"ALTER TABLE {table} ADD COLUMN [运费] DOUBLE")
    e2e.execute_account_set(account, f"INSERT INTO {TABLE} (收款人, 明细, 运费, 合计, 大写金额) VALUES (?, ?, ?, ?, ?)",
                            ("Grid Co", PACKED, 8.5, 183.9, 183.9))
    program = desk.start_program(folder)
    frame = desk.login(program)
    records, grid = desk.open_stored_bills(program, frame)

    def stored():
        return desk.query(f"SELECT 收款人, 运费, 合计, 大写金额 FROM {TABLE}", program=program)

    in_column(desk, program, grid, "合计", "183.90")
    # The 运费 cell of the receipt's row: under its title, level with the payee.
    title = desk.steady_extents(desk.find(program, "table column header", "运费", within=grid, what="the title 运费"))
    payee = desk.steady_extents(in_column(desk, program, grid, "收款人", "Grid Co"))
    # The editor keeps the typing: Enter meets the refusal again.
    records_e2e.typed_and_refused(desk, program, records, (title[0] + title[2] // 2, payee[1] + payee[3] // 2), "12.345",
                                  REFUSAL, stored, [("Grid Co", 8.5, 183.9, 183.9)], "freight_refused")


e2e.run(main)
