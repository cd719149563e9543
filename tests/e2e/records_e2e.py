"""Steps shared by the tests of the stored-bill window: opening it from the main window's task."""
import vd_e2e as e2e


def open_stored_bills(desk, program, frame, task, template="银行支票"):
    """Picks the template's thumbnail and the main window's task (票据查询, 批量套打 …); gives the
    stored-bill window "<task> - <template>" and its grid, once the grid shows."""
    desk.click(desk.find(program, None, template, within=frame, what=f"the thumbnail {template}"))
    desk.click(desk.find(program, None, task, within=frame, what=f"the task {task}"))
    window = desk.find(program, "frame", f"{task} - {template}", what=f"the window {task} - {template}")
    return window, desk.find(program, None, "fpSpread1", within=window, what="the grid")
