#include "platform/script/parser.h"

#include "platform/automation/long_work.h"

#include "platform/script/constants.h"
#include "platform/script/parser_internals.h"

namespace script::parsing {

std::unique_ptr<Unit> Parser::program(const QString& source)
{
  auto unit = std::make_unique<Unit>();
  unit_ = unit.get();
  initUnit(source);
  Scope module;
  module.slotCount = &unit->slotCount;
  scopes_.push_back(&module);
  while (true) {
    skipSeparators();
    if (at(Tok::End)) break;
    topLevelStatement();
  }
  resolve(module);
  return unit;
}

std::unique_ptr<Unit> Parser::expression(const QString& source)
{
  auto unit = std::make_unique<Unit>();
  unit_ = unit.get();
  initUnit(source);
  Scope module;
  module.slotCount = &unit->slotCount;
  scopes_.push_back(&module);
  while (at(Tok::Newline)) next();
  unit->expression = parseExpression();
  while (at(Tok::Newline)) next();
  if (!at(Tok::End)) fail(syntax::ExpectedEndOfStatement);
  resolve(module);
  return unit;
}

void Parser::next()
{
  automation::CheckWork();  // as the lexer: compiling at run time is under the script's limits
  if (pos_ + 1 < tokens_.size()) ++pos_;
  checkToken();
}

void Parser::checkToken() const
{
  if (cur().kind == Tok::Error) throw SyntaxError(cur().value.toLong(), cur().line, cur().column);
}

void Parser::expect(Tok k, int number)
{
  if (!at(k)) fail(number);
  next();
}

void Parser::expectKw(Kw k, int number)
{
  if (!atKw(k)) fail(number);
  next();
}

bool Parser::acceptKw(Kw k)
{
  if (!atKw(k)) return false;
  next();
  return true;
}

bool Parser::atStatementEnd() const
{
  return at(Tok::Newline) || at(Tok::Colon) || at(Tok::End) || (singleLineIf_ > 0 && atKw(Kw::Else));
}

void Parser::skipSeparators()
{
  while (at(Tok::Newline) || at(Tok::Colon)) next();
}

void Parser::endStatement()
{
  if (!atStatementEnd()) fail(syntax::ExpectedEndOfStatement);
}

QString Parser::identifier()
{
  if (!at(Tok::Name) || (!cur().bracketed && IsReserved(cur().kw))) fail(syntax::ExpectedIdentifier);
  QString name = cur().text;
  next();
  return name;
}

void Parser::initUnit(const QString& source)
{
  unit_->source = source;
  unit_->lineStarts.push_back(0);
  for (qsizetype i = 0; i < source.size(); ++i) {
    if (source[i] == u'\r' && i + 1 < source.size() && source[i + 1] == u'\n') ++i;
    if (source[i] == u'\n' || source[i] == u'\r') unit_->lineStarts.push_back(i + 1);
  }
}

std::unique_ptr<NameExpr> Parser::nameNode(const QString& name)
{
  auto n = std::make_unique<NameExpr>();
  n->line = cur().line;
  n->column = cur().column;
  n->name = name;
  n->key = name.toLower();
  scope().names.push_back(n.get());
  return n;
}

void Parser::resolve(Scope& s)
{
  for (NameExpr* n : s.names) {
    automation::CheckWork();
    if (s.proc) {
      const auto local = s.proc->locals.constFind(n->key);
      if (local != s.proc->locals.constEnd()) {
        n->kind = NameKind::Local;
        n->slot = local.value();
        continue;
      }
    }
    if (s.cls) {
      const auto member = s.cls->members.constFind(n->key);
      if (member != s.cls->members.constEnd()) {
        n->kind = member->field >= 0 ? NameKind::Field : NameKind::Member;
        n->slot = member->field;
        continue;
      }
    }
    if (const Variant* constant = FindConstant(n->key)) {
      n->kind = NameKind::Constant;
      n->constant = *constant;
      continue;
    }
    n->kind = NameKind::Dynamic;
    if (s.proc) {
      auto it = s.implicitSlots.find(n->key);
      if (it == s.implicitSlots.end()) it = s.implicitSlots.insert(n->key, s.proc->slotCount++);
      n->implicitSlot = it.value();
    }
  }
  s.names.clear();
}

}  // namespace script::parsing

namespace script {

using parsing::Parser;

std::unique_ptr<Unit> ParseProgram(const QString& source)
{
  return Parser(source).program(source);
}

std::unique_ptr<Unit> ParseExpression(const QString& source)
{
  return Parser(source).expression(source);
}

QString Unit::lineText(int line) const
{
  if (line < 1 || line > int(lineStarts.size())) return {};
  const qsizetype start = lineStarts[line - 1];
  qsizetype end = line < int(lineStarts.size()) ? lineStarts[line] : source.size();
  while (end > start && (source[end - 1] == u'\n' || source[end - 1] == u'\r')) --end;
  return source.mid(start, end - start);
}

Variant* Expr::ref(Frame&, bool) const
{
  return nullptr;
}

}  // namespace script
