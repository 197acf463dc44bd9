/*
 * Accumulates the student's attempts, times and results as the page handlers report them. A press
 * is reported as tried before its check runs and as passed only afterwards, so a check that throws
 * leaves a failed attempt without further calls. The parameter page and the walkthrough also
 * remember the press in progress, in pendingRejected_ and walkTriedStep_, and the outcome call
 * that follows uses and clears it. Reports of presses and outcomes raise revision_, sometimes more
 * than once for one event, so it only shows that something may have changed.
 */
#include "core/labrecord.h"

#include "core/transform.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

namespace orvel {

namespace {

// Stops at the largest int, since a further increment would be signed overflow.
int bump(int v)
{
    return v < std::numeric_limits<int>::max() ? v + 1 : v;
}

// At most kMaxTypedParameterBytes of the text, not ending inside a UTF-8
// sequence.
std::string typedText(std::string_view text)
{
    if (text.size() <= kMaxTypedParameterBytes)
        return std::string(text);
    std::size_t cut = kMaxTypedParameterBytes;
    // A byte of the form 10xxxxxx continues a character, so the cut moves back to that character's
    // first byte. If a two-byte letter occupies bytes 63 and 64, text[64] is a continuation and
    // the cut becomes 63, dropping the whole letter. Reading text[cut] is in range because the
    // text is longer than the limit.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return std::string(text.substr(0, cut));
}

} // namespace

std::int64_t LabRecord::systemClock()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void LabRecord::tried(LabStep step)
{
    ++revision_;
    StepTally &t = at(step);
    t.tries = bump(t.tries);
    StepTimes &when = times_[static_cast<std::size_t>(step)];
    when.last = clock_ ? clock_() : systemClock();
    // Zero marks a time not yet set, so the first try is kept while `last` moves with every press.
    if (when.first == 0)
        when.first = when.last;
}

void LabRecord::passed(LabStep step)
{
    ++revision_;
    StepTally &t = at(step);
    // Only the first pass is recorded; later ones leave the count and time alone. The minimum of 1
    // matters because StepTally::passed() tests for a positive count, so a pass reported without a
    // try still registers.
    if (!t.passed()) {
        t.triesToPass = std::max(1, t.tries);
        times_[static_cast<std::size_t>(step)].passed = clock_ ? clock_() : systemClock();
    }
}

LabRecordContents LabRecord::contents() const
{
    LabRecordContents c;
    c.tallies = tallies_;
    c.times = times_;
    c.testWrongAnswers = testWrongAnswers_;
    c.parameters = parameters_;
    c.rejected = rejected_;
    c.askedIndex = askedIndex_;
    c.askedValue = askedValue_;
    c.runs = runs_;
    c.productTallies = productTallies_;
    c.walkRows = walkRows_;
    return c;
}

void LabRecord::restore(const LabRecordContents &c)
{
    tallies_ = c.tallies;
    times_ = c.times;
    testWrongAnswers_ = c.testWrongAnswers;
    parameters_ = c.parameters;
    rejected_ = c.rejected;
    askedIndex_ = c.askedIndex;
    askedValue_ = c.askedValue;
    runs_ = c.runs;
    productTallies_ = c.productTallies;
    walkRows_ = c.walkRows;
    // Both markers belong to a press on the replaced contents; a stale index could otherwise alter
    // a restored entry. revision_ moves forward instead of being restored, and the clock stays as
    // set.
    pendingRejected_.reset();
    walkTriedStep_ = -1;
    ++revision_;
}

void LabRecord::testGraded(int wrongAnswers)
{
    tried(LabStep::Test);
    if (wrongAnswers == 0) {
        passed(LabStep::Test);
    } else if (testWrongAnswers_.size() < kMaxTestAttemptsKept) {
        // A failed test beyond the limit still counts as a try, but its number of wrong answers is
        // not kept.
        testWrongAnswers_.push_back(wrongAnswers);
    }
}

void LabRecord::parametersTried(std::string_view a, std::string_view n, std::string_view m)
{
    tried(LabStep::Parameters);
    // Cleared before the limit test, so a full list cannot leave an earlier press's index for the
    // next outcome to act on.
    pendingRejected_.reset();
    if (rejected_.size() >= kMaxRejectedKept)
        return;
    RejectedParameters r;
    r.aText = typedText(a);
    r.nText = typedText(n);
    r.mText = typedText(m);
    r.typed = true;
    // Assumes the check will stop on an input error. If it does, the entry is already complete;
    // otherwise parametersAccepted removes it or parametersRejected clears this flag.
    r.stopped = true;
    pendingRejected_ = rejected_.size();
    rejected_.push_back(std::move(r));
}

void LabRecord::productTried(ConvMode mode)
{
    tried(LabStep::Product);
    StepTally &t = productTallies_[modeIndex(mode)];
    t.tries = bump(t.tries);
}

void LabRecord::parametersAccepted(const LabState &lab)
{
    // Removes the provisional entry only while it is still the last one, for example index 2 in a
    // list of 3, so pop_back cannot drop another press.
    if (pendingRejected_ && *pendingRejected_ + 1 == rejected_.size())
        rejected_.pop_back();
    pendingRejected_.reset();
    passed(LabStep::Parameters);
    parameters_ = AcceptedParameters{lab.ElemA, lab.DimN, lab.ModM, lab.InvN, lab.PowA};
}

void LabRecord::parametersRejected(const LabState &lab, const std::vector<std::string> &reasons)
{
    ++revision_;
    // Completes the provisional entry and keeps its typed texts. Without one, a new entry holds
    // only the converted values, and a full list gains nothing.
    if (pendingRejected_ && *pendingRejected_ < rejected_.size()) {
        RejectedParameters &r = rejected_[*pendingRejected_];
        r.a = lab.ElemA;
        r.n = lab.DimN;
        r.m = lab.ModM;
        r.reasons = reasons;
        r.stopped = false;
    } else if (rejected_.size() < kMaxRejectedKept) {
        RejectedParameters r;
        r.a = lab.ElemA;
        r.n = lab.DimN;
        r.m = lab.ModM;
        r.reasons = reasons;
        rejected_.push_back(std::move(r));
    }
    pendingRejected_.reset();
}

void LabRecord::spectrumPassed(const LabState &lab)
{
    passed(LabStep::SpectrumElement);
    askedIndex_ = lab.CheckIdx;
    // An index outside the array is still remembered as asked, but askedValue_ then keeps its
    // previous content.
    if (lab.CheckIdx >= 0 && lab.CheckIdx < kLabArraySize)
        askedValue_ = lab.SpecS[static_cast<std::size_t>(lab.CheckIdx)];
}

void LabRecord::convolutionDone(const LabState &lab, const LabArray &specP, ConvMode mode)
{
    passed(LabStep::Product);
    StepTally &t = productTallies_[modeIndex(mode)];
    // The mode has its own count beside the step's. After two failed automatic presses, a first
    // success with two sequences gives 3 tries to pass for the step but 1 for that mode.
    if (!t.passed())
        t.triesToPass = std::max(1, t.tries);
    ConvolutionRun r;
    r.n = elementsInUse(lab);
    r.m = lab.ModM;
    r.seqS = lab.SeqS;
    r.specS = lab.SpecS;
    if (mode == ConvMode::TwoSequences) {
        r.seqH = lab.SeqH;
        r.specH = lab.SpecH;
    }
    r.specP = specP;
    r.convY = lab.ConvY;
    // A later success in the same mode replaces the earlier run. In automatic runs seqH and specH
    // stay zero.
    runs_[modeIndex(mode)] = r;
}

void LabRecord::walkTried(std::int32_t fastStep)
{
    ++revision_;
    if (fastStep < 0 || fastStep > kFastLastStep) {
        // A press beyond the walk reaches nothing, whatever an earlier press
        // that stopped on a bad cell left here.
        walkTriedStep_ = -1;
        return;
    }
    // A press that stops on a bad cell leaves the counter where it was (at
    // every step, the input step included): it is a failed try of this step.
    tried(walkStep(fastStep));
    walkTriedStep_ = fastStep;
}

void LabRecord::walkReached(std::int32_t fastStep, const FastRow &typed)
{
    ++revision_;
    // Taken and cleared at once, so one press can be credited at most once.
    const std::int32_t s = walkTriedStep_;
    walkTriedStep_ = -1;
    // A counter that has not moved past the tried step means the press failed; its try is already
    // counted.
    if (s < 0 || fastStep <= s)
        return;
    passed(walkStep(s));
    // The row of the first pass is kept, and repeating the walk does not overwrite it.
    if (!walkRows_[static_cast<std::size_t>(s)])
        walkRows_[static_cast<std::size_t>(s)] = typed;
}

std::int32_t powerSeriesPeriod(std::int32_t a, std::int32_t m)
{
    if (m == 0)
        return 0;
    const std::vector<std::int32_t> series = powerSeries(a, m);
    // Starts at 1 because a^0 is 1 and would match at once. For a = 4 and M = 17 the series runs
    // 1, 4, 16, 13, 1, so the result is 4.
    for (std::size_t k = 1; k < series.size(); ++k) {
        if (series[k] == 1)
            return static_cast<std::int32_t>(k);
    }
    return 0;
}

} // namespace orvel
