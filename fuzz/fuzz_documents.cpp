// Any bytes as a document: the format check, the HTML scan (nesting and the
// counts of anchors, links, formats and blocks), the picture path rule and
// its one spelling of a path, and the windows-1251 reading never crash, and
// what they accept keeps to the limits.
#include "doccheck/documentpolicy.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void checkPath(std::string_view reference)
{
    if (orvel::doc::checkResourcePath(reference) != orvel::doc::PathVerdict::Ok)
        return;
    // An accepted path is relative and never climbs out of its folder.
    const std::string_view path = orvel::doc::resourcePath(reference);
    const bool parent = path == ".." || path.rfind("../", 0) == 0 || path.find("/../") != std::string_view::npos ||
                        (path.size() >= 3 && path.substr(path.size() - 3) == "/..");
    if (path.empty() || parent ||
        path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos)
        std::abort();
    std::size_t lead = 0;
    while (lead < path.size() && (path[lead] == ' ' || path[lead] == '\t' || path[lead] == '\n' ||
                                  path[lead] == '\r' || path[lead] == '\f' || path[lead] == '\v'))
        ++lead;
    if (lead < path.size() && path[lead] == '/')
        std::abort();
    // The one spelling of an accepted path: relative, without empty, "."
    // or ".." parts.
    const std::string normal = orvel::doc::normalResourcePath(reference);
    if (!normal.empty() && normal.front() == '/')
        std::abort();
    std::size_t start = 0;
    while (!normal.empty() && start <= normal.size()) {
        const std::size_t end = std::min(normal.find('/', start), normal.size());
        const std::string_view part = std::string_view(normal).substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            std::abort();
        start = end + 1;
    }
}

void checkScan(std::string_view html, const orvel::doc::Limits &limits)
{
    const orvel::doc::HtmlScan scan = orvel::doc::scanHtml(html, limits);
    if (scan.problem == orvel::doc::HtmlProblem::None &&
        (scan.depth > limits.maxDepth || scan.blockDepth > limits.maxBlockDepth ||
         scan.tableDepth > limits.maxTableDepth || scan.tableCost > limits.maxTableCost ||
         scan.paragraphBytes > limits.maxParagraphBytes || scan.resources.size() > limits.maxResources ||
         scan.anchors > limits.maxAnchors || scan.links > limits.maxLinks || scan.formats > limits.maxFormats ||
         scan.blocks > limits.maxBlocks))
        std::abort();
    if (scan.tableDepth > scan.blockDepth || scan.blockDepth > scan.depth)
        std::abort();
    if (scan.resourceKinds.size() != scan.resources.size())
        std::abort();
    for (const std::string &r : scan.resources)
        checkPath(r);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    (void)orvel::doc::sniff(bytes);

    orvel::doc::Limits limits;
    // Small limits too, so that the fuzzer reaches every refusal quickly.
    if (size > 0 && (data[0] & 1u) != 0) {
        limits.maxDepth = 12;
        limits.maxBlockDepth = 5;
        limits.maxTableDepth = 3;
        limits.maxTableCost = 64;
        limits.maxParagraphBytes = 256;
        limits.maxResources = 8;
        limits.maxAnchors = 4;
        limits.maxLinks = 6;
        limits.maxFormats = 5;
        limits.maxBlocks = 20;
    }
    checkScan(bytes, limits);
    // Text that reads as windows-1251 is not UTF-8; read as that, it is, and
    // it is scanned like any page.
    if (orvel::doc::looksLikeWindows1251(bytes)) {
        if (orvel::doc::isValidUtf8(bytes))
            std::abort();
        const std::string text = orvel::doc::windows1251ToUtf8(bytes);
        if (!orvel::doc::isValidUtf8(text) || text.size() < bytes.size())
            std::abort();
        checkScan(text, limits);
    }
    checkPath(bytes.substr(0, 2048));
    return 0;
}
