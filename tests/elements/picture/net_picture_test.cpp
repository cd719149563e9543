#include <gtest/gtest.h>

#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>

#include "elements/picture/net_picture.h"
#include "elements/picture/test_form.h"
#include "platform/ui/scripted_replies.h"
#include "test_pictures.h"

using namespace elements;

namespace {

// A one-route HTTP server on 127.0.0.1: GET /picture.png gives `body`, anything else 404.
// With `silent` it accepts connections and never answers.
class LocalServer {
public:
    explicit LocalServer(QByteArray body, bool silent = false) : body_(std::move(body)), silent_(silent)
    {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
        });
        server_.listen(QHostAddress::LocalHost);
    }
    QString Url(const QString& path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path);
    }
    bool Listening() const { return server_.isListening(); }

private:
    void Answer(QTcpSocket* socket)
    {
        request_ += socket->readAll();
        if (silent_ || !request_.contains("\r\n\r\n"))
            return;
        const bool found = request_.startsWith("GET /picture.png ");
        const QByteArray body = found ? body_ : QByteArray("not here");
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                      QByteArray("Content-Type: image/png\r\nConnection: close\r\nContent-Length: ") +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
        request_.clear();
    }

    QTcpServer server_;
    QByteArray body_;
    QByteArray request_;
    bool silent_;
};

} // namespace

TEST(NetPicture, FetchesAPictureOverHttp)
{
    LocalServer server(test_pictures::Encoded(test_pictures::Solid(24, 18, Qt::red), "PNG"));
    ASSERT_TRUE(server.Listening());
    const QImage picture = LoadNetPicture(server.Url("/picture.png"));
    ASSERT_EQ(picture.size(), QSize(24, 18));
    EXPECT_EQ(QColor(picture.pixel(3, 3)), QColor(Qt::red));
}

TEST(NetPicture, FailuresGiveNoPicture)
{
    LocalServer notAPicture(QByteArray("plain text, not a picture"));
    EXPECT_TRUE(LoadNetPicture(notAPicture.Url("/picture.png")).isNull());
    EXPECT_TRUE(LoadNetPicture(notAPicture.Url("/missing.png")).isNull()); // 404
    LocalServer silent(QByteArray(), true);
    EXPECT_TRUE(LoadNetPicture(silent.Url("/picture.png"), 300).isNull()); // no answer: given up
    EXPECT_TRUE(LoadNetPicture("http://127.0.0.1:1/picture.png").isNull()); // refused
}

TEST(NetPicture, FilePathsAndFileUrls)
{
    QTemporaryDir folder;
    const QString path = test_pictures::Save(test_pictures::Solid(8, 6, Qt::blue), folder.path(), "p.bmp");
    EXPECT_EQ(LoadNetPicture(path).size(), QSize(8, 6));
    EXPECT_EQ(LoadNetPicture(QUrl::fromLocalFile(path).toString()).size(), QSize(8, 6));
    EXPECT_TRUE(LoadNetPicture(folder.path() + "/none.jpg").isNull());
}

TEST(NetPicture, GreyByTheLuminanceWeights)
{
    QImage colours(5, 1, QImage::Format_ARGB32);
    colours.setPixel(0, 0, qRgba(255, 0, 0, 255));
    colours.setPixel(1, 0, qRgba(0, 255, 0, 255));
    colours.setPixel(2, 0, qRgba(0, 0, 255, 255));
    colours.setPixel(3, 0, qRgba(255, 255, 255, 255));
    colours.setPixel(4, 0, qRgba(10, 20, 30, 128));
    const QImage grey = TurnBmp(colours);
    ASSERT_EQ(grey.size(), colours.size());
    const int expected[5] = {76, 150, 29, 255, 18}; // 0.299 R + 0.587 G + 0.114 B, rounded
    for (int x = 0; x < 5; ++x) {
        const QRgb p = grey.pixel(x, 0);
        EXPECT_EQ(qRed(p), expected[x]) << x;
        EXPECT_EQ(qGreen(p), expected[x]) << x;
        EXPECT_EQ(qBlue(p), expected[x]) << x; // every column, the last one too
    }
    EXPECT_EQ(qAlpha(grey.pixel(4, 0)), 128);
    EXPECT_TRUE(TurnBmp(QImage()).isNull());
}

TEST(NetPicture, TestWindowTimesBothButtons)
{
    LocalServer server(test_pictures::Encoded(test_pictures::Quartered(40, 30), "PNG"));
    Form1 form;
    EXPECT_EQ(form.windowTitle(), "Form1");
    EXPECT_EQ(form.Command1()->text(), "Command1");
    form.PictureAddress = server.Url("/picture.png");
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    replies.Push(ui::vbOK);
    form.Command1()->click();
    ASSERT_FALSE(form.Picture1()->pixmap().isNull());
    const QImage grey = form.Picture2()->pixmap().toImage();
    ASSERT_EQ(grey.size(), QSize(40, 30));
    EXPECT_EQ(qRed(grey.pixel(5, 5)), 76); // the red quarter, in grey
    form.Command2()->click();
    EXPECT_EQ(form.Picture3()->pixmap().size(), QSize(40, 30));
    ASSERT_EQ(replies.Requests().size(), 2);
    bool number = false;
    replies.Requests()[0].prompt.toInt(&number);
    EXPECT_TRUE(number) << replies.Requests()[0].prompt.toStdString();
    EXPECT_TRUE(replies.Failures().isEmpty());
}
