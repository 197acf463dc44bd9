// The program's language: Russian unless the user's first interface language
// is English or --lang asks for English; in English every library's texts
// come from its built-in translation, the manual shows the English documents
// and proposes English file names, and the toolkit's own texts stay English.
#include "app/languagechoice.h"
#include "app/translations.h"
#include "app/windowset.h"
#include "manual/manualaccess.h"
#include "manual/manualwindow.h"
#include "textfit.h"
#include "uitest.h"
#include "viewer/documentnotes.h"
#include "widgets/prompts.h"
#include "files/safefile.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Checks the language in two stages. The early slots pass the language as an argument while no
// translator is installed: first the choice rule as a table, then the windows and file names that
// follow from it. From englishIsInstalled on, the translators are in the application, and the
// later slots inspect the texts of widgets and messages. Qt Test runs slots in the order they are
// declared, so this order is part of the test. The declaration here lets a language travel through
// the table of choice_data as a QVariant.
Q_DECLARE_METATYPE(orvel::Language)

namespace {

// Matches one letter anywhere in a text, so a single leftover is enough. The block U+0400 to
// U+04FF is wider than а-я: it also takes in ё (U+0451), which lies outside that range. The
// pattern is built once and shared by later calls.
const QRegularExpression &cyrillic()
{
    static const QRegularExpression letters(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return letters;
}

// Every text a user meets on the widgets of `window` (titles, labels, button
// and action texts, tips, placeholders, accessible names, tab titles and
// tips) that is still Cyrillic, with where it is.
QStringList russianTexts(QWidget *window)
{
    QStringList found;
    // Adds one line per offending text. The three-argument arg() fills all places in one pass, so
    // a "%1" inside the checked text is left as it is.
    auto check = [&](const QObject *where, const char *what, const QString &text) {
        if (text.contains(cyrillic()))
            found += QStringLiteral("%1 %2: %3").arg(where->objectName(), QLatin1String(what), text);
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren() returns descendants only; without this the window's own title and tip would
    // go unchecked.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        check(w, "title", w->windowTitle());
        check(w, "tip", w->toolTip());
        check(w, "accessible name", w->accessibleName());
        if (auto *label = qobject_cast<QLabel *>(w))
            check(w, "text", label->text());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            check(w, "text", button->text());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            check(w, "placeholder", edit->placeholderText());
        // Tab titles and tips are held by the tab widget, not by the pages, so they have to be
        // read by index.
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                check(w, "tab", tabs->tabText(i));
                check(w, "tab tip", tabs->tabToolTip(i));
            }
        }
    }
    // Actions are not widgets, so the pass above misses them. An action without a tip of its own
    // derives one from its text, so one Russian action can be listed twice.
    for (const QAction *action : window->findChildren<QAction *>()) {
        check(action, "action", action->text());
        check(action, "action tip", action->toolTip());
    }
    return found;
}

} // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots, so the settings folder is redirected before the first
    // window is built and the user's own configuration stays out of the results. If the temporary
    // folder could not be made, the failure here keeps the remaining slots from running.
    void initTestCase()
    {
        QVERIFY(settingsDir_.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settingsDir_.path()));
    }

    // The rule, from the interface languages QLocale::uiLanguages() gives
    // and the command line.
    void choice_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<orvel::Language>("expected");
        QTest::addColumn<bool>("warns");
        // Argument lists start with the program's name, as argv does, so options count from the
        // second entry. args() keeps that shape by appending to this list.
        const QStringList none{QStringLiteral("OrvelProject")};
        const auto args = [&](std::initializer_list<const char *> list) {
            QStringList out = none;
            for (const char *a : list)
                out += QString::fromLatin1(a);
            return out;
        };
        using orvel::Language;
        const QStringList russian{"ru-RU", "ru-Cyrl-RU", "ru"};
        const QStringList english{"en", "en-Latn-US", "en-US"};
        QTest::newRow("LANGUAGE=en") << english << none << Language::English << false;
        QTest::newRow("LANG=en_GB.UTF-8") << QStringList{"en-GB", "en-Latn-GB"} << none << Language::English << false;
        QTest::newRow("underscore and case") << QStringList{"EN_us"} << none << Language::English << false;
        // "C", "POSIX" and an empty list name no human language, so the default, Russian, holds;
        // any named language other than Russian gives English.
        QTest::newRow("C") << QStringList{"C"} << none << Language::Russian << false;
        QTest::newRow("POSIX") << QStringList{"POSIX"} << none << Language::Russian << false;
        QTest::newRow("no languages at all") << QStringList{} << none << Language::Russian << false;
        QTest::newRow("ru_RU") << russian << none << Language::Russian << false;
        // A raw locale name must be cut at "_" or "." before it is compared: "ru_UA.UTF-8" counts
        // as ru here, and "C.UTF-8" below as C.
        QTest::newRow("ru_UA.UTF-8") << QStringList{"ru_UA.UTF-8"} << none << Language::Russian << false;
        QTest::newRow("C.UTF-8") << QStringList{"C.UTF-8"} << none << Language::Russian << false;
        // A foreign desktop reads English.
        QTest::newRow("de_DE") << QStringList{"de-DE", "de-Latn-DE", "de"} << none << Language::English << false;
        // Only the first language decides: Russian in third place does not win over French.
        QTest::newRow("fr first, then ru") << QStringList{"fr", "fr-FR", "ru", "ru-RU"} << none << Language::English
                                           << false;
        // The whole language code has to match. A bare prefix test would take "rue" for ru here
        // and "cs" for C in the next row, and both would wrongly give Russian.
        QTest::newRow("a language that only starts with ru") << QStringList{"rue-UA"} << none << Language::English
                                                             << false;
        QTest::newRow("a language that only starts with c") << QStringList{"cs-CZ"} << none << Language::English
                                                            << false;
        QTest::newRow("--lang ru under de") << QStringList{"de-DE"} << args({"--lang", "ru"}) << Language::Russian
                                            << false;
        QTest::newRow("--lang en under ru") << russian << args({"--lang", "en"}) << Language::English << false;
        QTest::newRow("--lang=en under C") << QStringList{"C"} << args({"--lang=en"}) << Language::English << false;
        QTest::newRow("--lang ru under en") << english << args({"--lang", "ru"}) << Language::Russian << false;
        QTest::newRow("--lang=RU under en") << english << args({"--lang=RU"}) << Language::Russian << false;
        QTest::newRow("the last --lang counts") << russian << args({"--lang", "ru", "--lang=en"}) << Language::English
                                                << false;
        // A rejected value leaves the decision to the interface languages and only adds a warning.
        // The same kind of mistake therefore gives English in this row and Russian in the next.
        QTest::newRow("bad value under en: ignored") << english << args({"--lang", "de"}) << Language::English << true;
        QTest::newRow("bad value under ru: ignored") << russian << args({"--lang=xx"}) << Language::Russian << true;
        QTest::newRow("empty value") << russian << args({"--lang="}) << Language::Russian << true;
        QTest::newRow("--lang without a value") << english << args({"--lang"}) << Language::English << true;
        // "--language" must not be read as "--lang" with something after it, and loose words such
        // as "en" are no values. Either mistake would show as English or as a warning.
        QTest::newRow("unknown options are left alone")
            << russian << args({"-style", "fusion", "--verbose", "--language", "en", "lang"}) << Language::Russian
            << false;
        QTest::newRow("the program's own name is not an option") << russian << QStringList{"--lang=en"}
                                                                 << Language::Russian << false;
    }
    void choice()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QStringList, arguments);
        QFETCH(orvel::Language, expected);
        QFETCH(bool, warns);
        // Both inputs are passed in, so the result does not depend on the locale or command line
        // of the test run.
        const orvel::app::LanguageChoice made = orvel::app::chooseLanguage(uiLanguages, arguments);
        QCOMPARE(made.language, expected);
        // The table fixes only whether there is a warning, not its wording.
        QCOMPARE(!made.warning.isEmpty(), warns);
    }

    // The program in English: the session and the manual are told, and the
    // manual reads the English documents.
    void windowsSpeakTheirLanguage()
    {
        {
            // The inner block destroys the English set before the Russian one is built, so the two
            // never exist together.
            orvel::app::WindowSet windows(orvel::Language::English);
            QCOMPARE(windows.session().language, orvel::Language::English);
            QCOMPARE(windows.manual().language(), orvel::Language::English);
        }
        orvel::app::WindowSet windows(orvel::Language::Russian);
        QCOMPARE(windows.session().language, orvel::Language::Russian);
        QCOMPARE(windows.manual().language(), orvel::Language::Russian);
    }

    // The libraries whose English texts the program loads are exactly the
    // folders that keep a translation file, each built into the program;
    // grading's are in the grading command instead.
    void translatedLibrariesFollowTheTree()
    {
        // The path is compiled in, so this slot needs the source tree at run time.
        const QDir root(QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."));
        QStringList withTexts;
        for (const QString &folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // A folder x counts only if x/i18n/x_en.ts exists, with the folder's name repeated in
            // the file's name.
            if (QFileInfo::exists(root.filePath(folder + QStringLiteral("/i18n/") + folder + QStringLiteral("_en.ts"))))
                withTexts << folder;
        }
        // removeOne() returns false when nothing was removed, so this also requires grading to
        // have its translation file.
        QVERIFY(withTexts.removeOne(QStringLiteral("grading")));
        withTexts.sort();
        QStringList listed = translatedLibraries();
        listed.sort();
        // Two empty lists would compare equal, so at least one library must have been found.
        QVERIFY(!withTexts.isEmpty());
        QCOMPARE(listed, withTexts);
        for (const QString &library : listed)
            QVERIFY2(QFile::exists(QStringLiteral(":/i18n/%1_en.qm").arg(library)), qPrintable(library));
    }

    void documentFiles_data()
    {
        QTest::addColumn<int>("document");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("theory") << int(ManualWindow::Theory) << "Теория.doc" << "Theory.doc";
        QTest::newRow("matrix note") << int(ManualWindow::MatrixNote) << "HTMLText1.html" << "HTMLText1.en.html";
        QTest::newRow("fast transform") << int(ManualWindow::FastTransform) << "Быстрое ТЧП.doc" << "Fast NTT.doc";
    }
    void documentFiles()
    {
        QFETCH(int, document);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        QCOMPARE(ManualWindow::fileName(document, orvel::Language::Russian), russian);
        QCOMPARE(ManualWindow::fileName(document, orvel::Language::English), english);
        const orvel::ui::Prompts prompts;
        ManualWindow manual(orvel::Language::English, prompts);
        // The document number also serves as the tab index. No translator is installed yet, so the
        // English name in the tip comes from the language given to the window.
        QCOMPARE(manual.findChild<QTabWidget *>(QStringLiteral("manualDocuments"))->tabToolTip(document), english);
    }

    // From here on the program speaks English (the translators stay
    // installed for the rest of the run).
    void englishIsInstalled()
    {
        // Texts already fetched keep their old language, so each later slot builds its windows
        // anew after this call.
        QVERIFY(installTranslations(*qApp, orvel::Language::English));
        // The toolkit's texts stay English: no Russian toolkit translation.
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        // The label may carry a mnemonic mark, as in "&Yes", which is dropped before comparing.
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Yes"));
    }

    // The title page's lines written from the left in Russian stand on their
    // designed middles in English too, with their whole text.
    void titleLinesCentredInEnglish_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("middle"); // designed left + half the designed width
        // Integer division: 208 + 101 = 309 here, and 112 + 230 = 342 in the next row.
        QTest::newRow("Laboratory work on:") << "Label17" << 208 + 203 / 2;
        QTest::newRow("the topic") << "Label18" << 112 + 460 / 2;
    }
    void titleLinesCentredInEnglish()
    {
        QFETCH(QString, label);
        QFETCH(int, middle);
        uitest::Program program(orvel::Language::English);
        auto *line = uitest::control<QLabel>(Form1, qPrintable(label));
        QVERIFY(!line->text().contains(QRegularExpression("[а-яА-Я]")));
        // QRect::center() rounds down for even widths: a label at 112 with width 460 ends at 571,
        // which gives 341 against the expected 342. Hence the tolerance of one pixel.
        QVERIFY(std::abs(line->geometry().center().x() - middle) <= 1);
        QVERIFY(line->alignment() & Qt::AlignHCenter);
        QVERIFY(uitest::labelShowsWholeText(line));
    }

    // No Russian is left on the manual window or on the corner button.
    void manualWindowIsEnglish()
    {
        orvel::app::WindowSet windows(orvel::Language::English);
        ManualWindow &manual = windows.manual();
        QCOMPARE(manual.windowTitle(), QStringLiteral("Lab manual"));
        const QStringList left = russianTexts(&manual);
        // On failure the message lists all leftovers at once, each with its object's name.
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        auto *button = uitest::control<QToolButton>(Form1, "manualButton");
        QCOMPARE(button->toolTip(), QStringLiteral("Lab manual (F1)"));
        QCOMPARE(button->accessibleName(), QStringLiteral("Lab manual"));
        // This tip belongs to another state of the button, so the check of the current tip above
        // cannot cover it.
        QCOMPARE(orvel::ui::ManualAccess::closedTip(), QStringLiteral("The lab manual is closed during the test"));
    }

    // The proposed PDF's name comes from the English title.
    void pdfProposals_data()
    {
        QTest::addColumn<int>("document");
        QTest::addColumn<QString>("proposal");
        QTest::newRow("theory") << int(ManualWindow::Theory) << "Theory.pdf";
        // This row tells title and file apart: the document is HTMLText1.en.html, yet the proposal
        // is "Quick reference.pdf".
        QTest::newRow("matrix note") << int(ManualWindow::MatrixNote) << "Quick reference.pdf";
        QTest::newRow("fast transform") << int(ManualWindow::FastTransform) << "Fast NTT.pdf";
    }
    void pdfProposals()
    {
        QFETCH(int, document);
        QFETCH(QString, proposal);
        const orvel::ui::Prompts prompts;
        ManualWindow manual(orvel::Language::English, prompts);
        // The export takes the document being shown, so it has to be opened before the click.
        manual.openAt(document);
        QString suggested;
        // The chooser stands in for the file dialog, which would wait for a user. It records the
        // proposed name, and its empty answer ends the export without a file.
        manual.setPdfFileChooser([&](QWidget *, const QString &name) {
            suggested = name;
            return QString(); // cancelled
        });
        uitest::control<QToolButton>(&manual, "manualExportPdf")->click();
        // Only the last part is compared, since the proposal may include a folder.
        QCOMPARE(QFileInfo(suggested).fileName(), proposal);
        manual.hide();
    }

    // The messages of the lower libraries, made by free functions.
    void messagesAreEnglish()
    {
        using orvel::ui::notes::Reason;
        const QString missing = orvel::ui::notes::note(Reason::Missing, QStringLiteral("Theory.doc"));
        QVERIFY2(missing.contains(QStringLiteral("Document not found")), qPrintable(missing));
        QVERIFY2(!missing.contains(cyrillic()), qPrintable(missing));
        // A note in a frame: the frame and the row are both translated, and
        // the row's figures still land in it.
        const QString deep = orvel::ui::notes::note(Reason::TooDeep, QStringLiteral("a.html"), {QStringLiteral("7")});
        QVERIFY2(deep.contains(QStringLiteral("nested more than 7 levels deep")), qPrintable(deep));
        QVERIFY2(deep.contains(QStringLiteral("Simplify the document.")), qPrintable(deep));
        QVERIFY2(!deep.contains(cyrillic()), qPrintable(deep));
        const QString picture = orvel::ui::notes::note(Reason::PictureTooLarge, QStringLiteral("a.html"),
                                                       {QStringLiteral("p.png"), QStringLiteral("3 MB"),
                                                        QStringLiteral("2 MB")});
        // The quotation marks belong to the expected text, so the check covers the frame around
        // the name as well as the name.
        QVERIFY2(picture.contains(QStringLiteral("“p.png”")), qPrintable(picture));
        QVERIFY2(!picture.contains(cyrillic()), qPrintable(picture));
        // Sizes count in steps of 1024: 2097152 bytes read as "2 MB", while 100 stays in bytes.
        QCOMPARE(orvel::ui::notes::sizeText(2 * 1024 * 1024), QStringLiteral("2 MB"));
        QCOMPARE(orvel::ui::notes::sizeText(100), QStringLiteral("100 bytes"));
        // An empty result would mean success. The writer reports success, so the error text can
        // come only from the missing name.
        QCOMPARE(orvel::ui::saveWhole(QString(), [](QIODevice *) { return true; }), QStringLiteral("no file name given"));
    }

private:
    // A member, so the folder lasts through all slots and is removed with the test object.
    QTemporaryDir settingsDir_;
};

QTEST_MAIN(LanguageTest)
#include "test_language.moc"
