#include "elements/picture/test_form.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "elements/picture/net_picture.h"
#include "platform/ui/message_box.h"

namespace elements {

namespace {

QLabel* PictureBox(QWidget* parent, const QString& name)
{
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setMinimumSize(120, 90);
    box->setFrameShape(QFrame::Box);
    return box;
}

void Show(QLabel* box, const QImage& picture)
{
    box->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

} // namespace

Form1::Form1(QWidget* parent)
    : QWidget(parent),
      picture1_(PictureBox(this, "Picture1")),
      picture2_(PictureBox(this, "Picture2")),
      picture3_(PictureBox(this, "Picture3")),
      command1_(new QPushButton(QStringLiteral("Command1"), this)),
      command2_(new QPushButton(QStringLiteral("Command2"), this))
{
    setWindowTitle(QStringLiteral("Form1"));
    command1_->setObjectName("Command1");
    command2_->setObjectName("Command2");
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(picture1_);
    pictures->addWidget(picture2_);
    pictures->addWidget(picture3_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictures);
    layout->addLayout(buttons);
    connect(command1_, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(command2_, &QPushButton::clicked, this, &Form1::Command2_Click);
}

void Form1::Command1_Click()
{
    QElapsedTimer clock;
    clock.start();
    const QImage picture = LoadNetPicture(PictureAddress);
    Show(picture1_, picture);
    Show(picture2_, TurnBmp(picture));
    ui::MsgBox(QString::number(clock.elapsed()));
}

void Form1::Command2_Click()
{
    QElapsedTimer clock;
    clock.start();
    Show(picture3_, LoadNetPicture(PictureAddress));
    ui::MsgBox(QString::number(clock.elapsed()));
}

} // namespace elements
