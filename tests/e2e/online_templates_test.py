"""The online template library's main road: the main window's 在线 search for 发票 lists the
server's template, its detail page shows (a picture on it that hides 8000 x 8000 pixels behind an
icon's 256 x 256 is judged by what it holds and costs no memory), 下载 brings it in, saying who must
trust its formula, and it appears in the selected folder."""
import os
import sqlite3
import struct
import subprocess
import zlib

import vd_e2e as e2e
from e2e_http_server import LoopbackServer

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_RAR = os.path.join(HERE, "..", "platform", "archive", "fixtures", "make_rar.py")
NAME = "增值税发票"


def template_file(account_set, path):
    """A template file holding the sample cheque renamed NAME: the three tables as the account set
    declares them, with the cheque's rows (a template file is the same kind of database)."""
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.create_collation("JETTEXT", lambda a, b: (a.casefold() > b.casefold()) - (a.casefold() < b.casefold()))
    db.execute("ATTACH DATABASE ? AS account", (f"file:{account_set}?mode=ro",))
    for table, source in (("票据模板表", "票据模板表"), ("模板明细表", "模板明细表"), ("票据查询", "票据查询_银行支票")):
        (sql,) = db.execute("SELECT sql FROM account.sqlite_master WHERE type='table' AND name=?", (source,)).fetchone()
        db.execute(sql.replace(source, table, 1) if table != source else sql)
        if table != "票据查询":
            db.execute(f"INSERT INTO main.[{table}] SELECT * FROM account.[{table}] WHERE 票据模板名称='银行支票'")
            db.execute(f"UPDATE main.[{table}] SET 票据模板名称=?", (NAME,))
    db.commit()
    db.execute("DETACH DATABASE account")
    db.close()


def icon_hiding_a_huge_png(side):
    """An icon (ICO) whose directory says 256 x 256 but which holds a black PNG of `side` x `side`
    pixels: a few hundred kilobytes that would decode to side² x 4 bytes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    z = zlib.compressobj(9)
    row = b"\0" * (1 + 3 * side)
    data = b"".join(z.compress(row) for _ in range(side)) + z.flush()
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", data) + chunk(b"IEND", b""))
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(png), 22) + png


def peak_megabytes(program):
    with open(f"/proc/{program.pid}/status") as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmHWM:")) // 1024


def main(desk):
    folder = desk.make_program_folder()
    work = os.path.join(e2e.output_dir(), "server")
    os.makedirs(work, exist_ok=True)
    template = os.path.join(work, "template.T16")
    template_file(e2e.account_set_of(folder), template)
    archive = os.path.join(work, "template.rar")
    subprocess.run(["/usr/bin/python3", MAKE_RAR, archive, NAME + ".T16", template], check=True, timeout=30)
    with open(archive, "rb") as f:
        packed = f.read()
    piece = "".join(f'<a name="{field}B"></a>{value}<a name="{field}E"></a>' for field, value in
                    (("模板名称", NAME), ("更新时间", "2016-05-20"), ("实际尺寸", "240×140mm"),
                     ("下载连接", f"/upload/file/T16/{NAME}.rar")))
    detail = f"<html><body><h1>{NAME}的详情</h1><img src='/pic/1.ico'></body></html>".encode()
    server = LoopbackServer({"/findtmpEXE.php": ("<html><body><a name='分页符'></a>" + piece + "</body></html>").encode(),
                             f"/upload/file/T16/{NAME}.rar": packed, "/findtmp.php": detail,
                             "/pic/1.ico": icon_hiding_a_huge_png(8000)})
    try:
        server.write_setting(folder)
        program = desk.start_program(folder)
        frame = desk.login(program)
        desk.click(desk.find(program, "radio button", "在线", within=frame))
        # The search box (the only text field of the main window) beside its three scope buttons.
        search = desk.find(program, "text", None, within=frame, what="the search box")
        desk.click(search)
        # Taking the focus empties the box: type only once it has the focus.
        e2e.wait_until(lambda: desk.has_focus(search), 10, "the search box to take the focus")
        desk.type_text("发票")
        e2e.wait_until(lambda: desk.text_of(search) == "发票", 10, "发票 in the search box")
        desk.key("Return")
        dialog = desk.find(program, None, "云端在线模板", timeout=20, what="the online template dialog")
        desk.find(program, None, NAME, within=dialog, timeout=20, what="the served template in the list")
        desk.find(program, None, "240×140mm", within=dialog)
        desk.screenshot("search-result")
        # The detail page shows a picture whose header lies about its size (256 MB decoded): it is
        # judged by what it holds and not decoded, and the window answers all the while.
        before = peak_megabytes(program)
        desk.click(desk.find(program, "table cell", "查看", within=dialog))
        page = desk.find(program, None, "模板详情", within=dialog, timeout=20, what="the detail page")
        e2e.wait_until(lambda: f"{NAME}的详情" in desk.text_of(page), 20, "the detail page's text")
        e2e.wait_until(lambda: "/pic/1.ico" in server.requests, 20, "the page's picture to be fetched")
        back = desk.find(program, "push button", "返  回", within=dialog, timeout=20, what="返回 on the detail page")
        desk.screenshot("detail")
        desk.click(back)
        desk.find(program, "table cell", "下载", within=dialog, timeout=20, what="the list again")
        desk.click(desk.find(program, "table cell", "下载", within=dialog))
        # The cheque's formula, now from elsewhere, runs once the administrator has trusted it: said
        # once the list shows the outcome.
        desk.find(program, None, "下载并导入成功", within=dialog, timeout=30, what="the download's outcome")
        desk.answer(program, f"模板\"{NAME}\"来自其他单位，它的公式要等有\"票据设计_模板公式\"权限的用户打开它")
        desk.click(desk.find(program, "push button", "取  消", within=dialog))
        desk.wait_gone(program, None, "云端在线模板")
        desk.find(program, None, NAME, within=frame, timeout=20, what="the imported template's thumbnail")
        desk.screenshot("imported")
        # Counted by grouping: a lookup by name would go through the program's own collation.
        elements = dict(desk.query("SELECT 票据模板名称, COUNT(*) FROM 模板明细表 GROUP BY 1", program=program))
        e2e.check(elements.get(NAME) == elements.get("银行支票"), f"the imported template has its elements: {elements}")
        e2e.check(any(r.startswith("/findtmpEXE.php?findtext=%E5%8F%91%E7%A5%A8") for r in server.requests),
                  "the search text went to the server UTF-8 encoded")
        # By now the picture of the detail page has long been judged (decoding it would take seconds).
        grown = peak_megabytes(program) - before
        e2e.check(grown < 128, f"the picture hiding 8000 x 8000 pixels took {grown} MB")
    finally:
        server.stop()


e2e.run(main)
