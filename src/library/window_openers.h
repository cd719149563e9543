#pragma once
// The windows of later parts of the program that the main window opens. Each opener is set by
// the library that builds its window, at start-up; until then the command that would open it
// runs its checks and stops there. Windows shown modally report whether the user confirmed.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace library {

struct WindowOpeners {
  // Modeless windows: the caption (also written to the frame's LoadCaption first).
  std::function<void(const QString& caption)> billEntry;      // Frm票据打印_票据打印, "票据打印 - " + template
  std::function<void(const QString& caption)> designer;       // Frm票据打印_票据设计, "票据设计 - " + template
  // Frm票据打印_票据查询: caption "票据查询 - t", "批量套打 - t", "票据管理 - t" or "多票联查"; FilterStr empty.
  std::function<void(const QString& caption)> storedBills;
  std::function<void(const QString& caption)> cashierBook;    // Frm出纳管理_账表
  // The stored-bill window's commands that other windows serve (打印, 预览, 页面, 导入, 导出,
  // 连续套打, 票据汇总, 号码登记, the status marks and the table transfers), run after the
  // command's right was granted; `window` is the stored-bill window.
  std::function<void(const QString& caption, QWidget* window)> storedBillCommand;

  // Modal windows; true when the user confirmed (ResultDlg / DialogResult).
  std::function<bool()> multiTemplateLookup;                  // Frm票据打印_多票联查
  // Frm票据打印_资料表 for editing rows (RowNoEdit False): the tab of SelTab is selected when it
  // opens; no SelTab keeps the one the window selected last.
  std::function<void(const std::optional<QString>& selTab)> dataTables;
  std::function<bool(const QString& caption)> linkedScheme;   // Frm票据打印_关联方案, "关联方案 - " + template; DialogResult
  // Frm票据管理_票据登记, "票据登记 - " + template (the template is taken from this caption); DialogResult.
  std::function<bool(const QString& caption)> billRegistration;
  // Frm票据打印_重排票夹 in folder mode; true with the folder selected in its list.
  std::function<bool(QString& selectedFolder)> folderOrder;
  std::function<void()> statusColours;                        // Frm票据管理_状态属性
  std::function<void(const QString& table)> basicData;        // Frm公共_基础资料: "凭证字" or "结算方式"
  // Frm出纳管理_账表过滤 and its kin for a report or book caption; true when confirmed.
  std::function<bool(const QString& caption)> cashierFilter;
  std::function<void()> cashCount;                            // Frm出纳管理_现金盘点
  std::function<bool()> reconciliationFilter;                 // Frm出纳管理_对账过滤
  std::function<void()> reconciliation;                       // Frm出纳管理_银行对账 (modeless)
  std::function<void()> periodClosing;                        // Frm出纳管理_出纳结账
  std::function<void()> printSchemes;                         // Frm系统管理_打印方案
  // Frm票据打印_模板属性 for a new template ("新建票据 - " + name in the current folder); true when saved.
  std::function<bool(const QString& caption, const QString& folder)> templateProperties;
  // Frm票据管理_票据账户: "新建票据账户", or "修改票据账户" with Cell1 the template; true when saved.
  std::function<bool(const QString& caption, const QString& templateName)> billAccount;
  // Frm票据打印_在线模板 with FindText; the name of the template it imported (ResultText), or empty.
  std::function<QString(const QString& findText, const QString& folder)> onlineTemplates;
};

// The openers every main window uses.
WindowOpeners& Openers();

}  // namespace library
