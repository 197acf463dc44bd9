// The reports handed in: PDF files, folders of them, and a learning system's
// "Download all submissions" zip (one folder per student, named
// "<Full name>_<participant id>_assignsubmission_file_"). Zips are read with
// libarchive, in memory, never unpacked to disk; every read is bounded (entry
// count, entry size, total size, expansion against the zip's size), entries
// whose names climb out of the zip or start at the root are refused, links
// and other special entries are left alone. Each refusal gives one line and
// the rest is still read.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace orvel::grading {

struct Submission {
    QString source;        // the path, or "<zip>: <entry>"
    QString participantId; // from a download folder's name; empty otherwise
    QString folderName;    // the student's full name from that name
    QByteArray pdf;        // the file's bytes when it could be taken
    QString problem;       // why not (too large, expands too much, not a PDF)
};

struct CollectLimits {
    qint64 maxFileBytes = 64LL * 1024 * 1024;   // one report, on disk or unpacked
    qint64 maxZipBytes = 4LL * 1024 * 1024 * 1024; // one zip file
    qint64 maxTotalBytes = 1024LL * 1024 * 1024; // everything read and unpacked, all paths together
    int maxEntries = 20000;                      // entries of one zip
    double maxRatio = 200;                       // unpacked bytes per byte of the zip
    int maxFiles = 5000;                         // files taken from folders
    int maxDepth = 8;                            // folder levels below a given folder
};

struct Collected {
    std::vector<Submission> submissions;
    QStringList lines;   // what was refused or left alone, one clear line each
    qint64 bytesRead = 0; // read from files and unpacked from zips, kept or not
};

// Everything the paths hold: a PDF, a zip, or a folder (PDFs and zips below
// it, links not followed).
Collected collectSubmissions(const QStringList &paths, const CollectLimits &limits = {});

// The PDFs of a zip held in memory; `label` names it in the lines.
Collected readZip(const QByteArray &zip, const QString &label, const CollectLimits &limits = {});

// The participant id and full name a download's path gives ("Anna Ivanova_
// 4567_assignsubmission_file_/report.pdf"); false when no part of it has
// that form.
bool participantFromPath(const QString &path, QString *id, QString *fullName);

} // namespace orvel::grading
