/*
 * Gathers handed-in PDFs from files, folders and zips into one Collected. collectSubmissions sorts
 * each path by kind; folders are walked by readFolder, and a zip, on disk or in memory, ends in
 * readEntries, which unpacks one entry at a time into memory. The readers append to the same
 * `out`: a Submission carries either the bytes or a problem, and a refusal adds a line. Its
 * bytesRead runs on over all the paths, so once it has passed maxTotalBytes no further file is
 * taken.
 */
#include "grading/submissions.h"

#include "grading/gradingtexts.h"
#include "files/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <archive.h>
#include <archive_entry.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace orvel::grading {

namespace {

bool looksLikePdf(const QByteArray &bytes)
{
    // A PDF may carry a few bytes of junk before its header.
    return bytes.left(1024).contains("%PDF-");
}

// Sets exactly one of `pdf` and `problem`. The content decides, not the name: an empty file or a
// renamed document has no header to find, so its bytes are dropped. `pathForName` serves only to
// find the participant; `source` may have a zip's label or the path of the chosen folder in front.
Submission submissionFrom(const QString &source, const QString &pathForName, QByteArray bytes)
{
    Submission s;
    s.source = source;
    participantFromPath(pathForName, &s.participantId, &s.folderName);
    if (looksLikePdf(bytes))
        s.pdf = std::move(bytes);
    else
        s.problem = GradingTr::tr("не PDF");
    return s;
}

bool isPdfName(const QString &name)
{
    return name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

bool isZipName(const QString &name)
{
    return name.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
}

// An entry name that would leave the folder it is unpacked into.
bool escapes(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')))
        return true;
    if (name.size() >= 2 && name[1] == QLatin1Char(':'))
        return true; // a drive letter
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    // Both kinds of slash separate parts, whichever the zip was written with. Only a whole part
    // equal to ".." counts: "a/../b.pdf" is refused, "a..b.pdf" is not.
    const QStringList parts = name.split(separators);
    return parts.contains(QStringLiteral(".."));
}

// archive_read_free also closes an archive that is still open, so an early return needs no cleanup
// of its own for the reader.
struct ArchiveCloser {
    void operator()(archive *a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveCloser>;

// Only plain zip is enabled, so the other formats libarchive knows fail at opening. The result is
// null when libarchive cannot allocate a reader; callers test it before use.
ArchivePtr newReader()
{
    ArchivePtr a(archive_read_new());
    if (a) {
        archive_read_support_format_zip(a.get());
        archive_read_support_filter_none(a.get());
    }
    return a;
}

// Reads the PDFs of an opened archive of `archiveBytes` bytes.
void readEntries(archive *a, qint64 archiveBytes, const QString &label, const CollectLimits &limits, Collected &out)
{
    // A zip under 64 KiB counts as 64 KiB, so that a tiny one may still hold a well-compressed
    // report: with the default ratio of 200 the bound is then 12.5 MiB. From about 328 KiB on the
    // bound exceeds the default maxFileBytes, and that limit is met first.
    const double ratioBound = limits.maxRatio * static_cast<double>(std::max<qint64>(archiveBytes, 64 * 1024));
    int entries = 0;
    archive_entry *entry = nullptr;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const int status = archive_read_next_header(a, &entry);
        if (status == ARCHIVE_EOF)
            return;
        // ARCHIVE_WARN still leaves a usable entry; only the statuses below it end the reading.
        // What was taken before stays in `out`.
        if (status < ARCHIVE_WARN) {
            out.lines << GradingTr::tr("%1: архив повреждён (%2); дальше не читается")
                             .arg(label, QString::fromUtf8(archive_error_string(a)));
            return;
        }
        // Folders, links and files of other kinds count too, because this stands before the
        // filters below. With the default limit, entry 20001 ends the reading.
        if (++entries > limits.maxEntries) {
            out.lines << GradingTr::tr("%1: больше %2 записей в архиве; остальные не читаются").arg(label).arg(limits.maxEntries);
            return;
        }
        const char *utf8 = archive_entry_pathname_utf8(entry);
        const char *raw = archive_entry_pathname(entry);
        // The UTF-8 name is null when it cannot be converted; the raw bytes are then read in the
        // local encoding. With neither, the name is empty and the entry is refused below.
        const QString name = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(raw ? raw : "");
        const QString source = label + QStringLiteral(": ") + name;
        if (name.isEmpty() || escapes(name)) {
            out.lines << GradingTr::tr("%1: имя выходит за пределы архива, запись пропущена").arg(source);
            continue;
        }
        if (archive_entry_filetype(entry) != AE_IFREG) {
            if (archive_entry_filetype(entry) != AE_IFDIR)
                out.lines << GradingTr::tr("%1: не обычный файл (ссылка?), пропущен").arg(source);
            continue;
        }
        if (!isPdfName(name))
            continue;
        if (archive_entry_is_encrypted(entry)) {
            out.lines << GradingTr::tr("%1: запись зашифрована, пропущена").arg(source);
            // A refused PDF still gets a Submission with its reason, so the student does not drop
            // out of the list. The participant is written into the stored element after the push.
            out.submissions.push_back({source, {}, {}, {}, GradingTr::tr("зашифрован в архиве")});
            participantFromPath(name, &out.submissions.back().participantId, &out.submissions.back().folderName);
            continue;
        }
        // The size in the header allows a refusal before anything is unpacked. It may be absent or
        // wrong, so the loop below measures again by the bytes that really come out.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limits.maxFileBytes) {
            out.lines << GradingTr::tr("%1: больше %2 МиБ, пропущен").arg(source).arg(limits.maxFileBytes >> 20);
            out.submissions.push_back({source, {}, {}, {}, GradingTr::tr("слишком большой")});
            participantFromPath(name, &out.submissions.back().participantId, &out.submissions.back().folderName);
            continue;
        }
        QByteArray data;
        QString problem;
        bool stop = false;
        // Crossing the total sets `stop` and ends the whole zip; the other problems end only this
        // entry, and the next header follows. The checks come before the append, so `data` never
        // grows past maxFileBytes.
        for (;;) {
            const la_ssize_t got = archive_read_data(a, block.data(), static_cast<size_t>(block.size()));
            if (got == 0)
                break;
            if (got < 0) {
                problem = GradingTr::tr("не распаковывается (%1)").arg(QString::fromUtf8(archive_error_string(a)));
                break;
            }
            // All the unpacking done counts against the total, kept or not.
            out.bytesRead += got;
            if (out.bytesRead > limits.maxTotalBytes) {
                problem = GradingTr::tr("распаковано больше %1 МиБ").arg(limits.maxTotalBytes >> 20);
                stop = true;
                break;
            }
            if (data.size() + got > limits.maxFileBytes) {
                problem = GradingTr::tr("больше %1 МиБ после распаковки").arg(limits.maxFileBytes >> 20);
                break;
            }
            // No one entry may unpack to many times the whole zip.
            if (static_cast<double>(data.size() + got) > ratioBound) {
                problem = GradingTr::tr("распаковывается во много раз больше архива (zip-бомба?)");
                break;
            }
            data.append(block.constData(), got);
        }
        if (!problem.isEmpty()) {
            out.lines << GradingTr::tr("%1: %2, пропущен").arg(source, problem);
            out.submissions.push_back({source, {}, {}, {}, problem});
            participantFromPath(name, &out.submissions.back().participantId, &out.submissions.back().folderName);
            if (stop) {
                out.lines << GradingTr::tr("%1: прочитано слишком много; остальное не читается").arg(label);
                return;
            }
            continue;
        }
        out.submissions.push_back(submissionFrom(source, name, std::move(data)));
    }
}

void readZipFile(const QString &path, const CollectLimits &limits, Collected &out)
{
    // Opened without following a link and without waiting on a pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.lines << GradingTr::tr("%1: не открывается").arg(path);
        return;
    }
    // The open descriptor is examined, not the path, so the file checked is the file read even if
    // the path is replaced in between.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        out.lines << GradingTr::tr("%1: не обычный файл, пропущен").arg(path);
        return;
    }
    if (st.st_size > limits.maxZipBytes) {
        ::close(fd);
        out.lines << GradingTr::tr("%1: архив больше %2 МиБ, пропущен").arg(path).arg(limits.maxZipBytes >> 20);
        return;
    }
    ArchivePtr a = newReader();
    if (!a || archive_read_open_fd(a.get(), fd, 64 * 1024) != ARCHIVE_OK) {
        out.lines << GradingTr::tr("%1: не zip-архив").arg(path);
        ::close(fd);
        return;
    }
    readEntries(a.get(), st.st_size, path, limits, out);
    // archive_read_open_fd leaves closing the descriptor to the caller, so it outlives the reader
    // and is closed here.
    a.reset();
    ::close(fd);
}

void readPdfFile(const QString &path, const QString &nameForParticipant, const CollectLimits &limits, Collected &out)
{
    if (ui::pathKind(path) != ui::PathKind::Regular) {
        out.lines << GradingTr::tr("%1: не обычный файл, пропущен").arg(path);
        return;
    }
    // No line here: the read that crossed the total has already reported it.
    if (out.bytesRead > limits.maxTotalBytes)
        return;
    const std::optional<QByteArray> bytes = ui::readSmallFile(path, limits.maxFileBytes);
    // Counted before the check, so the file that crosses the total is itself left out, with a line
    // but no Submission.
    if (bytes)
        out.bytesRead += bytes->size();
    if (bytes && out.bytesRead > limits.maxTotalBytes) {
        out.lines << GradingTr::tr("%1: прочитано слишком много; остальное не читается").arg(path);
        return;
    }
    if (!bytes) {
        out.lines << GradingTr::tr("%1: не читается или больше %2 МиБ").arg(path).arg(limits.maxFileBytes >> 20);
        Submission s{path, {}, {}, {}, GradingTr::tr("не читается или слишком большой")};
        participantFromPath(nameForParticipant, &s.participantId, &s.folderName);
        out.submissions.push_back(s);
        return;
    }
    out.submissions.push_back(submissionFrom(path, nameForParticipant, *bytes));
}

// Walks in name order, hidden entries included. The given folder is depth 0, so with maxDepth 8
// the files eight levels down are still read and deeper folders are passed over silently. `files`
// is one counter for the whole walk, shared by reference with the recursive calls.
void readFolder(const QString &root, const QString &folder, int depth, const CollectLimits &limits, int &files,
                Collected &out)
{
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &info : entries) {
        if (info.isSymLink())
            continue; // links are not followed
        const QString path = info.filePath();
        if (info.isDir()) {
            if (depth < limits.maxDepth)
                readFolder(root, path, depth + 1, limits, files, out);
            continue;
        }
        if (!isPdfName(path) && !isZipName(path))
            continue;
        // A zip counts as one file whatever it holds; its entries have their own limit in
        // readEntries.
        if (++files > limits.maxFiles) {
            out.lines << GradingTr::tr("%1: больше %2 файлов; остальные не читаются").arg(root).arg(limits.maxFiles);
            return;
        }
        if (out.bytesRead > limits.maxTotalBytes)
            return;
        // A PDF is searched for the participant by its path below `root`, so a folder above `root`
        // cannot pass for the student's. A zip takes the names from its entries.
        if (isZipName(path))
            readZipFile(path, limits, out);
        else
            readPdfFile(path, QDir(root).relativeFilePath(path), limits, out);
    }
}

} // namespace

// Takes the first part of the path, from the outside in, that has the form. The name is matched
// greedily, so "Anna_Maria_4567_assignsubmission_file_" gives "Anna_Maria" and "4567". The pattern
// is not tied to the end of the part, so a file name that begins this way matches as well. Without
// a match the outputs keep their values.
bool participantFromPath(const QString &path, QString *id, QString *fullName)
{
    static const QRegularExpression part(QStringLiteral("^(.*)_(\\d+)_assignsubmission_[A-Za-z0-9]+_"));
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    for (const QString &component : path.split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = part.match(component);
        if (match.hasMatch()) {
            *id = match.captured(2);
            *fullName = match.captured(1).trimmed();
            return true;
        }
    }
    return false;
}

Collected readZip(const QByteArray &zip, const QString &label, const CollectLimits &limits)
{
    Collected out;
    ArchivePtr a = newReader();
    if (!a || archive_read_open_memory(a.get(), zip.constData(), static_cast<size_t>(zip.size())) != ARCHIVE_OK) {
        out.lines << GradingTr::tr("%1: не zip-архив").arg(label);
        return out;
    }
    readEntries(a.get(), zip.size(), label, limits, out);
    return out;
}

Collected collectSubmissions(const QStringList &paths, const CollectLimits &limits)
{
    Collected out;
    for (const QString &path : paths) {
        if (out.bytesRead > limits.maxTotalBytes)
            break;
        const QFileInfo info(path);
        // exists() looks through a link to its target, so a broken link has to be told apart
        // before the plain "no such file" case.
        if (info.isSymLink() && !info.exists()) {
            out.lines << GradingTr::tr("%1: ссылка в никуда, пропущена").arg(path);
        } else if (!info.exists()) {
            out.lines << GradingTr::tr("%1: нет такого файла или папки").arg(path);
        } else if (info.isDir()) {
            // The file count starts anew for each folder given, while bytesRead in `out` carries
            // on.
            int files = 0;
            readFolder(path, path, 0, limits, files, out);
        } else if (isZipName(path)) {
            readZipFile(path, limits, out);
        } else {
            // A file named directly may have any extension; submissionFrom then judges it by its
            // content.
            readPdfFile(path, path, limits, out);
        }
    }
    return out;
}

} // namespace orvel::grading
