// The faults a teacher looks for in a class's reports: each report on its own
// (seal, self-consistency, variant, steps not done, the convolution against
// its definition) and the reports against one another (one session under
// several names, identical work between different students).
#pragma once

#include "grading/reportfacts.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace orvel::grading {

enum class FlagKind : int {
    SealBroken,
    Inconsistent,
    WrongVariant,
    SharedSession,
    IdenticalWork,
    StepMissing,
    DefinitionMismatch,
};
inline constexpr int kFlagKindCount = static_cast<int>(FlagKind::DefinitionMismatch) + 1;

struct Flag {
    FlagKind kind = FlagKind::SealBroken;
    QString detail; // what exactly, in the session's language
    bool operator==(const Flag &) const = default;
};

// What the class file says the reports must hold.
struct ClassRules {
    // Variant number -> (N, M); empty when no table applies.
    std::map<int, std::pair<std::int32_t, std::int32_t>> variants;
    bool twoSequencesRequired = false;
    // A class key was given: a report without a seal is flagged too.
    bool sealExpected = false;
};

// The steps a report must have done under the rules.
std::vector<GradedStep> requiredSteps(const ClassRules &rules);

// The flags of every report, index by index with `reports`. Reports that
// could not be read, or hold no record, get none.
std::vector<std::vector<Flag>> classFlags(const std::vector<ReportFacts> &reports, const ClassRules &rules);

// Name of a flag, as the summary lists it.
QString flagName(FlagKind kind);

// A name as compared across reports: white space simplified, case folded.
QString comparableName(const QString &name);

} // namespace orvel::grading
