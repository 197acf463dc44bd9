// Class mode: the class settings file read as untrusted, a fresh one written
// by --new-class, the identity asked before the title page, the variant held
// on the parameter page, and the sealed record of every save.
#include "uitest.h"

#include "app/classfile.h"
#include "app/identitydialog.h"
#include "app/sessionstart.h"
#include "app/windowset.h"
#include "core/classsettings.h"
#include "record/recordread.h"
#include "report/reportsaver.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds 64 hexadecimal digits, the length and alphabet that the "short key" and "key not hex" rows
// break. The newline at its end lets whatever is added after it start on a line of its own.
const QByteArray kKeyLine = "key = " + QByteArray(64, 'a') + "\n";

QByteArray classText(const QByteArray &extra = {})
{
    return "# a class\n[class]\ncourse = Теория чисел\nassignment = ЛР 3\nvariants = manual\nconvolution = required\n"
           + kKeyLine + extra;
}

// Runs pdftotext on the first page only, writing to standard output. Any failure to start, to end
// within 30 seconds or to exit with 0 gives an empty string, so a check that some text is absent
// means little unless another check has shown the page was read.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // Runs of spaces and line breaks become single spaces, so a phrase is found even where the
    // page layout wraps it.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the session start that class mode would give, without the identity dialog. If the text
// does not parse, both classMode and identity stay empty. The variant must be in the table the
// text selects, because the pointer from findVariant is dereferenced at once.
orvel::app::SessionStart classStart(const QByteArray &text, int variant)
{
    orvel::app::SessionStart start;
    start.classMode = orvel::parseClassSettings(text.toStdString()).settings;
    if (start.classMode)
        start.identity = orvel::ClassIdentity{"Иванова Анна", "ИВТ-21",
                                              *orvel::findVariant(start.classMode->table(), variant)};
    return start;
}

// The report dialogs answered by the test: each save goes to the next path.
struct FakeSaving {
    // Used up from the front, one path for each save; once it is empty, askPath answers with an
    // empty string.
    QStringList paths;
    // Tells whether the name dialog was used at all: it must stay 0 in class mode and reach 1
    // after one save in the usual mode.
    int askedStudent = 0;
    QStringList errors;
    // The callbacks hold this object's address, so it must outlive the program that uses them. The
    // tests declare it before uitest::Program, which is therefore destroyed first.
    orvel::ui::ReportDialogs make()
    {
        orvel::ui::ReportDialogs d;
        d.askStudent = [this](QWidget *, QString &student, QString &) {
            ++askedStudent;
            // Differs on purpose from the name in classStart, so a report shows which of the two
            // sources its student came from.
            student = QStringLiteral("Другое Имя");
            return true;
        };
        d.askPath = [this](QWidget *, const QString &) { return paths.isEmpty() ? QString() : paths.takeFirst(); };
        d.showError = [this](QWidget *, const QString &m) { errors << m; };
        d.showSaved = [](QWidget *, const QString &) {};
        // A fixed clock keeps the saves independent of when the test runs; two saves in one
        // session get the same time.
        d.now = [] { return QDateTime(QDate(2026, 12, 17), QTime(14, 5), Qt::UTC); };
        return d;
    }
};

} // namespace

// Qt Test calls the private slots as tests, and runs classFiles once for each row of
// classFiles_data. The class has no fields, so what a test needs it builds for itself.
class TestClassMode : public QObject {
    Q_OBJECT

private slots:
    // Each row is written into a class file (or made into the named shape);
    // it either turns class mode on as written, or gives the usual mode and
    // a message naming the file and, where there is one, the line.
    void classFiles_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shape"); // "", "fifo", "link", "folder", "missing"
        // Only the part of the message that tells one fault from another; classFiles checks the
        // common beginning and end itself.
        QTest::addColumn<QString>("message"); // empty: class mode
        QTest::newRow("manual table") << classText() << "" << "";
        // Numbers of an own table are written as a, N, M. The second row has spaces around it and
        // must still be read.
        QTest::newRow("own table") << QByteArray("[class]\nvariants = own\nconvolution = optional\n" + kKeyLine
                                                 + "[variants]\n1 = 3 4 13\n 2 = 9 8 17 \n")
                                   << "" << "";
        // Unless the mark is skipped, the first line would not read as [class]. The key line ends
        // in a bare LF, so the two kinds of line ending are also mixed in one file.
        QTest::newRow("byte order mark and CRLF")
            << QByteArray("\xEF\xBB\xBF[class]\r\nvariants = manual\r\nconvolution = optional\r\n" + kKeyLine) << ""
            << "";
        QTest::newRow("missing key") << QByteArray("[class]\nvariants = manual\nconvolution = optional\n") << ""
                                     << "нет ключа «key»";
        QTest::newRow("unknown variant table")
            << QByteArray("[class]\nvariants = teachers\nconvolution = optional\n" + kKeyLine) << ""
            << "строка 2: неизвестная таблица вариантов «teachers»";
        QTest::newRow("own table empty") << QByteArray("[class]\nvariants = own\nconvolution = optional\n" + kKeyLine)
                                         << "" << "в разделе [variants] нет ни одного варианта";
        // classText chooses the manual's table, yet the rows of [variants] are checked all the
        // same: this one lacks its third number and the file is refused.
        QTest::newRow("bad variant row") << classText("[variants]\n1 = 2 4\n") << "" << "строка 9: вариант 1";
        QTest::newRow("N above 16") << classText("[variants]\n1 = 2 32 5\n") << "" << "строка 9: вариант 1";
        QTest::newRow("repeated variant") << classText("[variants]\n1 = 2 4 5\n1 = 2 4 5\n") << ""
                                          << "строка 10: ключ «1» указан дважды";
        QTest::newRow("short key") << QByteArray("[class]\nkey = abcd\n") << "" << "строка 2: ключ класса";
        QTest::newRow("key not hex") << QByteArray("[class]\nkey = " + QByteArray(64, 'g') + "\n") << ""
                                     << "строка 2: ключ класса";
        // The second key is the same as the first, so it is the repetition that is refused, not a
        // conflict of values.
        QTest::newRow("repeated key") << classText(kKeyLine) << "" << "строка 8: ключ «key» указан дважды";
        QTest::newRow("unknown key") << classText("colour = red\n") << "" << "строка 8: неизвестный ключ «colour»";
        QTest::newRow("unknown section") << classText("[extra]\n") << "" << "строка 8: неизвестный раздел [extra]";
        QTest::newRow("key outside a section") << QByteArray("key = 1\n") << "" << "строка 1: ожидается";
        QTest::newRow("bad choice") << QByteArray("[class]\nconvolution = maybe\n") << "" << "строка 2:";
        // 0xC3 opens a two-byte character, but 0x28 cannot continue one.
        QTest::newRow("bad UTF-8") << classText("course2 = \xC3\x28\n") << "" << "строка 8: это не текст в кодировке UTF-8";
        // The size is given because a plain C string would end at the NUL. The bad byte stands in
        // a comment line, which shows that comments are checked as well.
        QTest::newRow("NUL byte") << classText(QByteArray("#\0\n", 3)) << "" << "строка 8: это не текст в кодировке UTF-8";
        // These two bytes are a longer spelling of "/", which UTF-8 forbids, again inside a
        // comment.
        QTest::newRow("overlong UTF-8") << classText("# \xC0\xAF\n") << "" << "строка 8: это не текст в кодировке UTF-8";
        // 70 * 1024 is 71680 bytes, over the limit of 65536. The filling is one long comment line,
        // so only the size is at fault.
        QTest::newRow("huge") << classText(QByteArray(70 * 1024, '#')) << "" << "больше 64 КБ";
        // 300 bytes against a limit of 200; the message names the key instead of a line.
        QTest::newRow("long value") << classText().replace("ЛР 3", QByteArray(300, 'x')) << ""
                                    << "значение «assignment» длиннее 200 байт";
        QTest::newRow("fifo") << QByteArray() << "fifo" << "это не обычный файл";
        // The file behind the link holds valid text, so the link itself is the only ground for
        // refusal.
        QTest::newRow("link to a good file") << classText() << "link" << "это не обычный файл";
        QTest::newRow("folder") << QByteArray() << "folder" << "это не обычный файл";
        QTest::newRow("missing") << QByteArray() << "missing" << "файл не читается";
    }
    void classFiles()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, shape);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("class.conf"));
        const QString target = dir.filePath(QStringLiteral("real.conf"));
        // The block ends before readClassFile is called, which closes the file and flushes the
        // text to disk. For "link" the text goes into the target, and path itself is left free for
        // the link.
        if (shape.isEmpty() || shape == QLatin1String("link")) {
            QFile f(shape.isEmpty() ? path : target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        if (shape == QLatin1String("link"))
            QVERIFY(QFile::link(target, path));
        // Nobody writes to this pipe, so a reader that opened it in blocking mode would hang here
        // instead of returning a message.
        if (shape == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (shape == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(path));

        const orvel::app::ClassFileRead read = orvel::app::readClassFile(path, orvel::Language::Russian);
        // An empty expected message stands for a file that must be accepted; then the settings are
        // there and no message is given. Otherwise it is the reverse: a message and no settings.
        if (message.isEmpty()) {
            QVERIFY2(read.settings, qPrintable(read.message));
            QCOMPARE(read.settings->key.size(), orvel::kClassKeyBytes);
            QVERIFY(read.message.isEmpty());
        } else {
            QVERIFY(!read.settings);
            // The row's fragment must sit between the path at the start and the note about the
            // usual mode at the end, so the user learns both which file is at fault and what
            // happens next.
            QVERIFY2(read.message.startsWith(QStringLiteral("Файл настроек класса «%1»").arg(path)),
                     qPrintable(read.message));
            QVERIFY2(read.message.contains(message), qPrintable(read.message));
            QVERIFY(read.message.endsWith(QStringLiteral("Программа запущена в обычном режиме.")));
        }
    }

    // The single row has number 7 and a negative a, so the size of 1 and the failed search for
    // variant 1 show that an own table replaces the manual's and is not merged with it.
    void ownTableIsTheTable()
    {
        const auto parsed = orvel::parseClassSettings(
            "[class]\nvariants = own\nconvolution = optional\n" + kKeyLine.toStdString() + "[variants]\n7 = -3 4 13\n");
        QVERIFY(parsed.settings);
        QCOMPARE(parsed.settings->table().size(), std::size_t(1));
        const orvel::Variant *v = orvel::findVariant(parsed.settings->table(), 7);
        QVERIFY(v);
        QCOMPARE(v->a, -3);
        QVERIFY(!orvel::findVariant(parsed.settings->table(), 1)); // the manual's rows are not in it
        // Builds the message straight from a fault, its line and the offending word, which checks
        // the English wording without a file.
        const std::string en = orvel::classSettingsMessage({orvel::ClassFault::UnknownTable, 4, "x"}, "c.conf",
                                                           orvel::Language::English);
        QCOMPARE(QString::fromStdString(en),
                 QStringLiteral("Class settings file \"c.conf\", line 4: unknown variant table \"x\" (manual or own). "
                                "The program starts in its usual mode."));
    }

    // --new-class writes a file class mode takes as it is, readable by its
    // owner only, with a different key each time; never over a file or a link.
    void newClassFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("class.conf"));
        // An empty string means success; anything else is the message for the user.
        QVERIFY(orvel::app::writeNewClassFile(path, orvel::Language::Russian).isEmpty());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: read and write for the
        // owner, nothing for group or others, since the file holds the class key.
        QCOMPARE(st.st_mode & 0777, 0600u);
        const orvel::app::ClassFileRead read = orvel::app::readClassFile(path, orvel::Language::Russian);
        QVERIFY2(read.settings, qPrintable(read.message));
        QVERIFY(!read.settings->ownVariants);

        // The bytes are taken before the second attempt, because a refusal alone would not show
        // that the old file, and with it the class key, was left as it was.
        const QByteArray before = fileBytes(path);
        QVERIFY(orvel::app::writeNewClassFile(path, orvel::Language::Russian).contains(QStringLiteral("уже существует")));
        QCOMPARE(fileBytes(path), before);

        const QString second = dir.filePath(QStringLiteral("second.conf"));
        QVERIFY(orvel::app::writeNewClassFile(second, orvel::Language::English).isEmpty());
        QVERIFY(orvel::app::readClassFile(second, orvel::Language::Russian).settings->key != read.settings->key);

        const QString link = dir.filePath(QStringLiteral("link.conf"));
        const QString victim = dir.filePath(QStringLiteral("victim"));
        QVERIFY(QFile::link(victim, link)); // dangling: the open must not create the victim
        QVERIFY(!orvel::app::writeNewClassFile(link, orvel::Language::English).isEmpty());
        QVERIFY(!QFile::exists(victim));
    }

    void commandLine()
    {
        // Both spellings are covered, the value as the next argument and the value after "=". The
        // search for "--class" must also not be misled by "--new-class".
        const QStringList args{"OrvelProject", "--lang", "en", "--class", "/x/a.conf", "--new-class=/y/b.conf"};
        QCOMPARE(orvel::app::optionValue(args, QStringLiteral("--class")), QStringLiteral("/x/a.conf"));
        QCOMPARE(orvel::app::optionValue(args, QStringLiteral("--new-class")), QStringLiteral("/y/b.conf"));
        // The option is the last argument, so there is no value to take and the result is empty.
        QVERIFY(orvel::app::optionValue({"OrvelProject", "--class"}, QStringLiteral("--class")).isEmpty());

        // The system's file: the first folder that has one; none gives none.
        QTemporaryDir a, b;
        QVERIFY(QDir(b.path()).mkpath(QStringLiteral("OrvelProject")));
        QFile f(b.filePath(QStringLiteral("OrvelProject/class.conf")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first folder has no such file and is passed over. The file in the second is empty,
        // which is enough, as the search does not depend on its contents.
        QCOMPARE(orvel::app::systemClassFile({a.path(), b.path()}), f.fileName());
        QVERIFY(orvel::app::systemClassFile({a.path()}).isEmpty());
    }

    // Before the windows: a faulty file is told and the usual mode follows;
    // a good one asks who does the lab, and closing that dialog ends the
    // program.
    void startAsksWhatClassModeNeeds()
    {
        QTemporaryDir dir;
        const QString bad = dir.filePath(QStringLiteral("bad.conf"));
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("[class]\nkey = 12\n");
        // Closing flushes the text, which prepareSession would otherwise not be sure to find on
        // disk.
        b.close();
        const QString good = dir.filePath(QStringLiteral("good.conf"));
        QFile g(good);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write(classText());
        g.close();

        QStringList told;
        int asked = 0;
        // Empty stands for a dialog the user closed. The callback reads it by reference, so giving
        // it a value later changes the next reply.
        std::optional<orvel::ClassIdentity> answer;
        orvel::app::StartDialogs dialogs;
        dialogs.classFileError = [&told](const QString &m) { told << m; };
        dialogs.askRestore = [] { return true; };
        dialogs.askIdentity = [&](std::span<const orvel::Variant> table, const QString &title) {
            ++asked;
            // A wrong table or title also gives an empty reply, which makes the successful start
            // further down fail. The table is compared by address, so it must be the manual's own
            // and not a copy; the title joins course and assignment with a full stop.
            if (table.data() != orvel::manualVariants().data() || title != QStringLiteral("Теория чисел. ЛР 3"))
                return std::optional<orvel::ClassIdentity>();
            return answer;
        };

        // The faulty file still gives a start, only without class mode and identity: one message
        // is told and nobody is asked for a name.
        auto start = orvel::app::prepareSession(bad, {}, orvel::Language::Russian, dialogs);
        QVERIFY(start && !start->classMode && !start->identity);
        QCOMPARE(told.size(), 1);
        QVERIFY(told[0].contains(QStringLiteral("строка 2")));
        QCOMPARE(asked, 0);

        // The file is good but answer is still empty, so no start comes back at all, unlike the
        // faulty file above.
        QVERIFY(!orvel::app::prepareSession(good, {}, orvel::Language::Russian, dialogs));
        QCOMPARE(asked, 1);
        answer = orvel::ClassIdentity{"А", "Б", orvel::manualVariants()[0]};
        start = orvel::app::prepareSession(good, {}, orvel::Language::Russian, dialogs);
        QVERIFY(start && start->classMode && start->identity == answer);

        // With no file named there is nothing to complain about: the usual mode starts and the
        // count of messages stays at 1.
        QVERIFY(orvel::app::prepareSession({}, {}, orvel::Language::Russian, dialogs)->classMode == std::nullopt);
        QCOMPARE(told.size(), 1);
    }

    // All three fields are needed, and the variant must be in the table.
    void identityDialog()
    {
        orvel::app::IdentityDialog dialog(orvel::manualVariants(), QStringLiteral("ЛР 3"));
        // The button is found by its caption. A null result is caught by the check that follows,
        // before the pointer is used.
        auto *ok = [&dialog] {
            for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
                if (b->text() == QStringLiteral("Начать"))
                    return b;
            }
            return static_cast<QPushButton *>(nullptr);
        }();
        QVERIFY(ok);
        auto *name = uitest::control<QLineEdit>(&dialog, "classStudentName");
        auto *group = uitest::control<QLineEdit>(&dialog, "classStudentGroup");
        auto *variant = uitest::control<QLineEdit>(&dialog, "classVariantNumber");
        auto *hint = uitest::control<QLabel>(&dialog, "classIdentityHint");
        QVERIFY(!ok->isEnabled());
        // The spaces at the ends and the run in the middle are there to be tidied: identity() must
        // give the name with one space between the words.
        name->setText(QStringLiteral("  Иванова   Анна "));
        group->setText(QStringLiteral("ИВТ-21"));
        QVERIFY(!ok->isEnabled());
        // Sent as key presses, so the number passes through the field's input handling as it would
        // when a student types it.
        QTest::keyClicks(variant, QStringLiteral("999"));
        QVERIFY(!ok->isEnabled());
        QCOMPARE(hint->text(), QStringLiteral("Варианта 999 нет в таблице вариантов."));
        variant->clear();
        QTest::keyClicks(variant, QStringLiteral("17"));
        QVERIFY(ok->isEnabled());
        const auto id = dialog.identity();
        QVERIFY(id);
        QCOMPARE(id->student, std::string("Иванова Анна"));
        // Variant 17 of the manual's table has N = 4 and M = 157, so the number typed has been
        // turned into the right row.
        QCOMPARE(id->variant.n, 4);
        QCOMPARE(id->variant.m, 157);
        // A field with nothing but spaces counts as empty, and a dialog that was ready goes back
        // to refusing.
        group->setText(QStringLiteral("   "));
        QVERIFY(!ok->isEnabled());
    }

    // A class-mode run: N and M other than the variant's are refused with
    // one line and counted; the report names the fixed student whatever the
    // dialog would say, and carries the sealed record of what was done,
    // listing every save.
    void classModeWalk()
    {
        QTemporaryDir dir;
        FakeSaving fake;
        fake.paths = {dir.filePath(QStringLiteral("one.pdf")), dir.filePath(QStringLiteral("two.pdf"))};
        orvel::app::SessionStart start = classStart(classText(), 1); // a = 2, N = 4, M = 5
        // Taken now because start is moved into the program on the next line and must not be read
        // after that. The key is needed later to check the seals.
        const QByteArray key = QByteArray::fromStdString(start.classMode->key);
        uitest::Program program(orvel::Language::Russian, std::move(start));
        uitest::windows().reportSaver().setDialogs(fake.make());
        orvel::LabSession &session = uitest::session();
        QCOMPARE(session.facts.sessionId.size(), std::size_t(32));

        uitest::openParameterPage();
        // N = 4 agrees with the variant, but M is 17 and not 5, so one differing number is enough
        // for refusal. The record keeps the try and the rejected set, but accepts no parameters.
        uitest::pressParameters("4", "4", "17"); // a right set, but not the variant's
        QCOMPARE(ErrorForm->Lines(), QStringList{QStringLiteral("Параметры не совпадают с вариантом 1: N = 4, M = 5.")});
        QVERIFY(!session.record.parameters());
        QCOMPARE(session.record.tally(orvel::LabStep::Parameters).tries, 1);
        QCOMPARE(session.record.rejected().size(), std::size_t(1));
        // Here the message about the variant must come together with at least one other line, so
        // it does not hide what else is wrong with the set.
        uitest::pressParameters("3", "8", "17"); // wrong, and not the variant's either
        QVERIFY(ErrorForm->Lines().contains(QStringLiteral("Параметры не совпадают с вариантом 1: N = 4, M = 5.")));
        QVERIFY(ErrorForm->Lines().size() > 1);
        uitest::pressParameters("2", "4", "5");
        QVERIFY(session.record.parameters());
        // Two refused sets and then the right one: the passing try is counted too, which makes 3.
        QCOMPARE(session.record.tally(orvel::LabStep::Parameters).triesToPass, 3);

        // Shortcuts work only in the active window, so Form1 is made active before Ctrl+S is sent.
        QApplication::setActiveWindow(Form1);
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(fake.errors.isEmpty());
        QCOMPARE(fake.askedStudent, 0);
        const QString one = dir.filePath(QStringLiteral("one.pdf"));
        const QByteArray first = fileBytes(one);
        orvel::record::ReportRecord read = orvel::record::readReportRecord(first);
        QCOMPARE(read.status, orvel::record::ReportStatus::Ok);
        // Compared before the test adds another try to the session, while the saved record and the
        // live one should still be equal.
        QVERIFY(read.record.lab == session.record.contents());
        QCOMPARE(read.record.student, std::string("Иванова Анна"));
        QCOMPARE(read.record.facts.identity->variant.number, 1);
        QCOMPARE(read.record.facts.sessionId, session.facts.sessionId);
        // The list already includes the save that produced this very file, under its name without
        // the folder.
        QCOMPARE(read.record.facts.saves.size(), std::size_t(1));
        QCOMPARE(read.record.facts.saves[0].file, std::string("one.pdf"));
        // The seal is checked against the whole file as well as the record read from it, with the
        // key from the class settings.
        QCOMPARE(orvel::record::checkSeal(first, read, key), orvel::record::SealStatus::Holds);
        const QString page1 = pdfText(one);
        QVERIFY2(page1.contains(QStringLiteral("Иванова Анна")) && page1.contains(QStringLiteral("Вариант 1: N = 4, M = 5")),
                 qPrintable(page1));
        // A first save carries no note about repeated saving. The check just above has shown that
        // the page text was really read, so its absence here means something.
        QVERIFY(!page1.contains(QStringLiteral("раз за сеанс")));

        // Changes the record between the two saves, so the second report must show the state at
        // its own time: one try at MatrixRow.
        session.record.tried(orvel::LabStep::MatrixRow);
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fake.askedStudent, 0);
        const QString two = dir.filePath(QStringLiteral("two.pdf"));
        const QByteArray second = fileBytes(two);
        read = orvel::record::readReportRecord(second);
        QCOMPARE(read.status, orvel::record::ReportStatus::Ok);
        // The second report lists both saves, so it alone shows that an earlier one was made.
        QCOMPARE(read.record.facts.saves.size(), std::size_t(2));
        QCOMPARE(read.record.facts.saves[1].file, std::string("two.pdf"));
        QCOMPARE(read.record.lab.tallies[static_cast<int>(orvel::LabStep::MatrixRow)].tries, 1);
        QCOMPARE(orvel::record::checkSeal(second, read, key), orvel::record::SealStatus::Holds);
        QVERIFY(pdfText(two).contains(QStringLiteral("Отчёт сохранён 2-й раз за сеанс")));
    }

    // Without class mode the name is asked as designed, N and M are free,
    // and the record says it carries no seal.
    void designedModeRecordIsUnsealed()
    {
        QTemporaryDir dir;
        FakeSaving fake;
        fake.paths = {dir.filePath(QStringLiteral("r.pdf"))};
        uitest::Program program;
        uitest::windows().reportSaver().setDialogs(fake.make());
        uitest::openParameterPage();
        // The same set that classModeWalk sees refused for variant 1 is accepted here, as no
        // variant is held.
        uitest::pressParameters("4", "4", "17");
        QVERIFY(uitest::session().record.parameters());
        QApplication::setActiveWindow(Form1);
        QTest::keyClick(Form1, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fake.askedStudent, 1);
        const QByteArray pdf = fileBytes(dir.filePath(QStringLiteral("r.pdf")));
        const orvel::record::ReportRecord read = orvel::record::readReportRecord(pdf);
        QCOMPARE(read.status, orvel::record::ReportStatus::Ok);
        QVERIFY(!read.record.sealed && !read.record.facts.identity);
        QCOMPARE(read.record.student, std::string("Другое Имя"));
        // The result must be Unsealed whatever key is given, which keeps a report made outside
        // class mode apart from one whose seal does not hold.
        QCOMPARE(orvel::record::checkSeal(pdf, read, "key"), orvel::record::SealStatus::Unsealed);
        QVERIFY(!pdfText(dir.filePath(QStringLiteral("r.pdf"))).contains(QStringLiteral("Вариант")));
    }
};

// Creates the QApplication that the windows and dialogs need before the first test runs.
QTEST_MAIN(TestClassMode)
#include "test_classmode.moc"
