/*
 * Builds a window that holds either a TableAnalysis or a TableComparison, together with a decimal
 * separator. showAnalysis and showComparison set the mode and the data, then call refresh. refresh
 * sets each label, list and button, then calls fillCharts. fillCharts draws the analysis lines
 * itself, or the comparison lines through fillComparisonCharts; both paths end in
 * finishLowerChart, which sets the deviation chart's range and marks and the speed range both
 * charts share. A pointer position on either chart returns through pointed and becomes the reading
 * line. Both save buttons go through writeChosen, which asks for a name first and only then makes
 * the bytes.
 */
#include "ui/windows/accuracy_window.h"
#include "ui/windows/single_window.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "model/curves.h"
#include "model/messages.h"
#include "output/achieved_csv.h"
#include "output/comparison_csv.h"
#include "storage/atomic_file.h"
#include "ui/graphs/plot_group.h"
#include "ui/graphs/plot_widget.h"
#include "ui/graphs/rgb_colour.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/platform_services.h"
#include "ui/platform/qt_strings.h"

namespace ign::ui {
namespace {

// The QPointer turns null once the window is deleted, which WA_DeleteOnClose does on closing, so
// instance() then returns nullptr and the next showSingle builds a new window.
QPointer<AccuracyWindow> openWindow;

// Grey of the vertical Nmin and Nmax marks on the lower chart.
const QColor kLimitColour(96, 96, 96);
// About as many angle labels as a chart of the window's first height shows.
constexpr int kAdvanceIntervals = 6;

// One value of every period, over its speed, in the order of the periods.
template <class Period, class Value>
std::vector<QPointF> overSpeed(const std::vector<Period>& periods, Value value)
{
    // x is each period's rpm and y whatever `value` gives, in the periods' own order; non-finite
    // values are passed on as they are.
    std::vector<QPointF> points;
    points.reserve(periods.size());
    for (const Period& p : periods)
        points.emplace_back(p.rpm, value(p));
    return points;
}

// Round angles around every defined advance of `each` period, with a little
// room, never empty.
template <class Period, class Each>
PlotRange advanceRange(const std::vector<Period>& periods, Each each)
{
    // Starting at +inf and -inf lets the first finite angle set both bounds; NaN, as an undefined
    // angle, is skipped by the isfinite test.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const Period& p : periods) {
        each(p, [&](double v) {
            if (std::isfinite(v)) {
                low = std::fmin(low, v);
                high = std::fmax(high, v);
            }
        });
    }
    // No finite angle at all leaves high below low; the range then starts from zero.
    if (!(high >= low))
        low = high = 0;
    // A zero-width range is widened by half a degree each way: angles all 12 give 11.5 to 12.5.
    if (!(high > low)) {
        low -= 0.5;
        high += 0.5;
    }
    // Five percent of the span is added on each side: angles 10 to 30 give room 1, so ticks are
    // asked over 9 to 31 in about six intervals. The range becomes the first and last tick, or the
    // padded bounds if fewer than two ticks come back.
    const double room = (high - low) * 0.05;
    const AxisTicks ticks = roundTicksOutside(low - room, high + room, kAdvanceIntervals);
    if (ticks.values.size() < 2)
        return {low - room, high + room};
    return {ticks.values.front(), ticks.values.back()};
}

// Both characteristics' wanted and achieved angles set the analysis range.
PlotRange advanceRange(const TableAnalysis& analysis)
{
    return advanceRange(analysis.periods, [](const PeriodAdvance& p, auto take) {
        for (std::size_t c = 0; c < 2; ++c) {
            take(p.wanted[c]);
            take(p.achieved[c]);
        }
    });
}

// Both characteristics' calculated and file angles set the comparison range.
PlotRange advanceRange(const TableComparison& comparison)
{
    return advanceRange(comparison.periods, [](const ComparedPeriod& p, auto take) {
        for (std::size_t c = 0; c < 2; ++c) {
            take(p.calculated[c]);
            take(p.file[c]);
        }
    });
}

}  // namespace

AccuracyWindow* AccuracyWindow::showSingle(FileDialogs& dialogs, MessageBoxes& boxes,
                                           QWidget* owner)
{
    // The factory lambda runs only when showSingleWindow decides to build a new window; it is
    // handed the guarded pointer that holds the window.
    return showSingleWindow(openWindow, [&] { return new AccuracyWindow(dialogs, boxes, owner); });
}

AccuracyWindow* AccuracyWindow::instance()
{
    return openWindow;
}

// Qt::Window makes this a top-level window even with an owner; the owner still deletes it if the
// owner goes first.
AccuracyWindow::AccuracyWindow(FileDialogs& dialogs, MessageBoxes& boxes, QWidget* owner)
    : QWidget(owner, Qt::Window), dialogs_(dialogs), boxes_(boxes)
{
    setObjectName(QStringLiteral("accuracyWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Точность таблицы"));
    resize(900, 720);

    auto* layout = new QVBoxLayout(this);
    // One summary label per characteristic, named summary1 and summary2 for lookup by name.
    for (int ch = 0; ch < 2; ++ch) {
        summary_[ch] = new QLabel(this);
        summary_[ch]->setObjectName(QStringLiteral("summary%1").arg(ch + 1));
        layout->addWidget(summary_[ch]);
    }
    // The comparison's own lines, in the summaries' place; hidden, they take
    // no room from the window as it shows a calculation alone.
    comparedFile_ = new QLabel(this);
    comparedFile_->setObjectName(QStringLiteral("comparedFile"));
    comparisonSummary_ = new QLabel(this);
    comparisonSummary_->setObjectName(QStringLiteral("comparisonSummary"));
    comparisonSummary_->setWordWrap(true);
    for (QLabel* line : {comparedFile_, comparisonSummary_}) {
        line->hide();
        layout->addWidget(line);
    }
    // The no-table text and the charts share the same stretch; refresh shows exactly one of them.
    noTable_ = new QLabel(QString::fromUtf8(kNoAnalysedTable), this);
    noTable_->setObjectName(QStringLiteral("noTable"));
    noTable_->setAlignment(Qt::AlignCenter);
    layout->addWidget(noTable_, 1);

    charts_ = new QWidget(this);
    charts_->setObjectName(QStringLiteral("charts"));
    // The saved picture is this widget: its corners must not be left clear.
    charts_->setAutoFillBackground(true);
    auto* chartLayout = new QVBoxLayout(charts_);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    const QString speed = QStringLiteral("об/мин");
    // Both charts use one speed title. The stretches 3 and 2 give the advance chart about three
    // fifths of the height.
    advanceChart_ = new PlotWidget(speed, QStringLiteral("УОЗ, °"), charts_);
    advanceChart_->setObjectName(QStringLiteral("advanceChart"));
    deviationChart_ = new PlotWidget(speed, QStringLiteral("отклонение, °"), charts_);
    deviationChart_->setObjectName(QStringLiteral("deviationChart"));
    chartLayout->addWidget(advanceChart_, 3);
    chartLayout->addWidget(deviationChart_, 2);
    layout->addWidget(charts_, 1);
    // Joins the two charts so that zooming or resetting keeps their speed ranges together.
    group_ = new PlotGroup(this);
    group_->add(advanceChart_);
    group_->add(deviationChart_);
    // The bool tells showReading which chart the pointer is over, as the two charts' values read
    // differently.
    connect(advanceChart_, &PlotWidget::pointed, this,
            [this](double rpm, double v) { showReading(rpm, v, false); });
    connect(deviationChart_, &PlotWidget::pointed, this,
            [this](double rpm, double v) { showReading(rpm, v, true); });

    differences_ = new QListWidget(this);
    differences_->setObjectName(QStringLiteral("differences"));
    // A few rows; the charts keep the room.
    differences_->setMaximumHeight(fontMetrics().height() * 8);
    differences_->hide();
    layout->addWidget(differences_);

    reading_ = new QLabel(this);
    reading_->setObjectName(QStringLiteral("reading"));
    layout->addWidget(reading_);

    auto* row = new QHBoxLayout;
    // These are parallel arrays: index 0 is resetZoom, 1 savePicture and 2 saveData, and buttons_
    // keeps the same order. takeCurve_ and a stretch go in before savePicture, so the row reads
    // reset, take curve, gap, then the two save buttons.
    const char* names[] = {"resetZoom", "savePicture", "saveData"};
    const QString texts[] = {QStringLiteral("Весь диапазон"),
                             QStringLiteral("Сохранить рисунок..."),
                             QStringLiteral("Сохранить данные...")};
    const std::function<void()> actions[] = {[this] { resetZoom(); }, [this] { savePicture(); },
                                             [this] { saveData(); }};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QPushButton(texts[i], this);
        buttons_[i]->setObjectName(QLatin1String(names[i]));
        connect(buttons_[i], &QPushButton::clicked, this, actions[i]);
        if (i == 1) {
            takeCurve_ = new QPushButton(QStringLiteral("Взять кривую из таблицы"), this);
            takeCurve_->setObjectName(QStringLiteral("takeCurve"));
            takeCurve_->hide();
            connect(takeCurve_, &QPushButton::clicked, this, &AccuracyWindow::takeCurveRequested);
            row->addWidget(takeCurve_);
            row->addStretch(1);
        }
        row->addWidget(buttons_[i]);
    }
    layout->addLayout(row);
    // The window starts in analysis mode with nothing to show: the no-table text appears and every
    // button is disabled.
    showAnalysis(std::nullopt, '.');
}

void AccuracyWindow::showAnalysis(std::optional<TableAnalysis> analysis, char decimalSeparator)
{
    // Leaving comparison mode drops the comparison. comparedFile_ keeps its text, but refresh
    // hides it.
    comparing_ = false;
    comparison_.reset();
    analysis_ = std::move(analysis);
    separator_ = decimalSeparator;
    refresh();
}

void AccuracyWindow::showComparison(const QString& fileLine,
                                    std::optional<TableComparison> comparison,
                                    char decimalSeparator)
{
    comparing_ = true;
    analysis_.reset();
    comparison_ = std::move(comparison);
    separator_ = decimalSeparator;
    // The file line is set even without a comparison, so the file's name shows before the first
    // calculation.
    comparedFile_->setText(fileLine);
    refresh();
}

void AccuracyWindow::refresh()
{
    // In comparison mode, having a comparison is enough. An analysis also needs periods, because
    // fillCharts reads periods.front() and periods.back().
    const bool shown =
        comparing_ ? comparison_.has_value() : analysis_.has_value() && !analysis_->periods.empty();
    noTable_->setVisible(!shown);
    charts_->setVisible(shown);
    reading_->clear();
    // Every button, reset included, is usable only while charts are shown.
    for (QPushButton* b : buttons_)
        b->setEnabled(shown);
    for (int ch = 0; ch < 2; ++ch) {
        summary_[ch]->setVisible(!comparing_);
        // Summaries get text only in analysis mode with data; otherwise they are emptied, so no
        // earlier text stays.
        summary_[ch]->setText(shown && !comparing_
                                  ? toQt(analysisSummaryLine(*analysis_, ch, separator_))
                                  : QString());
    }
    // The file's table alone is enough to take its curve.
    comparedFile_->setVisible(comparing_);
    takeCurve_->setVisible(comparing_);
    comparisonSummary_->setVisible(comparing_ && shown);
    differences_->clear();
    if (comparing_ && shown) {
        comparisonSummary_->setText(toQt(comparisonSummary(*comparison_, separator_)));
        for (const EntryDifference& d : comparison_->differing)
            differences_->addItem(toQt(differenceLine(*comparison_, d, separator_)));
    }
    // The list shows only when it has rows, so an identical table leaves it hidden.
    differences_->setVisible(differences_->count() > 0);
    deviationChart_->setYTitle(comparing_ ? QStringLiteral("разница, °")
                                          : QStringLiteral("отклонение, °"));
    fillCharts();
}

void AccuracyWindow::fillCharts()
{
    // Both charts are emptied and given the separator before either branch, so an early return
    // leaves no lines from the earlier mode.
    for (PlotWidget* chart : {advanceChart_, deviationChart_}) {
        chart->clear();
        chart->setDecimalSeparator(separator_);
    }
    // comparison_ is tested rather than comparing_. A comparison mode without a comparison has
    // analysis_ reset too, so the next test returns.
    if (comparison_) {
        fillComparisonCharts();
        return;
    }
    if (!analysis_ || analysis_->periods.empty())
        return;
    const TableAnalysis& a = *analysis_;
    for (int ch = 0; ch < 2; ++ch) {
        // The arrays take a size_t index, while deviation() takes the int.
        const auto c = static_cast<std::size_t>(ch);
        const QString number = QString::number(ch + 1);
        const QColor achieved = toQColor(computedColour(ch));
        // The smooth wanted curve over the saw-tooth, so both stay visible.
        advanceChart_->addLine(
            {QStringLiteral("фактический ") + number, achieved, Qt::SolidLine,
             overSpeed(a.periods, [c](const PeriodAdvance& p) { return p.achieved[c]; })});
        advanceChart_->addLine(
            {QStringLiteral("желаемый ") + number, toQColor(wantedColour(ch)), Qt::SolidLine,
             overSpeed(a.periods, [c](const PeriodAdvance& p) { return p.wanted[c]; })});
        deviationChart_->addLine(
            {QStringLiteral("отклонение ") + number, achieved, Qt::SolidLine,
             overSpeed(a.periods, [ch](const PeriodAdvance& p) { return p.deviation(ch); })});
    }
    // The y range comes from every finite wanted and achieved angle of both characteristics.
    advanceChart_->setYRange(advanceRange(a));
    // The larger of the two characteristics' largest deviations sets the lower chart's span.
    finishLowerChart(std::fmax(a.summary[0].largestDeviation, a.summary[1].largestDeviation),
                     a.nminRpm, a.nmaxRpm,
                     // Periods ascend, so the speeds descend.
                     {a.periods.back().rpm, a.periods.front().rpm});
}

void AccuracyWindow::finishLowerChart(double largest, double nminRpm, double nmaxRpm,
                                      PlotRange speeds)
{
    // The span is 10% above the largest value: 2 gives -2.2 to 2.2. Zero, a negative value or NaN
    // fails the test and gives half a degree each way.
    const double span = largest > 0 ? largest * 1.1 : 0.5;
    deviationChart_->setYRange({-span, span});
    deviationChart_->addMark({Qt::Horizontal, 0, QStringLiteral("0°"), Qt::black, Qt::DashLine});
    deviationChart_->addMark(
        {Qt::Vertical, nminRpm, QStringLiteral("Nmin"), kLimitColour, Qt::DotLine});
    deviationChart_->addMark(
        {Qt::Vertical, nmaxRpm, QStringLiteral("Nmax"), kLimitColour, Qt::DashDotLine});
    // speeds is passed low to high and becomes the full range shared by both charts.
    group_->setFullXRange(speeds);
}

void AccuracyWindow::fillComparisonCharts()
{
    const TableComparison& c = *comparison_;
    // Only finite differences count, by size: -2.3 and 1.7 give 2.3, so the lower span is 2.53.
    double largest = 0;
    for (int ch = 0; ch < 2; ++ch) {
        const auto at = static_cast<std::size_t>(ch);
        const QString number = QString::number(ch + 1);
        const QColor colour = toQColor(computedColour(ch));
        // The file's dashed over the calculation's: where they agree, both
        // show.
        advanceChart_->addLine(
            {QStringLiteral("расчёт ") + number, colour, Qt::SolidLine,
             overSpeed(c.periods, [at](const ComparedPeriod& p) { return p.calculated[at]; })});
        advanceChart_->addLine(
            {QStringLiteral("файл ") + number, colour, Qt::DashLine,
             overSpeed(c.periods, [at](const ComparedPeriod& p) { return p.file[at]; })});
        deviationChart_->addLine(
            {QStringLiteral("разница ") + number, colour, Qt::SolidLine,
             overSpeed(c.periods, [ch](const ComparedPeriod& p) { return p.difference(ch); })});
        for (const ComparedPeriod& p : c.periods)
            if (std::isfinite(p.difference(ch)))
                largest = std::fmax(largest, std::fabs(p.difference(ch)));
    }
    advanceChart_->setYRange(advanceRange(c));
    // The marks are the calculation's limits, not the file's.
    finishLowerChart(largest, c.calculatedNmin, c.calculatedNmax,
                     {c.periods.back().rpm, c.periods.front().rpm});
}

void AccuracyWindow::resetZoom()
{
    group_->showFullRange();
}

void AccuracyWindow::showReading(double rpm, double value, bool deviationChart)
{
    // With neither comparison nor analysis periods, the reading keeps the text it had; refresh
    // clears it.
    if (comparison_)
        reading_->setText(
            toQt(comparisonReading(*comparison_, rpm, value, deviationChart, separator_)));
    else if (analysis_ && !analysis_->periods.empty())
        reading_->setText(
            toQt(analysisReading(*analysis_, rpm, value, deviationChart, separator_)));
}

void AccuracyWindow::savePicture()
{
    writeChosen(QStringLiteral("Сохранить рисунок"), QStringLiteral("Рисунок PNG (*.png)"),
                comparing_ ? QStringLiteral("Сравнение таблиц.png")
                           : QStringLiteral("Точность таблицы.png"),
                [this] {
                    // This runs only after a name is chosen, so nothing is rendered when the
                    // dialog is cancelled. grab() renders charts_ with its filled background, and
                    // the PNG is written into the byte array through the buffer.
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    charts_->grab().save(&buffer, "PNG");
                    return png.toStdString();
                });
}

void AccuracyWindow::saveData()
{
    // A comparison is saved in preference to an analysis; with neither, nothing happens, and the
    // button is disabled then anyway.
    if (comparison_)
        writeChosen(QStringLiteral("Сохранить данные"), QStringLiteral("Данные CSV (*.csv)"),
                    QStringLiteral("Сравнение таблиц.csv"),
                    [this] { return comparisonCsv(*comparison_); });
    else if (analysis_)
        writeChosen(QStringLiteral("Сохранить данные"), QStringLiteral("Данные CSV (*.csv)"),
                    QStringLiteral("Точность таблицы.csv"),
                    [this] { return achievedCsv(*analysis_); });
}

void AccuracyWindow::writeChosen(const QString& title, const QString& filter,
                                 const QString& fileName, const std::function<std::string()>& bytes)
{
    const auto chosen = dialogs_.saveFileName(this, {title, filter, fileName});
    // Cancelling the dialog writes nothing and never calls `bytes`.
    if (!chosen)
        return;
    // The chosen name goes to the core's path form through toPath, then the contents are made once
    // and written.
    const std::filesystem::path file = toPath(*chosen);
    const WriteResult result = writeFileAtomically(file, bytes());
    // Failure is reported with the file and the reason under a critical icon; success is silent.
    if (!result.ok)
        boxes_.inform(this, toQt(writeFailureText(file, result.reason)), windowCaption(),
                      Icon::Critical);
}

}  // namespace ign::ui
