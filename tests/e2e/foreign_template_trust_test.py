"""A template from another office asks whether to trust it as it opens, before the clerk types into
the bill (as the import's notice tells), and no key answers the question: a key typed as the window
opens, Return, Space or Escape pressed while it shows, leave it showing; only a click answers. The
question shows, in a box under it, every script the answer approves (the formula and 收款人's
script, which no template code or formula mentions). 否 keeps its scripts off (typing on in 收款人
runs nothing, and no question comes between her keys) and leaves it marked; in the next opening the
question comes again, and 是 runs the scripts and trusts the template."""
import re

import vd_e2e as e2e

CHANGE = 'Sub LostFocus()\r\n  MsgBox "收款人的脚本运行了"\r\nEnd Sub'


def trust_question(desk, program):
    """The question, once it shows, with the text of the box under its prompt."""
    box = desk.message_box(program, "来自其他单位", timeout=20)
    prompt = " ".join(desk.text_of(label) for label in desk.find_all(program, "label", None, within=box))
    e2e.check("模板公式、元素“收款人”的运行代码" in prompt, f"the prompt names both scripts: {prompt!r}")
    scripts = desk.text_of(desk.find(program, "text", None, within=box, what="the box of scripts"))
    e2e.check("[大写金额]=[金额]" in scripts, f"the formula shown: {scripts!r}")
    e2e.check('MsgBox "收款人的脚本运行了"' in scripts and "【元素“收款人”的运行代码】" in scripts,
              f"收款人's script shown under its name: {scripts!r}")
    return box


def type_payee(desk, program, bill, text, shown=None):
    """Types in 收款人, then leaves it for 大写金额: its LostFocus and the formula are due."""
    payee = desk.find(program, "text", "收款人", within=bill)
    desk.click(payee)
    desk.type_text(text)
    e2e.wait_for_value(lambda: desk.text_of(payee), shown or text, 10, "the typed payee")
    desk.click(desk.find(program, "text", "大写金额", within=bill))
    return payee


def main(desk):
    folder = desk.make_program_folder()
    account = e2e.account_set_of(folder)
    e2e.execute_account_set(account, "UPDATE 票据模板表 SET 外来模板=-1 WHERE 票据模板名称='银行支票'", ())
    e2e.execute_account_set(account, "UPDATE 模板明细表 SET 运行代码=? WHERE 票据模板名称='银行支票' AND 控件名称='收款人'",
                            (CHANGE,))
    program = desk.start_program(folder)
    frame = desk.login(program)
    thumbnail = desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票")

    # 否: the scripts stay off.
    desk.double_click(thumbnail)
    box = trust_question(desk, program)
    for key in ("Return", "space", "Escape"):
        desk.key(key)
        e2e.check(desk.showing(box), f"the question still shows after {key}: no key answers it")
    desk.click(desk.find(program, "push button", re.compile("^(否|No)"), within=box))
    desk.wait_gone(program, "label", re.compile("来自其他单位"))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", timeout=20)
    type_payee(desk, program, bill, "Acme")
    type_payee(desk, program, bill, " Trading", "Acme Trading")
    e2e.check(not desk.exists(program, "label", re.compile("来自其他单位|收款人的脚本运行了")),
              "after 否 no script ran and nothing was asked again")
    mark = desk.query("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称='银行支票'")
    e2e.check(len(mark) == 1 and mark[0][0] != 0, f"the template stays marked after 否: {mark}")
    desk.close_window(bill)
    desk.answer(program, "这张新票据还没有保存", button=re.compile("^否"))  # the typing was only a try
    desk.wait_gone(program, "frame", "票据打印 - 银行支票")

    # The next opening asks again, the clerk typing on as it opens (her keys answer nothing); 是 runs
    # the scripts from then on and trusts the template.
    desk.double_click(desk.find(program, None, "银行支票", within=frame, what="the thumbnail 银行支票"))
    desk.type_text("yy")
    box = trust_question(desk, program)
    desk.key("Return")
    e2e.check(desk.showing(box), "the question still shows after Return")
    desk.click(desk.find(program, "push button", re.compile("^(是|Yes)"), within=box))
    bill = desk.find(program, "frame", "票据打印 - 银行支票", timeout=20)
    type_payee(desk, program, bill, "B")
    desk.answer(program, "收款人的脚本运行了")
    e2e.check(desk.query("SELECT 外来模板 FROM 票据模板表 WHERE 票据模板名称='银行支票'") == [(0,)],
              "the template is trusted after 是")

e2e.run(main)
