#pragma once
// FrmAbout, the about box of the Help menu: the product version and the maker's web address.

#include <QDialog>

class QLabel;
class QPushButton;

namespace frame {

// The maker's web address, behind "Tavrix官网" and in the about box: the server of Server.ini.
QString MakerWebAddress();

class FrmAbout : public QDialog {
 public:
  explicit FrmAbout(QWidget* parent = nullptr);

  QLabel* VersionLabel;
  QLabel* WebLabel;
  QPushButton* BtnExit;
};

}  // namespace frame
