/*
 * Fires a controller table at every crank period its entries cover, puts each period's wanted
 * advance beside what it fires, and sums up how far the two lie apart. fireTable walks the entries
 * in ascending order and each entry's periods from its own first period up to the next entry's, so
 * the row for period t always sits at index t - kFirstAnalysedPeriod; firedTableListing and
 * compareTables index by that rule. analyseTable fires the table of the state's last calculation,
 * then fills the wanted advance from the curve that calculation used and builds both summaries.
 * The reading and summary functions turn the result into the window's text.
 */
#include "model/table_analysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/advance.h"
#include "model/calculate.h"
#include "model/geometry.h"
#include "model/numbers.h"
#include "model/timing_table.h"

namespace ign {
namespace {

// Marks a value that is not defined: every comparison with NaN is false and std::isfinite rejects
// it, so the summaries skip such rows.
constexpr double kUndefined = std::numeric_limits<double>::quiet_NaN();

// The wanted advance of one characteristic at any speed, in double: the
// points curve as the main graph draws it.
struct WantedCurve {
    bool byCoefficients = true;
    double a = 0, b = 0, c = 0;
    CurvePoints points{};

    // In points mode the speed is looked up on the point fields; otherwise the three coefficients
    // go through the formula. Either may give NaN or infinity, which the callers treat as not
    // defined.
    double at(double rpm) const
    {
        if (!byCoefficients)
            return pointsCurveAt(points, rpm);
        return formulaAdvance<double, double>(a, b, c, rpm);
    }
};

// The coefficients come from the state, but the points come from the text fields, so `in` must
// hold the fields the calculation ran with. Points 0..kTopPoint are read, each from the field
// pointField gives for this characteristic.
WantedCurve wantedCurve(const CalcState& s, const Inputs& in, int ch)
{
    const auto c = static_cast<std::size_t>(ch);
    WantedCurve w;
    w.byCoefficients = in.byCoefficients();
    w.a = s.coefA[c];
    w.b = s.coefB[c];
    w.c = s.coefC[c];
    for (int j = 0; j <= kTopPoint; ++j)
        w.points[static_cast<std::size_t>(j)] =
            leadingNumber(in.text6[static_cast<std::size_t>(pointField(ch, j))]);
    return w;
}

}  // namespace

// The sensor angle is the initial advance plus the gap between the negative and positive pulses;
// the tick and input delay are passed on as they are.
FiringInputs firingInputs(const CalcState& s)
{
    return {double{s.initialAdvanceDeg} + s.pulseGapDeg, s.tickSec, s.inputDelaySec};
}

// Only tickSec is set here directly; the sensor values come from convertSensorFields. This lets a
// table read back from a file be fired without running a calculation.
FiringInputs firingInputs(const Inputs& in)
{
    CalcState converted;
    convertSensorFields(converted, in);
    converted.tickSec = prescalerTickSec(in);
    return firingInputs(converted);
}

// The crank turns 6 × rpm degrees per second, so both delays are turned into the angle lost before
// the spark. Example: sensor angle 40°, 3000 rpm, a delay of 1 ms and an input delay of 0.1 ms
// give 40 − 18 − 1.8 = 20.2°.
double firedAdvance(const FiringInputs& f, double k, double b, std::int32_t periodTicks)
{
    // The delay runs from the negative pulse, which the controller saw late
    // by the input delay.
    const double rpm = periodRpm(periodTicks, f.tickSec);
    const double delaySec = firedDelayTicks(k, -b, periodTicks) * f.tickSec;
    return f.sensorAngleDeg - 6 * rpm * delaySec - 6 * rpm * f.inputDelaySec;
}

// Nmin comes from Tmax and Nmax from Tmin, since a longer period means a lower speed. Whether an
// entry fits is worked out once per entry and then used for each of its periods.
FiredTable fireTable(const ControllerTable& table, const FiringInputs& firing)
{
    FiredTable out;
    out.nminRpm = periodRpm(table.tmaxTicks(), firing.tickSec);
    out.nmaxRpm = periodRpm(table.tminTicks(), firing.tickSec);
    out.periods.resize(static_cast<std::size_t>(kLastAnalysedPeriod - kFirstAnalysedPeriod + 1));
    auto row = out.periods.begin();
    for (std::int32_t e = kFirstEntry; e <= kLastEntry; ++e) {
        const std::array<bool, 2> fits{table.entryFits(0, e), table.entryFits(1, e)};
        for (std::int32_t t = entryPeriodTicks(e); t < entryPeriodTicks(e + 1); ++t, ++row) {
            row->periodTicks = t;
            row->entry = e;
            row->rpm = periodRpm(t, firing.tickSec);
            for (int ch = 0; ch < 2; ++ch) {
                const auto c = static_cast<std::size_t>(ch);
                row->wanted[c] = kUndefined;
                row->achieved[c] = fits[c]
                    ? firedAdvance(firing, table.slope(ch, e), table.offsetByte(ch, e), t)
                    : kUndefined;
            }
        }
    }
    return out;
}

// Each row reads the fired table at its entry's own first period, the entry speed, so the listing
// shows only the entry speeds. The two characteristics' blocks are each followed by an empty line.
std::string firedTableListing(const ControllerTable& table, const FiredTable& fired,
                              char decimalSeparator)
{
    std::string out;
    for (int ch = 0; ch < 2; ++ch) {
        out += listingHeading(ch);
        for (int e = kFirstEntry; e <= kLastEntry; ++e) {
            const PeriodAdvance& p =
                fired.periods[static_cast<std::size_t>(entryPeriodTicks(e) - kFirstAnalysedPeriod)];
            appendEntryColumns(out, e, table.slope(ch, e), table.offsetByte(ch, e), p.rpm,
                               p.achieved[static_cast<std::size_t>(ch)], decimalSeparator);
            out += "\r\n";
        }
        out += "\r\n";
    }
    out += "Nmin ";
    appendFixed(out, fired.nminRpm, 0, decimalSeparator);
    out += " об/мин (Tmax " + std::to_string(table.tmaxTicks()) + "), Nmax ";
    appendFixed(out, fired.nmaxRpm, 0, decimalSeparator);
    out += " об/мин (Tmin " + std::to_string(table.tminTicks()) + ")\r\n";
    return out;
}

// The speed limits are the entered Nmin and Nmax fields, not the speeds the table's Tmax and Tmin
// give. The out-of-range count is per entry, not per period. The largest deviation uses a strict
// >, so of equal values the one at the shorter period wins, which is the higher speed.
// largestAtEntrySpeeds starts at 0 and only looks at rows whose period is their entry's first; it
// can stay 0 while defined is true.
TableAnalysis analyseTable(const CalcState& s, const Inputs& in)
{
    TableAnalysis out;
    const ControllerTable table = calculatedTable(s);
    out.periods = fireTable(table, firingInputs(s)).periods;
    out.nminRpm = leadingNumber(in.combo2[0]);
    out.nmaxRpm = leadingNumber(in.combo2[1]);
    const std::array<WantedCurve, 2> wanted{wantedCurve(s, in, 0), wantedCurve(s, in, 1)};
    for (PeriodAdvance& p : out.periods)
        for (std::size_t ch = 0; ch < 2; ++ch)
            p.wanted[ch] = wanted[ch].at(p.rpm);
    for (int ch = 0; ch < 2; ++ch)
        for (int e = kFirstEntry; e <= kLastEntry; ++e)
            if (!table.entryFits(ch, e))
                ++out.summary[static_cast<std::size_t>(ch)].entriesOutOfRange;

    for (std::size_t ch = 0; ch < 2; ++ch) {
        AnalysisSummary& sum = out.summary[ch];
        for (const PeriodAdvance& p : out.periods) {
            const double deviation = std::fabs(p.deviation(static_cast<int>(ch)));
            if (!std::isfinite(deviation))
                continue;
            if (!sum.defined || deviation > sum.largestDeviation) {
                sum.largestDeviation = deviation;
                sum.largestAtRpm = p.rpm;
            }
            sum.defined = true;
            if (p.periodTicks == entryPeriodTicks(p.entry) && deviation > sum.largestAtEntrySpeeds)
                sum.largestAtEntrySpeeds = deviation;
        }
    }
    return out;
}

// Infinity counts as not defined, as NaN does.
std::string readingAngle(double degrees, char decimalSeparator)
{
    return std::isfinite(degrees) ? formatFixed(degrees, 2, decimalSeparator) + "°"
                                  : "не определён";
}

// On the advance chart a characteristic's distance is the nearer of its two curves; std::fmin
// drops a NaN side and gives NaN only when both are NaN. Example: at value 20, wanted 18 and
// achieved NaN give 2 for characteristic 1, while 19.5 and 25 give 0.5 for characteristic 2, so
// characteristic 2 is read.
std::string analysisReading(const TableAnalysis& analysis, double rpm, double value,
                            bool deviationChart, char decimalSeparator)
{
    const PeriodAdvance& p = nearestPeriod(analysis.periods, rpm);
    const auto distance = [&](int ch) {
        const auto c = static_cast<std::size_t>(ch);
        return deviationChart
            ? std::fabs(p.deviation(ch) - value)
            : std::fmin(std::fabs(p.wanted[c] - value), std::fabs(p.achieved[c] - value));
    };
    const int ch = nearerCharacteristic(distance(0), distance(1));
    const auto c = static_cast<std::size_t>(ch);
    std::string out = formatFixed(p.rpm, 0, decimalSeparator) + " об/мин, характеристика " +
        std::to_string(ch + 1) + ": желаемый УОЗ " + readingAngle(p.wanted[c], decimalSeparator) +
        ", фактический " + readingAngle(p.achieved[c], decimalSeparator) + ", отклонение ";
    const double deviation = p.deviation(ch);
    out += std::isfinite(deviation) ? formatFixed(deviation, 2, decimalSeparator) + "°"
                                    : "не определено";
    return out;
}

// The figure at the entry speeds is only shown when a deviation exists; the count of entries out
// of range is added in either case.
std::string analysisSummaryLine(const TableAnalysis& analysis, int ch, char decimalSeparator)
{
    const AnalysisSummary& sum = analysis.summary[static_cast<std::size_t>(ch)];
    std::string line = "Характеристика " + std::to_string(ch + 1) + ": ";
    if (sum.defined) {
        line += "наибольшее отклонение ";
        appendFixed(line, sum.largestDeviation, 2, decimalSeparator);
        line += "° при ";
        appendFixed(line, sum.largestAtRpm, 0, decimalSeparator);
        line += " об/мин (в точках таблицы ";
        appendFixed(line, sum.largestAtEntrySpeeds, 2, decimalSeparator);
        line += "°)";
    } else {
        line += "отклонение не определено";
    }
    if (sum.entriesOutOfRange > 0)
        line += "; точек таблицы с байтами вне 0...255: " + std::to_string(sum.entriesOutOfRange);
    return line;
}

}  // namespace ign
