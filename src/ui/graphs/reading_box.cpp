#include "ui/graphs/reading_box.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ign::ui {
namespace {

// The palette without its text colour: what the frame and the page are
// drawn with.
QPalette framePalette(QPalette palette)
{
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

}  // namespace

ReadingBox::ReadingBox(const QString& text, QWidget* parent) : QFrame(parent)
{
    // The frame a scrolling text box has, with the page inside it in the
    // palette's base colour. Frame and page cover every pixel, so nothing
    // under the box is drawn while it is shown.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setPlainText(text);
}

ReadingBox::~ReadingBox() = default;

void ReadingBox::setPlainText(const QString& text)
{
    if (text == text_ && !lines_.empty())
        return;
    text_ = text;
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (std::size_t(lines.size()) != lines_.size())
        stale_.assign(std::size_t(lines.size()), true);
    lines_.resize(std::size_t(lines.size()));
    laidOut_.resize(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (laidOut_[i].layout && lines_[i] == lines[qsizetype(i)])
            continue;
        lines_[i] = lines[qsizetype(i)];
        layOut(i);
        stale_[i] = true;
    }
    update();
}

QColor ReadingBox::textColour() const
{
    return palette().color(QPalette::Text);
}

void ReadingBox::setTextColour(const QColor& colour)
{
    if (textColour() == colour)
        return;
    QPalette p = palette();
    p.setColor(QPalette::Text, colour);
    setPalette(p);
}

// One line as a text box's plain text layout sets it: no wrapping, the
// leading included in its height, the margins on both sides of the page.
void ReadingBox::layOut(std::size_t line)
{
    auto layout = std::make_unique<QTextLayout>(lines_[line], font());
    // Kept whole, or every paint would shape the text again.
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine textLine = layout->createLine();
    if (textLine.isValid()) {
        textLine.setLeadingIncluded(true);
        textLine.setLineWidth(contentsRect().width() - 2 * kMargin);
        textLine.setPosition(QPointF(kMargin, 0));
    }
    layout->endLayout();
    Line& laid = laidOut_[line];
    laid.bounds = layout->boundingRect();
    laid.width = textLine.isValid() ? textLine.naturalTextWidth() : 0;
    laid.layout = std::move(layout);
}

std::vector<QRectF> ReadingBox::lineRects() const
{
    std::vector<QRectF> rects;
    qreal top = kMargin;
    for (const Line& line : laidOut_) {
        rects.push_back(line.bounds.translated(contentsRect().left(), contentsRect().top() + top));
        top += line.bounds.bottom();
    }
    return rects;
}

const QImage& ReadingBox::emptyBox()
{
    const QPalette palette = framePalette(this->palette());
    if (empty_.size() != size() || emptyPalette_ != palette) {
        empty_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        QPainter p(&empty_);
        p.fillRect(contentsRect(), palette.brush(QPalette::Base));
        drawFrame(&p);
        emptyPalette_ = palette;
    }
    return empty_;
}

QRect ReadingBox::textClip() const
{
    const QRect page = contentsRect();
    qreal widest = 0;
    for (const Line& line : laidOut_)
        widest = std::max(widest, line.width + 2 * kMargin);
    const int right = int(std::max(qreal(page.width()), widest) - kMargin + 1);
    return QRect(page.left(), page.top(), std::min(right + 1, page.width()), page.height());
}

QRect ReadingBox::band(std::size_t line) const
{
    const QRect page = contentsRect();
    const std::vector<QRectF> rects = lineRects();
    const int top = line == 0 ? page.top() : int(rects[line].top());
    const int bottom = line + 1 == rects.size() ? page.bottom() : int(rects[line + 1].top()) - 1;
    return QRect(page.left(), top, page.width(), bottom - top + 1) & page;
}

void ReadingBox::drawLines(QPainter& p, const QRect& within) const
{
    p.setClipRect(within & pictureClip_);
    p.setPen(textColour());
    const QRect page = contentsRect();
    QPointF at(page.left(), page.top() + kMargin);
    for (const Line& line : laidOut_) {
        if (within.intersects(line.bounds.translated(at).toAlignedRect()))
            line.layout->draw(&p, at);
        at.ry() += line.bounds.bottom();
    }
}

const QImage& ReadingBox::picture()
{
    const QImage& empty = emptyBox();
    const bool stale = std::find(stale_.begin(), stale_.end(), true) != stale_.end();
    if (!stale && picture_.size() == empty.size() && picturePalette_ == palette())
        return picture_;
    // A line's band holds its glyphs alone only where the lines start on
    // whole rows; the clip the lines share must not have changed either.
    bool whole = picture_.size() != empty.size() || picturePalette_ != palette() ||
        pictureClip_ != textClip();
    for (const QRectF& r : lineRects())
        whole = whole || r.top() != std::floor(r.top());
    pictureClip_ = textClip();
    picturePalette_ = palette();
    QPainter p;
    if (whole) {
        picture_ = empty.copy();
        p.begin(&picture_);
        drawLines(p, contentsRect());
    } else {
        p.begin(&picture_);
        for (std::size_t i = 0; i < stale_.size(); ++i) {
            if (!stale_[i])
                continue;
            const QRect b = band(i);
            p.setClipping(false);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(b.topLeft(), empty, b);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            drawLines(p, b);
        }
    }
    stale_.assign(stale_.size(), false);
    return picture_;
}

void ReadingBox::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect().topLeft(), picture(), event->rect());
}

void ReadingBox::layOutAll()
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        layOut(i);
    stale_.assign(lines_.size(), true);
    update();
}

void ReadingBox::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layOutAll();
}

void ReadingBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (event->oldSize().width() != event->size().width())
        layOutAll();
}

}  // namespace ign::ui
