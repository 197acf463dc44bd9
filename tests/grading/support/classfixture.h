// A class of reports made by the program itself: each student's lab done
// through the core's operations as the page handlers call them, recorded,
// laid out as a report PDF by the report writer with its record, and sealed
// under a class key as class mode seals it.
#pragma once

#include "core/walkthrough.h"
#include "record/recordjson.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

namespace gradingtest {

// How far a student got.
enum class Reached { MatrixRow, Everything };

struct Student {
    std::string name, group;
    int variant = 1;                       // a number of the manual's table
    std::vector<std::int32_t> s, h;        // the sequences typed (N values each)
    orvel::FastRow walkInput{"1", "2", "3", "4"};
    Reached reached = Reached::Everything;
    int failedTests = 0;                   // tests failed before the passing one
    std::int64_t started = 1'765'000'000'000;
    std::int64_t stepMs = 60'000;          // time between presses
    std::uint64_t seed = 1;                // the session id's
};

// The record of the student's session, in class mode (identity, variant,
// sealed) when `classMode`.
orvel::record::RecordDocument labDocument(const Student &student, bool classMode, bool twoSequences);

// The report PDF of a record, sealed under `key` when the record says so.
QByteArray reportPdf(const orvel::record::RecordDocument &doc, const QByteArray &key);

// A class key (32 bytes) and the class file text that carries it.
QByteArray classKey();
std::string classFileText(bool twoSequencesRequired);

// A PDF that is not a report of this program.
QByteArray foreignPdf();

} // namespace gradingtest
