#pragma once
// Frm票据打印_在线模板 ("云端在线模板"): searches the maker's online template library for
// FindText, lists what it finds, shows a template's detail page, and downloads a template's
// archive into a temporary folder of its own, unpacks it and imports it into the folder the
// main window has selected (through the library's one import).

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "platform/net/http_get.h"
#include "records/online_result_page.h"

class QLabel;
class QPushButton;

namespace data {
class Connection;
}
namespace ui {
class SpreadGrid;
}

namespace records {

class OnlinePageView;

inline constexpr int kDownloadColour = 0xC08000;  // RGB(0, 128, 192) as an OLE colour
inline constexpr int kUpdateColour = 65280;       // pure green
inline constexpr int kClickedColour = 255;        // red

// No Q_OBJECT: moc does not take the class's name; connections go to member functions directly.
class Frm票据打印_在线模板 : public QDialog {
 public:
  explicit Frm票据打印_在线模板(QWidget* parent = nullptr);
  ~Frm票据打印_在线模板() override;

  QString FindText;
  QString ResultText;
  // The folder (票据种类) the imported template goes into: the main window's selected tab.
  QString Folder;

  // Imports one template file into Folder; true on success, with ResultText its name. `declined`
  // is set when the user answered 否 to replacing the template of the same name; `trustNotice` to
  // what the end of the import says of a template whose scripts wait to be trusted (TrustNotice).
  bool ImportFile(const QString& FileName, bool* declined = nullptr, QString* trustNotice = nullptr);
  void SearchTemplates();
  // Appends the templates of a result page to the list, each marked 下载, or 更新 when the
  // account set has a template of its name.
  void ShowTemplates(const std::vector<OnlineTemplate>& found);

  ui::SpreadGrid* fpSpread1;
  OnlinePageView* WebBrowser1;
  QLabel* Label1;
  QPushButton* BtnOK;
  QPushButton* BtnCancel;

  // The time-outs and bounds of the search and of downloads (a test shortens the time-out).
  net::HttpLimits Limits;
  bool Searching() const { return inet1_.StillExecuting(); }
  bool Downloading() const { return inet2_.StillExecuting(); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Form_Load();
  void ParseResultPage(const net::HttpResult& result);
  void fpSpread1_Click(int col, int row);
  void ShowDetail(const QString& name);
  void StartDownload(int row);
  void DownloadProgress(qint64 received, qint64 total);
  void DownloadTemplate(const net::HttpResult& result);
  void BtnCancel_Click();
  void SetDownloadCell(const QString& text);

  std::shared_ptr<data::Connection> connection_;
  net::HttpGet inet1_;
  net::HttpGet inet2_;
  QTemporaryDir scratch_;  // Tmp.rar and Tmp.T16
  QFile archive_;
  int downloadRow_ = 0;
  bool loaded_ = false;
};

// Shows the dialog modally for `findText`, importing into `folder`; the name it imported
// (ResultText), or empty.
QString ShowOnlineTemplates(QWidget* parent, const QString& findText, const QString& folder);

// Sets the main window's opener of the online library.
void RegisterOnlineTemplates();

}  // namespace records
