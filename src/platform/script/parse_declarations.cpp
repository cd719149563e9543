// Module-level code: Option Explicit, procedures, classes and declarations.

#include "platform/script/parser_internals.h"

namespace script::parsing {

void Parser::topLevelStatement()
{
  if (atKw(Kw::Option)) {
    next();
    expectKw(Kw::Explicit, syntax::SyntaxError);
    unit_->optionExplicit = true;
    endStatement();
    return;
  }
  if (atKw(Kw::Class)) {
    classDefinition();
    return;
  }
  if (atProcedureStart()) {
    unit_->procedures.push_back(procedure(nullptr));
    return;
  }
  if (atKw(Kw::Public) || atKw(Kw::Private)) {
    next();
    unit_->statements.push_back(declaration());
    endStatement();
    return;
  }
  if (atBlockEnd()) {
    if (atKw(Kw::Next)) fail(syntax::UnexpectedNext);
    if (atKw(Kw::Loop)) fail(syntax::LoopWithoutDo);
    fail(syntax::ExpectedStatement);
  }
  StmtPtr s = statement();
  if (s) unit_->statements.push_back(std::move(s));
}

bool Parser::atProcedureStart() const
{
  size_t i = pos_;
  auto isKw = [&](size_t k, Kw kw) { return tokens_[k].kind == Tok::Name && !tokens_[k].bracketed && tokens_[k].kw == kw; };
  if (isKw(i, Kw::Public) || isKw(i, Kw::Private)) ++i;
  if (i < tokens_.size() && isKw(i, Kw::Default)) ++i;
  if (i >= tokens_.size()) return false;
  if (isKw(i, Kw::Sub) || isKw(i, Kw::Function)) return true;
  return isKw(i, Kw::Property) && i + 1 < tokens_.size() &&
         (isKw(i + 1, Kw::Get) || isKw(i + 1, Kw::Let) || isKw(i + 1, Kw::Set));
}

std::unique_ptr<Procedure> Parser::procedure(ClassDef* cls)
{
  auto proc = std::make_unique<Procedure>();
  proc->line = cur().line;
  proc->unit = unit_;
  proc->owner = cls;
  if (atKw(Kw::Private)) {
    proc->isPublic = false;
    next();
  } else {
    acceptKw(Kw::Public);
  }
  if (atKw(Kw::Default)) {
    if (!proc->isPublic) fail(syntax::DefaultNeedsPublic);
    if (!cls) fail(syntax::MustBeInsideClass);
    proc->isDefault = true;
    next();
  }
  Kw endKw;
  if (acceptKw(Kw::Sub)) {
    proc->kind = Procedure::Sub;
    endKw = Kw::Sub;
  } else if (acceptKw(Kw::Function)) {
    proc->kind = Procedure::Function;
    endKw = Kw::Function;
  } else {
    expectKw(Kw::Property, syntax::SyntaxError);
    if (!cls) fail(syntax::MustBeInsideClass);
    if (acceptKw(Kw::Get)) proc->kind = Procedure::PropertyGet;
    else if (acceptKw(Kw::Let)) proc->kind = Procedure::PropertyLet;
    else if (acceptKw(Kw::Set)) proc->kind = Procedure::PropertySet;
    else fail(syntax::ExpectedLetSetGet);
    endKw = Kw::Property;
  }
  if (proc->isDefault && proc->kind != Procedure::PropertyGet && proc->kind != Procedure::Function &&
      proc->kind != Procedure::Sub)
    fail(syntax::DefaultOnlyOnPropertyGet);
  proc->name = identifier();
  proc->key = proc->name.toLower();
  if (proc->kind == Procedure::Function || proc->kind == Procedure::PropertyGet) proc->locals.insert(proc->key, 0);
  if (at(Tok::LParen)) {
    next();
    while (!at(Tok::RParen)) {
      Parameter p;
      if (acceptKw(Kw::ByVal)) p.byRef = false;
      else acceptKw(Kw::ByRef);
      p.name = identifier();
      if (at(Tok::LParen)) {  // ByRef a(): an array parameter
        next();
        expect(Tok::RParen, syntax::ExpectedRParen);
      }
      const QString key = p.name.toLower();
      if (proc->locals.contains(key) && proc->locals.value(key) != 0) fail(syntax::NameRedefined);
      proc->locals.insert(key, proc->slotCount++);
      proc->params.push_back(p);
      if (!at(Tok::Comma)) break;
      next();
    }
    expect(Tok::RParen, syntax::ExpectedRParen);
  }
  if ((proc->kind == Procedure::PropertyLet || proc->kind == Procedure::PropertySet) && proc->params.empty())
    fail(syntax::PropertyLetNeedsArgument);
  endStatement();

  Scope s;
  s.proc = proc.get();
  s.cls = cls;
  s.slotCount = &proc->slotCount;
  scopes_.push_back(&s);
  procKind_ = proc->kind;
  proc->body = block();
  procKind_ = -1;
  scopes_.pop_back();
  expectKw(Kw::End, syntax::ExpectedEnd);
  if (!atKw(endKw))
    fail(endKw == Kw::Sub ? syntax::ExpectedSub : endKw == Kw::Function ? syntax::ExpectedFunction : syntax::ExpectedProperty);
  next();
  endStatement();
  if (cls) {
    pendingClassScopes_.push_back(std::move(s));
  } else {
    resolve(s);
  }
  return proc;
}

void Parser::classDefinition()
{
  next();  // Class
  auto cls = std::make_unique<ClassDef>();
  cls->name = identifier();
  cls->key = cls->name.toLower();
  cls->unit = unit_;
  endStatement();
  while (true) {
    skipSeparators();
    if (atKw(Kw::End)) break;
    if (at(Tok::End)) fail(syntax::ExpectedClass);
    if (atProcedureStart()) {
      auto proc = procedure(cls.get());
      addClassProcedure(*cls, proc.get());
      cls->procedures.push_back(std::move(proc));
      continue;
    }
    bool isPublic = true;
    if (atKw(Kw::Private)) isPublic = false, next();
    else if (!acceptKw(Kw::Public)) expectKw(Kw::Dim, syntax::ExpectedStatement);
    while (true) {
      ClassDef::Field field;
      field.isPublic = isPublic;
      field.name = identifier();
      field.isArray = arrayBounds(field.bounds);
      const QString key = field.name.toLower();
      if (cls->members.contains(key)) fail(syntax::NameRedefined);
      ClassDef::Member m;
      m.field = int(cls->fields.size());
      m.isPublic = isPublic;
      cls->members.insert(key, m);
      cls->fields.push_back(std::move(field));
      if (!at(Tok::Comma)) break;
      next();
    }
    endStatement();
  }
  next();  // End
  expectKw(Kw::Class, syntax::ExpectedClass);
  endStatement();
  for (Scope& s : pendingClassScopes_) resolve(s);
  pendingClassScopes_.clear();
  unit_->classes.push_back(std::move(cls));
}

void Parser::addClassProcedure(ClassDef& cls, Procedure* proc)
{
  ClassDef::Member& m = cls.members[proc->key];
  if (m.field >= 0) fail(syntax::NameRedefined);
  const Procedure** place = nullptr;
  switch (proc->kind) {
    case Procedure::Sub:
    case Procedure::Function: place = &m.method; break;
    case Procedure::PropertyGet: place = &m.get; break;
    case Procedure::PropertyLet: place = &m.let; break;
    case Procedure::PropertySet: place = &m.set; break;
  }
  if (*place || (proc->kind <= Procedure::Function && (m.get || m.let || m.set)) ||
      (proc->kind > Procedure::Function && m.method))
    fail(syntax::NameRedefined);
  *place = proc;
  m.isPublic = proc->isPublic;
  if (proc->isDefault) {
    if (!cls.defaultMember.isEmpty() && cls.defaultMember != proc->key) fail(syntax::MultipleDefaults);
    cls.defaultMember = proc->key;
  }
  if (proc->kind == Procedure::Sub && (proc->key == u"class_initialize"_qs || proc->key == u"class_terminate"_qs)) {
    if (!proc->params.empty()) fail(syntax::ClassInitNoArguments);
    (proc->key == u"class_initialize"_qs ? cls.initialize : cls.terminate) = proc;
  }
}

StmtPtr Parser::declaration()
{
  auto dim = node<DimStmt>();
  while (true) {
    DimStmt::Item item;
    const QString name = identifier();
    declareLocal(name);
    item.target = nameNode(name);
    item.isArray = arrayBounds(item.bounds);
    dim->items.push_back(std::move(item));
    if (!at(Tok::Comma)) break;
    next();
  }
  return dim;
}

bool Parser::arrayBounds(std::vector<ExprPtr>& bounds)
{
  if (!at(Tok::LParen)) return false;
  next();
  if (!at(Tok::RParen)) {
    while (true) {
      bounds.push_back(parseExpression());
      if (!at(Tok::Comma)) break;
      next();
    }
  }
  expect(Tok::RParen, syntax::ExpectedRParen);
  return true;
}

void Parser::declareLocal(const QString& name)
{
  Procedure* proc = scope().proc;
  if (!proc) return;
  const QString key = name.toLower();
  if (proc->locals.contains(key)) {
    if (proc->locals.value(key) == 0 && proc->kind != Procedure::Sub) fail(syntax::NameRedefined);
    return;
  }
  proc->locals.insert(key, proc->slotCount++);
}

StmtPtr Parser::redim()
{
  auto r = node<ReDimStmt>();
  next();
  if (atKw(Kw::Preserve)) r->preserve = true, next();
  while (true) {
    DimStmt::Item item;
    item.target = nameNode(identifier());
    if (!at(Tok::LParen)) fail(syntax::ExpectedLParen);
    item.isArray = arrayBounds(item.bounds);
    if (item.bounds.empty()) fail(syntax::ExpectedExpression);
    r->items.push_back(std::move(item));
    if (!at(Tok::Comma)) break;
    next();
  }
  return r;
}

StmtPtr Parser::erase()
{
  auto e = node<EraseStmt>();
  next();
  while (true) {
    e->targets.push_back(nameNode(identifier()));
    if (!at(Tok::Comma)) break;
    next();
  }
  return e;
}

StmtPtr Parser::constant()
{
  auto c = node<ConstStmt>();
  next();
  while (true) {
    const QString name = identifier();
    declareLocal(name);
    auto target = nameNode(name);
    expect(Tok::Eq, syntax::ExpectedEqual);
    c->items.emplace_back(std::move(target), parseExpression());
    if (!at(Tok::Comma)) break;
    next();
  }
  return c;
}

}  // namespace script::parsing
