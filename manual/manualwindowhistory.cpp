/*
 * Two stacks hold the places, newest last: a step pops its target from one and pushes the current
 * place on the other, so the opposite step returns there.
 */
#include "manual/manualwindowhistory.h"

namespace orvel::manual {

namespace {

constexpr std::size_t kPlacesKept = 100;

} // namespace

void ManualHistory::leave(const ReadingSpot &from)
{
    forward_.clear();
    // Only the newest entry is compared; forward_ is emptied even when nothing is added.
    if (!back_.empty() && back_.back().document == from.document && back_.back().position == from.position)
        return;
    back_.push_back(from);
    if (back_.size() > kPlacesKept)
        back_.erase(back_.begin());
}

std::optional<ReadingSpot> ManualHistory::back(const ReadingSpot &here)
{
    if (back_.empty())
        return std::nullopt;
    const ReadingSpot target = back_.back();
    back_.pop_back();
    forward_.push_back(here);
    return target;
}

std::optional<ReadingSpot> ManualHistory::forward(const ReadingSpot &here)
{
    if (forward_.empty())
        return std::nullopt;
    const ReadingSpot target = forward_.back();
    forward_.pop_back();
    // Needs no trimming: steps keep the stacks' total unchanged, and leave() capped it at
    // kPlacesKept.
    back_.push_back(here);
    return target;
}

void ManualHistory::clear()
{
    back_.clear();
    forward_.clear();
}

} // namespace orvel::manual
