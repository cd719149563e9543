"""The sample cheque made a receipt with line items, as a newcomer builds one: a 表格 明细 of item,
quantity, price and amount (the figures in the columns' default #,##0.00), a total 合计 in a 数字 box
with its default empty 格式, and the formula writing each line's amount = quantity × price, 合计 = the
sum of the amounts, 大写金额 (中文大写一) = 合计; the stored tables get their columns."""
import vd_e2e as e2e

TABLE = "[票据查询_银行支票]"
# 3 lines of 20 pixels; the item 120 pixels wide, quantity 90, price 100, amount 109.
LEFT, TOP, WIDTH, HEIGHT = 150, 196, 420, 60
WIDTHS = (120, 90, 100, 109)
LINES = "|".join(f"{c};1:{w}|{c};2:编辑框|{c};11:|{c};12:{0 if c == 1 else 1}|{c};13:2|{c};14:0|{c};15:{0 if c == 1 else 1}"
                 f"|{c};16:#,##0.00" for c, w in enumerate(WIDTHS, 1))
FORMULA = "\n".join([f"[明细.({r},4)]=[明细.({r},2)]*[明细.({r},3)]" for r in (1, 2, 3)] +
                    ["[合计]=[明细.(1,4)]+[明细.(2,4)]+[明细.(3,4)]", "[大写金额]=[合计]"])


def copy_payee_row(account, name, settings, geometry):
    """A copy of the payee's element row made the element `name` with `settings` (column = value) at
    `geometry` (left, top, width, height pixels; printed at a quarter of it in millimetres)."""
    columns = [row[1] for row in e2e.query_account_set(account, "PRAGMA table_info(模板明细表)") if row[1] != "模板明细ID"]
    listed = ", ".join(f"[{c}]" for c in columns)
    e2e.execute_account_set(account, f"INSERT INTO 模板明细表 ({listed}) SELECT {listed} FROM 模板明细表 "
                                     "WHERE 票据模板名称 = '银行支票' AND 控件名称 = '收款人'")
    left, top, width, height = geometry
    assignments = ", ".join(f"{column} = ?" for column in settings)
    e2e.execute_account_set(
        account,
        f"UPDATE 模板明细表 SET 控件名称 = ?, {assignments}, M左边距 = ?, M顶边距 = ?, M宽度 = ?, M高度 = ?, p左边距 = ?, "
        "p顶边距 = ?, p宽度 = ?, p高度 = ?, TAB = (SELECT max(TAB) + 1 FROM 模板明细表), 排序 = (SELECT max(排序) + 1 FROM 模板明细表) "
        "WHERE 模板明细ID = (SELECT max(模板明细ID) FROM 模板明细表)",
        (name, *settings.values(), left, top, width, height, left / 4, top / 4, width / 4, height / 4))


def make_receipt(account):
    """The cheque becomes the receipt (see the module's text)."""
    copy_payee_row(account, "明细", {"M控件类型": "表格", "MT1": "3", "MT2": "4", "Mmemo": LINES}, (LEFT, TOP, WIDTH, HEIGHT))
    copy_payee_row(account, "合计", {"MT1": "11", "MT2": ""}, (600, 210, 200, 26))
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 模板公式 = ? WHERE 票据模板名称 = '银行支票'", (FORMULA,))
    for table in ("[票据查询_银行支票]", "[批量套打_银行支票]"):
        e2e.execute_account_set(account, f"ALTER TABLE {table} ADD COLUMN [明细] MEMO COLLATE JETTEXT")
        e2e.execute_account_set(account, f"ALTER TABLE {table} ADD COLUMN [合计] DOUBLE")


def type_lines(desk, program, bill, lines):
    """Each line's item, quantity and price typed into the 表格 from its first cell, Tab between them
    and over the amount the formula fills, Enter after the last price."""
    grid = desk.find(program, None, "明细", within=bill, what="the 表格 明细")
    x, y, _w, _h = desk.steady_extents(grid)
    desk.click((x + WIDTHS[0] // 2, y + 10))
    for n, line in enumerate(lines):
        for m, text in enumerate(line):
            desk.type_text(text)
            last = (n, m) == (len(lines) - 1, len(line) - 1)
            desk.key("Return" if last else "Tab")
            if m == len(line) - 1 and not last:
                desk.key("Tab")  # over the amount to the next line



def in_column(desk, program, grid, header, text):
    """The cell of the stored-bill grid showing `text` under the title `header` (waited for)."""
    title = desk.find(program, "table column header", header, within=grid, what=f"the title {header}")
    x = desk.steady_extents(title)[0]

    def cells():
        return [c for c in desk.find_all(program, "table cell", text, within=grid) if desk.extents(c)[0] == x] or None
    return e2e.wait_until(cells, 10, f"{text} under {header}")[0]
