/*
 * Gathers a class file's settings into the GradeSetup that a grading run takes: rules, title,
 * scheme and a reader bound to the class key.
 */
#include "grading/classsetup.h"

#include "grading/recordfacts.h"

namespace orvel::grading {

GradeSetup classGradeSetup(const ClassSettings *settings, const QByteArray &classFileText, QStringList *problems)
{
    GradeSetup setup;
    QByteArray key;
    if (settings) {
        for (const Variant &v : settings->table())
            setup.rules.variants[v.number] = {v.n, v.m};
        setup.rules.twoSequencesRequired = settings->convolutionRequired;
        key = QByteArray::fromStdString(settings->key);
        setup.rules.sealExpected = !key.isEmpty();
        QStringList title;
        for (const std::string &part : {settings->course, settings->assignment}) {
            if (!part.empty())
                title << QString::fromStdString(part);
        }
        setup.title = title.join(QStringLiteral(" — "));
    }
    *problems << applyClassFileWeights(setup.scheme, classFileText);
    // The key is captured by value because the reader is called after this function has returned.
    // Without settings it is empty.
    setup.read = [key](const Submission &s) { return readReportFacts(s, key); };
    return setup;
}

} // namespace orvel::grading
