// Printing and PDF export of the manual window's current document: the file
// chosen is checked before anything is opened and written whole or not at
// all. The window hands over the document and shows what came of it (on its
// status line, and a failure in the error box).
#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QPagedPaintDevice;
class QPrinter;
class QTextDocument;
class QWidget;

namespace orvel::manual {

// The document as it goes to paper.
struct PaperSource {
    const QTextDocument *document = nullptr;
    QFont font;    // the panes' font at 100 %
    QString title; // the document's title: it names the PDF
};

// What came of printing or exporting: the status line's text, and whether
// it is a failure.
struct PrintOutcome {
    bool ok = false;
    QString message;
};

class ManualPrinting {
    // Its texts are the manual window's.
    Q_DECLARE_TR_FUNCTIONS(ManualWindow)

public:
    // Chooses the PDF file for the export; an empty name cancels.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;

    // The export asks with a file dialog unless another chooser is set.
    ManualPrinting();
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

    // Prints at the document's own size (not zoomed), at reading size, dark
    // on white. False when the output could not be written.
    bool printTo(const PaperSource &source, QPagedPaintDevice *device) const;
    // Writes the document as a PDF (A4) to `file`: anything but a regular
    // file or a new name is refused, and the old file stays until the new
    // one is complete.
    PrintOutcome exportPdf(const PaperSource &source, const QString &file) const;
    // Prints on a printer as the print dialog set it up; printing to a file
    // writes it as exportPdf() does.
    PrintOutcome print(const PaperSource &source, QPrinter *printer) const;

    // The print dialog, then print(); nothing when it is cancelled.
    std::optional<PrintOutcome> printAsked(const PaperSource &source, QWidget *parent) const;
    // The file chooser, then exportPdf(); nothing when it is cancelled.
    std::optional<PrintOutcome> exportAsked(const PaperSource &source, QWidget *parent) const;

private:
    FileChooser chooser_;
};

} // namespace orvel::manual
