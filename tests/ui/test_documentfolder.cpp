// Where the documents are read from: the current folder first, then the
// installed data folders; the first folder that holds a document as a
// regular file wins, and a program started from a folder without documents
// still finds the installed ones.
#include "files/documentfolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QStringList kDocuments{QStringLiteral("HTMLText1.html"), QStringLiteral("Теория.doc"),
                             QStringLiteral("Быстрое ТЧП.doc")};

} // namespace

class DocumentFolderTest : public QObject {
    Q_OBJECT

private slots:
    // Folders "a", "b", "c" under a temporary folder; `contents` lists, for
    // each, the documents in it ("dir:" makes a folder of that name instead
    // of a file). `expected` is the folder found, "" for none.
    void firstFolderHolding_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QList<QStringList>>("contents");
        QTest::addColumn<QString>("expected");
        const QStringList abc{"a", "b", "c"};
        QTest::newRow("current folder holds them all")
            << abc << QList<QStringList>{kDocuments, kDocuments, {}} << "a";
        QTest::newRow("current folder empty, installed folder holds them")
            << abc << QList<QStringList>{{}, kDocuments, kDocuments} << "b";
        QTest::newRow("only the last one holds them") << abc << QList<QStringList>{{}, {}, kDocuments} << "c";
        QTest::newRow("one document is enough")
            << abc << QList<QStringList>{{}, {"Быстрое ТЧП.doc"}, kDocuments} << "b";
        QTest::newRow("none holds them") << abc << QList<QStringList>{{}, {"other.html"}, {}} << "";
        QTest::newRow("a folder under a document's name is no document")
            << abc << QList<QStringList>{{"dir:HTMLText1.html"}, {}, {"HTMLText1.html"}} << "c";
        QTest::newRow("empty and missing folders are passed over")
            << QStringList{"", "missing", "c"} << QList<QStringList>{{}, {}, {"Теория.doc"}} << "c";
        QTest::newRow("no folders") << QStringList{} << QList<QStringList>{} << "";
    }
    void firstFolderHolding()
    {
        QFETCH(QStringList, folders);
        QFETCH(QList<QStringList>, contents);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QStringList paths;
        for (qsizetype i = 0; i < folders.size(); ++i) {
            if (folders[i].isEmpty()) {
                paths << QString();
                continue;
            }
            const QString path = root.filePath(folders[i]);
            paths << path;
            if (folders[i] == QLatin1String("missing"))
                continue;
            QVERIFY(QDir().mkpath(path));
            for (const QString &entry : contents.value(i)) {
                if (entry.startsWith(QLatin1String("dir:"))) {
                    QVERIFY(QDir(path).mkpath(entry.mid(4)));
                } else {
                    QFile f(QDir(path).filePath(entry));
                    QVERIFY(f.open(QIODevice::WriteOnly));
                    f.write("<p>x</p>");
                }
            }
        }
        const QString found = orvel::ui::firstFolderHolding(paths, kDocuments);
        QCOMPARE(found, expected.isEmpty() ? QString() : root.filePath(expected));
    }

    // Started from a folder without documents, the program looks on in the
    // installed data folders, the current folder always first; with no
    // documents anywhere it stays with the current folder.
    void lookedUpFromAnyFolder()
    {
        const QString before = QDir::currentPath();
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const QStringList folders = orvel::ui::documentFolders();
        QCOMPARE(folders.value(0), QDir::currentPath());
        QVERIFY(folders.size() >= 2);
        QVERIFY(folders.contains(QDir::cleanPath(QCoreApplication::applicationDirPath()
                                                 + QStringLiteral("/../share/orvelproject"))));
        QVERIFY(std::any_of(folders.begin() + 1, folders.end(),
                            [](const QString &f) { return f.endsWith(QLatin1String("/share/orvelproject")); }));
        const QStringList absent{QStringLiteral("no such document.html")};
        QCOMPARE(orvel::ui::documentFolder(absent), QDir::currentPath());

        QFile doc(QDir(elsewhere.path()).filePath(kDocuments[0]));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.close();
        QCOMPARE(orvel::ui::documentFolder(kDocuments), QDir::currentPath());
        QVERIFY(QDir::setCurrent(before));
    }
};

QTEST_MAIN(DocumentFolderTest)
#include "test_documentfolder.moc"
