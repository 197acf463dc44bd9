// Zips for the tests, written with libarchive in memory: regular entries,
// links and folders under any name, so that hostile archives can be built
// as easily as a learning system's download.
#pragma once

#include <QByteArray>
#include <QString>

#include <archive.h>
#include <archive_entry.h>

#include <vector>

namespace gradingtest {

struct ZipEntry {
    enum Kind { File, Link, Folder };
    QString name;
    QByteArray bytes; // the file's contents, or the link's target
    Kind kind = File;
};

// With a passphrase, every entry is encrypted (traditional zip encryption).
inline QByteArray makeZip(const std::vector<ZipEntry> &entries, const char *passphrase = nullptr)
{
    std::vector<char> buffer(16 * 1024 * 1024);
    size_t used = 0;
    archive *a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_bytes_in_last_block(a, 1);
    if (passphrase) {
        archive_write_set_options(a, "zip:encryption=zipcrypt");
        archive_write_set_passphrase(a, passphrase);
    }
    if (archive_write_open_memory(a, buffer.data(), buffer.size(), &used) != ARCHIVE_OK) {
        archive_write_free(a);
        return {};
    }
    for (const ZipEntry &e : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname_utf8(entry, e.name.toUtf8().constData());
        switch (e.kind) {
        case ZipEntry::File:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_perm(entry, 0644);
            archive_entry_set_size(entry, e.bytes.size());
            break;
        case ZipEntry::Link:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_perm(entry, 0777);
            archive_entry_set_symlink_utf8(entry, e.bytes.constData());
            break;
        case ZipEntry::Folder:
            archive_entry_set_filetype(entry, AE_IFDIR);
            archive_entry_set_perm(entry, 0755);
            break;
        }
        archive_write_header(a, entry);
        if (e.kind == ZipEntry::File && !e.bytes.isEmpty())
            archive_write_data(a, e.bytes.constData(), static_cast<size_t>(e.bytes.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return QByteArray(buffer.data(), static_cast<qsizetype>(used));
}

// The smallest text a PDF reader would take for a PDF header, with a marker.
inline QByteArray pdfLike(const QByteArray &marker)
{
    return "%PDF-1.4\n% " + marker + "\n%%EOF\n";
}

} // namespace gradingtest
