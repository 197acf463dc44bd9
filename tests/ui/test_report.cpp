// The lab report: the record a walk through the pages leaves, the saving
// action (shortcut, corner button, dialogs, remembered name), the PDF read
// back with poppler's tools, and the write errors a student can meet.
// Set ORVEL_REPORT_OUT to a folder to keep the PDFs made here for a look.
#include "uitest.h"
#include "walks.h"

#include "core/convolution.h"
#include "report/labreport.h"
#include "core/params.h"
#include "paramcheck.h"
#include "report/reportsaver.h"
#include "report/reportwriter.h"
#include "workedwalk.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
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

#include <unistd.h>

namespace {

using uitest::grid;

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Text of a PDF as pdftotext gives it, in the order it was written.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(tool("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                QStringLiteral("-")});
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
    r.tried(orvel::LabStep::Product);
    lab.ConvY = {9, 11, 9, 3};
    r.convolutionDone(lab, orvel::LabArray{8, 8, 1, 9}, orvel::ConvMode::Automatic);
    lab.SeqH = {1, 1, 0, 0};
    lab.SpecH = {2, 5, 0, 14};
    lab.ConvY = {5, 3, 5, 7};
    r.tried(orvel::LabStep::Product);
    r.convolutionDone(lab, orvel::LabArray{5, 13, 0, 4}, orvel::ConvMode::TwoSequences);
    const auto &rows = labtest::selfConvolutionWalkRows();
    for (int s = 0; s < 8; ++s) {
        r.walkTried(s);
        r.walkReached(s + 1, rows[static_cast<std::size_t>(s)]);
    }
    return r;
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
    QString student = QStringLiteral("Петров Пётр");
    QString group = QStringLiteral("ТЧП-1");
    QStringList paths;
    QStringList askedWith;  // the proposed paths
    QStringList prefilled;  // name and group found in the dialog
    QStringList errors;
    int studentAsked = 0;

    orvel::ui::ReportDialogs make()
    {
        orvel::ui::ReportDialogs d;
        d.askStudent = [this](QWidget *, QString &s, QString &g) {
            ++studentAsked;
            prefilled = {s, g};
            s = student;
            g = group;
            return true;
        };
        d.askPath = [this](QWidget *, const QString &proposed) {
            askedWith << proposed;
            return paths.isEmpty() ? QString() : paths.takeFirst();
        };
        d.showError = [this](QWidget *, const QString &message) { errors << message; };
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
    }

    void cleanup() { orvel::ui::setReportDialogs({}); }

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

        const std::vector<orvel::ReportStepRow> steps = orvel::reportSteps(uitest::session().record);
        QList<QPair<int, int>> table; // tries to the pass, wrong before it
        for (const orvel::ReportStepRow &row : steps) {
            QCOMPARE(row.status, orvel::StepStatus::Done);
            table << qMakePair(row.tries, row.wrongBeforePass);
        }
        const QList<QPair<int, int>> expected{{2, 1}, {2, 1}, {3, 2}, {2, 1}, {1, 0}, {1, 0}, {1, 0},
                                              {1, 0}, {2, 1}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}};
        QCOMPARE(table, expected);
        const orvel::LabRecord &r = uitest::session().record;
        QCOMPARE(r.testWrongAnswers(), std::vector<int>{5});
        QCOMPARE(r.rejected().size(), std::size_t{1});
        QCOMPARE(r.parameters()->invN, 13);
        QCOMPARE(*r.askedSpectrumIndex(), asked);
        QVERIFY(r.run(orvel::ConvMode::Automatic));
        QCOMPARE(r.run(orvel::ConvMode::Automatic)->convY[1], 11);
        QVERIFY(!r.run(orvel::ConvMode::TwoSequences));
        QCOMPARE(*r.walkRow(7), (orvel::FastRow{"9", "11", "9", "3"}));
    }

    // Before the matrix page the action is off and says why; from it on,
    // Ctrl+S asks for the name (remembered from the last time), proposes
    // "Отчёт ТЧП <date>.pdf" in the documents folder and writes the PDF.
    void saveByShortcutFromTheMatrixPageOn()
    {
        QSettings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"))
            .setValue(QLatin1String(orvel::ui::kStudentKey), QStringLiteral("Прежнее Имя"));
        QTemporaryDir dir;
        FakeDialogs fake;
        fake.paths << dir.filePath(QStringLiteral("отчёт.pdf"));
        orvel::ui::setReportDialogs(fake.make());

        uitest::Program program;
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
        QCOMPARE(fake.prefilled, (QStringList{QStringLiteral("Прежнее Имя"), QString()}));
        QCOMPARE(fake.askedWith.size(), 1);
        QCOMPARE(QFileInfo(fake.askedWith[0]).fileName(), QStringLiteral("Отчёт ТЧП 16.12.2026.pdf"));
        QCOMPARE(fake.errors, QStringList{});
        const QString path = dir.filePath(QStringLiteral("отчёт.pdf"));
        keepForALook(path);
        const QString text = pdfText(path);
        QVERIFY(text.contains(QStringLiteral("Петров Пётр")));
        QVERIFY(text.contains(QStringLiteral("ТЧП-1")));
        // The test page was skipped here, so only the parameters count as done.
        QVERIFY(words(text).contains(QStringLiteral("Выполнено этапов: 1 из 14. Работа не завершена.")));
        QCOMPARE(program.boxes, QStringList{});

        // The next time the dialog offers what was typed now.
        fake.paths << dir.filePath(QStringLiteral("второй.pdf"));
        reportButton()->click();
        QCOMPARE(fake.prefilled, (QStringList{QStringLiteral("Петров Пётр"), QStringLiteral("ТЧП-1")}));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("второй.pdf"))));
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
              QStringLiteral("свёртка y(n) 9 11 9 3"), QStringLiteral("Вручную вычислен 3-й элемент спектра {S(n)}: 6"),
              QStringLiteral("автосвёртка S*(n) 9 11 9 3"), QStringLiteral("Страница 4 из 4"),
              QStringLiteral("Матрица ТЧП 0 1 2 3 0 1 1 1 1 1 1 4 16 13 2 1 16 1 16 3 1 13 16 4"),
              QStringLiteral("отрицательными вычетами 0 1 2 3 0 1 1 1 1 1 1 4 -1 -4 2 1 -1 1 -1 3 1 -4 -1 4")}) {
            QVERIFY2(text.contains(expected), qPrintable(expected));
        }
        QVERIFY(!text.contains(QStringLiteral("не выполнен")));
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
        QVERIFY(text.contains(QStringLiteral("Выполнено этапов: 2 из 14. Работа не завершена.")));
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
        fake.paths << QStringLiteral("/dev/full") << dir.path() << dir.filePath(QStringLiteral("в-другом-месте.pdf"));
        orvel::ui::setReportDialogs(fake.make());
        uitest::Program program;
        uitest::openParameterPage();
        uitest::pressParameters("2", "4", "5");
        reportButton()->click();
        QCOMPARE(fake.errors.size(), 2);
        QVERIFY(fake.errors[0].startsWith(QStringLiteral("Отчёт не сохранён. Не удалось записать файл «/dev/full»")));
        QVERIFY(fake.errors[1].contains(QStringLiteral("это папка")));
        QCOMPARE(fake.askedWith.size(), 3);
        QCOMPARE(fake.askedWith[1], QStringLiteral("/dev/full")); // offered again to change
        const QString saved = dir.filePath(QStringLiteral("в-другом-месте.pdf"));
        QVERIFY(pdfText(saved).contains(QStringLiteral("Петров Пётр")));
        QCOMPARE(Form1->findChild<orvel::ui::ReportSaver *>(QStringLiteral("reportSaver"))->lastSaved(), saved);
        QCOMPARE(program.boxes, QStringList{});
    }

    // The program's own name dialog: typed text is capped at its field's
    // length, and what was accepted is remembered.
    void studentDialogKeepsANameOfSaneLength()
    {
        QTemporaryDir dir;
        FakeDialogs fake;
        fake.paths << dir.filePath(QStringLiteral("диалог.pdf"));
        orvel::ui::ReportDialogs d = fake.make();
        d.askStudent = nullptr;
        orvel::ui::setReportDialogs(d);
        uitest::Program program;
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
            name->setText(QString(10000, QChar(u'Ж')));
            group->setText(QStringLiteral("\u202Eгруппа"));
            dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        reportButton()->click();
        QVERIFY(sawDialog);
        QSettings settings(QStringLiteral("OrvelProject"), QStringLiteral("OrvelProject"));
        QCOMPARE(settings.value(QLatin1String(orvel::ui::kStudentKey)).toString(), QString(100, QChar(u'Ж')));
        QCOMPARE(settings.value(QLatin1String(orvel::ui::kGroupKey)).toString(), QStringLiteral("группа"));
        const QString text = pdfText(dir.filePath(QStringLiteral("диалог.pdf"))).remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY(text.contains(QString(100, QChar(u'Ж'))));
        QVERIFY(!text.contains(QString(101, QChar(u'Ж'))));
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
        orvel::ui::setReportDialogs(d);
        uitest::Program program;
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

private:
    QTemporaryDir settingsDir;
};

QTEST_MAIN(ReportTest)
#include "test_report.moc"
