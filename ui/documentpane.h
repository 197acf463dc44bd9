// Read-only pane that shows one document file, given by its full path.
#pragma once

#include <QTextBrowser>

class DocumentPane : public QTextBrowser {
    Q_OBJECT

public:
    explicit DocumentPane(QWidget *parent = nullptr);

    // Shows the file at path. A missing or unreadable file shows a note
    // naming the path instead; nothing is fetched from the network.
    void Navigate(const QString &path);

    QVariant loadResource(int type, const QUrl &name) override;
};
