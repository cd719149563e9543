// Bill management on a real account set: bill accounts, number registration, status marks,
// table transfers, status colours and linked-bill schemes, without windows.
#include "library/template_store.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "records/bill_accounts.h"
#include "records/bill_registration.h"
#include "records/linked_schemes.h"
#include "records/status_colours.h"
#include "records/status_marks.h"
#include "records_fixture.h"

namespace records_test {
namespace {

using records::BillAccount;

// Template most tests work on. Its record tables carry the name after a prefix, 票据查询_ for the
// stored bills and 批量套打_ for batch printing.
const QString kCheque = QStringLiteral("银行支票");

// Fixture for calling the records functions directly on the account set's connection. The helpers
// read tables back as text, look for columns and add template elements, so a test can compare what
// was really stored.
class BillManagementTest : public AccountTest {
 protected:
  // Gives the first column of every row in query order. Null becomes <Null>, so that it compares
  // differently from an empty text; the registration test depends on that difference.
  QStringList Column(const QString& sql) {
    QStringList values;
    for (auto rs = Db().Execute(sql); !rs->Eof(); rs->MoveNext()) {
      const automation::Variant v = rs->Fields().Item(0).Value();
      values << (v.isNull() ? QStringLiteral("<Null>") : v.toString());
    }
    return values;
  }
  // An account refers to its date element by ID, so the expected ID is looked up instead of being
  // written into the test.
  QString DateElementId() {
    return Scalar(QStringLiteral("SELECT 模板明细ID FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='出票日期'"));
  }
  // WHERE 1=0 returns no rows but still the full field list, so the answer is right for an empty
  // table too.
  bool HasColumn(const QString& table, const QString& column) {
    auto rs = Db().Execute(QStringLiteral("SELECT * FROM [%1] WHERE 1=0").arg(table));
    return rs->Fields().IndexOf(column) >= 0;
  }
  // Adds only the element's description; the record tables get no column for it. That is enough
  // for tests that look at names and kinds.
  void AddElementRow(const QString& templateName, const QString& name, const QString& kind) {
    Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型) VALUES (%1,%2,%3)")
                     .arg(data::SqlText(templateName), data::SqlText(name), data::SqlText(kind)));
  }
};

TEST_F(BillManagementTest, CreatingAnAccountEmptiesTheStoredBillsAndAddsTheFiveColumns) {
  AddCheque(QStringLiteral("甲"), 10, QStringLiteral("2026-01-05"));
  AddCheque(QStringLiteral("乙"), 20, QStringLiteral("2026-01-06"));
  EXPECT_TRUE(records::TemplatesWithoutAccount(Db()).contains(kCheque));
  EXPECT_EQ(records::DateElements(Db(), kCheque), QStringList{QStringLiteral("出票日期")});
  EXPECT_FALSE(records::ForbiddenColumn(Db(), kCheque));
  EXPECT_EQ(records::StoredBillCount(Db(), kCheque), 2);

  // The three values are the template, the reminder days as text and the name of the date element.
  records::CreateBillAccount(Db(), {kCheque, QStringLiteral("10"), QStringLiteral("出票日期")});

  EXPECT_EQ(records::StoredBillCount(Db(), kCheque), 0);
  EXPECT_EQ(Column(QStringLiteral("SELECT 提醒日期 FROM 票据账户 WHERE 票据模板名称='银行支票'")), QStringList{QStringLiteral("10")});
  // The element was given by name, yet the account keeps its ID.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 关联控件ID FROM 票据账户")), DateElementId());
  for (const char* column : {"票据号码", "出票", "报销", "核销", "作废"})
    EXPECT_TRUE(HasColumn(QStringLiteral("票据查询_银行支票"), QString::fromUtf8(column))) << column;
  // Only the stored-bill table is extended. The batch table stays without these columns, which is
  // why transfers have to leave them out.
  EXPECT_FALSE(HasColumn(QStringLiteral("批量套打_银行支票"), QStringLiteral("票据号码")));
  EXPECT_FALSE(records::TemplatesWithoutAccount(Db()).contains(kCheque));  // offered once only
  // Once the account exists its own columns are in the table, so the same check now finds 票据号码. It
  // makes sense only before an account is created.
  EXPECT_EQ(records::ForbiddenColumn(Db(), kCheque), QStringLiteral("票据号码"));
}

TEST_F(BillManagementTest, AFailedCreationLeavesNeitherRowsDeletedNorAnAccountNorColumns) {
  AddCheque(QStringLiteral("甲"), 10, QStringLiteral("2026-01-05"));
  // A column of one of the names makes the ALTER fail after the delete and the insert ran.
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN [核销] TEXT(1)"));
  EXPECT_ANY_THROW(records::CreateBillAccount(Db(), {kCheque, QStringLiteral("10"), QStringLiteral("出票日期")}));
  // The single cheque is still there, so the delete that ran before the failing ALTER was rolled
  // back.
  EXPECT_EQ(records::StoredBillCount(Db(), kCheque), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 票据账户")), QStringLiteral("0"));
  // 票据号码 is the column to look at here, because 核销 was already in the table before the attempt.
  EXPECT_FALSE(HasColumn(QStringLiteral("票据查询_银行支票"), QStringLiteral("票据号码")));
}

TEST_F(BillManagementTest, AnElementNamedLikeAManagementColumnIsFound) {
  // Only the record table is altered and no element row is added, so the check must see the
  // table's columns.
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN [作废] TEXT(255)"));
  EXPECT_EQ(records::ForbiddenColumn(Db(), kCheque), QStringLiteral("作废"));
}

TEST_F(BillManagementTest, EditingChangesDaysAndDateElementOfItsOwnAccount) {
  records::CreateBillAccount(Db(), {kCheque, QStringLiteral("10"), QString()});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 关联控件ID FROM 票据账户")), QString());  // no element chosen: empty
  records::UpdateBillAccount(Db(), {kCheque, QStringLiteral("30"), QStringLiteral("出票日期")});
  // The stored ID is turned back into the element's name on reading, so callers deal in names both
  // ways.
  const std::optional<BillAccount> stored = records::ReadBillAccount(Db(), kCheque);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->days, QStringLiteral("30"));
  EXPECT_EQ(stored->dateElement, QStringLiteral("出票日期"));
  // A template without an account gives an empty optional, not an account with blank values.
  EXPECT_FALSE(records::ReadBillAccount(Db(), QStringLiteral("没有")));
}

TEST_F(BillManagementTest, ReminderDaysMustBeAWholeNumberOfZeroOrMore) {
  // An empty problem means the text is accepted. -0.5 is both negative and fractional and gets the
  // message about zero, so the sign is judged before wholeness. 1,000 passes as a grouped number
  // while 1,5 does not, and 99999999999 is a whole number but lies above 2147483647.
  const struct {
    const char* days;
    const char* problem;
  } cases[] = {{"10", ""}, {"0", ""}, {" 100 ", ""}, {"abc", "提醒日期必须为数字！"}, {"", "提醒日期必须为数字！"},
               {"-1", "提醒日期必须大于等于零！"}, {"-0.5", "提醒日期必须大于等于零！"}, {"1.5", "提醒日期必须为整数！"},
               {"10; DROP TABLE 票据账户", "提醒日期必须为数字！"},
               // Read as every box reads a number: an exponent or a decimal comma is no number.
               {"1e3", "提醒日期必须为数字！"}, {"1,5", "提醒日期必须为数字！"}, {"2.9", "提醒日期必须为整数！"},
               {"1,000", ""}, {"99999999999", "“提醒日期”须在 0 到 2147483647 之间。"}};
  for (const auto& c : cases) EXPECT_EQ(records::DaysProblem(QString::fromUtf8(c.days)), QString::fromUtf8(c.problem)) << c.days;
}

TEST_F(BillManagementTest, RegistrationNumbersFollowBillEntrysRule) {
  const struct {
    const char* why;
    const char* start;
    long count;
    // No value and an empty list differ: no value means the numbers cannot be formed and nothing
    // may be written, while an empty list is the valid answer to a count of 0.
    std::optional<QStringList> numbers;
  } cases[] = {
      {"five forms from NO0098", "NO0098", 5,
       QStringList{"NO0098", "NO0099", "NO0100", "NO0101", "NO0102"}},
      {"prefix and suffix kept", "SH-0099-B", 2, QStringList{"SH-0099-B", "SH-0100-B"}},
      {"a run gains a place only into its leading zeros", "0998", 3, QStringList{"0998", "0999", "1000"}},
      {"999 has no room for 1000: stopped, nothing to write", "998", 3, std::nullopt},
      {"the last number may be the largest", "998", 2, QStringList{"998", "999"}},
      {"a start without digits repeats", "ABC", 3, QStringList{"ABC", "ABC", "ABC"}},
      {"count 0 registers none", "A001", 0, QStringList{}},
      {"thirty digits cannot be counted on", "000000000000000000000000000001", 2, std::nullopt},
      {"thirty digits, one form", "000000000000000000000000000001", 1, QStringList{"000000000000000000000000000001"}},
  };
  // The run of digits keeps its width: 0099 plus one is 0100 and 0999 plus one is 1000, but 999
  // plus one would need a fourth digit and is refused. The thirty-digit start passes with a count
  // of 1 because nothing has to be added to it.
  for (const auto& c : cases) EXPECT_EQ(records::RegistrationNumbers(QString::fromUtf8(c.start), c.count), c.numbers) << c.why;
  // The start is the first of the 25 numbers, so the last is 1 + 24 = 25, padded to A025.
  const std::optional<QStringList> block = records::RegistrationNumbers(QStringLiteral("A001"), 25);
  ASSERT_TRUE(block);
  EXPECT_EQ(block->size(), 25);
  EXPECT_EQ(block->back(), QStringLiteral("A025"));
}

TEST_F(BillManagementTest, TheEndNumberAndTheCountFollowEachOther) {
  const struct {
    const char* why;
    const char* start;
    const char* end;
    // 10203026 to 10203030 is a difference of 4 and therefore 5 forms. 0001 to 0999 is just 999
    // forms, and 0001 to 1000 is one too many.
    std::optional<long> count;  // from the start to the end, both included
  } cases[] = {
      {"the clerk's block", "10203026", "10203030", 5},
      {"one form", "10203026", "10203026", 1},
      {"prefix and suffix kept", "SH-0099-B", "SH-0101-B", 3},
      {"into the leading zeros", "0998", "1000", 3},
      {"an end before the start", "10203026", "10203025", std::nullopt},
      {"another prefix", "A001", "B003", std::nullopt},
      {"another width", "0001", "2", std::nullopt},
      {"the 999th form", "0001", "0999", 999},
      {"beyond 999 forms", "0001", "1000", std::nullopt},
      {"beyond the run's room", "998", "1000", std::nullopt},
      {"no start", "", "5", std::nullopt},
      {"a start without digits", "ABC", "ABC", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(records::RegistrationCountTo(QString::fromUtf8(c.start), QString::fromUtf8(c.end)), c.count);
    // The way back must give the same text, prefix, suffix and leading zeros included. For ABC,
    // which repeats without counting, the count found is 1.
    if (c.count) {
      EXPECT_EQ(records::RegistrationEnd(QString::fromUtf8(c.start), *c.count), QString::fromUtf8(c.end));
    }
  }
  // A count of 0 has no last number, so there is no end to show.
  EXPECT_EQ(records::RegistrationEnd(QStringLiteral("10203026"), 0), std::nullopt);
  EXPECT_EQ(records::RegistrationEnd(QStringLiteral("998"), 3), std::nullopt) << "no room for the third";
  EXPECT_EQ(records::RegistrationEnd(QString(), 5), std::nullopt);
}

TEST_F(BillManagementTest, RegistrationCountIsAWholeNumberUpTo999) {
  EXPECT_EQ(records::RegistrationCount(QStringLiteral("25")), 25);
  EXPECT_EQ(records::RegistrationCount(QStringLiteral("999")), 999);
  EXPECT_EQ(records::RegistrationCount(QStringLiteral("0")), 0);
  EXPECT_EQ(records::RegistrationCount(QStringLiteral(" 25 ")), 25) << "read as every box reads a number";
  // 1,000 is refused here although the reminder days accept it, because the value 1000 is above
  // the limit of 999.
  for (const char* bad : {"1000", "1,000", "-1", "x", "", "2.5", "1e2"}) EXPECT_FALSE(records::RegistrationCount(QString::fromUtf8(bad))) << bad;
}

TEST_F(BillManagementTest, RegisteredNumbersAreAppendedToTheNamedTemplateOnly) {
  // The copies come with record tables of their own. 转账支票 gets an account below and 现金支票 does not,
  // so both a wrong target and a target without management can be told apart.
  library::CopyTemplate(Db(), kCheque, QStringLiteral("转账支票"), QStringLiteral("常用票据"));
  library::CopyTemplate(Db(), kCheque, QStringLiteral("现金支票"), QStringLiteral("常用票据"));
  records::CreateBillAccount(Db(), {kCheque, QStringLiteral("10"), QString()});
  records::CreateBillAccount(Db(), {QStringLiteral("转账支票"), QStringLiteral("10"), QString()});
  ASSERT_TRUE(records::RegisterNumbers(Db(), kCheque, {QStringLiteral("NO0001")}).saved);
  ASSERT_TRUE(records::RegisterNumbers(Db(), kCheque, {QStringLiteral("NO0001"), QStringLiteral("NO0002")}).saved);
  EXPECT_EQ(Column(QStringLiteral("SELECT 票据号码 FROM [票据查询_银行支票] ORDER BY ID")),
            (QStringList{"NO0001", "NO0001", "NO0002"}));  // existing rows kept, duplicates not looked for
  // Registration leaves the marks Null. They become empty texts only when a command writes them,
  // so readers have to cope with both.
  EXPECT_EQ(Column(QStringLiteral("SELECT 出票 FROM [票据查询_银行支票]")), (QStringList{"<Null>", "<Null>", "<Null>"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_转账支票]")), QStringLiteral("0"));
  // A template without bill management has no number column: nothing is written.
  EXPECT_FALSE(records::RegisterNumbers(Db(), QStringLiteral("现金支票"), {QStringLiteral("1")}).saved);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_现金支票]")), QStringLiteral("0"));
}

TEST_F(BillManagementTest, MarksLeaveOneMarkAndReversalsClearOnlyTheirOwn) {
  records::CreateBillAccount(Db(), {kCheque, QStringLiteral("10"), QString()});
  records::RegisterNumbers(Db(), kCheque, {QStringLiteral("1")});
  auto rs = data::Recordset::Create();
  // The commands work on the recordset's current row. Nothing is saved in this test, so the marks
  // are read from the recordset and not from the table.
  rs->Open(QStringLiteral("SELECT * FROM [票据查询_银行支票]"), Open(), data::adOpenStatic, data::adLockBatchOptimistic);
  // Packs the four marks of the current row into one short text, with Null and empty kept apart.
  const auto marks = [&] {
    QString text;
    for (const char* f : {"出票", "报销", "核销", "作废"}) {
      const automation::Variant v = rs->Fields().Item(QString::fromUtf8(f)).Value();
      text += v.isNull() ? QStringLiteral("N") : v.toString().isEmpty() ? QStringLiteral("-") : v.toString();
    }
    return text;
  };
  // The steps build on each other, each starting from the marks the one before left. 反报销 on the
  // fresh row empties only 报销 and leaves three Nulls, giving N-NN; 出票 then sets its own mark and
  // empties the other three, giving √---.
  const struct {
    const char* caption;
    const char* marks;  // 出票 报销 核销 作废: √, - empty, N Null
  } steps[] = {{"反报销", "N-NN"}, {"出票", "√---"}, {"报销", "-√--"}, {"核销", "--√-"},
               {"反核销", "----"}, {"作废", "---√"}, {"反作废", "----"}};
  for (const auto& step : steps) {
    const std::optional<records::StatusCommand> command = records::StatusCommandOf(QString::fromUtf8(step.caption));
    ASSERT_TRUE(command) << step.caption;
    records::ApplyStatus(*rs, *command);
    EXPECT_EQ(marks(), QString::fromUtf8(step.marks)) << step.caption;
  }
  // Only one 反 in front of a mark is a command, and other captions such as 保存 give no status
  // command at all.
  EXPECT_FALSE(records::StatusCommandOf(QStringLiteral("反反出票")));
  EXPECT_FALSE(records::StatusCommandOf(QStringLiteral("保存")));
}

TEST_F(BillManagementTest, TransferStatementNamesTheSharedColumnsOnBothSides) {
  // The result follows the order of the first list. ID is left out although both sides have it, so
  // the target numbers the new rows itself; 大写金额 is missing because only the second list has it.
  EXPECT_EQ(records::SharedColumns({"ID", "票据号码", "出票", "收款人", "金额"}, {"ID", "收款人", "金额", "大写金额"}),
            (QStringList{"收款人", "金额"}));
  // The whole source statement goes in as a subquery, so its filter and its order decide which
  // rows are copied and in what sequence.
  EXPECT_EQ(records::TransferSql({"A", "B"}, QStringLiteral("SELECT * FROM [批量套打_T] WHERE ([A]='x') ORDER BY ID ASC"),
                                 QStringLiteral("票据查询_T")),
            QStringLiteral("INSERT INTO [票据查询_T] ([A],[B]) SELECT [A],[B] FROM (SELECT * FROM [批量套打_T] WHERE ([A]='x') ORDER BY ID ASC)"));
}

TEST_F(BillManagementTest, TransfersBothWaysKeepEverySharedValueInOrder) {
  AddCheque(QStringLiteral("甲"), 10.5, QStringLiteral("2026-01-05"));
  AddCheque(QStringLiteral("乙"), 20, QStringLiteral("2026-02-06"));
  AddCheque(QStringLiteral("丙"), 30, QStringLiteral("2026-03-07"));
  const QStringList fields{"ID", "出票日期", "收款人", "大写金额", "金额"};
  // The filter drops 甲 with 10.5, and the descending order gives 30 before 20. The target's IDs
  // follow that order, so 丙 comes first there.
  const QString filtered = QStringLiteral("SELECT * FROM [票据查询_银行支票] WHERE ([金额]>15) ORDER BY 金额 DESC");
  EXPECT_EQ(records::TransferRows(Db(), fields, filtered, QStringLiteral("批量套打_银行支票")), 2);
  EXPECT_EQ(Column(QStringLiteral("SELECT 收款人 & '|' & 金额 & '|' & 出票日期 FROM [批量套打_银行支票] ORDER BY ID")),
            (QStringList{"丙|30|2026-03-07", "乙|20|2026-02-06"}));
  // Rows are appended, never matched with existing ones: the three bills stay and the two copies
  // follow them, five in all.
  EXPECT_EQ(records::TransferRows(Db(), fields, QStringLiteral("SELECT * FROM [批量套打_银行支票] ORDER BY ID ASC"),
                                  QStringLiteral("票据查询_银行支票")),
            2);
  EXPECT_EQ(Column(QStringLiteral("SELECT 收款人 & '|' & 金额 FROM [票据查询_银行支票] ORDER BY ID")),
            (QStringList{"甲|10.5", "乙|20", "丙|30", "丙|30", "乙|20"}));
  // With ID as the only field no shared column is left, so there is nothing to insert.
  EXPECT_FALSE(records::TransferRows(Db(), {"ID"}, filtered, QStringLiteral("批量套打_银行支票")));
}

TEST_F(BillManagementTest, AManagementLedgerTransfersWithoutItsOwnColumns) {
  records::CreateBillAccount(Db(), {kCheque, QStringLiteral("10"), QString()});
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (票据号码,出票,收款人,金额) VALUES ('NO1','√','甲',5)"));
  // The ledger's statement lists ID, the number and the marks before the element columns.
  const QString ledger = QStringLiteral("SELECT ID,票据号码,出票,报销,核销,作废,[出票日期],[收款人],[大写金额],[金额] FROM [票据查询_银行支票] ORDER BY ID ASC");
  // The field list names the number and the marks, which the batch table does not have. They drop
  // out when the shared columns are worked out, so the insert names only columns both tables hold.
  const QStringList fields{"ID", "票据号码", "出票", "报销", "核销", "作废", "出票日期", "收款人", "大写金额", "金额"};
  EXPECT_EQ(records::TransferRows(Db(), fields, ledger, QStringLiteral("批量套打_银行支票")), 1);
  EXPECT_EQ(Column(QStringLiteral("SELECT 收款人 & '|' & 金额 FROM [批量套打_银行支票]")), QStringList{"甲|5"});
}

TEST_F(BillManagementTest, StatusColoursAreStoredByNameInSlotOrder) {
  std::vector<records::StatusColour> colours = records::ReadStatusColours(Db());
  // Stops the test here if a slot is missing, because the lines below index the vector.
  ASSERT_EQ(colours.size(), 6u);
  EXPECT_EQ(colours[1].name, QStringLiteral("出票"));
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(colours[i].colour, records::DefaultStatusColours()[i]);
  // The number holds red in its lowest byte, so 0x0000FF is 255 and means red, not blue.
  colours[2].colour = 0x0000FF;  // red
  records::SaveStatusColours(Db(), colours);
  // The third value is the changed one; the other five are written back as they were read.
  EXPECT_EQ(Column(QStringLiteral("SELECT 状态颜色 FROM 状态属性")),
            (QStringList{"16777215", "16445930", "255", "13103070", "13752282", "12307451"}));
  EXPECT_EQ(records::ColourOfBgr(255), QColor(255, 0, 0));
  // Blue is the highest byte: 234 + 241 × 256 + 250 × 65536 = 16445930.
  EXPECT_EQ(records::BgrOfColour(QColor(234, 241, 250)), 16445930);
}

TEST_F(BillManagementTest, LinkSchemesAreStoredWholeAndPicturesPairOnlyWithPictures) {
  library::CopyTemplate(Db(), kCheque, QStringLiteral("进账单"), QStringLiteral("常用票据"));
  AddElementRow(kCheque, QStringLiteral("印章"), QStringLiteral("图片"));
  AddElementRow(QStringLiteral("进账单"), QStringLiteral("签章"), QStringLiteral("图片"));
  AddElementRow(QStringLiteral("进账单"), QStringLiteral("分隔线"), QStringLiteral("直线"));
  EXPECT_TRUE(records::LinkedTargets(Db(), kCheque).isEmpty());
  // A line carries no value, so it is not offered for linking.
  EXPECT_FALSE(records::LinkableElements(Db(), QStringLiteral("进账单")).contains(QStringLiteral("分隔线")));
  // The source template itself is not among its own targets.
  EXPECT_EQ(records::TargetTemplates(Db(), kCheque), QStringList{QStringLiteral("进账单")});

  using records::LinkPair;
  // A picture against a text is a mismatch whichever side the picture is on.
  EXPECT_TRUE(records::KindsMismatch(Db(), kCheque, QStringLiteral("进账单"), {{"印章", "收款人"}}));
  EXPECT_TRUE(records::KindsMismatch(Db(), kCheque, QStringLiteral("进账单"), {{"收款人", "签章"}}));
  // Two texts of different names may be paired. The pair with an empty side is not judged, so a
  // half-filled row does not block the check.
  EXPECT_FALSE(records::KindsMismatch(Db(), kCheque, QStringLiteral("进账单"), {{"印章", "签章"}, {"出票日期", "收款人"}, {"印章", ""}}));

  // Of the four pairs two are kept. 金额 with an empty side is dropped, and so is 印章, because the
  // target has no element called 没有.
  records::StoreLinkScheme(Db(), kCheque, QStringLiteral("进账单"),
                           {{"收款人", "收款人"}, {"金额", ""}, {"金额", "金额"}, {"印章", "没有"}});
  EXPECT_EQ(records::LinkedTargets(Db(), kCheque), QStringList{QStringLiteral("进账单")});
  EXPECT_EQ(records::ReadLinkScheme(Db(), kCheque, QStringLiteral("进账单")),
            (std::vector<LinkPair>{{"收款人", "收款人"}, {"金额", "金额"}}));
  // Storing replaces the whole scheme for this source and target; the two earlier pairs are gone
  // afterwards.
  records::StoreLinkScheme(Db(), kCheque, QStringLiteral("进账单"), {{"出票日期", "出票日期"}});
  EXPECT_EQ(records::ReadLinkScheme(Db(), kCheque, QStringLiteral("进账单")), (std::vector<LinkPair>{{"出票日期", "出票日期"}}));
  records::DeleteLinkScheme(Db(), kCheque, QStringLiteral("进账单"));
  EXPECT_TRUE(records::LinkedTargets(Db(), kCheque).isEmpty());
}

}  // namespace
}  // namespace records_test
