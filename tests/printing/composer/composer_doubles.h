#pragma once
// Stand-ins for the windows a composer works for: live controls with members by name, and a
// host that records what the composer asked of it.

#include <QHash>
#include <QStringList>
#include <map>
#include <memory>

#include "platform/automation/object.h"
#include "printing/composer/composer_host.h"

namespace composer_test {

class FakeControl : public automation::Object {
 public:
  QHash<QString, automation::Variant> members;
  mutable QStringList reads;
  automation::Variant Invoke(const QString& member, automation::InvokeKind kind,
                             std::span<automation::Variant> args) override {
    if (kind == automation::InvokeKind::PropertyGet && members.contains(member)) {
      reads << member;
      return members.value(member);
    }
    return automation::Object::Invoke(member, kind, args);
  }
};

class FakeHost : public printing::ComposerHost {
 public:
  std::vector<template_model::ElementRow> rows;
  std::map<QString, std::shared_ptr<FakeControl>> controls;
  QString code = QStringLiteral("Sub BeforePrint\nEnd Sub");
  QString caption = QStringLiteral("票据打印 - 支票");
  long page = 0;
  QStringList calls;           // MyCode procedures, CheckDate, AutoSave
  QStringList cancels;         // procedures that cancel
  bool requiredMissing = false;
  bool storedBillWindowOpen = false;
  QStringList controlLookups;

  const std::vector<template_model::ElementRow>& DetailRows() const override { return rows; }
  void SetDetailRows(std::vector<template_model::ElementRow> r) override { rows = std::move(r); }
  automation::Object* ElementControl(const QString& element) override {
    controlLookups << element;
    const auto found = controls.find(element);
    return found == controls.end() ? nullptr : found->second.get();
  }
  QString TemplateCode() const override { return code; }
  QString Caption() const override { return caption; }
  long PrtPageNO() const override { return page; }
  bool MyCode(const QString&, const QString& procedure) override {
    calls << procedure;
    return cancels.contains(procedure);
  }
  bool CheckDate() override {
    calls << QStringLiteral("CheckDate");
    return requiredMissing;
  }
  void AutoSaveAfterPrint() override { calls << QStringLiteral("AutoSave"); }
  data::Connection* Account() override { return nullptr; }
  bool StoredBillWindowOpen() const override { return storedBillWindowOpen; }

  // A printed row of a kind with its print box, colour and settings, and its control.
  template_model::ElementRow& AddRow(const QString& kind, const QString& name, double left, double top, double width,
                                     double height, const QHash<QString, automation::Variant>& settings = {});
  FakeControl& Control(const QString& name);
};

}  // namespace composer_test
