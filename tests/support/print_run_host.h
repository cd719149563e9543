#pragma once
// The bill entry window's share of printing, for tests that compose a bill's page: the rows given,
// their elements built in the print-run state (never shown), each given a value by `fill`, so that
// the composer lays out the page the stored or pending rows print.

#include <QWidget>
#include <functional>
#include <vector>

#include "platform/automation/object.h"
#include "printing/composer/composer_host.h"
#include "template/controls/element_builder.h"
#include "template/model/element_kinds.h"
#include "template/model/element_row.h"

namespace data {
class Connection;
}

namespace test_support {

class PrintRunHost : public printing::ComposerHost {
public:
  using Fill = std::function<void(const template_model::ElementRow&, automation::Object&)>;

  // A text box "ABC", a digit or character box 345.67 (it fits every range tried), a code
  // "票号123", a date 2024-03-01; a grid refreshed, as a run does after its values.
  static void StandardValues(const template_model::ElementRow& row, automation::Object& element) {
    using automation::Variant;
    const QString kind = row.Kind();
    if (kind == template_model::k编辑框) element.Let(QStringLiteral("Value"), Variant(QStringLiteral("ABC")));
    if (kind == template_model::k金额明细 || kind == template_model::k间隔框) {
      // An amount the boxes show whole (boxes refuse one with digits below their lowest box):
      // 345.67 down to 分, 345.6 down to 角, 345 down to 元.
      const int lowest = element.Get(QStringLiteral("min")).toLong();
      const QString amount = lowest >= 11 ? QStringLiteral("345.67") : lowest == 10 ? QStringLiteral("345.6") : QStringLiteral("345");
      element.Let(QStringLiteral("Value"), Variant(amount));
    }
    if (kind == template_model::k二维码) element.Let(QStringLiteral("Value"), Variant(QStringLiteral("票号123")));
    if (kind == template_model::k日期) element.Let(QStringLiteral("Value"), Variant(QStringLiteral("2024-03-01")));
    if (kind == template_model::k表格) element.Call(QStringLiteral("Refresh"));
  }

  // Values as the tests give them themselves.
  static void NoValues(const template_model::ElementRow&, automation::Object&) {}

  // `account`: the set the page's scripts and numbers read, if any.
  PrintRunHost(std::vector<template_model::ElementRow> rows, QString caption, const Fill& fill = StandardValues,
               data::Connection* account = nullptr)
      : rows_(std::move(rows)), caption_(std::move(caption)), account_(account) {
    template_controls::BuildOptions options;
    options.state = template_controls::BuildState::PrintRun;
    options.container = &window_;
    template_controls::BuildAll(rows_, options);
    for (const template_model::ElementRow& row : rows_)
      if (automation::Object* element = ElementControl(row.Name())) fill(row, *element);
  }
  const std::vector<template_model::ElementRow>& DetailRows() const override { return rows_; }
  void SetDetailRows(std::vector<template_model::ElementRow> rows) override { rows_ = std::move(rows); }
  automation::Object* ElementControl(const QString& element) override {
    return dynamic_cast<automation::Object*>(window_.findChild<QWidget*>(template_model::ControlName(element)));
  }
  QString TemplateCode() const override { return QString(); }
  QString Caption() const override { return caption_; }
  bool MyCode(const QString&, const QString&) override { return false; }
  data::Connection* Account() override { return account_; }

private:
  std::vector<template_model::ElementRow> rows_;
  QString caption_;
  data::Connection* account_;
  QWidget window_;
};

}  // namespace test_support
