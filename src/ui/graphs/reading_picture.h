// The pixels of the small box that reads speed and angle off a graph: a
// sunken text box with two lines in it, as a multi-line text box shows them.
// It changes with every move of a drag, and a text document laid out anew
// each time cost more than the graph's redraw, so only a line whose text
// changed is laid out and drawn again, into a picture of the whole box that
// whoever shows the box copies.
#pragma once

#include <memory>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGlyphRun>
#include <QImage>
#include <QPalette>
#include <QRawFont>
#include <QString>

class QPainter;
class QTextLayout;

namespace ign::ui {

class ReadingPicture {
public:
    // The box takes the font, the style and the colours of `host`, the
    // widget it lies on, as a child widget would.
    ReadingPicture(QWidget& host, const QString& text);
    ~ReadingPicture();
    ReadingPicture(const ReadingPicture&) = delete;
    ReadingPicture& operator=(const ReadingPicture&) = delete;

    // Lines end at '\n'; a final one opens an empty line. False when the
    // text was already shown.
    bool setPlainText(const QString& text);
    QString toPlainText() const { return text_; }
    QColor textColour() const { return stamp_->palette().color(QPalette::Text); }
    bool setTextColour(const QColor& colour);

    QFont font() const { return stamp_->font(); }
    QSize size() const { return stamp_->size(); }
    void resize(QSize size);
    int frameWidth() const { return stamp_->frameWidth(); }
    // The page inside the frame.
    QRect contentsRect() const { return stamp_->contentsRect(); }

    // Space a text box leaves between its frame and its lines.
    static constexpr int kMargin = 4;
    // Where the lines are drawn inside the box, one rectangle each.
    std::vector<QRectF> lineRects() const;

    // The whole box, brought up to date: the lines whose text changed drawn
    // again, or all of it when the size or the colours changed.
    const QImage& image();

private:
    // A child of the host never shown: it takes the host's font and
    // colours, holds the size, and draws the frame a text box has in the
    // host's style.
    class Stamp : public QFrame {
    public:
        explicit Stamp(QWidget* host);
        using QFrame::drawFrame;
    };
    // A line laid out once, and kept with its glyphs for every paint: set
    // from the table of a reading's characters where it can be, or else by
    // the text layout.
    struct Line {
        std::unique_ptr<QTextLayout> layout;
        QGlyphRun glyphs;
        QRectF bounds;
        qreal width = 0;
        bool laid = false;
    };
    // The glyph of each character a reading is written with and the room it
    // takes, shaped once for the font; usable only where the font sets every
    // pair of them as the two alone (no kerning, no ligature), which it
    // checks.
    struct ReadingGlyphs {
        QRawFont font;
        QString characters;
        std::vector<quint32> index;
        std::vector<qreal> advance;
        QPointF first;
        QRectF bounds;
        int lineWidth = -1;
        bool usable = false;
    };
    // Lays the lines out again once the host's font has changed.
    void followFont();
    void prepareGlyphs(int lineWidth);
    bool setFromGlyphs(const QString& text, Line& line) const;
    void layOut(std::size_t line);
    void layOutAll();
    // The rows a line owns in the picture: from its top to the next line's,
    // the first from the page's top and the last to its bottom.
    QRect band(std::size_t line) const;
    // Where the lines may show: lines longer than the page stop one pixel
    // past its margin, as the text box clips them.
    QRect textClip() const;
    void drawLines(QPainter& p, const QRect& within) const;
    // The frame and the empty page, drawn again only when the size or the
    // palette (but for the text colour) changes.
    const QImage& emptyBox();

    Stamp* stamp_;  // owned by the host
    QFont laidFont_;
    QString text_;
    std::vector<QString> lines_;
    std::vector<Line> laidOut_;
    ReadingGlyphs readingGlyphs_;
    QImage empty_;
    QPalette emptyPalette_;
    QImage picture_;
    QPalette picturePalette_;
    QRect pictureClip_;
    std::vector<qreal> pictureTops_;
    // Lines whose band no longer shows their text; all of them after a
    // change of layout.
    std::vector<bool> stale_;
};

}  // namespace ign::ui
