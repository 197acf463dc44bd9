#include "manual/manualwindowprint.h"

#include "manual/manualprint.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace orvel::manual {

namespace {

PrintOutcome written(const QString &file, const QString &error)
{
    if (!error.isEmpty())
        return {false, ManualPrinting::tr("Не удалось записать файл «%1»: %2").arg(QDir::toNativeSeparators(file), error)};
    return {true, ManualPrinting::tr("Сохранено в «%1»").arg(QDir::toNativeSeparators(file))};
}

} // namespace

ManualPrinting::ManualPrinting()
    : chooser_([](QWidget *owner, const QString &suggested) {
          return QFileDialog::getSaveFileName(owner, tr("Сохранить в PDF"), suggested, tr("Документ PDF (*.pdf)"));
      })
{
}

bool ManualPrinting::printTo(const PaperSource &source, QPagedPaintDevice *device) const
{
    const auto copy = paperCopy(source.document, source.font);
    return printPages(copy.get(), device);
}

PrintOutcome ManualPrinting::exportPdf(const PaperSource &source, const QString &file) const
{
    const auto copy = paperCopy(source.document, source.font);
    return written(file, writePdf(copy.get(), file, source.title, pdfPageLayout()));
}

PrintOutcome ManualPrinting::print(const PaperSource &source, QPrinter *printer) const
{
    const QString file = printer->outputFileName();
    if (printer->outputFormat() == QPrinter::PdfFormat || !file.isEmpty()) {
        // Printing to a file is an export on the printer's pages: never
        // opened before it is checked, never left half written.
        const auto copy = paperCopy(source.document, source.font);
        return written(file, writePdf(copy.get(), file, source.title, printer->pageLayout()));
    }
    if (!printTo(source, printer) || printer->printerState() == QPrinter::Error)
        return {false, tr("Не удалось напечатать документ «%1»").arg(printer->printerName())};
    return {true, tr("Отправлено на печать")};
}

std::optional<PrintOutcome> ManualPrinting::printAsked(const PaperSource &source, QWidget *parent) const
{
    QPrinter printer(QPrinter::HighResolution);
    // The name the dialog proposes for printing to a file comes from this:
    // one that any file system takes.
    printer.setDocName(QFileInfo(pdfFileName(source.title)).completeBaseName());
    // The export's pages (A4, 15 mm margins) unless the dialog changes
    // them: printed and exported copies break their pages alike.
    printer.setPageLayout(pdfPageLayout());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(tr("Печать"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return print(source, &printer);
}

std::optional<PrintOutcome> ManualPrinting::exportAsked(const PaperSource &source, QWidget *parent) const
{
    const QString suggested = QDir(saveFolder()).filePath(pdfFileName(source.title));
    QString file = chooser_ ? chooser_(parent, suggested) : QString();
    if (file.isEmpty())
        return std::nullopt;
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    return exportPdf(source, file);
}

} // namespace orvel::manual
