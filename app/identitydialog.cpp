/*
 * Builds the identity form and keeps its OK button disabled until the fields make a complete
 * identity. Every text change runs update(), which derives the hint and the button from the same
 * fields that identity() reads. identity() stores nothing and computes its answer anew at each
 * call. The variant table is held as a span, so its owner has to outlive the dialog.
 */
#include "app/identitydialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvel::app {

namespace {

// Longest name and group typed, in characters.
constexpr int kMaxName = 100;
constexpr int kMaxGroup = 40;

// Trims the ends and joins inner runs of whitespace: "  A   B " becomes "A B", and a field of
// spaces counts as empty.
QString simplified(const QLineEdit *edit)
{
    return edit->text().simplified();
}

} // namespace

IdentityDialog::IdentityDialog(std::span<const Variant> table, const QString &assignment, QWidget *parent)
    : QDialog(parent), table_(table), student_(new QLineEdit(this)), group_(new QLineEdit(this)),
      variant_(new QLineEdit(this)), hint_(new QLabel(this)), ok_(nullptr)
{
    setObjectName(QStringLiteral("classIdentityDialog"));
    setWindowTitle(tr("Лабораторная работа в классе"));
    student_->setObjectName(QStringLiteral("classStudentName"));
    group_->setObjectName(QStringLiteral("classStudentGroup"));
    variant_->setObjectName(QStringLiteral("classVariantNumber"));
    hint_->setObjectName(QStringLiteral("classIdentityHint"));
    student_->setMaxLength(kMaxName);
    group_->setMaxLength(kMaxGroup);
    variant_->setMaxLength(5);
    // The validator filters typing but lets the field be empty on the way to a number, so
    // identity() still checks the number against the table.
    variant_->setValidator(new QIntValidator(1, 99999, variant_));
    student_->setMinimumWidth(320);

    auto *column = new QVBoxLayout(this);
    if (!assignment.isEmpty()) {
        auto *title = new QLabel(assignment, this);
        title->setObjectName(QStringLiteral("classAssignment"));
        // Keeps QLabel from interpreting markup in the assignment's text.
        title->setTextFormat(Qt::PlainText);
        title->setWordWrap(true);
        column->addWidget(title);
    }
    auto *intro = new QLabel(tr("Укажите фамилию и имя, группу и номер варианта, выданный преподавателем. "
                                "Изменить их до конца работы нельзя."),
                             this);
    intro->setWordWrap(true);
    column->addWidget(intro);
    auto *form = new QFormLayout;
    form->addRow(tr("Фамилия и имя:"), student_);
    form->addRow(tr("Группа:"), group_);
    form->addRow(tr("Номер варианта:"), variant_);
    column->addLayout(form);
    hint_->setWordWrap(true);
    column->addWidget(hint_);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // update() uses ok_, so it must not run before this assignment.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(tr("Начать"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Выход"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    for (QLineEdit *edit : {student_, group_, variant_})
        connect(edit, &QLineEdit::textChanged, this, &IdentityDialog::update);
    // No field has changed yet, so the first hint and the disabled button have to be set here.
    update();
}

std::optional<ClassIdentity> IdentityDialog::identity() const
{
    const QString student = simplified(student_), group = simplified(group_);
    bool number = false;
    const int n = variant_->text().trimmed().toInt(&number);
    // A failed conversion also yields 0, so the flag, not the value, decides whether the table is
    // searched.
    const Variant *v = number ? findVariant(table_, n) : nullptr;
    if (student.isEmpty() || group.isEmpty() || !v)
        return std::nullopt;
    return ClassIdentity{student.toStdString(), group.toStdString(), *v};
}

// Hides QWidget::update() within this class; a repaint has to be requested as QWidget::update().
void IdentityDialog::update()
{
    QString hint;
    // Empty fields are tested first, so in the next branch only the variant can have made
    // identity() fail, and the hint may name it.
    if (simplified(student_).isEmpty() || simplified(group_).isEmpty() || variant_->text().trimmed().isEmpty()) {
        hint = tr("Нужны все три поля.");
    } else if (!identity()) {
        hint = tr("Варианта %1 нет в таблице вариантов.").arg(variant_->text().trimmed());
    }
    hint_->setText(hint);
    hint_->setVisible(!hint.isEmpty());
    // An empty hint is the sign of a complete form: it hides the label and enables the button
    // together.
    ok_->setEnabled(hint.isEmpty());
}

} // namespace orvel::app
