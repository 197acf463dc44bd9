// The manual window: opened by F1 and by the corner button from every page,
// at the part of the manual for that page, closed during the knowledge test;
// back/forward, find, zoom, settings kept between runs, export to PDF, and
// notes in place of documents that cannot be shown.
#include "viewer/documentpane.h"
#include "manual/manualaccess.h"
#include "manual/manualwindow.h"
#include "manual/manualzoom.h"
#include "app/windowset.h"
#include "uitest.h"
#include "files/safefile.h"
#include "files/safesettings.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include "widgets/elidedlabel.h"

#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program's manual window.
ManualWindow *manualForm()
{
    // Looked up on each call and not stored, as several tests run one uitest::Program after
    // another.
    return &uitest::windows().manual();
}

using uitest::activate;

// A long section: enough text that a section further down is out of view
// until the pane scrolls to it.
QByteArray filler(const QByteArray &section)
{
    // The numbering starts again in each section, so "Абзац 7 части" occurs once per section and
    // the section's name tells which one a search reached. The 40 paragraphs also give the printed
    // pages their length.
    QByteArray out;
    for (int i = 1; i <= 40; ++i)
        out += "<p>Абзац " + QByteArray::number(i) + " части «" + section + "»: текст для прокрутки.</p>\n";
    return out;
}

// The tests depend on this text closely: three named places, one of them marked by id and the
// others by <a name>, exactly two raised "N−1", and one line sized in pixels beside one sized in
// points. Changing a heading or a number here changes what the tests below expect.
QByteArray theoryHtml(bool withConvolution = true)
{
    QByteArray html = "<html><head><meta charset=\"utf-8\"><title>Теория</title></head><body>"
                      "<h1>Теория: начало</h1>"
                      + filler("вступление")
                      + "<h2><a name=\"parameters\"></a>Раздел о параметрах</h2>" + filler("параметры")
                      + "<h2 id=\"matrices\">Раздел о матрицах</h2>" + filler("матрицы");
    // Without the anchor the heading's text stays, so a jump to "convolution" fails on the name
    // alone while the words can still be found.
    if (withConvolution)
        html += "<h2><a name=\"convolution\"></a>Раздел о свёртке</h2>";
    else
        html += "<h2>Раздел о свёртке</h2>";
    // The minus is U+2212 and the raised part is formatting only, so the plain text reads "N−1".
    // The two spans let the zoom and print tests follow a pixel size and a point size separately.
    html += "<p>Обратный элемент <i>N</i><sup>−1</sup> по модулю <i>M</i> нужен для обратного ТЧП.</p>"
            "<p><span style=\"font-size:20px\">Крупная строка</span> и <span style=\"font-size:12pt\">строка в "
            "пунктах</span>.</p>"
            + filler("свёртка") + "<p>Ещё раз: <i>N</i><sup>−1</sup> — обратное к длине.</p>"
            + "<p><a href=\"Быстрое ТЧП.doc#walkthrough\">К пошаговому разбору</a> "
              "<a href=\"http://example.invalid/\">внешняя ссылка</a></p></body></html>";
    return html;
}

// The walkthrough heading comes after 40 paragraphs, so reaching it requires a real scroll and
// cannot be mistaken for the document's top.
QByteArray fastHtml()
{
    return "<html><head><meta charset=\"utf-8\"></head><body><h1>Быстрое ТЧП: начало</h1>" + filler("бабочки")
           + "<h2><a name=\"walkthrough\"></a>Пошаговый разбор</h2>" + filler("разбор") + "</body></html>";
}

// One short paragraph is enough, as the tests only open this document, go back from it, or look at
// the file name proposed for it.
QByteArray noteHtml()
{
    return "<html><head><meta charset=\"utf-8\"></head><body><p>Памятка по матрицам ТЧП.</p></body></html>";
}

// True only when the file opened and took all the bytes. An empty array counts as success and
// leaves an empty file, which the empty document test uses. An existing file is replaced.
bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The names have to be those ManualWindow::fileName gives for Russian, or the panes show "not
// found" notes. The .doc files hold HTML here; a real Word file is used in
// wordFileIsConvertedLikeOnThePages.
bool writeDocuments(const QTemporaryDir &dir, bool withConvolution = true)
{
    return write(dir.filePath(QStringLiteral("Теория.doc")), theoryHtml(withConvolution))
           && write(dir.filePath(QStringLiteral("Быстрое ТЧП.doc")), fastHtml())
           && write(dir.filePath(QStringLiteral("HTMLText1.html")), noteHtml());
}

// Text of the line at the top of the pane's view.
QString topLine(const DocumentPane *pane)
{
    // The point is in the viewport's coordinates, 4 pixels in from its corner. The result is the
    // whole paragraph's text, even when its first lines are scrolled out of view.
    return pane->cursorForPosition(QPoint(4, 4)).block().text();
}

QTabWidget *pages()
{
    return uitest::control<QTabWidget>(Form1, "PageControl1");
}

QToolButton *manualButton()
{
    return uitest::control<QToolButton>(Form1, "manualButton");
}

QLabel *closedNotice()
{
    // findChild gives null while there is no such label, so callers have to check the pointer
    // before asking whether the notice is visible.
    return Form1->findChild<QLabel *>(QStringLiteral("manualClosedNotice"));
}

// Presses F1 in one of the program's windows, or clicks the corner button.
void ask(const QString &how)
{
    // click() reaches the button directly, so this way needs no active window. The F1 ways do,
    // since Qt delivers a window's shortcuts only while that window is active.
    if (how == QLatin1String("button")) {
        manualButton()->click();
        return;
    }
    // A name that matches neither string means the table window, a misspelt one included. The
    // casts give the branches one common type, which the conditional operator needs.
    QWidget *window = how == QLatin1String("F1 main") ? static_cast<QWidget *>(Form1)
                      : how == QLatin1String("F1 error") ? static_cast<QWidget *>(ErrorForm)
                                                         : static_cast<QWidget *>(TableForm);
    // A failed check here marks the test as failed but returns only from ask(); the calling test
    // goes on with its next line.
    QVERIFY(activate(window));
    QTest::keyClick(window, Qt::Key_F1);
}

// Waits until the manual window shows its current document fully.
bool readyAt(int document)
{
    // An empty QTextDocument already counts one character, its closing paragraph mark, so more
    // than one means that text has arrived. Scrolling to a section may still follow, so callers
    // check the top line with QTRY_COMPARE. The wait gives up after Qt's default of five seconds
    // and returns false.
    return QTest::qWaitFor([document] {
        return manualForm()->currentDocument() == document && !manualForm()->currentPane()->isConverting()
               && manualForm()->currentPane()->document()->characterCount() > 1;
    });
}

// The cursor stands at the end of the match, and charFormat() is the format of the character
// before it, so `text` should lie within one format run. The result is 0 when the size was not
// given in pixels, and -1 when the text is absent.
int fontPixelsAt(const DocumentPane *pane, const QString &text)
{
    QTextCursor c = pane->document()->find(text);
    if (c.isNull())
        return -1;
    return c.charFormat().intProperty(QTextFormat::FontPixelSize);
}

// Works as fontPixelsAt does, for sizes given in points; a size set in pixels does not show here.
double fontPointsAt(const DocumentPane *pane, const QString &text)
{
    QTextCursor c = pane->document()->find(text);
    return c.isNull() ? -1 : c.charFormat().fontPointSize();
}

// A tool that does not start or runs beyond 30 seconds gives an empty string. The exit code is not
// looked at, so callers judge by the output.
QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lines of a PDF page as pdftotext lays them out: text and height in points.
struct PdfLine {
    QString text;
    // The height of the line's box, yMax minus yMin. It is somewhat larger than the font size, so
    // the checks on it use ranges and not exact values.
    double height = 0;
    // Counted from 1 in the order of the <page> elements.
    int page = 0;
};

QList<PdfLine> pdfLines(const QString &pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // -bbox-layout writes XHTML with page, line and word elements, and "-" sends it to standard
    // output.
    const QString html = runTool(tool, {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    QList<PdfLine> lines;
    int page = 0;
    // Three alternatives share one expression, so the matches come in document order. Groups 1 and
    // 2 are a line's yMin and yMax, and group 3 is a word's text as it stands in the XML, with
    // entities such as &amp; left undecoded.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<line xMin=\"[-0-9.]+\" yMin=\"([-0-9.]+)\" xMax=\"[-0-9.]+\" yMax=\"([-0-9.]+)\">|<word[^>]*>([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
        } else if (m.captured(0).startsWith(QLatin1String("<line"))) {
            // A line from yMin 100 to yMax 114.5 is stored as 14.5 points high, with its text
            // still empty; the word matches that follow fill it in.
            lines.append({QString(), m.captured(2).toDouble() - m.captured(1).toDouble(), page});
        } else if (!lines.isEmpty()) {
            // A word belongs to the last line seen, and words are joined by one space whatever the
            // gap on paper. Search phrases therefore need single spaces.
            lines.last().text += (lines.last().text.isEmpty() ? QString() : QStringLiteral(" ")) + m.captured(3);
        }
    }
    return lines;
}

// Height of the first line holding `text`; -1 when there is none.
double lineHeight(const QList<PdfLine> &lines, const QString &text)
{
    // The phrase has to fit on one printed line: one broken across two lines is in neither entry
    // and gives -1.
    for (const PdfLine &line : lines) {
        if (line.text.contains(text))
            return line.height;
    }
    return -1;
}

// "Pages:          4" gives 4. When the tool fails or prints no such line, the capture is empty
// and the result is 0, so two failed calls would compare equal; callers need a lower bound as
// well.
int pdfPages(const QString &pdf)
{
    const QString info = runTool(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {pdf});
    return QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
}

// All three tools are asked for together, so the tests that use this are skipped as a whole and do
// not stop halfway with empty output.
bool havePoppler()
{
    for (const char *tool : {"pdftotext", "pdfinfo", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// What a path is, without following a link.
mode_t typeOf(const QString &path)
{
    // lstat describes a link itself, not its target, and S_IFMT leaves just the kind of file. 0
    // stands for a path that cannot be examined, and no kind of file has that value.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// An unreadable file and an empty one both give an empty array, so the comparisons made with this
// use texts that are not empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString settingsFile()
{
    return orvel::manual::ManualSettings::defaultFile();
}

} // namespace

// Every test builds its own uitest::Program, which stands for one run of the program, and reaches
// the window through manualForm(). The settings folder and the three documents are made once and
// shared: init() clears the settings before each test or data row, while docs_ is only read. A
// test that needs other documents writes them to a temporary folder of its own.
class ManualWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    QTemporaryDir docs_;

private slots:
    void initTestCase()
    {
        QVERIFY(settingsDir_.isValid());
        // The window reads the settings file in the user's configuration
        // folder; QSettings in the tests is pointed at the same folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_.path()));
        // setPath does not affect QSettings objects that already exist, so it has to come before
        // init() and the first Program. Both formats are redirected, which keeps the tests out of
        // the user's own settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
        QVERIFY(writeDocuments(docs_));
    }

    // Qt calls this before every data row too, so no row sees the zoom, document or geometry a
    // former one saved. The temporary QSettings writes the cleared state when it is destroyed, at
    // the end of the statement.
    void init()
    {
        QSettings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject")).clear();
    }

    void createdHiddenAfterTheFourWindows()
    {
        uitest::Program program;
        QVERIFY(Form1);
        QCOMPARE(manualForm()->objectName(), QString("ManualForm"));
        QCOMPARE(manualForm()->windowTitle(), QString("Методические указания"));
        QVERIFY(manualForm()->isWindow());
        QVERIFY(!manualForm()->isVisible());
        // Nothing is read before the window is first opened.
        QVERIFY(manualForm()->currentPane()->source().isEmpty());
        QCOMPARE(manualButton()->toolTip(), QString("Методические указания (F1)"));
        QVERIFY(!manualButton()->icon().isNull() || !manualButton()->text().isEmpty());
        // Without a focus policy a click on the button leaves the keyboard focus where it was in
        // the lab window.
        QCOMPARE(manualButton()->focusPolicy(), Qt::NoFocus);
        // The button sits in the page control's corner, beside the tabs.
        QCOMPARE(pages()->cornerWidget(Qt::TopRightCorner), manualButton()->parentWidget());
        auto *shortcut = Form1->findChild<QShortcut *>(QStringLiteral("manualShortcut"));
        QVERIFY(shortcut);
        // Compared with Qt's standard help key, which is F1 on Linux, and not with a fixed key.
        QCOMPARE(shortcut->key(), QKeySequence(QKeySequence::HelpContents));
    }

    // Seven pages times four ways of asking make 28 rows. The test page, TabSheet1, is left out
    // because the manual does not open there; testPageIsClosedBook has it. Pages without a section
    // of their own expect the first line of their document.
    void opensAtThePartForThePage_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("document");
        QTest::addColumn<QString>("top"); // first line in view
        const struct {
            const char *page;
            int document;
            const char *top;
        } rows[] = {
            {"TabSheet8", ManualWindow::Theory, "Теория: начало"},
            {"TabSheet7", ManualWindow::Theory, "Теория: начало"},
            {"TabSheet2", ManualWindow::Theory, "Раздел о параметрах"},
            {"TabSheet3", ManualWindow::Theory, "Раздел о матрицах"},
            {"TabSheet4", ManualWindow::Theory, "Раздел о свёртке"},
            {"TabSheet6", ManualWindow::FastTransform, "Быстрое ТЧП: начало"},
            {"TabSheet5", ManualWindow::FastTransform, "Пошаговый разбор"},
        };
        for (const auto &row : rows) {
            for (const char *how : {"F1 main", "F1 error", "F1 table", "button"}) {
                QTest::addRow("%s, %s", row.page, how)
                    << row.page << how << row.document << QString::fromUtf8(row.top);
            }
        }
    }

    void opensAtThePartForThePage()
    {
        QFETCH(QString, page);
        QFETCH(QString, how);
        QFETCH(int, document);
        QFETCH(QString, top);
        uitest::Program program;
        // The folder has to be set before the first opening, because that is when the documents
        // are read.
        manualForm()->setDocumentFolder(docs_.path());
        QVERIFY(uitest::showPage(page));
        ask(how);
        QTRY_VERIFY(manualForm()->isVisible());
        QVERIFY(readyAt(document));
        QCOMPARE(QFileInfo(manualForm()->currentPane()->source().toLocalFile()).fileName(),
                 ManualWindow::fileName(document, orvel::Language::Russian));
        // Retried, since the text can be complete before the pane has scrolled to the section.
        QTRY_COMPARE(topLine(manualForm()->currentPane()), top);
        // Either the notice was never created or it is hidden; both mean the manual was not
        // refused.
        QVERIFY(!closedNotice() || !closedNotice()->isVisible());
    }

    void testPageIsClosedBook_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"F1 main", "F1 error", "F1 table", "button"})
            QTest::newRow(how) << how;
    }

    // Both directions are covered in one run: the request is refused with a notice on the test
    // page, then the same request is granted on the next page, so a refusal must leave no lasting
    // block behind.
    void testPageIsClosedBook()
    {
        QFETCH(QString, how);
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet1")));
        QCOMPARE(manualButton()->toolTip(), QString("Методические указания закрыты на время теста"));
        ask(how);
        QVERIFY(closedNotice());
        QVERIFY(closedNotice()->isVisible());
        QCOMPARE(closedNotice()->text(), QString("Методические указания закрыты на время теста"));
        // keyClick sends a press and a release. Time is given for a late reaction to the release,
        // which would hide the notice before anyone could read it.
        QTest::qWait(50); // the key release does not take the notice away
        QVERIFY(closedNotice()->isVisible());
        QVERIFY(!manualForm()->isVisible());
        // Open again from the parameter page on.
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet2")));
        // Changing the page takes the notice away at once, so there is no retry here.
        QVERIFY(!closedNotice()->isVisible());
        QCOMPARE(manualButton()->toolTip(), QString("Методические указания (F1)"));
        ask(how);
        QTRY_VERIFY(manualForm()->isVisible());
        QVERIFY(readyAt(ManualWindow::Theory));
        QTRY_COMPARE(topLine(manualForm()->currentPane()), QString("Раздел о параметрах"));
    }

    void hidesWhenTheTestPageIsReached()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        // The window is opened from the title page, then the lab moves on by its own buttons. It
        // stays through the theory page and goes only when the test page appears, without anyone
        // closing it.
        ask(QStringLiteral("button"));
        QVERIFY(manualForm()->isVisible());
        uitest::click("Button13"); // title -> theory
        QVERIFY(manualForm()->isVisible());
        uitest::click("Button12"); // theory -> test
        QCOMPARE(uitest::currentPage(), QString("TabSheet1"));
        QVERIFY(!manualForm()->isVisible());
        // The designed pages themselves are unchanged by the manual.
        QCOMPARE(uitest::visibleTabs(), QStringList{"TabSheet1"});
        // Hiding the manual is silent: no message box was raised on the way.
        QVERIFY(program.boxes.isEmpty());
    }

    void samePageAgainKeepsTheReadersPlace()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet4")));
        ask(QStringLiteral("button"));
        QVERIFY(readyAt(ManualWindow::Theory));
        QTRY_COMPARE(topLine(manualForm()->currentPane()), QString("Раздел о свёртке"));
        QScrollBar *bar = manualForm()->currentPane()->verticalScrollBar();
        // 200 pixels above the heading is a place no section jump leads to. The value is read back
        // on the next line because the scroll bar may limit what it was given.
        bar->setValue(bar->value() - 200);
        const int place = bar->value();
        QVERIFY(activate(manualForm()));
        QTest::keyClick(manualForm(), Qt::Key_Escape);
        QVERIFY(!manualForm()->isVisible());
        ask(QStringLiteral("button"));
        QVERIFY(manualForm()->isVisible());
        // The pane outlives the hiding of its window, so `bar` is still valid. A fresh jump to the
        // section would show here as place + 200.
        QCOMPARE(bar->value(), place);
        // Another page moves to its own part.
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet3")));
        ask(QStringLiteral("button"));
        QTRY_COMPARE(topLine(manualForm()->currentPane()), QString("Раздел о матрицах"));
    }

    void missingSectionOpensTheDocumentTop()
    {
        QTemporaryDir dir;
        // `false` leaves the "convolution" anchor out, so the section this page asks for does not
        // exist and the document's top is the fallback.
        QVERIFY(writeDocuments(dir, false));
        uitest::Program program;
        manualForm()->setDocumentFolder(dir.path());
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet4")));
        ask(QStringLiteral("F1 main"));
        QVERIFY(readyAt(ManualWindow::Theory));
        QCOMPARE(manualForm()->currentPane()->verticalScrollBar()->value(), 0);
        QCOMPARE(topLine(manualForm()->currentPane()), QString("Теория: начало"));
    }

    void backAndForward()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet2")));
        ask(QStringLiteral("button"));
        QVERIFY(readyAt(ManualWindow::Theory));
        QTRY_COMPARE(topLine(manualForm()->currentPane()), QString("Раздел о параметрах"));
        // The first opening is not a step in the history, so there is nothing to go back to yet.
        QVERIFY(!manualForm()->canGoBack());
        auto *back = uitest::control<QToolButton>(manualForm(), "manualBack");
        auto *forward = uitest::control<QToolButton>(manualForm(), "manualForward");
        QVERIFY(!back->isEnabled());

        QVERIFY(uitest::showPage(QStringLiteral("TabSheet5")));
        ask(QStringLiteral("button"));
        QVERIFY(readyAt(ManualWindow::FastTransform));
        QTRY_COMPARE(topLine(manualForm()->currentPane()), QString("Пошаговый разбор"));
        QVERIFY(back->isEnabled());
        // A new step leaves nothing ahead; forward comes to life only after going back.
        QVERIFY(!forward->isEnabled());

        QVERIFY(activate(manualForm()));
        QTest::keyClick(manualForm(), Qt::Key_Left, Qt::AltModifier);
        // QCOMPARE wants both sides of one type, hence the int() around the enum value. There is
        // no waiting here, as this document is already loaded.
        QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::Theory));
        // Back restores the place within the document and not just the document: its top would be
        // another line.
        QCOMPARE(topLine(manualForm()->currentPane()), QString("Раздел о параметрах"));
        QVERIFY(forward->isEnabled());
        forward->click();
        QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::FastTransform));
        QCOMPARE(topLine(manualForm()->currentPane()), QString("Пошаговый разбор"));

        // Choosing a document by its tab is a step back can undo.
        uitest::control<QTabWidget>(manualForm(), "manualDocuments")->setCurrentIndex(ManualWindow::MatrixNote);
        QVERIFY(readyAt(ManualWindow::MatrixNote));
        // Leads to the walkthrough section seen before the tab was changed, not to the top of that
        // document.
        back->click();
        QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::FastTransform));
        QCOMPARE(topLine(manualForm()->currentPane()), QString("Пошаговый разбор"));
    }

    void linksStayInsideTheManual()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet4")));
        ask(QStringLiteral("button"));
        QVERIFY(readyAt(ManualWindow::Theory));
        // Kept because currentPane() changes with the document, while both links below have to be
        // sent from the theory's own pane.
        DocumentPane *theory = manualForm()->currentPane();
        // A link to another of the documents opens it at the named place.
        emit theory->anchorClicked(QUrl(QStringLiteral("Быстрое ТЧП.doc#walkthrough")));
        // The link names the file and the place together, so the other document has to load first
        // and scroll after that.
        QVERIFY(readyAt(ManualWindow::FastTransform));
        QTRY_COMPARE(topLine(manualForm()->currentPane()), QString("Пошаговый разбор"));
        manualForm()->goBack();
        QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::Theory));
        // A link out of the manual is not followed anywhere.
        const QUrl source = theory->source();
        emit theory->anchorClicked(QUrl(QStringLiteral("http://example.invalid/")));
        QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::Theory));
        // An unchanged source shows that the pane did not load the outside address itself, which a
        // text browser left to its own handling would try to do.
        QCOMPARE(theory->source(), source);
    }

    void findFromTheConvolutionPage()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet4")));
        QVERIFY(activate(Form1));
        QTest::keyClick(Form1, Qt::Key_F1);
        QVERIFY(readyAt(ManualWindow::Theory));
        QVERIFY(activate(manualForm()));
        auto *edit = uitest::control<QLineEdit>(manualForm(), "manualFindEdit");
        QTest::keyClick(manualForm(), Qt::Key_F, Qt::ControlModifier);
        // Ctrl+F has to move the focus into the field, since the keys that follow are typed there.
        QVERIFY(edit->hasFocus());
        // "N⁻¹" as typed finds N with a raised minus one.
        QTest::keyClick(edit, 'N');
        for (const QString &typed : {QStringLiteral("⁻"), QStringLiteral("¹")})
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, typed, Qt::NoModifier);
        // The superscript signs belong to no Qt key code, so the loop above sends them as key
        // events that carry the text. This confirms that they arrived before the search result is
        // judged.
        QCOMPARE(edit->text(), QString("N⁻¹"));
        DocumentPane *pane = manualForm()->currentPane();
        // The match is reported in the document's own characters: U+2212 and a plain 1, though
        // superscript signs were typed. Nothing has pressed Return yet; typing alone ran the
        // search.
        QCOMPARE(pane->textCursor().selectedText(), QString("N−1"));
        const int first = pane->textCursor().selectionStart();
        QCOMPARE(pane->textCursor().block().text().left(16), QString("Обратный элемент"));
        QVERIFY(manualForm()->statusText().isEmpty());

        // Return in the field goes on from the end of the current match, so it reaches the second
        // place without wrapping and the status stays empty.
        QTest::keyClick(edit, Qt::Key_Return); // next: the second one
        const int second = pane->textCursor().selectionStart();
        QVERIFY(second > first);
        QVERIFY(pane->textCursor().block().text().startsWith(QStringLiteral("Ещё раз")));
        QVERIFY(manualForm()->statusText().isEmpty());

        QTest::keyClick(manualForm(), Qt::Key_F3); // past the last: from the top again
        // There are just two such places in the fixture, so the third search has to come round to
        // the first one and say so.
        QCOMPARE(pane->textCursor().selectionStart(), first);
        QVERIFY(manualForm()->statusText().contains(QStringLiteral("продолжен с начала")));

        QTest::keyClick(manualForm(), Qt::Key_F3, Qt::ShiftModifier); // before the first: from the end
        QCOMPARE(pane->textCursor().selectionStart(), second);
        QVERIFY(manualForm()->statusText().contains(QStringLiteral("продолжен с конца")));
        // From the second place back to the first there is no end to cross, so the button gives
        // the earlier match directly.
        uitest::control<QToolButton>(manualForm(), "manualFindPrevious")->click();
        QCOMPARE(pane->textCursor().selectionStart(), first);

        // Then larger, and back to the exercise.
        QTest::keyClick(manualForm(), Qt::Key_Plus, Qt::ControlModifier);
        // One step up from 100 is 110. The Esc that follows goes to the window, and the lab must
        // still be on the page the reader came from.
        QCOMPARE(manualForm()->zoomPercent(), 110);
        QTest::keyClick(manualForm(), Qt::Key_Escape);
        QVERIFY(!manualForm()->isVisible());
        QCOMPARE(uitest::currentPage(), QString("TabSheet4"));
    }

    void findNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("absent word") << "преобразование Фурье-Мёллера";
        // The text is to be taken literally; read as a pattern, the lone backslash at its end
        // would make it invalid.
        QTest::newRow("regex characters") << "(a+[b]*c)\\";
        // Half of a UTF-16 pair is no character by itself. The search has to accept such input and
        // simply find nothing.
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    }

    void findNothing()
    {
        QFETCH(QString, text);
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        // Remembered because a failed search must move neither the view nor the selection; both
        // are checked below.
        const int top = manualForm()->currentPane()->verticalScrollBar()->value();
        QVERIFY(!manualForm()->find(text));
        QVERIFY(manualForm()->statusText().startsWith(QStringLiteral("Не найдено")));
        auto *status = uitest::control<QLabel>(manualForm(), "manualStatus");
        QVERIFY(status->isVisible());
        QVERIFY(!manualForm()->currentPane()->textCursor().hasSelection());
        QCOMPARE(manualForm()->currentPane()->verticalScrollBar()->value(), top);
        // A found text clears the note.
        QVERIFY(manualForm()->find(QStringLiteral("свёртке")));
        // The note belongs to the last search only, so a later success has to remove it.
        QVERIFY(manualForm()->statusText().isEmpty());
    }

    void findTreatsLookAlikesAsOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found");
        QTest::newRow("е for ё") << "свертке" << "свёртке";
        QTest::newRow("case") << "РАЗДЕЛ О МАТРИЦАХ" << "Раздел о матрицах";
        // A keyboard hyphen finds the typographic minus U+2212.
        QTest::newRow("plain minus") << "N-1" << "N−1";
        // A run of spaces counts as one, however many were typed.
        QTest::newRow("spaces") << "Раздел   о  параметрах" << "Раздел о параметрах";
    }

    void findTreatsLookAlikesAsOne()
    {
        QFETCH(QString, typed);
        QFETCH(QString, found);
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        QVERIFY(manualForm()->find(typed));
        // The selection holds the document's spelling and not the typed one, which shows that the
        // look-alikes were matched and the text was not altered.
        QCOMPARE(manualForm()->currentPane()->textCursor().selectedText(), found);
    }

    void zoomStopsAtItsLimits()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        QVERIFY(activate(manualForm()));
        DocumentPane *pane = manualForm()->currentPane();
        // One line has its size in pixels and the other in points, and the pane's own font serves
        // text with no size of its own. Zoom has to scale all three, so each is recorded before
        // the first step.
        const int basePixels = fontPixelsAt(pane, QStringLiteral("Крупная строка"));
        const double basePoints = fontPointsAt(pane, QStringLiteral("строка в пунктах"));
        const double baseFont = pane->font().pointSizeF();
        QCOMPARE(basePixels, 20);
        QCOMPARE(basePoints, 12.0);
        auto *reset = uitest::control<QToolButton>(manualForm(), "manualZoomReset");

        // 30 presses are more than there are steps to the limit; those left over must change
        // nothing.
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(manualForm(), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(manualForm()->zoomPercent(), orvel::manual::kZoomMax);
        QCOMPARE(reset->text(), QString("300 %"));
        // 300 % of 20 pixels is 60, and of 12 points is 36.
        QCOMPARE(fontPixelsAt(pane, QStringLiteral("Крупная строка")), 60);
        QCOMPARE(fontPointsAt(pane, QStringLiteral("строка в пунктах")), 36.0);
        QCOMPARE(pane->font().pointSizeF(), baseFont * 3);

        for (int i = 0; i < 30; ++i)
            QTest::keyClick(manualForm(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(manualForm()->zoomPercent(), orvel::manual::kZoomMin);
        // 50 % of the loaded 20 pixels is 10. Had the step been taken from the enlarged size,
        // rounding could add up over the many presses.
        QCOMPARE(fontPixelsAt(pane, QStringLiteral("Крупная строка")), 10);

        QTest::keyClick(manualForm(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(manualForm()->zoomPercent(), 100);
        // Every step is taken from the size as loaded: no drift.
        QCOMPARE(fontPixelsAt(pane, QStringLiteral("Крупная строка")), basePixels);
        QCOMPARE(fontPointsAt(pane, QStringLiteral("строка в пунктах")), basePoints);
        QCOMPARE(pane->font().pointSizeF(), baseFont);

        // Out-of-range values are held to the limits; the other documents
        // follow the same zoom once they are shown.
        manualForm()->setZoomPercent(1000);
        QCOMPARE(manualForm()->zoomPercent(), 300);
        manualForm()->setZoomPercent(-5);
        QCOMPARE(manualForm()->zoomPercent(), 50);
        manualForm()->setZoomPercent(150);
        manualForm()->openAt(ManualWindow::FastTransform);
        QVERIFY(readyAt(ManualWindow::FastTransform));
        // This document was first shown after the zoom was set, so the zoom has to be applied to
        // text that arrives later: 1.5 times the base font for 150 %.
        QCOMPARE(manualForm()->currentPane()->font().pointSizeF(), baseFont * 1.5);
    }

    void searchAndZoomOnAnEmptyDocument()
    {
        QTemporaryDir dir;
        // A file of no bytes, which is a different case from a missing one: the pane shows a note
        // that the document is empty.
        QVERIFY(write(dir.filePath(QStringLiteral("Теория.doc")), QByteArray()));
        uitest::Program program;
        manualForm()->setDocumentFolder(dir.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        QVERIFY(manualForm()->currentPane()->toPlainText().contains(QStringLiteral("Документ пуст")));
        QVERIFY(!manualForm()->find(QStringLiteral("N⁻¹")));
        // These three calls have no result compared; they must only get through on a pane that
        // holds nothing but the note.
        manualForm()->zoomIn();
        manualForm()->zoomOut();
        manualForm()->findPrevious();
        // The note is ordinary text in the pane, so the search can find words in it.
        QVERIFY(manualForm()->find(QStringLiteral("пуст")));
    }

    void wordFileIsConvertedLikeOnThePages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("wvHtml")).isEmpty())
            QSKIP("wvHtml (wv) is not installed");
        QTemporaryDir dir;
        QVERIFY(writeDocuments(dir));
        QFile::remove(dir.filePath(QStringLiteral("Быстрое ТЧП.doc")));
        const QString word = QStringLiteral(QT_TESTCASE_SOURCEDIR "/fixtures/word97.doc");
        QVERIFY2(QFile::copy(word, dir.filePath(QStringLiteral("Быстрое ТЧП.doc"))), qPrintable(word));
        uitest::Program program;
        manualForm()->setDocumentFolder(dir.path());
        // Set before the document exists in the pane, so the zoom has to last through the
        // conversion; it is checked again at the end.
        manualForm()->setZoomPercent(150);
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet5")));
        ask(QStringLiteral("button"));
        // The document becomes current at once, while its text is still being converted, so only
        // the wait below may look for the content.
        QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::FastTransform));
        // The words come from the fixture itself, so a passing "converting" note cannot satisfy
        // the wait. 15 seconds allow for starting the external tool.
        QTRY_VERIFY_WITH_TIMEOUT(manualForm()->currentPane()->toPlainText().contains(QStringLiteral("Проверочный документ")),
                                 15000);
        // The section asked for while converting is missing here: the top.
        QCOMPARE(manualForm()->currentPane()->verticalScrollBar()->value(), 0);
        // A converted text is searched like an HTML one.
        QVERIFY(manualForm()->find(QStringLiteral("M = 17")));
        QCOMPARE(manualForm()->zoomPercent(), 150);
    }

    void missingDocumentsShowThePanesNotes()
    {
        QTemporaryDir empty;
        uitest::Program program;
        manualForm()->setDocumentFolder(empty.path());
        for (int d = 0; d < ManualWindow::kDocumentCount; ++d) {
            manualForm()->openAt(d);
            // The note counts as content, so readyAt() succeeds without any file.
            QVERIFY(readyAt(d));
            const QString text = manualForm()->currentPane()->toPlainText();
            QVERIFY2(text.contains(QStringLiteral("Документ не найден")), qPrintable(text));
            QVERIFY(text.contains(ManualWindow::fileName(d, orvel::Language::Russian)));
        }
        // A missing document is told in the pane alone; no message box may interrupt the lab.
        QVERIFY(program.boxes.isEmpty());
    }

    // Each inner block is one run of the program, and the end of the block ends that run. The
    // first run closes the window and the second ends with it open, so both ways of saving are
    // tried, and the next run reads what was kept.
    void settingsKeptBetweenRuns()
    {
        {
            uitest::Program program;
            manualForm()->setDocumentFolder(docs_.path());
            manualForm()->openAt(ManualWindow::FastTransform);
            manualForm()->resize(720, 520);
            manualForm()->move(40, 50);
            manualForm()->setZoomPercent(150);
            manualForm()->close();
        }
        {
            uitest::Program program;
            // Size, zoom and document come back, but the window itself stays hidden until it is
            // asked for.
            QVERIFY(!manualForm()->isVisible());
            QCOMPARE(manualForm()->size(), QSize(720, 520));
            // Where the window frame is counted differs by a few pixels
            // between platforms before the window is shown.
            QVERIFY2((manualForm()->pos() - QPoint(40, 50)).manhattanLength() <= 8,
                     qPrintable(QStringLiteral("%1,%2").arg(manualForm()->x()).arg(manualForm()->y())));
            QCOMPARE(manualForm()->zoomPercent(), 150);
            QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::FastTransform));
            // On the title page the manual opens as it was left.
            manualForm()->setDocumentFolder(docs_.path());
            // The title page has no section of its own, so the remembered document wins. With no
            // settings the same page opens the theory, as opensAtThePartForThePage expects.
            ask(QStringLiteral("button"));
            QVERIFY(readyAt(ManualWindow::FastTransform));
            manualForm()->setZoomPercent(80);
            manualForm()->openAt(ManualWindow::MatrixNote);
            // Still open when the program ends: kept as well.
        }
        {
            uitest::Program program;
            QCOMPARE(manualForm()->zoomPercent(), 80);
            QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::MatrixNote));
        }
    }

    void brokenSettingsFallBackToDefaults()
    {
        {
            // The block matters: destroying the QSettings object writes the values out before the
            // Program below reads them.
            QSettings settings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
            settings.setValue(QStringLiteral("ManualWindow/geometry"), QByteArray("\x01\xd9\xd0\xcb garbage", 12));
            settings.setValue(QStringLiteral("ManualWindow/zoom"), QStringLiteral("huge"));
            settings.setValue(QStringLiteral("ManualWindow/document"), QStringLiteral("../../etc/passwd"));
        }
        {
            uitest::Program program;
            // Text where a number belongs is no value at all, so the default of 100 is used. The
            // number 100000 further down is a value, only too large, and is held to 300.
            QCOMPARE(manualForm()->zoomPercent(), 100);
            QCOMPARE(manualForm()->currentDocument(), int(ManualWindow::Theory));
            // Bytes that are no geometry must still leave a window of a usable size.
            QVERIFY(manualForm()->width() >= 300 && manualForm()->height() >= 200);
        }
        {
            QSettings settings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
            settings.setValue(QStringLiteral("ManualWindow/zoom"), 100000);
        }
        uitest::Program program;
        QCOMPARE(manualForm()->zoomPercent(), 300);
    }

    void escapeClosesAndTabReachesEverything()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet2")));
        ask(QStringLiteral("button"));
        // A second page with another document gives the history one step. A disabled button takes
        // no focus, so without this Back would never be reached.
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet5")));
        ask(QStringLiteral("button")); // back is now possible
        QVERIFY(readyAt(ManualWindow::FastTransform));
        QVERIFY(activate(manualForm()));
        // Forward is missing from the list because it is disabled here, with nothing ahead in the
        // history. The document tabs are checked separately after the loop.
        const QStringList wanted{"manualBack",      "manualFindEdit",   "manualFindPrevious", "manualFindNext",
                                 "manualZoomOut",   "manualZoomReset",  "manualZoomIn",       "manualPrint",
                                 "manualExportPdf", "manualClose",      "manualFastTransform"};
        QStringList reached;
        manualForm()->findChild<QWidget *>(QStringLiteral("manualBack"))->setFocus(Qt::TabFocusReason);
        // 40 presses are well over the number of names wanted, so the focus can go all the way
        // round. If one widget kept Tab for itself, the loop would stay on it and the names after
        // it would be reported as not reached.
        for (int i = 0; i < 40; ++i) {
            QWidget *w = QApplication::focusWidget();
            QVERIFY(w);
            QString name = w->objectName();
            // In a QTabWidget it is the inner tab bar that takes the focus, so the name is read
            // from its parent.
            if (qobject_cast<QTabBar *>(w) && w->parentWidget())
                name = w->parentWidget()->objectName(); // the document tabs' bar
            if (!reached.contains(name))
                reached << name;
            QTest::keyClick(w, Qt::Key_Tab);
        }
        for (const QString &name : wanted)
            QVERIFY2(reached.contains(name), qPrintable(name + " not reached: " + reached.join(' ')));
        QVERIFY(reached.contains(QStringLiteral("manualDocuments")));

        // Sent to whichever widget has the focus now. If that is the find field, it is empty, so
        // Esc still closes the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!manualForm()->isVisible());
        auto *close = uitest::control<QToolButton>(manualForm(), "manualClose");
        ask(QStringLiteral("button"));
        QVERIFY(manualForm()->isVisible());
        close->click();
        QVERIFY(!manualForm()->isVisible());
    }

    void exportsThePdf()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
        if (pdftotext.isEmpty() || pdfinfo.isEmpty())
            QSKIP("pdftotext/pdfinfo (poppler-utils) are not installed");
        QTemporaryDir out;
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        QVERIFY(uitest::showPage(QStringLiteral("TabSheet4")));
        ask(QStringLiteral("button"));
        QVERIFY(readyAt(ManualWindow::Theory));
        // 300 % would multiply the pages if the zoom reached the paper; the count is compared with
        // an export at 100 % below.
        manualForm()->setZoomPercent(300); // printed at the document's own size all the same

        QString suggested;
        const QString file = out.filePath(QStringLiteral("теория"));
        // Stands in for the file dialog, which would wait for a user. It records the proposed name
        // and returns a chosen one without an extension.
        manualForm()->setPdfFileChooser([&](QWidget *, const QString &proposal) {
            suggested = proposal;
            return file;
        });
        uitest::control<QToolButton>(manualForm(), "manualExportPdf")->click();
        QVERIFY(suggested.endsWith(QStringLiteral("Теория.pdf")));
        // The extension is added to a name chosen without one.
        const QString pdf = file + QStringLiteral(".pdf");
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(manualForm()->statusText().startsWith(QStringLiteral("Сохранено")));

        const QString info = runTool(pdfinfo, {pdf});
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY2(pages.hasMatch(), qPrintable(info));
        const int atZoom = pages.captured(1).toInt();
        QVERIFY(atZoom >= 2); // the long fixture runs over several pages

        const QString text = runTool(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                 QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("Обратный элемент")), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("Раздел о параметрах")));

        manualForm()->setZoomPercent(100);
        const QString plain = out.filePath(QStringLiteral("plain.pdf"));
        QVERIFY(manualForm()->exportPdf(plain));
        const QRegularExpressionMatch plainPages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(pdfinfo, {plain}));
        // The same number of pages at 300 % and at 100 % shows that the screen zoom does not reach
        // the paper.
        QCOMPARE(plainPages.captured(1).toInt(), atZoom);

        // Cancelling writes nothing; an unwritable place says so.
        manualForm()->setPdfFileChooser([](QWidget *, const QString &) { return QString(); });
        uitest::control<QToolButton>(manualForm(), "manualExportPdf")->click();
        // The folders in this path do not exist, and the export must report that and not create
        // them.
        QVERIFY(!manualForm()->exportPdf(out.filePath(QStringLiteral("no/such/folder/x.pdf"))));
        QVERIFY(manualForm()->statusText().startsWith(QStringLiteral("Не удалось")));
        // Just the two successful exports are there; the cancelled one and the failed one left no
        // file behind.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    }
    // Printed and exported pages are read on paper: body text at 10-12 pt
    // and a size given in screen pixels turned into points, whatever the
    // zoom on the screen; printing to a file breaks the pages as the export.
    void paperAtReadingSize_data()
    {
        // Both ways onto paper go through the same checks, as their page breaks and sizes have to
        // agree.
        QTest::addColumn<bool>("viaPrinter");
        QTest::newRow("export to PDF") << false;
        QTest::newRow("print to file") << true;
    }

    void paperAtReadingSize()
    {
        QFETCH(bool, viaPrinter);
        if (!havePoppler())
            QSKIP("poppler-utils are not installed");
        QTemporaryDir out;
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        // Chosen far from 100 so that a size taken from the screen would fall outside the ranges
        // below: 12 points would print as 30.
        manualForm()->setZoomPercent(250);
        const QString reference = out.filePath(QStringLiteral("reference.pdf"));
        QVERIFY(manualForm()->exportPdf(reference));
        const QString pdf = out.filePath(QStringLiteral("paper.pdf"));
        if (viaPrinter) {
            // With an output file name ending in .pdf, QPrinter writes a PDF itself and needs no
            // real printer.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFileName(pdf);
            // Page size and margins are fixed here, since they decide where the pages break and
            // the count is compared with the export's.
            printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                              QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
            QVERIFY(manualForm()->print(&printer));
        } else {
            QVERIFY(manualForm()->exportPdf(pdf));
        }
        const QList<PdfLine> lines = pdfLines(pdf);
        QVERIFY(!lines.isEmpty());
        // A line of 10-12 pt text stands about 1.1-1.3 times its size.
        const double body = lineHeight(lines, QStringLiteral("Абзац 5 части «вступление»"));
        // From 10 to 16.8 points: the upper bound is 12 points times 1.4 for the space a line's
        // box adds to the letters.
        QVERIFY2(body >= 10 && body <= 12 * 1.4, qPrintable(QString::number(body)));
        const double heading = lineHeight(lines, QStringLiteral("Раздел о параметрах"));
        QVERIFY2(heading > body, qPrintable(QString::number(heading)));
        // 20 px is 15 pt; 12 pt stays 12 pt.
        const double pixels = lineHeight(lines, QStringLiteral("Крупная строка"));
        // At 96 pixels to the inch, 20 pixels are 20 * 72 / 96 = 15 points, so the line's box may
        // be 15 to 21 points high.
        QVERIFY2(pixels >= 15 && pixels <= 15 * 1.4, qPrintable(QString::number(pixels)));
        QCOMPARE(pdfPages(pdf), pdfPages(reference));
        // Also keeps the comparison above meaningful, because pdfPages gives 0 for both files when
        // it cannot read them.
        QVERIFY(pdfPages(pdf) >= 3);
    }

    // A dark screen palette (light text on black) must not reach paper: the
    // page is white and its text dark.
    void darkPaletteStillPrintsDarkOnWhite()
    {
        if (!havePoppler())
            QSKIP("poppler-utils are not installed");
        // The palette belongs to the whole application, so the old one is kept and put back for
        // the tests that follow.
        const QPalette saved = QApplication::palette();
        QPalette dark;
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
            dark.setColor(role, QColor(0x12, 0x12, 0x12));
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
            dark.setColor(role, QColor(0xf0, 0xf0, 0xf0));
        dark.setColor(QPalette::Link, QColor(0xa0, 0xc8, 0xff));
        // Set before the Program is built, so the window and its panes are created under the dark
        // colours.
        QApplication::setPalette(dark);
        QTemporaryDir out;
        {
            // The block ends the Program before the palette is put back, so the whole export
            // happens under the dark one.
            uitest::Program program;
            manualForm()->setDocumentFolder(docs_.path());
            manualForm()->openAt(ManualWindow::Theory);
            QVERIFY(readyAt(ManualWindow::Theory));
            QVERIFY(manualForm()->exportPdf(out.filePath(QStringLiteral("dark.pdf"))));
        }
        QApplication::setPalette(saved);
        // Draws each page at 100 dots per inch into a PNG of its own; "page" is the start of the
        // file names, and the listing below picks them up by it.
        runTool(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")),
                {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                 out.filePath(QStringLiteral("dark.pdf")), out.filePath(QStringLiteral("page"))});
        const QStringList pngs = QDir(out.path()).entryList({QStringLiteral("page*.png")});
        QVERIFY(pngs.size() >= 3);
        for (const QString &png : pngs) {
            // One fixed format, whatever the PNG holds.
            const QImage page = QImage(out.filePath(png)).convertToFormat(QImage::Format_RGB32);
            QVERIFY(!page.isNull());
            qint64 whitePixels = 0;
            int bands = 0;
            int bandTop = -1;
            int bandDarkest = 255;
            // The loop runs one row past the image. That row reads no pixels and stays at 255, so
            // it closes a line of print that touches the bottom edge, which would otherwise never
            // be checked.
            for (int y = 0; y <= page.height(); ++y) {
                int rowDarkest = 255;
                for (int x = 0; y < page.height() && x < page.width(); ++x) {
                    const int grey = qGray(page.pixel(x, y));
                    rowDarkest = std::min(rowDarkest, grey);
                    // The comparison adds 1 or 0. The palette's light text, grey 240, does not
                    // count as white.
                    whitePixels += grey > 240;
                }
                // Neighbouring rows with something darker than 230 form one band, roughly a line
                // of print, and the first light row after them ends it. Text in the palette's link
                // colour has a grey of about 194: dark enough to start a band, yet too light for
                // the limit of 110 below.
                if (rowDarkest < 230) {
                    if (bandTop < 0)
                        bandTop = y;
                    bandDarkest = std::min(bandDarkest, rowDarkest);
                } else if (bandTop >= 0) {
                    // Every line of print has dark ink: none light, none
                    // in a palette's light link colour.
                    QVERIFY2(bandDarkest < 110, qPrintable(QStringLiteral("%1: line at %2 is light (%3)")
                                                               .arg(png).arg(bandTop).arg(bandDarkest)));
                    ++bands;
                    bandTop = -1;
                    bandDarkest = 255;
                }
            }
            const qint64 all = qint64(page.width()) * page.height();
            // At least 80 % of a printed page is bare paper; a page filled with the dark
            // background would be near 0.
            QVERIFY2(whitePixels > all * 8 / 10, qPrintable(png));
            // A blank page would pass the other checks, and so would text as light as the paper,
            // since neither forms a band.
            QVERIFY2(bands >= 5, qPrintable(png));
        }
    }

    // Only a regular file or a new name is written: a pipe would keep the
    // program waiting for ever, a link would write elsewhere, a device or
    // folder is no PDF. The refusal is said in the error box, and nothing
    // is touched.
    void exportRefusesWhatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("viaPrinter");
        // Two ways of writing times four kinds of path make eight rows.
        for (const bool viaPrinter : {false, true}) {
            for (const char *kind : {"fifo", "link to a file", "folder", "/dev/full"})
                QTest::addRow("%s, %s", viaPrinter ? "print to file" : "export", kind) << kind << viaPrinter;
        }
    }

    void exportRefusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, viaPrinter);
        QTemporaryDir out;
        const QString target = out.filePath(QStringLiteral("target.pdf"));
        // Three of the kinds are made at this path inside the temporary folder. /dev/full replaces
        // it with an existing Linux device on which writes fail for want of space.
        QString path = out.filePath(QStringLiteral("Теория.pdf"));
        if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        else if (kind == QLatin1String("link to a file"))
            QVERIFY(write(target, "old") && QFile::link(target, path));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));
        else
            path = kind;
        // The refusal is decided on what the path is, before it is opened.
        QCOMPARE(orvel::ui::pathKind(path), orvel::ui::PathKind::Other);
        // Taken before the attempt, so a path that was deleted or replaced by a regular file shows
        // up as a different kind afterwards.
        const mode_t before = typeOf(path);
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        if (viaPrinter) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFileName(path);
            QVERIFY(!manualForm()->print(&printer));
        } else {
            QVERIFY(!manualForm()->exportPdf(path));
        }
        // Exactly one box: the refusal is told, and not told twice by the printing and the export
        // code.
        QCOMPARE(program.boxes.size(), 1);
        QVERIFY2(program.boxes.front().startsWith(QStringLiteral("Не удалось записать файл")),
                 qPrintable(program.boxes.front()));
        QVERIFY(manualForm()->statusText().startsWith(QStringLiteral("Не удалось")));
        QCOMPARE(typeOf(path), before);
        // The link itself may be unchanged while its target was written through it, so the
        // target's text is compared too.
        if (kind == QLatin1String("link to a file"))
            QCOMPARE(readAll(target), QByteArray("old"));
        if (kind != QLatin1String("/dev/full")) {
            // Without QDir::System a pipe would not be listed, and QDir::Hidden brings out a
            // temporary file with a dot name. The link's case has two entries, the link and its
            // target, and the other kinds one.
            const QStringList left =
                QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            QCOMPARE(left.size(), kind == QLatin1String("link to a file") ? 2 : 1);
        }
    }

    // The proposed file: in the documents folder (else home), named after
    // the document in a way any file system takes.
    void exportProposesAReadableNameInTheDocumentsFolder_data()
    {
        QTest::addColumn<int>("document");
        QTest::addColumn<QString>("name");
        QTest::newRow("theory") << int(ManualWindow::Theory) << "Теория.pdf";
        // The file is called HTMLText1.html and its HTML has no title, so the proposed name comes
        // from neither of them.
        QTest::newRow("reminder") << int(ManualWindow::MatrixNote) << "Памятка.pdf";
        QTest::newRow("fast transform") << int(ManualWindow::FastTransform) << "Быстрое ТЧП.pdf";
    }

    void exportProposesAReadableNameInTheDocumentsFolder()
    {
        QFETCH(int, document);
        QFETCH(QString, name);
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(document);
        QVERIFY(readyAt(document));
        QString suggested;
        // An empty answer means cancelled, so the proposal can be examined without writing into
        // the user's real documents folder.
        manualForm()->setPdfFileChooser([&](QWidget *, const QString &proposal) {
            suggested = proposal;
            return QString();
        });
        uitest::control<QToolButton>(manualForm(), "manualExportPdf")->click();
        QCOMPARE(QFileInfo(suggested).fileName(), name);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString folder = QFileInfo(suggested).absolutePath();
        // Follows the rule for the folder: the documents folder when it exists, otherwise home.
        // The expected value is worked out on the machine that runs the test.
        QCOMPARE(folder, QDir(documents).exists() ? documents : QDir::homePath());
        QVERIFY(QFileInfo(folder).isDir());
    }

    // A remembered size and place from a settings file are held to the
    // screen before the window is shown.
    void rememberedGeometryIsHeldToTheScreen_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::newRow("two million pixels square") << QRect(0, 0, 2000000, 2000000);
        QTest::newRow("most negative origin") << QRect(INT_MIN / 2, INT_MIN / 2, 600, 400);
        QTest::newRow("far to the right") << QRect(100000, 100000, 600, 400);
        QTest::newRow("tiny") << QRect(10, 10, 1, 1);
    }

    void rememberedGeometryIsHeldToTheScreen()
    {
        QFETCH(QRect, saved);
        {
            // This widget is never shown; it serves to turn the rectangle into bytes in the form
            // saveGeometry() writes. The block ends before the Program starts, so the settings are
            // on disk by then.
            QWidget shaped;
            shaped.setGeometry(saved);
            QSettings settings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
            settings.setValue(QStringLiteral("ManualWindow/geometry"), shaped.saveGeometry());
        }
        uitest::Program program;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Checked while the window is still hidden: the correction belongs to reading the settings
        // and not to the first showing. The frame counts as well, since a title bar off the screen
        // could not be grabbed.
        QVERIFY2(screen.contains(manualForm()->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(manualForm()->x()).arg(manualForm()->y())
                                .arg(manualForm()->width()).arg(manualForm()->height())));
        QVERIFY(manualForm()->width() >= manualForm()->minimumSizeHint().width());
        // A size below the window's least is not taken for a remembered one:
        // the window comes at its designed size, not squeezed to the least.
        if (saved.width() < manualForm()->minimumSizeHint().width())
            QVERIFY(manualForm()->width() > manualForm()->minimumSizeHint().width() &&
                    manualForm()->height() > manualForm()->minimumSizeHint().height());
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        // Repeated after showing, because the real frame is known only then and the first opening
        // may place the window anew.
        QVERIFY(screen.contains(manualForm()->frameGeometry()));
    }

    // The settings file shaped by someone else: a link (whose target stays
    // as it was), a pipe (which would stop the program before any window),
    // a folder; and a lock that is no file (which would hang the closing).
    // The program works on with its defaults.
    void shapedSettingsFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("link to a file") << "link to a file";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("folder") << "folder";
        QTest::newRow("lock is a folder") << "lock is a folder";
        QTest::newRow("lock is a fifo") << "lock is a fifo";
    }

    void shapedSettingsFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        const QString file = settingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        // init() may have left a regular file here, and mkfifo, mkdir and QFile::link fail on a
        // name already in use.
        QFile::remove(file);
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target.conf"));
        // 175 is not the default, so the zoom seen later tells whether this file was read.
        const QByteArray targetText = "[ManualWindow]\nzoom=175\n";
        const QString lock = file + QStringLiteral(".lock");
        if (kind == QLatin1String("link to a file"))
            QVERIFY(write(target, targetText) && QFile::link(target, file));
        else if (kind == QLatin1String("fifo"))
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(file));
        else if (kind == QLatin1String("lock is a folder"))
            QVERIFY(write(file, targetText) && QDir().mkdir(lock));
        else
            QVERIFY(write(file, targetText) && ::mkfifo(QFile::encodeName(lock).constData(), 0600) == 0);
        // Two groups follow different rules. When the file itself is odd it is neither read nor
        // written, and the zoom is 100. When only the lock is odd the file is still read, which
        // gives 175, but nothing is saved.
        const bool lockShaped = kind.startsWith(QLatin1String("lock"));
        // Refused on what the paths are, before any is opened.
        {
            orvel::ui::SafeSettings check(file);
            // usable() speaks of the settings file alone, so it is true with an odd lock; save()
            // has to fail in both groups.
            QCOMPARE(check.usable(), lockShaped);
            check.setValue(QStringLiteral("probe"), 1);
            QVERIFY(!check.save());
        }
        const mode_t before = typeOf(file);
        {
            uitest::Program program;
            QCOMPARE(manualForm()->zoomPercent(), lockShaped ? 175 : 100);
            manualForm()->setDocumentFolder(docs_.path());
            manualForm()->openAt(ManualWindow::FastTransform);
            // The run changes the zoom and closes the window, so there is something to save. Were
            // it written, the file or the link's target would no longer match its text below.
            manualForm()->setZoomPercent(80);
            manualForm()->close();
            QVERIFY(program.boxes.isEmpty());
        }
        // The same kind as before: the link, pipe or folder was not replaced by a fresh settings
        // file.
        QCOMPARE(typeOf(file), before);
        if (kind == QLatin1String("link to a file"))
            QCOMPARE(readAll(target), targetText);
        if (lockShaped)
            QCOMPARE(readAll(file), targetText);
        // remove() takes away files, links and pipes, and rmdir() takes empty folders; the call
        // that does not fit simply fails. The settings folder is shared, so anything left would
        // get in the way of init() and the tests that follow.
        QFile::remove(lock);
        QDir().rmdir(lock);
        QFile::remove(file);
        QDir().rmdir(file);
    }

    // A message longer than the window (a long text not found) is cut on
    // the status line; the window keeps its width, and so does what is
    // remembered of it.
    void longMessageDoesNotWidenTheWindow()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        manualForm()->resize(620, 500);
        QTRY_COMPARE(manualForm()->width(), 620);
        // 18 characters repeated 18 times make 324, cut to 315, which is far more than a window
        // 620 pixels wide can show on a line.
        const QString pattern = QString(QStringLiteral("нет такого текста ")).repeated(18).left(315);
        QVERIFY(!manualForm()->find(pattern));
        QVERIFY(manualForm()->statusText().contains(pattern));
        // Lets the layout react to the new message, since a window would widen only then.
        QApplication::processEvents();
        QCOMPARE(manualForm()->width(), 620);
        // The least width is what would force the window to grow, and it must not follow the
        // message's length.
        QVERIFY(manualForm()->minimumSizeHint().width() <= 620);
        auto *status = uitest::control<QLabel>(manualForm(), "manualStatus");
        QVERIFY(status->width() <= manualForm()->width());
        // The label shows a shortened text while statusText() keeps the whole message, which the
        // reader can still see in the tool tip.
        QVERIFY(status->text().size() < manualForm()->statusText().size());
        QCOMPARE(status->toolTip(), manualForm()->statusText());
    }

    // Esc in the find field clears it and leaves the window open; a second
    // Esc (the field empty), or Esc anywhere else, closes it.
    void escapeInTheFindFieldClearsIt()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        QVERIFY(activate(manualForm()));
        auto *edit = uitest::control<QLineEdit>(manualForm(), "manualFindEdit");
        QTest::keyClick(manualForm(), Qt::Key_F, Qt::ControlModifier);
        QVERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("zzqqxx"));
        // Typing alone ran the search; no Return was sent.
        QVERIFY(manualForm()->statusText().startsWith(QStringLiteral("Не найдено")));
        // The field takes the first Esc for itself: the text and the note about it go, and the
        // window stays. With nothing left to clear, the second one reaches the window.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(manualForm()->isVisible());
        QVERIFY(edit->text().isEmpty());
        QVERIFY(manualForm()->statusText().isEmpty());
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!manualForm()->isVisible());
    }

    // A search starts where the reader is: after the reader scrolled away
    // from the last match, "next" finds the next place from the view on,
    // not the one after the old match.
    void findStartsAtTheReadingPlace()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        manualForm()->openAt(ManualWindow::Theory);
        QVERIFY(readyAt(ManualWindow::Theory));
        DocumentPane *pane = manualForm()->currentPane();
        // The paragraph occurs once in each of the theory's four sections, so the section named in
        // the found line tells where the search began.
        const QString text = QStringLiteral("Абзац 7 части");
        QVERIFY(manualForm()->find(text));
        QVERIFY(pane->textCursor().block().text().contains(QStringLiteral("«вступление»")));
        // The reader scrolls down to the matrices.
        manualForm()->openAt(ManualWindow::Theory, QStringLiteral("matrices"));
        QTRY_COMPARE(topLine(pane), QString("Раздел о матрицах"));
        // Counted on from the old match, the next place would be in the parameters section. The
        // old match is out of view, so the search begins at the top of the view and finds the one
        // under the matrices.
        QVERIFY(manualForm()->find(text));
        QVERIFY2(pane->textCursor().block().text().contains(QStringLiteral("«матрицы»")),
                 qPrintable(pane->textCursor().block().text()));
        // Backward from further down: the last one above the bottom of the
        // view, here in view, not the one before the old match.
        manualForm()->openAt(ManualWindow::Theory, QStringLiteral("convolution"));
        QTRY_COMPARE(topLine(pane), QString("Раздел о свёртке"));
        // `true` searches backward. The start is the bottom of the view, so the paragraph just
        // below the convolution heading is found first. Going back from the old match would lead
        // to the parameters section.
        QVERIFY(manualForm()->find(text, true));
        QVERIFY2(pane->textCursor().block().text().contains(QStringLiteral("«свёртка»")),
                 qPrintable(pane->textCursor().block().text()));
    }

    // The first time, the window opens beside the lab window on the side
    // with more room, inside the screen's available area.
    void opensBesideTheLabWindowInsideTheScreen()
    {
        uitest::Program program;
        manualForm()->setDocumentFolder(docs_.path());
        // Taken before the manual opens, as the place for it is worked out from where the lab
        // window stands.
        const QRect lab = Form1->frameGeometry();
        ask(QStringLiteral("F1 main"));
        QTRY_VERIFY(manualForm()->isVisible());
        const QRect screen = Form1->screen()->availableGeometry();
        const QRect placed = manualForm()->frameGeometry();
        QVERIFY2(screen.contains(placed), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y())
                                                         .arg(placed.width()).arg(placed.height())));
        // Nothing of the lab window covered when one side has room for a
        // narrowed manual; else as little as a window of that width can.
        const int freeRight = std::max(0, screen.right() - lab.right());
        // Zero when the lab window reaches the edge or hangs over it, so an overhang does not
        // count as negative room.
        const int freeLeft = std::max(0, lab.left() - screen.left());
        const int room = std::max(freeLeft, freeRight);
        // With 480 pixels or more on one side nothing may be covered. With less, say 300 beside a
        // manual 500 wide, 200 pixels of overlap cannot be avoided, and the next line allows
        // exactly that, up to the lab window's own width.
        const int unavoidable = room >= 480 ? 0 : std::max(0, placed.width() - room);
        QCOMPARE(placed.intersected(lab).width(), std::min(unavoidable, lab.width()));
    }

    // The zoom on its button keeps one width: the tool bar does not move.
    void zoomButtonKeepsItsWidth()
    {
        uitest::Program program;
        // No folder of documents is set, as only the tool bar is measured here.
        manualForm()->openAt(ManualWindow::Theory);
        auto *reset = uitest::control<QToolButton>(manualForm(), "manualZoomReset");
        auto *pdf = uitest::control<QToolButton>(manualForm(), "manualExportPdf");
        // Sets keep different values only, so one element at the end means that the width, or the
        // place, was the same at every zoom.
        QSet<int> widths;
        QSet<int> places;
        // Labels with two digits and with three, whose natural widths differ.
        for (const int zoom : {50, 67, 100, 300}) {
            manualForm()->setZoomPercent(zoom);
            QApplication::processEvents();
            QCOMPARE(reset->text(), QStringLiteral("%1 %").arg(zoom));
            widths << reset->width();
            // The export button's place shifts if anything before it in the bar grows, which a
            // look at the zoom button alone could miss.
            places << pdf->x();
        }
        QCOMPARE(widths.size(), 1);
        QCOMPARE(places.size(), 1);
    }

    // A status too long for the window (an export error, say) is cut in
    // the middle between words, never inside one.
    void statusIsCutBetweenWords_data()
    {
        QTest::addColumn<int>("width");
        // All too narrow for the full sentence; the different widths move the cut to other words.
        for (const int width : {160, 240, 330, 420})
            QTest::newRow(qPrintable(QString::number(width))) << width;
    }
    void statusIsCutBetweenWords()
    {
        QFETCH(int, width);
        const QString full = QStringLiteral("Руководство не сохранено: по этому пути не обычный файл (ссылка, папка, "
                                            "канал или устройство)");
        // Tested on its own, without the manual window, so the width is exactly the one given.
        orvel::ui::ElidedLabel label;
        label.resize(width, 30);
        label.setFullText(full);
        const QString shown = label.text();
        // U+2026 is the ellipsis as a single character; it divides the shown text into a head and
        // a tail.
        const qsizetype cut = shown.indexOf(QChar(0x2026));
        QVERIFY2(cut >= 0, qPrintable(shown));
        const QString head = shown.left(cut);
        const QString tail = shown.mid(cut + 1);
        QVERIFY2(full.startsWith(head) && full.endsWith(tail), qPrintable(shown));
        // The space kept beside the ellipsis shows that the cut fell after a whole word. An empty
        // part is allowed for the narrow widths.
        QVERIFY2(head.isEmpty() || head.endsWith(QLatin1Char(' ')), qPrintable(shown));
        QVERIFY2(tail.isEmpty() || tail.startsWith(QLatin1Char(' ')), qPrintable(shown));
        // Rules out an answer that keeps nothing but the ellipsis, which would satisfy the checks
        // above.
        QVERIFY(!head.trimmed().isEmpty() || !tail.trimmed().isEmpty());
        // The shortened text has to fit the room inside the label's margins, measured in the font
        // it is drawn with.
        QVERIFY(label.fontMetrics().horizontalAdvance(shown) <= label.contentsRect().width());
        QCOMPARE(label.toolTip(), full);
    }
};

// Supplies main() with the application object that the widgets need; the moc output included after
// it belongs to the class above.
QTEST_MAIN(ManualWindowTest)
#include "test_manualwindow.moc"
