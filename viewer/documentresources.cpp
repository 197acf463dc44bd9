// The pictures and style sheets of the document pane: checked before Qt sees
// the document, and served to Qt's reader when it asks for them.
//
// Every picture request gets a real image from the pane, a transparent pixel
// when the picture is refused, missing or undecodable: given anything else,
// Qt's image handler would open the raw name by itself, relative to the
// working folder, past every check here. Pictures held in the document
// (data: URLs) are decoded by the pane too, under the same limits and on the
// same worker as files. Style sheets are served only when the document links
// them; one a style sheet imports (@import) gets an empty answer.
#include "viewer/documentpane.h"

#include "viewer/documentnotes.h"
#include "viewer/regularfile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

using orvel::doc::HtmlProblem;
using orvel::doc::PathVerdict;
using orvel::doc::ResourceKind;
using orvel::ui::ReadResult;
using orvel::ui::ReadStatus;
using orvel::ui::notes::Reason;
using orvel::ui::notes::note;
using orvel::ui::notes::pathReason;
using orvel::ui::notes::sizeText;

std::uint64_t pixelsOf(QSize size)
{
    return static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height());
}

bool isDataUrl(const QString &reference)
{
    return reference.trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

// The bytes a data: URL holds ("data:[type][;base64],payload"); nothing when
// it is not one.
std::optional<QByteArray> dataUrlBytes(const QString &reference)
{
    const QString url = reference.trimmed();
    if (!isDataUrl(url))
        return std::nullopt;
    const qsizetype comma = url.indexOf(QLatin1Char(','));
    if (comma < 0)
        return std::nullopt;
    const QString header = url.mid(5, comma - 5);
    QString payload = url.mid(comma + 1);
    const qsizetype fragment = payload.indexOf(QLatin1Char('#'));
    if (fragment >= 0)
        payload.truncate(fragment);
    QByteArray bytes = QByteArray::fromPercentEncoding(payload.toUtf8());
    if (header.endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
        bytes.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; });
        bytes = QByteArray::fromBase64(bytes);
    }
    return bytes;
}

// The one key of a picture held in the document: the same bytes, however
// written, are unpacked once.
QString dataKey(const QByteArray &bytes)
{
    return QStringLiteral("data:") +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A data: URL as a note names it: its start only.
QString shownDataUrl(const QString &reference)
{
    const QString url = reference.trimmed();
    return url.size() <= 40 ? url : url.left(40) + QChar(0x2026);
}

// What the pane answers for a picture it does not show.
const QImage &blankPicture()
{
    static const QImage blank = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    return blank;
}

QSize pictureSize(const QByteArray &bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    return size.isValid() && reader.canRead() ? size : QSize();
}

} // namespace

// Every picture and style sheet the document names, before Qt sees any of
// it: a path that breaks the rule, or a file that is not a regular file in
// the folder or is over a limit, puts a note in place of the document, and
// so do the rules of the style blocks and linked style sheets together when
// Qt would try too many of them. A file is counted once however the document
// spells its path. A missing picture only leaves a gap; one that cannot be
// decoded (a WMF or EMF formula, say), or one a converted page names but the
// converter did not write, is listed in unshown.
QString DocumentPane::checkResources(const orvel::doc::HtmlScan &scan, QStringList &unshown)
{
    qint64 total = 0;
    std::uint64_t pixels = 0;
    std::size_t rules = scan.styleRules;
    QSet<QString> counted;
    sheets_.clear();
    for (std::size_t i = 0; i < scan.resources.size(); ++i) {
        const std::string &reference = scan.resources[i];
        const ResourceKind kind = scan.resourceKinds[i];
        QString shown = QString::fromStdString(reference);
        QString key;
        QByteArray data;
        const bool held = isDataUrl(shown);
        if (held) {
            // Held in the document itself: a style sheet so written is not
            // used; a picture is checked as a file is.
            const std::optional<QByteArray> bytes = dataUrlBytes(shown);
            shown = shownDataUrl(shown);
            if (kind == ResourceKind::StyleSheet || !bytes || bytes->isEmpty())
                continue;
            data = *bytes;
            key = dataKey(data);
        } else {
            const PathVerdict verdict = orvel::doc::checkResourcePath(reference);
            if (verdict != PathVerdict::Ok)
                return note(pathReason(verdict), path_, {shown}, kind);
            key = resourceKey(QString::fromStdString(orvel::doc::normalResourcePath(reference)));
        }
        if (counted.contains(key))
            continue;
        counted.insert(key);
        if (held) {
            // data holds it already
        } else if (converted_) {
            const auto it = images_.constFind(key);
            if (it == images_.constEnd()) {
                if (kind == ResourceKind::Picture)
                    unshown += shown;
                continue;
            }
            data = *it;
        } else {
            const auto limit = static_cast<qint64>(limits_.maxImageBytes);
            const ReadResult file = orvel::ui::readRegularFile(QDir(folder_).filePath(key), folder_, limit);
            switch (file.status) {
            case ReadStatus::Missing:
            case ReadStatus::Unreadable:
            case ReadStatus::Loop:
                continue;
            case ReadStatus::NotRegular:
                return note(Reason::PictureNotRegular, path_, {shown}, kind);
            case ReadStatus::Outside:
                return note(Reason::PictureOutside, path_, {shown}, kind);
            case ReadStatus::TooLarge:
                return note(Reason::PictureTooLarge, path_, {shown, sizeText(file.size), sizeText(limit)}, kind);
            case ReadStatus::Ok:
                break;
            }
            data = file.bytes;
        }
        total += data.size();
        if (total > static_cast<qint64>(limits_.maxImagesTotalBytes))
            return note(Reason::PicturesTooLarge, path_,
                        {shown, sizeText(static_cast<qint64>(limits_.maxImagesTotalBytes))}, kind);
        if (kind == ResourceKind::StyleSheet) {
            rules += orvel::doc::countStyleRules(std::string_view(data.constData(), static_cast<size_t>(data.size()))).rules;
            sheets_.insert(key);
            continue;
        }
        const QSize size = pictureSize(data);
        if (!size.isValid()) {
            unshown += shown;
            continue;
        }
        const QString millions = QString::number(static_cast<double>(limits_.maxImagePixels) / 1e6, 'f', 1);
        if (pixelsOf(size) > limits_.maxImagePixels)
            return note(Reason::PictureTooManyPixels, path_,
                        {shown, QString::number(size.width()), QString::number(size.height()), millions});
        pixels += pixelsOf(size);
        if (pixels > limits_.maxImagesTotalPixels)
            return note(Reason::PicturesTooManyPixels, path_,
                        {shown, QString::number(static_cast<double>(limits_.maxImagesTotalPixels) / 1e6, 'f', 1)});
    }
    const HtmlProblem style = orvel::doc::checkStyleWork(rules, scan.elements, limits_);
    if (style != HtmlProblem::None)
        return orvel::ui::notes::limitNote(path_, style, limits_);
    return {};
}

QVariant DocumentPane::loadResource(int type, const QUrl &name)
{
    if (type == QTextDocument::HtmlResource && name.adjusted(QUrl::RemoveFragment) == url_)
        return firstPage_.isEmpty() ? content_ : firstPage_;
    if (type == QTextDocument::ImageResource)
        return servePicture(name);
    // A style sheet refused is answered with empty data: an invalid answer
    // would make QTextDocument try to read the file by itself.
    const QByteArray refused;
    if (note_ || type != QTextDocument::StyleSheetResource)
        return refused;
    const QString relative = relativeName(name);
    if (relative.isEmpty())
        return refused;
    const QString key = resourceKey(relative);
    if (!sheets_.contains(key))
        return refused;
    const auto cached = served_.constFind(key);
    if (cached != served_.constEnd())
        return *cached;
    const QByteArray bytes = resourceBytes(key);
    served_[key] = bytes;
    return bytes;
}

// The path inside the document's folder that a name Qt asks for stands for
// (query and fragment cut off); empty when it leads anywhere else.
QString DocumentPane::relativeName(const QUrl &name) const
{
    if (name.isLocalFile()) {
        // Qt asks for a relative reference resolved against the document's
        // file: only a file below the document's folder is read.
        const QString base = QFileInfo(url_.toLocalFile()).absolutePath() + QLatin1Char('/');
        const QString local = QDir::cleanPath(name.toLocalFile());
        if (!local.startsWith(base))
            return {};
        const QString relative = local.mid(base.size());
        if (relative.startsWith(QLatin1String("../")) || relative == QLatin1String(".."))
            return {};
        return relative;
    }
    if (!orvel::ui::isLocalResource(name))
        return {};
    return name.path(QUrl::FullyDecoded);
}

// Always an image: the picture, a stand-in of its shown size while a large
// one is unpacked, or a transparent pixel.
QImage DocumentPane::servePicture(const QUrl &name)
{
    if (note_)
        return blankPicture();
    QString key;
    QByteArray bytes;
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0) {
        const std::optional<QByteArray> held = dataUrlBytes(name.toString(QUrl::FullyEncoded));
        if (!held || held->isEmpty())
            return blankPicture();
        bytes = *held;
        key = dataKey(bytes);
    } else {
        const QString relative = relativeName(name);
        if (relative.isEmpty())
            return blankPicture();
        key = resourceKey(relative);
    }
    askedFor_[key] += name;
    const auto cached = served_.constFind(key);
    if (cached != served_.constEnd())
        return cached->userType() == QMetaType::QImage ? cached->value<QImage>() : blankPicture();
    QVariant &answer = served_[key];
    answer = blankPicture();
    if (bytes.isEmpty())
        bytes = resourceBytes(key);
    if (bytes.isEmpty())
        return blankPicture();
    resourceBytes_ += bytes.size();
    if (resourceBytes_ > static_cast<qint64>(limits_.maxImagesTotalBytes))
        return blankPicture();
    // A picture wider than the pane is scaled down to the pane's width
    // here, once, so that neither layout nor painting ever handles the full
    // image again.
    const QSize size = pictureSize(bytes);
    if (!size.isValid() || pixelsOf(size) > limits_.maxImagePixels ||
        resourcePixels_ + pixelsOf(size) > limits_.maxImagesTotalPixels)
        return blankPicture();
    resourcePixels_ += pixelsOf(size);
    const int width = pictureWidth();
    QSize shown = size;
    if (size.width() > width)
        shown = QSize(width, std::max(1, static_cast<int>(qint64{size.height()} * width / size.width())));
    const QImage image = pictures_.decode(key, bytes, size, shown);
    if (image.isNull())
        return blankPicture();
    answer = image;
    return image;
}

// The bytes of a file of the document: a picture the converter wrote, or a
// regular file in the document's folder within the size limit; empty when
// there is none.
QByteArray DocumentPane::resourceBytes(const QString &key) const
{
    if (converted_)
        return images_.value(key);
    const auto limit = static_cast<qint64>(limits_.maxImageBytes);
    ReadResult file = orvel::ui::readRegularFile(QDir(folder_).filePath(key), folder_, limit);
    return file.status == ReadStatus::Ok ? std::move(file.bytes) : QByteArray();
}

// A large picture has been unpacked: it takes the place of its stand-in, of
// the same size, under every name Qt asked for it by.
void DocumentPane::pictureDecoded(const QString &key, const QImage &image)
{
    if (image.isNull())
        return;
    served_[key] = image;
    for (const QUrl &name : askedFor_.value(key))
        document()->addResource(QTextDocument::ImageResource, name, image);
    viewport()->update();
}

bool DocumentPane::isUnpackingPictures() const
{
    return pictures_.isBusy();
}
