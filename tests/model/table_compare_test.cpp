/*
 * Tests compareTables and the texts and CSV made from its result, using tables from real
 * calculations. Calculated runs startUp and calculate on a set of inputs and gives the calculated
 * table. Each test compares the default inputs' table with one from changed inputs or with edited
 * bytes. Both are fired under the default calculation's firing inputs, and the tests check the
 * differing entries, the per-period differences, the summary and difference lines, the reading
 * under the pointer and the CSV.
 */
#include "model/table_compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/calculate.h"
#include "model/numbers.h"
#include "output/comparison_csv.h"

namespace ign {
namespace {

// `in` is declared before `state`, so it is filled before startUp and calculate use it. A refused
// calculation is reported, but the test goes on.
struct Calculated {
    Inputs in;
    CalcState state;
    explicit Calculated(Inputs inputs = initialInputs()) : in(std::move(inputs))
    {
        startUp(state, in);
        EXPECT_FALSE(calculate(state, in, '.').refused);
    }
    ControllerTable table() const { return calculatedTable(state); }
};

// The controller flashed with the default inputs but a sensor set 2 degrees
// earlier: its table waits 2 degrees longer, so under the calculation's
// inputs it fires about 2 degrees less everywhere.
TEST(TableCompare, InitialAdvanceTwoDegreesHigher)
{
    const Calculated now;
    Inputs earlier = initialInputs();
    earlier.text1[kInitialAdvanceField] = "20";
    // The file's table comes from the same inputs with the initial advance field set to "20".
    const Calculated flashed(earlier);
    const TableComparison c = compareTables(now.table(), flashed.table(), firingInputs(now.state));

    // Counts the entries whose slope or offset differ in the two states, over both characteristics
    // and entries kFirstEntry to kLastEntry. compareTables must report exactly that many.
    int differing = 0;
    for (std::size_t ch = 0; ch < 2; ++ch)
        for (std::size_t e = kFirstEntry; e <= kLastEntry; ++e)
            if (now.state.segSlope[ch][e] != flashed.state.segSlope[ch][e] ||
                now.state.segOffset[ch][e] != flashed.state.segOffset[ch][e])
                ++differing;
    ASSERT_GT(differing, 0);
    ASSERT_EQ(c.differing.size(), static_cast<std::size_t>(differing));
    EXPECT_FALSE(c.identical());

    double sum = 0;
    for (const ComparedPeriod& p : c.periods)
        for (int ch = 0; ch < 2; ++ch) {
            // Each period lies within a degree of -2, while the mean over both characteristics
            // must lie within 0.05 of -2.
            EXPECT_NEAR(p.difference(ch), -2, 1.0) << p.periodTicks;
            sum += p.difference(ch);
        }
    EXPECT_NEAR(sum / (2.0 * static_cast<double>(c.periods.size())), -2, 0.05);
    for (const EntryDifference& d : c.differing) {
        EXPECT_FALSE(now.table().slope(d.characteristic, d.entry) ==
                         flashed.table().slope(d.characteristic, d.entry) &&
                     now.table().offsetByte(d.characteristic, d.entry) ==
                         flashed.table().offsetByte(d.characteristic, d.entry));
        EXPECT_NEAR(d.advanceDifference, -2, 1.0);
    }
    ASSERT_TRUE(c.largestDefined);
    EXPECT_GE(std::fabs(c.largestDifference), 2);

    const std::string summary = comparisonSummary(c, ',');
    // static_cast<int> truncates the largest difference: 2.47 makes the expected start end "2,",
    // with ',' as the separator passed in.
    const std::string start = "Отличаются " + std::to_string(differing) +
        " из 60 записей; наибольшая разница " +
        std::to_string(static_cast<int>(std::fabs(c.largestDifference))) + ",";
    EXPECT_EQ(summary.rfind(start, 0), 0u) << summary;
    EXPECT_NE(summary.find(" об/мин (характеристика "), std::string::npos) << summary;
    // Both inputs share their limits, so the summary must not name Nmin.
    EXPECT_EQ(summary.find("Nmin"), std::string::npos) << "the limits are the same";
}

// Under the pointer, the nearest period of the characteristic whose curve
// lies nearer, on either chart.
TEST(TableCompare, ReadingUnderThePointer)
{
    const Calculated now;
    Inputs earlier = initialInputs();
    earlier.text1[kInitialAdvanceField] = "20";
    const TableComparison c =
        compareTables(now.table(), Calculated(earlier).table(), firingInputs(now.state));
    // Period 100 is picked. halfStep is 0.4 of the speed gap to period 99, which is faster, so the
    // pointer stays nearer period 100.
    const ComparedPeriod& p = c.periods[100];
    const std::string rpm = formatFixed(p.rpm, 0, ',') + " об/мин, ";
    const auto line = [&](int ch) {
        const auto at = static_cast<std::size_t>(ch);
        return rpm + "характеристика " + std::to_string(ch + 1) + ": в расчёте " +
            formatFixed(p.calculated[at], 2, ',') + "°, в файле " +
            formatFixed(p.file[at], 2, ',') + "°, разница " +
            formatFixed(p.difference(ch), 2, ',') + "°";
    };
    // Each row puts the pointer exactly on one characteristic's curve; the reading must name that
    // characteristic.
    const struct {
        double value;
        bool differenceChart;
        int characteristic;
    } rows[] = {
        {p.calculated[0], false, 0},
        {p.file[1], false, 1},
        {p.difference(0), true, 0},
        {p.difference(1), true, 1},
    };
    // Half a speed step away still reads the same period.
    const double halfStep = (c.periods[99].rpm - p.rpm) * 0.4;
    for (const auto& row : rows) {
        // When both differences are equal, the value cannot single out a characteristic, so the
        // difference-chart rows are skipped.
        if (row.differenceChart && p.difference(0) == p.difference(1))
            continue;
        EXPECT_EQ(comparisonReading(c, p.rpm + halfStep, row.value, row.differenceChart, ','),
                  line(row.characteristic));
    }
}

TEST(TableCompare, SummaryAndLines)
{
    const Calculated now;
    const FiringInputs firing = firingInputs(now.state);

    // A table compared with itself must be identical, list no entries and give the fixed sentence.
    const TableComparison same = compareTables(now.table(), now.table(), firing);
    EXPECT_TRUE(same.identical());
    EXPECT_TRUE(same.differing.empty());
    EXPECT_EQ(comparisonSummary(same, ','), "Таблица из файла совпадает с рассчитанной");

    // Only the limits: Nmin 950 gives Tmax 7895, which stands for 949.97 rpm.
    Inputs slower = initialInputs();
    slower.combo2[0] = "950";
    // The entries match, so only the limits differ, and the summary names the file's Nmin and the
    // calculation's.
    const TableComparison limits = compareTables(now.table(), Calculated(slower).table(), firing);
    EXPECT_TRUE(limits.differing.empty());
    EXPECT_EQ(comparisonSummary(limits, ','),
              "Записи таблицы из файла совпадают с рассчитанными; Nmin в файле 950 об/мин, в "
              "расчёте 1000 об/мин");

    // One slope byte one higher: entry 5 (k 101, b 46) waits up to 3 ticks
    // longer; at T = 1280, 5859.375 rpm: 6 * 5859.375 * 3 * 8 us = 0.84375 deg.
    ControllerTable file = now.table();
    // Entry 5's slope of characteristic 1 is one higher in the file only, which makes exactly one
    // differing entry with a negative difference.
    file.bytes[static_cast<std::size_t>(slopeByteIndex(0, 5))] += 1;
    const TableComparison one = compareTables(now.table(), file, firing);
    ASSERT_EQ(one.differing.size(), 1u);
    EXPECT_EQ(comparisonSummary(one, ','),
              "Отличается 1 из 60 записей; наибольшая разница 0,84° при 5859 об/мин "
              "(характеристика 1, запись 5)");
    EXPECT_EQ(differenceLine(one, one.differing[0], '.'),
              "Характеристика 1, запись 5, 5859 об/мин: в расчёте k 101, b 46, в файле k 102, "
              "b 46; разница -0.84°");

    // A calculated entry the controller cannot hold fires nothing to compare.
    ControllerTable overflowing = now.table();
    // The out-of-range slope goes into the calculated table, the first argument. Its advance and
    // difference are then NaN, and the texts say "не определена".
    overflowing.bytes[static_cast<std::size_t>(slopeByteIndex(1, 31))] = 300;
    const TableComparison undefined = compareTables(overflowing, now.table(), firing);
    ASSERT_EQ(undefined.differing.size(), 1u);
    EXPECT_TRUE(std::isnan(undefined.differing[0].advanceDifference));
    EXPECT_EQ(differenceLine(undefined, undefined.differing[0], '.'),
              "Характеристика 2, запись 31, 945 об/мин: в расчёте k 300, b 89, в файле k 127, "
              "b 89; разница не определена");
    EXPECT_EQ(comparisonSummary(undefined, '.'),
              "Отличается 1 из 60 записей; разница УОЗ не определена");
    // The reading under the pointer there names the angle it cannot give.
    const auto at = std::find_if(undefined.periods.begin(), undefined.periods.end(),
                                 [](const ComparedPeriod& q) { return std::isnan(q.calculated[1]); });
    ASSERT_NE(at, undefined.periods.end());
    EXPECT_EQ(comparisonReading(undefined, at->rpm, at->file[1], false, '.'),
              formatFixed(at->rpm, 0, '.') + " об/мин, характеристика 2: в расчёте не определён, " +
                  "в файле " + formatFixed(at->file[1], 2, '.') + "°, разница не определена");
}

TEST(TableCompare, CsvHasEveryPeriodWithBothTables)
{
    const Calculated now;
    ControllerTable file = now.table();
    file.bytes[static_cast<std::size_t>(slopeByteIndex(0, 5))] += 1;
    const std::string csv =
        comparisonCsv(compareTables(now.table(), file, firingInputs(now.state)));
    // The header and each period's row each end in a newline, 7681 in all.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 7681);
    EXPECT_EQ(csv.rfind(std::string(kComparisonCsvHeader) + "\n", 0), 0u);
    // "\n1280," finds the row for period 1280 at a line start. The 47 characters run from the
    // period through both advances, and 29.5664 - 30.4102 = -0.8438 matches the 0.84° of the
    // edited entry.
    const std::size_t row = csv.find("\n1280,");
    ASSERT_NE(row, std::string::npos);
    // 252 and 255 ticks of k*T/512, less 46: 206 and 209 ticks of 8 us.
    EXPECT_EQ(csv.substr(row + 1, 47), "1280,5859.3750,5,101,46,102,46,30.4102,29.5664,");
}

}  // namespace
}  // namespace ign
