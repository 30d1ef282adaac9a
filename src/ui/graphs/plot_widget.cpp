/*
 * Keeps the chart's ranges, lines and marks, and handles its wheel zoom and pointer. Setters that
 * can change the tick labels or the legend call checkSides, which works out neededLeft and
 * neededRight again and emits sidesChanged only when either differs from what was last told;
 * update() then schedules a repaint. plotArea takes the side widths pushed in through
 * setSideWidths, or this chart's own needs while they are 0. Every x range passes through
 * setXRange, which keeps it inside the full range and no narrower than kDeepestZoom of it.
 */
#include "ui/graphs/plot_widget.h"
#include "ui/graphs/plot_parts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/form/field_colours.h"
#include "ui/platform/qt_strings.h"
namespace ign::ui {
namespace plot {

QPointF mapToPixel(QPointF value, const QRect& area, PlotRange x, PlotRange y)
{
    // Example: area left 50, width 201, x range 0..100: value 25 gives 50 + 0.25 * 200 = 100, and
    // 100 lands on pixel 250, the area's last column; y is flipped, so y.high falls on the top
    // row.
    const double px = area.left() + (value.x() - x.low) / (x.high - x.low) * (area.width() - 1);
    const double py = area.top() + (y.high - value.y()) / (y.high - y.low) * (area.height() - 1);
    return {std::clamp(px, -kFarPixel, kFarPixel), std::clamp(py, -kFarPixel, kFarPixel)};
}

QPointF mapToValue(QPointF pixel, const QRect& area, PlotRange x, PlotRange y)
{
    // plotArea keeps width and height at least 2, so width - 1 and height - 1 are never zero here.
    return {x.low + (pixel.x() - area.left()) / (area.width() - 1) * (x.high - x.low),
            y.high - (pixel.y() - area.top()) / (area.height() - 1) * (y.high - y.low)};
}

QFont titleFont(const QWidget& w)
{
    // Used both to measure the room for the titles and to draw them, so the two agree.
    QFont f = w.font();
    f.setBold(true);
    return f;
}

}  // namespace plot

using namespace plot;

PlotWidget::PlotWidget(const QString& xTitle, const QString& yTitle, QWidget* parent)
    : QWidget(parent), xTitle_(xTitle), yTitle_(yTitle)
{
    // Without tracking, mouseMoveEvent would come only while a button is held, and pointed would
    // not follow a free pointer.
    setMouseTracking(true);
    setMinimumSize(240, 120);
}

void PlotWidget::clear()
{
    lines_.clear();
    marks_.clear();
    // An emptied legend can shrink the room needed on the right.
    checkSides();
    update();
}

void PlotWidget::addLine(PlotLine line)
{
    lines_.push_back(std::move(line));
    checkSides();
    update();
}

void PlotWidget::addMark(PlotMark mark)
{
    marks_.push_back(std::move(mark));
    checkSides();
    update();
}

void PlotWidget::setFullXRange(PlotRange range)
{
    // Set before setXRange, which clamps to it; neededRight measures the label of its high end.
    fullX_ = range;
    checkSides();
    setXRange(range);
}

void PlotWidget::setXRange(PlotRange range)
{
    // A range wholly outside the full one ends up with high below low, and the negated test below
    // also catches a NaN width. Example: full 0..1000 allows a width of at least 1, so 500..500.5
    // is refused and x_ stays as it was. An unchanged range emits nothing.
    range.low = std::fmax(range.low, fullX_.low);
    range.high = std::fmin(range.high, fullX_.high);
    if (!(range.high - range.low >= (fullX_.high - fullX_.low) * kDeepestZoom) || range == x_)
        return;
    x_ = range;
    update();
    emit xRangeChanged(x_);
}

void PlotWidget::setYRange(PlotRange range)
{
    // The y range is not clamped; its tick labels decide neededLeft.
    y_ = range;
    checkSides();
    update();
}

void PlotWidget::setDecimalSeparator(char separator)
{
    // The separator changes the width of every label.
    separator_ = separator;
    checkSides();
    update();
}

void PlotWidget::setYTitle(const QString& title)
{
    // No checkSides: the sides reserve one title line's height whatever the title says.
    yTitle_ = title;
    update();
}

int PlotWidget::plotTop() const
{
    // Room for the upper half of the highest angle label.
    return kPad + QFontMetrics(font()).height() / 2 + 2;
}

int PlotWidget::plotHeight() const
{
    // Below the plot: a tick, a line of tick labels, a gap, the bold title line, and the panel's
    // padding.
    const int bottom = kTick + QFontMetrics(font()).height() + kGap +
        QFontMetrics(titleFont(*this)).height() + kPad;
    return std::max(2, height() - plotTop() - bottom);
}

QRect PlotWidget::plotArea() const
{
    // 0 means no width was pushed in, so this chart's own need is used.
    const int left = left_ > 0 ? left_ : neededLeft();
    const int right = right_ > 0 ? right_ : neededRight();
    return QRect(left, plotTop(), std::max(2, width() - left - right), plotHeight());
}

QPointF PlotWidget::toPixel(QPointF value) const
{
    return mapToPixel(value, plotArea(), x_, y_);
}

QPointF PlotWidget::toValue(QPointF pixel) const
{
    return mapToValue(pixel, plotArea(), x_, y_);
}

AxisTicks PlotWidget::xTicks() const
{
    // Room for the widest label of the range and as much again between two.
    const AxisTicks whole = roundTicks(fullX_.low, fullX_.high, 10);
    // Measured on the full range's largest end with full-range ticks, so the spacing does not
    // change as labels change while zooming. Example: area 400 wide, label 40 wide gives 400 / 80
    // = 5 ticks asked for; max(1, ...) guards an empty label.
    const int labelWidth = QFontMetrics(font()).horizontalAdvance(
        label(std::fmax(std::fabs(fullX_.low), std::fabs(fullX_.high)), whole));
    return roundTicks(x_.low, x_.high, plotArea().width() / std::max(1, 2 * labelWidth));
}

AxisTicks PlotWidget::yTicks() const
{
    // About one label per two text lines: 200 pixels with a 16-pixel font asks for 6.
    return roundTicks(y_.low, y_.high, plotHeight() / (2 * QFontMetrics(font()).height()));
}

QString PlotWidget::label(double value, const AxisTicks& ticks) const
{
    return toQt(tickLabel(value, ticks, separator_));
}

int PlotWidget::neededLeft() const
{
    const QFontMetrics metrics(font());
    const AxisTicks ticks = yTicks();
    int widest = 0;
    for (double v : ticks.values)
        widest = std::max(widest, metrics.horizontalAdvance(label(v, ticks)));
    // Pad, the rotated title's line height, a gap, the widest y label, a gap, then the tick.
    return kPad + QFontMetrics(titleFont(*this)).height() + kGap + widest + kGap + kTick;
}

int PlotWidget::neededRight() const
{
    // The last speed label stands half beside the plot.
    const QFontMetrics metrics(font());
    const AxisTicks whole = roundTicks(fullX_.low, fullX_.high, 10);
    // The last x label is centred on the plot's right edge, so half of it stands outside.
    const int halfLabel = metrics.horizontalAdvance(label(fullX_.high, whole)) / 2 + kGap;
    int widest = 0;
    for (const Legend& entry : legend())
        widest = std::max(widest, metrics.horizontalAdvance(entry.name));
    if (widest == 0)
        return halfLabel + kPad;
    // Matches drawLegend's left edge: two pads right of the widest name, then the gap and the
    // sample stroke.
    return std::max(halfLabel, 3 * kPad) + kSampleWidth + kSampleGap + widest + 2 * kPad;
}

void PlotWidget::setSideWidths(int left, int right)
{
    // An unchanged pair costs no repaint.
    if (left == left_ && right == right_)
        return;
    left_ = left;
    right_ = right;
    update();
}

void PlotWidget::checkSides()
{
    const int left = neededLeft();
    const int right = neededRight();
    // toldLeft_ and toldRight_ start at -1, so the first check always emits.
    if (left == toldLeft_ && right == toldRight_)
        return;
    toldLeft_ = left;
    toldRight_ = right;
    emit sidesChanged();
}

std::vector<PlotWidget::Legend> PlotWidget::legend() const
{
    std::vector<Legend> entries;
    // Nameless lines and marks are left out; lines come before marks.
    for (const PlotLine& line : lines_)
        if (!line.name.isEmpty())
            entries.push_back({line.name, line.colour, line.style});
    for (const PlotMark& mark : marks_)
        if (!mark.name.isEmpty())
            entries.push_back({mark.name, mark.colour, mark.style});
    return entries;
}

void PlotWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A new height changes how many y ticks fit, and so possibly neededLeft.
    checkSides();
}

void PlotWidget::wheelEvent(QWheelEvent* event)
{
    // Without a vertical delta or with an empty full range the event is ignored and goes on to the
    // parent.
    const int delta = event->angleDelta().y();
    if (delta == 0 || !(fullX_.high > fullX_.low)) {
        event->ignore();
        return;
    }
    // The speed under the pointer stays where it is.
    const double at = std::clamp(toValue(event->position()).x(), x_.low, x_.high);
    // angleDelta counts 120 per standard notch: +120 gives 0.8, -120 gives 1.25, and a half notch
    // of 60 gives about 0.894. Example: view 0..100, at 25, factor 0.8 gives 5..85.
    const double factor = std::pow(kZoomPerNotch, delta / 120.0);
    double low = at - (at - x_.low) * factor;
    double high = at + (x_.high - at) * factor;
    // Zooming out beside one end of the range, what would pass that end is
    // shown at the other, so the whole range always comes back.
    if (low < fullX_.low) {
        // Example: full 0..100, view 0..80, at 10, factor 1.25 gives -2.5..97.5, shifted to
        // 0..100.
        high += fullX_.low - low;
        low = fullX_.low;
    }
    if (high > fullX_.high) {
        low -= high - fullX_.high;
        high = fullX_.high;
    }
    // setXRange may refuse a range narrower than the deepest zoom; x_ then stays.
    setXRange({low, high});
    event->accept();
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Outside the area no values are reported.
    if (plotArea().contains(event->position().toPoint())) {
        const QPointF value = toValue(event->position());
        emit pointed(value.x(), value.y());
    }
    QWidget::mouseMoveEvent(event);
}

}  // namespace ign::ui
