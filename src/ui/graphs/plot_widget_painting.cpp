// How the plot widget paints: its panel, the axes with their ticks and
// titles, the lines and marks clipped to the plot area, and the legend.
#include "ui/graphs/plot_widget.h"
#include "ui/graphs/plot_parts.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

#include "ui/form/field_colours.h"

namespace ign::ui {

using namespace plot;

void PlotWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kWindowColour);
    // Drawn before the range check, so a chart without a valid range still shows its panel; the
    // half-pixel inset puts the antialiased edge inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    const QRect area = plotArea();
    // An empty, inverted or NaN range would make the mapping divide by zero or flip, so only the
    // panel is shown.
    if (!(x_.high > x_.low) || !(y_.high > y_.low))
        return;
    drawAxes(painter, area);
    drawLines(painter, area);
    drawLegend(painter, area);
}

void PlotWidget::drawAxes(QPainter& painter, const QRect& area) const
{
    painter.save();
    // Without antialiasing, one-pixel grid lines and ticks stay sharp on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics metrics(font());
    const AxisTicks xs = xTicks();
    const AxisTicks ys = yTicks();
    for (double v : xs.values) {
        const int x = int(std::lround(mapToPixel({v, 0}, area, x_, y_).x()));
        painter.setPen(kGridColour);
        painter.drawLine(x, area.top(), x, area.bottom());
        painter.setPen(kAxisColour);
        painter.drawLine(x, area.bottom() + 1, x, area.bottom() + kTick);
        const QString text = label(v, xs);
        const int w = metrics.horizontalAdvance(text);
        painter.setPen(Qt::black);
        // Centred under its tick, with the baseline one ascent below the tick's end.
        painter.drawText(x - w / 2, area.bottom() + kTick + metrics.ascent() + 1, text);
    }
    for (double v : ys.values) {
        const int y = int(std::lround(mapToPixel({0, v}, area, x_, y_).y()));
        painter.setPen(kGridColour);
        painter.drawLine(area.left(), y, area.right(), y);
        painter.setPen(kAxisColour);
        painter.drawLine(area.left() - kTick, y, area.left() - 1, y);
        const QString text = label(v, ys);
        const int w = metrics.horizontalAdvance(text);
        painter.setPen(Qt::black);
        // Right-aligned a gap left of the tick; adding half the ascent puts the text's middle
        // roughly on the grid line.
        painter.drawText(area.left() - kTick - kGap - w, y + metrics.ascent() / 2 - 1, text);
    }
    painter.setPen(kAxisColour);
    // Drawn after the grid, so the axes cover the grid lines that fall on the edges.
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());

    const QFont bold = titleFont(*this);
    const QFontMetrics titleMetrics(bold);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    painter.drawText(QRect(area.left(), height() - kPad - titleMetrics.height(), area.width(),
                           titleMetrics.height()),
                     Qt::AlignCenter, xTitle_);
    // After rotate(-90) the text reads bottom to top and the local y axis runs right in the
    // widget, so the title fills kPad to kPad plus its line height, the room neededLeft reserves.
    painter.translate(kPad, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-area.height() / 2, 0, area.height(), titleMetrics.height()),
                     Qt::AlignCenter, yTitle_);
    painter.restore();
}

void PlotWidget::drawLines(QPainter& painter, const QRect& area) const
{
    painter.save();
    // A line along the edge of the plot keeps its whole width.
    painter.setClipRect(area.adjusted(-1, -1, 2, 2));
    painter.setBrush(Qt::NoBrush);
    const auto penFor = [](const QColor& colour, Qt::PenStyle style) {
        QPen pen(colour, kLineWidth, style);
        // A cosmetic pen keeps its width in device pixels.
        pen.setCosmetic(true);
        return pen;
    };
    const auto visible = [this](double x1, double x2) {
        // Only x is tested; a stretch above or below the view is left to the clip.
        return std::fmin(x1, x2) <= x_.high && std::fmax(x1, x2) >= x_.low;
    };
    for (const PlotLine& line : lines_) {
        painter.setPen(penFor(line.colour, line.style));
        // One polyline for each stretch of defined points in view, so a
        // dashed pattern runs on along the line and a long saw-tooth costs
        // one call instead of one per tooth.
        QPolygonF piece;
        const auto flush = [&] {
            if (piece.size() == 1)
                painter.drawPoint(piece.front());
            else if (piece.size() > 1)
                painter.drawPolyline(piece);
            piece.clear();
        };
        const std::vector<QPointF>& points = line.points;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF& p = points[i];
            // A non-finite point ends the current piece, as PlotLine says.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y())) {
                flush();
                continue;
            }
            const bool nextInView = i + 1 < points.size() && std::isfinite(points[i + 1].x()) &&
                std::isfinite(points[i + 1].y()) && visible(p.x(), points[i + 1].x());
            // A point joins an open piece, starts a segment that reaches the view, or stands alone
            // in view. Example: view 0..5, points at x -5, -1, 2, 8: -5 is skipped, -1 opens the
            // piece, 2 and 8 join it, and 8, having no next point, flushes it.
            if (!piece.isEmpty() || nextInView || visible(p.x(), p.x()))
                piece.append(mapToPixel(p, area, x_, y_));
            // A next segment out of view ends the piece, so far stretches are not stroked.
            if (!nextInView)
                flush();
        }
        flush();
    }
    for (const PlotMark& mark : marks_) {
        painter.setPen(penFor(mark.colour, mark.style));
        if (mark.orientation == Qt::Vertical) {
            // Vertical marks outside the x view are skipped; horizontal ones rely on the clip.
            if (!visible(mark.at, mark.at))
                continue;
            const double x = mapToPixel({mark.at, 0}, area, x_, y_).x();
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        } else {
            const double y = mapToPixel({0, mark.at}, area, x_, y_).y();
            painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        }
    }
    painter.restore();
}

void PlotWidget::drawLegend(QPainter& painter, const QRect& area) const
{
    const std::vector<Legend> entries = legend();
    if (entries.empty())
        return;
    const QFontMetrics metrics(font());
    const int rowHeight = metrics.height() + 4;
    // At the panel's right edge; the sides leave it room beside the plot.
    int widest = 0;
    for (const Legend& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(entry.name));
    // Mirrors neededRight, so the legend fits in the room reserved beside the plot.
    const int left = width() - 2 * kPad - widest - kSampleGap - kSampleWidth;
    // Rows are centred on the plot: three rows of 20 start 30 above its middle.
    int y = area.center().y() - int(entries.size()) * rowHeight / 2;
    painter.save();
    for (const Legend& entry : entries) {
        // Two pixels wide, a little bolder than the 1.5 of the lines.
        QPen pen(entry.colour, 2, entry.style);
        pen.setCosmetic(true);
        painter.setPen(pen);
        const double mid = y + rowHeight / 2.0;
        painter.drawLine(QPointF(left, mid), QPointF(left + kSampleWidth, mid));
        painter.setPen(Qt::black);
        painter.drawText(left + kSampleWidth + kSampleGap,
                         int(mid) + (metrics.ascent() - metrics.descent()) / 2, entry.name);
        y += rowHeight;
    }
    painter.restore();
}

}  // namespace ign::ui
