// The three documents are checked against the program itself: every program
// text they quote, every marked arithmetic claim, every worked example, and
// everything that the document viewer (a QTextBrowser) could not show. The
// markup that marks these is described in support/documentcheck.cpp.
#include "chaincalc.h"
#include "documentcheck.h"

#include "core/convert.h"
#include "core/runerror.h"
#include "core/variants.h"
#include "widgets/prompts.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSize>
#include <QTest>
#include <QTextBrowser>
#include <QXmlStreamReader>

#include <span>

using namespace documentcheck;

class DocumentsTest : public QObject {
    Q_OBJECT

private:
    static void addLanguageRows()
    {
        QTest::addColumn<Language>("language");
        for (Language l : kLanguages)
            QTest::newRow(languageName(l)) << l;
    }

    static void addDocumentRows()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : allDocuments())
            QTest::newRow(name.toUtf8().constData()) << name;
    }

    // One row per element of every document that `pred` selects.
    static void addElementRows(const std::function<bool(const Node &)> &pred, const char *label)
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("index");
        for (const QString &name : allDocuments()) {
            const auto doc = document(name);
            const QList<const Node *> found = elements(*doc, pred);
            for (qsizetype i = 0; i < found.size(); ++i)
                QTest::addRow("%s:%lld %s #%lld", name.toUtf8().constData(), static_cast<long long>(found[i]->line), label,
                              static_cast<long long>(i))
                    << name << static_cast<qint64>(i);
        }
    }

    static const Node *elementAt(const QString &name, qint64 index, const std::function<bool(const Node &)> &pred)
    {
        return elements(*document(name), pred).value(index);
    }

    static bool isMsg(const Node &n) { return n.has("data-msg"); }
    static bool isChecked(const Node &n) { return n.has("data-check"); }

private slots:
    // Well-formed, self-contained, and nothing the viewer would show wrongly.
    void viewerCanShowEverything_data() { addDocumentRows(); }
    void viewerCanShowEverything()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY2(doc->error.isEmpty(), qPrintable(doc->error));
        const QStringList problems = viewerProblems(*doc);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
    }

    // «…» (“…” in English) is kept for texts of the program, and each of them
    // is checked.
    void quotationsAreProgramTexts_data() { addDocumentRows(); }
    void quotationsAreProgramTexts()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        QString text;
        collectText(*doc->root, TextMode::Lint, text);
        const QChar open = openQuote(languageOf(name));
        const QChar close = closeQuote(languageOf(name));
        const QRegularExpression quote(QStringLiteral("%1([^%1%2]*)%2").arg(open, close));
        qsizetype quoted = 0;
        for (const QRegularExpressionMatch &m : quote.globalMatch(text)) {
            QVERIFY2(m.captured(1) == QString(kMsgMarker),
                     qPrintable(QStringLiteral("%1%2%3 is not a marked program text").arg(open, m.captured(1).simplified(), close)));
            ++quoted;
        }
        QString rest = text;
        rest.remove(quote);
        QVERIFY2(!rest.contains(open) && !rest.contains(close), "unpaired quotation marks");
        // Program texts inside the cells of a checked table are compared there
        // (the lines of a parameter check) and need no quotation marks.
        const auto quotable = [](const Node &n) {
            if (!n.has("data-msg"))
                return false;
            for (const Node *p = n.parent; p; p = p->parent)
                if (p->tag == QLatin1String("td") && p->parent && p->parent->parent && p->parent->parent->has("data-check"))
                    return false;
            return true;
        };
        QCOMPARE(quoted, elements(*doc, quotable).size());
    }

    void programTextsAreQuotedExactly_data() { addElementRows(isMsg, "message"); }
    void programTextsAreQuotedExactly()
    {
        QFETCH(QString, name);
        QFETCH(qint64, index);
        const Node *span = elementAt(name, index, isMsg);
        QVERIFY(span);
        const QString msg = checkProgramText(*span, languageOf(name));
        QVERIFY2(msg.isEmpty(), qPrintable(msg));
    }

    void arithmeticClaimsHold_data() { addElementRows(isCalc, "calc"); }
    void arithmeticClaimsHold()
    {
        QFETCH(QString, name);
        QFETCH(qint64, index);
        const Node *span = elementAt(name, index, isCalc);
        QVERIFY(span);
        std::optional<std::int64_t> modulus;
        QString msg;
        try {
            if (span->has("data-mod"))
                modulus = attrNumber(*span, "data-mod");
            msg = checkChain(textOf(*span, TextMode::Calc), modulus);
        } catch (const std::exception &e) {
            msg = QString::fromStdString(e.what());
        }
        QVERIFY2(msg.isEmpty(), qPrintable(msg));
    }

    // No arithmetic between plain numbers outside the marks: it would go
    // unchecked. (A power with a letter in its exponent, 2^b, is a formula.)
    void noUnmarkedArithmetic_data() { addDocumentRows(); }
    void noUnmarkedArithmetic()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        QString text;
        collectText(*doc->root, TextMode::Lint, text);
        text.replace(QChar(0x00A0), QLatin1Char(' '));
        static const QRegularExpression relation(
            QStringLiteral("(?<![\\p{L}_\\d])\\d+(?:\\^\\(\\d+\\))?\\s*[=≡≢≠→<>≤≥]\\s*[−-]?\\d+(?!\\d|\\^\\([^)]*\\p{L})"));
        static const QRegularExpression product(QStringLiteral("\\d\\s*[·×*]\\s*[−-]?\\d"));
        // A number that ends a formula in variables (Latin or Greek letters, as
        // in "a^(jN) − 1 ≡ 0") is part of that formula, not a claim between
        // numbers; Cyrillic words are prose.
        const auto inFormula = [&](qsizetype start) {
            static const QString ops = QStringLiteral(" +−-·*/^()");
            bool sawOperator = false;
            for (qsizetype i = start - 1; i >= 0; --i) {
                const QChar c = text[i];
                if (c.isDigit() || c == QLatin1Char(' '))
                    continue;
                if (ops.contains(c)) {
                    sawOperator = true;
                    continue;
                }
                if (!c.isLetter() || (c.script() != QChar::Script_Latin && c.script() != QChar::Script_Greek))
                    return false;
                // A variable is a letter, or two with a capital (jN); longer
                // runs of letters are words of the prose.
                qsizetype begin = i;
                while (begin > 0 && text[begin - 1].isLetter())
                    --begin;
                qsizetype end = i + 1;
                while (end < text.size() && text[end].isLetter())
                    ++end;
                const QString run = text.mid(begin, end - begin);
                const bool variable = run.size() == 1 || (run.size() == 2 && run != run.toLower());
                return sawOperator && variable;
            }
            return false;
        };
        for (const QRegularExpression *re : {&relation, &product}) {
            for (const QRegularExpressionMatch &m : re->globalMatch(text)) {
                if (re == &relation && inFormula(m.capturedStart()))
                    continue;
                const QString context = text.mid(qMax<qsizetype>(0, m.capturedStart() - 40), 80).simplified();
                QFAIL(qPrintable(QStringLiteral("unmarked arithmetic \"%1\" in: %2").arg(m.captured(0), context)));
            }
        }
    }

    // Values beside symbols in the prose are marked, so that they are checked:
    // "N^-1 = 13", "K = 3", bounds such as "N > 16", lists of powers.
    // Parameters set for an example (a = 4, N = 4, M = 17) are data.
    void symbolValuesAreMarked_data() { addDocumentRows(); }
    void symbolValuesAreMarked()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        QString text;
        collectText(*doc->root, TextMode::Lint, text);
        text.replace(QChar(0x00A0), QLatin1Char(' '));
        static const QRegularExpression unmarked[] = {
            QRegularExpression(QStringLiteral("N\\^\\(−1\\)\\s*=\\s*[−-]?\\d")),
            QRegularExpression(QStringLiteral("(?<![\\p{L}])K\\s*=\\s*\\d")),
            QRegularExpression(QStringLiteral("(?<![\\p{L}])[NM]\\s*[≤<>≥]\\s*\\d+(?![\\d·×*])")),
            QRegularExpression(QStringLiteral("[Сс]тепени[^.;:\\n\\x{E002}]*?\\d+, \\d+, \\d+")),
            QRegularExpression(QStringLiteral("[Pp]owers[^.;:\\n\\x{E002}]*?\\d+, \\d+, \\d+")),
        };
        for (const QRegularExpression &re : unmarked) {
            const QRegularExpressionMatch m = re.match(text);
            if (m.hasMatch()) {
                const QString context = text.mid(qMax<qsizetype>(0, m.capturedStart() - 40), 90).simplified();
                QFAIL(qPrintable(QStringLiteral("unchecked value \"%1\" in: %2").arg(m.captured(0), context)));
            }
        }
    }

    // Numbers a student may copy from the manual window into the program, the
    // values of the worked examples, are written as the program reads them:
    // a minus sign is "-", not the typographic "−", which the conversion
    // refuses.
    void copiedValuesConvert_data() { addElementRows(isChecked, "example"); }
    void copiedValuesConvert()
    {
        QFETCH(QString, name);
        QFETCH(qint64, index);
        const Node *n = elementAt(name, index, isChecked);
        QVERIFY(n);
        QStringList values;
        if (n->tag == QLatin1String("table")) {
            for (const Row &row : rowsOf(*n))
                for (const Node *c : row.cells)
                    if (!c->has("data-col") || c->attr("data-col") != QLatin1String("verdict"))
                        values.append(textOf(*c));
        } else {
            values.append(textOf(*n));
        }
        static const QRegularExpression number(QStringLiteral("[−-]?\\d+(?:[\\x{202F}\\x{2009}]\\d{3})*"));
        for (const QString &v : values) {
            for (const QRegularExpressionMatch &m : number.globalMatch(v)) {
                QString typed = m.captured(0);
                typed.remove(kGroupSpace);
                typed.remove(kThinSpace);
                QVERIFY2(!typed.startsWith(QChar(0x2212)), qPrintable(QStringLiteral("\"%1\" is written with the sign \"−\"").arg(typed)));
                try {
                    orvel::strToInt(typed.toStdString());
                } catch (const orvel::ConvertError &) {
                    QFAIL(qPrintable(QStringLiteral("the program does not read \"%1\"").arg(typed)));
                }
            }
        }
    }

    // Typography: no em dash can start a line (a no-break space before it),
    // and numbers of five digits and more are grouped by threes.
    void typography_data() { addDocumentRows(); }
    void typography()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        QString text;
        collectText(*doc->root, TextMode::Calc, text); // superscripts apart from their base
        static const QRegularExpression breakBeforeDash(QStringLiteral("[ \\t\\n\\r]—(?!\\n)"));
        static const QRegularExpression ungrouped(QStringLiteral("(?<![\\d\\x{202F}\\x{2009}])\\d{5,}"));
        for (const QRegularExpression *re : {&breakBeforeDash, &ungrouped}) {
            const QRegularExpressionMatch m = re->match(text);
            if (m.hasMatch()) {
                const QString context = text.mid(qMax<qsizetype>(0, m.capturedStart() - 40), 80).simplified();
                QFAIL(qPrintable(QStringLiteral("\"%1\" in: %2").arg(m.captured(0).simplified(), context)));
            }
        }
    }

    void examplesAgreeWithTheProgram_data() { addElementRows(isChecked, "example"); }
    void examplesAgreeWithTheProgram()
    {
        QFETCH(QString, name);
        QFETCH(qint64, index);
        const Node *n = elementAt(name, index, isChecked);
        QVERIFY(n);
        QString msg;
        try {
            msg = verify(*n, languageOf(name));
        } catch (const std::exception &e) {
            msg = QString::fromStdString(e.what());
        }
        QVERIFY2(msg.isEmpty(), qPrintable(msg));
    }

    // Every question of the test is answered in the theory: the passage marked
    // for it holds the words of the right answer ("both are right" stands for
    // the other two).
    void theoryAnswersEveryTestQuestion_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("question");
        for (Language l : kLanguages)
            for (int q = 1; q <= 10; ++q)
                QTest::addRow("%s question %d", languageName(l), q) << l << q;
    }
    void theoryAnswersEveryTestQuestion()
    {
        QFETCH(Language, language);
        QFETCH(int, question);
        const auto doc = document(fileName(DocumentFile::Theory, language));
        QString passage;
        for (const Node *n : elements(*doc, [&](const Node &e) { return e.attr("data-question") == QString::number(question); }))
            passage += textOf(*n) + QLatin1Char(' ');
        QVERIFY2(!passage.isEmpty(), "no passage is marked for this question");
        const orvel::Question &q = questionIn(question, language);
        QString answer = QString::fromStdString(q.Answers[0]);
        // "Both are right" stands for the other two answers, each of which
        // claims to be the only use ("только …", "only …"): the passage
        // answers with what follows that word.
        const QStringList both = words(answer);
        QStringList wanted = words(answer);
        if (both == words(QStringLiteral("оба варианта верны")) || (both.contains(words(QStringLiteral("both")).value(0)) && both.size() <= 3)) {
            answer = QString::fromStdString(q.Answers[1]) + QLatin1Char(' ') + QString::fromStdString(q.Answers[2]);
            wanted = words(answer);
            wanted.removeAll(words(QStringLiteral("только")).value(0));
            wanted.removeAll(words(QStringLiteral("only")).value(0));
        }
        const QStringList have = words(passage);
        for (const QString &w : wanted)
            QVERIFY2(have.contains(w), qPrintable(QStringLiteral("the passage lacks \"%1\" of the answer \"%2\"").arg(w, answer)));
    }

    // The examples the pages are built around stay in the documents.
    void keyExamplesArePresent_data() { addLanguageRows(); }
    void keyExamplesArePresent()
    {
        QFETCH(Language, language);
        const QString theory = fileName(DocumentFile::Theory, language);
        const QString note = fileName(DocumentFile::MatrixNote, language);
        QStringList kinds;
        QStringList walkInputs;
        for (DocumentFile d : kDocumentKinds) {
            const QString name = fileName(d, language);
            const auto doc = document(name);
            for (const Node *c : elements(*doc, isChecked)) {
                QString params;
                if (c->has("data-a"))
                    params = QStringLiteral(" %1/%2/%3").arg(c->attr("data-a"), c->attr("data-n"), c->attr("data-m"));
                kinds << name + QLatin1Char(' ') + c->attr("data-check") + params;
                if (c->attr("data-check") == QLatin1String("walkthrough"))
                    walkInputs << show(cellNumbers(rowsOf(*c).value(0)));
            }
        }
        for (const char *params : {" 2/4/5", " 4/4/17"}) {
            for (const char *kind : {"forward-matrix", "inverse-matrix", "negative-matrix", "forward-row", "inverse-row",
                                     "convolution"})
                QVERIFY2(kinds.contains(theory + QLatin1Char(' ') + QLatin1String(kind) + QLatin1String(params)),
                         qPrintable(QLatin1String(kind) + QLatin1String(params)));
        }
        QVERIFY(kinds.contains(theory + QStringLiteral(" convolution 4/8/257")));
        QVERIFY(kinds.contains(theory + QStringLiteral(" convolution 256/4/65537")));
        QVERIFY(kinds.contains(theory + QStringLiteral(" params")));
        QVERIFY(kinds.contains(note + QStringLiteral(" forward-row 2/4/5")));
        QVERIFY(kinds.contains(note + QStringLiteral(" inverse-row 2/4/5")));
        QVERIFY(walkInputs.contains(QStringLiteral("1 2 3 4")));
    }

    // The English editions are English throughout: no Cyrillic letter in the
    // file, comments and title included (a Cyrillic look-alike of a Latin
    // letter would also slip past a reader).
    void englishEditionsHaveNoCyrillic_data()
    {
        QTest::addColumn<QString>("name");
        for (DocumentFile d : kDocumentKinds)
            QTest::newRow(fileName(d, Language::English).toUtf8().constData()) << fileName(d, Language::English);
    }
    void englishEditionsHaveNoCyrillic()
    {
        QFETCH(QString, name);
        QFile file(documentPath(name));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            const auto cyrillic = std::find_if(line.cbegin(), line.cend(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
            QVERIFY2(cyrillic == line.cend(), qPrintable(QStringLiteral("line %1: \"%2\"").arg(i + 1).arg(line.trimmed().left(120))));
        }
    }

    // The two editions of a document carry the same worked examples (every
    // checked element with its parameters), answer the same test questions
    // and have the same anchors, so that neither drifts from the other.
    void editionsCarryTheSameChecks_data()
    {
        QTest::addColumn<DocumentFile>("file");
        for (DocumentFile d : kDocumentKinds)
            QTest::newRow(fileName(d, Language::English).toUtf8().constData()) << d;
    }
    void editionsCarryTheSameChecks()
    {
        QFETCH(DocumentFile, file);
        const auto marks = [](const QString &name) {
            QStringList checks;
            QStringList questions;
            QStringList anchors;
            const auto doc = document(name);
            if (!doc->root)
                return std::array<QStringList, 3>{};
            forEachElement(*doc->root, [&](const Node &n) {
                if (n.has("data-check")) {
                    QStringList attrs;
                    for (auto it = n.attrs.cbegin(); it != n.attrs.cend(); ++it)
                        if (it.key().startsWith(QLatin1String("data-")))
                            attrs << it.key() + QLatin1Char('=') + it.value();
                    attrs.sort();
                    checks << attrs.join(QLatin1Char(' '));
                }
                if (n.has("data-question"))
                    questions << n.attr("data-question");
                if (n.has("id"))
                    anchors << n.attr("id");
                if (n.tag == QLatin1String("a") && n.has("name"))
                    anchors << n.attr("name");
            });
            for (QStringList *l : {&checks, &questions, &anchors})
                l->sort();
            questions.removeDuplicates();
            return std::array<QStringList, 3>{checks, questions, anchors};
        };
        const auto russian = marks(fileName(file, Language::Russian));
        const auto english = marks(fileName(file, Language::English));
        QVERIFY(!russian[0].isEmpty());
        const char *what[] = {"worked examples", "answered questions", "anchors"};
        for (std::size_t i = 0; i < 3; ++i) {
            QStringList onlyRussian = russian[i];
            QStringList onlyEnglish = english[i];
            for (const QString &m : russian[i])
                onlyEnglish.removeOne(m);
            for (const QString &m : english[i])
                onlyRussian.removeOne(m);
            QVERIFY2(onlyRussian.isEmpty() && onlyEnglish.isEmpty(),
                     qPrintable(QStringLiteral("%1 differ; only in Russian: %2; only in English: %3")
                                    .arg(QLatin1String(what[i]), onlyRussian.join(QStringLiteral(" | ")),
                                         onlyEnglish.join(QStringLiteral(" | ")))));
        }
    }

    // A formula never breaks at an operator: the spaces around a relation,
    // a sign of an operation, mod or div are no-break spaces, so that the
    // viewer keeps "a = 4" or "M − 1" on one line.
    void formulasDoNotBreakAtOperators_data() { addDocumentRows(); }
    void formulasDoNotBreakAtOperators()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        QString text;
        collectText(*doc->root, TextMode::Plain, text);
        static const QRegularExpression breakable(QStringLiteral(
            "[ \\t\\n\\r](?:[=+−≡≢≠≤≥→×<>]|mod|div)[\\s\\x{00A0}]|[\\s\\x{00A0}](?:[=+−≡≢≠≤≥→×<>]|mod|div)[ \\t\\n\\r]"));
        const QRegularExpressionMatch m = breakable.match(text);
        if (m.hasMatch()) {
            const QString context = text.mid(qMax<qsizetype>(0, m.capturedStart() - 40), 80).simplified();
            QFAIL(qPrintable(QStringLiteral("a line may break at \"%1\" in: %2").arg(m.captured(0).simplified(), context)));
        }
    }

    // The viewer breaks a line at a narrow no-break space, so a number
    // grouped with one stands in a span.n, which the document's style keeps
    // on one line: "65 537" never reads as "65" at a line's end.
    void groupedNumbersStayWhole_data() { addDocumentRows(); }
    void groupedNumbersStayWhole()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        static const QRegularExpression grouped(QStringLiteral("\\d[\\x{202F}\\x{2009}]\\d"));
        static const QRegularExpression rule(QStringLiteral("span\\.n\\s*\\{\\s*white-space:\\s*nowrap;?\\s*\\}"));
        bool styled = false;
        QStringList loose;
        const std::function<void(const Node &, bool)> walk = [&](const Node &n, bool kept) {
            if (n.isText) {
                if (n.parent && n.parent->tag == QLatin1String("style"))
                    styled = styled || rule.match(n.text).hasMatch();
                else if (!kept && grouped.match(n.text).hasMatch())
                    loose << QStringLiteral("line %1: \"%2\"").arg(n.parent ? n.parent->line : 0).arg(n.text.simplified().left(60));
                return;
            }
            const bool keeps = kept || (n.tag == QLatin1String("span") && n.attr("class") == QLatin1String("n"));
            for (const auto &kid : n.kids)
                walk(*kid, keeps);
        };
        walk(*doc->root, false);
        QVERIFY2(loose.isEmpty(), qPrintable(loose.join(QStringLiteral("; "))));
        QVERIFY2(styled || elements(*doc, [](const Node &e) { return e.attr("class") == QLatin1String("n"); }).isEmpty(),
                 "span.n is used, but the style does not keep it on one line");
    }

    // The matrix note is read in a small pane of the matrix page without
    // scrolling: both editions fit the pane's designed size.
    void matrixNoteFitsItsPane_data() { addLanguageRows(); }
    void matrixNoteFitsItsPane()
    {
        QFETCH(Language, language);
        QFile form(sourcePath(QStringLiteral("forms/TabSheet3.ui")));
        QVERIFY(form.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&form);
        QSize size;
        bool inPane = false;
        while (!xml.atEnd() && !size.isValid()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("widget"))
                inPane = xml.attributes().value(QStringLiteral("name")) == QLatin1String("WebBrowser1");
            else if (inPane && xml.name() == QLatin1String("width"))
                size.setWidth(xml.readElementText().toInt());
            else if (inPane && xml.name() == QLatin1String("height"))
                size.setHeight(xml.readElementText().toInt());
        }
        QVERIFY(size.isValid());
        QFile note(documentPath(fileName(DocumentFile::MatrixNote, language)));
        QVERIFY(note.open(QIODevice::ReadOnly));
        QTextBrowser pane;
        pane.resize(size);
        pane.setHtml(QString::fromUtf8(note.readAll()));
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(pane.verticalScrollBar()->maximum(), 0);
        QCOMPARE(pane.horizontalScrollBar()->maximum(), 0);
    }

    // Every row of a table spans as many columns as its header: a row
    // pasted from another table shows up as a different count.
    void tableRowsMatchTheirHeader_data() { addDocumentRows(); }
    void tableRowsMatchTheirHeader()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        QStringList faults;
        for (const Node *table : elements(*doc, [](const Node &n) { return n.tag == QLatin1String("table"); }))
            faults << misshapenRows(*table);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // A congruence shows its modulus, or the text before it in its block
    // names the modulus it is taken by.
    void congruencesNameTheirModulus_data() { addDocumentRows(); }
    void congruencesNameTheirModulus()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        QStringList faults;
        for (const Node *block : elements(*doc, isTextBlock))
            faults << unstatedModuli(*block);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The assignment section promises that the program accepts every set it
    // lists, and that each gives a true transform.
    void assignmentsAreAcceptedSets_data()
    {
        QTest::addColumn<QString>("name");
        for (Language l : kLanguages) {
            const QString name = fileName(DocumentFile::Theory, l);
            QTest::newRow(name.toUtf8().constData()) << name;
        }
    }
    void assignmentsAreAcceptedSets()
    {
        QFETCH(QString, name);
        const auto doc = document(name);
        QVERIFY(doc->root);
        const QList<const Node *> tables = assignmentTables(*doc);
        QVERIFY(!tables.isEmpty());
        int sets = 0;
        QStringList faults;
        for (const Node *table : tables) {
            forEachElement(*table, [&](const Node &tr) {
                if (tr.tag != QLatin1String("tr") || !tr.has("data-a"))
                    return;
                ++sets;
                const std::int64_t a = attrNumber(tr, "data-a");
                const std::int64_t n = attrNumber(tr, "data-n");
                const std::int64_t m = attrNumber(tr, "data-m");
                orvel::ParamResult result;
                labFor(a, n, m, &result);
                const QString at = QStringLiteral("line %1, a = %2, N = %3, M = %4: ").arg(tr.line).arg(a).arg(n).arg(m);
                if (!result.accepted)
                    faults << at + QStringLiteral("the program rejects it");
                else if (!isTransformSet(a, n, m))
                    faults << at + QStringLiteral("not a transform");
            });
        }
        QVERIFY(sets > 0);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The numbered assignments of both editions are the program's table, in
    // its order.
    void assignmentsAreTheProgramsVariants_data() { addLanguageRows(); }
    void assignmentsAreTheProgramsVariants()
    {
        QFETCH(Language, language);
        const auto doc = document(fileName(DocumentFile::Theory, language));
        QVERIFY(doc->root);
        QStringList listed;
        for (const Node *table : assignmentTables(*doc))
            for (const Row &row : rowsOf(*table))
                if (row.tr->has("data-a") && !row.labels.isEmpty())
                    listed << QStringLiteral("%1: %2 %3 %4")
                                  .arg(parseNumber(row.labels.first()))
                                  .arg(attrNumber(*row.tr, "data-a"))
                                  .arg(attrNumber(*row.tr, "data-n"))
                                  .arg(attrNumber(*row.tr, "data-m"));
        QStringList program;
        for (const orvel::Variant &v : orvel::manualVariants())
            program << QStringLiteral("%1: %2 %3 %4").arg(v.number).arg(v.a).arg(v.n).arg(v.m);
        QCOMPARE(listed, program);
    }

    // Each of the program's variants is a set the program accepts and a true
    // transform, numbered 1, 2, … without gaps, and found by its number.
    void programVariantsAreWorkingSets()
    {
        const std::span<const orvel::Variant> table = orvel::manualVariants();
        QVERIFY(!table.empty());
        for (std::size_t i = 0; i < table.size(); ++i) {
            const orvel::Variant &v = table[i];
            const QString at = QStringLiteral("variant %1 (%2, %3, %4): ").arg(v.number).arg(v.a).arg(v.n).arg(v.m);
            QCOMPARE(v.number, static_cast<int>(i) + 1);
            QVERIFY2(isTransformSet(v.a, v.n, v.m), qPrintable(at + QStringLiteral("not a transform")));
            orvel::ParamResult result;
            const orvel::LabState lab = labFor(v.a, v.n, v.m, &result);
            QVERIFY2(result.accepted, qPrintable(at + QStringLiteral("the program rejects it")));
            QVERIFY2(canonical(std::int64_t{v.n} * lab.InvN, v.m) == 1, qPrintable(at + QStringLiteral("wrong inverse of N")));
            QCOMPARE(orvel::findVariant(table, v.number), &v);
        }
        QCOMPARE(orvel::findVariant(table, 0), nullptr);
        QCOMPARE(orvel::findVariant(table, static_cast<int>(table.size()) + 1), nullptr);
        QCOMPARE(orvel::findVariant({}, 1), nullptr);
    }

    // The texts the documents quote from code are the program's: each is a
    // message of its class in its library's translation file, which lupdate
    // keeps from the sources (and the translations check keeps current).
    void codeTextsAreThePrograms_data()
    {
        QTest::addColumn<int>("index");
        const std::span<const CodeText> texts = codeTexts();
        for (std::size_t i = 0; i < texts.size(); ++i)
            QTest::newRow(texts[i].control) << static_cast<int>(i);
    }
    void codeTextsAreThePrograms()
    {
        QFETCH(int, index);
        const CodeText &t = codeTexts()[static_cast<std::size_t>(index)];
        QVERIFY2(catalogueHolds(t), qPrintable(QStringLiteral("%1 does not set \"%2\"").arg(QLatin1String(t.context), QString::fromUtf8(t.text))));
    }

    // A run-time error raised in a handler reaches the error box as its
    // message followed by kUiErrorBoxEnd.
    void errorBoxEndsAsTheDocumentsSay()
    {
        QStringList shown;
        const orvel::ui::Prompts prompts([&shown](const QString &text) { shown << text; });
        prompts.runGuarded([] { throw orvel::RunError("Ошибка преобразования"); });
        QCOMPARE(shown, QStringList{QStringLiteral("Ошибка преобразования") + kUiErrorBoxEnd});
    }
};

QTEST_MAIN(DocumentsTest)
#include "test_documents.moc"
