"""A clerk picks the customer of a cheque from the keyboard: a drop-down linked to the customers'
data table, as the designer makes it (自动筛选 off), takes the first letters typed, Down opens its
list on the first customer they begin, the row lit on the screen is the one Return takes, and the
stored bill holds that customer. Then 新开票 over the next bill typed and not saved asks first: 取消
keeps the typing, 是 stores it."""
import re

import vd_e2e as e2e
from cheque_e2e import copy_payee_row

TABLE = "[票据查询_银行支票]"
CUSTOMERS = ["杭州水果摊010", "杭州书店", "宁波书店", "宁波书城", "温州鞋厂"]
LEFT, TOP, WIDTH, HEIGHT = 150, 220, 300, 28  # pixels on the cheque, 4 a millimetre
ITEM_HEIGHT, LIT = 18, (56, 144, 208)  # the list's rows and the colour of the row lit
UNSAVED = "这张新票据还没有保存，是否保存？"


def add_customers(account):
    """The data table 客户 with its customers, and the cheque's drop-down 客户 linked to its 名称:
    the payee's row copied and made a drop-down with the designer's settings, stored with the bill."""
    e2e.execute_account_set(account, 'CREATE TABLE "资料表_客户" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT, '
                                     '"名称" TEXT(255) COLLATE JETTEXT)')
    for column, shown, order in (("ID", 0, 0), ("名称", -1, 1)):
        e2e.execute_account_set(account, "INSERT INTO 资料总表 (表名, 列名, 显示, 排序, 表排序) VALUES ('客户', ?, ?, ?, 1)",
                                (column, shown, order))
    for name in CUSTOMERS:
        e2e.execute_account_set(account, 'INSERT INTO "资料表_客户" ("名称") VALUES (?)', (name,))
    copy_payee_row(account)
    e2e.execute_account_set(
        account,
        "UPDATE 模板明细表 SET 控件名称='客户', M控件类型='下拉框', 关联表名='客户', 关联列名='名称', 分组='', "
        "MT1=0, MT2=0, MT3=0, MT4=0, MT5=2, MT6=0, MT7=0, MT8='', MT9=0, MT10='<无>', MT11=0, MT12='', MT13=0, "
        "M左边距=?, M顶边距=?, M宽度=?, M高度=?, p左边距=?, p顶边距=?, p宽度=?, p高度=?, "
        "TAB=(SELECT max(TAB) + 1 FROM 模板明细表), 排序=(SELECT max(排序) + 1 FROM 模板明细表) "
        "WHERE 模板明细ID=(SELECT max(模板明细ID) FROM 模板明细表)",
        (LEFT, TOP, WIDTH, HEIGHT, LEFT / 4, TOP / 4, WIDTH / 4, HEIGHT / 4))
    for table in ("票据查询_银行支票", "批量套打_银行支票"):
        e2e.execute_account_set(account, f"ALTER TABLE [{table}] ADD COLUMN [客户] TEXT(255) COLLATE JETTEXT")


def lit_row(desk, box):
    """The row of the open list lit on the screen (counted from its first row shown), read below the
    drop-down's text box (the list hangs from the element's frame, 2 pixels below the box, and its
    rows start 2 pixels into it); None while no row is lit."""
    x, y, w, h = box
    top = y + h + 4
    shot = desk.grab((x, top, w, ITEM_HEIGHT * 8))
    for row in range(8):
        if shot.pixel(x + 4, top + row * ITEM_HEIGHT + ITEM_HEIGHT // 2) == LIT:
            return row
    return None


def main(desk):
    folder = desk.make_program_folder()
    add_customers(e2e.account_set_of(folder))
    program = desk.start_program(folder)
    desk.login(program)
    bill = desk.open_template(program, "银行支票")

    customer = desk.find(program, "text", "客户", within=bill, what="the drop-down 客户")
    box = desk.steady_extents(customer)
    desk.click(customer)
    desk.type_text("宁波书")
    desk.key("Down")
    row = e2e.wait_for_value(lambda: lit_row(desk, box), 2, 10, "the row lit in the list the Down opened")
    desk.screenshot("customer-lit")
    lit = CUSTOMERS[row]
    desk.key("Return")
    e2e.wait_for_value(lambda: desk.text_of(customer), lit, 10, "the customer picked in the box")
    desk.click(desk.find(program, "text", "收款人", within=bill))
    desk.type_text("Ningbo Books")
    desk.click(desk.find(program, "push button", "保存", within=bill))
    desk.answer(program, "保存成功")
    rows = desk.query(f"SELECT 收款人, 客户 FROM {TABLE}")
    e2e.check(rows == [("Ningbo Books", lit)], f"the stored bill holds the customer lit ({lit}), not {rows}")

    # The next bill typed over the one just stored, and 新开票 before it is saved.
    payee = desk.find(program, "text", "收款人", within=bill)
    desk.click(payee)
    desk.key("ctrl+a")
    desk.type_text("Wenzhou Shoes")
    new_bill = desk.find(program, "push button", "新开票", within=bill)
    desk.click(new_bill)
    desk.answer(program, UNSAVED, button=re.compile("^取消"))
    e2e.check(desk.text_of(payee) == "Wenzhou Shoes", f"取消 keeps the typing: {desk.text_of(payee)!r}")
    e2e.check(len(desk.query(f"SELECT * FROM {TABLE}")) == 1, "nothing stored on 取消")
    desk.click(new_bill)
    desk.answer(program, UNSAVED, button=re.compile("^是"))
    rows = e2e.wait_for_value(lambda: desk.query(f"SELECT 收款人 FROM {TABLE} ORDER BY ID"),
                              [("Ningbo Books",), ("Wenzhou Shoes",)], 10, "the typed bill stored by 是")
    desk.screenshot("after-new-bill")


e2e.run(main)
