#!/usr/bin/python3
"""Independent reckoning of the cashier reports, to check the program's.

Reads 出纳凭证, 账户管理 and 账套设置 of an account set with plain SELECTs, computes every report in
Python with decimal arithmetic, and compares each cell with the tables the program produced
(a JSON file: "cases", each with kind, filter, account kind, columns and rows; and "ticks", the
reconciliation's commands in the order they ran, or null when a fixture wrote the ticks itself).
The day each tick cleared its line is reckoned from the lines and the commands, and the stored
勾对日期 is checked against it. Prints the differences and exits 1 when there are any.

The reckoning of 手工 tries every set and every order of a day's slips where the program searches by
sums: keep its cases small enough for the program's search to finish (it leaves a line unticked
where its search would take longer than a person's), and it reckons the same days.
"""
import datetime
import itertools
import json
import sqlite3
import sys
from decimal import Decimal, ROUND_HALF_UP

CENT = Decimal("0.01")


def money(v):
    if v is None or v == "":
        return None
    return Decimal(str(v)).quantize(Decimal("0.0001"))


def fmt(d):
    """#,##0.00"""
    if d is None:
        return ""
    q = abs(d).quantize(CENT, rounding=ROUND_HALF_UP)
    text = "{:,.2f}".format(q)
    return ("-" + text) if d < 0 and q != 0 else text


def day(text):
    return datetime.date.fromisoformat(str(text)[:10])


def direction(v):
    return "借" if v > 0 else ("贷" if v < 0 else "平")


def blank_zero(d):
    return "" if d is None or d == 0 else fmt(d)


def written_cleared_on(r):
    """For ticks a fixture wrote straight into the account set: the day written, or, as an older
    program ticked without one, the line's own date. None while it is not ticked."""
    if r["勾对"] is None:
        return None
    cleared = r["勾对日期"] if "勾对日期" in r.keys() else None
    return day(cleared) if cleared else day(r["日期"])


JOURNAL, STATEMENT = "银行日记账", "银行对账单"


def month_start(text):
    """The first day of a month written yyyy年MM月."""
    return datetime.date(int(text[:4]), int(text[5:7]), 1)


def flow(r):
    """Which way and how much a bank line moves the account, as an accountant pairs lines: a
    journal debit and a statement credit both bring money in, a journal credit and a statement
    debit take it out. None for a line with no amount or with both sides."""
    debit, credit = d0(r["debit"]), d0(r["credit"])
    if (debit != 0) == (credit != 0):
        return None
    return ("in" if (debit != 0) == (r["book"] == JOURNAL) else "out", debit or credit)


GRACE = datetime.timedelta(days=3)  # a late entry, a bank line's parts, a charge booked later


def amount(r):
    return flow(r)[1]


def alike(r):
    """Lines of one book, day and amount are alike: which of them is taken tells nothing."""
    return (r["book"], r["date"], amount(r))


def only_set(pool, target, least=1):
    """The one set (of at least `least` lines) of `pool` that adds up to `target`, sets that differ
    only in alike lines being one; "several" when there are more, None when there is none. Tries
    every set: keep the cases small."""
    assert len(pool) <= 22, "the reckoning tries every set: keep the cases small"
    found = {}
    for size in range(least, len(pool) + 1):
        for picked in itertools.combinations(pool, size):
            if sum(amount(r) for r in picked) == target:
                found.setdefault(tuple(sorted(alike(r) for r in picked)), list(picked))
    return "several" if len(found) > 1 else next(iter(found.values()), None)


def banked_in_runs(slips, waiting, late_ones, lates):
    """Every way the slips of one day bank all the lines `waiting` (in the order they came in) in
    runs, one slip after another in any order, `lates` of them with one line of `late_ones` besides:
    each as the day each line then clears on, with the groups."""
    ways = {}
    day = slips[0]["date"]
    for order in itertools.permutations(slips):
        for with_late in itertools.combinations(range(len(order)), lates):
            for late in itertools.permutations(late_ones, lates):
                groups, at, extra = [], 0, dict(zip(with_late, late))
                for k, slip in enumerate(order):
                    want = amount(slip) - (amount(extra[k]) if k in extra else 0)
                    end, total = at, Decimal(0)
                    while end < len(waiting) and total < want:
                        total += amount(waiting[end])
                        end += 1
                    if total != want or (want == 0 and k not in extra):
                        break
                    groups.append([slip] + waiting[at:end] + ([extra[k]] if k in extra else []))
                    at = end
                else:
                    if at == len(waiting):
                        clears = {}
                        for g in groups:
                            on = max(r["date"] for r in g)
                            clears.update({alike(r) if r["book"] == JOURNAL else r["id"]: on for r in g})
                        key = tuple(sorted((str(k), v) for k, v in clears.items()))
                        ways.setdefault(key, groups)
    return ways


def bank_a_day(slips, book, since):
    """How the slips of one day bank the book's lines `book` (not yet banked, by date and ID),
    `since` being the day of the bank's line before: the lines waiting up to the day before or up to
    that day, counted from the start or from `since` (that day or the next), in runs with fewest
    late lines (dated up to three days after). The groups when every way found clears each line on
    the same day, "several" when they do not, None when none is found."""
    day = slips[0]["date"]
    starts = [None] + ([since, since + datetime.timedelta(days=1)] if since else [])
    windows = []
    for start in starts:
        for last in (day - datetime.timedelta(days=1), day):
            w = [r for r in book if (start is None or r["date"] >= start) and r["date"] <= last]
            if w and w not in windows:
                windows.append(w)
    late_ones = [r for r in book if day < r["date"] <= day + GRACE]
    for lates in range(len(slips) + 1):
        ways = {}
        for w in windows:
            ways.update(banked_in_runs(slips, w, late_ones, lates))
        if ways:
            return list(ways.values())[0] if len(ways) == 1 else "several"
    return None


def bank_by_sum(slip, book):
    """The one set of the book lines not yet banked up to the day before a slip's that adds up to it,
    else up to its day, else the one set of those with one line entered up to three days later."""
    day = slip["date"]
    pool = [r for r in book if r["date"] <= day]
    for last in (day - datetime.timedelta(days=1), day):
        found = only_set([r for r in pool if r["date"] <= last], amount(slip))
        if found:
            return found
    found = {}
    for late in [r for r in book if day < r["date"] <= day + GRACE]:
        rest = amount(slip) - amount(late)
        picked = [] if rest == 0 else only_set(pool, rest)
        if picked == "several":
            return "several"
        if picked is not None:
            found.setdefault(alike(late), picked + [late])
    return "several" if len(found) > 1 else next(iter(found.values()), None)


def settle_leftovers(lines):
    """The lines left over: of a few, each smallest balanced set that shares no line with another is
    a group, the lines of those that do are left unticked, a line in none balances in none; of many,
    the lines up to where the two books last come to the same sum in date order are left unticked,
    the rest balance in none. Returns groups, left, unbalanced."""
    signed = lambda r: amount(r) if r["book"] == JOURNAL else -amount(r)
    if len(lines) > 16:
        lines = sorted(lines, key=lambda r: (r["date"], r["id"]))
        net, upto = Decimal(0), 0
        for k, r in enumerate(lines):
            net += signed(r)
            if net == 0:
                upto = k + 1
        return [], lines[:upto], lines[upto:]
    balanced = [set(c) for n in range(1, len(lines) + 1) for c in itertools.combinations(range(len(lines)), n)
                if sum(signed(lines[i]) for i in c) == 0]
    smallest = [c for c in balanced if not any(o < c for o in balanced)]
    groups, in_any = [], set().union(*smallest) if smallest else set()
    for c in smallest:
        if all(sum(i in o for o in smallest) == 1 for i in c):
            groups.append([lines[i] for i in sorted(c)])
    grouped = {r["id"] for g in groups for r in g}
    left = [lines[i] for i in range(len(lines)) if i in in_any and lines[i]["id"] not in grouped]
    return groups, left, [lines[i] for i in range(len(lines)) if i not in in_any]


def clearing_groups(lines):
    """The groups the lines of one 手工 clear in, as an accountant pairs them. A journal line and a
    statement line moving the same amount the same way are partners where an amount's journal lines
    and statement lines are as many (the first by date with the first, and so on), the journal's
    line dated no later than three days after the bank's. Then, each way, a journal line the bank
    split takes the one set of two or more bank lines of its day and three after. Then the bank's
    lines day by day take the book's lines they banked (bank_a_day; where that finds none, each
    line alone, then bank_by_sum); the rest is settled (settle_leftovers). Returns the groups, the
    lines left unticked and the lines that balance in none (a line with no amount or both sides)."""
    order = lambda r: (r["date"], r["id"])
    groups, left, unbalanced = [], [], [r for r in lines if not flow(r)]
    by_flow = {}
    for r in lines:
        if flow(r):
            by_flow.setdefault(flow(r), ([], []))[r["book"] == STATEMENT].append(r)
    paired = set()
    for journal, statement in by_flow.values():
        if len(journal) == len(statement):
            for j, s in zip(sorted(journal, key=order), sorted(statement, key=order)):
                if j["date"] <= s["date"] + GRACE:
                    groups.append([j, s])
                    paired |= {j["id"], s["id"]}
    for way in ("in", "out"):
        of_way = lambda book: sorted([r for r in lines if flow(r) and flow(r)[0] == way and r["book"] == book and r["id"] not in paired], key=order)
        book, bank = of_way(JOURNAL), of_way(STATEMENT)
        for r in list(book):
            parts = [b for b in bank if r["date"] <= b["date"] <= r["date"] + GRACE and amount(b) != amount(r)]
            found = only_set(parts, amount(r), least=2) if len(parts) >= 2 else None
            if found and found != "several":
                groups.append([r] + found)
                book.remove(r)
                bank[:] = [b for b in bank if b not in found]
        since = None
        for day in sorted({b["date"] for b in bank}):
            slips = [b for b in bank if b["date"] == day]
            banked = bank_a_day(slips, book, since)
            if banked is None and len(slips) > 1:
                banked = []
                for slip in slips:
                    alone = bank_a_day([slip], book, since)
                    alone = bank_by_sum(slip, book) if alone is None else alone
                    if alone and alone != "several":
                        banked += alone if isinstance(alone[0], list) else [[slip] + alone]
                        book[:] = [r for r in book if not any(r in g for g in banked)]
            elif banked is None:
                alone = bank_by_sum(slips[0], book)
                banked = [[slips[0]] + alone] if alone and alone != "several" else []
            if banked == "several":
                banked = []
            groups += banked
            taken = {r["id"] for g in banked for r in g}
            book[:] = [r for r in book if r["id"] not in taken]
            bank[:] = [b for b in bank if b["id"] not in taken]
            since = day
        more, unplaced, none = settle_leftovers(book + bank)
        groups += more
        left += unplaced
        unbalanced += none
    return groups, left, unbalanced


def manual_days(lines, floor):
    """The day each line of one 手工 clears, or None when it is refused. Only lines not yet ticked
    take part (the caller leaves the ticked ones out: they keep their partners and days). Each group
    the accountant pairs the lines in clears on its latest date; when a line balances in no group
    the whole 手工 is refused. No line clears before the open month."""
    groups, _, unbalanced = clearing_groups(lines)
    if unbalanced:
        return None
    cleared = {}
    for group in groups:
        for r in group:
            cleared[r["id"]] = max(max(g["date"] for g in group), floor)
    return cleared


def day_balanced(lines):
    """Whether lines cleared on one day balance each way: the journal's debits with the bank's credits
    (money in), its credits with the bank's debits (money out)."""
    money_in = sum(d0(r["debit"]) if r["book"] == JOURNAL else -d0(r["credit"]) for r in lines)
    money_out = sum(d0(r["credit"]) if r["book"] == JOURNAL else -d0(r["debit"]) for r in lines)
    return money_in == 0 and money_out == 0


def counterparts(a, b):
    """The automatic match's basic condition: two books, opposite directions, the same non-zero
    amount."""
    return a["book"] != b["book"] and ((d0(a["debit"]) != 0 and a["debit"] == b["credit"]) or
                                       (d0(b["debit"]) != 0 and a["credit"] == b["debit"]))


def auto_days(bk, scope, ticked, floor):
    """The lines 自动 ticks and the day each clears: two lines of the scope, not yet ticked, each the
    other's one counterpart among the scope's unticked lines, whose pair passes the settings'
    switches, clear on the later of their dates, not before the open month."""
    begin, end = day(scope["BeginDate"]), day(scope["EndDate"])
    taking = [r for r in bk.rows if r["acc"] == scope["MyAcc"] and r["book"] in (JOURNAL, STATEMENT)
              and begin <= r["date"] <= end and r["id"] not in ticked]
    out = {}
    for r in taking:
        if d0(r["debit"]) == 0 and d0(r["credit"]) == 0:
            continue
        others = [c for c in taking if counterparts(r, c)]
        if len(others) != 1 or [x["id"] for x in taking if counterparts(others[0], x)] != [r["id"]]:
            continue
        c = others[0]
        if all(not on or (r["raw"][i] is not None and r["raw"][i] == c["raw"][i]) for i, on in enumerate(bk.switches)):
            out[r["id"]] = max(r["date"], c["date"], floor)
    return out


def reckon_ticks(bk, commands, problems):
    """Replays the reconciliation's commands on the lines, nothing ticked before the first: each
    line's tick and the day it cleared (None for a tick of an older program, which kept no day);
    a tick already made keeps its day; 取消 and 全消 are refused whole when a line they take the tick
    off cleared in a closed month, or when, on a day whose ticks balance, the lines they take off do
    not balance each way, account by account (a partner would stay ticked); on a day whose ticks no
    longer balance the lines left without a partner come off with them. Checks the stored ticks
    against them and gives every line the day it stopped being outstanding."""
    ticked = {}  # id -> the day its tick cleared it, None when an older program ticked it
    rows = {r["id"]: r for r in bk.rows}
    cleared_on = lambda i: ticked[i] or rows[i]["date"]
    for c in commands:
        floor = month_start(c["open"])
        if c["command"] == "自动":
            days = auto_days(bk, c["scope"], ticked, floor)
        elif c["command"] == "手工":
            days = manual_days([rows[i] for i in c["ids"] if i in rows and i not in ticked], floor)
            if days is None:
                continue  # refused: a line balances in no group
        elif c["command"] == "旧勾对":
            days = {i: None for i in c["ids"]}
        else:
            if c["command"] == "取消":
                off = [i for i in c["ids"] if i in ticked]
            else:
                s = c["scope"]
                off = [r["id"] for r in bk.rows if r["acc"] == s["MyAcc"] and r["id"] in ticked
                       and day(s["BeginDate"]) <= r["date"] <= day(s["EndDate"]) and s["c1"] != "FALSE"]
            if floor > bk.book_start and any(cleared_on(i) < floor for i in off):
                continue  # refused: a closed month's statement would change
            along, refused = [], False
            for key in sorted({(rows[i]["acc"], ticked[i]) for i in off if ticked[i] is not None}):
                day_lines = [rows[i] for i in ticked if ticked[i] is not None and (rows[i]["acc"], ticked[i]) == key]
                if day_balanced(day_lines):
                    if not day_balanced([r for r in day_lines if r["id"] in off]):
                        refused = True  # a partner cleared on the same day would stay ticked
                        break
                else:  # the day no longer balances: what is left of it without the lines asked comes off too
                    along += [r["id"] for r in clearing_groups([r for r in day_lines if r["id"] not in off])[2]]
            if refused:
                continue
            for i in off + along:
                del ticked[i]
            continue
        for i, d in days.items():
            ticked.setdefault(i, d)
    for r in bk.rows:
        want = (r["id"] in ticked, ticked.get(r["id"]))
        got = (r["tick"] is not None, day(r["stored_cleared"]) if r["stored_cleared"] else None)
        if want != got:
            problems.append("%s %s of %s (ID %d): ticked %s cleared on %s, expected ticked %s cleared on %s"
                            % (r["book"], r["date"], r["acc"], r["id"], got[0], got[1], want[0], want[1]))
        r["cleared"] = cleared_on(r["id"]) if r["id"] in ticked else None


def outstanding_on(r, d):
    """Whether a line stood open on day d: nothing had cleared it by then."""
    return r["cleared"] is None or r["cleared"] > d


class Book:
    def __init__(self, path):
        db = sqlite3.connect(path)
        db.row_factory = sqlite3.Row
        self.rows = []
        for r in db.execute("SELECT * FROM 出纳凭证"):
            self.rows.append(dict(id=r["ID"], book=r["所属窗体"], acc=r["账户代码"], date=day(r["日期"]),
                                  word=r["凭证字"], no=r["凭证号"], summary=r["摘要"] or "", settle=r["结算方式"] or "",
                                  settle_no=r["结算号"] or "", debit=money(r["借方金额"]), credit=money(r["贷方金额"]),
                                  remark=r["备注"] or "", maker=r["制单人"] or "", audit=r["审核"] or "",
                                  post=r["过账"] or "", tick=r["勾对"], cleared=written_cleared_on(r),
                                  stored_cleared=r["勾对日期"] if "勾对日期" in r.keys() else None,
                                  raw=(r["日期"], r["摘要"], r["结算方式"], r["结算号"])))
        self.accounts = {}
        for r in db.execute("SELECT * FROM 账户管理"):
            self.accounts[r["账户代码"]] = dict(id=r["ID"], kind=r["账户类别"], code=r["账户代码"], name=r["账户名称"],
                                             currency=r["币别"] or "", bank=r["开户银行"] or "",
                                             bank_no=r["银行账号"] or "", jo=money(r["日记账启用期初余额"]) or Decimal(0),
                                             so=money(r["对账单启用期初余额"]) or Decimal(0), start=day(r["启用日期"]),
                                             enabled=r["启用"] or "")
        self.book_start = month_start(db.execute("SELECT 启用期间 FROM 账套设置").fetchone()[0])
        # 日期相同, 摘要相同, 结算方式相同, 结算号相同: on unless it reads false.
        settings = db.execute("SELECT 日期相同,摘要相同,结算方式相同,结算号相同 FROM 对账设置 LIMIT 1").fetchone()
        self.switches = [v is None or bool(v) for v in settings] if settings else [True] * 4

    def of(self, acc, book=None):
        return [r for r in self.rows if r["acc"] == acc and (book is None or r["book"] == book)]

    def opening_cut_off(self, a):
        """The day before which a bank account's rows are its opening outstanding items: its books
        count from the book's first day or from its own start, whichever is later."""
        return max(self.book_start, a["start"])

    def counted(self, acc, book):
        """The rows a balance counts. A cash journal counts every row; a bank book counts the rows
        from its first day and from the account's own start on: rows dated before the account's
        start are opening outstanding items, which enter the adjusted opening balances only."""
        rows = self.of(acc, book)
        if book == "现金日记账":
            return rows
        first = self.opening_cut_off(self.accounts[acc]) if acc in self.accounts else self.book_start
        return [r for r in rows if r["date"] >= first]


def d0(v):
    return v if v is not None else Decimal(0)


def movement(rows):
    return sum((d0(r["debit"]) - d0(r["credit"]) for r in rows), Decimal(0))


def stri(n):
    return (" " + str(n)) if n >= 0 else str(n)


def voucher_text(r, kind):
    if kind == "银行对账单":
        return None if r["word"] is None or r["no"] is None else r["word"] + " - " + stri(r["no"])
    if r["word"] is None or r["no"] is None or (kind == "银行日记账" and r["word"] == ""):
        return ""
    return r["word"] + " - " + stri(r["no"])


def last_day(d):
    nxt = datetime.date(d.year + d.month // 12, d.month % 12 + 1, 1)
    return nxt - datetime.timedelta(days=1)


def books(bk, kind, f):
    acc = f["MyAcc"]
    a = bk.accounts[acc]
    b, e = day(f["BeginDate"]), day(f["EndDate"])
    cash = kind == "现金日记账"
    # An account holds its opening balance from its start: a range that ends before it opens with
    # nothing, as the daily and monthly reports of those days leave the account out.
    started = not a["start"] or a["start"] <= e
    if cash:
        opening = (a["jo"] if started else 0) + movement([r for r in bk.of(acc, "现金日记账") if r["date"] < b])
    else:
        before = movement([r for r in bk.counted(acc, kind) if r["date"] < b])
        opening = ((-a["so"] if kind == "银行对账单" else a["jo"]) if started else 0) + before
    in_range = [r for r in (bk.of(acc) if cash else bk.counted(acc, kind)) if b <= r["date"] <= e]
    nz = lambda v: v if v is not None and v != 0 else None
    lines = []  # (sort key, cells by column name)
    marks = dict(审核="", 过账="", 勾对="")
    lines.append(((b, 0, "", None, None, -1), dict(marks, ID="-1", 日期=b.isoformat(), 凭证字号="",
                  摘要="年初余额" if b.day == 1 else "期初余额", 结算方式="", 结算号="", 借方金额="", 贷方金额="",
                  借贷方向=direction(opening), 余额="" if opening == 0 else fmt(abs(opening)), 制单人="", 备注="")))
    if f["c1"] == "TRUE":
        for r in in_range:
            v = voucher_text(r, kind)
            lines.append(((r["date"], 1, v, nz(r["debit"]), nz(r["credit"]), r["id"]),
                          dict(ID=str(r["id"]), 审核=r["audit"], 过账=r["post"], 勾对=r["tick"] or "",
                               日期=r["date"].isoformat(), 凭证字号=v or "", 摘要=r["summary"], 结算方式=r["settle"],
                               结算号=r["settle_no"], 借方金额=fmt(nz(r["debit"])), 贷方金额=fmt(nz(r["credit"])),
                               制单人=r["maker"], 备注=r["remark"])))

    def total(n, date, label, debit, credit):
        lines.append(((date, n, "", None, None, -1), dict(marks, ID="-1", 日期=date.isoformat(), 凭证字号="", 摘要=label,
                      结算方式="", 结算号="", 借方金额=fmt(debit), 贷方金额=fmt(credit), 制单人="", 备注="")))

    def sums(rows):
        ds = [r["debit"] for r in rows if r["debit"] is not None]
        cs = [r["credit"] for r in rows if r["credit"] is not None]
        return (sum(ds, Decimal(0)) if ds else None), (sum(cs, Decimal(0)) if cs else None)

    if f["C2"] == "TRUE":
        for date in sorted({r["date"] for r in in_range}):
            dr, cr = sums([r for r in in_range if r["date"] == date])
            total(2, date, "本日合计", nz(dr), nz(cr))
    months = sorted({(r["date"].year, r["date"].month) for r in in_range})
    if f["C3"] == "TRUE":
        for y, m in months:
            dr, cr = sums([r for r in in_range if (r["date"].year, r["date"].month) == (y, m)])
            total(3, last_day(datetime.date(y, m, 1)), "本期合计", nz(dr), nz(cr))
    if f["C4"] == "TRUE":
        # A year's cumulative starts at its own first period.
        for y, m in months:
            dr, cr = sums([r for r in in_range if (y, 1) <= (r["date"].year, r["date"].month) <= (y, m)])
            total(4, last_day(datetime.date(y, m, 1)), "本年累计", dr, cr)

    def key(line):
        date, n, v, dr, cr, ident = line[0]
        return (date, n, (v is not None, v or ""), (dr is not None, dr or 0), (cr is not None, cr or 0), ident)

    lines.sort(key=key)
    # The running balance, from the opening row. Total rows are the ones made above (sort key N
    # 2 to 4), whatever a line's own 摘要 says.
    d, bal = None, None
    out = []
    for i, (key_, cells) in enumerate(lines):
        if i == 0:
            d, bal = cells["借贷方向"], cells["余额"]
        else:
            if key_[1] == 1:
                sign = {"借": 1, "贷": -1}.get(d, 0)
                v = (Decimal(bal.replace(",", "")) if bal else Decimal(0)) * sign \
                    + (Decimal(cells["借方金额"].replace(",", "")) if cells["借方金额"] else 0) \
                    - (Decimal(cells["贷方金额"].replace(",", "")) if cells["贷方金额"] else 0)
                d, bal = direction(v), fmt(abs(v))
            cells["借贷方向"], cells["余额"] = d, bal
        out.append(cells)
    return out


def opening_sums(bk, a):
    early = [r for r in bk.of(a["code"]) if r["date"] < bk.opening_cut_off(a)]
    s = lambda book, side: sum((d0(r[side]) for r in early if r["book"] == book), Decimal(0))
    return (s("银行对账单", "credit"), s("银行对账单", "debit"), s("银行日记账", "debit"), s("银行日记账", "credit"),
            any(True for _ in early))


def account_list(bk, kind_index):
    kind = "现金" if kind_index == 1 else "银行存款"
    out = []
    for a in sorted(bk.accounts.values(), key=lambda a: a["id"]):
        if a["kind"] != kind:
            continue
        s1, s2, s3, s4, _ = opening_sums(bk, a)
        out.append(dict(ID=str(a["id"]), 账户代码=a["code"], 账户名称=a["name"], 币别=a["currency"], 开户银行=a["bank"],
                        银行账号=a["bank_no"], 日记账启用期初余额=fmt(a["jo"]), 对账单启用期初余额=fmt(a["so"]),
                        银收企未收=blank_zero(s1), 银付企未付=blank_zero(s2), 企收银未收=blank_zero(s3), 企付银未付=blank_zero(s4),
                        日记账调整后余额=fmt(a["jo"] + s1 - s2), 对账单调整后余额=fmt(a["so"] + s3 - s4),
                        启用日期=a["start"].isoformat(), 启用=a["enabled"]))
    return out


def opening_items(bk, kind, f):
    a = bk.accounts[f["MyAcc"]]
    book = "银行日记账" if kind == "银行期初未达账" else "银行对账单"
    out = []
    for r in sorted(bk.of(a["code"], book), key=lambda r: r["id"]):
        if r["date"] >= bk.opening_cut_off(a):
            continue
        v = None if r["word"] is None or r["no"] is None else r["word"] + " - " + stri(r["no"])
        out.append(dict(ID=str(r["id"]), 审核=r["audit"], 过账=r["post"], 日期=r["date"].isoformat(), 凭证字号=v or "",
                        摘要=r["summary"], 结算方式=r["settle"], 结算号=r["settle_no"], 借方=blank_zero(r["debit"]),
                        贷方=blank_zero(r["credit"]), 制单人=r["maker"], 勾对=r["tick"] or ""))
    return out


def balance_columns(before, debit, credit, names):
    after = before + d0(debit) - d0(credit)
    return {"借贷方向1": direction(before), names[0]: blank_zero(abs(before)), names[1]: blank_zero(debit),
            names[2]: blank_zero(credit), "借贷方向2": direction(after), names[3]: blank_zero(abs(after))}


def count_or_blank(n):
    return str(n) if n else ""


def daily(bk, kind, f):
    d = day(f["BeginDate"])
    cash = kind == "现金日报表"
    statement = kind == "银行对账日报表"
    out = []
    for a in sorted(bk.accounts.values(), key=lambda a: a["code"]):
        if a["enabled"] != "√" or a["kind"] != ("现金" if cash else "银行存款"):
            continue
        if a["start"] and a["start"] > d:  # the account did not exist yet
            continue
        rows = bk.of(a["code"]) if cash else bk.counted(a["code"], "银行对账单" if statement else "银行日记账")
        earlier = [r for r in rows if r["date"] < d]
        before = movement(earlier) + (-a["so"] if statement else a["jo"])
        today = [r for r in rows if r["date"] == d]
        dr = sum((r["debit"] for r in today if r["debit"] is not None), Decimal(0)) if any(r["debit"] is not None for r in today) else None
        cr = sum((r["credit"] for r in today if r["credit"] is not None), Decimal(0)) if any(r["credit"] is not None for r in today) else None
        cells = dict(ID=str(a["id"]), 账户代码=a["code"], 账户名称=a["name"], 开户银行=a["bank"], 银行账号=a["bank_no"],
                     借方笔数=count_or_blank(sum(1 for r in today if d0(r["debit"]) != 0)),
                     贷方笔数=count_or_blank(sum(1 for r in today if d0(r["credit"]) != 0)))
        cells.update(balance_columns(before, dr, cr, ["上日余额", "本日借方", "本日贷方", "本日余额"]))
        out.append(cells)
    return out


def monthly(bk, f):
    b, e = day(f["BeginDate"]), day(f["EndDate"])
    first, last = datetime.date(b.year, b.month, 1), last_day(e)
    out = []
    for a in sorted(bk.accounts.values(), key=lambda a: a["code"]):
        if a["enabled"] != "√" or not (f["MyAcc"] <= a["code"] <= f["MyAcc2"]):
            continue
        if a["start"] and a["start"] > last:  # started after the range
            continue
        # One opening for one account and day: the journal's rows as the journal counts them.
        journal = bk.counted(a["code"], "现金日记账") + bk.counted(a["code"], "银行日记账")
        before = a["jo"] + movement([r for r in journal if r["date"] < first])
        inside = [r for r in journal if first <= r["date"] <= last]
        dr = sum((r["debit"] for r in inside if r["debit"] is not None), Decimal(0)) if any(r["debit"] is not None for r in inside) else None
        cr = sum((r["credit"] for r in inside if r["credit"] is not None), Decimal(0)) if any(r["credit"] is not None for r in inside) else None
        cells = dict(ID="0", 账户代码=a["code"], 账户名称=a["name"],
                     借方笔数=count_or_blank(sum(1 for r in inside if d0(r["debit"]) != 0)),
                     贷方笔数=count_or_blank(sum(1 for r in inside if d0(r["credit"]) != 0)))
        cells.update(balance_columns(before, dr, cr, ["期初余额", "本期借方", "本期贷方", "期末余额"]))
        out.append(cells)
    return out


def reconciliation(bk, f, problems):
    a = bk.accounts[f["MyAcc"]]
    d = day(f["BeginDate"])
    journal, statement = bk.of(a["code"], "银行日记账"), bk.of(a["code"], "银行对账单")
    j = a["jo"] + movement([r for r in bk.counted(a["code"], "银行日记账") if r["date"] <= d])
    # The bank's balance as the bank states it, signed: an overdrawn account is below zero.
    s = a["so"] - movement([r for r in bk.counted(a["code"], "银行对账单") if r["date"] <= d])
    open_ = lambda rows, side: sorted((r for r in rows if outstanding_on(r, d) and r["date"] <= d and d0(r[side]) != 0),
                                      key=lambda r: (r["date"], r["id"]))
    e1, e2 = open_(statement, "credit"), open_(statement, "debit")
    b1, b2 = open_(journal, "debit"), open_(journal, "credit")
    total = lambda rows, side: sum((r[side] for r in rows), Decimal(0))
    p1, p2, q1, q2 = total(e1, "credit"), total(e2, "debit"), total(b1, "debit"), total(b2, "credit")
    if j + p1 - p2 != s + q1 - q2:
        problems.append("the fixture's adjusted balances differ on %s: %s and %s" % (d, j + p1 - p2, s + q1 - q2))
    row = lambda l, la, r, ra: {"ID": "0", "企业项目": l, "企业金额": fmt(la), "银行项目": r, "银行金额": fmt(ra)}
    summary = [row("银行日记账余额", j, "银行对账单余额", s), row("加：银行已收企业未收", p1, "加：企业已收银行未收", q1),
               row("减：银行已付企业未付", p2, "减：企业已付银行未付", q2),
               row("日记账调整后余额", j + p1 - p2, "对账单调整后余额", s + q1 - q2)]
    if f["c1"] != "TRUE":
        return summary
    ent = lambda r, side: {"企业项目": r["summary"], "企业日期": r["date"].isoformat(), "企业结算方式": r["settle"],
                           "企业结算号": r["settle_no"], "企业金额": fmt(r[side])}
    bank = lambda r, side: {"银行项目": r["summary"], "银行日期": r["date"].isoformat(),
                            "银行凭证字号": "" if r["word"] is None or r["no"] is None else r["word"] + " - " + stri(r["no"]),
                            "银行结算方式": r["settle"], "银行结算号": r["settle_no"], "银行金额": fmt(r[side])}
    out = [summary[0]]
    for es, bs, es_side, bs_side, total_row in ((e1, b1, "credit", "debit", summary[1]), (e2, b2, "debit", "credit", summary[2])):
        for i in range(max(len(es), len(bs))):
            cells = {"ID": ""}
            if i < len(es):
                cells.update(ent(es[i], es_side))
            if i < len(bs):
                cells.update(bank(bs[i], bs_side))
            out.append(cells)
        out.append(total_row)
    out.append(summary[3])
    return out


def long_outstanding(bk, f):
    cut_off = day(f["BeginDate"])
    limit = cut_off - datetime.timedelta(days=int(Decimal(f["EndDate"])))
    book = "银行日记账" if f["c1"] == "True" else "银行对账单"
    rows = sorted((r for r in bk.of(f["MyAcc"], book) if outstanding_on(r, cut_off) and r["date"] < limit),
                  key=lambda r: (r["date"], r["id"]))
    return [dict(ID="0", 日期=r["date"].isoformat(), 摘要=r["summary"], 结算方式=r["settle"], 结算号=r["settle_no"],
                 借方=blank_zero(r["debit"]), 贷方=blank_zero(r["credit"]), 制单人=r["maker"]) for r in rows]


def expected(bk, case, problems):
    kind, f = case["kind"], case["filter"]
    if kind in ("现金日记账", "银行日记账", "银行对账单"):
        return books(bk, kind, f)
    if kind == "出纳初始数据":
        return account_list(bk, case["accountKind"])
    if kind in ("银行期初未达账", "企业期初未达账"):
        return opening_items(bk, kind, f)
    if kind in ("现金日报表", "银行存款日报表", "银行对账日报表"):
        return daily(bk, kind, f)
    if kind == "资金月报表":
        return monthly(bk, f)
    if kind == "银行存款余额调节表":
        return reconciliation(bk, f, problems)
    return long_outstanding(bk, f)


def main():
    bk = Book(sys.argv[1])
    given = json.load(open(sys.argv[2], encoding="utf-8"))
    cases = given["cases"]
    problems = []
    if given.get("ticks") is not None:
        reckon_ticks(bk, given["ticks"], problems)
    # Rows whose order the statements leave open are compared in the order of their key.
    unordered = {"出纳初始数据", "银行期初未达账", "企业期初未达账"}
    for case in cases:
        name = "%s %s" % (case["kind"], json.dumps(case["filter"], ensure_ascii=False))
        want = expected(bk, case, problems)
        got = [dict(zip(case["columns"], row)) for row in case["rows"]]
        if case["kind"] in unordered:
            got.sort(key=lambda r: int(r["ID"]))
        if len(got) != len(want):
            problems.append("%s: %d rows, expected %d" % (name, len(got), len(want)))
            continue
        for i, (g, w) in enumerate(zip(got, want)):
            for column, value in w.items():
                if column in g and g[column] != value:
                    problems.append("%s row %d %s: %r, expected %r" % (name, i + 1, column, g[column], value))
        if not want and not case.get("mayBeEmpty"):
            problems.append("%s: no rows to compare (the fixture should give some)" % name)
    for p in problems[:40]:
        print(p)
    print("%d cases, %d differences" % (len(cases), len(problems)))
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
