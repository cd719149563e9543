#include "platform/ui/font_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/font_sizes.h"
#include "platform/ui/message_box.h"

namespace ui {
namespace {

// The styles a font text keeps (bold and italic), in the order of the list.
const char16_t* const kStyles[] = {u"常规", u"倾斜", u"粗体", u"粗偏斜体"};

int StyleIndex(const QFont& font) { return (font.bold() ? 2 : 0) + (font.italic() ? 1 : 0); }

QString SizeText(double points) { return QString::number(points, 'g', 15); }

// The sample shows sizes up to this many points; a larger one would show a part of one letter.
constexpr double kLargestSample = 72;

// The row of `list` whose text is `text` exactly, made current (none when no row is).
void ShowRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    list->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (!found.isEmpty())
        list->scrollToItem(found.first());
}

// The caption, box and list of one column; `name` names the box and list (nameEdit, nameList).
QListWidget* ListBelow(QGridLayout* grid, QLineEdit* edit, int column, const QString& caption, const QString& name)
{
    auto* label = new QLabel(caption);
    label->setBuddy(edit);
    edit->setObjectName(name + QStringLiteral("Edit"));
    auto* list = new QListWidget;
    list->setObjectName(name + QStringLiteral("List"));
    list->setAccessibleName(label->text().remove(QLatin1Char('&')));
    grid->addWidget(label, 0, column);
    grid->addWidget(edit, 1, column);
    grid->addWidget(list, 2, column);
    return list;
}

} // namespace

FontChoiceDialog::FontChoiceDialog(const QFont& initial, QWidget* parent)
    : QDialog(parent), initial_(initial), chosen_(initial)
{
    setWindowTitle(QStringLiteral("字体"));
    auto* grid = new QGridLayout;
    familyEdit_ = new QLineEdit(initial.family());
    styleEdit_ = new QLineEdit;
    styleEdit_->setReadOnly(true);
    sizeEdit_ = new QLineEdit(initial.pointSizeF() > 0 ? SizeText(initial.pointSizeF()) : QString());
    familyList_ = ListBelow(grid, familyEdit_, 0, QStringLiteral("字体(&F)："), QStringLiteral("family"));
    styleList_ = ListBelow(grid, styleEdit_, 1, QStringLiteral("字形(&Y)："), QStringLiteral("style"));
    sizeList_ = ListBelow(grid, sizeEdit_, 2, QStringLiteral("大小(&S)："), QStringLiteral("size"));
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 1);

    familyList_->addItems(QFontDatabase::families());
    for (const char16_t* style : kStyles)
        styleList_->addItem(QString::fromUtf16(style));
    sizeList_->addItems(FontSizeEntries());

    auto* effects = new QGroupBox(QStringLiteral("效果"));
    auto* effectsLayout = new QVBoxLayout(effects);
    strikeOut_ = new QCheckBox(QStringLiteral("删除线(&K)"));
    underline_ = new QCheckBox(QStringLiteral("下划线(&U)"));
    strikeOut_->setChecked(initial.strikeOut());
    underline_->setChecked(initial.underline());
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(underline_);
    effectsLayout->addStretch();
    auto* sampleBox = new QGroupBox(QStringLiteral("示例"));
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sample_ = new QLabel(QStringLiteral("中文字体 AaBbYyZz"));
    sample_->setAlignment(Qt::AlignCenter);
    sample_->setFixedHeight(72);
    sample_->setMinimumWidth(240);
    sampleLayout->addWidget(sample_);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FontChoiceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &FontChoiceDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // A row picked in a list is put into its box; what is typed in a box picks the row it names.
    connect(familyList_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && familyEdit_->text() != text)
            familyEdit_->setText(text);
    });
    connect(styleList_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        styleEdit_->setText(text);
        ShowSample();
    });
    connect(sizeList_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && sizeEdit_->text() != text)
            sizeEdit_->setText(text);
    });
    connect(familyEdit_, &QLineEdit::textChanged, this, &FontChoiceDialog::FamilyTyped);
    connect(sizeEdit_, &QLineEdit::textChanged, this, &FontChoiceDialog::SizeTyped);
    connect(strikeOut_, &QCheckBox::toggled, this, &FontChoiceDialog::ShowSample);
    connect(underline_, &QCheckBox::toggled, this, &FontChoiceDialog::ShowSample);

    styleList_->setCurrentRow(StyleIndex(initial));
    FamilyTyped(familyEdit_->text());
    SizeTyped(sizeEdit_->text());
    sizeEdit_->setFocus();
    sizeEdit_->selectAll();
}

void FontChoiceDialog::FamilyTyped(const QString& text)
{
    const QSignalBlocker blocker(familyList_);
    ShowRow(familyList_, text.trimmed());
    ShowSample();
}

void FontChoiceDialog::SizeTyped(const QString& text)
{
    const QSignalBlocker blocker(sizeList_);
    ShowRow(sizeList_, text.trimmed());
    ShowSample();
}

void FontChoiceDialog::ShowSample()
{
    QString refusal;
    QLineEdit* refused = nullptr;
    if (const std::optional<QFont> font = FontOfBoxes(&refusal, &refused)) {
        QFont shown = *font;
        shown.setPointSizeF(std::min(font->pointSizeF(), kLargestSample));
        sample_->setFont(shown);
    }
}

std::optional<QFont> FontChoiceDialog::FontOfBoxes(QString* refusal, QLineEdit** refusedBox) const
{
    QFont font = initial_;
    // A face that is not installed keeps its name (and the faces standing for it) until another
    // face is picked or typed.
    const QString family = familyEdit_->text().trimmed();
    if (family != initial_.family()) {
        if (familyList_->findItems(family, Qt::MatchExactly).isEmpty()) {
            *refusal = family.isEmpty() ? QStringLiteral("请选择字体。")
                                        : QStringLiteral("没有名为“%1”的字体，请从字体列表中选择。").arg(family);
            *refusedBox = familyEdit_;
            return std::nullopt;
        }
        font.setFamilies({family});
    }
    if (sizeEdit_->text() != SizeText(initial_.pointSizeF())) {
        const TypedFontSize size = ReadFontSize(sizeEdit_->text());
        if (!size.points) {
            *refusal = size.refusal;
            *refusedBox = sizeEdit_;
            return std::nullopt;
        }
        font.setPointSizeF(*size.points);
    }
    const int style = std::max(0, styleList_->currentRow());
    font.setBold(style >= 2);
    font.setItalic(style % 2 == 1);
    font.setStrikeOut(strikeOut_->isChecked());
    font.setUnderline(underline_->isChecked());
    return font;
}

void FontChoiceDialog::accept()
{
    QString refusal;
    QLineEdit* refused = nullptr;
    const std::optional<QFont> font = FontOfBoxes(&refusal, &refused);
    if (!font) {
        MsgBox(refusal, vbExclamation);
        activateWindow();
        refused->setFocus();
        return;
    }
    chosen_ = *font;
    QDialog::accept();
}

} // namespace ui
