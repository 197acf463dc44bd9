// Lab arrays as the tests compare them.
#pragma once

#include "core/labstate.h"

#include <QList>
#include <QtGlobal>

namespace labtest {

// The first n elements of a lab array, as a list of the kind a test
// compares (QList<qint32> unless asked otherwise).
template <class List = QList<qint32>>
List head(const orvel::LabArray &array, qsizetype n)
{
    return List(array.begin(), array.begin() + n);
}

} // namespace labtest
