#pragma once
// The pictures of an online template's detail page, decoded without ever holding more than the
// page shows: each picture's header is read first, a wide one is decoded straight to the width of
// the view, one whose decoding would take more than a bound is not decoded at all, the decoder
// may allocate no more than was judged (whatever the header claimed), and the pictures of one
// page together stay within a budget. Decoding runs on a worker thread, one picture at a time, so
// that the window answers while a page of pictures loads, and a page closed meanwhile never
// waits for it.

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

namespace records {

// Decoded bytes all pictures of one page may take together.
inline constexpr qint64 kPagePictureBytes = 64LL * 1024 * 1024;
// The most memory the decoding of one picture may take, judged from its header.
inline constexpr qint64 kDecodingBytes = 128LL * 1024 * 1024;

struct DecodedPicture {
  QImage image;           // null when the picture is not shown
  bool tooLarge = false;  // not decoded for what it would take
};

// `bytes` decoded at most `widest` pixels wide (and never taller than four times that), charged
// to `budget`. Not decoded (tooLarge) when decoding would take more than kDecodingBytes or what
// is left of the budget (which is then left as it was), or when the picture holds more than its
// header declared; a null image when the bytes are no picture. Safe on any thread.
DecodedPicture DecodePicture(const QByteArray& bytes, int widest, qint64& budget);

// The picture shown in place of one too large to decode.
QImage TooLargePicture();

// Decodes the pictures of one page after another on a worker thread of its own and hands each
// back on the interface thread through Decoded. Starting another page drops what is still waiting
// for the last one, and a picture of a page that has been left is not handed back. Destroying the
// decoder waits for nothing: the picture being decoded is finished on the worker and dropped.
class OnlinePictureDecoder : public QObject {
  Q_OBJECT
 public:
  // What the worker does with each picture: DecodePicture (a test holds it to see what the window
  // does meanwhile).
  using Decoding = std::function<DecodedPicture(const QByteArray& bytes, int widest, qint64& budget)>;

  explicit OnlinePictureDecoder(QObject* parent = nullptr, Decoding decoding = DecodePicture);
  ~OnlinePictureDecoder() override;

  void StartPage();
  void Decode(const QUrl& url, const QByteArray& bytes, int widest);

 signals:
  void Decoded(const QUrl& url, const DecodedPicture& picture);

 private:
  // One page's pictures: what is left of its budget (touched by the worker only, one picture at
  // a time) and whether the page has been left.
  struct Page {
    qint64 budget = kPagePictureBytes;
    std::atomic<bool> left{false};
  };

  std::shared_ptr<Page> page_;
  Decoding decoding_;
};

}  // namespace records
