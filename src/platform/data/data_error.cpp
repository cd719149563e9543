#include "platform/data/data_error.h"

namespace data {

DataError::DataError(long number, const QString& description)
    : std::runtime_error(description.toStdString()), number_(number), description_(description) {}

void Fail(long number, const QString& description) { throw DataError(number, description); }

QString NoSuchTableText(const QString& table) {
  return QStringLiteral("数据库引擎找不到输入表或查询 '%1'。确定它是否存在，以及它的名称的拼写是否正确。").arg(table);
}

QString NotADatabaseText(const QString& path) {
  return QStringLiteral("不可识别的数据库格式 '%1'。").arg(path);
}

QString FileNotFoundText(const QString& path) { return QStringLiteral("找不到文件 '%1'。").arg(path); }

QString NoCurrentRecordText() {
  return QStringLiteral("BOF 或 EOF 中有一个是“真”，或者当前的记录已被删除，所需的操作要求一个当前的记录。");
}

QString ItemNotFoundText() { return QStringLiteral("在对应所需名称或序数的集合中，未找到项目。"); }

QString ObjectClosedText() { return QStringLiteral("对象关闭时，不允许操作。"); }

QString RelationBrokenText(const QString& table, const QString& referenced) {
  return QStringLiteral("不能创建此关系并实施参照完整性。表 '%1' 中的数据违反了参照完整性规则：有记录在表 '%2' 中没有相关记录。")
      .arg(table, referenced);
}

}  // namespace data
