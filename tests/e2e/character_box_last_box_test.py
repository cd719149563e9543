"""A 间隔框 of six postcode boxes on the cheque (邮编) in bill entry: a click on its first box and
1000807 typed with real keys: the digits run box by box and stop at the last box, the seventh
refused rather than written over the sixth; 保存 stores 100080."""
import vd_e2e as e2e
from cheque_e2e import PAYEE, copy_payee_row

TABLE = "[票据查询_银行支票]"


def postcode_boxes(account):
    """The payee's row copied as 邮编: a 间隔框 of style 2 (postcode boxes), six boxes 20 pixels apart,
    below the cheque's lines; its column in the stored cheques."""
    copy_payee_row(account)
    e2e.execute_account_set(
        account,
        "UPDATE 模板明细表 SET 控件名称='邮编', M控件类型='间隔框', MT1='2', MT2='6', MT3='5', MT4='11', MT5='×', MT6='1', "
        "MT7='20', MT8='1', M预置数据='', M左边距=150, M顶边距=230, M宽度=240, M高度=30, p左边距=37.5, p顶边距=57.5, "
        "p宽度=60, p高度=7.5, TAB=5 WHERE 模板明细ID=(SELECT MAX(模板明细ID) FROM 模板明细表)")
    e2e.execute_account_set(account, f"ALTER TABLE {TABLE} ADD COLUMN 邮编 TEXT(255)")


def main(desk):
    folder = desk.make_program_folder()
    postcode_boxes(e2e.account_set_of(folder))
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")
    boxes = desk.find(program, None, "邮编", within=bill, what="the postcode boxes")
    x, y, _w, h = desk.steady_extents(boxes)
    desk.click((x + 6, y + h // 2))
    desk.type_text("1000807")
    desk.screenshot("typed")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text(PAYEE)
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 邮编, 收款人 FROM {TABLE}")
    e2e.check(rows == [("100080", PAYEE)], f"the six boxes stored as typed, the seventh digit refused: {rows}")


e2e.run(main)
