// The toolkit's own texts in the program's windows and dialogs are Russian,
// whatever language the desktop speaks: the file dialog, its question before
// a file is replaced, the print dialog and the standard buttons. The
// program's own texts are not touched by it.
#include "app/translations.h"
#include "uitest.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class ToolkitLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The desktop speaks English.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QVERIFY(installToolkitTranslations(*qApp));
    }

    void toolkitTextsAreRussian_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::newRow("replace question") << "QFileDialog" << "%1 already exists.\nDo you want to replace it?";
        QTest::newRow("file dialog: file name") << "QFileDialog" << "File &name:";
        QTest::newRow("print dialog") << "QPrintDialog" << "Print";
        QTest::newRow("standard button") << "QPlatformTheme" << "Cancel";
    }
    void toolkitTextsAreRussian()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        const QString shown = QCoreApplication::translate(qPrintable(context), qPrintable(source));
        QVERIFY2(shown != source, qPrintable(shown));
        QVERIFY2(shown.contains(QRegularExpression(QStringLiteral("[А-Яа-я]"))), qPrintable(shown));
    }

    // A standard button as a dialog of the program shows it, and the
    // designed message of a failed conversion, which is the program's own.
    void buttonsAndDesignedMessages()
    {
        QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QString("Отмена"));
        QCOMPARE(box.button(QDialogButtonBox::Yes)->text().remove('&'), QString("Да"));

        uitest::Program program;
        uitest::openParameterPage();
        uitest::pressParameters("4", "4", "");
        QCOMPARE(program.boxes, QStringList{"'' is not a valid integer value."});
    }
};

QTEST_MAIN(ToolkitLanguageTest)
#include "test_toolkitlanguage.moc"
