// Where work restored from a recovery file continues: the page the student
// had reached, as far as the record shows that the one-way flow of the pages
// led there.
#pragma once

#include "core/labrecord.h"
#include "core/labstate.h"
#include "core/page.h"

#include <cstdint>

namespace orvel {

// The page's place in the order the student meets the pages, from 0.
int pageOrder(Page page);

// The page to continue on. `reached` is the page kept with the record. A page
// beyond what the record shows to have been passed gives way to the last one
// the record allows (the parameter page needs the test passed, the matrices
// accepted parameters, the convolution a passed matrix row, the later pages a
// convolution done); a page before what the record shows to have been done
// gives way to the first one that follows from it.
Page resumePage(const LabRecordContents &lab, Page reached);

// The spectrum element asked for on a restored convolution page: the one kept
// with the record when it is one that the page may ask for with N elements
// (2 up to N - 1, or 2 for N below 3), the record's own when the element was
// found already, else 2.
std::int32_t resumeCheckIdx(const LabRecordContents &lab, std::int32_t kept);

// The lab state as the pages before `page` handed it on: the accepted
// parameters with their power table and inverse of N from the matrix page
// on, the element asked for (resumeCheckIdx) from the convolution page on.
// The walkthrough's steps are taken again by the page itself.
void resumeLabState(LabState &state, const LabRecordContents &lab, Page page, std::int32_t keptCheckIdx);

} // namespace orvel
