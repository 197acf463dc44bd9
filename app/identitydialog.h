// Class mode's first dialog, before the title page: the student's name,
// group and variant number, all required, the variant one of the class's
// table. What is given here is fixed for the session.
#pragma once

#include "core/sessionfacts.h"
#include "core/variants.h"

#include <QDialog>

#include <optional>
#include <span>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvel::app {

class IdentityDialog : public QDialog {
    Q_OBJECT

public:
    IdentityDialog(std::span<const Variant> table, const QString &assignment, QWidget *parent = nullptr);
    // The identity as given; nothing while a field is missing or the variant unknown.
    std::optional<ClassIdentity> identity() const;

private:
    void update();

    std::span<const Variant> table_;
    QLineEdit *student_;
    QLineEdit *group_;
    QLineEdit *variant_;
    QLabel *hint_;
    QPushButton *ok_;
};

} // namespace orvel::app
