// What a checked press found, carried to the error window.
#pragma once

namespace orvel {
struct PressResult;
}

namespace orvel::ui {

// Lists the press's lines in the error window and shows it when the press
// says so; then, when the check stopped on an entry error, rethrows it, so
// that the handler ends there with the error box.
void listFindings(const PressResult &result);

} // namespace orvel::ui
