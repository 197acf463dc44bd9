#include "forms/readability.h"

#include "widgets/contrast.h"
#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"
#include "forms/OrvelUnitControls.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QPointer>

#include <utility>

namespace orvel::ui {

namespace {

// Grounds darker than this count as dark (mid-grey has about 0.2).
constexpr double kDarkGround = 0.18;

// Colours a borderless memo without a ground of its own may stand on: its
// window's colour, or the tab pane's face, which styles draw from the button
// colour, some a shade lighter (Fusion: a quarter lighter on dark palettes).
QList<QColor> pageGrounds(const QWidget *window)
{
    const QPalette pal = window->palette();
    const QColor button = pal.color(QPalette::Button);
    return {pal.color(QPalette::Window), button, button.lighter(104), button.lighter(130)};
}

QColor readableOnAll(QColor ink, const QList<QColor> &grounds, double minimum)
{
    for (int pass = 0; pass < 2; ++pass)
        for (const QColor &ground : grounds)
            ink = readableOn(ink, ground, minimum);
    return ink;
}

void setTextColour(QPlainTextEdit *memo, const QColor &colour)
{
    QPalette pal = memo->palette();
    if (pal.color(QPalette::Text) == colour)
        return;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Text, colour);
    memo->setPalette(pal);
}

void keepCaptionReadable(const TForm1 &main)
{
    setTextColour(main.designed().Memo2, readableOnAll(kMaroon, pageGrounds(&main), kTextContrast));
}

void keepErrorListReadable(const TErrorForm &error)
{
    QPlainTextEdit *list = error.memo();
    // The list stands on the window colour, which follows the palette.
    const QColor ground = error.palette().color(QPalette::Window);
    QPalette pal = list->palette();
    if (pal.color(QPalette::Base) != ground) {
        pal.setColor(QPalette::Base, ground);
        list->setPalette(pal);
    }
    const bool dark = relativeLuminance(ground) < kDarkGround;
    setTextColour(list, dark ? readableOn(kErrorRed, ground, kTextContrast) : kErrorRed);
}

void keepGraphReadable(const TGraphForm &graph)
{
    if (!graph.chart().built())
        return; // its chart follows the palette when it is built
    QChartView *view = graph.chartView();
    if (!view->chart())
        return;
    QChart *chart = view->chart();
    const QColor ground = graph.palette().color(QPalette::Window);
    chart->setBackgroundBrush(ground);
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsColor(readableOn(axis->labelsColor(), ground, kTextContrast));
        axis->setLinePenColor(readableOn(axis->linePenColor(), ground, kGraphicsContrast));
    }
    if (QLineSeries *line = graph.lineSeries()) {
        QPen pen = line->pen();
        pen.setColor(readableOn(Qt::black, ground, kGraphicsContrast));
        line->setPen(pen);
    }
}

struct Windows {
    QPointer<TForm1> main;
    QPointer<TErrorForm> error;
    QPointer<TGraphForm> graph;
};

void applyAll(const Windows &w)
{
    if (w.main)
        keepCaptionReadable(*w.main);
    if (w.error)
        keepErrorListReadable(*w.error);
    if (w.graph)
        keepGraphReadable(*w.graph);
}

// Applies the rules again when the application's palette changes, once the
// windows have taken the new palette (the change reaches a watched widget
// before its children and the other windows).
class PaletteWatcher : public QObject {
public:
    PaletteWatcher(QObject *parent, Windows windows) : QObject(parent), windows_(std::move(windows)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    applyAll(windows_);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Windows windows_;
    bool pending_ = false;
};

} // namespace

void keepReadable(TForm1 &main, TErrorForm &error, TGraphForm &graph)
{
    const Windows windows{&main, &error, &graph};
    applyAll(windows);
    main.installEventFilter(new PaletteWatcher(&main, windows));
    // The graph's chart, once the build queue has built it.
    graph.chart().onBuilt(&graph, [g = &graph] { keepGraphReadable(*g); });
}

} // namespace orvel::ui
