// Whether a document pane answered every picture of its page with an image
// of its own: Qt opens a picture's name by itself only when the pane gives
// nothing, so an unanswered picture is one Qt may have read from anywhere.
// Shared by the hostile-document child and the documents fuzz target.
#pragma once

#include "viewer/documentpane.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>

namespace uitest {

inline bool everyPictureAnswered(DocumentPane &pane)
{
    QTextDocument *doc = pane.document();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            const QVariant answer = pane.loadResource(QTextDocument::ImageResource, doc->baseUrl().resolved(name));
            if (answer.userType() != QMetaType::QImage || answer.value<QImage>().isNull())
                return false;
        }
    }
    return true;
}

} // namespace uitest
