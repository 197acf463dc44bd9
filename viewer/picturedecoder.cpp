#include "viewer/picturedecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QMetaObject>
#include <QPointer>

namespace orvel::ui {

QImage readPicture(const QByteArray &bytes, QSize size, QSize shown)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull() || shown == size)
        return image;
    // A quick halving first when the picture is far larger than shown: the
    // smooth pass then works on a quarter of the pixels or fewer.
    if (size.width() > 2 * shown.width() && size.height() > 2 * shown.height())
        image = image.scaled(shown * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

// Formats whose small pictures unpack in well under a frame's time.
bool quickFormat(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    return format == "png" || format == "jpeg" || format == "gif" || format == "bmp";
}

} // namespace

PictureDecoder::PictureDecoder(QObject *parent) : QObject(parent)
{
    // One at a time: the full image of only one picture is held at once.
    pool_.setMaxThreadCount(1);
}

PictureDecoder::~PictureDecoder()
{
    cancel();
    pool_.waitForDone();
}

QImage PictureDecoder::decode(const QString &key, const QByteArray &bytes, QSize size, QSize shown)
{
    const std::uint64_t pixels = static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
    if (pixels <= kInPlacePixels && inPlace_ + pixels <= kInPlaceBudget && quickFormat(bytes)) {
        inPlace_ += pixels;
        return readPicture(bytes, size, shown);
    }
    ++pending_;
    const int generation = generation_->load();
    const std::shared_ptr<std::atomic<int>> current = generation_;
    QPointer<PictureDecoder> self(this);
    pool_.start([this, self, current, generation, key, bytes, size, shown] {
        if (current->load() != generation)
            return;
        const QImage image = readPicture(bytes, size, shown);
        // Queued to the decoder's thread; dropped there when the decoder is
        // gone or the document changed meanwhile.
        QMetaObject::invokeMethod(
            this,
            [self, current, generation, key, image] {
                if (!self || current->load() != generation)
                    return;
                --self->pending_;
                emit self->decoded(key, image);
            },
            Qt::QueuedConnection);
    });
    QImage placeholder(shown, QImage::Format_ARGB32_Premultiplied);
    placeholder.fill(Qt::transparent);
    return placeholder;
}

void PictureDecoder::cancel()
{
    inPlace_ = 0;
    ++*generation_;
    pending_ = 0;
    pool_.clear();
}

bool PictureDecoder::isBusy() const
{
    return pending_ > 0;
}

} // namespace orvel::ui
