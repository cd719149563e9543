"""账套恢复 opens 选择备份账套 on the program folder, where the account set lives, as no backup folder
is named, and Esc leaves it; then, as for 账套备份, another program saves on the set while the
program holds its locks, we save a new 单位名称 and end, and the set keeps both (system_dialog_road)."""
import shared_set_e2e as shared
import vd_e2e as e2e

NEW_COMPANY = "恢复之后的单位"


def main(desk):
    shared.system_dialog_road(desk, "账套恢复", "选择备份账套", "恢复之后", NEW_COMPANY)


e2e.run(main)
