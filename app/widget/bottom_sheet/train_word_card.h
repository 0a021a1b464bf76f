#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QStringList>

#include "framework/rx.h"
#include "lib_base/controls_services.h"
#include "lib_base/widgets/decorated_box.h"

class AudioService;
class BorderTextView;
class PinyinSpeakerView;
class QHBoxLayout;
class TaskSet;

// The colour of a character by its mark: red when the mark holds a "2", else orange when it
// holds a "1", else the dark ink.
QColor trainWordMarkColor(const QString& mark);

// What a training word card shows.
struct TrainWordCardFields {
    QString word;
    QString showPinyin;  // the main reading, tone changes applied
    QStringList otherPinyins;
    std::optional<std::vector<QColor>> textColors;  // one per character
    qreal mainCellWidth = 70;
    // The basic card spaces the other readings 16 apart with 20 between lines; the intensive
    // card puts 16 to the right of each.
    bool spacedOtherReadings = true;
    bool collected = false;
    // The close icon's action.
    std::function<void()> close;
};

// The twin training word cards' common view: the collect chip and the close icon, the main
// pinyin over its characters in writing-book grids and, for a polyphone, its other readings.
// A tap on a pinyin plays its standard reading on the process-wide audio service, which the
// card disposes of when it goes.
class TrainWordCard : public DecoratedBox {
    Q_OBJECT
public:
    ~TrainWordCard() override;

    // The standard reading of a comma-separated pinyin on the content host: the numbered
    // syllables joined, ".mp3". Empty when they do not make a plain file name.
    static QString correctAudioUrl(const QString& pinyin);
    // The note under the other readings, from the training configuration.
    static QString getBottomTips();

    // Loads the reading of `pinyin`, which replaces whatever the service was playing.
    QCoro::Task<> playCorrectAudio(QString pinyin);
    // The collect chip's tap, given the flag's value at the tap.
    virtual QCoro::Task<> changeCollect(bool collected) = 0;

    bool collected() const { return collect_.value(); }
    QWidget* collectChip() const { return collectChip_; }
    QWidget* closeButton() const { return closeButton_; }
    PinyinSpeakerView* mainPinyin() const { return mainPinyin_; }
    BorderTextView* characters() const { return characters_; }
    // The "其他发音" block; none without other readings.
    QWidget* otherReadingsBlock() const { return otherReadings_; }
    const QList<PinyinSpeakerView*>& otherReadingViews() const { return otherReadingViews_; }

protected:
    TrainWordCard(TrainWordCardFields fields, const ControlsServices& services, AudioService& audio,
                  QWidget* parent);

    void setCollected(bool collected) { collect_.set(collected); }

    ControlsServices services_;

private:
    QWidget* buildOtherPy();
    void rebuildCollectChip();
    PinyinSpeakerView* speaker(const QString& pinyin, qreal cellWidth,
                               std::optional<std::vector<QColor>> colors);

    TrainWordCardFields fields_;
    AudioService& audio_;
    Rx<bool> collect_;
    QHBoxLayout* header_ = nullptr;
    QWidget* collectChip_ = nullptr;
    QWidget* closeButton_ = nullptr;
    PinyinSpeakerView* mainPinyin_ = nullptr;
    BorderTextView* characters_ = nullptr;
    QWidget* otherReadings_ = nullptr;
    QList<PinyinSpeakerView*> otherReadingViews_;
};

// Shows `card` (owned from here on) under `tag`, centred with its animation; a click outside
// does not close it. When it closes, a toggled collect (`hasChanges`) starts the word store's
// re-reading and upload in `tasks` without waiting for it; then `onDismiss` runs, when given.
void showTrainWordCard(TaskSet& tasks, TrainWordCard* card, const QString& tag,
                       std::function<bool()> hasChanges, std::function<void()> onDismiss);
