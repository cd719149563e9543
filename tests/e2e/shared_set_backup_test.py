"""账套备份 opens its save dialog on the program folder, where the account set lives (the set names
no backup folder); Esc leaves it. The rest is system_dialog_road of shared_set_e2e: another program
saves on the set, we save a new 单位名称, and the set keeps both."""
import shared_set_e2e as shared
import vd_e2e as e2e

NEW_COMPANY = "备份之后的单位"


def main(desk):
    shared.system_dialog_road(desk, "账套备份", "账套备份", "备份之后", NEW_COMPANY)


e2e.run(main)
