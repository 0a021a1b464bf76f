#pragma once

#include <functional>
#include <vector>

#include <QString>
#include <QStringList>
#include <QWidget>

#include "base/base_micro_meter.h"
#include "entity/line_content_entity.h"

class BaseLoadingAnimation;
class FrameSeparateWidget;
class MediaScheduler;

// The exam room's small loading mark: three frames in turn, 150 ms each, repeating.
class RealModeExamLoadingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 150;

    explicit RealModeExamLoadingView(QWidget* parent = nullptr);

    static QStringList frames();
    BaseLoadingAnimation* animation() const { return animation_; }

private:
    BaseLoadingAnimation* animation_;
};

// One line of text drawn smaller until it fits its width, down to a least size that still
// reads; past that the text after its last tab ends in an ellipsis. Its tabs are narrow stops.
class RealModeShrinkingText : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kLeastDesignSize = 11;

    RealModeShrinkingText(QString text, qreal designSize, QWidget* parent = nullptr);

    QString text() const { return text_; }
    // The pixel size the text is drawn at in the current width.
    int fittedPixelSize() const;
    // The text as drawn in the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fontOfSize(int pixelSize) const;
    qreal tabStop(int pixelSize) const;
    qreal widthAt(int pixelSize) const;

    QString text_;
    int fullPixelSize_;
    int leastPixelSize_;
};

// The header of a card on the exam room's side column: an icon and a title.
QWidget* realModeCardHeader(const QString& icon, const QString& title);

// The examinee card: the photo, the learner's name and the ticket number. The name line stops
// short of the card's top right corner, over which the room's instruction button floats.
QWidget* realModeExamineeCard(const QString& userName, const QString& ticket);

// The volume card: the upright meter (or an empty box of its size while `showMeter` is false)
// with its three level labels; `onLevel` hears every level the meter reads.
QWidget* realModeVolumeCard(bool showMeter, BaseMicroMeter::VolumeQuery volume,
                            std::function<void(double)> onLevel, MediaScheduler& scheduler);

// The character or word grid of parts 1 and 2: bordered cells in `columns` columns without
// pinyin, every other row banded, built in a later turn than the page around it.
FrameSeparateWidget* realModeWordGrid(std::vector<LineContentEntity> lines, int columns);
