#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include "lib_base/widgets/decorated_box.h"

class QPainter;

// The writing-book grids of the training word cards. Sizes are given in design units; the
// accessors answer in logical pixels.

// The colour at `position` when the list has one there; `fallback` otherwise (no list, an empty
// one or one too short).
QColor resolveTextColor(const std::optional<std::vector<QColor>>& colors, int position,
                        const QColor& fallback);

// The dashed cross through a character cell: one dashed line across its middle, one down it.
class _DashCrossPainter {
public:
    explicit _DashCrossPainter(qreal lineWidth) : lineWidth_(lineWidth) {}

    // The dashes from `start` to `end`: as many periods as whole tens in its length, the first
    // half of each drawn; none for a line shorter than 10.
    static std::vector<QLineF> dashes(QPointF start, QPointF end);
    // Both arms on a cell of `size`.
    std::vector<QLineF> dashes(QSizeF size) const;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const _DashCrossPainter& oldDelegate) const {
        return oldDelegate.lineWidth_ != lineWidth_;
    }
    qreal lineWidth() const { return lineWidth_; }

private:
    qreal lineWidth_;
};

// The four guide lines of a pinyin grid across an area, the lowest one 3 below its bottom edge.
class _LinePainter {
public:
    static std::vector<qreal> lineYs(QSizeF size);
    void paint(QPainter& painter, QSizeF size) const;
    // Holds nothing that changes: only a painter of another kind repaints.
    bool shouldRepaint(const _LinePainter&) const { return false; }
};

// A word in square cells with a dashed cross, one cell per character, adjacent borders
// touching; the outer corners of the row are rounded.
class BorderTextView : public QWidget {
    Q_OBJECT
public:
    BorderTextView(QString text, qreal cellSize, qreal cornerRadius, qreal lineWidth,
                   std::optional<std::vector<QColor>> textColors, qreal fontSize,
                   QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    int cellCount() const { return static_cast<int>(text_.size()); }
    QRectF cellRect(int index) const;
    BorderRadius cellCorners(int index) const;
    QColor textColorAt(int index) const;
    _DashCrossPainter crossPainter() const { return _DashCrossPainter(lineWidth_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    qreal cellSize_;
    qreal cornerRadius_;
    qreal lineWidth_;
    std::optional<std::vector<QColor>> textColors_;
    qreal fontSize_;
};

// A pinyin on the four guide lines with a speaker icon; a tap anywhere on it calls `onTap`.
// One syllable stands as one text beside the icon; several stand in cells of `cellWidth` each,
// the icon overhanging the row's right edge.
class PinyinSpeakerView : public QWidget {
    Q_OBJECT
public:
    PinyinSpeakerView(QString pinyin, qreal fontSize, std::optional<std::vector<QColor>> textColors,
                      qreal iconSize, qreal cellWidth, std::function<void()> onTap,
                      QWidget* parent = nullptr);

    const QString& pinyin() const { return pinyin_; }
    QStringList syllables() const { return pinyin_.split(u','); }
    bool inCells() const { return syllables().size() >= 2; }
    QColor textColorAt(int index) const;
    // The padded row the guide lines are drawn over.
    QRectF rowRect() const;
    // Where syllable `index` stands: its cell, or the whole text of a single syllable.
    QRectF syllableRect(int index) const;
    QRectF iconRect() const;
    // Whether the speaker is drawn from its picture rather than the fallback symbol.
    bool hasIconPicture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QFont textFont() const;
    qreal textWidth(const QString& text) const;
    qreal padX() const;
    qreal padY() const;
    // Kept free on both sides of a row of cells, so that the overhanging icon is not cut and
    // the row stays where a layout centres the view.
    qreal overhang() const;
    void paintIcon(QPainter& painter) const;

    QString pinyin_;
    qreal fontSize_;
    std::optional<std::vector<QColor>> textColors_;
    qreal iconSize_;
    qreal cellWidth_;
    std::function<void()> onTap_;
    bool pressed_ = false;
};
