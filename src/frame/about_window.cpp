/*
 * Builds the about box in its constructor, with a banner, two text lines and a closing button. The
 * texts are read then, so a later change of server address shows only in a new box.
 */
#include "frame/about_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/program_version.h"
#include "platform/net/server_address.h"
#include "platform/ui/program_title.h"

namespace frame {

// The server the online library and the updater talk to: Server.ini's, or the maker's own.
QString MakerWebAddress() { return net::ServerAddress().toString(); }

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("关于") + ui::ProgramTitle());
  // The dialog is parent of its widgets and deletes them with itself, so the public pointers end
  // with it.
  auto* banner = new QLabel(ui::ProgramTitle(), this);
  banner->setAlignment(Qt::AlignCenter);
  banner->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold; color: white; background: #1c5180; padding: 16px;"));
  VersionLabel = new QLabel(QStringLiteral("版    本：  ") + ProgramNameAndVersion(), this);
  WebLabel = new QLabel(QStringLiteral("网    站：  ") + MakerWebAddress(), this);
  BtnExit = new QPushButton(QStringLiteral("退出"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(banner);
  layout->addWidget(VersionLabel);
  layout->addWidget(WebLabel);
  layout->addWidget(BtnExit, 0, Qt::AlignRight);
  // Ends a running exec() with Accepted, whereas Esc gives Rejected.
  connect(BtnExit, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace frame
