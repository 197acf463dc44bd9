/*
 * Assembles the SessionStart value in a fixed order: prepareSession reads the class file, then any
 * kept work, then asks for an identity, and each step relies on what the earlier ones left in
 * `start`. Dialogs are reached only through the StartDialogs functions, and startDialogs supplies
 * the modal ones defined here. An empty result tells the caller not to go on. The termination
 * signal is checked between steps, since a dialog ended by it still returns an answer like any
 * other.
 */
#include "app/sessionstart.h"

#include "app/classfile.h"
#include "app/identitydialog.h"
#include "app/recovery.h"
#include "app/termination.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace orvel::app {

namespace {

void showClassFileError(const QString &message)
{
    QMessageBox box(QMessageBox::Warning, QCoreApplication::translate("SessionStart", "Режим класса не включён"), message, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("classFileErrorBox"));
    box.exec();
}

bool askRestore()
{
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("SessionStart", "Незавершённая работа"),
                    QCoreApplication::translate("SessionStart", "Прошлый запуск программы был прерван, а отчёт не был сохранён. "
                       "Продолжить с сохранёнными попытками?"),
                    QMessageBox::NoButton);
    box.setObjectName(QStringLiteral("recoveryBox"));
    QPushButton *restore = box.addButton(QCoreApplication::translate("SessionStart", "Продолжить"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QCoreApplication::translate("SessionStart", "Начать заново"), QMessageBox::DestructiveRole);
    restore->setObjectName(QStringLiteral("recoveryRestore"));
    discard->setObjectName(QStringLiteral("recoveryDiscard"));
    box.setDefaultButton(restore);
    box.exec();
    // Only a press of `restore` counts as yes. A box ended in another way also gives false, so
    // prepareSession looks at terminationSignal before it takes false for a refusal.
    return box.clickedButton() == restore;
}

std::optional<ClassIdentity> askIdentity(std::span<const Variant> table, const QString &assignment)
{
    IdentityDialog dialog(table, assignment);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.identity();
}

// The identity kept in restored work still holds when its variant is the
// same row of the class's table.
bool stillValid(const ClassIdentity &id, std::span<const Variant> table)
{
    // A null result, for a number the table no longer has, makes the identity invalid. Matching
    // the number alone is not enough: variant 3 kept with n = 55 fails if row 3 now has n = 77.
    const Variant *v = findVariant(table, id.variant.number);
    return v && v->a == id.variant.a && v->n == id.variant.n && v->m == id.variant.m;
}

} // namespace

StartDialogs startDialogs()
{
    return {showClassFileError, askRestore, askIdentity};
}

std::optional<SessionStart> prepareSession(const QString &classFile, const QString &recoveryFolder, Language lang,
                                           const StartDialogs &dialogs)
{
    SessionStart start;
    start.recoveryFolder = recoveryFolder;
    if (!classFile.isEmpty()) {
        ClassFileRead read = readClassFile(classFile, lang);
        if (read.settings) {
            start.classMode = std::move(read.settings);
        } else {
            std::fprintf(stderr, "OrvelProject: %s\n", qPrintable(read.message));
            dialogs.classFileError(read.message);
        }
    }

    // A signal that ends a dialog here ends the start: kept work stays kept.
    if (terminationSignal() != 0)
        return std::nullopt;
    const RecoveryRead kept = readRecovery(recoveryFolder);
    if (kept.present) {
        if (kept.record && dialogs.askRestore()) {
            start.restored = kept.record;
            start.restoredPlace = kept.place;
        }
        if (terminationSignal() != 0)
            return std::nullopt;
        removeRecovery(recoveryFolder);
    }
    if (start.restored) {
        // Class mode as it is now decides: an identity kept from another
        // mode, or for a variant the table no longer has, is not taken.
        SessionFacts &facts = start.restored->facts;
        // The order of the tests matters: the first two guard the dereferences in the third.
        // `facts` is a reference, so the clearing changes the restored record itself, while its
        // lab part stays as it was.
        if (!start.classMode || !facts.identity || !stillValid(*facts.identity, start.classMode->table())) {
            facts.identity.reset();
            facts.course.clear();
            facts.assignment.clear();
            facts.variantTable.clear();
            facts.convolutionRequired = false;
        }
        start.identity = facts.identity;
    }

    // An identity taken over from restored work skips the question.
    if (start.classMode && !start.identity) {
        const ClassSettings &c = start.classMode.value();
        QString title = QString::fromStdString(c.course);
        // The separator needs both parts: "A" and "B" give "A. B", while "B" alone stays "B".
        if (!c.course.empty() && !c.assignment.empty())
            title += QStringLiteral(". ");
        title += QString::fromStdString(c.assignment);
        start.identity = dialogs.askIdentity(c.table(), title);
        if (!start.identity)
            return std::nullopt;
    }
    return start;
}

} // namespace orvel::app
