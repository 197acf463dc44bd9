// The texts of the title page that head the lab report: the institution's
// four lines, the topic's introduction and the topic, the place and year.
#pragma once

#include <array>
#include <string>

namespace orvel {

struct TitleBlock {
    std::array<std::string, 4> institution;
    std::string topicIntro;
    std::string topic;
    std::string placeYear;
};

} // namespace orvel
