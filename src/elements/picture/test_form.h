#pragma once
// Form1, a test window that times loading a picture from the web and turning a picture grey.
// Nothing in the program opens it.

#include <QWidget>

class QLabel;
class QPushButton;

namespace elements {

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // The picture both buttons load.
    QString PictureAddress = QStringLiteral("http://127.0.0.1/upload/image/haerbinyinxingzhipiao_lit.jpg");

    QLabel* Picture1() const { return picture1_; }
    QLabel* Picture2() const { return picture2_; }
    QLabel* Picture3() const { return picture3_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }

    // Load into Picture1, grey copy into Picture2, then a box with the milliseconds taken.
    void Command1_Click();
    // Load into Picture3, then a box with the milliseconds taken.
    void Command2_Click();

private:
    QLabel* picture1_;
    QLabel* picture2_;
    QLabel* picture3_;
    QPushButton* command1_;
    QPushButton* command2_;
};

} // namespace elements
