// What one submitted report tells the teacher, as plain values: who handed it
// in, what the record inside it says the student did, and what reading it
// found (the seal, the numbers recomputed from the parameters and typed
// values). The class checks and the grading work on these alone, whatever
// read the PDF.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace orvel::grading {

// The steps a teacher grades, in the order the student meets them. The
// convolution is graded per mode; the eight clicks of the fast walkthrough
// are one step.
enum class GradedStep : int {
    Test,
    Parameters,
    MatrixRow,
    SpectrumElement,
    InverseN,
    ConvolutionAutomatic,
    ConvolutionTwoSequences,
    FastWalk,
};
inline constexpr int kGradedStepCount = static_cast<int>(GradedStep::FastWalk) + 1;

struct StepFacts {
    bool done = false;
    int attempts = 0; // presses up to the first pass when done, all presses otherwise
    bool operator==(const StepFacts &) const = default;
};

// How far a file could be read.
enum class ReadState {
    Record,     // a report of this program with its record
    NoRecord,   // a PDF without a record: made before records, or by another program
    Unreadable, // damaged, encrypted, too large, not a PDF
};

enum class SealState {
    Valid,      // sealed under the class key, and the seal holds
    Broken,     // sealed, but the record or the PDF changed since
    Missing,    // the record carries no seal (made outside class mode)
    NotChecked, // no class key to check it with
};

struct ReportFacts {
    // Where the report came from: a path, or a zip's name and the entry.
    QString source;
    // From a learning system's download folder "<Full name>_<id>_...": the
    // participant id and the full name; empty for a report given by path.
    QString participantId;
    QString folderName;

    ReadState read = ReadState::Record;
    QString readProblem; // why it is unreadable or has no record, for the teacher

    QString name, group;
    int variant = 0; // 0: no variant (not in class mode)
    QString sessionId;

    bool hasParameters = false;
    std::int32_t a = 0, n = 0, m = 0;

    std::array<StepFacts, kGradedStepCount> steps{};

    // The sequences the student chose (the convolution's, the walkthrough's
    // input), each as one canonical text "label:v0,v1,..."; empty when none
    // was typed. Identical choices between students are a fingerprint
    // unless every one is a plain progression like 1,2,3,4.
    QStringList typedSequences;
    // Milliseconds from the session's start to each step passed, in order.
    std::vector<std::int64_t> stepTimes;
    int saves = 0; // saves of the session this report is one of

    SealState seal = SealState::NotChecked;
    // Numbers of the record that its own parameters and typed values do not
    // give, one line each; empty when the record agrees with itself.
    QStringList inconsistencies;
    // The convolution in the record is not the cyclic convolution by its
    // definition of the typed sequences.
    bool definitionMismatch = false;
};

} // namespace orvel::grading
