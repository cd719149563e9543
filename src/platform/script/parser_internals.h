#pragma once
// The parser's state and its steps, shared by parser.cpp (tokens, names and scopes) and
// parse_declarations.cpp, parse_statements.cpp and parse_expressions.cpp.

#include "platform/script/ast.h"
#include "platform/script/lexer.h"
#include "platform/script/stack_guard.h"
#include "platform/script/syntax_error.h"

#include <algorithm>

namespace script::parsing {

// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxDepth = 400;
// Operators in a row (a + b + c …) nest the tree as deeply as parentheses would.
constexpr int kMaxOperators = 3000;

// The names a procedure (or the module-level code) uses, resolved once the scope is complete.
struct Scope {
  Procedure* proc = nullptr;  // null for module-level code
  ClassDef* cls = nullptr;
  std::vector<NameExpr*> names;
  int* slotCount = nullptr;  // where hidden slots are allocated
  QHash<QString, int> implicitSlots;
};

class Parser {
 public:
  explicit Parser(const QString& source) : tokens_(Tokenize(source)) { checkToken(); }

  std::unique_ptr<Unit> program(const QString& source);
  std::unique_ptr<Unit> expression(const QString& source);

 private:
  // ---- tokens ----
  const Token& cur() const { return tokens_[pos_]; }
  const Token& peek(int ahead = 1) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
  bool at(Tok k) const { return cur().kind == k; }
  bool atKw(Kw k) const { return cur().kind == Tok::Name && !cur().bracketed && cur().kw == k; }
  void next();

  // The lexer's error is reported once the parser reaches it.
  void checkToken() const;
  [[noreturn]] void fail(int number) const { throw SyntaxError(number, cur().line, cur().column); }
  void expect(Tok k, int number);
  void expectKw(Kw k, int number);
  bool acceptKw(Kw k);
  bool atStatementEnd() const;
  void skipSeparators();
  void endStatement();

  // A name that may be declared or assigned: not a reserved word.
  QString identifier();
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
  // Counts nesting (blocks, parentheses, unary operators) against kMaxDepth.
  struct DepthGuard {
    explicit DepthGuard(Parser& p) : p(p)
    {
      if (++p.depth_ > kMaxDepth || !StackRoomLeft()) p.fail(syntax::OutOfMemory);
    }
    ~DepthGuard() { --p.depth_; }
    Parser& p;
  };
  void initUnit(const QString& source);
  Scope& scope() { return *scopes_.back(); }

  std::unique_ptr<NameExpr> nameNode(const QString& name);

  // Binds every name of a finished scope.
  void resolve(Scope& s);
  int hiddenSlot() { return (*scope().slotCount)++; }

  // ---- module level ----

  void topLevelStatement();
  bool atProcedureStart() const;
  std::unique_ptr<Procedure> procedure(ClassDef* cls);
  void classDefinition();
  void addClassProcedure(ClassDef& cls, Procedure* proc);

  // ---- statements ----

  bool atBlockEnd() const;

  // Statements up to the next End, Else, ElseIf, Case, Next, Loop or Wend (left for the caller).
  Block block();

  // One statement; leaves the separator after it unread.
  StmtPtr statement();
  StmtPtr finished(StmtPtr s);
  StmtPtr declaration();

  // "(3, 4)" or "()" after a declared name; false when there is none.
  bool arrayBounds(std::vector<ExprPtr>& bounds);
  void declareLocal(const QString& name);
  StmtPtr redim();
  StmtPtr erase();
  StmtPtr constant();
  StmtPtr ifStatement();
  Block singleLineStatements();
  StmtPtr selectStatement();
  StmtPtr forStatement();
  void nextKeyword();
  StmtPtr doStatement();
  StmtPtr whileStatement();
  StmtPtr exitStatement();
  StmtPtr withStatement();
  StmtPtr onError();
  StmtPtr assignment(bool isSet);
  void checkAssignable(const Expr& target);
  StmtPtr callStatement();

  // x = e, a(i) = e, o.p = e, or a call without Call: f, f x, f(x), o.m x, y.
  StmtPtr assignmentOrCall();
  static bool isCallable(const Expr& e) { return As<NameExpr>(&e) || As<MemberExpr>(&e); }

  ExprPtr parenthesized(ExprPtr e);

  // An argument of a call statement or an argument list; may be left out.
  ExprPtr argument();

  // ---- expressions ----

  ExprPtr binary(BinaryExpr::Op op, ExprPtr left, ExprPtr right, int line, int column);
  ExprPtr parseExpression();
  // An operator of one precedence level: a keyword (And, Mod …) or a symbol (+, &, …).
  struct Operator {
    Operator(Kw kw, BinaryExpr::Op op) : kw(kw), op(op) {}
    Operator(Tok tok, BinaryExpr::Op op) : tok(tok), op(op) {}
    Kw kw = Kw::None;
    Tok tok = Tok::End;
    BinaryExpr::Op op;
  };
  // One precedence level: operands from `sub` joined left to right by the level's operators.
  template <class Sub>
  ExprPtr leftAssoc(Sub sub, std::initializer_list<Operator> ops)
  {
    OperatorChain chain(*this);
    ExprPtr left = (this->*sub)();
    while (true) {
      const auto found = std::find_if(ops.begin(), ops.end(), [&](const Operator& o) {
        return o.kw != Kw::None ? atKw(o.kw) : at(o.tok);
      });
      if (found == ops.end()) return left;
      const int line = cur().line, column = cur().column;
      chain.add();
      next();
      left = binary(found->op, std::move(left), (this->*sub)(), line, column);
    }
  }

  ExprPtr parseImp() { return leftAssoc(&Parser::parseEqv, {{Kw::Imp, BinaryExpr::Imp}}); }
  ExprPtr parseEqv() { return leftAssoc(&Parser::parseXor, {{Kw::Eqv, BinaryExpr::Eqv}}); }
  ExprPtr parseXor() { return leftAssoc(&Parser::parseOr, {{Kw::Xor, BinaryExpr::Xor}}); }
  ExprPtr parseOr() { return leftAssoc(&Parser::parseAnd, {{Kw::Or, BinaryExpr::Or}}); }
  ExprPtr parseAnd() { return leftAssoc(&Parser::parseNot, {{Kw::And, BinaryExpr::And}}); }

  ExprPtr parseNot();
  ExprPtr parseCompare();
  ExprPtr parseConcat() { return leftAssoc(&Parser::parseAdditive, {{Tok::Ampersand, BinaryExpr::Concat}}); }
  ExprPtr parseAdditive()
  {
    return leftAssoc(&Parser::parseMod, {{Tok::Plus, BinaryExpr::Add}, {Tok::Minus, BinaryExpr::Sub}});
  }
  ExprPtr parseMod() { return leftAssoc(&Parser::parseIntDiv, {{Kw::Mod, BinaryExpr::Mod}}); }
  ExprPtr parseIntDiv() { return leftAssoc(&Parser::parseMul, {{Tok::Backslash, BinaryExpr::IntDiv}}); }
  ExprPtr parseMul()
  {
    return leftAssoc(&Parser::parseUnary, {{Tok::Star, BinaryExpr::Mul}, {Tok::Slash, BinaryExpr::Div}});
  }

  ExprPtr parseUnary();
  ExprPtr parsePow();

  // A primary with its member accesses and argument lists.
  ExprPtr postfix();
  ExprPtr postfixOps(ExprPtr e);
  std::vector<ExprPtr> argumentList();

  // The target of an assignment or call statement: a name or .member with its member accesses and argument lists.
  ExprPtr chain();
  ExprPtr withMember();
  ExprPtr primary();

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

}  // namespace script::parsing
