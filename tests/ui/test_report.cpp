// The lab report: the record a walk through the pages leaves, the saving
// action (shortcut, corner button, dialogs, the name required and kept for
// the run only), the question on closing the main window, the PDF read back
// with poppler's tools (text, metadata, pixels under a dark palette), and the
// write errors a student can meet.
// Set ORVEL_REPORT_OUT to a folder to keep the PDFs made here for a look.
#include "uitest.h"
#include "app/windowset.h"
#include "walks.h"

#include "core/convolution.h"
#include "report/labreport.h"
#include "core/params.h"
#include "paramcheck.h"
#include "report/reportsaver.h"
#include "report/reportwriter.h"
#include "widgets/prompts.h"
#include "files/safefile.h"
#include "workedwalk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <algorithm>
#include <limits>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using uitest::grid;

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Text of a PDF as pdftotext gives it, in the order it was written (or, with
// `layout`, as it stands on the page); of one page only when `page` is given.
QString pdfText(const QString &path, int page = 0, bool layout = false)
{
    QStringList args{layout ? QStringLiteral("-layout") : QStringLiteral("-raw"), QStringLiteral("-enc"),
                     QStringLiteral("UTF-8")};
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess p;
    p.start(tool("pdftotext"), args << path << QStringLiteral("-"));
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// What pdfinfo says about the PDF (with -meta: its XMP metadata too).
QString pdfInfo(const QString &path, bool meta = false)
{
    QProcess p;
    p.start(tool("pdfinfo"), meta ? QStringList{QStringLiteral("-meta"), path} : QStringList{path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    QProcess p;
    p.start(tool("pdfinfo"), {path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

void keepForALook(const QString &path)
{
    const QString out = qEnvironmentVariable("ORVEL_REPORT_OUT");
    if (!out.isEmpty()) {
        const QString target = QDir(out).filePath(QFileInfo(path).fileName());
        QFile::remove(target);
        QFile::copy(path, target);
    }
}

// The complete lab with a = 4, N = 4, M = 17 and S = 1 2 3 4, run in both
// modes, with a few wrong presses on the way; as the pages record it.
orvel::LabRecord fixtureRecord()
{
    orvel::LabRecord r;
    r.testGraded(3);
    r.testGraded(0);
    orvel::LabState lab;
    r.tried(orvel::LabStep::Parameters);
    orvel::checkParameters(lab, "4", "4", "17");
    r.parametersAccepted(lab);
    r.tried(orvel::LabStep::MatrixRow);
    r.passed(orvel::LabStep::MatrixRow);
    lab.CheckIdx = 3;
    lab.SeqS = {1, 2, 3, 4};
    lab.SpecS = {10, 7, 15, 6};
    r.tried(orvel::LabStep::SpectrumElement);
    r.tried(orvel::LabStep::SpectrumElement);
    r.spectrumPassed(lab);
    r.tried(orvel::LabStep::InverseN);
    r.passed(orvel::LabStep::InverseN);
    r.productTried(orvel::ConvMode::Automatic);
    lab.ConvY = {9, 11, 9, 3};
    r.convolutionDone(lab, orvel::LabArray{8, 8, 1, 9}, orvel::ConvMode::Automatic);
    lab.SeqH = {1, 1, 0, 0};
    lab.SpecH = {2, 5, 0, 14};
    lab.ConvY = {5, 3, 5, 7};
    r.productTried(orvel::ConvMode::TwoSequences); // a wrong P(k) first
    r.productTried(orvel::ConvMode::TwoSequences);
    r.convolutionDone(lab, orvel::LabArray{5, 13, 0, 4}, orvel::ConvMode::TwoSequences);
    const auto &rows = labtest::selfConvolutionWalkRows();
    for (int s = 0; s < 8; ++s) {
        r.walkTried(s);
        r.walkReached(s + 1, rows[static_cast<std::size_t>(s)]);
    }
    return r;
}

// A lab on the given parameters computed by the pages' own rules: the test,
// the parameters, the matrix row, the spectrum element and the inverse, the
// convolution in each mode asked for, and the fast walk.
orvel::LabRecord labOn(const char *a, const char *n, const char *m, const QList<int> &s, const QList<int> &h,
                       bool automatic, bool two)
{
    orvel::LabRecord r;
    r.testGraded(0);
    orvel::LabState lab;
    r.tried(orvel::LabStep::Parameters);
    if (!orvel::checkParameters(lab, a, n, m).accepted)
        qFatal("parameters not accepted");
    r.parametersAccepted(lab);
    r.tried(orvel::LabStep::MatrixRow);
    r.passed(orvel::LabStep::MatrixRow);
    lab.CheckIdx = 1;
    for (qsizetype k = 0; k < s.size(); ++k) {
        lab.SeqS[static_cast<std::size_t>(k)] = s[k];
        lab.SeqH[static_cast<std::size_t>(k)] = h.value(k);
    }
    bool first = true;
    for (orvel::ConvMode mode : {orvel::ConvMode::Automatic, orvel::ConvMode::TwoSequences}) {
        if (!(mode == orvel::ConvMode::Automatic ? automatic : two))
            continue;
        orvel::computeSpectra(lab, mode);
        if (first) {
            r.tried(orvel::LabStep::SpectrumElement);
            r.spectrumPassed(lab);
            r.tried(orvel::LabStep::InverseN);
            r.passed(orvel::LabStep::InverseN);
            first = false;
        }
        const orvel::LabArray specP = orvel::productSequence(lab, mode);
        orvel::computeConvolution(lab, specP);
        r.productTried(mode);
        r.convolutionDone(lab, specP, mode);
    }
    const auto &rows = labtest::selfConvolutionWalkRows();
    for (int step = 0; step < 8; ++step) {
        r.walkTried(step);
        r.walkReached(step + 1, rows[static_cast<std::size_t>(step)]);
    }
    return r;
}

// The words of a layout text, each as it stands between spaces.
QStringList tokens(const QString &text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.split(space, Qt::SkipEmptyParts);
}

orvel::ReportHeader fixtureHeader(const QString &student = QStringLiteral("Иванова Мария"))
{
    orvel::ReportHeader h;
    h.institution = {"Учебный комплекс", "Лаборатория вычислительных методов"};
    h.topicIntro = "Лабораторная работа по теме:";
    h.topic = "ТЕОРЕТИКО-ЧИСЛОВЫЕ ПРЕОБРАЗОВАНИЯ";
    h.placeYear = "Учебный класс, 2026";
    h.student = student.toStdString();
    h.group = "ПМ-21";
    h.dateTime = "16.12.2026 10:30";
    return h;
}

// Renders and writes a report; returns its path in dir.
QString writeReport(const QTemporaryDir &dir, const QString &name, const orvel::LabRecord &record,
                    const orvel::ReportHeader &header, orvel::ui::RenderedReport *rendered = nullptr)
{
    const orvel::ui::RenderedReport report = orvel::ui::renderReportPdf(record, header);
    if (rendered)
        *rendered = report;
    const QString path = dir.filePath(name);
    if (!orvel::ui::writeReportFile(path, report.pdf).isEmpty())
        return {};
    keepForALook(path);
    return path;
}

// Collapses runs of white space, so that cells of a laid-out table read as
// one line of words.
QString words(const QString &text)
{
    return text.simplified();
}

// Dialogs that never block: the name and group given here, the path given
// by `paths` one after the other, error messages collected.
struct FakeDialogs {
    QStringList students; // given first, one after the other; then `student`
    QString student = QStringLiteral("Петров Пётр");
    QString group = QStringLiteral("ТЧП-1");
    QStringList paths;
    QStringList askedWith;  // the proposed paths
    QStringList prefilled;  // name and group found in the dialog
    QStringList errors;
    QStringList saved;         // the confirmations
    QList<orvel::ui::CloseAnswer> closeAnswers; // given one after the other; Cancel when none is left
    int closeAsked = 0;
    int studentAsked = 0;

    orvel::ui::ReportDialogs make()
    {
        orvel::ui::ReportDialogs d;
        d.askStudent = [this](QWidget *, QString &s, QString &g) {
            ++studentAsked;
            prefilled = {s, g};
            s = students.isEmpty() ? student : students.takeFirst();
            g = group;
            return true;
        };
        d.askPath = [this](QWidget *, const QString &proposed) {
            askedWith << proposed;
            return paths.isEmpty() ? QString() : paths.takeFirst();
        };
        d.showError = [this](QWidget *, const QString &message) { errors << message; };
        d.showSaved = [this](QWidget *, const QString &message) { saved << message; };
        d.askClose = [this](QWidget *) {
            ++closeAsked;
            return closeAnswers.isEmpty() ? orvel::ui::CloseAnswer::Cancel : closeAnswers.takeFirst();
        };
        d.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 30)); };
        return d;
    }
};

QAction *reportAction()
{
    return Form1->findChild<QAction *>(QStringLiteral("reportAction"));
}

QToolButton *reportButton()
{
    return Form1->findChild<QToolButton *>(QStringLiteral("reportButton"));
}

using uitest::typeRow;

// The title block in English, as the program gives it in English.
orvel::ReportHeader englishHeader(const QString &student = QStringLiteral("Иванова Мария"))
{
    orvel::ReportHeader h = fixtureHeader(student);
    h.language = orvel::Language::English;
    h.institution = {"Teaching complex", "Laboratory of computational methods"};
    h.topicIntro = "Lab work on the topic:";
    h.topic = "NUMBER-THEORETIC TRANSFORMS";
    h.placeYear = "Classroom, 2026";
    h.group = "PM-21";
    return h;
}

// The Cyrillic words of a text.
QStringList cyrillicWords(const QString &text)
{
    QStringList words;
    static const QRegularExpression word(QStringLiteral("[\\x{0400}-\\x{04FF}]+"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        words << it.next().captured();
    words.removeDuplicates();
    words.sort();
    return words;
}

// The report's English translation installed for as long as it lives, as
// the program installs it for an English interface.
class EnglishInterface {
public:
    EnglishInterface()
    {
        loaded = translator_.load(QStringLiteral(":/i18n/report_en.qm"));
        if (loaded)
            QCoreApplication::installTranslator(&translator_);
    }
    ~EnglishInterface() { QCoreApplication::removeTranslator(&translator_); }
    EnglishInterface(const EnglishInterface &) = delete;
    EnglishInterface &operator=(const EnglishInterface &) = delete;
    bool loaded = false;

private:
    QTranslator translator_;
};

} // namespace

class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!tool("pdftotext").isEmpty() && !tool("pdfinfo").isEmpty(), "poppler-utils is not installed");
        QVERIFY(settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        // The program reads and writes its settings file itself, in the
        // user's configuration folder.
        qputenv("XDG_CONFIG_HOME", settingsDir.path().toLocal8Bit());
        // Closing the main window here must not end the test program.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // The pages feed the record as the student walks them: wrong answers,
    // a rejected parameter set, a wrong row, a bad cell, a wrong walkthrough
    // row; the table of steps tells each of them.
    void walkThroughThePagesFillsTheRecord()
    {
        uitest::Program program;
        uitest::click("Button13");
        uitest::click("Button12");
        uitest::click("Button1"); // nothing chosen: five wrong answers
        uitest::submitTest();
        uitest::pressParameters("2", "4", ""); // stops: M is not a number
        uitest::pressParameters("2", "4", "17"); // rejected
        uitest::pressParameters("4", "4", "17");
        QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet3"));

        typeRow(grid("StringGrid2"), 1, 1, {"1", "13", "16", "x"}); // stops on the bad cell
        typeRow(grid("StringGrid3"), 1, 1, {"1", "4", "16", "13"});
        uitest::click("Button3");
        typeRow(grid("StringGrid2"), 1, 1, {"1", "13", "16", "5"}); // wrong
        uitest::click("Button3");
        typeRow(grid("StringGrid2"), 1, 1, {"1", "13", "16", "4"});
        uitest::click("Button3");
        uitest::click("Button8");

        typeRow(grid("StringGrid4"), 1, 0, {"1", "2", "3", "4"});
        const int asked = uitest::session().lab.CheckIdx;
        uitest::edit("LabeledEdit2")->setText(QStringLiteral("0"));
        uitest::click("Button4");
        uitest::edit("LabeledEdit2")->setText(asked == 2 ? QStringLiteral("15") : QStringLiteral("6"));
        uitest::click("Button4");
        uitest::edit("LabeledEdit1")->setText(QStringLiteral("13"));
        uitest::click("Button5");
        typeRow(grid("StringGrid6"), 1, 0, {"8", "8", "1", "9"});
        uitest::click("Button6");
        uitest::click("Button7");
        uitest::click("Button11");

        const auto walkRows = uitest::selfConvolutionWalk().walkRows;
        for (int s = 0; s < 8; ++s) {
            if (s == 2) {
                typeRow(grid("StringGrid8"), 1, 0, {"4", "15", "6", "16"});
                uitest::click("Button9");
            }
            typeRow(grid("StringGrid8"), 1, 0, walkRows[s]);
            uitest::click("Button9");
        }
        QCOMPARE(uitest::session().lab.FastStep, 8);

        const std::vector<orvel::ReportStepRow> steps = orvel::reportSteps(uitest::session().record, uitest::session().language);
        QList<QPair<int, int>> table; // tries to the pass, wrong before it
        for (const orvel::ReportStepRow &row : steps) {
            // The convolution of two sequences was never pressed.
            const bool skipped = row.step == orvel::LabStep::Product && row.mode == orvel::ConvMode::TwoSequences;
            QCOMPARE(row.status, skipped ? orvel::StepStatus::NotReached : orvel::StepStatus::Done);
            table << qMakePair(row.tries, row.wrongBeforePass);
        }
        const QList<QPair<int, int>> expected{{2, 1}, {3, 2}, {3, 2}, {2, 1}, {1, 0}, {1, 0}, {0, 0}, {1, 0},
                                              {1, 0}, {2, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}};
        QCOMPARE(table, expected);
        const orvel::LabRecord &r = uitest::session().record;
        QCOMPARE(r.testWrongAnswers(), std::vector<int>{5});
        QCOMPARE(r.rejected().size(), std::size_t{2});
        QCOMPARE(r.rejected()[0].mText, std::string());
        QVERIFY(r.rejected()[0].stopped);
        QCOMPARE(r.rejected()[1].mText, std::string("17"));
        QVERIFY(!r.rejected()[1].reasons.empty());
        QCOMPARE(program.boxes.value(0), QStringLiteral("'' is not a valid integer value.")); // the empty M
        const QString html = QString::fromStdString(orvel::reportHtml(r, fixtureHeader()));
        QVERIFY(html.contains(QStringLiteral("Не приняты наборы параметров (попыток: 2)")));
        QVERIFY(html.contains(QStringLiteral("a = «2», N = «4», M = «»: проверка остановлена")));
        QVERIFY(html.contains(QStringLiteral("a = «2», N = «4», M = «17»: N не является порядком")));
        QCOMPARE(r.productTally(orvel::ConvMode::Automatic).triesToPass, 1);
        QCOMPARE(r.productTally(orvel::ConvMode::TwoSequences).tries, 0);
        QCOMPARE(r.parameters()->invN, 13);
        QCOMPARE(*r.askedSpectrumIndex(), asked);
        QVERIFY(r.run(orvel::ConvMode::Automatic));
        QCOMPARE(r.run(orvel::ConvMode::Automatic)->convY[1], 11);
        QVERIFY(!r.run(orvel::ConvMode::TwoSequences));
        QCOMPARE(*r.walkRow(7), (orvel::FastRow{"9", "11", "9", "3"}));
    }

    // Before the matrix page the action is off and says why; from it on,
    // Ctrl+S asks for the name (nothing filled in), proposes "Отчёт ТЧП <name> <date>.pdf" in the Documents
    // folder, writes the PDF and says where.
    void saveByShortcutFromTheMatrixPageOn()
    {
        QTemporaryDir dir;
        FakeDialogs fake;
        fake.paths << dir.filePath(QStringLiteral("отчёт.pdf"));

        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(fake.make());
        QVERIFY(reportAction());
        QVERIFY(reportButton());
        QCOMPARE(reportButton()->defaultAction(), reportAction());
        QCOMPARE(reportAction()->shortcut(), QKeySequence(QKeySequence::Save));
        QVERIFY(!reportAction()->isEnabled());
        QVERIFY(!reportButton()->isEnabled());
        QVERIFY(reportButton()->toolTip().contains(QStringLiteral("когда приняты параметры")));

        QApplication::setActiveWindow(Form1);
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fake.studentAsked, 0);

        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");
        QCOMPARE(uitest::currentPage(), QStringLiteral("TabSheet3"));
        QVERIFY(reportAction()->isEnabled());
        QCOMPARE(reportButton()->toolTip(), QStringLiteral("Сохранить отчёт (Ctrl+S)"));

        QApplication::setActiveWindow(Form1); // the power series window came to the front
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fake.studentAsked, 1);
        QCOMPARE(fake.prefilled, (QStringList{QString(), QString()}));
        QCOMPARE(fake.askedWith.size(), 1);
        QCOMPARE(QFileInfo(fake.askedWith[0]).fileName(), QStringLiteral("Отчёт ТЧП Петров Пётр 16.12.2026.pdf"));
        QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (!QFileInfo(documents).isDir())
            documents = QDir::homePath();
        QCOMPARE(QFileInfo(fake.askedWith[0]).absolutePath(), QFileInfo(documents).absoluteFilePath());
        QCOMPARE(fake.errors, QStringList{});
        const QString path = dir.filePath(QStringLiteral("отчёт.pdf"));
        QCOMPARE(fake.saved.size(), 1);
        QVERIFY2(fake.saved[0].contains(path), qPrintable(fake.saved[0]));
        keepForALook(path);
        const QString text = pdfText(path);
        QVERIFY(text.contains(QStringLiteral("Петров Пётр")));
        QVERIFY(text.contains(QStringLiteral("ТЧП-1")));
        // The test page was skipped here, so only the parameters count as done.
        QVERIFY(words(text).contains(QStringLiteral("Выполнено этапов: 1 из 15. Работа не завершена.")));
        QCOMPARE(program.boxes, QStringList{});

        // The next time in this run the dialog offers what was typed now;
        // nothing of it went to the settings.
        fake.paths << dir.filePath(QStringLiteral("второй.pdf"));
        reportButton()->click();
        QCOMPARE(fake.prefilled, (QStringList{QStringLiteral("Петров Пётр"), QStringLiteral("ТЧП-1")}));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("второй.pdf"))));
        QSettings settings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
        for (const QString &key : settings.allKeys())
            QVERIFY2(!settings.value(key).toString().contains(QStringLiteral("Петров")), qPrintable(key));
    }

    // A complete report read back as a teacher's reader sees it.
    void fixtureReportReadsBack()
    {
        QTemporaryDir dir;
        orvel::ui::RenderedReport rendered;
        const QString path = writeReport(dir, QStringLiteral("полный.pdf"), fixtureRecord(), fixtureHeader(), &rendered);
        QVERIFY(!path.isEmpty());
        QCOMPARE(rendered.graphs, 2);
        QCOMPARE(rendered.matrices, 2);
        QCOMPARE(pdfPages(path), rendered.pages);
        QCOMPARE(rendered.pages, 4);
        const QString text = words(pdfText(path));
        for (const QString &expected :
             {QStringLiteral("Иванова Мария"), QStringLiteral("ПМ-21"), QStringLiteral("16.12.2026 10:30"),
              QStringLiteral("ТЕОРЕТИКО-ЧИСЛОВЫЕ ПРЕОБРАЗОВАНИЯ"), QStringLiteral("Все этапы лабораторной работы выполнены."),
              QStringLiteral("Элемент ТЧП a 4"), QStringLiteral("Длина (размерность) N 4"),
              QStringLiteral("Модуль M 17"), QStringLiteral("по модулю M 13"),
              QStringLiteral("Период степенного ряда"), QStringLiteral("вытянуто тестов до прохождения — 2"),
              QStringLiteral("Полученная свёртка: 9 11 9 3"), QStringLiteral("Полученная свёртка: 5 3 5 7"),
              QStringLiteral("свёртка y(n) 9 11 9 3"), QStringLiteral("Вручную вычислен 3-й элемент спектра {S(n)}, X(3): 6"),
              QStringLiteral("автосвёртка S*(n) 9 11 9 3"), QStringLiteral("Страница 4 из 4"),
              QStringLiteral("Матрица ТЧП 0 1 2 3 0 1 1 1 1 1 1 4 16 13 2 1 16 1 16 3 1 13 16 4"),
              QStringLiteral("отрицательными вычетами 0 1 2 3 0 1 1 1 1 1 1 4 -1 -4 2 1 -1 1 -1 3 1 -4 -1 4")}) {
            QVERIFY2(text.contains(expected), qPrintable(expected));
        }
        QVERIFY(!text.contains(QStringLiteral("не выполнен")));
    }

    // The first page is what a teacher grades from, and it tells the truth:
    // "all done" only when every step is done and every convolution matches
    // its definition; a step never done is "не выполнен"; every mismatch is
    // named there. The whole summary stands on the first page, the protocol
    // note included, and the second page begins with the next section rather
    // than with what did not fit.
    void firstPageTellsTheTruth_data()
    {
        QTest::addColumn<int>("lab"); // 0 complete, 1 two sequences skipped, 2 composite modulus
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("longTitle"); // the longest name and group, four institution lines
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("complete")
            << 0 << false << false
            << QStringList{"Все этапы лабораторной работы выполнены.", "a = 4, N = 4, M = 17, N",
                           "Тест знаний: пройден; вытянуто тестов до прохождения — 2 (неверных попыток: 1)",
                           "7 Последовательность после умножения спектров, свёртка двух последовательностей выполнен 1 2",
                           "Быстрое ТЧП, шаг 7: после второй итерации: автосвёртка S*(n) выполнен 0 1"}
            << QStringList{"не совпадает", "не выполнен", "Работа не завершена"};
        QTest::newRow("two-sequence convolution skipped")
            << 1 << false << false
            << QStringList{"Выполнено этапов: 14 из 15. Работа не завершена.",
                           "6 Последовательность после умножения спектров, автосвёртка выполнен 0 1",
                           "7 Последовательность после умножения спектров, свёртка двух последовательностей не выполнен — —"}
            << QStringList{"выполнены", "не совпадает"};
        QTest::newRow("composite modulus, both convolutions differ")
            << 2 << false << false
            << QStringList{"Пройдены все этапы, но не каждая полученная свёртка совпадает с определением",
                           "Автосвёртка {S(n)}: полученная свёртка не совпадает с определением.",
                           "Свёртка двух последовательностей {S(n)} и {h(n)}: полученная свёртка не совпадает с определением.",
                           "автосвёртка выполнен; не совпадает 0 1",
                           "a = 2, N = 4, M = 15, N"}
            << QStringList{"выполнены"};
        QTest::newRow("composite modulus in English, longest title")
            << 2 << true << true
            << QStringList{"Every step was passed, but not every convolution obtained matches its definition",
                           "Self-convolution of {S(n)}: the convolution obtained does not match the definition.",
                           "Convolution of the two sequences {S(n)} and {h(n)}: the convolution obtained does not "
                           "match the definition.",
                           "self-convolution done; does not match 0 1"}
            << QStringList{"are done", "All steps"};
        QTest::newRow("two-sequence convolution skipped, English, longest title")
            << 1 << true << true
            << QStringList{"Steps done: 14 of 15. The work is not finished.",
                           "convolution of two sequences not done — —"}
            << QStringList{"All steps", "does not match"};
    }
    void firstPageTellsTheTruth()
    {
        QFETCH(int, lab);
        QFETCH(bool, english);
        QFETCH(bool, longTitle);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        const orvel::LabRecord record = lab == 0   ? fixtureRecord()
                                        : lab == 1 ? labOn("4", "4", "17", {1, 2, 3, 4}, {}, true, false)
                                                   : labOn("2", "4", "15", {1, 0, 0, 0}, {1, 0, 0, 0}, true, true);
        orvel::ReportHeader header = english ? englishHeader() : fixtureHeader();
        if (longTitle) {
            header.student = std::string(10, 'W') + ' ' + std::string(orvel::kMaxStudentChars - 11, 'W');
            header.group = std::string(orvel::kMaxGroupChars, 'G');
            header.institution = {"Teaching complex for number theory and digital signal processing",
                                  "Laboratory of computational methods", "of digital signal processing",
                                  "Department of applied mathematics"};
        }
        QTemporaryDir dir;
        orvel::ui::RenderedReport rendered;
        const QString path = writeReport(dir, QStringLiteral("первая-%1.pdf").arg(QTest::currentDataTag()), record,
                                         header, &rendered);
        QVERIFY(!path.isEmpty());
        const QString first = words(pdfText(path, 1));
        for (const QString &text : present)
            QVERIFY2(first.contains(text), qPrintable(text + QStringLiteral(" | ") + first));
        for (const QString &text : absent)
            QVERIFY2(!first.contains(text), qPrintable(text));
        QVERIFY2(first.contains(english ? QStringLiteral("conclusions.") : QStringLiteral("выводы.")), qPrintable(first));
        QVERIFY(rendered.pages >= 2);
        const QString second = words(pdfText(path, 2));
        QVERIFY2(second.startsWith(english ? QStringLiteral("Knowledge test") : QStringLiteral("Тест знаний")),
                 qPrintable(second.left(200)));
    }

    // At N = 16 with five-digit and negative values every number of every
    // table stands whole on the page, in as many places as the report puts
    // it, and the row headings break only between words.
    void wideNumbersStayWhole_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QList<int>>("s");
        QTest::newRow("Russian, five digits") << false
            << QList<int>{-21846, 21845, -30001, 12345, -1, 65536, -65536, 99999,
                          -21846, 4, -12345, 54321, -54321, 32767, -32768, 1};
        QTest::newRow("English, the widest numbers") << true
            << QList<int>{std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -2000000000, 1999999999,
                          -1234567890, 1234567890, -21846, 21846, -1, 1, 0, 65536, -65537, 7, 8, -9};
    }
    void wideNumbersStayWhole()
    {
        QFETCH(bool, english);
        QFETCH(QList<int>, s);
        QList<int> h = s;
        std::reverse(h.begin(), h.end());
        const orvel::LabRecord record = labOn("4", "16", "65537", s, h, true, true);
        const orvel::ReportHeader header = english ? englishHeader() : fixtureHeader();
        QTemporaryDir dir;
        orvel::ui::RenderedReport rendered;
        const QString path = writeReport(dir, english ? QStringLiteral("wide.pdf") : QStringLiteral("широкие.pdf"),
                                         record, header, &rendered);
        QVERIFY(!path.isEmpty());
        const QStringList onPages = tokens(pdfText(path, 0, true));

        // Every number of a table, as often as the tables hold it.
        const QString html = QString::fromStdString(orvel::reportHtml(record, header));
        static const QRegularExpression cell(QStringLiteral("nowrap;\">(-?\\d+)</t[dh]>"));
        QHash<QString, int> inTables;
        for (auto it = cell.globalMatch(html); it.hasNext();)
            ++inTables[it.next().captured(1)];
        QVERIFY(inTables.value(QString::number(s[0])) >= 2); // in S(n) and in h(n)
        for (auto it = inTables.cbegin(); it != inTables.cend(); ++it) {
            if (it.key().size() < 2)
                continue; // one digit cannot break
            QVERIFY2(onPages.count(it.key()) >= it.value(),
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(it.key()).arg(onPages.count(it.key())).arg(it.value())));
        }

        // The headings' words whole: no word stands split into two pieces.
        static const QRegularExpression heading(QStringLiteral("<th[^>]*>([^<]*)"));
        static const QRegularExpression letters(QStringLiteral("^\\p{L}{4,}$"));
        QSet<QString> headingWords;
        for (auto it = heading.globalMatch(html); it.hasNext();) {
            for (const QString &word : tokens(it.next().captured(1))) {
                if (letters.match(word).hasMatch())
                    headingWords << word;
            }
        }
        QVERIFY(headingWords.contains(english ? QStringLiteral("definition") : QStringLiteral("определению")));
        const QSet<QString> seen(onPages.cbegin(), onPages.cend());
        for (const QString &word : headingWords) {
            QVERIFY2(seen.contains(word), qPrintable(word));
            for (qsizetype cut = 2; cut + 1 < word.size(); ++cut)
                QVERIFY2(!(seen.contains(word.left(cut)) && seen.contains(word.mid(cut))), qPrintable(word));
        }
    }

    // The graph on paper shows values below zero: the axis reaches below 0
    // with the window's round step, and its labels say so.
    void graphShowsNegativeValues()
    {
        orvel::LabRecord r = fixtureRecord();
        orvel::LabState lab;
        orvel::checkParameters(lab, "4", "4", "17");
        lab.SeqS = {1, 2, 3, 4};
        lab.ConvY = {9, -11, 9, -3};
        r.productTried(orvel::ConvMode::Automatic);
        r.convolutionDone(lab, orvel::LabArray{8, 8, 1, 9}, orvel::ConvMode::Automatic);
        QTemporaryDir dir;
        orvel::ui::RenderedReport rendered;
        const QString path = writeReport(dir, QStringLiteral("ниже-нуля.pdf"), r, fixtureHeader(), &rendered);
        QVERIFY(!path.isEmpty());
        QCOMPARE(rendered.graphs, 2);
        const QStringList onPages = tokens(pdfText(path, 0, true));
        // The axis runs from -13 to 11 with a round step: the label -10
        // stands below 0, and no value of the report is -10.
        QVERIFY2(onPages.contains(QStringLiteral("-10")), qPrintable(onPages.join(u' ')));
    }

    // A set that was not accepted shows what was typed, its spaces and other
    // invisible characters marked, and what the marks mean, once.
    void rejectedSetShowsItsSpaces()
    {
        orvel::LabRecord r;
        orvel::LabState lab;
        r.parametersTried("79 ", "4", "17");
        r.parametersTried(" 4", "4\t", "17");
        r.parametersTried("4", "4", "17");
        orvel::checkParameters(lab, "4", "4", "17");
        r.parametersAccepted(lab);
        QTemporaryDir dir;
        const QString path = writeReport(dir, QStringLiteral("пробелы.pdf"), r, fixtureHeader());
        QVERIFY(!path.isEmpty());
        const QString text = words(pdfText(path));
        QVERIFY2(text.contains(QStringLiteral("a = «79·», N = «4», M = «17»: проверка остановлена")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("a = «·4», N = «4[U+0009]», M = «17»")));
        QCOMPARE(text.count(QStringLiteral("«·» — пробел")), 1);
    }

    // The largest lab, N = 16 in both modes: every figure is drawn and the
    // sixteen values of each convolution are in the text.
    void largestLabReport()
    {
        orvel::LabRecord r;
        r.testGraded(0);
        orvel::LabState lab;
        r.tried(orvel::LabStep::Parameters);
        orvel::checkParameters(lab, "2", "16", "257");
        r.parametersAccepted(lab);
        r.tried(orvel::LabStep::MatrixRow);
        r.passed(orvel::LabStep::MatrixRow);
        for (std::size_t k = 0; k < 16; ++k) {
            lab.SeqS[k] = static_cast<std::int32_t>(k);
            lab.SeqH[k] = k < 2 ? 1 : 0;
        }
        QStringList expected;
        for (orvel::ConvMode mode : {orvel::ConvMode::Automatic, orvel::ConvMode::TwoSequences}) {
            orvel::computeSpectra(lab, mode);
            const orvel::LabArray specP = orvel::productSequence(lab, mode);
            orvel::computeConvolution(lab, specP);
            r.tried(orvel::LabStep::Product);
            r.convolutionDone(lab, specP, mode);
            QStringList values;
            for (std::size_t k = 0; k < 16; ++k)
                values << QString::number(lab.ConvY[k]);
            expected << QStringLiteral("Полученная свёртка: ") + values.join(u' ');
        }
        // Two sequences: y(n) = S(n) + S(n - 1) cyclically.
        QCOMPARE(expected[1], QStringLiteral("Полученная свёртка: 15 1 3 5 7 9 11 13 15 17 19 21 23 25 27 29"));
        QTemporaryDir dir;
        orvel::ui::RenderedReport rendered;
        const QString path = writeReport(dir, QStringLiteral("N16.pdf"), r, fixtureHeader(), &rendered);
        QVERIFY(!path.isEmpty());
        QCOMPARE(rendered.graphs, 2);
        QCOMPARE(rendered.matrices, 2);
        QCOMPARE(pdfPages(path), rendered.pages);
        const QString text = words(pdfText(path));
        for (const QString &line : expected)
            QVERIFY2(text.contains(line), qPrintable(line));
        QVERIFY(text.contains(QStringLiteral("9 1 255 4 249 16 225 64 129 256 2 253 8 241 32 193 128")));
    }

    // A report made in the middle of the lab names every later step as not
    // done and has no convolution or walkthrough rows.
    void midLabReportListsLaterStepsAsNotDone()
    {
        orvel::LabRecord r;
        r.testGraded(0);
        orvel::LabState lab;
        r.tried(orvel::LabStep::Parameters);
        orvel::checkParameters(lab, "2", "16", "257");
        r.parametersAccepted(lab);
        r.tried(orvel::LabStep::MatrixRow);
        QTemporaryDir dir;
        orvel::ui::RenderedReport rendered;
        const QString path = writeReport(dir, QStringLiteral("середина.pdf"), r, fixtureHeader(), &rendered);
        QVERIFY(!path.isEmpty());
        QCOMPARE(rendered.graphs, 0);
        QCOMPARE(rendered.matrices, 0);
        const QString text = words(pdfText(path));
        QVERIFY(text.contains(QStringLiteral("Выполнено этапов: 2 из 15. Работа не завершена.")));
        QVERIFY(text.contains(QStringLiteral("3 Строка матрицы прямого и обратного ТЧП не выполнен (начат) 1 1")));
        QVERIFY(text.contains(QStringLiteral("Обратное число для N не выполнен — —")));
        QVERIFY(text.contains(QStringLiteral("после второй итерации: автосвёртка S*(n) не выполнен —")));
        QVERIFY(text.contains(QStringLiteral("В этом режиме свёртка не вычислялась.")) == false);
        QVERIFY2(text.contains(QStringLiteral("Период степенного ряда ak mod M 16")), qPrintable(text));
        QCOMPARE(pdfPages(path), rendered.pages);
    }

    // Hostile names are written as text: cut, escaped, with their own
    // direction kept inside their cell.
    void hostileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup") << QStringLiteral("<b>Жирный</b> & <img src=x>")
                                << QStringLiteral("<b>Жирный</b> & <img src=x>");
        QTest::newRow("right-to-left override")
            << QStringLiteral("\u202EИванов\u202C Иван") << QStringLiteral("Иванов Иван");
        QTest::newRow("Arabic") << QStringLiteral("محمد علي") << QStringLiteral("محمد علي");
        QTest::newRow("emoji") << QStringLiteral("Иван 😀 Петров 👍🏽") << QStringLiteral("Иван Петров");
        QTest::newRow("ten thousand characters") << QString(10000, QChar(u'Я')) << QString(100, QChar(u'Я')) + QStringLiteral("…");
    }
    void hostileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        const QString path = writeReport(dir, QStringLiteral("имя.pdf"), fixtureRecord(), fixtureHeader(name));
        QVERIFY(!path.isEmpty());
        // Compared without white space (a long name wraps), without the
        // direction marks the extractor adds and with Arabic presentation
        // forms folded back to letters.
        const auto compact = [](QString s) {
            s = s.normalized(QString::NormalizationForm_KC);
            s.remove(QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
            return s;
        };
        const QString text = compact(pdfText(path));
        QVERIFY2(text.contains(QStringLiteral("Студент:") + compact(shown)), qPrintable(text.left(300)));
        QVERIFY(!text.contains(QString(101, QChar(u'Я'))));
        for (const QChar c : text) // no emoji, nor a box in place of one
            QVERIFY(!c.isSurrogate() && c != QChar(0xFFFD));
    }

    // Places that cannot be written give a Russian reason; nothing else.
    void writeErrors_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder") << QStringLiteral("<dir>") << QStringLiteral("это папка");
        QTest::newRow("a missing folder") << QStringLiteral("<dir>/нет/отчёт.pdf") << QStringLiteral("не существует");
        QTest::newRow("a read-only file system") << QStringLiteral("/proc/отчёт.pdf")
                                                 << QStringLiteral("Нет прав на запись");
        QTest::newRow("a full disk") << QStringLiteral("/dev/full") << QStringLiteral("не хватает места");
        QTest::newRow("a read-only folder") << QStringLiteral("<ro>/отчёт.pdf") << QStringLiteral("Нет прав на запись");
    }
    void writeErrors()
    {
        QFETCH(QString, where);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString ro = dir.filePath(QStringLiteral("только-чтение"));
        QDir().mkpath(ro);
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (where.startsWith(QStringLiteral("<ro>")) && QFileInfo(ro).isWritable()) {
            QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("the folder stays writable for this user (root)");
        }
        where.replace(QStringLiteral("<dir>"), dir.path()).replace(QStringLiteral("<ro>"), ro);
        const QString problem = orvel::ui::writeReportFile(where, QByteArray(300000, 'x'));
        QFile::setPermissions(ro, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY2(problem.contains(reason), qPrintable(problem));
    }

    // A failed write is explained and the file dialog comes back: the
    // student saves elsewhere and loses nothing.
    void failedWriteOffersAnotherPlace()
    {
        QTemporaryDir dir;
        FakeDialogs fake;
        const QString readOnly = dir.filePath(QStringLiteral("нет/отчёт.pdf"));
        fake.paths << readOnly << dir.path() << dir.filePath(QStringLiteral("в-другом-месте.pdf"));
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(fake.make());
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");
        reportButton()->click();
        QCOMPARE(fake.errors.size(), 2);
        QVERIFY(fake.errors[0].startsWith(QStringLiteral("Отчёт не сохранён. Папка")));
        QVERIFY(fake.errors[1].contains(QStringLiteral("это папка")));
        QCOMPARE(fake.askedWith.size(), 3);
        QCOMPARE(fake.askedWith[1], readOnly); // offered again to change
        const QString saved = dir.filePath(QStringLiteral("в-другом-месте.pdf"));
        QVERIFY(pdfText(saved).contains(QStringLiteral("Петров Пётр")));
        QCOMPARE(Form1->findChild<orvel::ui::ReportSaver *>(QStringLiteral("reportSaver"))->lastSaved(), saved);
        QCOMPARE(program.boxes, QStringList{});
    }

    // The report refuses the targets the manual's export refuses, with its
    // words: a link (never followed, so what it names is not overwritten),
    // a pipe and a device (where a write may block with nobody reading). The
    // student then saves elsewhere.
    void refusesWhatExportRefuses_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("link to a file") << QStringLiteral("<dir>/target.link.pdf");
        QTest::newRow("dangling link") << QStringLiteral("<dir>/dangling.pdf");
        QTest::newRow("pipe") << QStringLiteral("<dir>/pipe.pdf");
        QTest::newRow("device") << QStringLiteral("/dev/null");
        QTest::newRow("link to a folder") << QStringLiteral("<dir>/folder.link.pdf");
    }
    void refusesWhatExportRefuses()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        const QString victim = dir.filePath(QStringLiteral("victim2.txt"));
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep me");
        v.close();
        QVERIFY(QFile::link(victim, dir.filePath(QStringLiteral("target.link.pdf"))));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere.pdf")), dir.filePath(QStringLiteral("dangling.pdf"))));
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.pdf"))).constData(), 0600), 0);
        QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("folder.link.pdf"))));
        target.replace(QStringLiteral("<dir>"), dir.path());

        FakeDialogs fake;
        fake.paths << target << dir.filePath(QStringLiteral("отчёт.pdf"));
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(fake.make());
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");
        reportButton()->click();
        QCOMPARE(fake.errors.size(), 1);
        const QString reason = orvel::ui::notRegularFileText();
        QVERIFY2(fake.errors[0].startsWith(QStringLiteral("Отчёт не сохранён. ") + reason.left(1).toUpper() + reason.mid(1)),
                 qPrintable(fake.errors[0]));
        QCOMPARE(fake.saved.size(), 1);
        QFile kept(victim);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep me"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("nowhere.pdf"))));
    }

    // The program's own name dialog: "Далее" stays off until a name (not
    // just spaces) is typed; a very long name is cut in the report with "…",
    // and the dialog offers the cut name the next time.
    void studentDialogKeepsANameOfSaneLength()
    {
        QTemporaryDir dir;
        FakeDialogs fake;
        fake.paths << dir.filePath(QStringLiteral("диалог.pdf"));
        orvel::ui::ReportDialogs d = fake.make();
        d.askStudent = nullptr;
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(d);
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");

        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QStringLiteral("reportStudentDialog"))
                return;
            sawDialog = true;
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("reportStudentName"));
            auto *group = dialog->findChild<QLineEdit *>(QStringLiteral("reportStudentGroup"));
            QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            QVERIFY(!ok->isEnabled());
            if (const QString out = qEnvironmentVariable("ORVEL_REPORT_OUT"); !out.isEmpty())
                dialog->grab().save(QDir(out).filePath(QStringLiteral("student-dialog.png")));
            QTest::keyClicks(name, QStringLiteral("   "));
            QVERIFY(!ok->isEnabled());
            name->setText(QString(10000, QChar(u'Ж')));
            QVERIFY(ok->isEnabled());
            group->setText(QStringLiteral("\u202Eгруппа"));
            ok->click();
        });
        reportButton()->click();
        QVERIFY(sawDialog);
        const QString cut = QString(100, QChar(u'Ж')) + QStringLiteral("…");
        const QString text = pdfText(dir.filePath(QStringLiteral("диалог.pdf"))).remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(text.contains(QStringLiteral("Студент:") + cut), qPrintable(text.left(400)));
        QVERIFY(!text.contains(QString(101, QChar(u'Ж'))));

        QString offered;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            offered = dialog->findChild<QLineEdit *>(QStringLiteral("reportStudentName"))->text();
            dialog->reject();
        });
        reportButton()->click();
        QCOMPARE(offered, cut);
    }

    // The standard file dialog asks before it replaces a file; saying no
    // keeps the old file.
    void existingFileIsReplacedOnlyAfterConfirmation()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("старый.pdf"));
        {
            QFile f(existing);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        FakeDialogs fake;
        orvel::ui::ReportDialogs d = fake.make();
        d.askPath = nullptr; // the program's own file dialog
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(d);
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");

        QString question;
        bool sawDialog = false;
        QTimer::singleShot(0, [&] {
            auto *files = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!files)
                return;
            sawDialog = true;
            QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
            QVERIFY(!files->testOption(QFileDialog::DontConfirmOverwrite));
            QTimer::singleShot(0, [&, files] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (box) {
                    question = box->text();
                    box->button(QMessageBox::No)->click();
                }
                QTimer::singleShot(0, [files] { files->reject(); });
            });
            files->selectFile(existing);
            QMetaObject::invokeMethod(files, "accept");
        });
        reportButton()->click();
        QVERIFY(sawDialog);
        QVERIFY2(!question.isEmpty(), "no confirmation was asked");
        QFile f(existing);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }

    // Under a dark desktop scheme the report is still dark text on white
    // paper: the first page, rendered to pixels, is mostly white with dark
    // text on it; the same as under the default scheme.
    void darkSchemeStillPrintsDarkOnWhite_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("default scheme") << false;
        QTest::newRow("dark scheme") << true;
    }
    void darkSchemeStillPrintsDarkOnWhite()
    {
        if (tool("pdftoppm").isEmpty())
            QSKIP("pdftoppm is not installed");
        QFETCH(bool, dark);
        const QPalette before = QApplication::palette();
        if (dark) {
            QPalette p = before;
            for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
                p.setColor(role, QColor(0x20, 0x20, 0x20));
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
                p.setColor(role, QColor(0xee, 0xee, 0xee));
            QApplication::setPalette(p);
        }
        QTemporaryDir dir;
        const QString name = dark ? QStringLiteral("тёмная-схема.pdf") : QStringLiteral("светлая-схема.pdf");
        const QString path = writeReport(dir, name, fixtureRecord(), fixtureHeader());
        QApplication::setPalette(before);
        QVERIFY(!path.isEmpty());

        for (int page : {1, 3}) { // the title with the table of steps; the convolutions with their graphs
            const QString png = dir.filePath(QStringLiteral("page%1").arg(page));
            QProcess p;
            p.start(tool("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                       QString::number(page), QStringLiteral("-l"), QString::number(page),
                                       QStringLiteral("-png"), QStringLiteral("-singlefile"), path, png});
            QVERIFY(p.waitForFinished(60000) && p.exitCode() == 0);
            keepForALook(png + QStringLiteral(".png"));
            const QImage image(png + QStringLiteral(".png"));
            QVERIFY(!image.isNull());
            qint64 darkPixels = 0, whitePixels = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const int g = qGray(image.pixel(x, y));
                    darkPixels += g < 128 ? 1 : 0;
                    whitePixels += g > 235 ? 1 : 0;
                }
            }
            const qint64 all = qint64(image.width()) * image.height();
            QVERIFY2(whitePixels > all * 7 / 10, qPrintable(QStringLiteral("page %1: white %2 of %3").arg(page).arg(whitePixels).arg(all)));
            QVERIFY2(darkPixels > all / 100, qPrintable(QStringLiteral("page %1: dark %2 of %3").arg(page).arg(darkPixels).arg(all)));
        }
    }

    // Closing the main window with a record not yet saved asks whether to
    // save: saving (and a save that goes through) closes it, "Не сохранять"
    // closes it, "Отмена" or a save cancelled in the file dialog keeps it.
    void closingAsksToSave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("givePath");
        QTest::addColumn<bool>("closes");
        const int save = int(orvel::ui::CloseAnswer::Save);
        QTest::newRow("save") << save << true << true;
        QTest::newRow("save, file dialog cancelled") << save << false << false;
        QTest::newRow("do not save") << int(orvel::ui::CloseAnswer::Discard) << false << true;
        QTest::newRow("cancel") << int(orvel::ui::CloseAnswer::Cancel) << true << false;
    }
    void closingAsksToSave()
    {
        QFETCH(int, answer);
        QFETCH(bool, givePath);
        QFETCH(bool, closes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("при-выходе.pdf"));
        FakeDialogs fake;
        fake.closeAnswers << orvel::ui::CloseAnswer(answer);
        if (givePath)
            fake.paths << path;
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(fake.make());
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");

        QCOMPARE(Form1->close(), closes);
        QCOMPARE(fake.closeAsked, 1);
        QCOMPARE(Form1->isVisible(), !closes);
        QCOMPARE(QFileInfo::exists(path), givePath && answer == int(orvel::ui::CloseAnswer::Save));
        QCOMPARE(program.boxes, QStringList{});
    }

    // The program's own question on closing: in Russian, with «Сохранить»,
    // «Не сохранять» and «Отмена»; Escape is «Отмена» and keeps the window.
    void closeQuestionOffersThreeAnswers()
    {
        FakeDialogs fake;
        orvel::ui::ReportDialogs d = fake.make();
        d.askClose = nullptr;
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(d);
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");

        QString title, text;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            text = box->text();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            const QString out = qEnvironmentVariable("ORVEL_REPORT_OUT");
            if (!out.isEmpty())
                box->grab().save(QDir(out).filePath(QStringLiteral("close-question.png")));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(!Form1->close());
        QVERIFY(Form1->isVisible());
        QCOMPARE(title, QStringLiteral("Сохранить отчёт?"));
        QCOMPARE(text, QString::fromUtf8(orvel::ui::kCloseQuestion));
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Не сохранять"), QStringLiteral("Отмена"), QStringLiteral("Сохранить")}));
        QCOMPARE(fake.studentAsked, 0);
    }

    // No question before the parameters are accepted, nor when nothing
    // changed since the last save; a later press asks again.
    void closingAsksOnlyWhenSomethingWouldBeLost()
    {
        QTemporaryDir dir;
        FakeDialogs fake;
        fake.paths << dir.filePath(QStringLiteral("сохранён.pdf"));
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(fake.make());
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", ""); // stops: the record changed, but nothing to report yet
        QVERIFY(Form1->close());
        QCOMPARE(fake.closeAsked, 0);
        Form1->show();

        uitest::pressParameters("2", "4", "5");
        reportButton()->click();
        QCOMPARE(fake.saved.size(), 1);
        QVERIFY(Form1->close());
        QCOMPARE(fake.closeAsked, 0);
        Form1->show();

        typeRow(grid("StringGrid2"), 1, 1, {"1", "1", "1", "1"});
        uitest::click("Button3"); // a wrong row: a new attempt in the record
        QVERIFY(!Form1->close());
        QCOMPARE(fake.closeAsked, 1);
        QVERIFY(Form1->isVisible());
    }

    // The report calls a wrong convolution wrong: each convolution stands
    // beside the one by definition, with "совпадает" or "не совпадает с
    // определением". a = 2, N = 4, M = 15 passes the parameter page, but its
    // transform has no convolution property.
    void convolutionBesideTheDefinition_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QList<int>>("s");
        QTest::addColumn<QList<int>>("h"); // empty: self-convolution
        QTest::addColumn<QString>("computed");
        QTest::addColumn<QString>("byDefinition");
        QTest::addColumn<bool>("matches");
        const QStringList composite{"2", "4", "15"}, prime{"4", "4", "17"};
        QTest::newRow("composite M, self-convolution of an impulse")
            << composite << QList<int>{1, 0, 0, 0} << QList<int>{} << "1 0 10 0" << "1 0 0 0" << false;
        QTest::newRow("composite M, two sequences")
            << composite << QList<int>{1, 2, 0, 0} << QList<int>{0, 1, 0, 0} << "5 1 2 10" << "0 1 2 0" << false;
        QTest::newRow("prime M, self-convolution")
            << prime << QList<int>{1, 2, 3, 4} << QList<int>{} << "9 11 9 3" << "9 11 9 3" << true;
        QTest::newRow("prime M, two sequences")
            << prime << QList<int>{1, 2, 3, 4} << QList<int>{1, 1, 0, 0} << "5 3 5 7" << "5 3 5 7" << true;
    }
    void convolutionBesideTheDefinition()
    {
        QFETCH(QStringList, params);
        QFETCH(QList<int>, s);
        QFETCH(QList<int>, h);
        QFETCH(QString, computed);
        QFETCH(QString, byDefinition);
        QFETCH(bool, matches);
        orvel::LabRecord r;
        orvel::LabState lab;
        r.tried(orvel::LabStep::Parameters);
        QVERIFY(orvel::checkParameters(lab, params[0].toStdString(), params[1].toStdString(), params[2].toStdString())
                    .accepted);
        r.parametersAccepted(lab);
        r.tried(orvel::LabStep::MatrixRow);
        r.passed(orvel::LabStep::MatrixRow);
        const auto mode = h.isEmpty() ? orvel::ConvMode::Automatic : orvel::ConvMode::TwoSequences;
        for (int k = 0; k < s.size(); ++k) {
            lab.SeqS[std::size_t(k)] = s[k];
            lab.SeqH[std::size_t(k)] = h.isEmpty() ? 0 : h[k];
        }
        orvel::computeSpectra(lab, mode);
        const orvel::LabArray specP = orvel::productSequence(lab, mode);
        orvel::computeConvolution(lab, specP);
        r.productTried(mode);
        r.convolutionDone(lab, specP, mode);

        QTemporaryDir dir;
        const QString path = writeReport(dir, QStringLiteral("определение.pdf"), r, fixtureHeader());
        QVERIFY(!path.isEmpty());
        const QString text = words(pdfText(path));
        QVERIFY2(text.contains(QStringLiteral("свёртка y(n) ") + computed), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("по определению ") + byDefinition));
        QCOMPARE(text.contains(QStringLiteral("не совпадает с определением")), !matches);
        QCOMPARE(text.contains(QStringLiteral("(по вычетам) совпадает.")), matches);
    }

    // The PDF names the student in its title and, as the author, in its XMP
    // metadata (markup in the name stays text there).
    void pdfNamesTheStudent()
    {
        QTemporaryDir dir;
        const QString name = QStringLiteral("Иванова <Мария> & Ко");
        const QString path = writeReport(dir, QStringLiteral("автор.pdf"), fixtureRecord(), fixtureHeader(name));
        QVERIFY(!path.isEmpty());
        const QString info = pdfInfo(path);
        QVERIFY2(QRegularExpression(QStringLiteral("^Title:.*ТЕОРЕТИКО-ЧИСЛОВЫЕ ПРЕОБРАЗОВАНИЯ.*Иванова <Мария> & Ко"),
                                    QRegularExpression::MultilineOption)
                     .match(info)
                     .hasMatch(),
                 qPrintable(info));
        const QString meta = pdfInfo(path, true);
        QVERIFY2(meta.contains(QStringLiteral("<dc:creator><rdf:Seq><rdf:li>Иванова &lt;Мария&gt; &amp; Ко</rdf:li>")),
                 qPrintable(meta));
    }

    // A name is required: an empty one (or one of white space) is refused
    // with a message and asked again; cancelling writes nothing.
    void nameIsRequired()
    {
        QTemporaryDir dir;
        FakeDialogs fake;
        fake.students << QString() << QStringLiteral(" \n\t ");
        fake.paths << dir.filePath(QStringLiteral("с-именем.pdf"));
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(fake.make());
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");
        reportButton()->click();
        QCOMPARE(fake.studentAsked, 3);
        QCOMPARE(fake.errors, QStringList(2, QString::fromUtf8(orvel::ui::kNameRequired)));
        QVERIFY(pdfText(dir.filePath(QStringLiteral("с-именем.pdf"))).contains(QStringLiteral("Петров Пётр")));

        orvel::ui::ReportDialogs d = fake.make();
        d.askStudent = [](QWidget *, QString &, QString &) { return false; };
        uitest::windows().reportSaver().setDialogs(d);
        reportButton()->click();
        QCOMPARE(fake.askedWith.size(), 1); // no file dialog after the cancel
    }

    // The proposed file name holds the student's name made fit for a file
    // name; a chosen name loses its control characters.
    void fileNames_data()
    {
        QTest::addColumn<QString>("student");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("plain") << QStringLiteral("Петров Пётр") << QStringLiteral("Отчёт ТЧП Петров Пётр 16.12.2026.pdf");
        QTest::newRow("separators and quotes")
            << QStringLiteral("../Пет|ров: \"П*т?\" <x>\\") << QStringLiteral("Отчёт ТЧП .. Пет ров П т x 16.12.2026.pdf");
        QTest::newRow("line break and tab") << QStringLiteral("Петров\nПётр\t") << QStringLiteral("Отчёт ТЧП Петров Пётр 16.12.2026.pdf");
        QTest::newRow("only forbidden characters") << QStringLiteral("/:*?") << QStringLiteral("Отчёт ТЧП 16.12.2026.pdf");
        QTest::newRow("very long") << QString(500, QChar(u'Ю'))
                                   << QStringLiteral("Отчёт ТЧП ") + QString(60, QChar(u'Ю')) + QStringLiteral("… 16.12.2026.pdf");
    }
    void fileNames()
    {
        QFETCH(QString, student);
        QFETCH(QString, proposed);
        const QString path = orvel::ui::proposedReportPath(student, QDateTime(QDate(2026, 12, 16), QTime(10, 30)));
        QCOMPARE(QFileInfo(path).fileName(), proposed);

        // The chosen name as the file dialog could return it.
        QTemporaryDir dir;
        FakeDialogs fake;
        fake.student = student.isEmpty() ? QStringLiteral("Петров") : student;
        fake.paths << dir.filePath(QStringLiteral("от\nчёт\r\t\u2028.pdf"));
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(fake.make());
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");
        reportButton()->click();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("отчёт.pdf")});
    }

    // The first page says what the document is and what the student adds by
    // hand; the two convolutions' attempts are counted apart, each a step.
    void firstPageTellsWhatToAdd()
    {
        QTemporaryDir dir;
        const QString path = writeReport(dir, QStringLiteral("протокол.pdf"), fixtureRecord(), fixtureHeader());
        const QString first = words(pdfText(path, 1));
        for (const QString &expected :
             {QStringLiteral("протокол выполнения лабораторной работы"), QStringLiteral("цель работы;"),
              QStringLiteral("ответы на три контрольных вопроса"), QStringLiteral("выводы."),
              QStringLiteral("6 Последовательность после умножения спектров, автосвёртка выполнен 0 1"),
              QStringLiteral("7 Последовательность после умножения спектров, свёртка двух последовательностей выполнен 1 2")}) {
            QVERIFY2(first.contains(expected), qPrintable(expected + QStringLiteral(" | ") + first));
        }
        const QString all = words(pdfText(path));
        QVERIFY(all.contains(QStringLiteral("спектр X(k) 10 7 15 6")));
        QVERIFY(all.contains(QStringLiteral("спектр H(k) 2 5 0 14")));
        QVERIFY(all.contains(QStringLiteral("Последовательность P(k) указана верно (неверных попыток: 1).")));
    }

    // A report saved early in the lab keeps to few pages instead of one
    // mostly empty page per section.
    void unfinishedReportIsShort_data()
    {
        QTest::addColumn<bool>("matrixRow");
        QTest::addColumn<int>("maxPages");
        QTest::newRow("parameters accepted") << false << 2;
        QTest::newRow("matrix row typed") << true << 3;
    }
    void unfinishedReportIsShort()
    {
        QFETCH(bool, matrixRow);
        QFETCH(int, maxPages);
        orvel::LabRecord r;
        orvel::LabState lab;
        r.tried(orvel::LabStep::Parameters);
        orvel::checkParameters(lab, "4", "4", "17");
        r.parametersAccepted(lab);
        if (matrixRow) {
            r.tried(orvel::LabStep::MatrixRow);
            r.passed(orvel::LabStep::MatrixRow);
        }
        QTemporaryDir dir;
        orvel::ui::RenderedReport rendered;
        const QString path = writeReport(dir, QStringLiteral("начало.pdf"), r, fixtureHeader(), &rendered);
        QVERIFY(!path.isEmpty());
        QVERIFY2(rendered.pages <= maxPages, qPrintable(QString::number(rendered.pages)));
        QCOMPARE(pdfPages(path), rendered.pages);
    }

    // Characters the report's face cannot print are dropped from the name,
    // not drawn as boxes; letters of other scripts stay.
    void unprintableCharactersAreDropped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("printable");
        QTest::newRow("emoji") << QStringLiteral("Иван 😀 Петров👍🏽") << QStringLiteral("Иван  Петров");
        QTest::newRow("joined emoji") << QStringLiteral("А👩‍💻Б❤️") << QStringLiteral("АБ");
        QTest::newRow("Cyrillic, Latin, punctuation")
            << QStringLiteral("Ёлкин-Smith «Ж» №1…") << QStringLiteral("Ёлкин-Smith «Ж» №1…");
        QTest::newRow("Arabic") << QStringLiteral("محمد") << QStringLiteral("محمد");
        QTest::newRow("line break kept for the cleaner") << QStringLiteral("А\nБ") << QStringLiteral("А\nБ");
    }
    void unprintableCharactersAreDropped()
    {
        QFETCH(QString, text);
        QFETCH(QString, printable);
        QCOMPARE(orvel::ui::printableText(text, orvel::ui::reportFont()), printable);
    }

    // The complete report in either language, read back: the report's own
    // words, the figures' captions, the page numbers and the PDF's title and
    // XMP title in that language. In English the only Cyrillic is what the
    // student typed (the name).
    void reportInEitherLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("footer");
        QTest::newRow("Russian")
            << false
            << QStringList{"Отчёт о выполнении лабораторной работы", "Студент: Иванова Мария", "Группа: ПМ-21",
                           "Все этапы лабораторной работы выполнены.", "Ход работы", "Тест знаний", "Параметры ТЧП",
                           "Матрица ТЧП 0 1 2 3 0 1 1 1 1 1 1 4 16 13",
                           "Матрица ТЧП с отрицательными вычетами 0 1 2 3",
                           "Вычисление свёртки с помощью ТЧП", "Полученная свёртка: 9 11 9 3",
                           "(по вычетам) совпадает.", "Быстрое вычисление автосвёртки (a = 4, N = 4, M = 17)",
                           "цель работы;"}
            << QStringLiteral("Отчёт по лабораторной работе «ТЕОРЕТИКО-ЧИСЛОВЫЕ ПРЕОБРАЗОВАНИЯ» — Иванова Мария")
            << QStringLiteral("Страница %1 из %2");
        QTest::newRow("English")
            << true
            << QStringList{"Report on the lab work", "Student: Иванова Мария", "Group: PM-21",
                           "Date and time: 16.12.2026 10:30", "All steps of the lab work are done.",
                           "Course of the work", "Knowledge test", "NTT parameters", "NTT element a 4",
                           "Modulus M 17", "NTT matrix 0 1 2 3 0 1 1 1 1 1 1 4 16 13",
                           "NTT matrix with negative residues 0 1 2 3 0 1 1 1 1 1 1 4 -1 -4",
                           "Computing the convolution with the NTT", "Convolution obtained: 9 11 9 3",
                           "convolution y(n) 9 11 9 3", "(as residues): it matches.",
                           "Fast computation of the self-convolution (a = 4, N = 4, M = 17)",
                           "self-convolution S*(n) 9 11 9 3", "the aim of the work;", "conclusions."}
            << QStringLiteral("Lab report “NUMBER-THEORETIC TRANSFORMS” — Иванова Мария")
            << QStringLiteral("Page %1 of %2");
    }
    void reportInEitherLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, expected);
        QFETCH(QString, title);
        QFETCH(QString, footer);
        QTemporaryDir dir;
        orvel::ui::RenderedReport rendered;
        const QString path = writeReport(dir, english ? QStringLiteral("english.pdf") : QStringLiteral("русский.pdf"),
                                         fixtureRecord(), english ? englishHeader() : fixtureHeader(), &rendered);
        QVERIFY(!path.isEmpty());
        QCOMPARE(rendered.graphs, 2);
        QCOMPARE(rendered.matrices, 2);
        const QString text = words(pdfText(path));
        for (const QString &line : expected)
            QVERIFY2(text.contains(line), qPrintable(line));
        for (int page = 1; page <= rendered.pages; ++page)
            QVERIFY(words(pdfText(path, page)).contains(footer.arg(page).arg(rendered.pages)));
        if (english)
            QCOMPARE(cyrillicWords(text), (QStringList{QStringLiteral("Иванова"), QStringLiteral("Мария")}));
        else
            QVERIFY(!text.contains(QStringLiteral("Report")));
        const QString info = pdfInfo(path);
        QVERIFY2(QRegularExpression(QStringLiteral("^Title:\\s+") + QRegularExpression::escape(title) + u'$',
                                    QRegularExpression::MultilineOption)
                     .match(info)
                     .hasMatch(),
                 qPrintable(info));
        QVERIFY(pdfInfo(path, true).contains(QStringLiteral("<rdf:li xml:lang='x-default'>") + title.toHtmlEscaped()));
    }

    // The saving dialogue in either language, through the program's own
    // dialogs where they are its own: the action and its tip, the proposed
    // file name, the name required, a failed write and the confirmation, the
    // name dialog and the question on closing. Russian stays as it was; in
    // English the report saved is English too.
    void savingDialogueInEitherLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("texts"); // see the comparisons below, in order
        QTest::newRow("Russian") << false
                                 << QStringList{"Сохранить отчёт",
                                                "Отчёт можно сохранить, когда приняты параметры ТЧП",
                                                "Сохранить отчёт (Ctrl+S)",
                                                "Отчёт ТЧП Петров Пётр 16.12.2026.pdf",
                                                "Укажите фамилию и имя: без них отчёт не сохраняется.",
                                                "Отчёт не сохранён. «%1» — это папка, а не файл. Укажите имя файла отчёта.\n"
                                                "Выберите другое место или другое имя файла.",
                                                "Отчёт сохранён в файл\n%1",
                                                "Отчёт о выполнении лабораторной работы",
                                                "Отчёт по лабораторной работе", "Далее|Отмена",
                                                "Сохранить отчёт?", "Не сохранять|Отмена|Сохранить"};
        QTest::newRow("English") << true
                                 << QStringList{"Save report",
                                                "The report can be saved once the NTT parameters are accepted",
                                                "Save report (Ctrl+S)",
                                                "NTT report Петров Пётр 16.12.2026.pdf",
                                                "Enter your surname and first name: without them the report is not saved.",
                                                "The report is not saved. “%1” is a folder, not a file. Give a file "
                                                "name for the report.\nChoose another place or another file name.",
                                                "The report is saved to the file\n%1",
                                                "Report on the lab work",
                                                "Lab report", "Cancel|Next",
                                                "Save the report?", "Cancel|Don't save|Save"};
    }
    void savingDialogueInEitherLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, texts);
        std::unique_ptr<EnglishInterface> translation;
        if (english) {
            translation = std::make_unique<EnglishInterface>();
            QVERIFY(translation->loaded);
        }
        const orvel::Language lang = english ? orvel::Language::English : orvel::Language::Russian;
        QTemporaryDir dir;
        const orvel::LabRecord empty;
        const orvel::LabRecord complete = fixtureRecord();
        const orvel::ui::Prompts prompts;
        QWidget window;
        orvel::ui::ReportSaver *early =
            orvel::ui::installReportSaver(&window, empty, english ? englishHeader() : fixtureHeader(), lang, prompts);
        QCOMPARE(early->action()->text(), texts[0]);
        QVERIFY2(early->action()->toolTip().startsWith(texts[1]), qPrintable(early->action()->toolTip()));

        orvel::ui::ReportSaver *saver =
            orvel::ui::installReportSaver(&window, complete, english ? englishHeader() : fixtureHeader(), lang, prompts);
        orvel::ui::askToSaveOnClose(&window, saver);
        QCOMPARE(saver->action()->toolTip(), texts[2]);

        // The real question on closing, answered with Escape.
        FakeDialogs fake;
        orvel::ui::ReportDialogs d = fake.make();
        d.askClose = nullptr;
        saver->setDialogs(d);
        QString title;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            title = box->windowTitle();
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        window.show();
        QVERIFY(!window.close());
        QCOMPARE(title, texts[10]);
        buttons.sort();
        QCOMPARE(buttons.join(u'|'), texts[11]);

        fake.students << QString();
        fake.paths << dir.path() << dir.filePath(QStringLiteral("report.pdf"));
        saver->setDialogs(fake.make());
        saver->save();
        QCOMPARE(QFileInfo(fake.askedWith.value(0)).fileName(), texts[3]);
        QCOMPARE(fake.errors.value(0), texts[4]);
        QCOMPARE(fake.errors.value(1), texts[5].arg(QDir::toNativeSeparators(dir.path())));
        QCOMPARE(fake.saved, QStringList{texts[6].arg(dir.filePath(QStringLiteral("report.pdf")))});
        const QString saved = words(pdfText(dir.filePath(QStringLiteral("report.pdf"))));
        QVERIFY(saved.contains(texts[7]));
        QVERIFY(saved.contains(QStringLiteral("Петров Пётр")));
        if (english)
            QCOMPARE(cyrillicWords(saved), cyrillicWords(QStringLiteral("Петров Пётр ТЧП-1"))); // name and group

        orvel::ui::StudentDialog dialog{QString(), QString()};
        QCOMPARE(dialog.windowTitle(), texts[8]);
        buttons.clear();
        for (QAbstractButton *b : dialog.findChild<QDialogButtonBox *>()->buttons())
            buttons << b->text();
        buttons.sort();
        QCOMPARE(buttons.join(u'|'), texts[9]);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("reportStudentHint"))->text(), texts[4]);
    }

    // The English translation of the report's dialogs is whole: nothing left
    // unfinished or obsolete, every translation free of Cyrillic and with the
    // numbered places of its source.
    void translationIsWhole()
    {
        QFile ts(QStringLiteral(ORVEL_REPORT_TS));
        QVERIFY(ts.open(QIODevice::ReadOnly));
        const QString xml = QString::fromUtf8(ts.readAll());
        QVERIFY(!xml.contains(QStringLiteral("type=\"")));
        static const QRegularExpression message(
            QStringLiteral("<source>(.*?)</source>\\s*<translation>(.*?)</translation>"),
            QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression place(QStringLiteral("%\\d"));
        int count = 0;
        for (auto it = message.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            ++count;
            const QString source = m.captured(1), translation = m.captured(2);
            QVERIFY2(!translation.isEmpty() && cyrillicWords(translation).isEmpty(), qPrintable(source));
            QStringList a, b;
            for (auto p = place.globalMatch(source); p.hasNext();)
                a << p.next().captured();
            for (auto p = place.globalMatch(translation); p.hasNext();)
                b << p.next().captured();
            a.sort();
            b.sort();
            QCOMPARE(b, a);
        }
        QCOMPARE(count, int(xml.count(QStringLiteral("<message>"))));
        QVERIFY(count > 0);
    }

private:
    QTemporaryDir settingsDir;
};

QTEST_MAIN(ReportTest)
#include "test_report.moc"
