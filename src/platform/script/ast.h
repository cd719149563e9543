#pragma once
// The compiled form of a script text: a tree of nodes whose names are already resolved
// to local vars, class members or constants where the text allows it. The nodes
// evaluate and execute themselves (expressions.cpp, statements.cpp).

#include "platform/automation/operators.h"
#include "platform/automation/variant.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace automation {
struct BuiltinFunction;
}

namespace script {

using automation::Variant;

struct Frame;
struct Unit;
struct Procedure;
struct ClassDef;
struct ScriptBuiltin;
class Engine;

struct Node {
  int line = 0;    // 1-based within the text that was added
  int column = 0;  // 0-based
  virtual ~Node() = default;
};

// ---- expressions ----

struct Expr;

// Room for one Variant that is only made when used (an operand that had to be computed).
class Scratch {
 public:
  Scratch() = default;
  ~Scratch()
  {
    if (used_) std::destroy_at(get());
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  // Holds the value an expression computes, made in place (no move of the result).
  const Variant& hold(const Expr& e, Frame& f);

 private:
  Variant* get() { return reinterpret_cast<Variant*>(storage_); }
  alignas(Variant) unsigned char storage_[sizeof(Variant)];
  bool used_ = false;
};

struct Expr : Node {
  // The forms statements and operators take apart (assignment targets, calls, operands); Other for the rest.
  enum class Shape : uint8_t { Other, Name, Call, Member, Literal, Binary };
  explicit Expr(Shape shape = Shape::Other) : shape(shape) {}
  const Shape shape;
  // The value; objects stay objects (callers that need a plain value take its default member).
  virtual Variant eval(Frame& f) const = 0;
  // The storage the expression names (a variable or an array element), for ByRef and assignment;
  // nullptr when it names none. With `create`, an undeclared variable comes into being.
  virtual Variant* ref(Frame& f, bool create) const;
  // The value without copying it where it already lives (a local, a literal); else in `scratch`.
  virtual const Variant& peek(Frame& f, Scratch& scratch) const { return scratch.hold(*this, f); }
};
using ExprPtr = std::unique_ptr<Expr>;

inline const Variant& Scratch::hold(const Expr& e, Frame& f)
{
  if (used_) {
    std::destroy_at(get());
    used_ = false;
  }
  const Variant* v = ::new (static_cast<void*>(storage_)) Variant(e.eval(f));
  used_ = true;
  return *v;
}

// The expression as a NameExpr, CallExpr or MemberExpr, or nullptr when it is another form.
template <class T>
const T* As(const Expr* e)
{
  return e && e->shape == T::kShape ? static_cast<const T*>(e) : nullptr;
}
template <class T>
const T* As(const ExprPtr& e)
{
  return As<T>(static_cast<const Expr*>(e.get()));
}
template <class T>
T* As(ExprPtr& e)
{
  return e && e->shape == T::kShape ? static_cast<T*>(e.get()) : nullptr;
}

struct LiteralExpr : Expr {
  static constexpr Shape kShape = Shape::Literal;
  LiteralExpr() : Expr(kShape) {}
  Variant value;
  Variant eval(Frame&) const override { return value; }
  const Variant& peek(Frame&, Scratch&) const override { return value; }
};

// An argument left out: f(1, , 3).
struct MissingExpr : Expr {
  Variant eval(Frame&) const override { return Variant::Missing(); }
};

// (expr): never passes its operand by reference.
struct ParenExpr : Expr {
  ExprPtr inner;
  Variant eval(Frame& f) const override { return inner->eval(f); }
  const Variant& peek(Frame& f, Scratch& scratch) const override { return inner->peek(f, scratch); }
};

struct MeExpr : Expr {
  Variant eval(Frame& f) const override;
};

struct NewExpr : Expr {
  QString className;
  Variant eval(Frame& f) const override;
};

enum class NameKind : uint8_t {
  Local,    // a slot of the procedure's frame
  Field,    // a variable of the class, reached through Me
  Member,   // a procedure or property of the class, reached through Me
  Dynamic,  // looked up when run: module variables and procedures, built-ins, implicit locals
  Constant, // vbCrLf and the other built-in constants
};

// What a dynamic name was found to be, remembered per module.
struct NameCache {
  uint64_t module = 0;
  uint64_t version = 0;
  enum Kind : uint8_t { None, Global, Builtin, ScriptFunction } kind = None;
  int index = -1;
  const automation::BuiltinFunction* builtin = nullptr;
  const ScriptBuiltin* scriptBuiltin = nullptr;
};

struct NameExpr : Expr {
  static constexpr Shape kShape = Shape::Name;
  NameExpr() : Expr(kShape) {}
  QString name;  // as written
  QString key;   // folded for lookup
  NameKind kind = NameKind::Dynamic;
  int slot = -1;          // Local: frame slot; Field: field index
  int implicitSlot = -1;  // Dynamic inside a procedure: the local it becomes when nothing else has the name
  Variant constant;       // Constant
  mutable NameCache cache;
  Variant eval(Frame& f) const override;
  Variant* ref(Frame& f, bool create) const override;
  const Variant& peek(Frame& f, Scratch& scratch) const override;
};

// name(args), expr(args): a call, an array element or an object's default member.
struct CallExpr : Expr {
  static constexpr Shape kShape = Shape::Call;
  CallExpr() : Expr(kShape) {}
  ExprPtr target;
  std::vector<ExprPtr> args;
  Variant eval(Frame& f) const override;
};

// object.member, or .member inside With (object == nullptr, withSlot set).
struct MemberExpr : Expr {
  static constexpr Shape kShape = Shape::Member;
  MemberExpr() : Expr(kShape) {}
  ExprPtr object;
  int withSlot = -1;
  QString member;
  Variant eval(Frame& f) const override;
};

struct UnaryExpr : Expr {
  enum Op : uint8_t { Neg, Plus, Not } op;
  ExprPtr operand;
  Variant eval(Frame& f) const override;
};

// A literal as written, signs included (-1): comparisons treat it apart from a variable.
bool IsLiteral(const ExprPtr& e);

struct BinaryExpr : Expr {
  static constexpr Shape kShape = Shape::Binary;
  BinaryExpr() : Expr(kShape) {}
  enum Op : uint8_t {
    Add, Sub, Mul, Div, IntDiv, Mod, Pow, Concat,
    Eq, Ne, Lt, Le, Gt, Ge, Is,
    And, Or, Xor, Eqv, Imp,
  } op;
  ExprPtr left, right;
  // Which operands are written as literals: a comparison converts a variable to a literal's kind.
  automation::Literals literals = automation::Literals::None;
  Variant eval(Frame& f) const override;
};

// ---- statements ----

enum class Flow : uint8_t { Normal, ExitDo, ExitFor, ExitProc };

struct Stmt : Node {
  virtual Flow exec(Frame& f) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;
using Block = std::vector<StmtPtr>;

// Runs the statements in order; a run-time error gets the location of its statement,
// or is passed over when On Error Resume Next is in effect.
Flow ExecBlock(const Block& block, Frame& f);

// A call written as a statement: Call f(x), f x, obj.m x.
struct CallStmt : Stmt {
  ExprPtr target;  // NameExpr or MemberExpr
  std::vector<ExprPtr> args;
  Flow exec(Frame& f) const override;
};

struct AssignStmt : Stmt {
  ExprPtr target;  // NameExpr, CallExpr or MemberExpr
  ExprPtr value;
  bool isSet = false;
  const Expr* appended = nullptr;  // y of x = x & y (a name x), which may append to x in place
  Flow exec(Frame& f) const override;
  // Sets `appended` when the statement has the form x = x & y.
  void noteAppend();

 private:
  bool appendInPlace(Frame& f) const;
};

struct DimStmt : Stmt {
  struct Item {
    ExprPtr target;               // NameExpr
    std::vector<ExprPtr> bounds;  // Dim a(3, 4); empty for a scalar
    bool isArray = false;         // Dim a() too
  };
  std::vector<Item> items;
  Flow exec(Frame& f) const override;
};

struct ReDimStmt : Stmt {
  bool preserve = false;
  std::vector<DimStmt::Item> items;
  Flow exec(Frame& f) const override;
};

struct EraseStmt : Stmt {
  std::vector<ExprPtr> targets;
  Flow exec(Frame& f) const override;
};

struct ConstStmt : Stmt {
  std::vector<std::pair<ExprPtr, ExprPtr>> items;  // NameExpr, value
  Flow exec(Frame& f) const override;
};

struct IfStmt : Stmt {
  struct Branch {
    ExprPtr condition;
    Block body;
  };
  std::vector<Branch> branches;
  Block elseBody;
  Flow exec(Frame& f) const override;
};

struct SelectStmt : Stmt {
  struct Test {
    enum Kind : uint8_t { Value, Range, Compare } kind = Value;
    BinaryExpr::Op op = BinaryExpr::Eq;  // Case Is < 5
    ExprPtr first, second;
    bool firstIsLiteral = false, secondIsLiteral = false;  // Case 5, Case "a" To "m"

  };
  struct Case {
    std::vector<Test> tests;  // empty: Case Else
    Block body;
  };
  ExprPtr subject;
  std::vector<Case> cases;
  Flow exec(Frame& f) const override;
};

struct ForStmt : Stmt {
  ExprPtr counter;
  ExprPtr from, to, step;  // step may be null
  Block body;
  Flow exec(Frame& f) const override;
};

struct ForEachStmt : Stmt {
  ExprPtr item;
  ExprPtr group;
  Block body;
  Flow exec(Frame& f) const override;
};

struct DoStmt : Stmt {
  ExprPtr condition;  // null: loops until Exit Do
  bool until = false;
  bool testAtEnd = false;
  Block body;
  Flow exec(Frame& f) const override;
};

struct ExitStmt : Stmt {
  Flow flow;
  Flow exec(Frame&) const override { return flow; }
};

struct WithStmt : Stmt {
  ExprPtr object;
  int slot = -1;  // frame slot that holds the object while the block runs
  Block body;
  Flow exec(Frame& f) const override;
};

struct OnErrorStmt : Stmt {
  bool resumeNext = false;
  Flow exec(Frame& f) const override;
};

// ---- procedures, classes and compiled texts ----

struct Parameter {
  QString name;
  bool byRef = true;
};

struct Procedure {
  enum Kind : uint8_t { Sub, Function, PropertyGet, PropertyLet, PropertySet } kind = Sub;
  QString name;
  QString key;
  bool isPublic = true;
  bool isDefault = false;
  std::vector<Parameter> params;  // vars 1..n; slot 0 holds a function's result
  int slotCount = 1;
  QHash<QString, int> locals;     // every local by folded name (for Execute and Eval inside the procedure)
  Block body;
  const Unit* unit = nullptr;
  const ClassDef* owner = nullptr;
  int line = 0;
};
using ProcedureRef = std::shared_ptr<const Procedure>;

struct ClassDef {
  QString name;
  QString key;
  struct Field {
    QString name;
    bool isPublic = true;
    std::vector<ExprPtr> bounds;  // Public a(3)
    bool isArray = false;
  };
  std::vector<Field> fields;
  // One entry per member name: a field, or the procedures that implement it.
  struct Member {
    int field = -1;
    const Procedure* method = nullptr;  // Sub or Function
    const Procedure* get = nullptr;
    const Procedure* let = nullptr;
    const Procedure* set = nullptr;
    bool isPublic = true;
  };
  QHash<QString, Member> members;
  std::vector<std::unique_ptr<Procedure>> procedures;
  QString defaultMember;  // folded name, empty when none
  const Procedure* initialize = nullptr;
  const Procedure* terminate = nullptr;
  const Unit* unit = nullptr;
};
using ClassRef = std::shared_ptr<const ClassDef>;

// One compiled text: its procedures and classes, and its module-level statements.
struct Unit {
  QString source;
  std::vector<qsizetype> lineStarts;  // offset of each line, for the error's Text
  std::vector<std::unique_ptr<Procedure>> procedures;
  std::vector<std::unique_ptr<ClassDef>> classes;
  Block statements;
  int slotCount = 0;  // hidden vars of the module-level code (With objects)
  bool optionExplicit = false;
  ExprPtr expression;  // set when compiled as a lone expression (Eval)
  QString lineText(int line) const;
};
using UnitRef = std::shared_ptr<const Unit>;

}  // namespace script
