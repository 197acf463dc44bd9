// Tables of numbers in the report's HTML: rows of values under a row of
// indices, each with a heading in the first column. A row too long for the
// report's A4 page is split into parts that fit, so that no number is ever
// broken across lines.
#pragma once

#include "core/labstate.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

// Tables are drawn with their grid lines as the gaps between white cells on
// a grey table: as clear as collapsed borders and much quicker to lay out.
inline constexpr const char *kTableOpen =
    "<table border=\"0\" cellspacing=\"3\" cellpadding=\"3\" bgcolor=\"#909090\"";

// A row of a table of values: its heading (HTML) and its numbers.
struct ValueRow {
    std::string heading;
    std::vector<std::int32_t> values;
};

// The indices 0 .. count-1 under a heading.
ValueRow indexRow(std::string heading, std::int32_t count);
// The first `count` values of the array under a heading.
ValueRow valueRow(std::string heading, const LabArray &values, std::int32_t count);

// How many numbers of up to `chars` characters stand in one line of a table
// on the page, in a face of `facePoints`; at least one.
std::size_t valuesPerLine(std::size_t chars, double facePoints);

// The table as HTML: the first row is the heading row. A row longer than
// valuesPerLine allows is split into parts of (nearly) equal length, each a
// table of its own with the headings repeated, aligned with one another. A
// number's cell never wraps; headings break only between words.
std::string valueTable(const std::vector<ValueRow> &rows);

} // namespace orvel
