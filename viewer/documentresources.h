// The pictures and style sheets of a document the pane shows: checked
// before Qt sees the document, and served to Qt's reader when it asks for
// them.
//
// Every picture request gets a real image, a transparent pixel when the
// picture is refused, missing or undecodable: given anything else, Qt's image
// handler would open the raw name by itself, relative to the working folder,
// past every check here. Pictures held in the document (data: URLs) are
// decoded too, under the same limits and on the same worker as files. Style
// sheets are served only when the document links them; one a style sheet
// imports (@import) gets an empty answer.
#pragma once

#include "doccheck/documentpolicy.h"
#include "viewer/picturedecoder.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <functional>

namespace orvel::ui {

// True when name, as a document refers to a picture or style sheet, is a
// relative path inside the document's folder: no scheme, no host, no
// absolute path, no "..", both as written and as the decoded path the pane
// opens. Looks at the name only; whether the file it names is a regular
// file inside the folder is for the reader to tell.
bool isLocalResource(const QUrl &name);

class DocumentResources : public QObject {
    Q_OBJECT

public:
    // `pictureWidth` gives the widest a picture is held at: a wider one is
    // scaled to it once, when it is read.
    explicit DocumentResources(std::function<int()> pictureWidth, QObject *parent = nullptr);

    void setLimits(const orvel::doc::Limits &limits) { limits_ = limits; }

    // Another document, the file at `path` (its URL `url`): everything kept
    // for the last one is dropped, and pictures still being unpacked for it
    // never arrive.
    void reset(const QString &path, const QUrl &url);
    // The canonical folder of the document, where its files are read.
    void setFolder(const QString &folder) { folder_ = folder; }
    // The document comes from the converter: its pictures are the ones the
    // converter wrote, by file name.
    void setConverted(QHash<QString, QByteArray> images);

    // Every picture and style sheet `scan` names, checked: a note to show in
    // place of the document when one breaks a rule or a limit, else empty.
    // Pictures that cannot be shown are added to `unshown`.
    QString check(const orvel::doc::HtmlScan &scan, QStringList &unshown);

    // Qt's request for a resource of the type (QTextDocument's) by `name`:
    // a picture is always an image, a style sheet the document links its
    // bytes, anything else empty data.
    QVariant serve(int type, const QUrl &name);
    // The answer to every request while a note stands in place of the
    // document.
    static QVariant refused(int type);

    // True while a large picture is unpacked in the background.
    bool isUnpacking() const;

signals:
    // A large picture has been unpacked: it takes the place of its
    // stand-in, of the same size, under every name Qt asked for it by.
    void pictureReady(const QList<QUrl> &names, const QImage &image);

private:
    QString resourceKey(const QString &decodedPath) const;
    QString relativeName(const QUrl &name) const;
    QImage servePicture(const QUrl &name);
    QByteArray serveStyleSheet(const QUrl &name);
    QByteArray resourceBytes(const QString &key) const;
    void pictureDecoded(const QString &key, const QImage &image);

    std::function<int()> pictureWidth_;
    orvel::doc::Limits limits_;
    QString path_;
    QUrl url_;
    QString folder_;                       // canonical folder of the document
    QHash<QString, QByteArray> images_;    // pictures of a converted document, by file name
    bool converted_ = false;               // the page comes from the converter
    qint64 servedBytes_ = 0;               // bytes of pictures and style sheets served so far
    std::uint64_t servedPixels_ = 0;       // pixels of the pictures unpacked so far
    QHash<QString, QVariant> served_;      // what serve answered, by file
    QHash<QString, QList<QUrl>> askedFor_; // the names Qt asked for each picture by
    QSet<QString> sheets_;                 // style sheets the document links, checked
    PictureDecoder pictures_;
};

} // namespace orvel::ui
