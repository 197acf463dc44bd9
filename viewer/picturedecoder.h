// Unpacks the pictures of a document at the size they are shown at. A small
// picture is unpacked at once; a large one (its full image costs more than a
// frame's time to unpack) is unpacked on a thread of its own, one at a time,
// and decoded() brings it back to the owner's thread. cancel() drops every
// result still to come, as when another document is shown.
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
};

// bytes unpacked as an image scaled to shown (a null image when they do not
// decode).
QImage readPicture(const QByteArray &bytes, QSize size, QSize shown);

} // namespace orvel::ui
