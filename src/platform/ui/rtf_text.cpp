/*
 * Converts between plain text and RTF in both directions. TextToRtf walks the UTF-16 units and
 * emits escapes after a fixed header. RtfToText checks the signature and lets a Reader scan the
 * bytes once: 8-bit text gathers in bytes_ until Flush decodes it through iconv, while characters
 * given by control words go straight to text_ through Append. A decoding error or an unbalanced
 * group gives up the whole text, not just the damaged part.
 */
#include "platform/ui/rtf_text.h"

#include <iconv.h>

#include <QSet>
#include <cctype>
#include <memory>
#include <vector>

namespace ui {

namespace {

// 宋体 in code page 936.
const char* const kHeader =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n"
    "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs21 ";

// Bytes of a code page to text; nullopt when iconv knows no such code page or the bytes are not
// of it.
std::optional<QString> Decode(const QByteArray& bytes, int codePage) {
  if (bytes.isEmpty()) return QString();
  const QByteArray name = codePage == 0 ? QByteArrayLiteral("CP1252") : "CP" + QByteArray::number(codePage);
  iconv_t cd = iconv_open("UTF-8", name.constData());
  if (cd == iconv_t(-1)) return std::nullopt;
  std::unique_ptr<void, int (*)(iconv_t)> guard(cd, iconv_close);
  // Four output bytes per input byte leave room for the UTF-8 form; outLeft then tells how much of
  // it stayed unused.
  QByteArray in = bytes, out(bytes.size() * 4 + 4, '\0');
  char* inp = in.data();
  char* outp = out.data();
  size_t inLeft = size_t(in.size()), outLeft = size_t(out.size());
  // An incomplete character at the end of the bytes also returns -1, so callers must pass whole
  // characters, not half of a double-byte one.
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1)) return std::nullopt;
  out.truncate(out.size() - qsizetype(outLeft));
  return QString::fromUtf8(out);
}

// Destinations whose text is not the document's.
bool SkippedDestination(const QByteArray& word) {
  static const QSet<QByteArray> skipped{"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header",
                                        "footer", "headerl", "headerr", "footerl", "footerr", "listtable",
                                        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
                                        "datastore", "latentstyles", "filetbl", "revtbl", "pgdsctbl"};
  return skipped.contains(word);
}

// Scans the RTF once from i_ on. It keeps a reference to the bytes, so they must outlive the
// reader.
class Reader {
public:
  explicit Reader(const QByteArray& rtf) : s_(rtf) {}

  std::optional<QString> Run() {
    struct Group {
      bool skip;
      int uc;
    };
    std::vector<Group> groups;
    int uc = 1, pendingSkip = 0;
    bool skip = false, firstInGroup = false;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      if (c == '{') {
        groups.push_back({skip, uc});
        firstInGroup = true;
        ++i_;
        continue;
      }
      if (c == '}') {
        if (groups.empty()) return std::nullopt;
        // The bytes of a group are decoded when it closes, which is also where an error noted by
        // Append surfaces.
        if (!Flush()) return std::nullopt;
        skip = groups.back().skip;
        uc = groups.back().uc;
        groups.pop_back();
        ++i_;
        // The outermost group ends the document; bytes after it are not read.
        if (groups.empty()) break;
        continue;
      }
      // True only for the token right after '{', the one place where \* or a destination word
      // makes the group skipped.
      const bool first = firstInGroup;
      firstInGroup = false;
      if (c == '\r' || c == '\n') {
        ++i_;
        continue;
      }
      if (c != '\\') {
        ++i_;
        if (pendingSkip > 0) {
          --pendingSkip;
          continue;
        }
        if (!skip) bytes_.append(c);
        continue;
      }
      // A control symbol or word.
      ++i_;
      if (i_ >= s_.size()) return std::nullopt;
      const char n = s_[i_];
      if (n == '\'') {
        // A cut-off escape moves i_ past the end; the loop stops with a group still open, and the
        // result is nullopt.
        const bool ok = i_ + 2 < s_.size();
        const int value = ok ? s_.mid(i_ + 1, 2).toInt(nullptr, 16) : 0;
        i_ += 3;
        if (pendingSkip > 0) {
          --pendingSkip;
          continue;
        }
        if (!skip) bytes_.append(char(value));
        continue;
      }
      if (!std::isalpha(static_cast<unsigned char>(n))) {
        ++i_;
        if (n == '*') {
          if (first) skip = true;
          continue;
        }
        if (skip) continue;
        if (n == '\\' || n == '{' || n == '}') bytes_.append(n);
        else if (n == '~') Append(QChar(0x00A0));
        else if (n == '_') Append(QChar(0x2011));
        continue;
      }
      QByteArray word;
      while (i_ < s_.size() && std::isalpha(static_cast<unsigned char>(s_[i_]))) word.append(s_[i_++]);
      bool hasParam = false;
      int param = 0;
      const qsizetype start = i_;
      if (i_ < s_.size() && (s_[i_] == '-' || std::isdigit(static_cast<unsigned char>(s_[i_])))) {
        ++i_;
        while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        param = s_.mid(start, i_ - start).toInt();
        hasParam = true;
      }
      // One space after a control word only delimits it; a second one is text.
      if (i_ < s_.size() && s_[i_] == ' ') ++i_;
      if (first && SkippedDestination(word)) skip = true;
      // Read before the skip test, so that these settings count in skipped groups too.
      if (word == "ansicpg" && hasParam) codePage_ = param;
      else if (word == "uc" && hasParam) uc = param;
      if (skip) continue;
      if (word == "u" && hasParam) {
        Append(QChar(char16_t(param < 0 ? param + 65536 : param)));
        pendingSkip = uc;
      } else if (word == "par" || word == "line") {
        Append(QChar(u'\n'));
      } else if (word == "tab") {
        Append(QChar(u'\t'));
      }
    }
    if (!groups.empty() || !Flush()) return std::nullopt;
    return text_;
  }

private:
  void Append(QChar ch) {
    // Earlier bytes must go into the text first to keep the order. As no result is returned here,
    // failed_ makes the next Flush report the error.
    if (!Flush()) failed_ = true;
    text_.append(ch);
  }
  // Decodes the bytes gathered so far in the file's code page.
  bool Flush() {
    if (failed_) return false;
    // The run is decoded as a whole, because \'cb\'ce is one character in code page 936 and
    // neither byte can be decoded alone.
    const auto decoded = Decode(bytes_, codePage_);
    bytes_.clear();
    if (!decoded) return false;
    text_ += *decoded;
    return true;
  }

  const QByteArray& s_;
  qsizetype i_ = 0;
  QByteArray bytes_;
  QString text_;
  // Used unless the file names another page with \ansicpg.
  int codePage_ = 936;
  bool failed_ = false;
};

}  // namespace

QByteArray TextToRtf(const QString& text) {
  // The header leaves the outer group open; the last line written closes it.
  QByteArray out(kHeader);
  for (qsizetype k = 0; k < text.size(); ++k) {
    const char16_t ch = text[k].unicode();
    if (ch == u'\n') {
      out += "\\par\r\n";
    } else if (ch == u'\r') {
      // The '\n' of a "\r\n" pair writes the paragraph mark, so the pair counts once; a lone '\r'
      // writes its own.
      if (k + 1 < text.size() && text[k + 1] == u'\n') continue;
      out += "\\par\r\n";
    } else if (ch == u'\t') {
      out += "\\tab ";
    } else if (ch == u'\\' || ch == u'{' || ch == u'}') {
      out += '\\';
      out += char(ch);
    } else if (ch >= 0x20 && ch < 0x80) {
      out += char(ch);
    } else {
      // \uN takes a signed 16-bit number, followed by what a reader without Unicode shows: a
      // '?' written as \'3f, which readers that work word by word skip alone.
      out += "\\u" + QByteArray::number(int(int16_t(ch))) + "\\'3f";
    }
  }
  out += "\\par\r\n}\r\n";
  return out;
}

std::optional<QString> RtfToText(const QByteArray& rtf) {
  if (!rtf.startsWith("{\\rtf")) return std::nullopt;
  std::optional<QString> text = Reader(rtf).Run();
  // The writer ends the text with a paragraph mark that is no line of its own.
  if (text && text->endsWith(QLatin1Char('\n'))) text->chop(1);
  return text;
}

}  // namespace ui
