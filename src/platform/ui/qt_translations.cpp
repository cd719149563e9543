#include "platform/ui/qt_translations.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {
namespace {

// Texts Qt 6 moved into a context of their own that qtbase_zh_CN (written for the older one)
// does not have yet: the file dialog's kind of a folder, a drive, a link.
class FileKindTranslator : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char* source;
            const char16_t* chinese;
        } kKinds[] = {
            {"Folder", u"文件夹"}, {"File Folder", u"文件夹"}, {"Drive", u"驱动器"},
            {"File", u"文件"},     {"Alias", u"别名"},          {"Shortcut", u"快捷方式"},
            {"Unknown", u"未知"},  {"%1 File", u"%1 文件"},
        };
        for (const auto& kind : kKinds)
            if (qstrcmp(sourceText, kind.source) == 0)
                return QString::fromUtf16(kind.chinese);
        return {};
    }
};

} // namespace

void PreferChineseSystemLocale()
{
    qputenv("LC_ALL", "zh_CN.UTF-8");
    qputenv("LANGUAGE", "zh_CN:zh");
}

QTranslator* InstallQtTranslations()
{
    // Month and day names, the calendar's first weekday, the file kinds' descriptions: Chinese
    // whatever language the system is set to.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China));
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    // The missing texts go with Qt's own: removing those removes them too.
    QCoreApplication::installTranslator(new FileKindTranslator(translator));
    QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace ui
