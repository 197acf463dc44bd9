/*
 * Builds two sets of typed inputs with their expected results and registers them as rows of a
 * QTest data table. Within a walk the values depend on each other: a, n and m fix the matrices,
 * these and the sequences fix the spectra, and the spectra with the inverse of n fix the product
 * and convolution. Changing one input means reworking all that follow.
 */
#include "walks.h"

#include "workedwalk.h"

#include <QTest>

namespace uitest {

Walk selfConvolutionWalk()
{
    Walk self;
    self.a = "4";
    self.n = "4";
    self.m = "17";
    self.period = {"1", "4", "16", "13"};
    self.promptRow = "3";
    self.forwardRow = {"1", "13", "16", "4"};
    self.inverseRow = {"1", "4", "16", "13"};
    self.full = {{"1", "1", "1", "1"}, {"1", "4", "16", "13"}, {"1", "16", "1", "16"}, {"1", "13", "16", "4"}};
    self.negative = {{"1", "1", "1", "1"}, {"1", "4", "-1", "-4"}, {"1", "-1", "1", "-1"}, {"1", "-4", "-1", "4"}};
    self.s = {"1", "2", "3", "4"};
    self.specS = {"10", "7", "15", "6"};
    self.inverse = "13";
    // Spectrum squared times the inverse, modulo 17: 10 * 10 * 13 = 1300 leaves 8.
    self.product = {"8", "8", "1", "9"};
    self.convolution = {"9", "11", "9", "3"};
    self.axisMax = 13;
    const auto &rows = labtest::selfConvolutionWalkRows();
    // walkRows holds eight lists and its index is unchecked, so there must be no more than eight
    // source rows.
    for (std::size_t s = 0; s < rows.size(); ++s) {
        for (const std::string &cell : rows[s])
            self.walkRows[s] << QString::fromStdString(cell);
    }
    return self;
}

Walk twoSequenceWalk()
{
    // Negative values typed and computed: remainders keep the sign of the
    // dividend all the way to the graph.
    Walk two;
    two.a = "2";
    two.n = "4";
    two.m = "5";
    two.period = {"1", "2", "4", "3"};
    two.promptRow = "3";
    two.forwardRow = {"1", "3", "4", "2"};
    two.inverseRow = {"1", "2", "4", "3"};
    two.full = {{"1", "1", "1", "1"}, {"1", "2", "4", "3"}, {"1", "4", "1", "4"}, {"1", "3", "4", "2"}};
    two.negative = {{"1", "1", "1", "1"}, {"1", "2", "-1", "-2"}, {"1", "-1", "1", "-1"}, {"1", "-2", "-1", "2"}};
    two.twoSequences = true;
    two.s = {"4", "4", "-4", "0"};
    two.h = {"1", "1", "0", "0"};
    // The remainder is taken after each term: 4, then 8 % 5 = 3, then 3 - 4 = -1. Reducing only
    // the final sum would give 4.
    two.specS = {"-1", "-4", "-4", "0"};
    two.specH = {"2", "3", "0", "4"};
    two.inverse = "4";
    two.product = {"-3", "-3", "0", "0"};
    two.convolution = {"-1", "-2", "0", "-4"};
    two.axisMax = 2;
    // These rows follow modulus 17, not this walk's 5: 5 * 5 * 13 = 325 leaves 2.
    two.walkRows = {QStringList{"5", "0", "0", "0"}, {"5", "0", "0", "0"}, {"5", "5", "0", "0"},
                    {"5", "5", "5", "5"}, {"2", "2", "2", "2"}, {"2", "2", "2", "2"},
                    {"4", "0", "4", "0"}, {"8", "0", "0", "0"}};
    return two;
}

void addWorkedWalks()
{
    // Call this from a test's _data function; the column must exist before rows are added.
    QTest::addColumn<Walk>("walk");
    QTest::newRow("a=4 N=4 M=17, self-convolution of 1 2 3 4") << selfConvolutionWalk();
    QTest::newRow("a=2 N=4 M=5, two sequences with negative values") << twoSequenceWalk();
}

} // namespace uitest
