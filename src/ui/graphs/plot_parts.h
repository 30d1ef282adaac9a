// What the plot widget's layout and its painting share: the sizes of its
// parts, its colours, and the one mapping between values and pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>

#include "ui/graphs/plot_widget.h"

class QWidget;

namespace ign::ui::plot {

inline constexpr int kPad = 6;  // inside the panel's edge
inline constexpr int kTick = 4;
inline constexpr int kGap = 4;  // between a tick label and the axis title
inline constexpr int kSampleWidth = 24;  // the stroke before a legend name
inline constexpr int kSampleGap = 6;
inline constexpr double kLineWidth = 1.5;
// One wheel notch shows this share of the speeds around the pointer; a finer
// wheel or touchpad zooms by the same amount per full notch.
inline constexpr double kZoomPerNotch = 0.8;
// A thousandth of the whole range is a few table periods at the highest
// speeds; deeper shows nothing more, only an ever wider stroke.
inline constexpr double kDeepestZoom = 1e-3;
// Far outside the plot a pixel only has to keep the line's direction; the
// painter's fixed-point arithmetic must not overflow.
inline constexpr double kFarPixel = 1e6;

inline const QColor kGridColour(224, 224, 224);
inline const QColor kAxisColour(64, 64, 64);

// The one mapping from values to pixels: the ends of a range fall on the
// first and last pixel of the plot area, where the axis lines are. The area
// is worked out once per picture, not once per point.
QPointF mapToPixel(QPointF value, const QRect& area, PlotRange x, PlotRange y);

QPointF mapToValue(QPointF pixel, const QRect& area, PlotRange x, PlotRange y);

QFont titleFont(const QWidget& w);

}  // namespace ign::ui::plot
