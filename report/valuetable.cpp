#include "report/valuetable.h"

#include "core/convert.h"

#include <algorithm>

namespace orvel {

namespace {

// Appends pieces to a string with <<.
struct Out {
    std::string &s;
    Out &operator<<(std::string_view piece)
    {
        s += piece;
        return *this;
    }
};

std::string num(std::int32_t v)
{
    return intToStr(v);
}

} // namespace

ValueRow indexRow(std::string heading, std::int32_t count)
{
    ValueRow row{std::move(heading), {}};
    for (std::int32_t k = 0; k < count; ++k)
        row.values.push_back(k);
    return row;
}

ValueRow valueRow(std::string heading, const LabArray &values, std::int32_t count)
{
    ValueRow row{std::move(heading), {}};
    for (std::int32_t k = 0; k < count && k < kLabArraySize; ++k)
        row.values.push_back(values[static_cast<std::size_t>(k)]);
    return row;
}

namespace {

// Room for numbers in one line of a table on the page, in points: the text
// width of the A4 page the report is laid out on (170 mm, 482 pt) less the
// heading column and the grid. Each number takes its characters, counted
// as digits (half an em in the serif face; a minus sign is narrower), and
// the cell's padding and grid line. What does not fit in a line goes to the
// next part of the table, so that no number is ever broken.
constexpr double kValueRoomPoints = 340;
constexpr double kCellPoints = 10;
// Tables with more numbers in a row than this use the smaller face.
constexpr std::size_t kSmallFaceAbove = 8;
constexpr double kSmallFacePoints = 9;
constexpr double kBodyFacePoints = 11;
// The heading column of a table in parts, in per cent of the text width:
// wide enough that its words never break.
constexpr int kHeadingPercent = 24;

} // namespace

std::size_t valuesPerLine(std::size_t chars, double facePoints)
{
    const double perValue = static_cast<double>(chars) * facePoints / 2 + kCellPoints;
    return std::max<std::size_t>(1, static_cast<std::size_t>(kValueRoomPoints / perValue));
}

std::string valueTable(const std::vector<ValueRow> &rows)
{
    std::string html;
    Out h{html};
    std::size_t count = 0, widest = 1;
    for (const ValueRow &row : rows) {
        count = std::max(count, row.values.size());
        for (std::int32_t v : row.values)
            widest = std::max(widest, num(v).size());
    }
    const bool small = count > kSmallFaceAbove;
    const std::size_t fit = valuesPerLine(widest, small ? kSmallFacePoints : kBodyFacePoints);
    const std::size_t parts = std::max<std::size_t>(1, (count + fit - 1) / fit);
    const std::size_t part = std::max<std::size_t>(1, (count + parts - 1) / parts);
    // Short tables keep their natural widths; long and split ones share out
    // the page's width, so that the parts' columns line up.
    const bool spread = parts > 1 || small;
    const int valuePercent = (100 - kHeadingPercent) / static_cast<int>(part);
    std::size_t first = 0;
    do {
        const std::size_t last = std::min(count, first + part);
        // A cell's width is a share of its own table's width.
        const int tablePercent = kHeadingPercent + static_cast<int>(last - first) * valuePercent;
        const auto width = [&](int percent) {
            return spread ? " width=\"" + std::to_string(percent * 100 / tablePercent) + "%\"" : std::string();
        };
        h << kTableOpen << (spread ? " width=\"" + std::to_string(tablePercent) + "%\"" : std::string())
          << (small ? " style=\"font-size: 9pt;\"" : "") << ">";
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const bool headingRow = r == 0;
            h << "<tr><th bgcolor=\"#e8e8e8\" align=\"left\"" << width(kHeadingPercent) << ">" << rows[r].heading
              << "</th>";
            for (std::size_t c = first; c < last; ++c) {
                const std::string value = c < rows[r].values.size() ? num(rows[r].values[c]) : std::string();
                h << (headingRow ? "<th bgcolor=\"#e8e8e8\"" : "<td bgcolor=\"#ffffff\" align=\"right\"")
                  << width(valuePercent) << " style=\"white-space: nowrap;\">" << value
                  << (headingRow ? "</th>" : "</td>");
            }
            h << "</tr>";
        }
        h << "</table>";
        first = last;
    } while (first < count);
    return html;
}

} // namespace orvel
