// The whole exercise walked in English: at every page, and after every kind
// of wrong entry, no text a student can see or hear (captions, buttons, tab
// titles, window titles, cells, messages, documents, tooltips, accessible
// names, the manual window) holds a Cyrillic letter, and every label and
// button shows its caption whole although English words are longer. The same
// walk in Russian shows the designed captions and messages.
#include "uitest.h"
#include "walks.h"
#include "textfit.h"

#include "app/windowset.h"
#include "manual/manualwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

namespace {

using uitest::Walk;

bool hasCyrillic(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF)
            return true;
    }
    return false;
}

// Every text of `window` and its visible descendants that a student can see
// or a screen reader says, each with where it stands.
QStringList visibleTexts(const QWidget *window)
{
    QStringList found;
    const auto add = [&found](const QWidget *w, const char *what, const QString &text) {
        if (!text.isEmpty())
            found << QStringLiteral("%1 %2: %3").arg(w->objectName(), QLatin1String(what), text);
    };
    QList<const QWidget *> widgets{window};
    for (const QWidget *w : window->findChildren<const QWidget *>())
        widgets << w;
    for (const QWidget *w : widgets) {
        if (!w->isVisible())
            continue;
        add(w, "window title", w->isWindow() ? w->windowTitle() : QString());
        add(w, "tooltip", w->toolTip());
        add(w, "accessible name", w->accessibleName());
        add(w, "accessible description", w->accessibleDescription());
        if (const auto *label = qobject_cast<const QLabel *>(w))
            add(w, "text", label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            add(w, "text", button->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(w))
            add(w, "title", group->title());
        if (const auto *line = qobject_cast<const QLineEdit *>(w))
            add(w, "text", line->text() + line->placeholderText());
        if (const auto *memo = qobject_cast<const QPlainTextEdit *>(w))
            add(w, "text", memo->toPlainText());
        if (const auto *browser = qobject_cast<const QTextBrowser *>(w))
            add(w, "document", browser->toPlainText());
        if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                add(w, "item", combo->itemText(i));
        }
        if (const auto *tabs = qobject_cast<const QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i))
                    add(w, "tab", tabs->tabText(i) + tabs->tabToolTip(i));
            }
        }
        if (const auto *table = qobject_cast<const QTableWidget *>(w)) {
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    if (const QTableWidgetItem *item = table->item(r, c))
                        add(w, "cell", item->text());
                }
            }
        }
    }
    return found;
}

// Labels and buttons of `window` whose caption is cut.
QStringList cutCaptions(const QWidget *window)
{
    QStringList cut;
    for (const QLabel *label : window->findChildren<const QLabel *>()) {
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty() &&
            !uitest::labelShowsWholeText(label))
            cut << label->objectName() + QStringLiteral(": ") + label->text();
    }
    for (const QAbstractButton *button : window->findChildren<const QAbstractButton *>()) {
        // Tool buttons are the corner's icons and symbols, sized to them.
        if (!button->isVisible() || button->text().isEmpty() || qobject_cast<const QToolButton *>(button))
            continue;
        // A push button needs its text and its frame; a radio button or a
        // check box what the style asks for its indicator and text.
        const bool push = qobject_cast<const QPushButton *>(button) != nullptr;
        const bool radio = qobject_cast<const QRadioButton *>(button) != nullptr;
        const QStyle *style = button->style();
        const int indicator =
            push    ? 8
            : radio ? style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                          style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button)
                    : style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                          style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
        const int room = button->width() - indicator;
        if (needed > room)
            cut << QStringLiteral("%1: %2 (%3 > %4)").arg(button->objectName(), button->text()).arg(needed).arg(room);
    }
    return cut;
}

// The texts of every window the student can see now.
QStringList shownTexts()
{
    QStringList texts;
    for (const QWidget *window : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(ErrorForm),
                                  static_cast<QWidget *>(TableForm), static_cast<QWidget *>(GraphForm),
                                  static_cast<QWidget *>(&uitest::windows().manual())}) {
        if (window->isVisible())
            texts << visibleTexts(window);
    }
    return texts;
}

QStringList shownCuts()
{
    QStringList cuts;
    for (const QWidget *window : {static_cast<QWidget *>(Form1), static_cast<QWidget *>(ErrorForm),
                                  static_cast<QWidget *>(TableForm), static_cast<QWidget *>(GraphForm)}) {
        if (window->isVisible())
            cuts << cutCaptions(window);
    }
    return cuts;
}

// What one walk saw: every text in Cyrillic (when walking in English), every
// cut caption, and the messages of the error window at each wrong entry.
struct Seen {
    QStringList cyrillic;
    QStringList cut;
    QStringList messages;
};

void look(Seen &seen, const QString &where)
{
    for (const QString &text : shownTexts()) {
        if (hasCyrillic(text))
            seen.cyrillic << where + QStringLiteral(" | ") + text;
    }
    for (const QString &cut : shownCuts())
        seen.cut << where + QStringLiteral(" | ") + cut;
}

void noteMessages(Seen &seen)
{
    seen.messages << ErrorForm->Lines();
}

// Walks every page with one wrong entry of each kind before the right one,
// opening the manual on the way, and records what was shown.
Seen walk(const Walk &w)
{
    Seen seen;
    look(seen, QStringLiteral("title"));
    uitest::click("Button13");
    look(seen, QStringLiteral("theory"));
    uitest::click("Button12");
    look(seen, QStringLiteral("test"));

    // The test: question 1 wrong, then all right.
    for (int k = 1; k <= 5; ++k) {
        const QList<QRadioButton *> items = uitest::answerItems(k);
        const int right = uitest::session().RightPos[static_cast<std::size_t>(k)] - 1;
        items.at(k == 1 ? (right + 1) % 3 : right)->click();
    }
    uitest::click("Button1");
    noteMessages(seen);
    look(seen, QStringLiteral("test, wrong answer"));
    for (int k = 1; k <= 5; ++k)
        uitest::answerItems(k).at(uitest::session().RightPos[static_cast<std::size_t>(k)] - 1)->click();
    uitest::click("Button1");
    look(seen, QStringLiteral("parameters"));

    // Parameters: too large an N (lowered, then refused), then the walk's.
    uitest::pressParameters(QStringLiteral("4"), QStringLiteral("20"), QStringLiteral("17"));
    noteMessages(seen);
    look(seen, QStringLiteral("parameters, refused"));
    QTest::keyClick(Form1, Qt::Key_F1);
    look(seen, QStringLiteral("parameters, manual open"));
    uitest::windows().manual().hide();
    uitest::pressParameters(w.a, w.n, w.m);
    look(seen, QStringLiteral("matrices"));

    // Matrices: one wrong element, then both rows right.
    QStringList forward = w.forwardRow;
    forward[1] = QString::number(forward[1].toInt() + 1);
    uitest::typeRow(uitest::grid("StringGrid2"), 1, 1, forward);
    uitest::typeRow(uitest::grid("StringGrid3"), 1, 1, w.inverseRow);
    uitest::click("Button3");
    noteMessages(seen);
    uitest::typeRow(uitest::grid("StringGrid2"), 1, 1, w.forwardRow);
    uitest::click("Button3");
    look(seen, QStringLiteral("matrices, checked"));
    uitest::click("Button8");
    look(seen, QStringLiteral("convolution"));

    // Convolution: a wrong spectrum element, inverse and product first.
    const int asked = uitest::session().lab.CheckIdx;
    uitest::typeRow(uitest::grid("StringGrid4"), 1, 0, w.s);
    uitest::edit("LabeledEdit2")->setText(QString::number(w.specS[asked].toInt() + 1));
    uitest::click("Button4");
    noteMessages(seen);
    uitest::edit("LabeledEdit2")->setText(w.specS[asked]);
    uitest::click("Button4");
    uitest::edit("LabeledEdit1")->setText(QString::number(w.inverse.toInt() + 1));
    uitest::click("Button5");
    noteMessages(seen);
    uitest::edit("LabeledEdit1")->setText(w.inverse);
    uitest::click("Button5");
    look(seen, QStringLiteral("convolution, product asked"));
    QStringList product = w.product;
    product[0] = QString::number(product[0].toInt() + 1);
    uitest::typeRow(uitest::grid("StringGrid6"), 1, 0, product);
    uitest::click("Button6");
    noteMessages(seen);
    uitest::typeRow(uitest::grid("StringGrid6"), 1, 0, w.product);
    uitest::click("Button6");
    uitest::click("Button10");
    look(seen, QStringLiteral("convolution, graph"));
    uitest::click("Button7");
    look(seen, QStringLiteral("fast-transform theory"));
    uitest::click("Button11");
    look(seen, QStringLiteral("walkthrough"));

    // Walkthrough: the sequence taken, a wrong first iteration, then every
    // step right.
    uitest::typeRow(uitest::grid("StringGrid8"), 1, 0, w.walkRows[0]);
    uitest::click("Button9");
    look(seen, QStringLiteral("walkthrough step 1"));
    QStringList wrongRow = w.walkRows[1];
    wrongRow[2] = QString::number(wrongRow[2].toInt() + 1);
    uitest::typeRow(uitest::grid("StringGrid8"), 1, 0, wrongRow);
    uitest::click("Button9");
    noteMessages(seen);
    for (int step = 1; step < 8; ++step) {
        uitest::typeRow(uitest::grid("StringGrid8"), 1, 0, w.walkRows[static_cast<std::size_t>(step)]);
        uitest::click("Button9");
        look(seen, QStringLiteral("walkthrough step %1").arg(step + 1));
    }
    return seen;
}

} // namespace

class EnglishWalkTest : public QObject {
    Q_OBJECT

private slots:
    // The messages of the wrong entries, in the walk's order; %1 stands for
    // the spectrum element the session asks for. Russian is allowed one cut
    // caption: the designed check box is a pixel short of «Автосверка» in
    // the metric-compatible substitute font, and its designed size stays.
    void walkShowsTheLanguagesTexts_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("allowedCut");
        QTest::newRow("Russian") << false
                                 << QStringList{
                                        QStringLiteral("Неверный ответ на 1-й вопрос"),
                                        QStringLiteral("Размерность N не должна превышать 16."),
                                        QStringLiteral("Порядок изменен N=16."),
                                        QStringLiteral("Порядок N выбран неверно."),
                                        QStringLiteral("Неверно задан 1-й элемент матрицы прямого ТЧП"),
                                        QStringLiteral("Неверно указан %1-й элемент спектральной последовательности"),
                                        QStringLiteral("Неверное обратное число для а"),
                                        QStringLiteral("Неверно указана последовательность"),
                                        QStringLiteral("Неверно задан 2-й элемент"),
                                    }
                                 << QStringLiteral("| CheckBox1: ");
        QTest::newRow("English") << true
                                 << QStringList{
                                        QStringLiteral("Wrong answer to question 1"),
                                        QStringLiteral("The size N must not exceed 16."),
                                        QStringLiteral("The order is changed to N=16."),
                                        QStringLiteral("The order N is chosen wrongly."),
                                        QStringLiteral("Element 1 of the forward NTT matrix is wrong"),
                                        QStringLiteral("Element %1 of the spectral sequence is wrong"),
                                        QStringLiteral("Wrong inverse number for a"),
                                        QStringLiteral("The sequence is wrong"),
                                        QStringLiteral("Element 2 is wrong"),
                                    }
                                 << QString();
    }
    void walkShowsTheLanguagesTexts()
    {
        QFETCH(bool, english);
        QFETCH(QStringList, messages);
        QFETCH(QString, allowedCut);
        const orvel::Language language = english ? orvel::Language::English : orvel::Language::Russian;
        const uitest::SpeakingFor speaking(language);
        uitest::Program program(language);
        const Seen seen = walk(uitest::selfConvolutionWalk());
        if (english)
            QVERIFY2(seen.cyrillic.isEmpty(), qPrintable(seen.cyrillic.join(QLatin1Char('\n'))));
        QStringList cut = seen.cut;
        if (!allowedCut.isEmpty())
            cut.removeIf([&allowedCut](const QString &c) { return c.contains(allowedCut); });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        for (QString &m : messages) {
            if (m.contains(QLatin1String("%1")))
                m = m.arg(uitest::session().lab.CheckIdx);
        }
        QVERIFY2(seen.messages == messages, qPrintable(seen.messages.join(QStringLiteral(" | "))));
        QCOMPARE(program.boxes, QStringList{});
        QCOMPARE(uitest::session().lab.FastStep, 8);
    }
};

QTEST_MAIN(EnglishWalkTest)
#include "test_english_walk.moc"
