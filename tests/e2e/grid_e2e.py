"""The cheque with a 表格 for the line-item tests: the grid 明细 laid over the cheque below its payee,
its columns, and the stored tables' column for it."""
import vd_e2e as e2e

# 3 lines of 20 pixels, 3 text columns of 140.
LEFT, TOP, WIDTH, HEIGHT = 150, 196, 420, 60
COLUMNS = "|".join(f"{c};1:{w}|{c};2:编辑框|{c};11:|{c};12:0|{c};13:2|{c};14:0|{c};15:0|{c};16:#,##0.00"
                   for c, w in ((1, 140), (2, 140), (3, 139)))


def add_grid(account, grid_columns=COLUMNS, lines=3):
    """The cheque's template gets the 表格 明细 (a copy of 收款人's row made a grid of `grid_columns` and
    `lines` lines of 20 pixels, last in the tab order, printed at its place, 4 pixels a millimetre)
    and the columns its bills are stored in."""
    height = HEIGHT // 3 * lines
    columns = [row[1] for row in e2e.query_account_set(account, "PRAGMA table_info(模板明细表)") if row[1] != "模板明细ID"]
    listed = ", ".join(f"[{c}]" for c in columns)
    e2e.execute_account_set(account, f"INSERT INTO 模板明细表 ({listed}) SELECT {listed} FROM 模板明细表 "
                                     "WHERE 票据模板名称 = '银行支票' AND 控件名称 = '收款人'")
    e2e.execute_account_set(
        account,
        "UPDATE 模板明细表 SET 控件名称 = '明细', M控件类型 = '表格', MT1 = ?, MT2 = '3', Mmemo = ?, "
        "M左边距 = ?, M顶边距 = ?, M宽度 = ?, M高度 = ?, p左边距 = ?, p顶边距 = ?, p宽度 = ?, p高度 = ?, "
        "TAB = (SELECT max(TAB) + 1 FROM 模板明细表), 排序 = (SELECT max(排序) + 1 FROM 模板明细表) "
        "WHERE 模板明细ID = (SELECT max(模板明细ID) FROM 模板明细表)",
        (str(lines), grid_columns, LEFT, TOP, WIDTH, height, LEFT / 4, TOP / 4, WIDTH / 4, height / 4))
    for table in ("[票据查询_银行支票]", "[批量套打_银行支票]"):
        e2e.execute_account_set(account, f"ALTER TABLE {table} ADD COLUMN [明细] MEMO COLLATE JETTEXT")


def page_lines(words):
    """The page's words as lines, top down, each line's words from left to right (a word belongs to
    the line whose middle lies within 2 points of its own)."""
    lines = []
    for word, x0, y0, _x1, y1 in sorted(words, key=lambda w: ((w[2] + w[4]) / 2, w[1])):
        middle = (y0 + y1) / 2
        if lines and abs(lines[-1][0] - middle) < 2:
            lines[-1][1].append((x0, word))
        else:
            lines.append((middle, [(x0, word)]))
    return [[word for _x, word in sorted(line)] for _middle, line in lines]
