"""VantrelUpdate's main road: an older VantrelDesk is offered the update, 开始升级 closes the
running VantrelDesk after its question, and the new program, signed with the tests' key, takes the
old one's place. A second updater started meanwhile says so and ends; a download a killed updater
left behind is gone. The updater runs on a desktop set to English and still speaks Chinese, Qt's
own buttons included."""
import glob
import os
import re

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

import vd_e2e as e2e
from e2e_http_server import LoopbackServer

NEW_PROGRAM = "/usr/bin/true"  # any executable of this machine stands for the new VantrelDesk
# The tests' signing key: its public half is what a build without the maker's key carries.
TEST_KEY = Ed25519PrivateKey.from_private_bytes(bytes(range(0x40, 0x60)))


def main(desk):
    folder = desk.make_program_folder()
    installed = os.path.join(folder, "VantrelDesk")
    old_time = 1463619600  # 2016-05-19 01:00 UTC: before the release date
    os.utime(installed, (old_time, old_time))
    with open(NEW_PROGRAM, "rb") as f:
        new_program = f.read()
    version = "最新版本：V2016.6.1\r\n更新日期：2016-05-20\r\n修正打印偏移\r\n新增发票模板\r\n".encode("gb18030")
    server = LoopbackServer({"/updatesoft/Vantrel/LastUpdate2016.txt": version,
                             "/updatesoft/Vantrel/VantrelDesk.exe": new_program,
                             "/updatesoft/Vantrel/VantrelDesk.exe.sig": TEST_KEY.sign(new_program)})
    leftover = os.path.join(folder, "TavrixVantrel_Tmp.Xk3q9Z")
    with open(leftover, "wb") as f:
        f.write(b"\0" * 65536)  # what an updater killed while downloading leaves
    try:
        server.write_setting(folder)
        running = desk.start_program(folder)
        desk.find(running, "push button", "确  定", timeout=30, what="the running program's login window")
        env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8", LANGUAGE="en_US:en")
        env.pop("QT_QPA_PLATFORMTHEME", None)
        log = os.path.join(e2e.output_dir(), "updater.log")
        process = desk._spawn([os.path.join(folder, "VantrelUpdate")], env=env, cwd=folder, log=log)
        updater = e2e.Program(desk, process, folder)
        # The window, not the application (which carries the same name).
        window = desk.find(updater, re.compile("^(?!application$)"), "VantrelUpdate", timeout=30,
                           what="the updater's window")
        desk.find(updater, None, "修正打印偏移", within=window, timeout=20, what="the release notes")
        desk.find(updater, None, "最新版本：V2016.6.1", within=window)
        e2e.check(not os.path.exists(leftover), "the download a killed updater left is gone")
        second_process = desk._spawn([os.path.join(folder, "VantrelUpdate")], env=env, cwd=folder,
                                     log=os.path.join(e2e.output_dir(), "updater2.log"))
        second = e2e.Program(desk, second_process, folder)
        desk.answer(second, "VantrelUpdate已经在运行，请在已打开的升级窗口中继续。", timeout=30)
        e2e.wait_until(lambda: second_process.poll() is not None, 15, "the second updater to end")
        start = desk.find(updater, "push button", "开始升级", within=window)
        e2e.wait_until(lambda: "enabled" in desk.states(start), 10, "开始升级 to be enabled")
        desk.screenshot("offered")
        desk.click(start)
        question = desk.message_box(updater, "VantrelUpdate必须关闭正在运行的Vantrel软件，是否继续？")
        buttons = sorted(acc.name for acc in desk.find_all(updater, "push button", None, within=question))
        e2e.check(buttons == ["否(N)", "是(Y)"], f"Qt's own buttons in Chinese: {buttons}")
        desk.screenshot("question")
        desk.click(desk.find(updater, "push button", "是(Y)", within=question))
        e2e.wait_until(lambda: not running.running(), 15, "the running VantrelDesk to end")
        desk.answer(updater, "下载完成！", button=re.compile(r"^确定$"), timeout=20)
        e2e.wait_until(lambda: process.poll() is not None, 15, "the updater to end")
        with open(installed, "rb") as f:
            e2e.check(f.read() == new_program, "the new program is in the old one's place")
        e2e.check(os.access(installed, os.X_OK), "the new program can run")
        e2e.check(not glob.glob(os.path.join(folder, "TavrixVantrel_Tmp*")), "no download is left beside it")
        e2e.check(not os.path.exists(os.path.join(folder, "LastUpdateMsg.txt")), "no scratch version text")
    finally:
        server.stop()


e2e.run(main)
