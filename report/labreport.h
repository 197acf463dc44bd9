// The lab report as data and as HTML, built from the lab record alone. The
// user interface lays the HTML out on A4 pages and writes the PDF; the graphs
// of the convolutions stand in the HTML as images with the addresses below,
// which the renderer draws itself.
#pragma once

#include "core/labrecord.h"
#include "core/language.h"
#include "core/matrices.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

// Texts of the title block and who handed the report in.
struct ReportHeader {
    std::vector<std::string> institution; // header lines of the title page, top to bottom
    std::string topicIntro;               // "Лабораторная работа по теме:"
    std::string topic;                    // the title of the lab
    std::string placeYear;                // city and year
    std::string student;                  // as typed; cleaned and cut when the report is built
    std::string group;
    std::string dateTime;                 // when the report was made, as text
    std::vector<std::string> sessionLines; // below the student's lines: variant, which save of the session
    Language language = Language::Russian; // the report's own words; the texts above go in as given
};

// How far a step got.
enum class StepStatus { NotReached, Started, Done };

// How a convolution the step produced compares with the convolution by its
// definition: steps that give none have NoResult; a run whose modulus is not
// known cannot be compared.
enum class DefinitionCheck { NoResult, Matches, Differs, Unchecked };

// One row of the table of steps. The product step has a row for each mode:
// the self-convolution and the convolution of two sequences are done apart.
struct ReportStepRow {
    LabStep step = LabStep::Test;
    ConvMode mode = ConvMode::Automatic; // which convolution, for LabStep::Product
    std::string title;
    StepStatus status = StepStatus::NotReached;
    int tries = 0;           // presses up to the first pass (all presses while not passed)
    int wrongBeforePass = 0; // presses that failed before the first pass
    DefinitionCheck definition = DefinitionCheck::NoResult;
    bool operator==(const ReportStepRow &) const = default;
};

// Rows in the table of steps: every step of the lab, the product step once
// per mode.
inline constexpr int kReportStepCount = kLabStepCount + 1;

// The table of steps and attempts, every step of the lab in order, the
// titles in the given language.
std::vector<ReportStepRow> reportSteps(const LabRecord &record, Language lang);

// The work is complete: every step done, and every convolution obtained
// compared with its definition and matching it.
bool workComplete(const std::vector<ReportStepRow> &steps);

// Longest student name and group kept in a report, in characters.
inline constexpr std::size_t kMaxStudentChars = 100;
inline constexpr std::size_t kMaxGroupChars = 40;
// Longest typed cell kept, in characters.
inline constexpr std::size_t kMaxCellChars = 24;

// Makes untrusted text fit for one line of the report: invalid UTF-8 becomes
// U+FFFD, control characters and bidirectional embedding / override /
// isolate marks are dropped (the text keeps its own direction but cannot turn
// the text around it), runs of white space become one space, the ends are
// trimmed, and the text is cut to maxChars characters, with "…" marking a cut.
std::string cleanLine(std::string_view text, std::size_t maxChars);

// A piece of a file name made from untrusted text (the student's name): as
// cleanLine, and the characters no file name on a lab computer may hold
// (/ \ : * ? " < > |) become spaces; cut to maxChars with "…".
std::string fileNamePart(std::string_view text, std::size_t maxChars);
// Longest student name in a proposed file name, in characters.
inline constexpr std::size_t kMaxFileNameStudentChars = 60;

// A typed text as it was typed, for one cell of the report: every space
// shown as "·" and every other invisible character (other spaces, controls,
// format and direction marks, byte order marks) as its code "[U+00A0]", so
// that nothing typed is lost or turns the text around; invalid UTF-8 becomes
// U+FFFD. Cut to maxChars typed characters with "…". `marked` is set when
// a character was shown by a mark.
std::string typedAsTyped(std::string_view text, std::size_t maxChars, bool *marked = nullptr);

// Escapes &, <, >, " and ' for HTML text and attribute values.
std::string htmlEscape(std::string_view text);

// Image addresses of the figures in the report's HTML: the two graphs and
// the two full matrices.
inline constexpr const char *kGraphAutomaticUrl = "orvel-graph:automatic";
inline constexpr const char *kGraphTwoSequencesUrl = "orvel-graph:two-sequences";
inline constexpr const char *kForwardMatrixUrl = "orvel-matrix:forward";
inline constexpr const char *kNegativeMatrixUrl = "orvel-matrix:negative";
// The captions the matrix figures carry above their grid (a caption of its
// own could be left alone at the foot of a page); in Russian here, in either
// language as ReportString::ForwardMatrixTitle and NegativeMatrixTitle.
inline constexpr const char *kForwardMatrixTitle = "Матрица ТЧП";
inline constexpr const char *kNegativeMatrixTitle = "Матрица ТЧП с отрицательными вычетами";

// The full forward matrix (or the one with negative residues) the report
// shows: empty until the matrix row was typed right.
IntMatrix reportMatrix(const LabRecord &record, bool negativeResidues);

// The whole report as one HTML document (UTF-8). The first page is a summary
// to grade from: title, student, group and date, the parameters and the test
// result, the verdict, every convolution that does not match its definition,
// the table of steps with their attempts, and what the student adds by hand.
// Then the test and parameters with every set not accepted, and the
// matrices; the convolutions with their graphs, each beside the convolution
// by definition; the fast walkthrough. Rows of values too wide for the page
// are split into parts of equal length, so that no number is broken. A later
// section starts a page of its own only when the one before it has content
// enough, so an unfinished report stays short. The report's own words are in
// header.language.
std::string reportHtml(const LabRecord &record, const ReportHeader &header);

} // namespace orvel
