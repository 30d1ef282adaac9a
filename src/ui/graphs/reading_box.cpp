/*
 * Draws the reading box in one of two ways, both showing the picture kept by ReadingPicture.
 * ReadingWidget is a widget of its own: it paints the exposed part of the picture and repaints
 * only when the text or colour really changed. ReadingOverlay registers itself with the graph and
 * is drawn by the graph's paint through paintOver. Whenever its place, size, text or visibility
 * changes, it asks the graph to repaint the rectangles it covered before and covers now.
 */
#include "ui/graphs/reading_box.h"

#include <QPaintEvent>
#include <QPainter>

namespace ign::ui {

ReadingWidget::ReadingWidget(const QString& text, QWidget* parent)
    : QWidget(parent), ReadingBox(*this, text)
{
    // The picture covers every pixel, so nothing under the box is drawn
    // while it is shown.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReadingWidget::setPlainText(const QString& text)
{
    // The picture reports false when the text is already shown, so an unchanged reading costs no
    // repaint.
    if (picture_.setPlainText(text))
        update();
}

void ReadingWidget::setTextColour(const QColor& colour)
{
    if (picture_.setTextColour(colour))
        update();
}

void ReadingWidget::showReading(QPoint topLeft, const QString& text, const QColor& colour)
{
    move(topLeft);
    setPlainText(text);
    setTextColour(colour);
}

void ReadingWidget::setShown(bool shown)
{
    if (shown) {
        // Above every other control, the tab strip beside the graph included.
        raise();
        show();
    } else {
        hide();
    }
}

void ReadingWidget::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // The widget is the box, so widget and picture coordinates coincide and only the exposed
    // rectangle is copied.
    p.drawImage(event->rect().topLeft(), picture_.image(), event->rect());
}

void ReadingWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The picture's size must follow the widget so its image fills it; a change of width also lays
    // the lines out again.
    picture_.resize(size());
}

ReadingOverlay::ReadingOverlay(const QString& text, RasterSurface& graph)
    : QObject(&graph), ReadingBox(graph, text), graph_(graph)
{
    // From here on the graph calls paintOver each time it paints.
    graph.setOverlay(this);
}

void ReadingOverlay::showReading(QPoint topLeft, const QString& text, const QColor& colour)
{
    const QRect before = area();
    bool changed = picture_.setPlainText(text);
    // The colour call stands first so it always runs; with `changed ||` first it would be skipped
    // once the text had changed.
    changed = picture_.setTextColour(colour) || changed;
    topLeft_ = topLeft;
    if (!shown_)
        return;
    // A move repaints both places; moving a 100x40 box from (10,10) to (12,10) repaints both
    // overlapping rectangles, clearing the old strip.
    if (area() != before) {
        graph_.update(before);
        graph_.update(area());
    } else if (changed) {
        graph_.update(area());
    }
}

void ReadingOverlay::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    graph_.update(area());
}

void ReadingOverlay::setBoxSize(QSize size)
{
    // The old area is repainted before the resize and the new one after it, so a shrinking box
    // leaves nothing behind.
    if (shown_)
        graph_.update(area());
    picture_.resize(size);
    if (shown_)
        graph_.update(area());
}

void ReadingOverlay::paintOver(QPainter& p, const QRect& part)
{
    // Translating by -topLeft_ maps graph coordinates into the picture; with the box at (50,20),
    // graph point (60,25) reads picture pixel (10,5).
    const QRect over = part & area();
    if (shown_ && !over.isEmpty())
        p.drawImage(over.topLeft(), picture_.image(), over.translated(-topLeft_));
}

}  // namespace ign::ui
