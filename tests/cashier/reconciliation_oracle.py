#!/usr/bin/python3
"""Makes the bank-reconciliation fixture and says, by the rule alone, which lines the automatic
match ticks under every setting of the four switches.

The rule: a line takes part when it is a bank-journal line (银行日记账) or a statement line
(银行对账单) of the account within the range, not yet ticked (a ticked line keeps its partner, whatever
the tick option shows). Its counterparts are the lines of the other book that take part, in the
opposite direction with the same non-zero amount (the line's debit is the counterpart's credit, or its
credit the counterpart's debit).  Two lines that are each other's one counterpart are ticked together
unless a switch that is on finds their values for that switch unequal or missing; a line whose one
counterpart has another is not ticked, so no line clears without its partner.

Output (stdout, JSON): {"rows": [...], "scopes": [{"begin", "end", "c1", "expected": {"0101": [ids]}}]}
where a switch key gives 日期相同, 摘要相同, 结算方式相同 and 结算号相同 as 1 or 0.
"""

import datetime
import itertools
import json
import random

ACCOUNT = "1002"
JOURNAL, STATEMENT = "银行日记账", "银行对账单"
SWITCHES = ("日期", "摘要", "结算方式", "结算号")


def make_rows():
    rnd = random.Random(20160131)
    rows = []

    def add(book, account, date, debit, credit, summary, method, number, ticked):
        rows.append({"ID": len(rows) + 1, "所属窗体": book, "账户代码": account, "日期": date.isoformat(),
                     "借方金额": debit, "贷方金额": credit, "摘要": summary, "结算方式": method,
                     "结算号": number, "勾对": "√" if ticked else None})

    start = datetime.date(2015, 12, 1)
    amounts = ["%d.%02d" % (rnd.randint(1, 5000), rnd.choice([0, 0, 50, rnd.randint(1, 99)])) for _ in range(160)]
    summaries = ["货款", "工资", "利息", "手续费", None]
    methods = ["转账支票", "现金支票", "电汇", None]
    journal = statement = 0
    # Pairs first: a journal line and its statement line, often on the same day with the same
    # texts, sometimes a day apart or with texts of their own; amounts repeat across pairs.
    while journal < 440:
        amount = rnd.choice(amounts)
        date = start + datetime.timedelta(days=rnd.randint(0, 80))
        summary, method = rnd.choice(summaries), rnd.choice(methods)
        number = rnd.choice(["%06d" % rnd.randint(1, 999999), None])
        received = rnd.random() < 0.5
        ticked = rnd.random() < 0.1
        debit, credit = (amount, None) if received else (None, amount)
        if rnd.random() < 0.1:  # the empty side stored as 0
            debit, credit = (amount, "0") if received else ("0", amount)
        add(JOURNAL, ACCOUNT, date, debit, credit, summary, method, number, ticked)
        journal += 1
        if rnd.random() < 0.88 and statement < 460:
            sdate = date if rnd.random() < 0.75 else date + datetime.timedelta(days=rnd.randint(1, 3))
            ssummary = summary if rnd.random() < 0.8 else rnd.choice(summaries)
            smethod = method if rnd.random() < 0.8 else rnd.choice(methods)
            snumber = number if rnd.random() < 0.8 else rnd.choice(["%06d" % rnd.randint(1, 999999), None])
            add(STATEMENT, ACCOUNT, sdate, credit if credit != "0" else None, debit if debit != "0" else None,
                ssummary, smethod, snumber, ticked and rnd.random() < 0.8)
            statement += 1
    # Lines with no counterpart in the account: amounts of their own, lines of another account and
    # of the cash journal with the pairs' amounts, and opening outstanding items before the start.
    while journal < 500:
        date = start + datetime.timedelta(days=rnd.randint(0, 80))
        if journal % 3 == 0:
            add(JOURNAL, ACCOUNT, datetime.date(2015, 12, rnd.randint(1, 31)), rnd.choice(amounts), None,
                "期初未达", None, None, False)
        else:
            add(JOURNAL, ACCOUNT, date, "%d.17" % rnd.randint(6000, 9000), None, "零星", None, None, False)
        journal += 1
    while statement < 480:
        date = start + datetime.timedelta(days=rnd.randint(0, 80))
        add(STATEMENT, ACCOUNT, date, None, rnd.choice(amounts), rnd.choice(summaries), None, None, False)
        statement += 1
    for _ in range(40):
        date = start + datetime.timedelta(days=rnd.randint(0, 80))
        add(rnd.choice([JOURNAL, STATEMENT]), "1003", date, rnd.choice(amounts), None, "他户", None, None, False)
        add("现金日记账", ACCOUNT, date, None, rnd.choice(amounts), "现金", None, None, False)
    return rows


def number(text):
    return None if text is None else round(float(text) * 100)


def counterparts(line, lines):
    """The counterparts of `line` among `lines` (the lines that take part)."""
    found = []
    debit, credit = number(line["借方金额"]), number(line["贷方金额"])
    for other in lines:
        if {line["所属窗体"], other["所属窗体"]} != {JOURNAL, STATEMENT}:
            continue
        odebit, ocredit = number(other["借方金额"]), number(other["贷方金额"])
        if (debit is not None and debit != 0 and debit == ocredit) or (
                credit is not None and odebit is not None and odebit != 0 and credit == odebit):
            found.append(other)
    return found


def ticked_by_match(rows, begin, end, c1, switches):
    def takes_part(row):
        return (row["所属窗体"] in (JOURNAL, STATEMENT) and row["账户代码"] == ACCOUNT and begin <= row["日期"] <= end
                and row["勾对"] is None)

    lines = [row for row in rows if takes_part(row)]
    result = []
    for line in lines:
        found = counterparts(line, lines)
        if len(found) != 1 or [r["ID"] for r in counterparts(found[0], lines)] != [line["ID"]]:
            continue
        other = found[0]
        if all(not on or (line[name] is not None and other[name] is not None and line[name] == other[name])
               for name, on in zip(SWITCHES, switches)):
            result.append(line["ID"])
    return sorted(result)


def main():
    rows = make_rows()
    scopes = []
    for begin, end, c1 in (("2015-12-01", "2016-01-31", "TRUE"), ("2015-12-01", "2016-01-31", "FALSE"),
                           ("2016-01-10", "2016-02-19", "FALSE")):
        expected = {}
        for switches in itertools.product((1, 0), repeat=4):
            key = "".join(str(s) for s in switches)
            expected[key] = ticked_by_match(rows, begin, end, c1, switches)
        scopes.append({"begin": begin, "end": end, "c1": c1, "expected": expected})
    print(json.dumps({"rows": rows, "scopes": scopes}, ensure_ascii=False))


if __name__ == "__main__":
    main()
