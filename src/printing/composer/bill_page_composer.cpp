#include "printing/composer/bill_page_composer.h"

#include <QScopeGuard>

#include "frame/right_commands.h"
#include "platform/automation/object.h"
#include "platform/automation/variant.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/ui/message_box.h"
#include "printing/composer/composer_host.h"
#include "printing/composer/element_kinds.h"
#include "printing/frm_preview.h"
#include "printing/print_scheme_question.h"
#include "template/model/element_kinds.h"

namespace printing {

namespace {
const QString kBeforePrint = QStringLiteral("BeforePrint");
const QString kAfterPrint = QStringLiteral("AfterPrint");
}  // namespace

QString OverflowMessage(const QStringList& elements) {
  return QStringLiteral("以下金额的位数超出了金额框的最高位，金额框中打印为“#”：\n") + elements.join(QStringLiteral("\n"));
}

QString BillPageComposer::TemplateName() const { return host_.Caption().mid(7); }

void BillPageComposer::DeletePaperForm() {
  const QString caption = host_.Caption();
  const qsizetype dash = caption.indexOf(QStringLiteral(" - "));
  const QString name = dash < 0 ? QString() : caption.mid(dash + 3);
  if (print::NumberPrt(name) == 0) return;
  if (host_.StoredBillWindowOpen()) return;
  print::DeletePaperForm(name);
}

ComposedPage BillPageComposer::Compose(const ComposerVariant& variant) {
  ComposedPage page;
  const long pageNum = variant.runPageNumber ? host_.PrtPageNO() : 0;
  for (const template_model::ElementRow& row : host_.DetailRows()) {
    if (!template_model::IsPrinted(row)) continue;
    ElementContext element(host_, row, variant, pageNum, page);
    const QString kind = row.Kind();
    if (!KindWithoutFont(kind)) element.font = ElementPrintFont::FromFontText(element.MemberText(QStringLiteral("PrtFont")));
    DrawKind(kind, element);
  }
  return page;
}

bool BillPageComposer::SchemeReady() {
  data::Connection* account = host_.Account();
  if (!account) return true;
  // Bill entry's 打印 and 预览 compose here: the question is bill entry's.
  return AskForPrintScheme(*account, frame::kBillEntryCommands) != SchemeCheck::Stopped;
}

void BillPageComposer::Run(const ComposerVariant& variant, bool nowPrint) {
  if (variant.schemeCheck && !SchemeReady()) return;
  if (variant.tabPresses > 0 && !host_.CommitEdit()) return;
  if (variant.beforePrint) {
    if (host_.MyCode(host_.TemplateCode(), kBeforePrint)) return;
    if (variant.tabPresses > 1 && !host_.CommitEdit()) return;
  }
  if (variant.checkDate && host_.CheckDate()) return;
  // The paper is agreed before the bill is stored: a question left on the screen (a power cut
  // while it shows) must not hold a stored bill that has no paper. 预览 shows the bill whatever
  // the printer; a form larger than its paper is asked about before 预览 stores the bill, so the
  // preview's 打印 finds the question answered.
  if (variant.handOff && nowPrint && !FrmPreview::Instance().AgreeBillPaper(TemplateName(), host_.OversizeAgreed())) return;
  if (variant.handOff && !nowPrint && host_.StoresBeforePrint() &&
      !FrmPreview::Instance().AgreeOversizeForm(TemplateName(), host_.OversizeAgreed()))
    return;
  // One bill's page says what is stored for it: the bill is settled before anything is composed.
  if (variant.handOff && !host_.ClaimBeforePrint()) return;
  FrmPreview& preview = FrmPreview::Instance();
  if (variant.previewSetUp) {
    preview.SetCaption(kBillCaption + TemplateName());
    preview.OnePagePrintSet();
    preview.ClearDim();
    preview.PageCount = 1;
    preview.ModifyNote = false;
    preview.PrintDlg = false;
    // One bill of bill entry prints the background when its template asks; a continuous run,
    // which sets the preview up itself, prints the fields alone.
    const PrintedBackground background = host_.BackgroundToPrint();
    preview.SetPageBackground(background.picture, background.width, background.height);
  }
  std::optional<ComposedPage> page;
  try {
    page = Compose(variant);
  } catch (const ComposeError& error) {
    if (variant.handOff) host_.PrintNotMade();
    ui::MsgBox(error.Message(), ui::vbExclamation);
    return;
  }
  if (!page->overflows.isEmpty()) ui::MsgBox(OverflowMessage(page->overflows), ui::vbExclamation);
  page->AppendTo(preview);
  if (variant.handOff) HandOff(nowPrint);
}

void BillPageComposer::HandOff(bool nowPrint) {
  FrmPreview& preview = FrmPreview::Instance();
  // The bill's claim follows its page to the print service on every road the page takes from here
  // (this 打印, the preview's 打印, each copy): it ends as the service takes the first copy.
  preview.SetHandOff({[this] { return host_.PageSending(); }, [this] { host_.PageRefused(); },
                      [this] { host_.PageHandedOver(); }, NumbersOnPage()});
  const auto handedOff = qScopeGuard([&preview] { preview.ClearHandOff(); });
  if (nowPrint) {
    // "AfterPrint" and the save follow only a bill that was printed.
    if (!preview.PrintDoc()) return host_.PrintNotMade();
  } else {
    preview.Show();
    if (preview.ModifyNote && host_.Account())
      host_.SetDetailRows(template_model::ReadElementRows(*host_.Account(), TemplateName(),
                                                          template_model::ElementOrder::ByTab));
    if (!preview.PrintDlg) return host_.PrintNotMade();
  }
  // The page has reached the printer: its bill keeps the row and numbers claimed for it whatever
  // "AfterPrint" does (a number on paper is never given back); a stop there is said.
  if (host_.MyCode(host_.TemplateCode(), kAfterPrint)) host_.AfterPrintStopped();
  host_.AutoSaveAfterPrint();
}

QString BillPageComposer::NumbersOnPage() {
  QStringList numbers;
  for (const template_model::ElementRow& row : host_.DetailRows()) {
    if (row.Kind() != template_model::k编辑框 || row.NumberOr(QStringLiteral("MT1"), 0) != 10) continue;
    automation::Object* box = host_.ElementControl(row.Name());
    const automation::Variant value = box ? box->Get(QStringLiteral("Value")) : automation::Variant();
    if (!value.isNull() && !value.isEmpty() && !value.toString().isEmpty())
      numbers << QStringLiteral("%1 %2").arg(row.Name(), value.toString());
  }
  return numbers.join(QStringLiteral("，"));
}

}  // namespace printing
