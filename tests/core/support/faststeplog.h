// Everything one walkthrough step reported, in order: a page without widgets,
// for tests, benchmarks and fuzz targets.
#pragma once

#include "core/walkthrough.h"

#include <optional>
#include <string>
#include <vector>

namespace orvel {

// A text written into node (column, row) of the diagram.
struct FastNodeText {
    int column = 0;
    int row = 0;
    std::string label; // "S(0)=" and the like, or empty
    std::string value; // the typed text
    std::string text() const { return label + value; }
    bool operator==(const FastNodeText &) const = default;
};

class FastStepLog : public FastWalkView {
public:
    std::vector<int> wrongColumns;
    std::vector<std::string> errorLines;
    int errorsShown = 0;
    bool redrawn = false;
    std::vector<FastNodeText> nodes;
    std::optional<std::vector<std::string>> caption; // set when the memo was rewritten
    bool ended = false;
    bool rowCleared = false;

    // Every accepted step ends by clearing the entry row.
    bool accepted() const { return rowCleared; }

    void wrongColumn(int column, const std::string &line) override;
    void showErrors() override;
    void redrawDiagram() override;
    void nodeText(int column, int row, const std::string &label, const std::string &value) override;
    void setCaption(const std::vector<std::string> &lines) override;
    void endWalk() override;
    void clearInputRow() override;
};

} // namespace orvel
