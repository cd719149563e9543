#include "platform/graphics/font_substitutions.h"

#include <QFont>

namespace graphics {
namespace {

struct Substitution {
    const char* requested;
    QStringList installed;
};

// Serif Ming faces stand for the Song and FangSong faces, Kai for Kai, Zen Hei for Hei
// (and for the Windows UI face, which is a sans-serif face).
const QStringList kSong{"AR PL UMing CN", "Noto Serif CJK SC", "WenQuanYi Zen Hei"};
const QStringList kKai{"AR PL UKai CN", "AR PL UMing CN", "WenQuanYi Zen Hei"};
const QStringList kHei{"WenQuanYi Zen Hei", "Noto Sans CJK SC", "AR PL UMing CN"};
const QStringList kSans{"Liberation Sans", "DejaVu Sans", "WenQuanYi Zen Hei"};
const QStringList kSerif{"Liberation Serif", "DejaVu Serif", "AR PL UMing CN"};
const QStringList kMono{"Liberation Mono", "DejaVu Sans Mono", "WenQuanYi Zen Hei Mono"};

const Substitution kTable[] = {
    {"宋体", kSong},           {"SimSun", kSong},      {"新宋体", kSong},
    {"NSimSun", kSong},        {"仿宋", kSong},        {"仿宋_GB2312", kSong},
    {"FangSong", kSong},       {"FangSong_GB2312", kSong},
    {"楷体", kKai},            {"楷体_GB2312", kKai},  {"KaiTi", kKai},
    {"KaiTi_GB2312", kKai},    {"黑体", kHei},         {"SimHei", kHei},
    {"微软雅黑", kHei},        {"Microsoft YaHei", kHei},
    {"Arial", kSans},          {"Tahoma", kSans},      {"Verdana", kSans},
    {"MS Sans Serif", kSans},  {"Microsoft Sans Serif", kSans},
    {"Times New Roman", kSerif}, {"MS Serif", kSerif},
    {"Courier New", kMono},    {"Courier", kMono},
};

} // namespace

void RegisterFontSubstitutions()
{
    for (const auto& s : kTable)
        QFont::insertSubstitutions(QString::fromUtf8(s.requested), s.installed);
}

QStringList SubstitutesFor(const QString& family)
{
    return QFont::substitutes(family);
}

} // namespace graphics
