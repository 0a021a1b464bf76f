#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "page/sentence_800/practice_result/result_sentence_item.h"

class CustomText;
class ImageItem;
class SentenceBubbleTooltip;
class SentenceDisplay;
class TaskSet;

// A card's play button: the icon and the label in a row. Enabled, a tap runs the action through
// the guarded click; disabled, it takes no taps. A tip shows in the bubble on hover.
class _ActionButton : public QWidget {
    Q_OBJECT
public:
    _ActionButton(const QString& icon, const QString& label, bool enabled, const QString& tip,
                  std::function<void()> onTap, QWidget* parent = nullptr);
    bool isActionEnabled() const { return enabled_; }
    QString icon() const;
    // The guarded tap area; none when disabled.
    QWidget* tapArea() const { return tapArea_; }
    // None without a tip.
    SentenceBubbleTooltip* tooltip() const { return tooltip_; }

private:
    bool enabled_;
    ImageItem* icon_;
    QWidget* tapArea_ = nullptr;
    SentenceBubbleTooltip* tooltip_ = nullptr;
};

// One sentence of the review: its status and score, the favourite chip, the sentence with its
// pinyin and character colours, and the teacher's and the learner's recordings.
class ResultSentenceCard : public QWidget {
    Q_OBJECT
public:
    // `tasks` owns the card's plays.
    ResultSentenceCard(TaskSet& tasks, ResultSentenceItem item,
                       std::function<void(const ResultSentenceItem&)> onFavorite,
                       QWidget* parent = nullptr);

    const ResultSentenceItem& item() const { return item_; }
    // None for a sentence mastered without reading.
    QWidget* scorePill() const { return scorePill_; }
    QString statusText() const;
    QWidget* favoriteChip() const { return favoriteChip_; }
    QString favoriteText() const;
    SentenceDisplay* sentenceDisplay() const { return display_; }
    _ActionButton* standardButton() const { return standardButton_; }
    _ActionButton* myAudioButton() const { return myAudioButton_; }

    // The teacher's recording of a sentence on the content host; none without a number.
    static std::optional<QString> standardAudioUrl(const QString& sentenceNumber);

private:
    void _playStandardAudio();
    void _playMyAudio();

    TaskSet& tasks_;
    ResultSentenceItem item_;
    QWidget* scorePill_ = nullptr;
    CustomText* status_ = nullptr;
    QWidget* favoriteChip_ = nullptr;
    CustomText* favoriteText_ = nullptr;
    SentenceDisplay* display_ = nullptr;
    _ActionButton* standardButton_ = nullptr;
    _ActionButton* myAudioButton_ = nullptr;
};
