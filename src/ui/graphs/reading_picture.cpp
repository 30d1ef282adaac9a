/*
 * Keeps a picture of the reading box and redraws it in parts. A hidden Stamp frame, a child of the
 * host, carries the font, palette and size. setPlainText splits the text and lays out only the
 * lines whose text changed, marking them stale. image() then redraws only the stale lines' bands
 * over a cached empty box, or the whole box when size, palette, clip or line positions moved. A
 * line made only of reading characters is set from a glyph table shaped once per font and line
 * width; any other line goes through QTextLayout.
 */
#include "ui/graphs/reading_picture.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace ign::ui {
namespace {

// The palette without its text colour: what the frame and the page are
// drawn with.
QPalette framePalette(QPalette palette)
{
    // With the text colour fixed, a new text colour leaves the palette comparison in emptyBox
    // unchanged, so the frame and page are not drawn again for it.
    palette.setColor(QPalette::Text, Qt::black);
    return palette;
}

// One line as a text box's plain text layout sets it: no wrapping, the
// leading included in its height, the margins on both sides of the page.
std::unique_ptr<QTextLayout> laidOutLine(const QString& text, const QFont& font, int lineWidth)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    // Kept whole, or every paint would shape the text again.
    layout->setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine textLine = layout->createLine();
    if (textLine.isValid()) {
        textLine.setLeadingIncluded(true);
        textLine.setLineWidth(lineWidth);
        // Shifting the line by kMargin means a line drawn at the page's left edge starts kMargin
        // inside it.
        textLine.setPosition(QPointF(ReadingPicture::kMargin, 0));
    }
    layout->endLayout();
    return layout;
}

}  // namespace

ReadingPicture::Stamp::Stamp(QWidget* host) : QFrame(host)
{
    // The frame a scrolling text box has, with the page inside it in the
    // palette's base colour. Frame and page cover every pixel, so nothing
    // under the box shows through.
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The stamp never paints itself; its frame reaches the picture only through drawFrame.
    hide();
}

ReadingPicture::ReadingPicture(QWidget& host, const QString& text)
    : stamp_(new Stamp(&host)), laidFont_(stamp_->font())
{
    setPlainText(text);
}

ReadingPicture::~ReadingPicture() = default;

bool ReadingPicture::setPlainText(const QString& text)
{
    followFont();
    // lines_ is empty only before the first call, so the first call lays out whatever text it
    // gets.
    if (text == text_ && !lines_.empty())
        return false;
    text_ = text;
    const QStringList lines = text.split(QLatin1Char('\n'));
    // A new line count moves every band, so all lines are marked stale; with an equal count the
    // old flags stay as they were.
    if (std::size_t(lines.size()) != lines_.size())
        stale_.assign(std::size_t(lines.size()), true);
    lines_.resize(std::size_t(lines.size()));
    laidOut_.resize(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // A line with unchanged text keeps its layout and its stale flag.
        if (laidOut_[i].laid && lines_[i] == lines[qsizetype(i)])
            continue;
        lines_[i] = lines[qsizetype(i)];
        layOut(i);
        stale_[i] = true;
    }
    return true;
}

bool ReadingPicture::setTextColour(const QColor& colour)
{
    if (textColour() == colour)
        return false;
    QPalette p = stamp_->palette();
    p.setColor(QPalette::Text, colour);
    // The new palette no longer matches picturePalette_, so the next image() redraws the whole
    // box. Because framePalette ignores the text colour, emptyBox keeps its cached frame.
    stamp_->setPalette(p);
    return true;
}

void ReadingPicture::followFont()
{
    if (stamp_->font() == laidFont_)
        return;
    laidFont_ = stamp_->font();
    // The table was shaped for the old font; -1 forces the next layOut to build it again.
    readingGlyphs_.lineWidth = -1;
    layOutAll();
}

void ReadingPicture::resize(QSize size)
{
    const int oldWidth = stamp_->width();
    stamp_->resize(size);
    // Only the width changes where lines wrap and clip; a new height alone is caught in image() by
    // the size comparison.
    if (stamp_->width() != oldWidth)
        layOutAll();
}

void ReadingPicture::prepareGlyphs(int lineWidth)
{
    ReadingGlyphs& g = readingGlyphs_;
    g = ReadingGlyphs{};
    g.lineWidth = lineWidth;
    g.characters = QStringLiteral("0123456789-.,= na");
    // Every character, then every pair of them side by side.
    QString probe = g.characters;
    for (const QChar a : g.characters)
        for (const QChar b : g.characters)
            probe += QString(a) + b;
    const auto layout = laidOutLine(probe, stamp_->font(), lineWidth);
    const QList<QGlyphRun> runs = layout->glyphRuns();
    // One run with one glyph per character rules out ligatures and fallback fonts. On any failed
    // check, usable stays false from the reset above.
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != probe.size())
        return;
    const QList<quint32> index = runs[0].glyphIndexes();
    const QList<QPointF> at = runs[0].positions();
    const auto n = std::size_t(g.characters.size());
    g.font = runs[0].rawFont();
    g.first = at[0];
    for (std::size_t i = 0; i < n; ++i) {
        g.index.push_back(index[qsizetype(i)]);
        // Each advance is the gap to the next glyph in the probe; the last character's gap runs to
        // the first pair, which always follows it.
        g.advance.push_back(at[qsizetype(i) + 1].x() - at[qsizetype(i)].x());
    }
    // Each glyph where the table puts it, and the line as wide.
    qreal x = g.first.x();
    for (qsizetype i = 0; i < probe.size(); ++i) {
        const auto c = std::size_t(g.characters.indexOf(probe[i]));
        // Kerning inside a pair would move a glyph off the position built from the advances, so
        // the table is rejected.
        if (index[i] != g.index[c] || at[i] != QPointF(x, g.first.y()))
            return;
        x += g.advance[c];
    }
    if (layout->lineAt(0).naturalTextWidth() != x - g.first.x())
        return;
    // A short line's bounds are the page's width, a long one's its own.
    const QRectF wide = layout->boundingRect();
    // A one-character line is short, so its bounds take the page's width; the probe, which is
    // longer, must start at the same place with its own width.
    g.bounds = laidOutLine(g.characters.left(1), stamp_->font(), lineWidth)->boundingRect();
    if (g.bounds.width() != lineWidth ||
        wide != QRectF(g.bounds.topLeft(), QSizeF(x - g.first.x(), g.bounds.height())))
        return;
    g.usable = true;
}

bool ReadingPicture::setFromGlyphs(const QString& text, Line& line) const
{
    const ReadingGlyphs& g = readingGlyphs_;
    // A space at the end is not counted in the line's width.
    if (!g.usable || text.isEmpty() || text.back() == QLatin1Char(' '))
        return false;
    QList<quint32> index;
    QList<QPointF> at;
    index.reserve(text.size());
    at.reserve(text.size());
    qreal x = g.first.x();
    for (const QChar ch : text) {
        const qsizetype c = g.characters.indexOf(ch);
        // A character outside the table sends the line to the text layout.
        if (c < 0)
            return false;
        index.push_back(g.index[std::size_t(c)]);
        at.push_back(QPointF(x, g.first.y()));
        x += g.advance[std::size_t(c)];
    }
    line.glyphs = QGlyphRun();
    line.glyphs.setRawFont(g.font);
    line.glyphs.setGlyphIndexes(index);
    line.glyphs.setPositions(at);
    line.width = x - g.first.x();
    line.bounds = QRectF(g.bounds.topLeft(),
                         QSizeF(std::max(qreal(g.lineWidth), line.width), g.bounds.height()));
    // drawLines draws the glyph run whenever no layout is kept.
    line.layout.reset();
    return true;
}

void ReadingPicture::layOut(std::size_t line)
{
    // The line width is the page less a margin each side; a page 120 pixels wide gives 112.
    const int lineWidth = stamp_->contentsRect().width() - 2 * kMargin;
    if (readingGlyphs_.lineWidth != lineWidth)
        prepareGlyphs(lineWidth);
    Line& laid = laidOut_[line];
    laid.laid = true;
    if (setFromGlyphs(lines_[line], laid))
        return;
    auto layout = laidOutLine(lines_[line], stamp_->font(), lineWidth);
    const QTextLine textLine = layout->lineAt(0);
    laid.bounds = layout->boundingRect();
    laid.width = textLine.isValid() ? textLine.naturalTextWidth() : 0;
    laid.layout = std::move(layout);
    laid.glyphs = QGlyphRun();
}

std::vector<QRectF> ReadingPicture::lineRects() const
{
    std::vector<QRectF> rects;
    // Lines start kMargin below the page top and follow one another by the bottoms of their
    // bounds.
    qreal top = kMargin;
    for (const Line& line : laidOut_) {
        rects.push_back(line.bounds.translated(contentsRect().left(), contentsRect().top() + top));
        top += line.bounds.bottom();
    }
    return rects;
}

const QImage& ReadingPicture::emptyBox()
{
    const QPalette palette = framePalette(stamp_->palette());
    // The empty box is cached and rebuilt only when the size or the frame palette changes.
    if (empty_.size() != stamp_->size() || emptyPalette_ != palette) {
        empty_ = QImage(stamp_->size(), QImage::Format_ARGB32_Premultiplied);
        // A style may set itself up for a widget as it first shows it.
        stamp_->ensurePolished();
        QPainter p(&empty_);
        p.fillRect(stamp_->contentsRect(), palette.brush(QPalette::Base));
        stamp_->drawFrame(&p);
        emptyPalette_ = palette;
    }
    return empty_;
}

QRect ReadingPicture::textClip() const
{
    const QRect page = contentsRect();
    qreal widest = 0;
    for (const Line& line : laidOut_)
        widest = std::max(widest, line.width + 2 * kMargin);
    // With a page 120 wide and lines at most 100 wide, widest is 108 and right is 117, giving a
    // clip 118 pixels wide.
    const int right = int(std::max(qreal(page.width()), widest) - kMargin + 1);
    return QRect(page.left(), page.top(), std::min(right + 1, page.width()), page.height());
}

QRect ReadingPicture::band(std::size_t line) const
{
    const QRect page = contentsRect();
    const std::vector<QRectF> rects = lineRects();
    // The first band also takes the top margin and the last runs to the page's bottom, so the
    // bands together cover the page.
    const int top = line == 0 ? page.top() : int(rects[line].top());
    const int bottom = line + 1 == rects.size() ? page.bottom() : int(rects[line + 1].top()) - 1;
    return QRect(page.left(), top, page.width(), bottom - top + 1) & page;
}

void ReadingPicture::drawLines(QPainter& p, const QRect& within) const
{
    p.setClipRect(within & pictureClip_);
    p.setPen(textColour());
    const QRect page = contentsRect();
    QPointF at(page.left(), page.top() + kMargin);
    for (const Line& line : laidOut_) {
        // Drawing is limited to lines that reach into `within`; a neighbouring line crossing a
        // refilled band is drawn again, clipped to it.
        if (within.intersects(line.bounds.translated(at).toAlignedRect())) {
            if (line.layout)
                line.layout->draw(&p, at);
            else
                p.drawGlyphRun(at, line.glyphs);
        }
        at.ry() += line.bounds.bottom();
    }
}

const QImage& ReadingPicture::image()
{
    followFont();
    // Nothing to redraw only when no line is stale and size and palette match.
    const bool stale = std::find(stale_.begin(), stale_.end(), true) != stale_.end();
    const QPalette& palette = stamp_->palette();
    if (!stale && picture_.size() == stamp_->size() && picturePalette_ == palette)
        return picture_;
    const QImage& empty = emptyBox();
    // A line's band holds its glyphs alone only where the lines start on
    // whole rows; the clip the lines share and where they start must not
    // have changed either.
    std::vector<qreal> tops;
    for (const QRectF& r : lineRects())
        tops.push_back(r.top());
    bool whole = picture_.size() != empty.size() || picturePalette_ != palette ||
        pictureClip_ != textClip() || pictureTops_ != tops;
    for (const qreal top : tops)
        whole = whole || top != std::floor(top);
    pictureClip_ = textClip();
    pictureTops_ = std::move(tops);
    picturePalette_ = palette;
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
            // Clipping is turned off because drawLines left the previous band's clip. Source mode
            // then replaces the band's pixels instead of blending over the old glyphs.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(b.topLeft(), empty, b);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            drawLines(p, b);
        }
    }
    // Every band now shows its line's current text.
    stale_.assign(stale_.size(), false);
    return picture_;
}

void ReadingPicture::layOutAll()
{
    for (std::size_t i = 0; i < lines_.size(); ++i)
        layOut(i);
    // A new layout can move every glyph, so every band is redrawn.
    stale_.assign(lines_.size(), true);
}

}  // namespace ign::ui
