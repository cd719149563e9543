"""VantrelUpdate's main road: an older VantrelDesk is offered the update, 开始升级 closes the
running VantrelDesk after its question, and the new program, whose release statement is signed
with the tests' key, takes the old one's place. A release older than the one the built VantrelDesk
carries is refused first, with its message, and changes nothing; that updater first says it took
over a lock another computer's updater left. A program that is not the signed one is refused once
downloaded, and the running VantrelDesk is not ended for it. A second updater started
meanwhile says so and ends; a download a killed updater left behind is gone. The updater runs on a
desktop set to English and still speaks Chinese, Qt's own buttons included."""
import datetime
import glob
import hashlib
import os
import re

from cryptography.hazmat.primitives.asymmetric.ed25519 import Ed25519PrivateKey

import vd_e2e as e2e
from e2e_http_server import LoopbackServer

NEW_PROGRAM = "/usr/bin/true"  # any executable of this machine stands for the new VantrelDesk
# The tests' signing key: its public half is what a build without the maker's key carries.
TEST_KEY = Ed25519PrivateKey.from_private_bytes(bytes(range(0x40, 0x60)))


def carried_release(program):
    """The version and release date the built VantrelDesk carries in its bytes."""
    with open(program, "rb") as f:
        found = re.search(b"\nVantrelDesk-release\n" + "版本=".encode() + b"([^\n]+)\n" + "更新日期=".encode() +
                          rb"(\d{4}-\d\d-\d\d)\n\0", f.read())
    e2e.check(found is not None, "the built VantrelDesk carries its release")
    return found.group(1).decode(), datetime.date.fromisoformat(found.group(2).decode())


def publish(program, version, date, announced=None):
    """What the server offers for a release: the version text (dated `announced`, by default the
    release date), the program, its statement and the statement's signature."""
    statement = (f"程序=VantrelDesk.exe\n版本={version}\n更新日期={date.isoformat()}\n"
                 f"SHA256={hashlib.sha256(program).hexdigest()}\n").encode()
    text = f"最新版本：{version}\r\n更新日期：{(announced or date).isoformat()}\r\n修正打印偏移\r\n新增发票模板\r\n".encode("gb18030")
    return {"/updatesoft/Vantrel/LastUpdate2016.txt": text,
            "/updatesoft/Vantrel/VantrelDesk.exe": program,
            "/updatesoft/Vantrel/VantrelDesk.exe.release": statement,
            "/updatesoft/Vantrel/VantrelDesk.exe.release.sig": TEST_KEY.sign(statement)}


def start_updater(desk, folder, env, name, notice=None):
    """Starts VantrelUpdate and waits until it offers the update; `notice`: a message it shows first."""
    process = desk._spawn([os.path.join(folder, "VantrelUpdate")], env=env, cwd=folder,
                          log=os.path.join(e2e.output_dir(), f"{name}.log"))
    updater = e2e.Program(desk, process, folder)
    if notice:
        desk.answer(updater, notice, button=re.compile(r"^确定$"), timeout=30)
    # The window, not the application (which carries the same name).
    window = desk.find(updater, re.compile("^(?!application$)"), "VantrelUpdate", timeout=30,
                       what="the updater's window")
    desk.find(updater, None, "修正打印偏移", within=window, timeout=20, what="the release notes")
    start = desk.find(updater, "push button", "开始升级", within=window)
    e2e.wait_until(lambda: "enabled" in desk.states(start), 10, "开始升级 to be enabled")
    return process, updater, window, start


def main(desk):
    folder = desk.make_program_folder()
    installed = os.path.join(folder, "VantrelDesk")
    with open(installed, "rb") as f:
        old_program = f.read()
    version, date = carried_release(installed)
    with open(NEW_PROGRAM, "rb") as f:
        new_program = f.read()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               LANG="en_US.UTF-8", LC_ALL="en_US.UTF-8", LANGUAGE="en_US:en")
    env.pop("QT_QPA_PLATFORMTHEME", None)

    # An older release the maker did sign, which a hostile server dates ahead in its version text.
    day_before = date - datetime.timedelta(days=1)
    server = LoopbackServer(publish(new_program, version, day_before, announced=datetime.date(2099, 1, 1)))
    # The lock an updater of another computer left on the shared program folder.
    with open(os.path.join(folder, "VantrelUpdate.lock"), "w") as f:
        f.write("4242\nVantrelUpdate\nanother-pc\n")
    try:
        server.write_setting(folder)
        process, updater, window, start = start_updater(
            desk, folder, env, "updater-older",
            notice="程序文件夹中的VantrelUpdate.lock是另一台计算机（another-pc）上的VantrelUpdate留下的")
        desk.click(start)
        desk.answer(updater, f"服务器提供的版本{version}（更新日期{day_before.isoformat()}）不比已安装的版本{version}"
                             f"（更新日期{date.isoformat()}）新，不能安装", button=re.compile(r"^确定$"), timeout=20)
        e2e.wait_until(lambda: process.poll() is not None, 15, "the refusing updater to end")
        with open(installed, "rb") as f:
            e2e.check(f.read() == old_program, "the older release changed nothing")
        e2e.check("/updatesoft/Vantrel/VantrelDesk.exe" not in server.requests, "nothing was downloaded")
    finally:
        server.stop()

    new_version = version + ".1"
    # A program that is not the one the signed statement names: refused once downloaded, before
    # the running VantrelDesk is asked to end, which keeps running.
    answers = publish(new_program, new_version, date + datetime.timedelta(days=1))
    with open("/usr/bin/false", "rb") as f:
        answers["/updatesoft/Vantrel/VantrelDesk.exe"] = f.read()
    server = LoopbackServer(answers)
    try:
        server.write_setting(folder)
        running = desk.start_program(folder)
        desk.find(running, "push button", "确  定", timeout=30, what="the running program's login window")
        process, updater, window, start = start_updater(desk, folder, env, "updater-mismatch")
        desk.click(start)
        desk.answer(updater, "下载的程序没有通过签名验证（与发布声明中的SHA256不符", button=re.compile(r"^确定$"), timeout=20)
        e2e.wait_until(lambda: process.poll() is not None, 15, "the refusing updater to end")
        e2e.check(running.running(), "the running VantrelDesk was not ended for a refused download")
        with open(installed, "rb") as f:
            e2e.check(f.read() == old_program, "the refused download changed nothing")
        e2e.check(not glob.glob(os.path.join(folder, "TavrixVantrel_Tmp*")), "the refused download is deleted")
    finally:
        server.stop()

    server = LoopbackServer(publish(new_program, new_version, date + datetime.timedelta(days=1)))
    leftover = os.path.join(folder, "TavrixVantrel_Tmp.Xk3q9Z")
    with open(leftover, "wb") as f:
        f.write(b"\0" * 65536)  # what an updater killed while downloading leaves
    try:
        server.write_setting(folder)
        process, updater, window, start = start_updater(desk, folder, env, "updater")
        desk.find(updater, None, f"最新版本：{new_version}", within=window)
        e2e.check(not os.path.exists(leftover), "the download a killed updater left is gone")
        second_process = desk._spawn([os.path.join(folder, "VantrelUpdate")], env=env, cwd=folder,
                                     log=os.path.join(e2e.output_dir(), "updater2.log"))
        second = e2e.Program(desk, second_process, folder)
        desk.answer(second, "VantrelUpdate已经在运行，请在已打开的升级窗口中继续。", timeout=30)
        e2e.wait_until(lambda: second_process.poll() is not None, 15, "the second updater to end")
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
