// Errors that end a handler: a text that is not an integer, and an integer
// division by zero. The user interface catches them in one place and shows the
// message in the program's error box; the core never catches them itself.
#pragma once

#include <stdexcept>
#include <string>

namespace orvel {

class RunError : public std::runtime_error {
public:
    explicit RunError(const std::string &message) : std::runtime_error(message), message_(message) {}
    // The whole message. what() is a C string and ends at the first NUL,
    // which typed text may hold; this never does.
    const std::string &message() const { return message_; }

private:
    std::string message_;
};

// "'<text>' is not a valid integer value", with the text as read, each
// invisible or direction-changing character in it written as \uXXXX;
// text() is the text exactly as read.
class ConvertError : public RunError {
public:
    explicit ConvertError(const std::string &text);
    const std::string &text() const { return text_; }

private:
    std::string text_;
};

// "Division by zero".
class DivisionByZero : public RunError {
public:
    DivisionByZero();
};

} // namespace orvel
