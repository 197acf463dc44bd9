// Printing and PDF export of the manual window's current document: the file
// chosen is checked before anything is opened, written whole or not at all,
// and a failure is shown in the error box.
#include "manual/manualwindow.h"

#include "manual/manualprint.h"
#include "viewer/documentpane.h"
#include "widgets/handlerguard.h"
#include "widgets/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTextDocument>

bool ManualWindow::printTo(QPagedPaintDevice *device)
{
    const auto copy = orvel::manual::paperCopy(currentPane()->document(), baseFont_);
    return orvel::manual::printPages(copy.get(), device);
}

bool ManualWindow::reportFailure(const QString &file, const QString &why)
{
    const QString message =
        tr("Не удалось записать файл «%1»: %2").arg(QDir::toNativeSeparators(file), why);
    setStatus(message, true);
    orvel::ui::showErrorBox(message);
    return false;
}

bool ManualWindow::exportPdf(const QString &file)
{
    ensureLoaded(currentDocument());
    const auto copy = orvel::manual::paperCopy(currentPane()->document(), baseFont_);
    const QString error = orvel::manual::writePdf(copy.get(), file, tabs_->tabText(currentDocument()),
                                                  orvel::manual::pdfPageLayout());
    if (!error.isEmpty())
        return reportFailure(file, error);
    setStatus(tr("Сохранено в «%1»").arg(QDir::toNativeSeparators(file)), false);
    return true;
}

bool ManualWindow::print(QPrinter *printer)
{
    ensureLoaded(currentDocument());
    const QString file = printer->outputFileName();
    if (printer->outputFormat() == QPrinter::PdfFormat || !file.isEmpty()) {
        // Printing to a file is an export on the printer's pages: never
        // opened before it is checked, never left half written.
        const auto copy = orvel::manual::paperCopy(currentPane()->document(), baseFont_);
        const QString error = orvel::manual::writePdf(copy.get(), file, tabs_->tabText(currentDocument()),
                                                      printer->pageLayout());
        if (!error.isEmpty())
            return reportFailure(file, error);
        setStatus(tr("Сохранено в «%1»").arg(QDir::toNativeSeparators(file)), false);
        return true;
    }
    if (!printTo(printer) || printer->printerState() == QPrinter::Error) {
        const QString message = tr("Не удалось напечатать документ «%1»").arg(printer->printerName());
        setStatus(message, true);
        orvel::ui::showErrorBox(message);
        return false;
    }
    setStatus(tr("Отправлено на печать"), false);
    return true;
}

void ManualWindow::setPdfFileChooser(FileChooser chooser)
{
    chooser_ = std::move(chooser);
}

void ManualWindow::printCurrent()
{
    QPrinter printer(QPrinter::HighResolution);
    // The name the dialog proposes for printing to a file comes from this:
    // one that any file system takes.
    printer.setDocName(QFileInfo(orvel::manual::pdfFileName(tabs_->tabText(currentDocument()))).completeBaseName());
    // The export's pages (A4, 15 mm margins) unless the dialog changes
    // them: printed and exported copies break their pages alike.
    printer.setPageLayout(orvel::manual::pdfPageLayout());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Печать"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    print(&printer);
}

void ManualWindow::exportCurrent()
{
    const QString suggested = QDir(orvel::manual::saveFolder())
                                  .filePath(orvel::manual::pdfFileName(tabs_->tabText(currentDocument())));
    QString file = chooser_ ? chooser_(this, suggested) : QString();
    if (file.isEmpty())
        return;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    exportPdf(file);
}
