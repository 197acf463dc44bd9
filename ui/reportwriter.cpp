/*
 * Builds a lab report as a paged A4 PDF in memory and, as a separate job, writes bytes to a file.
 * renderReportPdf loads the report's HTML into a QTextDocument, swaps the images that stand for
 * graphs for custom text objects, and paints the document page by page with a footer. Each graph's
 * values travel in the character format of its object, where GraphObject reads them at drawing
 * time, so the drawing code needs no access to the record. The writer must be the layout's paint
 * device and the page size must be set before pages are counted. writeReportFile reports its
 * outcome as text, empty on success.
 */
#include "reportwriter.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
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

// Must match the type passed to registerHandler, which is how the layout finds the GraphObject for
// an inserted character.
constexpr int kGraphObject = QTextFormat::UserObject + 1;
constexpr int kGraphValues = QTextFormat::UserProperty + 1;

QFont serifFont(qreal points)
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    // A size in points follows the resolution of the paint device: 11 points at 300 dpi come to
    // about 46 pixels.
    f.setPointSizeF(points);
    return f;
}

// A whole-number step for about `count` ticks over `span`: 1, 2 or 5 times a
// power of ten.
qint64 tickStep(qint64 span, int count)
{
    // The lower bound of 1.0 keeps power at 1 or more, so the step is a whole number and never 0.
    // A span of 19 with count 6 gives raw 3.17 and power 1; 1 and 2 are too small, so the step is
    // 5.
    const double raw = std::max(1.0, static_cast<double>(span) / count);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 5.0, 10.0}) {
        if (f * power >= raw)
            return static_cast<qint64>(f * power);
    }
    return static_cast<qint64>(10 * power);
}

// The convolution graph as the graph window shows it: a red bar for each
// value and a black dotted line through the tops, drawn with the painter so
// that the PDF keeps it as lines and shapes.
class GraphObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    QSizeF intrinsicSize(QTextDocument *doc, int, const QTextFormat &) override
    {
        // A page 1000 units wide gives a figure of 850 by 323. Setting the page size lays the
        // document out again, so the final page width counts.
        const qreal w = doc->pageSize().width() * 0.85;
        return {w, w * 0.38};
    }

    void drawObject(QPainter *p, const QRectF &rect, QTextDocument *, int, const QTextFormat &format) override
    {
        const QList<int> values = format.property(kGraphValues).value<QList<int>>();
        if (values.isEmpty())
            return;
        // Counts drawings that had values; an empty list returns above and leaves its reserved
        // space blank.
        ++drawn;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const qreal unit = rect.height() / 100.0; // one hundredth of the figure's height

        // Starting both at 0 keeps the zero line inside the plot even when all values have one
        // sign. With the headroom the range is at least 2, so yOf never divides by 0, and 64 bits
        // hold it even at the limits of int.
        qint64 lo = 0, hi = 0;
        for (int v : values) {
            lo = std::min<qint64>(lo, v);
            hi = std::max<qint64>(hi, v);
        }
        hi += 2; // headroom above the highest bar, as in the graph window
        const qint64 step = tickStep(hi - lo, 6);
        // Division truncates toward zero, so a negative lo that is not a multiple needs one more
        // step down. Values from -7 to 10 give hi 12 and step 5, then lo -10 and hi 15, and the
        // grid loop ends exactly on the top edge.
        lo = (lo / step - (lo % step != 0 ? 1 : 0)) * step;
        hi = ((hi + step - 1) / step) * step;

        QFont font = serifFont(8);
        p->setFont(font);
        const QFontMetricsF fm(font, p->device());
        // The longer of the two end labels sets the left margin, since no tick between them has
        // more characters.
        const qreal left = rect.left() + fm.horizontalAdvance(QString::number(lo).size() > QString::number(hi).size()
                                                                 ? QString::number(lo)
                                                                 : QString::number(hi))
                           + 4 * unit;
        const QRectF plot(left, rect.top() + 4 * unit, rect.right() - left - 2 * unit,
                          rect.height() - 8 * unit - fm.height());
        const auto yOf = [&](qint64 v) {
            return plot.bottom() - (static_cast<double>(v - lo) / static_cast<double>(hi - lo)) * plot.height();
        };
        const qreal slot = plot.width() / static_cast<qreal>(values.size());
        const auto xOf = [&](int k) { return plot.left() + slot * (k + 0.5); };

        // Grid lines and value ticks.
        QPen grid(QColor(200, 200, 200));
        grid.setWidthF(0.5 * unit);
        for (qint64 v = lo; v <= hi; v += step) {
            p->setPen(grid);
            p->drawLine(QPointF(plot.left(), yOf(v)), QPointF(plot.right(), yOf(v)));
            p->setPen(Qt::black);
            const QString text = QString::number(v);
            p->drawText(QPointF(plot.left() - 2 * unit - fm.horizontalAdvance(text), yOf(v) + fm.ascent() / 2.5),
                        text);
        }
        // Bars from the zero line.
        const qreal zero = yOf(0);
        for (int k = 0; k < values.size(); ++k) {
            const qreal y = yOf(values[k]);
            const qreal w = std::max(slot * 0.1, unit);
            // The smaller y is the top edge because y grows downward; a negative value thus hangs
            // below the zero line.
            p->fillRect(QRectF(xOf(k) - w / 2, std::min(y, zero), w, std::abs(zero - y)), QColor(Qt::red));
            const QString label = QString::number(k);
            p->setPen(Qt::black);
            p->drawText(QPointF(xOf(k) - fm.horizontalAdvance(label) / 2, plot.bottom() + 2 * unit + fm.ascent()),
                        label);
        }
        // Dotted line through the tops.
        QPen dotted(Qt::black);
        dotted.setStyle(Qt::DotLine);
        dotted.setWidthF(0.6 * unit);
        p->setPen(dotted);
        // A single path lets the dot pattern run on through the tops instead of starting again at
        // each segment.
        QPainterPath line;
        for (int k = 0; k < values.size(); ++k) {
            const QPointF pt(xOf(k), yOf(values[k]));
            if (k == 0)
                line.moveTo(pt);
            else
                line.lineTo(pt);
        }
        p->drawPath(line);
        // Axes.
        QPen axis(Qt::black);
        axis.setWidthF(0.5 * unit);
        p->setPen(axis);
        p->drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()));
        p->drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));
        p->restore();
    }

    int drawn = 0;
};

QList<int> convolutionValues(const std::optional<orvel::ConvolutionRun> &run)
{
    // A run that is absent yields an empty list. convY is indexed without a check here, so it must
    // hold at least n values.
    QList<int> values;
    if (run) {
        for (std::int32_t k = 0; k < run->n; ++k)
            values << run->convY[static_cast<std::size_t>(k)];
    }
    return values;
}

// Puts a graph figure in place of each image that stands for one.
void replaceGraphImages(QTextDocument &doc, const orvel::LabRecord &record)
{
    // Positions are collected first because editing the document would disturb the block and
    // fragment iterators.
    std::vector<std::pair<int, QString>> found; // position, address
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.charFormat().isImageFormat()) {
                const QString name = frag.charFormat().toImageFormat().name();
                if (name.startsWith(QStringLiteral("orvel-graph:"))) {
                    // Adjacent images with the same format share one fragment: length 3 at
                    // position 40 means images at 40, 41 and 42.
                    for (int i = 0; i < frag.length(); ++i)
                        found.emplace_back(frag.position() + i, name);
                }
            }
        }
    }
    std::reverse(found.begin(), found.end());
    for (const auto &[pos, name] : found) {
        QTextCursor cursor(&doc);
        cursor.setPosition(pos);
        cursor.setPosition(pos + 1, QTextCursor::KeepAnchor);
        QTextCharFormat fmt;
        fmt.setObjectType(kGraphObject);
        // Any other address with the graph prefix is drawn from the two-sequence run.
        const bool automatic = name == QLatin1String(orvel::kGraphAutomaticUrl);
        fmt.setProperty(kGraphValues, QVariant::fromValue(convolutionValues(
                                          record.run(automatic ? orvel::ConvMode::Automatic
                                                               : orvel::ConvMode::TwoSequences))));
        // An image is also a single character, so replacing the selection keeps the document's
        // length.
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), fmt);
    }
}

} // namespace

RenderedReport renderReportPdf(const orvel::LabRecord &record, const orvel::ReportHeader &header)
{
    RenderedReport out;
    QBuffer buffer(&out.pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The margins leave 170 by 270 mm, about 2008 by 3189 pixels at 300 dpi.
        writer.setPageMargins(QMarginsF(25, 15, 15, 12), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(QStringLiteral("Отчёт по лабораторной работе «%1»")
                            .arg(QString::fromStdString(orvel::cleanLine(header.topic, 200))));
        writer.setCreator(QStringLiteral("OrvelProject"));

        QTextDocument doc;
        doc.setUndoRedoEnabled(false);
        // Text is measured at the writer's resolution; with screen metrics the line breaks and
        // page count would not fit the PDF.
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setDefaultFont(serifFont(11));
        doc.setUseDesignMetrics(true);
        GraphObject graphs;
        // Registered before the objects are inserted, so that the layout can ask for their size.
        // graphs must live until the last page is drawn.
        doc.documentLayout()->registerHandler(kGraphObject, &graphs);
        doc.setHtml(QString::fromStdString(orvel::reportHtml(record, header)));
        replaceGraphImages(doc, record);

        // The page number stands in a strip below the text.
        const QFont footerFont = serifFont(9);
        // Two footer lines of height are taken off the page given to the document, so body text
        // cannot run into the page number.
        const qreal footer = QFontMetricsF(footerFont, &writer).height() * 2;
        const QSizeF page(writer.width(), writer.height() - footer);
        doc.setPageSize(page);
        out.pages = doc.pageCount();

        QPainter painter(&writer);
        for (int i = 0; i < out.pages; ++i) {
            // The painter has already opened the first page; calling newPage for it too would put
            // a blank page in front.
            if (i > 0)
                writer.newPage();
            painter.save();
            // The document is one tall column, so page i begins at i times the page height and is
            // shifted up by that much. The restore afterwards lets the footer use plain page
            // coordinates.
            painter.translate(0, -i * page.height());
            doc.drawContents(&painter, QRectF(QPointF(0, i * page.height()), page));
            painter.restore();
            painter.setFont(footerFont);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, page.height(), page.width(), footer), Qt::AlignCenter,
                             QStringLiteral("Страница %1 из %2").arg(i + 1).arg(out.pages));
        }
        // Ending the painter completes the PDF while the writer and buffer still exist.
        painter.end();
        out.graphs = graphs.drawn;
    }
    return out;
}

namespace {

QString quoted(const QString &path)
{
    return QStringLiteral("«") + QDir::toNativeSeparators(path) + QStringLiteral("»");
}

QString writeFailed(const QString &path)
{
    return QStringLiteral("Не удалось записать файл %1: не хватает места на диске или устройство "
                          "не принимает запись.")
        .arg(quoted(path));
}

// Devices (such as a full disk stand-in) are written in place; there is no
// folder beside them for a temporary copy.
QString writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("Не удалось открыть %1 для записи.").arg(quoted(path));
    // Written data may sit in a buffer, so the flush is needed to bring out an error such as a
    // full device.
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError ? QString() : writeFailed(path);
}

} // namespace

QString writeReportFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return QStringLiteral("Не указано имя файла.");
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 — это папка, а не файл. Укажите имя файла отчёта.").arg(quoted(path));

    std::error_code ec;
    const std::filesystem::path native(QFile::encodeName(info.absoluteFilePath()).toStdString());
    // The error_code form does not throw. A missing file, or one whose status cannot be read, goes
    // on to the ordinary save below.
    const std::filesystem::file_status status = std::filesystem::status(native, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // Device nodes are written directly, since QSaveFile would work through a temporary file.
        // Other special files, such as pipes and sockets, are refused.
        if (std::filesystem::is_character_file(status) || std::filesystem::is_block_file(status))
            return writeInPlace(path, bytes);
        return QStringLiteral("%1 — не обычный файл, записать в него отчёт нельзя.").arg(quoted(path));
    }

    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("Папка %1 не существует.").arg(quoted(folder));

    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves an earlier report as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (info.exists() && !info.isWritable())
            return QStringLiteral("Файл %1 защищён от записи.").arg(quoted(path));
        return QStringLiteral("Нет прав на запись в папку %1, или она доступна только для чтения.")
            .arg(quoted(folder));
    }
    if (file.write(bytes) != bytes.size()) {
        // After cancelWriting, commit discards the temporary file instead of replacing the target.
        file.cancelWriting();
        file.commit();
        return writeFailed(path);
    }
    // Buffered data and the final rename can still fail here, so a full write count alone does not
    // mean success.
    if (!file.commit())
        return writeFailed(path);
    return {};
}

} // namespace orvel::ui

#include "reportwriter.moc"
