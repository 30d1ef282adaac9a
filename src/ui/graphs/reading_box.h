// The small box that follows the pointer over a graph and reads off speed and
// angle. Over the main graph it is a widget of its own, since it may reach
// over the controls beside the graph; inside the points editor's graph the
// graph draws it, so a drag repaints one widget, not two, and nothing moves a
// widget at every step.
#pragma once

#include <QObject>
#include <QWidget>

#include "ui/graphs/raster_surface.h"
#include "ui/graphs/reading_picture.h"

namespace ign::ui {

class ReadingBox {
public:
    virtual ~ReadingBox() = default;

    // Writes `text` in `colour` with the box's top-left corner at `topLeft`,
    // in the coordinates of the widget the box lies on; shown or not.
    virtual void showReading(QPoint topLeft, const QString& text, const QColor& colour) = 0;
    virtual void setShown(bool shown) = 0;
    virtual bool shown() const = 0;
    virtual void setBoxSize(QSize size) = 0;
    // Where the box lies on the widget it lies on.
    virtual QRect area() const = 0;

    const ReadingPicture& picture() const { return picture_; }
    ReadingPicture& picture() { return picture_; }
    QString toPlainText() const { return picture_.toPlainText(); }
    QColor textColour() const { return picture_.textColour(); }
    // Where the lines are drawn, in the box's own coordinates.
    std::vector<QRectF> lineRects() const { return picture_.lineRects(); }

protected:
    // `host` is the widget the box lies on, or the box's own widget.
    ReadingBox(QWidget& host, const QString& text) : picture_(host, text) { }

    ReadingPicture picture_;
};

// A box of its own, above every control of the window it lies on.
class ReadingWidget : public QWidget, public ReadingBox {
    Q_OBJECT

public:
    ReadingWidget(const QString& text, QWidget* parent);

    void showReading(QPoint topLeft, const QString& text, const QColor& colour) override;
    void setShown(bool shown) override;
    bool shown() const override { return isVisible(); }
    void setBoxSize(QSize size) override { resize(size); }
    QRect area() const override { return geometry(); }

    void setPlainText(const QString& text);
    void setTextColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// A box the graph draws over its picture; the pixels the graph reads back
// stay the picture's own.
class ReadingOverlay : public QObject, public ReadingBox, public RasterSurface::Overlay {
    Q_OBJECT

public:
    // A child of `graph`, which draws it while it is shown.
    ReadingOverlay(const QString& text, RasterSurface& graph);

    void showReading(QPoint topLeft, const QString& text, const QColor& colour) override;
    void setShown(bool shown) override;
    bool shown() const override { return shown_; }
    void setBoxSize(QSize size) override;
    QRect area() const override { return QRect(topLeft_, picture_.size()); }

    void paintOver(QPainter& p, const QRect& part) override;

private:
    RasterSurface& graph_;
    QPoint topLeft_;
    bool shown_ = false;
};

}  // namespace ign::ui
