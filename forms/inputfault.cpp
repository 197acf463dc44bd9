/*
 * Finds the failed entry by converting the texts again in the caller's order, so the entries must
 * still hold what the handler read.
 */
#include "forms/inputfault.h"

#include "core/convert.h"
#include "core/runerror.h"
#include "forms/Error.h"
#include "widgets/stringgrid.h"

#include <QComboBox>
#include <QLineEdit>

namespace orvel::ui {

QString TypedEntry::text() const
{
    if (grid)
        return grid->Cells(col, row);
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *box = qobject_cast<const QComboBox *>(field))
        return box->currentText();
    return {};
}

int firstRefused(const std::vector<TypedEntry> &entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        try {
            // The converted value is dropped: only a ConvertError marks a refusal, and any other
            // exception leaves the function.
            orvel::strToInt(entries[i].text().toStdString());
        } catch (const orvel::ConvertError &) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void pointAtInputError(const std::vector<TypedEntry> &entries)
{
    const int refused = firstRefused(entries);
    if (refused >= 0) {
        const TypedEntry &e = entries[static_cast<std::size_t>(refused)];
        // When the refused entry is hidden, the focus stays put and no later entry is tried.
        if (e.grid && e.grid->isVisible()) {
            e.grid->setFocus(Qt::OtherFocusReason);
            // Cells takes column then row, setCurrentCell row then column: cell(grid, 2, 1) is
            // read with Cells(2, 1) and selected with setCurrentCell(1, 2).
            e.grid->setCurrentCell(e.row, e.col);
        } else if (e.field && e.field->isVisible()) {
            e.field->setFocus(Qt::OtherFocusReason);
            if (auto *line = qobject_cast<QLineEdit *>(e.field))
                line->selectAll();
            else if (auto *box = qobject_cast<QComboBox *>(e.field); box && box->lineEdit())
                box->lineEdit()->selectAll();
        }
    }
    if (ErrorForm && ErrorForm->isVisible() && !ErrorForm->Lines().isEmpty())
        ErrorForm->ShowWindow();
}

} // namespace orvel::ui
