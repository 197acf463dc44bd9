// What the student did during the lab, as the page handlers report it while
// they run: how many presses each checked step took, the parameters that were
// accepted, the sequences of the last successful convolution in each mode and
// the rows typed in the fast walkthrough. The lab report is built from this
// record alone (see labreport.h).
#pragma once

#include "core/convolution.h"
#include "core/labstate.h"
#include "core/walkthrough.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// The checked steps of the lab, in the order the student meets them.
enum class LabStep : int {
    Test,            // knowledge test, one press per drawn test
    Parameters,      // a, N, M accepted
    MatrixRow,       // one row of the forward and of the inverse matrix
    SpectrumElement, // the spectrum element computed by hand
    InverseN,        // the inverse of N modulo M
    Product,         // the product sequence, then the convolution
    Walk0,           // fast walkthrough: the input sequence
    Walk1,
    Walk2,
    Walk3,
    Walk4,
    Walk5,
    Walk6,
    Walk7, // the self-convolution; the walk is over
};
inline constexpr int kLabStepCount = static_cast<int>(LabStep::Walk7) + 1;

// Presses of one step's button.
struct StepTally {
    int tries = 0;        // every press, also after the first pass
    int triesToPass = 0;  // presses up to and including the first passing one; 0 while never passed
    bool passed() const { return triesToPass > 0; }
    // Presses that failed (or stopped on a bad entry) before the first pass.
    int wrongBeforePass() const { return passed() ? triesToPass - 1 : tries; }
    bool operator==(const StepTally &) const = default;
};

// The accepted parameters and the power table they gave.
struct AcceptedParameters {
    std::int32_t a = 0, n = 0, m = 0, invN = 0;
    LabArray powA{};
    bool operator==(const AcceptedParameters &) const = default;
};

// One press of the parameter page that was not accepted: the texts as typed
// (when the page passed them), the values as converted and the reasons
// listed to the student. A press whose check stopped on a text that is not an
// integer, or on M = 0, has no reasons and `stopped` set.
struct RejectedParameters {
    std::int32_t a = 0, n = 0, m = 0;
    std::vector<std::string> reasons;
    std::string aText, nText, mText;
    bool typed = false;   // the texts above are what was typed
    bool stopped = false; // the check ended with an input error
    bool operator==(const RejectedParameters &) const = default;
};

// Longest typed parameter text kept, in bytes (cut at a character boundary).
inline constexpr std::size_t kMaxTypedParameterBytes = 64;

// The last successful press of "Выполнить обратное ТЧП" in one mode: the
// values the convolution was computed from and the convolution itself.
struct ConvolutionRun {
    std::int32_t n = 0;
    std::int32_t m = 0; // the modulus the run was computed with
    LabArray seqS{}, seqH{}, specS{}, specH{}, specP{}, convY{};
    bool operator==(const ConvolutionRun &) const = default;
};

// When a step was first tried, first passed and last tried, in milliseconds
// since 1970 (UTC); 0 while it has not happened.
struct StepTimes {
    std::int64_t first = 0, passed = 0, last = 0;
    bool operator==(const StepTimes &) const = default;
};

// Everything a record holds, as plain values: what a saved record carries and
// what a restored one starts from.
struct LabRecordContents {
    std::array<StepTally, kLabStepCount> tallies{};
    std::array<StepTimes, kLabStepCount> times{};
    std::vector<int> testWrongAnswers;
    std::optional<AcceptedParameters> parameters;
    std::vector<RejectedParameters> rejected;
    std::optional<std::int32_t> askedIndex, askedValue;
    std::array<std::optional<ConvolutionRun>, 2> runs{}; // automatic, two sequences
    std::array<StepTally, 2> productTallies{};           // automatic, two sequences
    std::array<std::optional<FastRow>, 8> walkRows{};
    bool operator==(const LabRecordContents &) const = default;
};

class LabRecord {
public:
    // Milliseconds since 1970 (UTC); the system clock unless one is set.
    using Clock = std::function<std::int64_t()>;
    static std::int64_t systemClock();
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // A press of the step's button; counted before its check runs, so a
    // press that stops on a bad entry counts as a wrong attempt.
    void tried(LabStep step);
    // The press that was counted last passed its check.
    void passed(LabStep step);

    // A press of "Далее" on the parameter page with the three texts as typed:
    // counted as a try of the parameters and kept as not accepted until the
    // check decides (a check that stops on an input error leaves it so).
    void parametersTried(std::string_view a, std::string_view n, std::string_view m);
    // A press of the product sequence's button in one mode: a try of the
    // product step, counted also for that mode on its own.
    void productTried(ConvMode mode);

    // Knowledge test graded: `wrongAnswers` 0 means passed.
    void testGraded(int wrongAnswers);
    void parametersAccepted(const LabState &lab);
    void parametersRejected(const LabState &lab, const std::vector<std::string> &reasons);
    // The typed spectrum element was right: remembers which one was asked.
    void spectrumPassed(const LabState &lab);
    // The product sequence was right and the convolution computed.
    void convolutionDone(const LabState &lab, const LabArray &specP, ConvMode mode);

    // Walkthrough: a press with the counter at `fastStep` (0..7) ...
    void walkTried(std::int32_t fastStep);
    // ... and the counter after it, with the row as typed. The step that was
    // tried passed when the counter moved on.
    void walkReached(std::int32_t fastStep, const FastRow &typed);

    const StepTally &tally(LabStep step) const { return tallies_[static_cast<std::size_t>(step)]; }
    // The product step's presses in one mode (productTried, convolutionDone).
    const StepTally &productTally(ConvMode mode) const { return productTallies_[modeIndex(mode)]; }
    // Grows with every change of the record: a report saved at one revision
    // tells everything the record knew until the next one.
    std::uint64_t revision() const { return revision_; }
    const std::vector<int> &testWrongAnswers() const { return testWrongAnswers_; }
    const std::optional<AcceptedParameters> &parameters() const { return parameters_; }
    const std::vector<RejectedParameters> &rejected() const { return rejected_; }
    std::optional<std::int32_t> askedSpectrumIndex() const { return askedIndex_; }
    std::optional<std::int32_t> askedSpectrumValue() const { return askedValue_; }
    const std::optional<ConvolutionRun> &run(ConvMode mode) const
    {
        return runs_[modeIndex(mode)];
    }
    // Row typed at walkthrough step s (0..7), empty until that step passed.
    const std::optional<FastRow> &walkRow(int s) const { return walkRows_[static_cast<std::size_t>(s)]; }

    const StepTimes &times(LabStep step) const { return times_[static_cast<std::size_t>(step)]; }

    // The record's contents, and a record that continues from them (a
    // restored session keeps its attempt counts).
    LabRecordContents contents() const;
    void restore(const LabRecordContents &contents);

    // Rejected presses kept in the record; further ones are only counted.
    static constexpr std::size_t kMaxRejectedKept = 50;
    static constexpr std::size_t kMaxTestAttemptsKept = 200;

private:
    StepTally &at(LabStep step) { return tallies_[static_cast<std::size_t>(step)]; }
    static std::size_t modeIndex(ConvMode mode) { return mode == ConvMode::Automatic ? 0 : 1; }

    std::array<StepTally, kLabStepCount> tallies_{};
    std::array<StepTimes, kLabStepCount> times_{};
    Clock clock_;
    std::vector<int> testWrongAnswers_; // per failed test, the number of wrong answers
    std::optional<AcceptedParameters> parameters_;
    std::vector<RejectedParameters> rejected_;
    std::optional<std::int32_t> askedIndex_, askedValue_;
    std::array<std::optional<ConvolutionRun>, 2> runs_{};
    std::array<StepTally, 2> productTallies_{};
    std::optional<std::size_t> pendingRejected_; // the entry of the press still being checked
    std::uint64_t revision_ = 0;
    std::array<std::optional<FastRow>, 8> walkRows_{};
    std::int32_t walkTriedStep_ = -1;
};

// Step of the walkthrough with the counter at s (0..7).
inline LabStep walkStep(std::int32_t s)
{
    return static_cast<LabStep>(static_cast<int>(LabStep::Walk0) + s);
}

// The first k >= 1 with a^k mod M = 1 in the power series 1, a, a^2, ...
// (each power reduced once, as the power series window lists them), looked
// for among the exponents 1..999; 0 when there is none there or M is 0.
std::int32_t powerSeriesPeriod(std::int32_t a, std::int32_t m);

} // namespace orvel
