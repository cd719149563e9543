// Statements: blocks, control flow, assignments and calls.

#include "platform/script/parser_internals.h"

namespace script::parsing {

bool Parser::atBlockEnd() const
{
  return atKw(Kw::End) || atKw(Kw::Else) || atKw(Kw::ElseIf) || atKw(Kw::Case) || atKw(Kw::Next) ||
         atKw(Kw::Loop) || atKw(Kw::Wend);
}

Block Parser::block()
{
  DepthGuard guard(*this);
  Block b;
  while (true) {
    skipSeparators();
    if (at(Tok::End) || atBlockEnd()) return b;
    if (atProcedureStart() || atKw(Kw::Class)) fail(syntax::ExpectedStatement);
    StmtPtr s = statement();
    if (s) b.push_back(std::move(s));
  }
}

StmtPtr Parser::statement()
{
  DepthGuard guard(*this);
  if (at(Tok::Name) && !cur().bracketed) {
    switch (cur().kw) {
      case Kw::Dim: next(); return finished(declaration());
      case Kw::ReDim: return finished(redim());
      case Kw::Erase: return finished(erase());
      case Kw::Const: return finished(constant());
      case Kw::If: return ifStatement();
      case Kw::Select: return finished(selectStatement());
      case Kw::For: return finished(forStatement());
      case Kw::Do: return finished(doStatement());
      case Kw::While: return finished(whileStatement());
      case Kw::Exit: return finished(exitStatement());
      case Kw::With: return finished(withStatement());
      case Kw::On: return finished(onError());
      case Kw::Set: next(); return finished(assignment(true));
      case Kw::Let: next(); return finished(assignment(false));
      case Kw::Call: return finished(callStatement());
      case Kw::Stop: next(); endStatement(); return nullptr;
      case Kw::Option: fail(syntax::MustBeFirstStatement);
      case Kw::Public: case Kw::Private: fail(syntax::ExpectedStatement);
      case Kw::Me: case Kw::None: case Kw::Default: case Kw::Error: case Kw::Explicit: case Kw::Get:
      case Kw::Preserve: case Kw::Property: case Kw::Resume: case Kw::Step:
        break;
      default:
        fail(syntax::ExpectedStatement);
    }
  }
  if (!at(Tok::Name) && !at(Tok::Dot)) fail(syntax::ExpectedStatement);
  return finished(assignmentOrCall());
}

StmtPtr Parser::finished(StmtPtr s)
{
  endStatement();
  return s;
}

StmtPtr Parser::ifStatement()
{
  auto s = node<IfStmt>();
  next();
  IfStmt::Branch first;
  first.condition = parseExpression();
  expectKw(Kw::Then, syntax::ExpectedThen);
  if (!at(Tok::Newline) && !at(Tok::End) && !at(Tok::Colon)) {
    // Single-line form: If c Then a : b Else d : e
    ++singleLineIf_;
    first.body = singleLineStatements();
    s->branches.push_back(std::move(first));
    if (acceptKw(Kw::Else)) s->elseBody = singleLineStatements();
    --singleLineIf_;
    if (atKw(Kw::End) && peek().kw == Kw::If) {  // tolerate "... End If" on the same line
      next();
      next();
    }
    endStatement();
    return s;
  }
  first.body = block();
  s->branches.push_back(std::move(first));
  while (true) {
    if (atKw(Kw::ElseIf)) {
      next();
      IfStmt::Branch b;
      b.condition = parseExpression();
      expectKw(Kw::Then, syntax::ExpectedThen);
      b.body = block();
      s->branches.push_back(std::move(b));
      continue;
    }
    if (atKw(Kw::Else)) {
      next();
      s->elseBody = block();
    }
    break;
  }
  expectKw(Kw::End, syntax::ExpectedEnd);
  expectKw(Kw::If, syntax::ExpectedIf);
  endStatement();
  return s;
}

Block Parser::singleLineStatements()
{
  Block b;
  while (true) {
    if (at(Tok::Newline) || at(Tok::End) || atKw(Kw::Else)) break;
    if (atKw(Kw::End) && peek().kw == Kw::If) break;
    StmtPtr st = statement();
    if (st) b.push_back(std::move(st));
    if (!at(Tok::Colon)) break;
    next();
  }
  return b;
}

StmtPtr Parser::selectStatement()
{
  auto s = node<SelectStmt>();
  next();
  expectKw(Kw::Case, syntax::ExpectedCase);
  s->subject = parseExpression();
  endStatement();
  skipSeparators();
  while (atKw(Kw::Case)) {
    next();
    SelectStmt::Case c;
    if (!acceptKw(Kw::Else)) {
      while (true) {
        SelectStmt::Test t;
        if (acceptKw(Kw::Is)) {
          t.kind = SelectStmt::Test::Compare;
          switch (cur().kind) {
            case Tok::Eq: t.op = BinaryExpr::Eq; break;
            case Tok::Ne: t.op = BinaryExpr::Ne; break;
            case Tok::Lt: t.op = BinaryExpr::Lt; break;
            case Tok::Le: t.op = BinaryExpr::Le; break;
            case Tok::Gt: t.op = BinaryExpr::Gt; break;
            case Tok::Ge: t.op = BinaryExpr::Ge; break;
            default: fail(syntax::SyntaxError);
          }
          next();
          t.first = parseExpression();
        } else {
          t.first = parseExpression();
          if (acceptKw(Kw::To)) {
            t.kind = SelectStmt::Test::Range;
            t.second = parseExpression();
          }
        }
        t.firstIsLiteral = IsLiteral(t.first);
        t.secondIsLiteral = t.second && IsLiteral(t.second);
        c.tests.push_back(std::move(t));
        if (!at(Tok::Comma)) break;
        next();
      }
    }
    c.body = block();
    s->cases.push_back(std::move(c));
  }
  expectKw(Kw::End, syntax::ExpectedEnd);
  expectKw(Kw::Select, syntax::ExpectedSelect);
  return s;
}

StmtPtr Parser::forStatement()
{
  next();
  if (acceptKw(Kw::Each)) {
    auto s = node<ForEachStmt>();
    s->item = nameNode(identifier());
    expectKw(Kw::In, syntax::ExpectedIn);
    s->group = parseExpression();
    endStatement();
    ++loops_;
    s->body = block();
    --loops_;
    nextKeyword();
    return s;
  }
  auto s = node<ForStmt>();
  if (!at(Tok::Name) || (!cur().bracketed && IsReserved(cur().kw))) fail(syntax::InvalidForVariable);
  s->counter = nameNode(identifier());
  expect(Tok::Eq, syntax::ExpectedEqual);
  s->from = parseExpression();
  expectKw(Kw::To, syntax::ExpectedTo);
  s->to = parseExpression();
  if (acceptKw(Kw::Step)) s->step = parseExpression();
  endStatement();
  ++loops_;
  s->body = block();
  --loops_;
  nextKeyword();
  return s;
}

void Parser::nextKeyword()
{
  expectKw(Kw::Next, syntax::ExpectedNext);
  if (at(Tok::Name) && (cur().bracketed || !IsReserved(cur().kw))) next();  // Next i
}

StmtPtr Parser::doStatement()
{
  auto s = node<DoStmt>();
  next();
  if (atKw(Kw::While) || atKw(Kw::Until)) {
    s->until = atKw(Kw::Until);
    next();
    s->condition = parseExpression();
  }
  if (!at(Tok::Newline) && !at(Tok::Colon) && !at(Tok::End)) fail(syntax::ExpectedWhileOrUntil);
  ++loops_;
  s->body = block();
  --loops_;
  expectKw(Kw::Loop, syntax::ExpectedLoop);
  if (atKw(Kw::While) || atKw(Kw::Until)) {
    if (s->condition) fail(syntax::ExpectedEndOfStatement);
    s->until = atKw(Kw::Until);
    s->testAtEnd = true;
    next();
    s->condition = parseExpression();
  }
  return s;
}

StmtPtr Parser::whileStatement()
{
  auto s = node<DoStmt>();
  next();
  s->condition = parseExpression();
  endStatement();
  ++loops_;
  s->body = block();
  --loops_;
  expectKw(Kw::Wend, syntax::ExpectedWend);
  return s;
}

StmtPtr Parser::exitStatement()
{
  auto s = node<ExitStmt>();
  next();
  if (atKw(Kw::Do) || atKw(Kw::For)) {
    if (loops_ == 0) fail(syntax::InvalidExit);
    s->flow = atKw(Kw::Do) ? Flow::ExitDo : Flow::ExitFor;
  } else if (atKw(Kw::Sub) || atKw(Kw::Function) || atKw(Kw::Property)) {
    const Kw kw = cur().kw;
    const bool matches = (kw == Kw::Sub && procKind_ == Procedure::Sub) ||
                         (kw == Kw::Function && procKind_ == Procedure::Function) ||
                         (kw == Kw::Property && procKind_ >= Procedure::PropertyGet);
    if (!matches) fail(syntax::InvalidExit);
    s->flow = Flow::ExitProc;
  } else {
    fail(syntax::InvalidExit);
  }
  next();
  return s;
}

StmtPtr Parser::withStatement()
{
  auto s = node<WithStmt>();
  next();
  s->object = parseExpression();
  s->slot = hiddenSlot();
  endStatement();
  withSlots_.push_back(s->slot);
  s->body = block();
  withSlots_.pop_back();
  expectKw(Kw::End, syntax::ExpectedEnd);
  expectKw(Kw::With, syntax::ExpectedWith);
  return s;
}

StmtPtr Parser::onError()
{
  auto s = node<OnErrorStmt>();
  next();
  expectKw(Kw::Error, syntax::SyntaxError);
  if (acceptKw(Kw::Resume)) {
    expectKw(Kw::Next, syntax::SyntaxError);
    s->resumeNext = true;
  } else {
    expectKw(Kw::GoTo, syntax::SyntaxError);
    if (!at(Tok::Literal) || cur().value.toDouble() != 0) fail(syntax::SyntaxError);
    next();
  }
  return s;
}

StmtPtr Parser::assignment(bool isSet)
{
  auto s = node<AssignStmt>();
  s->isSet = isSet;
  s->target = chain();
  checkAssignable(*s->target);
  expect(Tok::Eq, syntax::ExpectedEqual);
  s->value = parseExpression();
  s->noteAppend();
  return s;
}

void Parser::checkAssignable(const Expr& target)
{
  if (As<NameExpr>(&target) || As<CallExpr>(&target) || As<MemberExpr>(&target))
    return;
  fail(syntax::SyntaxError);
}

StmtPtr Parser::callStatement()
{
  auto s = node<CallStmt>();
  next();
  ExprPtr target = chain();
  if (auto* call = As<CallExpr>(target)) {
    s->target = std::move(call->target);
    s->args = std::move(call->args);
  } else {
    s->target = std::move(target);
  }
  return s;
}

StmtPtr Parser::assignmentOrCall()
{
  const int line = cur().line, column = cur().column;
  ExprPtr head = chain();
  if (at(Tok::Eq)) {
    checkAssignable(*head);
    next();
    auto s = std::make_unique<AssignStmt>();
    s->line = line;
    s->column = column;
    s->target = std::move(head);
    s->value = parseExpression();
    s->noteAppend();
    return s;
  }
  auto s = std::make_unique<CallStmt>();
  s->line = line;
  s->column = column;
  auto* call = As<CallExpr>(head);
  if (atStatementEnd()) {
    if (call && isCallable(*call->target)) {
      s->target = std::move(call->target);
      s->args = std::move(call->args);
      // f(x) as a statement passes x by value: the parentheses belong to the argument.
      if (s->args.size() == 1) s->args[0] = parenthesized(std::move(s->args[0]));
    } else {
      s->target = std::move(head);
    }
    return s;
  }
  if (call && call->args.size() == 1 && isCallable(*call->target)) {
    // f (a) + b, c: the parenthesized expression begins the first argument.
    s->target = std::move(call->target);
    pending_ = parenthesized(std::move(call->args[0]));
    s->args.push_back(parseExpression());
    while (at(Tok::Comma)) {
      next();
      s->args.push_back(argument());
    }
    return s;
  }
  if (!isCallable(*head)) fail(syntax::ExpectedEndOfStatement);
  s->target = std::move(head);
  while (true) {
    s->args.push_back(argument());
    if (!at(Tok::Comma)) break;
    next();
  }
  return s;
}

ExprPtr Parser::parenthesized(ExprPtr e)
{
  if (dynamic_cast<MissingExpr*>(e.get())) return e;
  auto p = std::make_unique<ParenExpr>();
  p->line = e->line;
  p->column = e->column;
  p->inner = std::move(e);
  return p;
}

ExprPtr Parser::argument()
{
  if (at(Tok::Comma) || at(Tok::RParen) || atStatementEnd()) return node<MissingExpr>();
  return parseExpression();
}

}  // namespace script::parsing
