/*
 * Works out where a returning student continues and restores the matching lab state from the saved
 * record. The record gives an earliest and a furthest page, and the page reached before is clamped
 * between them. The page from resumePage is meant to feed resumeLabState, which restores only what
 * that page needs.
 */
#include "core/resume.h"

#include <algorithm>

namespace orvel {

int pageOrder(Page page)
{
    const auto *at = std::find(kPageOrder.begin(), kPageOrder.end(), page);
    return at == kPageOrder.end() ? 0 : static_cast<int>(at - kPageOrder.begin());
}

namespace {

bool passed(const LabRecordContents &lab, LabStep step)
{
    return lab.tallies[static_cast<std::size_t>(step)].passed();
}

bool tried(const LabRecordContents &lab, LabStep step)
{
    return lab.tallies[static_cast<std::size_t>(step)].tries > 0;
}

// The furthest page the record lets the student have reached.
Page furthest(const LabRecordContents &lab)
{
    // Tests run from the latest evidence to the earliest, so the first match wins; reordering them
    // would send the student back.
    if (lab.runs[0] || lab.runs[1])
        return Page::Walkthrough;
    if (lab.parameters && passed(lab, LabStep::MatrixRow))
        return Page::Convolution;
    if (lab.parameters)
        return Page::Matrices;
    if (passed(lab, LabStep::Test))
        return Page::Parameters;
    return Page::Test;
}

// The first page the student must have been on, given what the record holds.
Page earliest(const LabRecordContents &lab)
{
    if (lab.walkRows[0] || tried(lab, LabStep::Walk0))
        return Page::Walkthrough;
    if (tried(lab, LabStep::SpectrumElement) || tried(lab, LabStep::InverseN) || tried(lab, LabStep::Product))
        return Page::Convolution;
    if (lab.parameters)
        return Page::Matrices;
    if (passed(lab, LabStep::Test))
        return Page::Parameters;
    return Page::Title;
}

} // namespace

Page resumePage(const LabRecordContents &lab, Page reached)
{
    const int last = pageOrder(furthest(lab));
    // std::clamp requires first <= last. A record with a try at Walk0 and parameters but no runs
    // or passed matrix row gives 7 and 4, so first is lowered to 4.
    const int first = std::min(pageOrder(earliest(lab)), last);
    return kPageOrder[static_cast<std::size_t>(std::clamp(pageOrder(reached), first, last))];
}

std::int32_t resumeCheckIdx(const LabRecordContents &lab, std::int32_t kept)
{
    if (lab.askedIndex)
        return *lab.askedIndex;
    const std::int32_t n = lab.parameters ? lab.parameters->n : 0;
    // 2 is accepted for any N because drawCheckIdx yields it even for small N; a kept 5 survives
    // with N = 8 but becomes 2 with N = 4.
    if (kept == 2 || (kept > 2 && kept < n))
        return kept;
    return 2;
}

void resumeLabState(LabState &state, const LabRecordContents &lab, Page page, std::int32_t keptCheckIdx)
{
    if (pageOrder(page) >= pageOrder(Page::Matrices) && lab.parameters) {
        const AcceptedParameters &p = *lab.parameters;
        state.ElemA = p.a;
        state.DimN = p.n;
        state.ModM = p.m;
        state.InvN = p.invN;
        state.PowA = p.powA;
    }
    if (pageOrder(page) >= pageOrder(Page::Convolution))
        state.CheckIdx = resumeCheckIdx(lab, keptCheckIdx);
}

} // namespace orvel
