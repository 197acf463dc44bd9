#include "core/runerror.h"

namespace orvel {

ConvertError::ConvertError(const std::string &text)
    : RunError("'" + text + "' is not a valid integer value"), text_(text)
{
}

DivisionByZero::DivisionByZero() : RunError("Division by zero") {}

} // namespace orvel
