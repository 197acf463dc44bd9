// From a submitted PDF to the facts the grading works on: the record is read
// back by the same code that wrote it, its seal checked under the class key,
// and every number it holds recomputed by the lab's own core from the
// parameters and the values the student typed.
#pragma once

#include "core/labrecord.h"
#include "grading/reportfacts.h"
#include "grading/submissions.h"
#include "record/recordjson.h"

#include <QByteArray>
#include <QStringList>

namespace orvel::grading {

// The facts of one submission; `key` is the class key's bytes (empty: the
// seal is not checked).
ReportFacts readReportFacts(const Submission &submission, const QByteArray &key);

// The facts a record gives, the seal aside.
ReportFacts factsOfRecord(const record::RecordDocument &doc);

// Where the record's numbers differ from what the core computes from its
// parameters and typed values (the lines name each difference); empty when
// the record agrees with itself.
QStringList recomputationProblems(const LabRecordContents &lab);

// Whether a convolution in the record is not the cyclic convolution by
// definition of its sequences.
bool offDefinition(const LabRecordContents &lab);

} // namespace orvel::grading
