// The notes the document pane shows, in the program's language, in place of
// a document it cannot show, or above one it shows only in part: one row of
// text per reason, each naming the file and the limit or rule it broke.
#pragma once

#include "doccheck/documentpolicy.h"

#include <QString>
#include <QStringList>

namespace orvel::ui::notes {

// Why a note stands in place of a document.
enum class Reason {
    // The document file itself.
    Missing,
    Unreadable,
    Loop, // a link that leads back to itself
    NotRegular,
    Outside,
    TooLarge, // size, limit
    Empty,
    Docx,
    Rtf,
    Pdf,
    Binary,
    // Its HTML breaks a limit (the figure it broke).
    TooDeep,
    BlocksTooDeep,
    TablesTooDeep,
    TableTooLarge,
    ParagraphTooLong,
    TooManyResources,
    TooManyAnchors,
    TooManyLinks,
    TooManyFormats,
    TooManyBlocks,
    TooManyParagraphPictures,
    TooManyPictures,
    TooManyStyleRules,
    StyleTooComplex,
    TooManyMarks,
    RunTooLong,
    // One of its pictures or style sheets (the reference as written, then
    // any figures).
    PictureAbsolute,
    PictureParent,
    PictureHost,
    PictureScheme,
    PictureBadPath,
    PictureNotRegular,
    PictureOutside,
    PictureTooLarge,  // size, limit
    PicturesTooLarge, // limit of all pictures together
    PictureTooManyPixels, // width, height, millions of pixels allowed
    PicturesTooManyPixels, // millions of pixels allowed for all pictures
    // A Word 97-2003 file and its converter (the converter's name first).
    Converting,
    NoConverter,
    NoTemporaryFolder, // the temporary folder
    ConversionFailed,
    ConvertedEmpty,
    ConversionTimedOut, // converter, seconds
};

// The note for reason about the document at path, as a page of its own;
// details fill %2, %3... of its text (escaped for HTML here). A note about a
// style sheet names it as one.
QString note(Reason reason, const QString &path, const QStringList &details = {},
             orvel::doc::ResourceKind kind = orvel::doc::ResourceKind::Picture);

// A paragraph for the top of a document that shows, listing the pictures
// (as the document names them) that it cannot show.
QString missingPartsBanner(const QString &path, const QStringList &pictures);

// "2 МБ", "64 КБ", "100 байт".
QString sizeText(qint64 bytes);

// The note for a document whose HTML broke a limit.
QString limitNote(const QString &path, orvel::doc::HtmlProblem problem, const orvel::doc::Limits &limits);

// The reason a picture path is refused for.
Reason pathReason(orvel::doc::PathVerdict verdict);

} // namespace orvel::ui::notes
