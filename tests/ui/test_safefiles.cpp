// Files and settings someone else may have shaped: a pipe, a link, a folder
// or a device where a regular file is expected is refused before it is
// opened, and a file is replaced only by a complete new one.
#include "files/safefile.h"
#include "files/safesettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using orvel::ui::PathKind;
using orvel::ui::SafeSettings;

namespace {

// Known contents for files that must come through a refused or failed operation unchanged. It is
// 31 bytes long and not empty, so a comparison with it also fails when the file is gone, since
// readFile then gives an empty array.
const QByteArray kOld = "old contents that must survive\n";

// Opening with WriteOnly truncates, so a second call on the same path replaces the earlier
// contents whole. It also follows links, so tests call it on plain names before any link is made
// there.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that can't be opened and an empty one both give an empty array. Where a test needs to
// know that a file is absent it asks QFileInfo::exists instead.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Shapes `path` as a row asks: a pipe, a link to a regular file `target`
// holding kOld, a dangling link, a folder, or a link to a device.
bool shape(const QString &kind, const QString &path, const QString &target)
{
    const QByteArray p = QFile::encodeName(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(p.constData(), 0600) == 0;
    // The target is written first and the link is made only if that worked, so a row never
    // mistakes a dangling link for a link to a file.
    if (kind == QLatin1String("link to a file"))
        return writeFile(target, kOld) && QFile::link(target, path);
    // The target is deliberately not created here, so a test can tell whether something later
    // wrote through the link.
    if (kind == QLatin1String("dangling link"))
        return QFile::link(target, path);
    if (kind == QLatin1String("folder"))
        return QDir().mkdir(path);
    if (kind == QLatin1String("link to /dev/null"))
        return QFile::link(QStringLiteral("/dev/null"), path);
    // A kind that matches no branch fails the caller's QVERIFY, so a misspelled row can't pass
    // without a shape having been made.
    return false;
}

// Uses lstat, not stat, so a link is reported as a link and not as what it points to: a link to
// /dev/null gives S_IFLNK, not S_IFCHR. Nothing at the path gives 0. Comparing the value before
// and after a call shows whether the entry itself was swapped for another type.
mode_t typeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// Rows shared by the save test and the settings test. Each string is both the row's name and the
// value that shape compares, so a new kind needs a branch there with the same spelling.
void shapes()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"fifo", "link to a file", "dangling link", "folder", "link to /dev/null"})
        QTest::newRow(kind) << kind;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot with a matching _data function runs once
// per row. Rows share no state: whatever they create lies in a QTemporaryDir that is deleted when
// the function returns. The first tests cover pathKind, saveWhole and readSmallFile, the later
// ones SafeSettings, which has to refuse the same shapes and also deal with its lock file.
class SafeFilesTest : public QObject {
    Q_OBJECT

private slots:
    void writeRefusesWhatIsNotARegularFile_data() { shapes(); }

    void writeRefusesWhatIsNotARegularFile()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(shape(kind, path, target));
        // Taken after shaping, so the later comparison catches a save that replaced the link or
        // pipe itself with a regular file, even if the target was left alone.
        const mode_t before = typeOf(path);
        // Refused on what the path is, before anything is opened: a pipe
        // would keep the program waiting for a reader.
        QCOMPARE(orvel::ui::pathKind(path), PathKind::Other);
        // Set from inside the callback, to show that the refusal came before the writer was given
        // a device.
        bool called = false;
        const QString error = orvel::ui::saveWhole(path, [&](QIODevice *out) {
            called = true;
            return out->write("new") == 3;
        });
        QVERIFY(!error.isEmpty());
        QVERIFY(!called);
        QCOMPARE(typeOf(path), before);
        if (kind == QLatin1String("link to a file"))
            QCOMPARE(readFile(target), kOld);
        // Opening a dangling link for writing would create its target, so the target's absence
        // shows that the link was not followed.
        if (kind == QLatin1String("dangling link"))
            QVERIFY(!QFileInfo::exists(target));
    }

    void devicesAreRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("full disk device") << "/dev/full";
        QTest::newRow("null device") << "/dev/null";
        QTest::newRow("folder") << "/tmp";
    }

    void devicesAreRefused()
    {
        QFETCH(QString, path);
        QCOMPARE(orvel::ui::pathKind(path), PathKind::Other);
        // The writer reports success without writing anything, so the error can only come from the
        // path being refused.
        QVERIFY(!orvel::ui::saveWhole(path, [](QIODevice *) { return true; }).isEmpty());
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<bool>("oldExists");
        QTest::addColumn<bool>("writerSucceeds");
        QTest::newRow("old file, writer fails") << true << false;
        QTest::newRow("new name, writer fails") << false << false;
        QTest::newRow("old file replaced") << true << true;
        QTest::newRow("new name written") << false << true;
    }

    void failedWriteKeepsTheOldFile()
    {
        QFETCH(bool, oldExists);
        QFETCH(bool, writerSucceeds);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Теория.pdf"));
        if (oldExists)
            QVERIFY(writeFile(path, kOld));
        // Half the new contents written, then the disk is full.
        const QByteArray fresh(64 * 1024, 'n');
        const QString error = orvel::ui::saveWhole(path, [&](QIODevice *out) {
            if (out->write(fresh.left(fresh.size() / 2)) != fresh.size() / 2)
                return false;
            // In the failing rows the && stops before the second write, so the writer gives up
            // after 32768 of the 65536 bytes. In the succeeding rows the other half follows and
            // the result must equal fresh.
            return writerSucceeds && out->write(fresh.mid(fresh.size() / 2)) == fresh.size() / 2;
        });
        // saveWhole reports through its string: empty means saved, anything else is the error.
        QCOMPARE(error.isEmpty(), writerSucceeds);
        if (writerSucceeds)
            QCOMPARE(readFile(path), fresh);
        else if (oldExists)
            QCOMPARE(readFile(path), kOld);
        else
            QVERIFY(!QFileInfo::exists(path));
        // No half-written file is left beside it.
        const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        // The listing includes hidden and system entries, so a leftover temporary file with a
        // dotted name would show up as well. Only the row with no old file and a failing writer
        // expects an empty folder.
        QCOMPARE(left, (oldExists || writerSucceeds) ? QStringList{QStringLiteral("Теория.pdf")} : QStringList{});
    }

    void smallFilesAreReadOnlyWhenRegular()
    {
        QTemporaryDir dir;
        const QString regular = dir.filePath(QStringLiteral("a.conf"));
        QVERIFY(writeFile(regular, kOld));
        QCOMPARE(orvel::ui::readSmallFile(regular, 1024).value_or("none"), kOld);
        // The limit is 30 for a file of 31 bytes: one byte too many gives no value at all, not a
        // shortened one.
        QVERIFY(!orvel::ui::readSmallFile(regular, kOld.size() - 1));
        QVERIFY(!orvel::ui::readSmallFile(dir.filePath(QStringLiteral("missing")), 1024));
        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(regular, link));
        // The link leads to the very file that was read above under the same limit, so being a
        // link is the only reason for the refusal.
        QVERIFY(!orvel::ui::readSmallFile(link, 1024));
        QVERIFY(!orvel::ui::readSmallFile(QStringLiteral("/dev/zero"), 1024));
        // A pipe with no writer: opening it does not wait, and it is not read.
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        QVERIFY(!orvel::ui::readSmallFile(fifo, 1024));
    }

    void settingsOnAShapedPathAreGivenUp_data() { shapes(); }

    void settingsOnAShapedPathAreGivenUp()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("OrvelProject.conf"));
        const QString target = dir.filePath(QStringLiteral("target"));
        QVERIFY(shape(kind, path, target));
        const mode_t before = typeOf(path);
        SafeSettings settings(path);
        QVERIFY(!settings.usable());
        // The caller's default comes back, so unusable settings behave like empty ones and reading
        // needs no check of usable() first.
        QCOMPARE(settings.value(QStringLiteral("ManualWindow/zoom"), 100).toInt(), 100);
        settings.setValue(QStringLiteral("ManualWindow/zoom"), 150);
        QVERIFY(!settings.save());
        QCOMPARE(typeOf(path), before);
        if (kind == QLatin1String("link to a file"))
            QCOMPARE(readFile(target), kOld);
        // The refused save must not leave a lock file beside the path. The second operand exempts
        // the folder row from this check.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".lock")) || kind == QLatin1String("folder"));
    }

    void settingsLockThatIsNoFileIsNotWaitedFor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to /dev/null") << "link to /dev/null";
    }

    void settingsLockThatIsNoFileIsNotWaitedFor()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("OrvelProject.conf"));
        // The settings file itself is regular and readable, so usable() holds and 125 is read.
        // Only the lock's name is shaped, which makes save() the step that has to fail.
        QVERIFY(writeFile(path, "[ManualWindow]\nzoom=125\n"));
        QVERIFY(shape(kind, path + QStringLiteral(".lock"), dir.filePath(QStringLiteral("target"))));
        SafeSettings settings(path);
        QVERIFY(settings.usable());
        QCOMPARE(settings.value(QStringLiteral("ManualWindow/zoom")).toInt(), 125);
        settings.setValue(QStringLiteral("ManualWindow/zoom"), 150);
        // Given up at once: QLockFile is never asked about such a lock.
        QVERIFY(!settings.save());
        QCOMPARE(readFile(path), QByteArray("[ManualWindow]\nzoom=125\n"));
    }

    void settingsLockedByAnotherAreGivenUp()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("OrvelProject.conf"));
        QLockFile other(path + QStringLiteral(".lock"));
        // Takes the lock under the name SafeSettings uses, the settings path plus ".lock", and
        // holds it until unlock() below.
        QVERIFY(other.tryLock(0));
        SafeSettings settings(path);
        settings.setValue(QStringLiteral("k"), 1);
        QVERIFY(!settings.save());
        QVERIFY(!QFileInfo::exists(path));
        other.unlock();
        // The same object saves now without a second setValue, so a failed save must keep its
        // pending changes.
        QVERIFY(settings.save());
        QCOMPARE(SafeSettings(path).value(QStringLiteral("k")).toInt(), 1);
    }

    void settingsKeepWhatOthersWrote()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("OrvelProject/OrvelProject.conf"));
        // Created before the other writer runs, so it has not seen the student key. Its save()
        // must therefore add its own changes to what is in the file by then, not write back only
        // what it loaded.
        SafeSettings mine(path);
        QVERIFY(mine.usable()); // missing: nothing read yet
        mine.setValue(QStringLiteral("ManualWindow/zoom"), 150);
        mine.setValue(QStringLiteral("ManualWindow/geometry"), QByteArray("\x01\x02\xff", 3));
        {
            // Another part of the program writes through QSettings meanwhile.
            QSettings other(path, QSettings::IniFormat);
            // The value reaches the disk at the latest when this QSettings is destroyed at the end
            // of the block, which is why the block closes before mine.save().
            other.setValue(QStringLiteral("Report/student"), QStringLiteral("Иванов"));
        }
        QVERIFY(mine.save());
        QFile::Permissions perms = QFileInfo(path).permissions();
        QVERIFY(perms & QFile::ReadOwner);
        // Read back through plain QSettings as well, since other code uses the same file in that
        // format. The geometry bytes check that binary values survive the trip.
        QSettings check(path, QSettings::IniFormat);
        QCOMPARE(check.value(QStringLiteral("ManualWindow/zoom")).toInt(), 150);
        QCOMPARE(check.value(QStringLiteral("ManualWindow/geometry")).toByteArray(), QByteArray("\x01\x02\xff", 3));
        QCOMPARE(check.value(QStringLiteral("Report/student")).toString(), QString("Иванов"));
        const SafeSettings again(path);
        QCOMPARE(again.value(QStringLiteral("Report/student")).toString(), QString("Иванов"));
        QCOMPARE(again.value(QStringLiteral("ManualWindow/zoom")).toInt(), 150);
    }

    // A removed key goes from the file, also when it was the last one (the
    // file is then written empty, not left as it was).
    void removedKeysLeaveTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("OrvelProject/OrvelProject.conf"));
        {
            QSettings other(path, QSettings::IniFormat);
            other.setValue(QStringLiteral("report/student"), QStringLiteral("Иванов"));
            other.setValue(QStringLiteral("report/group"), QStringLiteral("ИУ7"));
        }
        SafeSettings settings(path);
        settings.remove(QStringLiteral("report/student"));
        QVERIFY(settings.save());
        QVERIFY(!SafeSettings(path).value(QStringLiteral("report/student")).isValid());
        QCOMPARE(SafeSettings(path).value(QStringLiteral("report/group")).toString(), QString("ИУ7"));
        // A second change and save on the same object, after the first save has already gone
        // through.
        settings.remove(QStringLiteral("report/group"));
        QVERIFY(settings.save());
        QVERIFY(QSettings(path, QSettings::IniFormat).allKeys().isEmpty());
    }

    void oversizedOrGarbledSettingsReadAsEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("OrvelProject.conf"));
        // One byte over the limit, so the file is refused for its size. It must also keep that
        // size after the failed save below.
        QVERIFY(writeFile(path, QByteArray(SafeSettings::kMaxBytes + 1, 'x')));
        SafeSettings big(path);
        QVERIFY(!big.usable());
        QVERIFY(!big.value(QStringLiteral("x")).isValid());
        big.setValue(QStringLiteral("k"), 1);
        QVERIFY(!big.save());
        QCOMPARE(QFileInfo(path).size(), SafeSettings::kMaxBytes + 1);
        // The length is given because the literal begins with zero bytes, where a plain C string
        // would end. The 12 bytes include the literal's closing zero.
        QVERIFY(writeFile(path, QByteArray("\0\0[[[=\xff\xfe\n=\n", 12)));
        SafeSettings garbled(path);
        // Unlike an oversized file, a small one that makes no sense stays usable, and saving puts
        // readable settings in its place.
        QVERIFY(garbled.usable());
        garbled.setValue(QStringLiteral("k"), 2);
        QVERIFY(garbled.save());
        QCOMPARE(SafeSettings(path).value(QStringLiteral("k")).toInt(), 2);
    }

    // The program's settings folder itself may be a link to anywhere: it is
    // given up as a linked file is, and nothing is written where it leads.
    void settingsInALinkedFolderAreGivenUp()
    {
        QTemporaryDir dir;
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        // The file behind the link is regular and holds valid settings, so only the linked folder
        // can be the cause of the refusal. Reading 100 below, not 150, shows that the file was not
        // loaded.
        QVERIFY(writeFile(QDir(elsewhere).filePath(QStringLiteral("OrvelProject.conf")), "[ManualWindow]\nzoom=150\n"));
        const QString folder = dir.filePath(QStringLiteral("OrvelProject"));
        QVERIFY(QFile::link(elsewhere, folder));
        const QString path = QDir(folder).filePath(QStringLiteral("OrvelProject.conf"));
        SafeSettings settings(path);
        QVERIFY(!settings.usable());
        QCOMPARE(settings.value(QStringLiteral("ManualWindow/zoom"), 100).toInt(), 100);
        settings.setValue(QStringLiteral("ManualWindow/zoom"), 200);
        QVERIFY(!settings.save());
        QCOMPARE(readFile(QDir(elsewhere).filePath(QStringLiteral("OrvelProject.conf"))), QByteArray("[ManualWindow]\nzoom=150\n"));
        // A lock file made through the link would appear here as a second entry.
        QCOMPARE(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("OrvelProject.conf")});
    }
};

// Supplies main() with a QCoreApplication, so the tests need no display. The moc include after it
// is required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(SafeFilesTest)
#include "test_safefiles.moc"
