// Any bytes as a document: the format check, the HTML nesting scan and the
// picture path rule never crash, and what they accept keeps to the limits.
#include "doccheck/documentpolicy.h"

#include <cstdint>
#include <cstdlib>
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
    }
    const orvel::doc::HtmlScan scan = orvel::doc::scanHtml(bytes, limits);
    if (scan.problem == orvel::doc::HtmlProblem::None &&
        (scan.depth > limits.maxDepth || scan.blockDepth > limits.maxBlockDepth ||
         scan.tableDepth > limits.maxTableDepth || scan.tableCost > limits.maxTableCost ||
         scan.paragraphBytes > limits.maxParagraphBytes || scan.resources.size() > limits.maxResources))
        std::abort();
    if (scan.tableDepth > scan.blockDepth || scan.blockDepth > scan.depth)
        std::abort();
    for (const std::string &r : scan.resources)
        checkPath(r);
    checkPath(bytes.substr(0, 2048));
    return 0;
}
