// Small scripts with the results the VBScript language reference gives for them.
// Each script leaves its answer in the variable `result`, read back as text (CStr).

#include "platform/automation/error.h"
#include "platform/script/script_control.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  const char16_t* code;
  const char16_t* expected;
};

void PrintTo(const Case& c, std::ostream* os)
{
  *os << c.name;
}

QString RunCase(const char16_t* code)
{
  script::ScriptControl sc;
  try {
    sc.AddCode(QString::fromUtf16(code));
    return sc.Eval(u"CStr(result)"_qs).toString();
  } catch (const automation::VbError& e) {
    return QStringLiteral("error %1 line %2: %3").arg(sc.Error().Number).arg(sc.Error().Line).arg(sc.Error().Description);
  }
}

class Conformance : public ::testing::TestWithParam<Case> {};

TEST_P(Conformance, GivesTheReferenceResult)
{
  EXPECT_EQ(RunCase(GetParam().code).toStdString(), QString::fromUtf16(GetParam().expected).toStdString());
}

const Case kOperators[] = {
    {"IntegerArithmetic", u"result = 7 \\ 2 & \",\" & 7 Mod 3 & \",\" & 2 ^ 10 & \",\" & -7 \\ 2", u"3,1,1024,-3"},
    {"DivisionGivesDouble", u"result = 7 / 2", u"3.5"},
    {"UnaryMinusBelowPower", u"result = -2 ^ 2", u"-4"},
    {"PowerWithNegativeExponent", u"result = 2 ^ -1", u"0.5"},
    {"PrecedenceMulBeforeAdd", u"result = 1 + 2 * 3 - 4 / 2", u"5"},
    {"ModAfterIntDiv", u"result = 10 Mod 4 \\ 2", u"0"},
    {"ConcatLowerThanAdd", u"result = 1 + 2 & 3 + 4", u"37"},
    {"PlusAddsNumericStrings", u"result = \"1\" + 2", u"3"},
    {"PlusJoinsStrings", u"result = \"1\" + \"2\"", u"12"},
    {"AmpersandWithNull", u"result = \"a\" & Null & \"b\"", u"ab"},
    {"ComparisonOfNumbers", u"result = (2 < 10) & \",\" & (\"2\" < \"10\")", u"True,False"},
    {"NotBelowComparison", u"result = Not 1 = 2", u"True"},
    {"BitwiseAndOr", u"result = (12 And 10) & \",\" & (12 Or 3) & \",\" & (12 Xor 10) & \",\" & (Not 0)", u"8,15,6,-1"},
    {"BooleansAreMinusOne", u"result = CInt(True) & \",\" & (True + True)", u"-1,-2"},
    {"HexAndOctal", u"result = &HFF & \",\" & &O17 & \",\" & &HFFFF & \",\" & &H10000", u"255,15,-1,65536"},
    {"IntegerOverflowPromotes", u"result = TypeName(32767 + 1) & \",\" & (32767 + 1)", u"Long,32768"},
    {"TypeNames", u"result = TypeName(1) & TypeName(100000) & TypeName(1.5) & TypeName(\"a\") & TypeName(Empty) & TypeName(Null) & TypeName(True)",
     u"IntegerLongDoubleStringEmptyNullBoolean"},
    {"DoubleText", u"result = 0.1 + 0.2", u"0.3"},
    {"IsOperatorAndNothing", u"Set a = Nothing\nresult = (a Is Nothing)", u"True"},
    {"StringWithQuotes", u"result = \"say \"\"hi\"\"\"", u"say \"hi\""},
    {"EqvImp", u"result = (True Eqv False) & \",\" & (False Imp False)", u"False,True"},
    {"NullPropagates", u"result = IsNull(Null + 1) & \",\" & IsNull(Null = 1)", u"True,True"},
    {"EmptyIsZeroAndBlank", u"result = (Empty + 1) & \",\" & (Empty & \"x\")", u"1,x"},
    {"ConversionFunctions", u"result = CLng(\"12\") + CDbl(\"0.5\") & \",\" & CInt(2.5) & \",\" & CInt(3.5)", u"12.5,2,4"},
    {"LiteralTypes", u"result = TypeName(32767) & \" \" & TypeName(32768) & \" \" & TypeName(2147483648) & \" \" & TypeName(1.0) & \" \" & TypeName(#1/1/2000#) & \" \" & TypeName(&H8000) & \" \" & &H8000",
     u"Integer Long Double Double Date Integer -32768"},
    {"LeadingDotNumber", u"result = .5 + 1E2", u"100.5"},
    {"VbConstants", u"result = Len(vbCrLf) & Asc(vbTab) & vbYesNo & vbYes & vbTextCompare", u"29461"},
};
INSTANTIATE_TEST_SUITE_P(Operators, Conformance, ::testing::ValuesIn(kOperators),
                         [](const auto& info) { return std::string(info.param.name); });

const Case kStatements[] = {
    {"IfBlock", u"x = 5\nIf x > 3 Then\n result = \"big\"\nElseIf x > 1 Then\n result = \"mid\"\nElse\n result = \"small\"\nEnd If", u"big"},
    {"IfElseIf", u"x = 2\nIf x > 3 Then\n result = \"big\"\nElseIf x > 1 Then\n result = \"mid\"\nElse\n result = \"small\"\nEnd If", u"mid"},
    {"SingleLineIf", u"x = 1\nIf x = 1 Then result = \"one\" Else result = \"other\"", u"one"},
    {"SingleLineIfElse", u"x = 2\nIf x = 1 Then result = \"one\" Else result = \"other\"", u"other"},
    {"SingleLineIfColons", u"If True Then a = 1 : b = 2 Else a = 3\nresult = a & b", u"12"},
    {"NullConditionIsFalse", u"If Null Then result = \"yes\" Else result = \"no\"", u"no"},
    {"SelectCaseList", u"x = 4\nSelect Case x\nCase 1, 2\n result = \"a\"\nCase 3, 4, 5\n result = \"b\"\nCase Else\n result = \"c\"\nEnd Select", u"b"},
    {"SelectCaseTo", u"x = 15\nSelect Case x\nCase 1 To 9: result = \"one digit\"\nCase 10 To 99: result = \"two digits\"\nEnd Select", u"two digits"},
    {"SelectCaseIs", u"x = -3\nSelect Case x\nCase Is < 0\n result = \"negative\"\nCase Else\n result = \"other\"\nEnd Select", u"negative"},
    {"SelectCaseElse", u"Select Case \"z\"\nCase \"a\"\n result = 1\nCase Else\n result = 2\nEnd Select", u"2"},
    // A variable compared with a literal takes the literal's kind; two variables of different kinds
    // do not convert (a number is less than any string).
    {"TextVariableEqualsNumberLiteral", u"x = \"10\"\nresult = (x = 10)", u"True"},
    {"NumberVariableEqualsTextLiteral", u"x = 10\nresult = (x = \"10\")", u"True"},
    {"NegativeLiteralIsALiteral", u"x = \"-1\"\nresult = (x = -1)", u"True"},
    {"TwoVariablesOfDifferentKinds", u"a = \"10\": b = 10\nresult = (a = b) & \",\" & (b < a)", u"False,True"},
    {"TextVariableLessThanNumberLiteral", u"x = \"9\"\nresult = (x < 10)", u"True"},
    {"SelectCaseTextSubjectNumberCases", u"x = \"2\"\nSelect Case x\nCase 1: result = \"one\"\nCase 2: result = \"two\"\nCase Else: result = \"none\"\nEnd Select", u"two"},
    {"SelectCaseTextSubjectNumberRange", u"x = \"15\"\nSelect Case x\nCase 10 To 99: result = \"two digits\"\nCase Else: result = \"other\"\nEnd Select", u"two digits"},
    {"SelectCaseStringsAreCaseSensitive", u"Select Case \"A\"\nCase \"a\": result = \"lower\"\nCase \"A\": result = \"upper\"\nEnd Select", u"upper"},
    {"ForNext", u"For i = 1 To 10\n s = s + i\nNext\nresult = s & \",\" & i", u"55,11"},
    {"ForStep", u"For i = 10 To 1 Step -3\n s = s & i & \" \"\nNext\nresult = s", u"10 7 4 1 "},
    {"ForFractionalStep", u"For x = 0 To 1 Step 0.25\n n = n + 1\nNext\nresult = n", u"5"},
    {"ForNotEntered", u"For i = 5 To 1\n s = \"ran\"\nNext\nresult = \"[\" & s & \"]\" & i", u"[]5"},
    {"ExitFor", u"For i = 1 To 100\n If i = 7 Then Exit For\nNext\nresult = i", u"7"},
    {"ForEachArray", u"For Each v In Array(1, 2, 3)\n s = s + v\nNext\nresult = s", u"6"},
    {"DoWhile", u"i = 0\nDo While i < 5\n i = i + 1\nLoop\nresult = i", u"5"},
    {"DoUntil", u"i = 0\nDo Until i >= 3\n i = i + 1\nLoop\nresult = i", u"3"},
    {"DoLoopWhileRunsOnce", u"i = 10\nDo\n i = i + 1\nLoop While i < 5\nresult = i", u"11"},
    {"DoLoopUntil", u"i = 0\nDo\n i = i + 2\nLoop Until i > 5\nresult = i", u"6"},
    {"ExitDo", u"Do\n i = i + 1\n If i = 4 Then Exit Do\nLoop\nresult = i", u"4"},
    {"WhileWend", u"While n < 3\n n = n + 1\nWend\nresult = n", u"3"},
    {"NestedLoopsExitInner", u"For i = 1 To 3\n For j = 1 To 3\n  If j = 2 Then Exit For\n  c = c + 1\n Next\nNext\nresult = c", u"3"},
    {"LineContinuation", u"result = 1 + _\n  2 + _\n  3", u"6"},
    {"ColonSeparators", u"a = 1: b = 2: result = a + b", u"3"},
    {"Comments", u"' comment\nresult = 1 ' trailing\nRem another\nresult = result + 1 : Rem after colon", u"2"},
    {"NamesAreCaseInsensitive", u"Dim Total\ntotal = 4\nRESULT = ToTaL * 2", u"8"},
    {"UnicodeNames", u"金额 = 12\n数量 = 3\nresult = 金额 * 数量", u"36"},
    {"BracketedNames", u"[金额] = 10\n[金额.(1,2)] = 5\n[单位 名称] = \"甲\"\nresult = [金额] + [金额.(1,2)] & [单位 名称]", u"15甲"},
    {"BracketedAndPlainNameAreOne", u"[total] = 3\nresult = total", u"3"},
    {"DateLiteral", u"d = #2024-03-05#\nresult = Year(d) & \"-\" & Month(d) & \"-\" & Day(d)", u"2024-3-5"},
    {"UsDateLiteral", u"d = #12/31/1999#\nresult = Year(d) & Month(d) & Day(d)", u"19991231"},
    {"ConstStatement", u"Const Rate = 0.5, Name = \"x\"\nresult = Rate * 4 & Name", u"2x"},
    {"WithBlock", u"Set d = CreateObject(\"Scripting.Dictionary\")\nWith d\n .Add \"a\", 1\n .Add \"b\", 2\n result = .Count & .Item(\"b\")\nEnd With", u"22"},
    {"NestedWith", u"Class P\n Public Name\n Public Child\nEnd Class\nSet p = New P\nSet p.Child = New P\nWith p\n .Name = \"outer\"\n With .Child\n  .Name = \"inner\"\n End With\n result = .Name & \"/\" & .Child.Name\nEnd With", u"outer/inner"},
};
INSTANTIATE_TEST_SUITE_P(Statements, Conformance, ::testing::ValuesIn(kStatements),
                         [](const auto& info) { return std::string(info.param.name); });

const Case kArrays[] = {
    {"DimArray", u"Dim a(3)\na(0) = 1: a(3) = 4\nresult = UBound(a) & \",\" & LBound(a) & \",\" & a(0) + a(3)", u"3,0,5"},
    {"TwoDimensions", u"Dim m(2, 3)\nm(2, 3) = 7\nresult = UBound(m, 1) & UBound(m, 2) & m(2, 3)", u"237"},
    {"ArrayFunction", u"a = Array(\"x\", \"y\", \"z\")\nresult = UBound(a) & a(1) & IsArray(a)", u"2yTrue"},
    {"ReDimPreserve", u"Dim a()\nReDim a(2)\na(0) = \"k\"\nReDim Preserve a(5)\nresult = UBound(a) & a(0)", u"5k"},
    {"ReDimClears", u"ReDim a(2)\na(1) = 5\nReDim a(3)\nresult = \"[\" & a(1) & \"]\"", u"[]"},
    {"ArraysCopyOnAssignment", u"a = Array(1, 2)\nb = a\nb(0) = 9\nresult = a(0) & b(0)", u"19"},
    {"EraseFixedArray", u"Dim a(2)\na(1) = 3\nErase a\nresult = \"[\" & a(1) & \"]\" & UBound(a)", u"[]2"},
    {"SubscriptOutOfRange", u"Dim a(2)\nresult = a(3)", u"error 9 line 2: 下标越界"},
    {"ReDimFixedArrayFails", u"Dim a(2)\nReDim a(5)", u"error 10 line 2: 该数组被固定或暂时锁定"},
    {"ForEachOverTwoDimensions", u"Dim m(1, 1)\nm(0, 0) = 1: m(1, 0) = 2: m(0, 1) = 3: m(1, 1) = 4\nFor Each v In m\n s = s & v\nNext\nresult = s", u"1234"},
};
INSTANTIATE_TEST_SUITE_P(Arrays, Conformance, ::testing::ValuesIn(kArrays),
                         [](const auto& info) { return std::string(info.param.name); });

const Case kProcedures[] = {
    {"FunctionResult", u"Function Twice(x)\n Twice = x * 2\nEnd Function\nresult = Twice(21)", u"42"},
    {"ByRefIsDefault", u"Sub Inc(n)\n n = n + 1\nEnd Sub\nx = 1\nInc x\nresult = x", u"2"},
    {"ByValCopies", u"Sub Inc(ByVal n)\n n = n + 1\nEnd Sub\nx = 1\nInc x\nresult = x", u"1"},
    {"ParenthesesPassByValue", u"Sub Inc(n)\n n = n + 1\nEnd Sub\nx = 1\nInc (x)\nresult = x", u"1"},
    {"CallPassesByRef", u"Sub Inc(n)\n n = n + 1\nEnd Sub\nx = 1\nCall Inc(x)\nresult = x", u"2"},
    {"ByRefArrayElement", u"Sub Inc(n)\n n = n + 1\nEnd Sub\nDim a(1)\na(1) = 5\nInc a(1)\nresult = a(1)", u"6"},
    {"ExpressionArgumentIsCopy", u"Sub Inc(n)\n n = n + 1\nEnd Sub\nx = 1\nInc x + 0\nresult = x", u"1"},
    {"ExitSubAndFunction", u"Function F(x)\n F = \"small\"\n If x < 10 Then Exit Function\n F = \"big\"\nEnd Function\nresult = F(3) & F(30)", u"smallbig"},
    {"Recursion", u"Function Fact(n)\n If n <= 1 Then\n  Fact = 1\n Else\n  Fact = n * Fact(n - 1)\n End If\nEnd Function\nresult = Fact(10)", u"3628800"},
    {"LocalsDoNotLeak", u"Sub S\n Dim t\n t = 5\n u = 6\nEnd Sub\nS\nresult = \"[\" & t & u & \"]\"", u"[]"},
    {"GlobalsVisibleInProcedures", u"g = 1\nSub S\n g = g + 1\nEnd Sub\nS\nS\nresult = g", u"3"},
    {"ProcedureBeforeDefinition", u"result = Later(2)\nFunction Later(x)\n Later = x + 1\nEnd Function", u"3"},
    {"StatementCallWithSeveralArgs", u"Sub Glue(a, b, ByRef r)\n r = a & b\nEnd Sub\nGlue \"x\", \"y\", result", u"xy"},
    {"FirstArgumentInParentheses", u"Dim result\nSub Show(a, b)\n result = a & \"|\" & b\nEnd Sub\nShow (1) + 2, 3", u"3|3"},
    {"WrongArgumentCount", u"Sub S(a)\nEnd Sub\nS 1, 2", u"error 450 line 3: 错误的参数个数或无效的参数属性值"},
    {"UndefinedProcedure", u"Missing 1", u"error 13 line 1: 类型不匹配: 'Missing'"},
    {"EvalSeesLocals", u"Function F(x)\n F = Eval(\"x * 3\")\nEnd Function\nresult = F(5)", u"15"},
    {"ExecuteGlobalDefines", u"ExecuteGlobal \"Function G() : G = 7 : End Function\"\nresult = G()", u"7"},
    {"ExecuteRunsStatements", u"Execute \"y = 4\"\nresult = y * 2", u"8"},
};
INSTANTIATE_TEST_SUITE_P(Procedures, Conformance, ::testing::ValuesIn(kProcedures),
                         [](const auto& info) { return std::string(info.param.name); });

const Case kErrors[] = {
    {"ResumeNextSkipsAndSetsErr", u"On Error Resume Next\nx = 1 / 0\nresult = Err.Number & \":\" & Err.Description", u"11:除数为零"},
    {"ResumeNextContinues", u"On Error Resume Next\nx = 1\ny = CInt(\"abc\")\nx = 2\nresult = x & \",\" & Err.Number", u"2,13"},
    {"ErrClear", u"On Error Resume Next\nx = 1 / 0\nErr.Clear\nresult = Err.Number", u"0"},
    {"GoToZeroRestoresErrors", u"On Error Resume Next\nOn Error GoTo 0\nx = 1 / 0", u"error 11 line 3: 除数为零"},
    {"ErrRaise", u"On Error Resume Next\nErr.Raise 1000, \"mine\", \"custom\"\nresult = Err.Number & Err.Source & Err.Description", u"1000minecustom"},
    {"ErrRaiseUnhandled", u"\n\nErr.Raise 5", u"error 5 line 3: 无效的过程调用或参数"},
    {"ErrorInCalleeResumesInCaller", u"Sub Bad\n x = 1 / 0\n result = \"not here\"\nEnd Sub\nOn Error Resume Next\nBad\nresult = result & \"after \" & Err.Number", u"after 11"},
    {"ErrorLineInsideProcedure", u"Sub Bad\n\n x = 1 / 0\nEnd Sub\nBad", u"error 11 line 3: 除数为零"},
    {"ResumeNextIntoIfBody", u"On Error Resume Next\nIf 1 / 0 Then result = \"entered\"", u"entered"},
    {"ErrDefaultIsNumber", u"On Error Resume Next\nx = 1 / 0\nresult = Err", u"11"},
    {"TypeMismatch", u"x = \"abc\" * 2", u"error 13 line 1: 类型不匹配"},
    {"ObjectRequired", u"Set x = 5", u"error 424 line 1: 缺少对象"},
    {"NothingMember", u"Set x = Nothing\ny = x.Value", u"error 91 line 2: 对象变量未设置"},
    {"OptionExplicit", u"Option Explicit\nDim a\na = 1\nb = 2", u"error 500 line 4: 变量未定义: 'b'"},
    {"AssignToConst", u"Const K = 1\nK = 2", u"error 501 line 2: 不能给变量赋值: 'K'"},
};
INSTANTIATE_TEST_SUITE_P(Errors, Conformance, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

const Case kClasses[] = {
    {"FieldsAndMethods", u"Class Counter\n Public Count\n Sub Add(n)\n  Count = Count + n\n End Sub\nEnd Class\nSet c = New Counter\nc.Add 2\nc.Add 3\nresult = c.Count", u"5"},
    {"InitializeRuns", u"Class K\n Public V\n Private Sub Class_Initialize\n  V = \"ready\"\n End Sub\nEnd Class\nSet k = New K\nresult = k.V", u"ready"},
    {"TerminateRuns", u"Dim trail\nClass K\n Private Sub Class_Terminate\n  trail = trail & \"bye\"\n End Sub\nEnd Class\nSet k = New K\nSet k = Nothing\nresult = trail", u"bye"},
    {"PropertyGetLet", u"Class T\n Private mV\n Public Property Get V\n  V = mV * 2\n End Property\n Public Property Let V(x)\n  mV = x\n End Property\nEnd Class\nSet t = New T\nt.V = 4\nresult = t.V", u"8"},
    {"PropertySet", u"Class H\n Private mO\n Public Property Set O(x)\n  Set mO = x\n End Property\n Public Property Get O\n  Set O = mO\n End Property\nEnd Class\nSet h = New H\nSet h.O = New H\nresult = TypeName(h.O)", u"H"},
    {"PrivateMemberHidden", u"Class T\n Private secret\nEnd Class\nSet t = New T\nx = t.secret", u"error 438 line 5: 对象不支持该属性或方法"},
    {"MeAndPrivateCalls", u"Class T\n Private Function Twice(x)\n  Twice = x * 2\n End Function\n Public Function Run(x)\n  Run = Me.Value + Twice(x)\n End Function\n Public Value\nEnd Class\nSet t = New T\nt.Value = 1\nresult = t.Run(5)", u"11"},
    {"DefaultProperty", u"Class T\n Public Default Property Get Item(i)\n  Item = i * 10\n End Property\nEnd Class\nSet t = New T\nresult = t(4)", u"40"},
    {"ObjectsAreReferences", u"Class B\n Public V\nEnd Class\nSet a = New B\nSet b = a\nb.V = 3\nresult = a.V & (a Is b)", u"3True"},
    {"ArrayField", u"Class A\n Public Items(2)\nEnd Class\nSet a = New A\na.Items(1) = \"x\"\nresult = a.Items(1) & UBound(a.Items)", u"x2"},
    {"UndefinedClass", u"Set x = New Nowhere", u"error 506 line 1: 类没有被定义: 'Nowhere'"},
};
INSTANTIATE_TEST_SUITE_P(Classes, Conformance, ::testing::ValuesIn(kClasses),
                         [](const auto& info) { return std::string(info.param.name); });

const Case kObjects[] = {
    {"NewRegExp", u"Set re = New RegExp\nre.Pattern = \"^\\d{3}$\"\nresult = re.Test(\"123\") & re.Test(\"1234\")", u"TrueFalse"},
    {"RegExpObject", u"Set re = CreateObject(\"VBScript.RegExp\")\nre.Pattern = \"(\\d+)-(\\d+)\"\nre.Global = True\nSet ms = re.Execute(\"1-2 33-44\")\nresult = ms.Count & \":\" & ms(1).Value & \":\" & ms(1).FirstIndex & \":\" & ms(1).SubMatches(1) & \":\" & re.Replace(\"1-2\", \"$2-$1\")",
     u"2:33-44:4:44:2-1"},
    {"RegExpForEach", u"Set re = CreateObject(\"VBScript.RegExp\")\nre.Pattern = \"[a-z]\"\nre.Global = True\nre.IgnoreCase = True\nFor Each m In re.Execute(\"aB3c\")\n s = s & m\nNext\nresult = s & re.Test(\"123\")", u"aBcFalse"},
    {"Dictionary", u"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"k\", 1\nd(\"n\") = 2\nd.Item(\"k\") = d.Item(\"k\") + 10\nresult = d.Count & d(\"k\") & d.Exists(\"n\") & d.Exists(\"zz\") & Join(d.Keys, \"+\")", u"211TrueFalsek+n"},
    {"DictionaryDuplicateKey", u"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add 1, 1\nd.Add 1, 2", u"error 457 line 3: 该关键字已经与该集合的一个元素相关联"},
    {"DictionaryForEachKeys", u"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"a\", 1: d.Add \"b\", 2\nFor Each k In d\n s = s & k & d(k)\nNext\nresult = s", u"a1b2"},
};
INSTANTIATE_TEST_SUITE_P(Objects, Conformance, ::testing::ValuesIn(kObjects),
                         [](const auto& info) { return std::string(info.param.name); });

const Case kMore[] = {
    {"ExitProperty", u"Class T\n Public Property Get V\n  V = 1\n  Exit Property\n  V = 2\n End Property\nEnd Class\nSet t = New T\nresult = t.V", u"1"},
    {"IndexedPropertyLet", u"Class T\n Private items(3)\n Public Property Let Item(i, v)\n  items(i) = v\n End Property\n Public Property Get Item(i)\n  Item = items(i)\n End Property\nEnd Class\nSet t = New T\nt.Item(2) = \"z\"\nresult = t.Item(2)", u"z"},
    {"CallObjectMethod", u"Set d = CreateObject(\"Scripting.Dictionary\")\nCall d.Add(\"a\", 1)\nresult = d.Count", u"1"},
    {"ReDimPreserveLastDimension", u"ReDim a(1, 1)\na(1, 1) = 5\nReDim Preserve a(1, 3)\nresult = a(1, 1) & UBound(a, 2)", u"53"},
    {"ReDimPreserveFirstDimensionFails", u"ReDim a(1, 1)\nReDim Preserve a(2, 1)", u"error 9 line 2: 下标越界"},
    {"EraseDynamicArray", u"ReDim a(2)\nErase a\nx = UBound(a)", u"error 9 line 3: 下标越界"},
    {"ErrRaiseObjectError", u"On Error Resume Next\nErr.Raise vbObjectError + 1\nresult = Err.Number", u"-2147221503"},
    {"DateTimeLiteral", u"d = #1/2/2000 10:30:00 PM#\nresult = Hour(d) & \":\" & Minute(d) & \":\" & Day(d)", u"22:30:2"},
    {"TypeNameOfClass", u"Class K\nEnd Class\nresult = TypeName(New K) & IsObject(New K)", u"KTrue"},
    {"ForEachDictionaryExit", u"Set d = CreateObject(\"Scripting.Dictionary\")\nd.Add \"a\", 1: d.Add \"b\", 2: d.Add \"c\", 3\nFor Each k In d\n If k = \"b\" Then Exit For\n s = s & k\nNext\nresult = s & k", u"ab"},
    {"ContinuationInArguments", u"result = Mid(\"abcdef\", _\n  2, _\n  3)", u"bcd"},
    {"LocalObjectTerminatesAtProcedureEnd", u"Dim trail\nClass K\n Sub Class_Terminate\n  trail = trail & \"t\"\n End Sub\nEnd Class\nSub S\n Dim o\n Set o = New K\n trail = trail & \"s\"\nEnd Sub\nS\nresult = trail", u"st"},
    {"StringComparisonIsBinary", u"result = (\"a\" < \"B\") & (\"a\" = \"A\")", u"FalseFalse"},
    {"IntegerDivisionByZero", u"x = 5 \\ 0", u"error 11 line 1: 除数为零"},
    {"Overflow", u"x = CInt(40000)", u"error 6 line 1: 溢出"},
    {"ArrayOfArrays", u"a = Array(Array(1, 2), Array(3))\nresult = a(0)(1) & UBound(a(1))", u"20"},
    {"SelectCaseStringRange", u"Select Case \"m\"\nCase \"a\" To \"k\": result = \"first\"\nCase \"l\" To \"z\": result = \"second\"\nEnd Select", u"second"},
    {"FunctionReturningObject", u"Class K\nEnd Class\nFunction Make()\n Set Make = New K\nEnd Function\nresult = TypeName(Make())", u"K"},
    {"ModTakesTheDividendsSign", u"result = (-7 Mod 3) & \",\" & (7 Mod -3)", u"-1,1"},
    {"ExecuteInProcedureSeesLocals", u"Dim result\nSub S\n Dim v\n v = 1\n Execute \"v = v + 1\"\n result = v\nEnd Sub\nS", u"2"},
    {"ByRefThroughClassMethod", u"Class T\n Sub Bump(ByRef n)\n  n = n * 10\n End Sub\nEnd Class\nSet t = New T\nx = 4\nt.Bump x\nresult = x", u"40"},
    {"DefaultFunction", u"Class T\n Public Default Function Run(x)\n  Run = x + 1\n End Function\nEnd Class\nSet t = New T\nresult = t(3)", u"4"},
    {"NestedSingleLineIf", u"a = True: b = False\nIf a Then If b Then result = 1 Else result = 2", u"2"},
    {"EmptyEqualsBlankAndZero", u"result = (Empty = \"\") & (Empty = 0)", u"TrueTrue"},
    {"DimLeavesEmpty", u"Dim v\nresult = IsEmpty(v) & VarType(v)", u"True0"},
    {"ResumeNextIsPerProcedure", u"Sub S\n On Error Resume Next\n x = 1 / 0\nEnd Sub\nS\ny = 1 / 0", u"error 11 line 6: 除数为零"},
    {"Filter", u"a = Filter(Array(\"ab\", \"cd\", \"xa\"), \"a\")\nb = Filter(Array(\"ab\", \"cd\", \"xA\"), \"a\", False, vbTextCompare)\nresult = Join(a, \",\") & \"|\" & Join(b, \",\")", u"ab,xa|cd"},
    {"EscapeUnescape", u"e = Escape(\"a b&中\")\nresult = e & \"|\" & Unescape(e)", u"a%20b%26%u4E2D|a b&中"},
    {"GetRefCallsTheProcedure", u"Function Twice(x)\n Twice = x * 2\nEnd Function\nSet f = GetRef(\"Twice\")\nresult = f(21)", u"42"},
    {"LocaleIsChinese", u"result = GetLocale() & LenB(\"ab\")", u"20524"},
    {"ReDimInProcedureReachesModuleArray", u"Dim list()\nSub Grow\n ReDim Preserve list(2)\n list(2) = \"c\"\nEnd Sub\nReDim list(0)\nGrow\nresult = UBound(list) & list(2)", u"2c"},
    {"SyntaxErrorInExecuteIsCatchable", u"On Error Resume Next\nExecute \"x = = 1\"\nresult = Err.Number", u"1023"},
};
INSTANTIATE_TEST_SUITE_P(More, Conformance, ::testing::ValuesIn(kMore),
                         [](const auto& info) { return std::string(info.param.name); });

// x = x & y appends in place; what the operator means stays as it was.
const Case kAppends[] = {
    {"AppendGrowsTheString", u"For i = 1 To 200000\n u = u & \"ab\"\nNext\nresult = Len(u) & Left(u, 3) & Right(u, 2)", u"400000abaab"},
    {"AppendLeavesSharedCopies", u"u = \"a\"\nv = u\nu = u & \"b\"\nresult = v & \"|\" & u", u"a|ab"},
    {"AppendTakesTheValueBeforeTheRightSide", u"Function G()\n u = \"zz\"\n G = \"!\"\nEnd Function\nu = \"a\"\nu = u & G()\nresult = u", u"a!"},
    {"AppendConvertsTheRightSide", u"u = \"a\"\nu = u & Null\nu = u & 5\nu = u & True\nu = u & 2.5\nresult = u", u"a5True2.5"},
    {"AppendToANonString", u"u = 5\nu = u & \"x\"\nv = Empty\nv = v & \"y\"\nresult = u & v", u"5xy"},
    {"AppendThroughByRef", u"Sub P(s)\n s = s & \"!\"\nEnd Sub\nu = \"a\"\nP u\nP u\nresult = u", u"a!!"},
    {"AppendToALocal", u"Function F(n)\n Dim s\n s = \"\"\n For i = 1 To n\n  s = s & i\n Next\n F = s\nEnd Function\nresult = F(5)", u"12345"},
    {"AppendToAField", u"Class K\n Public s\n Sub Add(x)\n  s = s & x\n End Sub\nEnd Class\nSet k = New K\nk.s = \"a\"\nk.Add \"b\"\nk.Add 1\nresult = k.s", u"ab1"},
    {"AppendOfAnArrayFails", u"u = \"a\"\nu = u & Array(1)", u"error 13 line 2: 类型不匹配"},
};
INSTANTIATE_TEST_SUITE_P(Appends, Conformance, ::testing::ValuesIn(kAppends),
                         [](const auto& info) { return std::string(info.param.name); });

// Built-in calls, operators and For loops as the quick paths run them: what they mean stays.
const Case kQuickPaths[] = {
    {"ProcedureOfABuiltinsNameWins", u"Function Right(s, n)\n Right = \"mine\"\nEnd Function\nresult = Right(\"abc\", 1)", u"mine"},
    {"ProcedureAddedLaterReplacesABuiltinAlreadyCalled",
     u"Function T()\n T = Len(\"abc\")\nEnd Function\na = T()\n"
     u"ExecuteGlobal \"Function Len(s)\" & vbLf & \" Len = 99\" & vbLf & \"End Function\"\nresult = a & \",\" & T()",
     u"3,99"},
    {"LeftAndRightOfComputedAndHeldTexts",
     u"s = \"abcdef\"\nt = Right(s & \"g\", 3)\nu = Left(s & \"g\", 2)\nv = Right(s, 2)\nw = Left(s, 10)\n"
     u"result = s & \"|\" & t & \"|\" & u & \"|\" & v & \"|\" & w & \"|\" & Right(s & \"\", 0) & \"|\" & Right(12 & 345, 4)",
     u"abcdef|efg|ab|ef|abcdef||2345"},
    {"RightOfAComputedTextWithANegativeLength", u"x = Right(\"ab\" & \"c\", -1)", u"error 5 line 1: 无效的过程调用或参数"},
    {"RightOfAppendedChrInAFunction",
     u"Function Work(n)\n Dim i, total, s\n For i = 1 To n\n  total = total + (i * 3 + 1) Mod 7\n"
     u"  s = Right(s & Chr(65 + i Mod 26), 8)\n Next\n Work = total & s\nEnd Function\nresult = Work(30)",
     u"88XYZABCDE"},
    {"ParenthesesOrderOperators", u"x = 3\nresult = 2 * (x + 4) & (1 - (2 - x)) & ((x)) * (10 \\ (x - 1))", u"14215"},
    {"LocalCounterChangedInTheBody",
     u"Function F()\n For i = 1 To 10\n  i = i + 2\n  n = n + 1\n Next\n F = n & \",\" & i\nEnd Function\nresult = F()", u"4,13"},
    {"LocalCounterBecomesText",
     u"Function F()\n For i = 1 To 3\n  If i = 2 Then i = \"2.5\"\n  s = s & i & \" \"\n Next\n F = s & TypeName(i)\nEnd Function\nresult = F()",
     u"1 2.5 Double"},
    {"LocalIntegerCounterGrowsToLong",
     u"Function F()\n For i = 32766 To 32768\n  n = n + 1\n Next\n F = n & TypeName(i) & i\nEnd Function\nresult = F()", u"3Long32769"},
    {"LocalCounterCountingDown", u"Function F()\n For i = 3 To 1 Step -1\n  s = s & i\n Next\n F = s & i\nEnd Function\nresult = F()", u"3210"},
};
INSTANTIATE_TEST_SUITE_P(QuickPaths, Conformance, ::testing::ValuesIn(kQuickPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// The stack guard, the string limit and the order objects are released in.
const Case kLimits[] = {
    {"OutOfStackIsTrappable", u"Function F(n)\n F = CStr(CStr(F(n + 1)))\nEnd Function\nOn Error Resume Next\nx = F(1)\nresult = Err.Number & \" \" & Err.Description", u"28 堆栈溢出"},
    {"StringLimitIsTrappable", u"On Error Resume Next\ns = String(300000000, \"a\")\nresult = Err.Number & \" \" & Err.Description & \" \" & IsEmpty(s)", u"14 字符串空间不够 True"},
    {"TerminateReleasesWhatItHoldsAtOnce", u"Dim trail\nClass A\n Public inner\n Private Sub Class_Terminate\n  trail = trail & \"A(\"\n  Set inner = Nothing\n  trail = trail & \")\"\n End Sub\nEnd Class\nClass B\n Private Sub Class_Terminate\n  trail = trail & \"B\"\n End Sub\nEnd Class\nSet a = New A\nSet a.inner = New B\nSet a = Nothing\nresult = trail", u"A(B)"},
    {"ChainTerminatesFromItsHead", u"Dim trail\nClass N\n Public nx, id\n Private Sub Class_Terminate\n  trail = trail & id\n End Sub\nEnd Class\nSet h = Nothing\nFor i = 1 To 3\n Set o = New N\n o.id = i\n Set o.nx = h\n Set h = o\nNext\nSet o = Nothing\nSet h = Nothing\nresult = trail", u"321"},
};
INSTANTIATE_TEST_SUITE_P(Limits, Conformance, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
