#include "platform/automation/error.h"

#include <QHash>

namespace automation {

VbError::VbError(int number, QString description, QString source)
    : number(number), description(std::move(description)), source(std::move(source)) {
  what_ = QStringLiteral("%1 (%2)").arg(this->description, QString::number(number)).toUtf8();
}

const char* VbError::what() const noexcept { return what_.constData(); }

QString ErrorDescription(int number) {
  static const QHash<int, QString> texts = {
      {3, QStringLiteral("无 GoSub 返回")},
      {5, QStringLiteral("无效的过程调用或参数")},
      {6, QStringLiteral("溢出")},
      {7, QStringLiteral("内存不够")},
      {9, QStringLiteral("下标越界")},
      {10, QStringLiteral("该数组被固定或暂时锁定")},
      {11, QStringLiteral("除数为零")},
      {13, QStringLiteral("类型不匹配")},
      {14, QStringLiteral("字符串空间不够")},
      {17, QStringLiteral("不能执行所需的操作")},
      {28, QStringLiteral("堆栈溢出")},
      {35, QStringLiteral("子程序或函数未定义")},
      {48, QStringLiteral("加载 DLL 时出错")},
      {51, QStringLiteral("内部错误")},
      {52, QStringLiteral("错误的文件名或号码")},
      {53, QStringLiteral("文件未找到")},
      {54, QStringLiteral("错误的文件模式")},
      {55, QStringLiteral("文件已打开")},
      {57, QStringLiteral("设备 I/O 错误")},
      {58, QStringLiteral("文件已存在")},
      {61, QStringLiteral("磁盘已满")},
      {62, QStringLiteral("输入超出文件尾")},
      {67, QStringLiteral("文件过多")},
      {68, QStringLiteral("设备不可用")},
      {70, QStringLiteral("没有权限")},
      {71, QStringLiteral("磁盘未准备好")},
      {74, QStringLiteral("不能用其他磁盘机重命名")},
      {75, QStringLiteral("路径/文件访问错误")},
      {76, QStringLiteral("路径未找到")},
      {91, QStringLiteral("对象变量未设置")},
      {92, QStringLiteral("For 循环未初始化")},
      {94, QStringLiteral("无效使用 Null")},
      {322, QStringLiteral("不能创建必要的临时文件")},
      {424, QStringLiteral("缺少对象")},
      {429, QStringLiteral("ActiveX 部件不能创建对象")},
      {430, QStringLiteral("类不支持自动操作")},
      {432, QStringLiteral("自动操作时找不到文件名或类名")},
      {438, QStringLiteral("对象不支持该属性或方法")},
      {440, QStringLiteral("自动操作错误")},
      {445, QStringLiteral("对象不支持该操作")},
      {446, QStringLiteral("对象不支持命名参数")},
      {447, QStringLiteral("对象不支持当前区域设置")},
      {448, QStringLiteral("未找到命名参数")},
      {449, QStringLiteral("参数不可选")},
      {450, QStringLiteral("错误的参数个数或无效的参数属性值")},
      {451, QStringLiteral("对象不是集合")},
      {453, QStringLiteral("指定的 DLL 函数未找到")},
      {455, QStringLiteral("代码资源锁定错误")},
      {457, QStringLiteral("此键已与该集合中的元素关联")},
      {458, QStringLiteral("变量使用了 VBScript 中不支持的自动操作类型")},
      {462, QStringLiteral("远程服务器机器不存在或不可用")},
      {481, QStringLiteral("无效图片")},
      {500, QStringLiteral("变量未定义")},
      {501, QStringLiteral("不能给变量赋值")},
      {502, QStringLiteral("对于脚本是不安全的对象")},
      {503, QStringLiteral("对于初始化是不安全的对象")},
      {504, QStringLiteral("对于创建是不安全的对象")},
      {505, QStringLiteral("无效的或不合格的引用")},
      {506, QStringLiteral("类没有被定义")},
      {507, QStringLiteral("出现一个异常")},
      {5016, QStringLiteral("需要正则表达式对象")},
      {5017, QStringLiteral("正则表达式中的语法错误")},
      {5018, QStringLiteral("错误的数量词")},
      {5019, QStringLiteral("正则表达式中需要 ']'")},
      {5020, QStringLiteral("正则表达式中需要 ')'")},
      {5021, QStringLiteral("字符集越界")},
      {32811, QStringLiteral("不能删除数组元素")},
  };
  return texts.value(number);
}

void RaiseError(int number, const QString& description, const QString& source) {
  throw VbError(number, description.isEmpty() ? ErrorDescription(number) : description, source);
}

}  // namespace automation
