#include "core/labrecord.h"

#include "core/transform.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace orvel {

namespace {

int bump(int v)
{
    return v < std::numeric_limits<int>::max() ? v + 1 : v;
}

} // namespace

void LabRecord::tried(LabStep step)
{
    StepTally &t = at(step);
    t.tries = bump(t.tries);
}

void LabRecord::passed(LabStep step)
{
    StepTally &t = at(step);
    if (!t.passed())
        t.triesToPass = std::max(1, t.tries);
}

void LabRecord::testGraded(int wrongAnswers)
{
    tried(LabStep::Test);
    if (wrongAnswers == 0) {
        passed(LabStep::Test);
    } else if (testWrongAnswers_.size() < kMaxTestAttemptsKept) {
        testWrongAnswers_.push_back(wrongAnswers);
    }
}

void LabRecord::parametersAccepted(const LabState &lab)
{
    passed(LabStep::Parameters);
    parameters_ = AcceptedParameters{lab.ElemA, lab.DimN, lab.ModM, lab.InvN, lab.PowA};
}

void LabRecord::parametersRejected(const LabState &lab, const std::vector<std::string> &reasons)
{
    if (rejected_.size() < kMaxRejectedKept)
        rejected_.push_back(RejectedParameters{lab.ElemA, lab.DimN, lab.ModM, reasons});
}

void LabRecord::spectrumPassed(const LabState &lab)
{
    passed(LabStep::SpectrumElement);
    askedIndex_ = lab.CheckIdx;
    if (lab.CheckIdx >= 0 && lab.CheckIdx < kLabArraySize)
        askedValue_ = lab.SpecS[static_cast<std::size_t>(lab.CheckIdx)];
}

void LabRecord::convolutionDone(const LabState &lab, const LabArray &specP, ConvMode mode)
{
    passed(LabStep::Product);
    ConvolutionRun r;
    r.n = elementsInUse(lab);
    r.seqS = lab.SeqS;
    r.specS = lab.SpecS;
    if (mode == ConvMode::TwoSequences) {
        r.seqH = lab.SeqH;
        r.specH = lab.SpecH;
    }
    r.specP = specP;
    r.convY = lab.ConvY;
    runs_[mode == ConvMode::Automatic ? 0 : 1] = r;
}

void LabRecord::walkTried(std::int32_t fastStep)
{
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
    const std::int32_t s = walkTriedStep_;
    walkTriedStep_ = -1;
    if (s < 0 || fastStep <= s)
        return;
    passed(walkStep(s));
    if (!walkRows_[static_cast<std::size_t>(s)])
        walkRows_[static_cast<std::size_t>(s)] = typed;
}

std::int32_t powerSeriesPeriod(std::int32_t a, std::int32_t m)
{
    if (m == 0)
        return 0;
    const std::vector<std::int32_t> series = powerSeries(a, m);
    for (std::size_t k = 1; k < series.size(); ++k) {
        if (series[k] == 1)
            return static_cast<std::int32_t>(k);
    }
    return 0;
}

} // namespace orvel
