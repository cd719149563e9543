"""The sample cheque's amount with boxes ending above the fen, set as a template maker sets it: the
designer opened from the library, 金额 picked on its canvas, 最低位 chosen from its sheet's list, 保存."""
import vd_e2e as e2e
from designer_e2e import Designer


def boxes_down_to(desk, program, frame, lowest):
    """金额's lowest box set to `lowest` ("角", "元") in the designer and saved; the designer closed."""
    designer = Designer(desk, program, frame)
    designer.open()
    designer.pick("金额")
    designer.pick_entry("最低位", lowest)
    e2e.wait_until(lambda: designer.value_of("最低位") == lowest, 10, f"最低位 to show {lowest}")
    desk.click(desk.find(program, "push button", "保存", within=designer.window))
    desk.answer(program, "保存成功")
    desk.click(desk.find(program, "push button", "退出", within=designer.window))
    designer.wait_closed()
    places = {"角": 10, "元": 9}[lowest]
    stored = desk.query("SELECT MT4 FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='金额'", program=program)
    e2e.check([int(float(v)) for (v,) in stored] == [places], f"the stored 最低位 of 金额: {places}, not {stored}")
