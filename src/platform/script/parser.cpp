#include "platform/script/parser.h"

#include "platform/script/constants.h"
#include "platform/script/lexer.h"
#include "platform/script/syntax_error.h"

namespace script {

namespace {

// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxDepth = 400;
// Operators in a row (a + b + c …) nest the tree as deeply as parentheses would.
constexpr int kMaxOperators = 3000;

// The names a procedure (or the module-level code) uses, resolved once the scope is complete.
struct Scope {
  Procedure* proc = nullptr;  // null for module-level code
  ClassDef* cls = nullptr;
  std::vector<NameExpr*> names;
  int* slotCount = nullptr;  // where hidden vars are allocated
  QHash<QString, int> implicitSlots;
};

class Parser {
 public:
  explicit Parser(const QString& source) : tokens_(Tokenize(source)) { checkToken(); }

  std::unique_ptr<Unit> program(const QString& source)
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

  std::unique_ptr<Unit> expression(const QString& source)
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

 private:
  // ---- tokens ----
  const Token& cur() const { return tokens_[pos_]; }
  const Token& peek(int ahead = 1) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
  bool at(Tok k) const { return cur().kind == k; }
  bool atKw(Kw k) const { return cur().kind == Tok::Name && !cur().bracketed && cur().kw == k; }
  void next()
  {
    if (pos_ + 1 < tokens_.size()) ++pos_;
    checkToken();
  }
  // The lexer's error is reported once the parser reaches it.
  void checkToken() const
  {
    if (cur().kind == Tok::Error) throw SyntaxError(cur().value.toLong(), cur().line, cur().column);
  }
  [[noreturn]] void fail(int number) const { throw SyntaxError(number, cur().line, cur().column); }
  void expect(Tok k, int number)
  {
    if (!at(k)) fail(number);
    next();
  }
  void expectKw(Kw k, int number)
  {
    if (!atKw(k)) fail(number);
    next();
  }
  bool acceptKw(Kw k)
  {
    if (!atKw(k)) return false;
    next();
    return true;
  }
  bool atStatementEnd() const
  {
    return at(Tok::Newline) || at(Tok::Colon) || at(Tok::End) || (singleLineIf_ > 0 && atKw(Kw::Else));
  }
  void skipSeparators()
  {
    while (at(Tok::Newline) || at(Tok::Colon)) next();
  }
  void endStatement()
  {
    if (!atStatementEnd()) fail(syntax::ExpectedEndOfStatement);
  }
  // A name that may be declared or assigned: not a reserved word.
  QString identifier()
  {
    if (!at(Tok::Name) || (!cur().bracketed && IsReserved(cur().kw))) fail(syntax::ExpectedIdentifier);
    QString name = cur().text;
    next();
    return name;
  }
  template <class T>
  std::unique_ptr<T> node()
  {
    auto n = std::make_unique<T>();
    n->line = cur().line;
    n->column = cur().column;
    return n;
  }

  // Counts the operators of the chains being parsed; restores the count when the chain ends.
  struct OperatorChain {
    explicit OperatorChain(Parser& p) : p(p), start(p.operators_) {}
    ~OperatorChain() { p.operators_ = start; }
    void add()
    {
      if (++p.operators_ > kMaxOperators) p.fail(syntax::OutOfMemory);
    }
    Parser& p;
    int start;
  };

  struct DepthGuard {
    explicit DepthGuard(Parser& p) : p(p)
    {
      if (++p.depth_ > kMaxDepth) p.fail(syntax::OutOfMemory);
    }
    ~DepthGuard() { --p.depth_; }
    Parser& p;
  };

  void initUnit(const QString& source)
  {
    unit_->source = source;
    unit_->lineStarts.push_back(0);
    for (qsizetype i = 0; i < source.size(); ++i) {
      if (source[i] == u'\r' && i + 1 < source.size() && source[i + 1] == u'\n') ++i;
      if (source[i] == u'\n' || source[i] == u'\r') unit_->lineStarts.push_back(i + 1);
    }
  }

  Scope& scope() { return *scopes_.back(); }

  std::unique_ptr<NameExpr> nameNode(const QString& name)
  {
    auto n = std::make_unique<NameExpr>();
    n->line = cur().line;
    n->column = cur().column;
    n->name = name;
    n->key = name.toLower();
    scope().names.push_back(n.get());
    return n;
  }

  // Binds every name of a finished scope.
  void resolve(Scope& s)
  {
    for (NameExpr* n : s.names) {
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

  int hiddenSlot() { return (*scope().slotCount)++; }

  // ---- module level ----

  void topLevelStatement()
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

  bool atProcedureStart() const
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

  std::unique_ptr<Procedure> procedure(ClassDef* cls)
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

  void classDefinition()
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

  void addClassProcedure(ClassDef& cls, Procedure* proc)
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

  // ---- statements ----

  bool atBlockEnd() const
  {
    return atKw(Kw::End) || atKw(Kw::Else) || atKw(Kw::ElseIf) || atKw(Kw::Case) || atKw(Kw::Next) ||
           atKw(Kw::Loop) || atKw(Kw::Wend);
  }

  // Statements up to the next End, Else, ElseIf, Case, Next, Loop or Wend (left for the caller).
  Block block()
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

  // One statement; leaves the separator after it unread.
  StmtPtr statement()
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

  StmtPtr finished(StmtPtr s)
  {
    endStatement();
    return s;
  }

  StmtPtr declaration()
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

  // "(3, 4)" or "()" after a declared name; false when there is none.
  bool arrayBounds(std::vector<ExprPtr>& bounds)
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

  void declareLocal(const QString& name)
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

  StmtPtr redim()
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

  StmtPtr erase()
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

  StmtPtr constant()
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

  StmtPtr ifStatement()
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

  Block singleLineStatements()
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

  StmtPtr selectStatement()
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

  StmtPtr forStatement()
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

  void nextKeyword()
  {
    expectKw(Kw::Next, syntax::ExpectedNext);
    if (at(Tok::Name) && (cur().bracketed || !IsReserved(cur().kw))) next();  // Next i
  }

  StmtPtr doStatement()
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

  StmtPtr whileStatement()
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

  StmtPtr exitStatement()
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

  StmtPtr withStatement()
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

  StmtPtr onError()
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

  StmtPtr assignment(bool isSet)
  {
    auto s = node<AssignStmt>();
    s->isSet = isSet;
    s->target = chain();
    checkAssignable(*s->target);
    expect(Tok::Eq, syntax::ExpectedEqual);
    s->value = parseExpression();
    return s;
  }

  void checkAssignable(const Expr& target)
  {
    if (dynamic_cast<const NameExpr*>(&target) || dynamic_cast<const CallExpr*>(&target) ||
        dynamic_cast<const MemberExpr*>(&target))
      return;
    fail(syntax::SyntaxError);
  }

  StmtPtr callStatement()
  {
    auto s = node<CallStmt>();
    next();
    ExprPtr target = chain();
    if (auto* call = dynamic_cast<CallExpr*>(target.get())) {
      s->target = std::move(call->target);
      s->args = std::move(call->args);
    } else {
      s->target = std::move(target);
    }
    return s;
  }

  // x = e, a(i) = e, o.p = e, or a call without Call: f, f x, f(x), o.m x, y.
  StmtPtr assignmentOrCall()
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
      return s;
    }
    auto s = std::make_unique<CallStmt>();
    s->line = line;
    s->column = column;
    auto* call = dynamic_cast<CallExpr*>(head.get());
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

  static bool isCallable(const Expr& e) { return dynamic_cast<const NameExpr*>(&e) || dynamic_cast<const MemberExpr*>(&e); }

  ExprPtr parenthesized(ExprPtr e)
  {
    if (dynamic_cast<MissingExpr*>(e.get())) return e;
    auto p = std::make_unique<ParenExpr>();
    p->line = e->line;
    p->column = e->column;
    p->inner = std::move(e);
    return p;
  }

  // An argument of a call statement or an argument list; may be left out.
  ExprPtr argument()
  {
    if (at(Tok::Comma) || at(Tok::RParen) || atStatementEnd()) return node<MissingExpr>();
    return parseExpression();
  }

  // ---- expressions ----

  ExprPtr binary(BinaryExpr::Op op, ExprPtr left, ExprPtr right, int line, int column)
  {
    auto b = std::make_unique<BinaryExpr>();
    b->op = op;
    b->line = line;
    b->column = column;
    b->left = std::move(left);
    b->right = std::move(right);
    return b;
  }

  ExprPtr parseExpression()
  {
    DepthGuard guard(*this);
    return parseImp();
  }

  template <class Sub>
  ExprPtr leftAssoc(Sub sub, std::initializer_list<std::pair<Kw, BinaryExpr::Op>> ops)
  {
    OperatorChain chain(*this);
    ExprPtr left = (this->*sub)();
    while (true) {
      bool matched = false;
      for (const auto& [kw, op] : ops) {
        if (atKw(kw)) {
          const int line = cur().line, column = cur().column;
          chain.add();
          next();
          left = binary(op, std::move(left), (this->*sub)(), line, column);
          matched = true;
          break;
        }
      }
      if (!matched) return left;
    }
  }

  ExprPtr parseImp() { return leftAssoc(&Parser::parseEqv, {{Kw::Imp, BinaryExpr::Imp}}); }
  ExprPtr parseEqv() { return leftAssoc(&Parser::parseXor, {{Kw::Eqv, BinaryExpr::Eqv}}); }
  ExprPtr parseXor() { return leftAssoc(&Parser::parseOr, {{Kw::Xor, BinaryExpr::Xor}}); }
  ExprPtr parseOr() { return leftAssoc(&Parser::parseAnd, {{Kw::Or, BinaryExpr::Or}}); }
  ExprPtr parseAnd() { return leftAssoc(&Parser::parseNot, {{Kw::And, BinaryExpr::And}}); }

  ExprPtr parseNot()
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

  ExprPtr parseCompare()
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

  template <class Sub>
  ExprPtr leftAssocTok(Sub sub, std::initializer_list<std::pair<Tok, BinaryExpr::Op>> ops)
  {
    OperatorChain chain(*this);
    ExprPtr left = (this->*sub)();
    while (true) {
      bool matched = false;
      for (const auto& [tok, op] : ops) {
        if (at(tok)) {
          const int line = cur().line, column = cur().column;
          chain.add();
          next();
          left = binary(op, std::move(left), (this->*sub)(), line, column);
          matched = true;
          break;
        }
      }
      if (!matched) return left;
    }
  }

  ExprPtr parseConcat() { return leftAssocTok(&Parser::parseAdditive, {{Tok::Ampersand, BinaryExpr::Concat}}); }
  ExprPtr parseAdditive()
  {
    return leftAssocTok(&Parser::parseMod, {{Tok::Plus, BinaryExpr::Add}, {Tok::Minus, BinaryExpr::Sub}});
  }
  ExprPtr parseMod() { return leftAssoc(&Parser::parseIntDiv, {{Kw::Mod, BinaryExpr::Mod}}); }
  ExprPtr parseIntDiv() { return leftAssocTok(&Parser::parseMul, {{Tok::Backslash, BinaryExpr::IntDiv}}); }
  ExprPtr parseMul()
  {
    return leftAssocTok(&Parser::parseUnary, {{Tok::Star, BinaryExpr::Mul}, {Tok::Slash, BinaryExpr::Div}});
  }

  ExprPtr parseUnary()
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

  ExprPtr parsePow()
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

  // A primary with its member accesses and argument lists.
  ExprPtr postfix()
  {
    ExprPtr e = primary();
    return postfixOps(std::move(e));
  }

  ExprPtr postfixOps(ExprPtr e)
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

  std::vector<ExprPtr> argumentList()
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

  // The target of an assignment or call statement: a name or .member with its member accesses and argument lists.
  ExprPtr chain()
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

  ExprPtr withMember()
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

  ExprPtr primary()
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

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  Unit* unit_ = nullptr;
  std::vector<Scope*> scopes_;
  std::vector<Scope> pendingClassScopes_;
  std::vector<int> withSlots_;
  ExprPtr pending_;
  int singleLineIf_ = 0;
  int loops_ = 0;
  int procKind_ = -1;
  int depth_ = 0;
  int operators_ = 0;
};

}  // namespace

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
