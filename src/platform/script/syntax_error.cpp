#include "platform/script/syntax_error.h"

#include <QHash>

namespace script {

QString SyntaxErrorDescription(int number)
{
  static const QHash<int, QString> texts = {
      {1001, QStringLiteral("内存不足")},
      {1002, QStringLiteral("语法错误")},
      {1003, QStringLiteral("缺少 ':'")},
      {1005, QStringLiteral("缺少 '('")},
      {1006, QStringLiteral("缺少 ')'")},
      {1007, QStringLiteral("缺少 ']'")},
      {1010, QStringLiteral("缺少标识符")},
      {1011, QStringLiteral("缺少 '='")},
      {1012, QStringLiteral("缺少 'If'")},
      {1013, QStringLiteral("缺少 'To'")},
      {1014, QStringLiteral("缺少 'End'")},
      {1015, QStringLiteral("缺少 'Function'")},
      {1016, QStringLiteral("缺少 'Sub'")},
      {1017, QStringLiteral("缺少 'Then'")},
      {1018, QStringLiteral("缺少 'Wend'")},
      {1019, QStringLiteral("缺少 'Loop'")},
      {1020, QStringLiteral("缺少 'Next'")},
      {1021, QStringLiteral("缺少 'Case'")},
      {1022, QStringLiteral("缺少 'Select'")},
      {1023, QStringLiteral("缺少表达式")},
      {1024, QStringLiteral("缺少语句")},
      {1025, QStringLiteral("语句未结束")},
      {1026, QStringLiteral("缺少整型常数")},
      {1027, QStringLiteral("缺少 'While' 或 'Until'")},
      {1028, QStringLiteral("缺少 'While'、'Until' 或语句未结束")},
      {1029, QStringLiteral("缺少 'With'")},
      {1030, QStringLiteral("标识符太长")},
      {1031, QStringLiteral("无效数字")},
      {1032, QStringLiteral("无效字符")},
      {1033, QStringLiteral("未结束的字符串常量")},
      {1034, QStringLiteral("未结束的注释")},
      {1037, QStringLiteral("无效使用关键字 'Me'")},
      {1038, QStringLiteral("'loop' 语句缺少 'do'")},
      {1039, QStringLiteral("无效的 'exit' 语句")},
      {1040, QStringLiteral("无效的 'for' 循环控制变量")},
      {1041, QStringLiteral("名称重定义")},
      {1042, QStringLiteral("必须是行的第一个语句")},
      {1044, QStringLiteral("调用子程序时不能使用括号")},
      {1045, QStringLiteral("缺少文字常数")},
      {1046, QStringLiteral("缺少 'In'")},
      {1047, QStringLiteral("缺少 'Class'")},
      {1048, QStringLiteral("必须在类的内部定义")},
      {1049, QStringLiteral("在属性声明中缺少 Let，Set 或 Get")},
      {1050, QStringLiteral("缺少 'Property'")},
      {1052, QStringLiteral("在类中不能有多个缺省的属性/方法")},
      {1053, QStringLiteral("类的初始化或终止不能带参数")},
      {1054, QStringLiteral("Property Set 或 Let 必须至少有一个参数")},
      {1055, QStringLiteral("不需要的 'Next'")},
      {1056, QStringLiteral("只能在 'Property'、'Function' 或 'Sub' 上指定 'Default'")},
      {1057, QStringLiteral("指定 'Default' 时必须同时指定 'Public'")},
      {1058, QStringLiteral("只能在 Property Get 中指定 'Default'")},
  };
  return texts.value(number, texts.value(1002));
}

SyntaxError::SyntaxError(int number, int line, int column)
    : number(number), line(line), column(column), description(SyntaxErrorDescription(number))
{
}

}  // namespace script
