// Moodle's offline grading worksheet: the CSV an assignment exports ("Grading
// action" > "Download grading worksheet") and imports again. Its header names
// the columns in the site's language; the importer finds "Identifier"
// ("Participant <id>"), "Grade" and "Last modified (grade)" by name, and a
// feedback plugin's column ("Feedback comments") likewise. The file is
// filled by changing only the Grade and Feedback comments cells of the rows
// named: every other byte, the BOM and the line ends included, stays as it
// was.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace orvel::grading {

class MoodleWorksheet {
public:
    // Nothing, with the reason in *error, when the bytes are not a worksheet
    // (no header with an identifier and a grade column, an unclosed quote).
    static std::optional<MoodleWorksheet> parse(const QByteArray &bytes, QString *error);

    struct Row {
        QString participantId; // the digits after "Participant "
        QString identifier;    // the cell as it stands
        QString fullName;
        std::optional<double> maxGrade;
    };
    const std::vector<Row> &rows() const { return rows_; }
    bool hasFeedbackColumn() const { return feedbackColumn_ >= 0; }

    struct Entry {
        std::optional<QString> grade; // nothing: the grade cell stays as it is
        QString feedback;
    };
    // The worksheet with the cells of the participants in `entries` (by
    // participant id) replaced; ids the worksheet lacks are ignored.
    QByteArray filled(const std::map<QString, Entry> &entries) const;

    // Largest worksheet read.
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

private:
    struct Field {
        qsizetype begin = 0, end = 0; // bytes of the field as written, quotes included
        QString value;
    };
    using Record = std::vector<Field>;

    QByteArray bytes_;
    std::vector<Record> records_; // the header first
    std::vector<Row> rows_;       // one per record after the header
    int idColumn_ = -1, gradeColumn_ = -1, feedbackColumn_ = -1, nameColumn_ = -1, maxColumn_ = -1;
};

// A value written as Moodle's CSV writer writes it: quoted when it holds a
// comma, a quote, a line end, a tab or a space, quotes doubled.
QByteArray csvField(const QString &value);

} // namespace orvel::grading
