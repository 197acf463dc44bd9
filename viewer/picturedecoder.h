// Unpacks the pictures of a document at the size they are shown at. A small
// PNG, JPEG, GIF or BMP picture is unpacked at once, as long as the pictures
// so unpacked since the last cancel() stay within a few frames' time; any
// other (a large one, one of a slow format such as XPM, one past that
// budget) is unpacked on a thread of its own, one at a time, and decoded()
// brings it back to the owner's thread. cancel() drops every result still
// to come, as when another document is shown.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <memory>

namespace orvel::ui {

class PictureDecoder : public QObject {
    Q_OBJECT

public:
    // Pictures up to this many pixels are unpacked at once.
    static constexpr std::uint64_t kInPlacePixels = 1024 * 1024;
    // All the pictures unpacked at once for one document.
    static constexpr std::uint64_t kInPlaceBudget = 4 * 1024 * 1024;

    explicit PictureDecoder(QObject *parent = nullptr);
    // Waits for the picture being unpacked, if any; no result follows.
    ~PictureDecoder() override;

    // The picture in bytes (of full size `size`) scaled to `shown`: at once
    // for a small one. For a large one, returns a transparent image of the
    // shown size to lay out in its place, and decoded(key, image) follows.
    QImage decode(const QString &key, const QByteArray &bytes, QSize size, QSize shown);

    // Drops the results of every picture started so far.
    void cancel();

    // True while a picture started since the last cancel() is unpacked.
    bool isBusy() const;

signals:
    void decoded(const QString &key, const QImage &image);

private:
    QThreadPool pool_;
    std::shared_ptr<std::atomic<int>> generation_ = std::make_shared<std::atomic<int>>(0);
    int pending_ = 0;
    std::uint64_t inPlace_ = 0; // pixels unpacked at once since cancel()
};

// bytes unpacked as an image scaled to shown (a null image when they do not
// decode).
QImage readPicture(const QByteArray &bytes, QSize size, QSize shown);

} // namespace orvel::ui
