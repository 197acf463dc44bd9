// Back and forward through the places visited in the manual window:
// documents chosen, sections opened and links followed inside a document.
#pragma once

#include <optional>
#include <vector>

namespace orvel::manual {

// A place read: a document and the character at the top of its view.
struct ReadingSpot {
    int document = 0;
    int position = 0;
};

class ManualHistory {
public:
    bool canGoBack() const { return !back_.empty(); }
    bool canGoForward() const { return !forward_.empty(); }

    // `from` is left for another place: it is what "back" returns to (once,
    // however often it is left), and "forward" has nothing any more. A long
    // session keeps only the recent places.
    void leave(const ReadingSpot &from);
    // The place to go back (or forward) to from `here`, which the other
    // direction then returns to; nothing when there is none.
    std::optional<ReadingSpot> back(const ReadingSpot &here);
    std::optional<ReadingSpot> forward(const ReadingSpot &here);
    void clear();

private:
    std::vector<ReadingSpot> back_;
    std::vector<ReadingSpot> forward_;
};

} // namespace orvel::manual
