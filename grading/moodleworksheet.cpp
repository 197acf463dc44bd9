/*
 * Reads a grading worksheet into rows and writes it back with only chosen cells changed. Parsing
 * keeps the raw bytes and, for each field, its byte range beside its decoded value; the rows are
 * then built from the columns the header names. Filling never re-encodes the table: it collects
 * byte ranges to replace and copies everything between them from the raw bytes. Both halves rely
 * on row r coming from record r + 1, since record 0 is the header.
 */
#include "grading/moodleworksheet.h"

#include "grading/gradingtexts.h"

#include <QRegularExpression>

#include <algorithm>

namespace orvel::grading {

namespace {

// Column names as Moodle writes them in English and in Russian.
bool isOneOf(const QString &header, std::initializer_list<const char *> names)
{
    const QString h = header.trimmed();
    for (const char *name : names) {
        if (h.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QByteArray csvField(const QString &value)
{
    // Quoting is decided on the UTF-8 bytes, which works because a byte of a multi-byte character
    // never equals an ASCII one. A value without special characters goes out bare, and an empty
    // one gives an empty cell; a "b" becomes "a ""b""".
    QByteArray bytes = value.toUtf8();
    static const QByteArray special(",\"\r\n\t ", 6);
    bool quote = false;
    for (char c : special)
        quote = quote || bytes.contains(c);
    if (!quote)
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// Runs in three passes: split the bytes into records, find the columns in the header, then build
// one row per later record. A failure writes the reason through error without testing the pointer,
// so the caller must pass a valid one.
std::optional<MoodleWorksheet> MoodleWorksheet::parse(const QByteArray &bytes, QString *error)
{
    MoodleWorksheet sheet;
    sheet.bytes_ = bytes;
    // The BOM is stepped over so that it doesn't stick to the first header name, which would then
    // match no known column. It stays in bytes_, so the filled file still has it.
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype size = bytes.size();
    Record record;
    // One field per turn; a record ends at a line end outside quotes.
    while (i < size) {
        Field field;
        field.begin = i;
        QByteArray value;
        if (bytes[i] == '"') {
            ++i;
            bool closed = false;
            while (i < size) {
                if (bytes[i] == '"') {
                    // A doubled quote inside a quoted field stands for one quote and doesn't close
                    // it. Commas and line ends in here are plain content, so one record may span
                    // several lines.
                    if (i + 1 < size && bytes[i + 1] == '"') {
                        value += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                value += bytes[i++];
            }
            if (!closed) {
                *error = GradingTr::tr("кавычка не закрыта");
                return std::nullopt;
            }
            // Anything between the closing quote and the separator belongs to the field.
            while (i < size && bytes[i] != ',' && bytes[i] != '\n' && bytes[i] != '\r')
                value += bytes[i++];
        } else {
            while (i < size && bytes[i] != ',' && bytes[i] != '\n' && bytes[i] != '\r')
                value += bytes[i++];
        }
        // The end offset lies before the separator, and begin lies on the opening quote if there
        // is one. Replacing this range swaps the whole written cell, quotes included, and leaves
        // the comma or line end alone.
        field.end = i;
        field.value = QString::fromUtf8(value);
        record.push_back(std::move(field));
        if (i < size && bytes[i] == ',') {
            ++i;
            if (i == size)
                record.push_back({i, i, QString()});
            continue;
        }
        // A line end, or the end of the file.
        if (i < size && bytes[i] == '\r')
            ++i;
        if (i < size && bytes[i] == '\n')
            ++i;
        // An empty line gives one field of zero length and is dropped, so it makes no row. A line
        // holding just "" has a range two bytes long and is kept.
        const bool blank = record.size() == 1 && record.front().begin == record.front().end;
        if (!blank)
            sheet.records_.push_back(std::move(record));
        record = Record();
    }
    if (sheet.records_.empty()) {
        *error = GradingTr::tr("файл пуст");
        return std::nullopt;
    }
    const Record &header = sheet.records_.front();
    for (int c = 0; c < static_cast<int>(header.size()); ++c) {
        const QString &h = header[static_cast<std::size_t>(c)].value;
        if (isOneOf(h, {"Identifier", "Идентификатор"}))
            sheet.idColumn_ = c;
        else if (isOneOf(h, {"Grade", "Оценка"}))
            sheet.gradeColumn_ = c;
        else if (isOneOf(h, {"Feedback comments", "Отзыв в виде комментария"}))
            sheet.feedbackColumn_ = c;
        else if (isOneOf(h, {"Full name", "Полное имя"}))
            sheet.nameColumn_ = c;
        else if (isOneOf(h, {"Maximum grade", "Максимальная оценка"}))
            sheet.maxColumn_ = c;
    }
    // Only these two columns are required. The others stay at -1 when absent, which the cell
    // helper below turns into an empty string, as it does for a record too short to reach the
    // column.
    if (sheet.idColumn_ < 0 || sheet.gradeColumn_ < 0) {
        *error = GradingTr::tr("нет столбцов «Identifier» и «Grade»");
        return std::nullopt;
    }
    // Takes the digits at the end whatever word precedes them, so the site's language doesn't
    // matter: "Participant 4571" gives "4571". Without digits the id stays empty and the row is
    // never filled.
    static const QRegularExpression trailingDigits(QStringLiteral("(\\d+)\\s*$"));
    const auto cell = [](const Record &r, int c) {
        return c >= 0 && c < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(c)].value : QString();
    };
    for (std::size_t r = 1; r < sheet.records_.size(); ++r) {
        const Record &rec = sheet.records_[r];
        Row row;
        row.identifier = cell(rec, sheet.idColumn_);
        const QRegularExpressionMatch match = trailingDigits.match(row.identifier);
        if (match.hasMatch())
            row.participantId = match.captured(1);
        row.fullName = cell(rec, sheet.nameColumn_);
        bool ok = false;
        // A decimal comma is accepted: "100,00" is read as 100. An empty, unreadable or
        // non-positive cell leaves maxGrade unset.
        const double max = cell(rec, sheet.maxColumn_).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && max > 0)
            row.maxGrade = max;
        sheet.rows_.push_back(row);
    }
    return sheet;
}

QByteArray MoodleWorksheet::filled(const std::map<QString, Entry> &entries) const
{
    // Replacements as (begin, end, bytes), in file order.
    struct Cut {
        qsizetype begin, end;
        QByteArray bytes;
    };
    std::vector<Cut> cuts;
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const auto it = entries.find(rows_[r].participantId);
        if (rows_[r].participantId.isEmpty() || it == entries.end())
            continue;
        const Record &rec = records_[r + 1];
        std::vector<std::pair<int, QString>> cells;
        // A missing grade leaves its cell untouched, while the feedback is written whenever the
        // column exists, so an empty feedback clears what was there.
        if (it->second.grade)
            cells.emplace_back(gradeColumn_, *it->second.grade);
        if (feedbackColumn_ >= 0)
            cells.emplace_back(feedbackColumn_, it->second.feedback);
        // The copy loop below only moves forward through the file, so cuts must ascend. Rows
        // already do, but the feedback column may stand before the grade column.
        std::sort(cells.begin(), cells.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
        for (const auto &[column, value] : cells) {
            if (column < static_cast<int>(rec.size())) {
                const Field &f = rec[static_cast<std::size_t>(column)];
                cuts.push_back({f.begin, f.end, csvField(value)});
            }
        }
    }
    QByteArray out;
    out.reserve(bytes_.size() + 4096);
    qsizetype at = 0;
    for (const Cut &cut : cuts) {
        out += bytes_.mid(at, cut.begin - at);
        out += cut.bytes;
        at = cut.end;
    }
    out += bytes_.mid(at);
    return out;
}

} // namespace orvel::grading
