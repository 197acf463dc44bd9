#include "report/reportwriter.h"

#include "core/axis.h"
#include "pdfmeta/xmp.h"
#include "record/reportrecord.h"
#include "report/reportstrings.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRawFont>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace orvel::ui {

namespace {

QFont serifFont(qreal points)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    // Unhinted outlines: the PDF is scaled anyway, and hinting every glyph
    // at the writer's resolution costs more than the rest of the layout.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QList<int> convolutionValues(const std::optional<orvel::ConvolutionRun> &run)
{
    QList<int> values;
    if (run) {
        for (std::int32_t k = 0; k < run->n; ++k)
            values << run->convY[static_cast<std::size_t>(k)];
    }
    return values;
}

// The convolution graph as the graph window shows it: a red bar for each
// value and a black dotted line through the tops.
void drawGraph(QPainter *p, const QRectF &rect, const QList<int> &values)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const qreal unit = rect.height() / 100.0; // one hundredth of the figure's height

    // The window's value axis: 0 up to the largest value plus 2, ticks at
    // multiples of the same round step. Values below 0 leave the plot, as
    // they leave the window's.
    const qint64 top = static_cast<qint64>(
        orvel::graphTop(std::span<const std::int32_t>(values.constData(), static_cast<std::size_t>(values.size()))));
    const qint64 lo = 0, hi = std::max<qint64>(top, 1);

    const QFont font = serifFont(8);
    p->setFont(font);
    const QFontMetricsF fm(font, p->device());
    const qreal labelWidth =
        std::max(fm.horizontalAdvance(QString::number(lo)), fm.horizontalAdvance(QString::number(hi)));
    const qreal left = rect.left() + labelWidth + 4 * unit;
    const QRectF plot(left, rect.top() + 4 * unit, rect.right() - left - 2 * unit,
                      rect.height() - 8 * unit - fm.height());
    // As many ticks as labels with their own height of space between them.
    const int maxTicks = std::max(1, static_cast<int>(plot.height() / (2 * fm.height())));
    const qint64 step = static_cast<qint64>(orvel::tickStep(static_cast<double>(top), maxTicks));
    const auto yOf = [&](qint64 v) {
        return plot.bottom() - (static_cast<double>(v - lo) / static_cast<double>(hi - lo)) * plot.height();
    };
    const qreal slot = plot.width() / static_cast<qreal>(values.size());
    const auto xOf = [&](int k) { return plot.left() + slot * (k + 0.5); };

    // Grid lines and value ticks.
    QPen grid(QColor(200, 200, 200));
    grid.setWidthF(0.5 * unit);
    // A collapsed range 0..0 has no scale: the window shows no labels or grid.
    for (qint64 v = lo; top > 0 && v <= top; v += step) {
        p->setPen(grid);
        p->drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
        p->setPen(Qt::black);
        const QString text = QString::number(v);
        p->drawText(QPointF(plot.left() - 2 * unit - fm.horizontalAdvance(text), yOf(v) + fm.ascent() / 2.5), text);
    }
    // Bars from the zero line and the dotted line through their tops, cut at
    // the plot's edges; the index below each bar.
    const qreal zero = yOf(0);
    p->save();
    p->setClipRect(plot);
    for (int k = 0; k < values.size(); ++k) {
        const qreal y = yOf(values[k]);
        const qreal w = std::max(slot * 0.1, unit);
        p->fillRect(QRectF(xOf(k) - w / 2, std::min(y, zero), w, std::abs(zero - y)), QColor(Qt::red));
    }
    QPen dotted(Qt::black);
    dotted.setStyle(Qt::DotLine);
    dotted.setWidthF(0.6 * unit);
    p->setPen(dotted);
    QPainterPath line;
    for (int k = 0; k < values.size(); ++k) {
        const QPointF pt(xOf(k), yOf(values[k]));
        if (k == 0)
            line.moveTo(pt);
        else
            line.lineTo(pt);
    }
    p->drawPath(line);
    p->restore();
    p->setPen(Qt::black);
    for (int k = 0; k < values.size(); ++k) {
        const QString label = QString::number(k);
        p->drawText(QPointF(xOf(k) - fm.horizontalAdvance(label) / 2, plot.bottom() + 2 * unit + fm.ascent()), label);
    }
    // Axes.
    QPen axis(Qt::black);
    axis.setWidthF(0.5 * unit);
    p->setPen(axis);
    p->drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
    p->drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
    p->restore();
}

// A full matrix as a grid of cells with the row and column numbers in grey
// headings. Laid out here rather than as an HTML table: a text table of up to
// 17 x 17 cells takes most of the time of the whole report.
struct MatrixLayout {
    QFont font;
    QFont captionFont;
    qreal captionWidth = 0, captionHeight = 0;
    qreal cellWidth = 0, cellHeight = 0;
    int cells = 0; // per side, headings included
    QSizeF size() const
    {
        return {std::max(cells * cellWidth + 1, captionWidth), captionHeight + cells * cellHeight + 1};
    }
};

MatrixLayout matrixLayout(const orvel::IntMatrix &m, const QString &caption, QPaintDevice *device)
{
    MatrixLayout l;
    l.font = serifFont(m.size() > 8 ? 8 : 10);
    const QFontMetricsF fm(l.font, device);
    qreal widest = fm.horizontalAdvance(QString::number(m.size()));
    for (const orvel::IntRow &row : m) {
        for (std::int32_t v : row)
            widest = std::max(widest, fm.horizontalAdvance(QString::number(v)));
    }
    l.cellWidth = widest + fm.averageCharWidth() * 1.2;
    l.cellHeight = fm.height() * 1.3;
    l.cells = static_cast<int>(m.size()) + 1;
    l.captionFont = serifFont(11);
    l.captionFont.setBold(true);
    const QFontMetricsF captionMetrics(l.captionFont, device);
    l.captionWidth = captionMetrics.horizontalAdvance(caption);
    l.captionHeight = captionMetrics.height() * 1.6;
    return l;
}

void drawMatrix(QPainter *p, const QRectF &figure, const QString &caption, const orvel::IntMatrix &m)
{
    const MatrixLayout l = matrixLayout(m, caption, p->device());
    p->save();
    p->setFont(l.captionFont);
    p->setPen(Qt::black);
    p->drawText(QRectF(figure.topLeft(), QSizeF(l.captionWidth + 1, l.captionHeight)),
                Qt::AlignLeft | Qt::AlignTop, caption);
    const QRectF rect = figure.adjusted(0, l.captionHeight, 0, 0);
    p->setFont(l.font);
    const QFontMetricsF fm(l.font, p->device());
    const qreal pad = fm.averageCharWidth() * 0.6;
    const auto cell = [&](int c, int r) {
        return QRectF(rect.left() + c * l.cellWidth, rect.top() + r * l.cellHeight, l.cellWidth, l.cellHeight);
    };
    p->fillRect(QRectF(rect.topLeft(), QSizeF(l.cells * l.cellWidth, l.cellHeight)), QColor(0xe8, 0xe8, 0xe8));
    p->fillRect(QRectF(rect.topLeft(), QSizeF(l.cellWidth, l.cells * l.cellHeight)), QColor(0xe8, 0xe8, 0xe8));
    QPen pen(QColor(120, 120, 120));
    pen.setWidthF(fm.height() / 25);
    p->setPen(pen);
    for (int i = 0; i <= l.cells; ++i) {
        p->drawLine(QPointF(rect.left(), rect.top() + i * l.cellHeight),
                    QPointF(rect.left() + l.cells * l.cellWidth, rect.top() + i * l.cellHeight));
        p->drawLine(QPointF(rect.left() + i * l.cellWidth, rect.top()),
                    QPointF(rect.left() + i * l.cellWidth, rect.top() + l.cells * l.cellHeight));
    }
    // Row by row, so that the text copied from the PDF reads as the matrix.
    p->setPen(Qt::black);
    QFont bold = l.font;
    bold.setBold(true);
    p->setFont(bold);
    for (int i = 1; i < l.cells; ++i)
        p->drawText(cell(i, 0), Qt::AlignCenter, QString::number(i - 1));
    for (std::size_t r = 0; r < m.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        p->setFont(bold);
        p->drawText(cell(0, row), Qt::AlignCenter, QString::number(r));
        p->setFont(l.font);
        for (std::size_t c = 0; c < m[r].size(); ++c) {
            p->drawText(cell(static_cast<int>(c) + 1, row).adjusted(pad, 0, -pad, 0),
                        Qt::AlignRight | Qt::AlignVCenter, QString::number(m[r][c]));
        }
    }
    p->restore();
}

// The report's figures, found by the address of the image they stand for.
// The report holds no other pictures, so this handler takes the place of
// the document's image handler.
class FigureHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    FigureHandler(const orvel::LabRecord &record, orvel::Language lang)
        : lang_(lang), automatic_(convolutionValues(record.run(orvel::ConvMode::Automatic))),
          two_(convolutionValues(record.run(orvel::ConvMode::TwoSequences))),
          forward_(orvel::reportMatrix(record, false)), negative_(orvel::reportMatrix(record, true))
    {
    }

    QSizeF intrinsicSize(QTextDocument *doc, int, const QTextFormat &format) override
    {
        const QString name = format.toImageFormat().name();
        if (const QList<int> *values = graph(name)) {
            if (values->isEmpty())
                return {};
            const qreal w = doc->pageSize().width() * 0.75;
            return {w, w * 0.24};
        }
        if (const orvel::IntMatrix *m = matrix(name)) {
            if (m->empty())
                return {};
            return matrixLayout(*m, caption(m), doc->documentLayout()->paintDevice()).size();
        }
        return {};
    }

    void drawObject(QPainter *p, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        const QString name = format.toImageFormat().name();
        if (const QList<int> *values = graph(name); values && !values->isEmpty()) {
            drawGraph(p, rect, *values);
            ++graphs;
        } else if (const orvel::IntMatrix *m = matrix(name); m && !m->empty()) {
            drawMatrix(p, rect, caption(m), *m);
            ++matrices;
        }
    }

    int graphs = 0;
    int matrices = 0;

private:
    const QList<int> *graph(const QString &name) const
    {
        if (name == QLatin1String(orvel::kGraphAutomaticUrl))
            return &automatic_;
        if (name == QLatin1String(orvel::kGraphTwoSequencesUrl))
            return &two_;
        return nullptr;
    }
    QString caption(const orvel::IntMatrix *m) const
    {
        const std::string_view text = orvel::reportString(
            m == &forward_ ? orvel::ReportString::ForwardMatrixTitle : orvel::ReportString::NegativeMatrixTitle, lang_);
        return QString::fromUtf8(text);
    }
    const orvel::IntMatrix *matrix(const QString &name) const
    {
        if (name == QLatin1String(orvel::kForwardMatrixUrl))
            return &forward_;
        if (name == QLatin1String(orvel::kNegativeMatrixUrl))
            return &negative_;
        return nullptr;
    }

    orvel::Language lang_;
    QList<int> automatic_, two_;
    orvel::IntMatrix forward_, negative_;
};

// Dark text on white paper whatever the screen's palette: the colours the
// document would otherwise take from the application.
QPalette paperPalette()
{
    QPalette p;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, Qt::black);
        p.setColor(group, QPalette::WindowText, Qt::black);
        p.setColor(group, QPalette::ButtonText, Qt::black);
        p.setColor(group, QPalette::Base, Qt::white);
        p.setColor(group, QPalette::Window, Qt::white);
        p.setColor(group, QPalette::Link, QColor(0, 0, 0xcc));
        p.setColor(group, QPalette::LinkVisited, QColor(0x55, 0, 0x88));
        p.setColor(group, QPalette::Highlight, Qt::white);
        p.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    return p;
}

const QString kPaperStyle = QStringLiteral("body { color: #000000; background-color: #ffffff; }");

} // namespace

QString printableText(const QString &text, const QFont &font)
{
    const QRawFont own = QRawFont::fromFont(font);
    const QFontMetricsF withFallbacks(font);
    QString out;
    out.reserve(text.size());
    for (const char32_t cp : text.toUcs4()) {
        const auto category = QChar::category(cp);
        const bool symbolOrFormat = (category >= QChar::Symbol_Math && category <= QChar::Symbol_Other)
                                    || category == QChar::Other_Format
                                    || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF);
        // Letters of another script may come from a fallback face (a name
        // in Arabic stays); symbols only from the report's own face.
        // Controls and white space are the text cleaner's business (a line
        // break between two names becomes a space there).
        const bool keep = cp < 0x20 || QChar::isSpace(cp) || (own.isValid() && own.supportsCharacter(cp))
                          || (!symbolOrFormat && withFallbacks.inFontUcs4(cp));
        if (keep)
            out.append(QString::fromUcs4(&cp, 1));
    }
    return out;
}

QFont reportFont()
{
    return serifFont(11);
}

RenderedReport renderReportPdf(const orvel::LabRecord &record, const orvel::ReportHeader &given,
                               const orvel::record::RecordDocument *saved)
{
    RenderedReport out;
    // The student's name and group without characters the report's face
    // cannot print (an emoji would be a box).
    orvel::ReportHeader header = given;
    header.student = printableText(QString::fromStdString(given.student), reportFont()).toStdString();
    header.group = printableText(QString::fromStdString(given.group), reportFont()).toStdString();
    const QString student = QString::fromStdString(orvel::cleanLine(header.student, orvel::kMaxStudentChars));
    QBuffer buffer(&out.pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(25, 15, 15, 12), QPageLayout::Millimeter);
        writer.setResolution(300);
        // Title and page numbers in the report's language, whatever the
        // interface's translation.
        QString title = QString::fromStdString(
            orvel::reportString(orvel::ReportString::PdfTitle, header.language, {orvel::cleanLine(header.topic, 200)}));
        if (!student.isEmpty())
            title += QStringLiteral(" — ") + student;
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("OrvelProject"));
        // The author stands in the XMP metadata and in the title: Qt's PDF
        // writer has no author field of its own. The record goes there too.
        orvel::pdfmeta::XmpContent xmp{title, student, QStringLiteral("OrvelProject"), {}, {}, {}};
        if (saved)
            orvel::record::addRecordProperties(xmp, *saved);
        writer.setDocumentXmpMetadata(orvel::pdfmeta::xmpPacket(xmp));

        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDefaultFont(reportFont());
        doc.setDefaultStyleSheet(kPaperStyle);
        doc.setUseDesignMetrics(true);
        FigureHandler figures(record, header.language);
        doc.documentLayout()->registerHandler(QTextFormat::ImageObject, &figures);
        // The page number stands in a strip below the text. The page size is
        // set before the text, so that the text is laid out once.
        const QFont footerFont = serifFont(9);
        const qreal footer = QFontMetricsF(footerFont, &writer).height() * 2;
        const QSizeF page(writer.width(), writer.height() - footer);
        doc.setPageSize(page);
        doc.setHtml(QString::fromStdString(orvel::reportHtml(record, header)));
        out.pages = doc.pageCount();

        QPainter painter(&writer);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = paperPalette();
        for (int i = 0; i < out.pages; ++i) {
            if (i > 0)
                writer.newPage();
            painter.fillRect(QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())), Qt::white);
            painter.save();
            painter.translate(0, -i * page.height());
            context.clip = QRectF(QPointF(0, i * page.height()), page);
            painter.setClipRect(context.clip);
            doc.documentLayout()->draw(&painter, context);
            painter.restore();
            painter.setFont(footerFont);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignCenter,
                             QString::fromStdString(orvel::reportString(
                                 orvel::ReportString::PageFooter, header.language,
                                 {std::to_string(i + 1), std::to_string(out.pages)})));
        }
        painter.end();
        out.graphs = figures.graphs;
        out.matrices = figures.matrices;
    }
    return out;
}

namespace {

QString quoted(const QString &path)
{
    return QCoreApplication::translate("ReportWriter", "«%1»").arg(QDir::toNativeSeparators(path));
}

QString writeFailed(const QString &path)
{
    return QCoreApplication::translate("ReportWriter", "Не удалось записать файл %1: не хватает места на диске или "
                                                       "устройство не принимает запись.")
        .arg(quoted(path));
}

// Devices (such as a full disk stand-in) are written in place; there is no
// folder beside them for a temporary copy.
QString writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QCoreApplication::translate("ReportWriter", "Не удалось открыть %1 для записи.").arg(quoted(path));
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError ? QString() : writeFailed(path);
}

} // namespace

QString writeReportFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return QCoreApplication::translate("ReportWriter", "Не указано имя файла.");
    const QFileInfo info(path);
    if (info.isDir())
        return QCoreApplication::translate("ReportWriter", "%1 — это папка, а не файл. Укажите имя файла отчёта.")
            .arg(quoted(path));

    std::error_code ec;
    const std::filesystem::path native(QFile::encodeName(info.absoluteFilePath()).toStdString());
    const std::filesystem::file_status status = std::filesystem::status(native, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        if (std::filesystem::is_character_file(status) || std::filesystem::is_block_file(status))
            return writeInPlace(path, bytes);
        return QCoreApplication::translate("ReportWriter", "%1 — не обычный файл, записать в него отчёт нельзя.")
            .arg(quoted(path));
    }

    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QCoreApplication::translate("ReportWriter", "Папка %1 не существует.").arg(quoted(folder));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (info.exists() && !info.isWritable())
            return QCoreApplication::translate("ReportWriter", "Файл %1 защищён от записи.").arg(quoted(path));
        return QCoreApplication::translate("ReportWriter",
                                           "Нет прав на запись в папку %1, или она доступна только для чтения.")
            .arg(quoted(folder));
    }
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        file.commit();
        return writeFailed(path);
    }
    if (!file.commit())
        return writeFailed(path);
    return {};
}

} // namespace orvel::ui

#include "reportwriter.moc"
