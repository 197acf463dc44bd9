#include "forms/readability.h"

#include "widgets/contrast.h"
#include "forms/Error.h"
#include "forms/Graphik.h"
#include "forms/OrvelUnit.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLineSeries>
#include <QPlainTextEdit>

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

void keepCaptionReadable()
{
    auto *caption = Form1 ? Form1->findChild<QPlainTextEdit *>(QStringLiteral("Memo2")) : nullptr;
    if (caption)
        setTextColour(caption, readableOnAll(kMaroon, pageGrounds(Form1), kTextContrast));
}

void keepErrorListReadable()
{
    auto *list = ErrorForm ? ErrorForm->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")) : nullptr;
    if (!list)
        return;
    // The list stands on the window colour, which follows the palette.
    const QColor ground = ErrorForm->palette().color(QPalette::Window);
    QPalette pal = list->palette();
    if (pal.color(QPalette::Base) != ground) {
        pal.setColor(QPalette::Base, ground);
        list->setPalette(pal);
    }
    const bool dark = relativeLuminance(ground) < kDarkGround;
    setTextColour(list, dark ? readableOn(kErrorRed, ground, kTextContrast) : kErrorRed);
}

void keepGraphReadable()
{
    auto *view = GraphForm ? GraphForm->findChild<QChartView *>(QStringLiteral("Chart1")) : nullptr;
    if (!view || !view->chart())
        return;
    QChart *chart = view->chart();
    const QColor ground = GraphForm->palette().color(QPalette::Window);
    chart->setBackgroundBrush(ground);
    for (QAbstractAxis *axis : chart->axes()) {
        axis->setLabelsColor(readableOn(axis->labelsColor(), ground, kTextContrast));
        axis->setLinePenColor(readableOn(axis->linePenColor(), ground, kGraphicsContrast));
    }
    if (auto *line = chart->findChild<QLineSeries *>(QStringLiteral("Series2"))) {
        QPen pen = line->pen();
        pen.setColor(readableOn(Qt::black, ground, kGraphicsContrast));
        line->setPen(pen);
    }
}

void applyAll()
{
    keepCaptionReadable();
    keepErrorListReadable();
    keepGraphReadable();
}

// Applies the rules again when the application's palette changes, once the
// windows have taken the new palette (the change reaches a watched widget
// before its children and the other windows).
class PaletteWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange) && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    pending_ = false;
                    applyAll();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool pending_ = false;
};

} // namespace

void keepReadable()
{
    applyAll();
    const QString watcherName = QStringLiteral("orvelPaletteWatcher");
    if (Form1 && !Form1->findChild<QObject *>(watcherName, Qt::FindDirectChildrenOnly)) {
        auto *watcher = new PaletteWatcher(Form1);
        watcher->setObjectName(watcherName);
        Form1->installEventFilter(watcher);
    }
}

} // namespace orvel::ui
