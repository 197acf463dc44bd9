// Documents read a piece at a time: the page cut between its top-level
// blocks builds the same document as the page set at once, a pane shown
// while its load waits builds only its first piece, and whatever needs the
// whole document completes it first.
#include "viewer/documentpane.h"
#include "viewer/htmlpieces.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>

namespace {

// The names of the pictures a document shows, in order.
QStringList pictures(const QTextDocument &doc)
{
    QStringList names;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                names << format.toImageFormat().name();
        }
    }
    return names;
}

// A pane of the program's size on a hidden window, loading in slices.
struct SlicedPane {
    QWidget window;
    DocumentPane *pane = new DocumentPane(&window);
    SlicedPane()
    {
        window.resize(760, 560);
        pane->setGeometry(0, 0, 760, 560);
        pane->setLoadInSlices(true);
    }
};

} // namespace

class SlicedPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Every document the program ships, read in slices, is the document the
    // page makes when set at once: its text, its blocks, its pictures and
    // its formats. The long ones take several pieces.
    void slicedDocumentEqualsTheWholePage_data()
    {
        QTest::addColumn<QString>("file");
        const QDir documents = QDir::current();
        const QStringList files = documents.entryList(QDir::Files, QDir::Name);
        QVERIFY(files.size() >= 4);
        for (const QString &file : files)
            QTest::newRow(qPrintable(file)) << documents.absoluteFilePath(file);
    }
    void slicedDocumentEqualsTheWholePage()
    {
        QFETCH(QString, file);
        DocumentPane whole;
        whole.resize(760, 560);
        whole.Navigate(file);
        QVERIFY(!whole.showsNote());

        SlicedPane sliced;
        QSignalSpy shown(sliced.pane, &DocumentPane::documentShown);
        sliced.pane->Navigate(file);
        int slices = 0;
        int partial = 0;
        while (sliced.pane->loadSlice()) {
            ++slices;
            partial += sliced.pane->isPartial() ? 1 : 0;
            QCOMPARE(shown.count(), sliced.pane->isLoadPending() ? 0 : 1);
        }
        QCOMPARE(shown.count(), 1);
        QVERIFY(!sliced.pane->isLoadPending());
        if (QFileInfo(file).size() > 4 * DocumentPane::kPieceChars)
            QVERIFY2(partial >= 4, qPrintable(QString::number(partial)));

        const QTextDocument &a = *whole.document();
        const QTextDocument &b = *sliced.pane->document();
        QCOMPARE(b.toPlainText(), a.toPlainText());
        QCOMPARE(b.blockCount(), a.blockCount());
        QCOMPARE(pictures(b), pictures(a));
        QCOMPARE(b.toHtml(), a.toHtml());
        QVERIFY(!b.isUndoAvailable());
        QCOMPARE(sliced.pane->source(), whole.source());
    }

    // A page is cut only between its top-level blocks; a page it cannot
    // cut safely stays whole.
    void cutsOnlyBetweenTopLevelBlocks_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("pieces");
        const QString p1 = QStringLiteral("<p>one two three</p>");
        const QString p2 = QStringLiteral("<table><tr><td>a</td></tr></table>");
        const QString p3 = QStringLiteral("<h2 title=\"a>b\">x<br/>y</h2>\n");
        QTest::newRow("blocks") << p1 + QStringLiteral("\n ") + p2 + QStringLiteral("\n") + p3
                                << QStringList{p1 + QStringLiteral("\n "), p2 + QStringLiteral("\n"), p3};
        QTest::newRow("comment") << p1 + QStringLiteral("<!-- <p> -->") + p2
                                 << QStringList{p1 + QStringLiteral("<!-- <p> -->"), p2};
        QTest::newRow("text at the top") << p1 + QStringLiteral("loose") + p2 << QStringList{};
        QTest::newRow("inline at the top") << p1 + QStringLiteral("<b>x</b>") + p2 << QStringList{};
        QTest::newRow("implied end") << QStringLiteral("<p>one<p>two") << QStringList{};
        QTest::newRow("end out of order") << QStringLiteral("<p><b>one</p></b><p>two</p>") << QStringList{};
        QTest::newRow("unclosed tag") << p1 + QStringLiteral("<p title=\"x>") << QStringList{};
        QTest::newRow("script") << p1 + QStringLiteral("<div><script>x</script></div>") + p2 << QStringList{};
        QTest::newRow("one block") << p1 << QStringList{};
    }
    void cutsOnlyBetweenTopLevelBlocks()
    {
        QFETCH(QString, body);
        QFETCH(QStringList, pieces);
        const QString head = QStringLiteral("<html><head><style>p { color: red; }</style></head><body class=\"x\">");
        const QString tail = QStringLiteral("</body></html>");
        const QString page = head + body + tail;
        const orvel::ui::HtmlPieces cut = orvel::ui::cutHtml(page, 1);
        if (pieces.isEmpty()) {
            QCOMPARE(cut.pieces, QStringList{page});
            QVERIFY(cut.head.isEmpty() && cut.tail.isEmpty());
            return;
        }
        QCOMPARE(cut.pieces, pieces);
        QCOMPARE(cut.head, head);
        QCOMPARE(cut.tail, tail);
        // Joined to a target, small blocks share a piece.
        QCOMPARE(orvel::ui::cutHtml(page, page.size()).pieces, QStringList{body});
    }

    // A pane shown while its document waits builds its first piece at once
    // and no more; the rest follows in slices, or at once for whatever needs
    // the whole document. finishLoad() has nothing left to do then.
    void shownPaneBuildsOnlyItsFirstPiece()
    {
        const QString file = QDir::current().absoluteFilePath(QString::fromUtf8("Теория.doc"));
        DocumentPane whole;
        whole.Navigate(file);

        SlicedPane sliced;
        sliced.pane->Navigate(file);
        QVERIFY(sliced.pane->toPlainText().isEmpty());
        sliced.window.show();
        QVERIFY(sliced.pane->isPartial());
        const QString first = sliced.pane->toPlainText();
        QVERIFY(first.startsWith(QString::fromUtf8("Теоретико-числовые преобразования")));
        QVERIFY(first.size() < whole.toPlainText().size() / 4);
        QVERIFY(sliced.pane->loadSlice());
        QVERIFY(sliced.pane->toPlainText().size() > first.size());

        // Selecting it all for a copy takes the whole document.
        QTest::keyClick(sliced.pane, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(!sliced.pane->isLoadPending());
        QCOMPARE(sliced.pane->textCursor().selectedText().size(), whole.toPlainText().size());
        QCOMPARE(sliced.pane->toPlainText(), whole.toPlainText());
        sliced.pane->finishLoad();
        QVERIFY(!sliced.pane->loadSlice());
    }
};

QTEST_MAIN(SlicedPagesTest)
#include "test_slicedpages.moc"
