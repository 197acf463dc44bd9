// The report's own words in Russian and in English, side by side, and the
// filling of their numbered places (%1, %2, ...). Shared by the report's HTML
// and its PDF writer (title, page footer, figure captions).
#pragma once

#include "core/language.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace orvel {

enum class ReportString : std::size_t {
    StepTest,
    StepParameters,
    StepMatrixRow,
    StepSpectrumElement,
    StepInverseN,
    StepProduct,
    StepProductTwoSequences,
    Walk0,
    Walk1,
    Walk2,
    Walk3,
    Walk4,
    Walk5,
    Walk6,
    Walk7,
    WalkStepTitle,
    StatusDone,
    StatusStarted,
    StatusNotReached,
    DocumentTitle,
    ReportHeading,
    StudentLabel,
    StudentMissing,
    GroupLabel,
    GroupMissing,
    DateTimeLabel,
    SummaryParametersLabel,
    SummaryParameters,
    SummaryParametersMissing,
    SummaryTestLabel,
    SummaryTestPassed,
    SummaryTestNotPassed,
    ProtocolIntro,
    ProtocolAim,
    ProtocolWorking,
    ProtocolQuestions,
    ProtocolConclusions,
    ProgressSection,
    AllStepsDone,
    StepsDone,
    AllStepsPassedButDiffers,
    FlagDiffers,
    FlagUnchecked,
    WalkFlagName,
    StatusDoneDiffers,
    StatusDoneUnchecked,
    ColumnNumber,
    ColumnStep,
    ColumnState,
    ColumnWrong,
    ColumnTries,
    WrongAttemptNote,
    RejectedIntro,
    RejectedStopped,
    RejectedMore,
    TypedValue,
    TypedMarksNote,
    TestSection,
    TestPassed,
    TestNotPassed,
    TestWrongAnswers,
    ParametersSection,
    ParametersNotAccepted,
    ParamA,
    ParamN,
    ParamM,
    ParamInvN,
    ParamPeriod,
    PeriodNotFound,
    ParametersCheck,
    MatricesSection,
    MatrixTask,
    AttemptsEnd,
    MatrixRowTyped,
    ForwardNtt,
    InverseNtt,
    MatrixNote,
    ForwardMatrixTitle,
    NegativeMatrixTitle,
    SpectrumX,
    SpectrumH,
    ConvolutionY,
    ByDefinition,
    ModulusUnknown,
    DefinitionMatches,
    DefinitionDiffers,
    DefinitionDiffersCause,
    ConvolutionObtained,
    ProductRight,
    ProductWrong,
    ProductNotTyped,
    ConvolutionSection,
    StepNotDone,
    SpectrumComputed,
    SpectrumNotComputed,
    InverseRight,
    InverseNotGiven,
    AutomaticHeading,
    TwoSequencesHeading,
    NoConvolutionInMode,
    WalkDefinition,
    Matches,
    DiffersFromDefinition,
    WalkSection,
    ColumnWalkStep,
    ColumnSequence,
    WalkLastRow,
    PdfTitle,
    PageFooter,
};
inline constexpr std::size_t kReportStringCount = static_cast<std::size_t>(ReportString::PageFooter) + 1;

// The text in the given language. Texts that go into the HTML as they are
// may hold markup (<b>, <sup>); the others are plain.
std::string_view reportString(ReportString s, Language lang);

// The pattern with %1 .. %9 replaced by args[0] .. args[8], in one pass (an
// argument holding "%2" stays as it is); a place with no argument stays.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> args);

// reportString and fillIn in one.
std::string reportString(ReportString s, Language lang, std::initializer_list<std::string_view> args);

} // namespace orvel
