#include "platform/data/recordset_filter.h"

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_functions.h"
#include "platform/data/jet_lexer.h"
#include "platform/data/jet_translator.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlite_values.h"

namespace data {

using automation::Variant;

namespace {

[[noreturn]] void BadArgument() {
  Fail(ErrorNumber::InvalidArgument, QStringLiteral("参数类型不正确，或不在可以接受的范围之内，或与其他参数冲突。"));
}

int FieldIndex(const std::vector<FieldInfo>& fields, const QString& name) {
  for (size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  BadArgument();
}

class CriteriaParser {
public:
  CriteriaParser(const QString& text, const std::vector<FieldInfo>& fields) : fields_(fields) {
    try {
      tokens_ = TokenizeJet(text);
    } catch (const DataError&) {
      BadArgument();
    }
  }

  std::shared_ptr<FilterCriteria> Parse() {
    auto result = Or();
    if (tokens_[pos_].kind != JetToken::End) BadArgument();
    return result;
  }

private:
  const JetToken& Next() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
  const JetToken& Peek() const { return tokens_[pos_]; }

  std::shared_ptr<FilterCriteria> Join(FilterCriteria::Kind kind, std::shared_ptr<FilterCriteria> l,
                                       std::shared_ptr<FilterCriteria> r) {
    auto node = std::make_shared<FilterCriteria>();
    node->kind = kind;
    node->left = std::move(l);
    node->right = std::move(r);
    return node;
  }

  std::shared_ptr<FilterCriteria> Or() {
    auto left = And();
    while (Peek().is("OR")) {
      Next();
      left = Join(FilterCriteria::Or, left, And());
    }
    return left;
  }

  std::shared_ptr<FilterCriteria> And() {
    auto left = Term();
    while (Peek().is("AND")) {
      Next();
      left = Join(FilterCriteria::And, left, Term());
    }
    return left;
  }

  std::shared_ptr<FilterCriteria> Term() {
    if (Peek().kind == JetToken::LParen) {
      Next();
      auto inner = Or();
      if (Next().kind != JetToken::RParen) BadArgument();
      return inner;
    }
    auto node = std::make_shared<FilterCriteria>();
    const JetToken& name = Next();
    if (name.kind != JetToken::Word && name.kind != JetToken::Name && name.kind != JetToken::String) BadArgument();
    node->field = FieldIndex(fields_, name.text);
    const JetToken& op = Next();
    if (op.kind == JetToken::Op && QStringLiteral("= <> < > <= >=").split(QLatin1Char(' ')).contains(op.text)) {
      node->op = op.text;
    } else if (op.is("LIKE")) {
      node->op = QStringLiteral("LIKE");
    } else {
      BadArgument();
    }
    node->value = Value(fields_[size_t(node->field)].type, node->op == QLatin1String("LIKE"));
    return node;
  }

  Variant Value(int fieldType, bool like) {
    bool negative = false;
    if (Peek().kind == JetToken::Op && Peek().text == QLatin1String("-")) {
      Next();
      negative = true;
    }
    const JetToken& t = Next();
    switch (t.kind) {
      case JetToken::String:
        if (like) return Variant(t.text);
        try {
          return CoerceToFieldType(Variant(t.text), fieldType);
        } catch (const DataError&) {
          return Variant(t.text);
        }
      case JetToken::Number: {
        const double v = t.text.toDouble();
        return Variant::Double(negative ? -v : v);
      }
      case JetToken::Date: {
        double ole = 0;
        if (!StoredTextToDate(JetDateLiteralToText(t.text), &ole)) BadArgument();
        return Variant::Date(ole);
      }
      case JetToken::Word:
        if (t.is("NULL")) return Variant::Null();
        if (t.is("TRUE")) return Variant::Boolean(true);
        if (t.is("FALSE")) return Variant::Boolean(false);
        [[fallthrough]];
      default: BadArgument();
    }
  }

  const std::vector<FieldInfo>& fields_;
  std::vector<JetToken> tokens_;
  size_t pos_ = 0;
};

bool CompareMatches(const FilterCriteria& c, const Variant& value) {
  if (c.value.isNull()) {
    if (c.op == QLatin1String("=")) return value.isNull();
    if (c.op == QLatin1String("<>")) return !value.isNull();
    return false;
  }
  if (value.isNull() || value.isEmpty()) return false;
  if (c.op == QLatin1String("LIKE")) {
    if (value.isArray()) return false;
    return JetLikeMatch(value.toString(), c.value.toString());
  }
  int order;
  try {
    order = CompareFieldValues(value, c.value);
  } catch (const automation::VbError&) {
    return false;
  }
  if (c.op == QLatin1String("=")) return order == 0;
  if (c.op == QLatin1String("<>")) return order != 0;
  if (c.op == QLatin1String("<")) return order < 0;
  if (c.op == QLatin1String(">")) return order > 0;
  if (c.op == QLatin1String("<=")) return order <= 0;
  return order >= 0;
}

}  // namespace

std::shared_ptr<FilterCriteria> ParseCriteria(const QString& text, const std::vector<FieldInfo>& fields) {
  return CriteriaParser(text, fields).Parse();
}

bool Matches(const FilterCriteria& criteria, const RowData& row) {
  switch (criteria.kind) {
    case FilterCriteria::And: return Matches(*criteria.left, row) && Matches(*criteria.right, row);
    case FilterCriteria::Or: return Matches(*criteria.left, row) || Matches(*criteria.right, row);
    default: return CompareMatches(criteria, row.Value(size_t(criteria.field)));
  }
}

std::vector<std::pair<int, bool>> ParseSort(const QString& text, const std::vector<FieldInfo>& fields) {
  std::vector<std::pair<int, bool>> keys;
  std::vector<JetToken> tokens;
  try {
    tokens = TokenizeJet(text);
  } catch (const DataError&) {
    BadArgument();
  }
  size_t i = 0;
  while (tokens[i].kind != JetToken::End) {
    const JetToken& name = tokens[i++];
    if (name.kind != JetToken::Word && name.kind != JetToken::Name) BadArgument();
    bool descending = false;
    if (tokens[i].is("DESC")) {
      descending = true;
      ++i;
    } else if (tokens[i].is("ASC")) {
      ++i;
    }
    keys.emplace_back(FieldIndex(fields, name.text), descending);
    if (tokens[i].kind == JetToken::Comma) ++i;
    else if (tokens[i].kind != JetToken::End) BadArgument();
  }
  return keys;
}

int CompareFieldValues(const Variant& a, const Variant& b) {
  const bool aNull = a.isNull() || a.isEmpty(), bNull = b.isNull() || b.isEmpty();
  if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
  if (a.isString() && b.isString()) return CompareJetText(a.rawString(), b.rawString());
  if (a.isString() != b.isString()) {
    // A text against a number or date: compare as numbers when the text is one, else as text.
    const Variant& text = a.isString() ? a : b;
    if (!automation::IsNumeric(text) && !automation::IsDate(text)) {
      const int order = CompareJetText(a.toString(), b.toString());
      return order;
    }
  }
  if (a.isArray() || b.isArray()) return 0;
  const double x = a.isDate() || (a.isString() && b.isDate()) ? a.toDate() : a.toDouble();
  const double y = b.isDate() || (b.isString() && a.isDate()) ? b.toDate() : b.toDouble();
  return x < y ? -1 : (x > y ? 1 : 0);
}

}  // namespace data
