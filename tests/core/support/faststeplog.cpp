/*
 * Keeps what a step reports in plain members that nothing here resets, so a reused log mixes
 * steps.
 */
#include "faststeplog.h"

namespace orvel {

void FastStepLog::wrongColumn(int column, const std::string &line)
{
    // Both lists grow together, so equal indices belong to one report.
    wrongColumns.push_back(column);
    errorLines.push_back(line);
}

void FastStepLog::showErrors()
{
    ++errorsShown;
}

void FastStepLog::redrawDiagram()
{
    redrawn = true;
}

void FastStepLog::nodeText(int column, int row, const std::string &label, const std::string &value)
{
    nodes.push_back({column, row, label, value});
}

void FastStepLog::setCaption(const std::vector<std::string> &lines)
{
    // Even an empty list engages the optional, unlike no call.
    caption = lines;
}

void FastStepLog::endWalk()
{
    ended = true;
}

void FastStepLog::clearInputRow()
{
    rowCleared = true;
}

} // namespace orvel
