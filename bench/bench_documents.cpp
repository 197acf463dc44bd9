// Showing the largest documents the document limits allow: each iteration
// is one Navigate of a shown pane, the whole layout of the page Qt builds and
// one painting of the pane, as at start or on a press of F1 (a large picture
// is unpacked off the window's thread meanwhile), in CPU time of the whole
// program. The zoom runs make one zoom
// step (layout and painting again) on the shown page, its pictures in. The
// shapes of the layout limits must stay well under 100 ms, and every shape,
// those of the limits on what Qt's reader pays for by itself included,
// within 1 s of CPU time; the shipped theory document, in both editions, is
// the yardstick.
#include "viewer/documentpane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Shape {
    const char *name;
    QString path;
};

std::unique_ptr<QTemporaryDir> g_dir;
std::vector<Shape> g_shapes;
DocumentPane *g_pane = nullptr;

QByteArray numbered(const char *item, std::size_t n)
{
    QByteArray out;
    for (std::size_t i = 0; i < n; ++i)
        out += QString::fromUtf8(item).arg(i).toUtf8();
    return out;
}

QString write(const QString &name, const QByteArray &body)
{
    const QString path = g_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("<html><body>" + body + "</body></html>") < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void makeShapes()
{
    g_dir = std::make_unique<QTemporaryDir>();
    const orvel::doc::Limits limits;
    const std::size_t blocks = limits.maxBlocks - 4;
    g_shapes.push_back({"anchors", write(QStringLiteral("anchors.html"),
                                         "<p>" + numbered("<a name=\"n%1\"></a>слово ", limits.maxAnchors) + "</p>")});
    g_shapes.push_back({"links", write(QStringLiteral("links.html"),
                                       "<p>" + numbered("<a href=\"#n%1\">слово</a> ", limits.maxLinks) + "</p>")});
    QByteArray formats;
    for (std::size_t i = 0; i < limits.maxFormats; ++i)
        formats += QStringLiteral("<span style=\"color:#%1\">слово</span> ").arg(i * 997, 6, 16, QLatin1Char('0')).toUtf8();
    g_shapes.push_back({"formats", write(QStringLiteral("formats.html"), "<p>" + formats + "</p>")});
    g_shapes.push_back({"paragraphs", write(QStringLiteral("paragraphs.html"),
                                            numbered("<p>Абзац %1 теории чисел.</p>", blocks))});
    // Line breaks in paragraphs short enough for the paragraph limit.
    QByteArray breaks;
    for (std::size_t done = 0; done < blocks;) {
        const std::size_t run = std::min<std::size_t>(1000, blocks - done);
        breaks += "<p>" + numbered("Строка %1.<br>", run) + "</p>";
        done += run + 1;
    }
    g_shapes.push_back({"line breaks", write(QStringLiteral("breaks.html"), breaks)});
    // The largest pictures: one and two grey ones at the pixel limits, and
    // one colour picture with transparency under 101 spellings of its path.
    QImage grey(4096, 4096, QImage::Format_Grayscale8);
    grey.fill(Qt::gray);
    grey.save(g_dir->filePath(QStringLiteral("grey.png")));
    grey.save(g_dir->filePath(QStringLiteral("grey2.png")));
    g_shapes.push_back({"picture 4096x4096", write(QStringLiteral("picture.html"), "<p>рисунок <img src=\"grey.png\"></p>")});
    g_shapes.push_back({"pictures 2x4096x4096", write(QStringLiteral("pictures.html"),
                                                      "<p>рисунки <img src=\"grey.png\"> <img src=\"grey2.png\"></p>")});
    QImage colour(1500, 1000, QImage::Format_ARGB32);
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            colour.setPixel(x, y, qRgba(x % 256, y % 256, (x * y) % 256, (x + y) % 256));
    colour.save(g_dir->filePath(QStringLiteral("a.png")));
    QByteArray spellings = "<p>рисунок";
    for (int i = 0; i < 101; ++i)
        spellings += " <img src=\"" + QByteArray("./").repeated(i) + "a.png\">";
    g_shapes.push_back({"picture 101 spellings", write(QStringLiteral("spellings.html"), spellings + "</p>")});
    // The largest shapes the limits on what Qt's reader pays for by itself
    // allow: pictures in one paragraph and in the document, style rules and
    // rules times elements, marks on every character, runs with no break
    // point (the last two filling the largest document), and a picture at
    // the pixel limit held in the document itself.
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    small.save(g_dir->filePath(QStringLiteral("s.png")));
    const QByteArray img("<img src=\"s.png\">");
    g_shapes.push_back({"pictures in one paragraph",
                        write(QStringLiteral("paragraph-pictures.html"),
                              "<p>рисунки " + img.repeated(qsizetype(limits.maxParagraphPictures)) + "</p>")});
    const qsizetype perParagraph = 100;
    g_shapes.push_back({"pictures", write(QStringLiteral("pictures-all.html"),
                                          ("<p>рисунки " + img.repeated(perParagraph) + "</p>")
                                              .repeated(qsizetype(limits.maxPictures) / perParagraph))});
    QByteArray rules;
    for (std::size_t i = 0; i < limits.maxStyleRules; ++i)
        rules += ".c" + QByteArray::number(qulonglong(i)) + " { color: #123 }\n";
    const auto elementsFor = [&limits](std::size_t ruleCount) {
        return qsizetype(limits.maxStyleWork / ruleCount) - 8;
    };
    g_shapes.push_back({"style rules", write(QStringLiteral("style-rules.html"),
                                             "<style>" + rules + "</style>" +
                                                 QByteArray("<p>слово</p>").repeated(elementsFor(limits.maxStyleRules)))});
    g_shapes.push_back({"style rules x elements",
                        write(QStringLiteral("style-work.html"),
                              "<style>" + QByteArray("p, ").repeated(99) + "span { color: #123 }</style><p>" +
                                  QByteArray("<span>слово</span> ").repeated(elementsFor(100)) + "</p>")});
    const QByteArray marked = "a" + QByteArray("\xCC\x81").repeated(qsizetype(limits.maxMarks)) + " ";
    const qsizetype paragraphs = 16;
    g_shapes.push_back({"marks", write(QStringLiteral("marks.html"),
                                       ("<p>" + marked.repeated(qsizetype(limits.maxParagraphBytes) / marked.size() - 1) +
                                        "</p>")
                                           .repeated(paragraphs))});
    const QByteArray run = QByteArray(qsizetype(limits.maxUnbrokenRun), 'x') + " ";
    g_shapes.push_back({"unbroken runs", write(QStringLiteral("runs.html"),
                                               ("<p>" + run.repeated(qsizetype(limits.maxParagraphBytes) / run.size()) +
                                                "</p>")
                                                   .repeated(paragraphs))});
    QByteArray held;
    {
        QBuffer buffer(&held);
        buffer.open(QIODevice::WriteOnly);
        grey.save(&buffer, "PNG");
    }
    g_shapes.push_back({"picture 4096x4096 held in the document",
                        write(QStringLiteral("data.html"),
                              "<p>рисунок <img src=\"data:image/png;base64," + held.toBase64() + "\"></p>")});
    g_shapes.push_back({"theory document", QDir(QStringLiteral(ORVEL_DOCUMENTS_DIR)).filePath(QStringLiteral("Теория.doc"))});
    g_shapes.push_back({"theory document (English)", QDir(QStringLiteral(ORVEL_DOCUMENTS_DIR)).filePath(QStringLiteral("Theory.doc"))});
}

void layOutAndPaint()
{
    benchmark::DoNotOptimize(g_pane->document()->documentLayout()->documentSize());
    QPixmap painted = g_pane->viewport()->grab();
    benchmark::DoNotOptimize(painted);
}

void BM_ShowDocument(benchmark::State &state)
{
    const Shape &shape = g_shapes.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(shape.name);
    for (auto _ : state) {
        g_pane->Navigate(shape.path);
        layOutAndPaint();
        if (g_pane->showsNote())
            state.SkipWithError("the document was refused");
    }
}

void BM_ZoomStep(benchmark::State &state)
{
    const Shape &shape = g_shapes.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(shape.name);
    g_pane->Navigate(shape.path);
    layOutAndPaint();
    // Large pictures are unpacked in the background: zoom the page that
    // holds them.
    while (g_pane->isUnpackingPictures())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    bool in = true;
    for (auto _ : state) {
        if (in)
            g_pane->zoomIn(1);
        else
            g_pane->zoomOut(1);
        in = !in;
        layOutAndPaint();
    }
}

} // namespace

// CPU time of the whole process, the worker unpacking pictures included.
BENCHMARK(BM_ShowDocument)->DenseRange(0, 16)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomStep)->DenseRange(5, 16)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    makeShapes();
    DocumentPane pane;
    pane.resize(800, 600);
    pane.show();
    QCoreApplication::processEvents();
    g_pane = &pane;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_pane = nullptr;
    return 0;
}
