/*
 * Lays out the class result as a landscape A4 PDF in memory. summaryPdf writes the heading and the
 * counts, then hands the rows to TablePainter, which keeps the vertical position that the heading,
 * the table and the figures all move on. The charts are rendered by barChart to images first and
 * then placed on a last page. Positions on the page are in the writer's pixels at 300 dpi, so text
 * has to be measured against the writer and not the screen.
 */
#include "grading/summarypdf.h"

#include "grading/gradingtexts.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QValueAxis>

#include <cmath>

namespace orvel::grading {

namespace {

const QColor kInk(0x10, 0x10, 0x10);
const QColor kFlagInk(0xB0, 0x00, 0x00);
const QColor kRule(0x80, 0x80, 0x80);
const QColor kHeadGround(0xE6, 0xE6, 0xE6);
const QColor kBar(0x2F, 0x4F, 0x8F);

QFont pageFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Sized in pixels, which are scene units here, so that the text keeps its proportion to the chart
// whatever the screen's dpi; barChart enlarges it with everything else, 14 becoming 42 in the
// image.
QFont chartFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// One bar chart, drawn into an image on white at three times its size.
// The value axis runs from 0 to `maxValue` with a tick every `tick`.
QImage barChart(const QString &title, const QString &setName, const QList<qreal> &values, qreal maxValue, qreal tick,
                const QString &format)
{
    const QSizeF size(1300, 480);
    QChart chart;
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.setTheme(QChart::ChartThemeLight);
    chart.setBackgroundBrush(Qt::white);
    chart.setBackgroundRoundness(0);
    chart.setDropShadowEnabled(false);
    chart.setPlotAreaBackgroundVisible(false);
    chart.setTitle(title);
    chart.setTitleFont(chartFont(20, true));
    chart.setTitleBrush(kInk);
    chart.legend()->hide();

    // Nothing here is deleted by hand: the series takes over the set, and the chart takes over the
    // series and both axes.
    auto *set = new QBarSet(setName);
    set->append(values);
    set->setColor(kBar);
    set->setBorderColor(kBar);
    set->setLabelColor(kInk);
    set->setLabelFont(chartFont(14));
    auto *series = new QBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(format);
    // Three significant digits are enough for 87.5 and for 100.
    series->setLabelsPrecision(3);
    chart.addSeries(series);

    auto *categories = new QBarCategoryAxis;
    QStringList names;
    // Bars and names are paired by position, so `values` must come in the order of GradedStep.
    for (int s = 0; s < kGradedStepCount; ++s)
        names << stepName(static_cast<GradedStep>(s));
    categories->append(names);
    categories->setLabelsFont(chartFont(13));
    categories->setLabelsBrush(kInk);
    categories->setLinePenColor(kRule);
    categories->setGridLineVisible(false);
    // An axis has to be on the chart before the series can be attached to it; the same holds for
    // the value axis below.
    chart.addAxis(categories, Qt::AlignBottom);
    series->attachAxis(categories);

    auto *axis = new QValueAxis;
    axis->setRange(0, maxValue);
    // Ticks are counted from 0 in steps of `tick`, not spread evenly over the range. A range up to
    // 112 with tick 20 is thus labelled 0, 20 and so on to 100, and the rest stays free.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(tick);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    axis->setLabelsFont(chartFont(14));
    axis->setLabelsBrush(kInk);
    axis->setLinePenColor(kRule);
    axis->setGridLineColor(QColor(0xD0, 0xD0, 0xD0));
    chart.addAxis(axis, Qt::AlignLeft);
    series->attachAxis(axis);

    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.resize(size);
    // 1300 by 480 scene units become 3900 by 1440 pixels, so the chart stays sharp in print.
    const int scale = 3;
    QImage image((size * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is handed back.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        scene.render(&painter, QRectF(QPointF(0, 0), size * scale), QRectF(QPointF(0, 0), size));
    }
    // A scene deletes the items it still holds, and it is destroyed before `chart`, which lives on
    // the stack. Without this the chart would be destroyed twice.
    scene.removeItem(&chart);
    return image;
}

struct Column {
    double weight;
    bool wrap;
};

// Draws table rows downwards from `y_`. It does not break pages by itself: the caller compares
// rowHeight with the space left and calls newPage. setColumns must come before the first row, as
// cells without a width are not drawn. The writer and the painter are held by reference and must
// outlive it.
class TablePainter {
public:
    TablePainter(QPdfWriter &writer, QPainter &painter, QRectF page)
        : writer_(writer), painter_(painter), page_(page), y_(page.top())
    {
    }

    double y() const { return y_; }
    void setY(double y) { y_ = y; }
    void newPage()
    {
        writer_.newPage();
        y_ = page_.top();
    }

    // Widths of the columns over the page width.
    void setColumns(const std::vector<Column> &columns)
    {
        columns_ = columns;
        // Weights are relative and need no fixed sum. In summaryPdf they add up to 132 with eight
        // steps, so a step column of weight 8 takes about 6 per cent of the page width.
        double sum = 0;
        for (const Column &c : columns)
            sum += c.weight;
        widths_.clear();
        for (const Column &c : columns)
            widths_.push_back(page_.width() * c.weight / sum);
    }

    // The height of the tallest cell once wrapped to its column, plus the padding. The box of 1e6
    // is there only so that height does not limit the wrapping. A row of empty cells still gets
    // one line.
    double rowHeight(const QStringList &cells, const QFont &font) const
    {
        const QFontMetricsF metrics(font, painter_.device());
        double height = metrics.height();
        for (qsizetype i = 0; i < cells.size() && i < static_cast<qsizetype>(widths_.size()); ++i) {
            const QRectF box = metrics.boundingRect(QRectF(0, 0, widths_[static_cast<std::size_t>(i)] - 2 * pad(), 1e6),
                                                    Qt::TextWordWrap, cells[i]);
            height = std::max(height, box.height());
        }
        return height + 2 * pad();
    }

    // Takes its height from rowHeight, so a row takes up just what the caller measured.
    // `redColumn` is the index of the cell written in red, or -1 for none. The ground goes first,
    // or it would cover the border and the text.
    void drawRow(const QStringList &cells, const QFont &font, bool head, int redColumn)
    {
        const double height = rowHeight(cells, font);
        painter_.setFont(font);
        double x = page_.left();
        for (qsizetype i = 0; i < cells.size() && i < static_cast<qsizetype>(widths_.size()); ++i) {
            const double w = widths_[static_cast<std::size_t>(i)];
            const QRectF cell(x, y_, w, height);
            if (head)
                painter_.fillRect(cell, kHeadGround);
            // A pen of width 0 is drawn one device pixel wide.
            painter_.setPen(QPen(kRule, 0));
            painter_.drawRect(cell);
            painter_.setPen(i == redColumn ? kFlagInk : kInk);
            painter_.drawText(cell.adjusted(pad(), pad(), -pad(), -pad()),
                              Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, cells[i]);
            x += w;
        }
        y_ += height;
    }

    // A fiftieth of an inch: 6 pixels at 300 dpi.
    double pad() const { return writer_.resolution() * 0.02; }
    QRectF page() const { return page_; }

private:
    QPdfWriter &writer_;
    QPainter &painter_;
    QRectF page_;
    double y_;
    std::vector<Column> columns_;
    std::vector<double> widths_;
};

} // namespace

QByteArray summaryPdf(const ClassResult &result, const QString &title, const QString &madeAt)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(GradingTr::tr("Сводка по группе"));
    writer.setCreator(QStringLiteral("OrvelProject"));

    QPainter painter(&writer);
    // width() and height() give the area inside the margins, so (0, 0) is its corner and the
    // layout and resolution must be set before this. Here it is about 3224 by 2197 pixels.
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    painter.fillRect(page, Qt::white);
    TablePainter table(writer, painter, page);

    // Heading.
    painter.setPen(kInk);
    const QFont headingFont = pageFont(15, true);
    painter.setFont(headingFont);
    const QString heading = title.isEmpty() ? GradingTr::tr("Сводка по группе")
                                            : GradingTr::tr("Сводка по группе: %1").arg(title);
    const QFontMetricsF headingMetrics(headingFont, &writer);
    const QRectF headingBox = headingMetrics.boundingRect(page, Qt::TextWordWrap, heading);
    painter.drawText(page, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, heading);
    table.setY(headingBox.height());
    const QFont bodyFont = pageFont(8);
    painter.setFont(pageFont(9));
    int withRecord = 0;
    for (const GradedReport &r : result.reports)
        withRecord += r.facts.read == ReadState::Record ? 1 : 0;
    const QString counts = GradingTr::tr("Отчётов: %1, из них с записью: %2. Составлена: %3.")
                               .arg(result.reports.size())
                               .arg(withRecord)
                               .arg(madeAt);
    const QFontMetricsF countsMetrics(pageFont(9), &writer);
    painter.drawText(QRectF(0, table.y(), page.width(), countsMetrics.height() * 2), Qt::AlignLeft | Qt::AlignTop, counts);
    table.setY(table.y() + countsMetrics.height() * 1.8);

    // The table: the file column stays in the CSV only.
    std::vector<Column> columns{{7, false}, {15, true}, {7, true}, {6, false}};
    for (int s = 0; s < kGradedStepCount; ++s)
        columns.push_back({8, true});
    // The columns must follow the cells of summaryHeader and summaryRow without their last one; a
    // cell added there needs a width here, or drawRow leaves it out.
    columns.push_back({7, false});
    columns.push_back({26, true});
    table.setColumns(columns);
    QStringList header = summaryHeader();
    header.removeLast();
    const QFont headFont = pageFont(7, true);
    // Taken after the file column is gone, so the last index is that of the flags.
    const int flagsColumn = static_cast<int>(header.size()) - 1;
    table.drawRow(header, headFont, true, -1);
    for (const GradedReport &r : result.reports) {
        QStringList row = summaryRow(r);
        row.removeLast();
        // Measured before drawing, so a row is not split between pages; the header is repeated on
        // each new one.
        if (table.y() + table.rowHeight(row, bodyFont) > page.bottom()) {
            table.newPage();
            table.drawRow(header, headFont, true, -1);
        }
        table.drawRow(row, bodyFont, false, flagsColumn);
    }

    // The two figures, one above the other on a page of their own.
    const auto stats = stepStatistics(result);
    QList<qreal> attempts, finished;
    // Starting at 1 keeps the axis from shrinking to nothing when no step has attempts.
    qreal most = 1;
    for (const StepStatistics &s : stats) {
        // One decimal in both figures: a mean of 2.34 is shown as 2.3, a share of 0.8756 as 87.6.
        attempts << std::round(s.meanAttempts * 10) / 10;
        finished << std::round(s.finishedShare * 1000) / 10;
        most = std::max(most, s.meanAttempts);
    }
    // Whole attempts on the axis, at most about ten ticks; room above the
    // highest bar for its label.
    const qreal tick = std::max<qreal>(1, std::ceil(most / 10));
    // The axis top is a whole number of ticks above 1.15 times the highest mean, plus half a tick.
    // For 2.4 the tick is 1 and the top 3.5; for 37 the tick is 4 and the top 46.
    const QImage attemptsChart = barChart(GradingTr::tr("Среднее число попыток по шагам"), GradingTr::tr("Попытки"),
                                          attempts, std::ceil(most * 1.15 / tick) * tick + tick * 0.5, tick,
                                          QStringLiteral("@value"));
    // Shares end at 100, so a top of 112 leaves room for the label of a full bar.
    const QImage finishedChart = barChart(GradingTr::tr("Доля студентов, выполнивших шаг, %"), GradingTr::tr("Выполнили"),
                                          finished, 112, 20, QStringLiteral("@value %"));
    table.newPage();
    const double gap = page.height() * 0.04;
    const double chartHeight = (page.height() - gap) / 2;
    for (const QImage *image : {&attemptsChart, &finishedChart}) {
        // Fitted into half the page with its proportions kept: here the height limits it, giving
        // about 2856 by 1055 pixels, centred across the width.
        QSizeF size = image->size();
        size.scale(page.width(), chartHeight, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF(page.left() + (page.width() - size.width()) / 2, table.y()), size), *image);
        // Moves on by the full half and not by the image's height, so the second figure starts at
        // the same place however the first was fitted.
        table.setY(table.y() + chartHeight + gap);
    }
    // Ending the painter completes the document in the buffer; `pdf` must not be returned before
    // that.
    painter.end();
    return pdf;
}

} // namespace orvel::grading
