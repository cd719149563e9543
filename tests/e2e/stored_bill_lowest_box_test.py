"""A cheque whose amount boxes end at 角 (set in the designer): in 票据查询 the clerk clicks the
stored cheque's 金额 cell, types 12.34 and clicks 保存. One box refuses it, naming the row and the
column, no 保存成功 follows, the cell's editor keeps the typing, and the account set holds the cheque
as it was; 12.3 typed over it is stored with its words."""
import records_e2e
import vd_e2e as e2e
from amount_boxes_e2e import boxes_down_to
from receipt_e2e import TABLE, in_column

REFUSAL = "“金额第1行”的最低位是角，“12.34”有角以下的位数，不行。"


def main(desk):
    folder = desk.make_program_folder()
    e2e.execute_account_set(e2e.account_set_of(folder), f"INSERT INTO {TABLE} (收款人, 金额, 大写金额) VALUES (?, ?, ?)",
                            ("Grid Co", 1280, "1280"))
    program = desk.start_program(folder)
    frame = desk.login(program)
    boxes_down_to(desk, program, frame, "角")
    records, grid = desk.open_stored_bills(program, frame)

    def stored():
        """The stored cheques: payee, amount and the amount its words read, as numbers."""
        return [(payee, float(amount), float(words))
                for payee, amount, words in desk.query(f"SELECT 收款人, 金额, 大写金额 FROM {TABLE}", program=program)]

    # The 金额 cell of the cheque's row: under its title, level with the payee.
    amount = desk.steady_extents(in_column(desk, program, grid, "金额", "1,280.00"))
    # The editor keeps the typing: Enter meets the refusal again, quoting 12.34.
    records_e2e.typed_and_refused(desk, program, records, (amount[0] + amount[2] // 2, amount[1] + amount[3] // 2), "12.34",
                                  REFUSAL, stored, [("Grid Co", 1280, 1280)], "amount_refused")
    # What its boxes show is taken, with its words.
    desk.key("ctrl+a")
    desk.type_text("12.3")
    desk.key("Return")
    desk.click(desk.find(program, "push button", "保存", within=records))
    desk.answer(program, "保存成功")
    e2e.wait_for_value(stored, [("Grid Co", 12.3, 12.3)], 10, "the cheque stored with 12.3 and its words")


e2e.run(main)
