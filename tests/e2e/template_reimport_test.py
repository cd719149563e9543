"""导出模板 银行支票, then 导入模板 of the same file over it: the question says the stored bills stay,
是 replaces the template, and every stored bill of 银行支票 is still there with its values."""
import os
import re

import vd_e2e as e2e
from template_file_e2e import reimport_own_export

TEMPLATE = "银行支票"
BILLS = f"SELECT ID, 出票日期, 收款人, 大写金额, 金额 FROM [票据查询_{TEMPLATE}] ORDER BY ID"


def main(desk):
    folder = desk.make_program_folder()
    path = e2e.account_set_of(folder)
    for i in range(1, 6):
        e2e.execute_account_set(path, f"INSERT INTO [票据查询_{TEMPLATE}] (出票日期, 收款人, 大写金额, 金额) "
                                      f"VALUES ('2016-03-0{i}', '收款人{i}', '壹佰元整', {i}00.25)")
    before = e2e.query_account_set(path, BILLS)
    program = desk.start_program(folder)
    frame = desk.login(program)

    reimport_own_export(desk, program, frame, TEMPLATE, os.path.join(desk.root, "支票.T16"),
                        re.compile(f"模板\"{TEMPLATE}\"已存在，是否覆盖？\\s*已保存的5张票据将保留。"))
    e2e.check(e2e.query_account_set(path, BILLS) == before, "every stored bill of 银行支票 is kept with its values")
    elements = e2e.query_account_set(path, f"SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='{TEMPLATE}'")
    e2e.check(elements == [(4,)], f"the imported template has its four elements: {elements}")


e2e.run(main)
