"""The program killed during 账套整理 and during a replacement of a set left their hidden work folders
beside the sets: one with the half-made compacted copy, one with the user's original set, moved aside
until its replacement was in place. The next start clears the first as a finished run would have,
keeps the original where it lies and names it in a message before the login window, with the set it
is the original of and how to put it back, which then logs in as usual."""
import os
import shutil

import vd_e2e as e2e


def main(desk):
    folder = desk.make_program_folder()
    the_set = e2e.account_set_of(folder)
    compaction = os.path.join(folder, ".vd-work-Cm0001")
    replacement = os.path.join(folder, ".vd-work-Rp0002")
    for work in (compaction, replacement):
        os.makedirs(work)
    shutil.copyfile(the_set, os.path.join(compaction, "compacted.P16"))
    original = os.path.join(replacement, "original.P16")
    shutil.copyfile(the_set, original)
    with open(os.path.join(replacement, "owner"), "w", encoding="utf-8") as owner:  # the set it was replacing
        owner.write(the_set)

    program = desk.start_program(folder)
    desk.answer(program, f"上次未完成的账套操作留下了账套“{the_set}”原来的文件", timeout=20)
    desk.login(program)
    e2e.check(not os.path.exists(compaction), "the half-made compacted copy is cleared with its folder")
    e2e.check(sorted(os.listdir(replacement)) == ["original.P16", "owner"], "the original stays where it lay")
    e2e.check(e2e.query_account_set(original, "SELECT count(*) FROM 系统登录表") == e2e.query_account_set(
        the_set, "SELECT count(*) FROM 系统登录表"), "the kept original is the whole set")


e2e.run(main)
