// The two worked walks through the whole exercise, shared by the tests
// that walk it (with the mouse, with the keyboard): what the student types
// and what each page must show.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <array>

namespace uitest {

using Matrix = QList<QStringList>;

// One walk: what the student types and what each page must show.
struct Walk {
    QString a, n, m;
    QStringList period; // row 1 of the power series repeats these
    QString promptRow;  // K
    QStringList forwardRow, inverseRow;
    Matrix full, negative;
    bool twoSequences = false;
    QStringList s, h;
    QStringList specS, specH; // specS[2] and specS[3] are the possible questions
    QString inverse;
    QStringList product, convolution;
    double axisMax = 0;
    std::array<QStringList, 8> walkRows; // typed at walkthrough steps 0..7
};

// The worked walks: a = 4, N = 4, M = 17, a self-convolution of 1 2 3 4;
// and a = 2, N = 4, M = 5, two sequences with negative values (remainders
// keep the sign of the dividend all the way to the graph).
Walk selfConvolutionWalk();
Walk twoSequenceWalk();

// Adds the column "walk" and a row for each worked walk.
void addWorkedWalks();

} // namespace uitest

Q_DECLARE_METATYPE(uitest::Walk)
