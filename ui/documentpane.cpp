#include "documentpane.h"

#include <QFileInfo>
#include <QUrl>

DocumentPane::DocumentPane(QWidget *parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void DocumentPane::Navigate(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        setHtml(QStringLiteral("<p style=\"color:#800000\">Документ не найден: %1</p>").arg(path.toHtmlEscaped()));
        return;
    }
    setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
}

QVariant DocumentPane::loadResource(int type, const QUrl &name)
{
    // Only local files: a document never makes the pane reach the network.
    if (!name.isLocalFile() && !name.isRelative())
        return {};
    return QTextBrowser::loadResource(type, name);
}
