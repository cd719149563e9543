// Expressions, by the operators' precedence from Imp down to member access and calls.

#include "platform/script/parser_internals.h"

namespace script::parsing {

namespace {

// An operand in parentheses that are only there for the order of operators, (a + b) * c: the
// inner operator itself, one node less to pass through. Others keep theirs: (x) is not a literal.
ExprPtr WithoutParentheses(ExprPtr e)
{
  auto* paren = dynamic_cast<ParenExpr*>(e.get());
  if (paren && As<BinaryExpr>(paren->inner)) return std::move(paren->inner);
  return e;
}

}  // namespace

ExprPtr Parser::binary(BinaryExpr::Op op, ExprPtr left, ExprPtr right, int line, int column)
{
  auto b = std::make_unique<BinaryExpr>();
  b->op = op;
  b->line = line;
  b->column = column;
  const int literals = (IsLiteral(left) ? int(automation::Literals::Left) : 0) |
                       (IsLiteral(right) ? int(automation::Literals::Right) : 0);
  b->literals = automation::Literals(literals);
  b->left = WithoutParentheses(std::move(left));
  b->right = WithoutParentheses(std::move(right));
  return b;
}

ExprPtr Parser::parseExpression()
{
  DepthGuard guard(*this);
  return parseImp();
}

ExprPtr Parser::parseNot()
{
  if (!pending_ && atKw(Kw::Not)) {
    DepthGuard guard(*this);
    auto u = node<UnaryExpr>();
    u->op = UnaryExpr::Not;
    next();
    u->operand = parseNot();
    return u;
  }
  return parseCompare();
}

ExprPtr Parser::parseCompare()
{
  OperatorChain chain(*this);
  ExprPtr left = parseConcat();
  while (true) {
    BinaryExpr::Op op;
    switch (cur().kind) {
      case Tok::Eq: op = BinaryExpr::Eq; break;
      case Tok::Ne: op = BinaryExpr::Ne; break;
      case Tok::Lt: op = BinaryExpr::Lt; break;
      case Tok::Le: op = BinaryExpr::Le; break;
      case Tok::Gt: op = BinaryExpr::Gt; break;
      case Tok::Ge: op = BinaryExpr::Ge; break;
      default:
        if (!atKw(Kw::Is)) return left;
        op = BinaryExpr::Is;
    }
    const int line = cur().line, column = cur().column;
    chain.add();
    next();
    left = binary(op, std::move(left), parseConcat(), line, column);
  }
}

ExprPtr Parser::parseUnary()
{
  if (!pending_ && (at(Tok::Minus) || at(Tok::Plus))) {
    DepthGuard guard(*this);
    auto u = node<UnaryExpr>();
    u->op = at(Tok::Minus) ? UnaryExpr::Neg : UnaryExpr::Plus;
    next();
    u->operand = parseUnary();
    return u;
  }
  return parsePow();
}

ExprPtr Parser::parsePow()
{
  OperatorChain chain(*this);
  ExprPtr left = postfix();
  while (at(Tok::Caret)) {
    const int line = cur().line, column = cur().column;
    chain.add();
    next();
    ExprPtr right;
    if (at(Tok::Minus) || at(Tok::Plus)) {  // 2 ^ -1
      DepthGuard guard(*this);
      auto u = node<UnaryExpr>();
      u->op = at(Tok::Minus) ? UnaryExpr::Neg : UnaryExpr::Plus;
      next();
      u->operand = postfix();
      right = std::move(u);
    } else {
      right = postfix();
    }
    left = binary(BinaryExpr::Pow, std::move(left), std::move(right), line, column);
  }
  return left;
}

ExprPtr Parser::postfix()
{
  ExprPtr e = primary();
  return postfixOps(std::move(e));
}

ExprPtr Parser::postfixOps(ExprPtr e)
{
  OperatorChain chain(*this);
  while (true) {
    chain.add();
    if (at(Tok::Dot) && !(cur().spaced && !withSlots_.empty())) {
      auto m = node<MemberExpr>();
      next();
      if (!at(Tok::Name)) fail(syntax::ExpectedIdentifier);
      m->member = cur().text;
      next();
      m->object = std::move(e);
      e = std::move(m);
      continue;
    }
    if (at(Tok::LParen)) {
      auto c = node<CallExpr>();
      next();
      c->args = argumentList();
      c->target = std::move(e);
      e = std::move(c);
      continue;
    }
    return e;
  }
}

std::vector<ExprPtr> Parser::argumentList()
{
  std::vector<ExprPtr> args;
  if (at(Tok::RParen)) {
    next();
    return args;
  }
  while (true) {
    args.push_back(argument());
    if (!at(Tok::Comma)) break;
    next();
  }
  expect(Tok::RParen, syntax::ExpectedRParen);
  return args;
}

ExprPtr Parser::chain()
{
  ExprPtr e;
  if (at(Tok::Dot)) {
    e = withMember();
  } else if (atKw(Kw::Me)) {
    e = node<MeExpr>();
    if (!scope().cls) fail(syntax::InvalidUseOfMe);
    next();
  } else {
    e = nameNode(identifier());
  }
  return postfixOps(std::move(e));
}

ExprPtr Parser::withMember()
{
  if (withSlots_.empty()) fail(syntax::SyntaxError);
  auto m = node<MemberExpr>();
  next();
  if (!at(Tok::Name)) fail(syntax::ExpectedIdentifier);
  m->member = cur().text;
  m->withSlot = withSlots_.back();
  next();
  return m;
}

ExprPtr Parser::primary()
{
  if (pending_) return std::move(pending_);
  DepthGuard guard(*this);
  switch (cur().kind) {
    case Tok::Literal: {
      auto l = node<LiteralExpr>();
      l->value = cur().value;
      next();
      return l;
    }
    case Tok::LParen: {
      auto p = node<ParenExpr>();
      next();
      p->inner = parseExpression();
      expect(Tok::RParen, syntax::ExpectedRParen);
      return p;
    }
    case Tok::Dot:
      return withMember();
    case Tok::Name:
      break;
    default:
      fail(syntax::ExpectedExpression);
  }
  if (cur().bracketed) return nameNode(identifier());
  auto literal = [&](Variant v) {
    auto l = node<LiteralExpr>();
    l->value = std::move(v);
    next();
    return l;
  };
  switch (cur().kw) {
    case Kw::True: return literal(Variant(true));
    case Kw::False: return literal(Variant(false));
    case Kw::Empty: return literal(Variant());
    case Kw::Null: return literal(Variant::Null());
    case Kw::Nothing: return literal(Variant::Nothing());
    case Kw::Me: {
      if (!scope().cls) fail(syntax::InvalidUseOfMe);
      auto m = node<MeExpr>();
      next();
      return m;
    }
    case Kw::New: {
      auto n = node<NewExpr>();
      next();
      n->className = identifier();
      return n;
    }
    default:
      if (IsReserved(cur().kw)) fail(syntax::ExpectedExpression);
      return nameNode(identifier());
  }
}

}  // namespace script::parsing
