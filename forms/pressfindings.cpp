/*
 * Puts a press's findings in the error window before rethrowing, since a throw skips whatever
 * follows it.
 */
#include "forms/pressfindings.h"

#include "core/session.h"
#include "forms/Error.h"

namespace orvel::ui {

void listFindings(const PressResult &result)
{
    if (!result.lines.empty())
        ErrorForm->AddLines(result.lines);
    if (result.showErrors)
        ErrorForm->ShowWindow();
    result.rethrowStop();
}

} // namespace orvel::ui
