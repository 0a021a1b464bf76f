#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QString>
#include <QWidget>

#include "database/train_types.h"
#include "entity/ai_paper.h"
#include "entity/train_ai_paper.h"
#include "framework/state_notifier.h"

class CustomText;
class DesktopMessageAudioPlayer1;
class GlobalAudioDesktopManager;
class TaskSet;

// The index of the card of a list whose voice comment plays; none while none does. One
// notifier is shared by all cards of a list, which owns it.
using CommentPlayingIndexNotifier = StateNotifier<std::optional<int>>;

// One teacher comment: title, text, when and by whom, the voice comment when there is one and,
// when the comment refers to a piece of work, a line naming it that opens its result page.
class MineCommentCard : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString adminName;
        // Empty without a voice comment.
        QString commentAudio;
        QString commentPosition;
        // -1 when the comment refers to nothing.
        int commentPositionType = -1;
        QString commentContent;
        QString commentTitle;
        // Milliseconds, or seconds when it has 10 digits or fewer.
        int64_t createTime = 0;
        // The card's place in its list.
        int index = 0;
        std::shared_ptr<CommentPlayingIndexNotifier> playingIndex;
        // Run when the learner starts this card's voice comment.
        std::function<void()> onPlay;
        // The mock exam, the article test and the word training the comment refers to.
        std::optional<AiPaper> score;
        std::optional<AiPaper> bcscore;
        std::optional<TrainAiPaper> wordsScore;
        bool needDecoration = true;
        // The shared audio engine the voice comment plays on; the application's when none.
        GlobalAudioDesktopManager* audioEngine = nullptr;
    };

    // The voice comment's player starts its work in `tasks`.
    MineCommentCard(TaskSet& tasks, Fields fields, QWidget* parent = nullptr);
    ~MineCommentCard() override;

    // The only input that may change after the card is built.
    void setScore(std::optional<AiPaper> score);

    // The result page a tap on the reference line opens: the mock exam before the article
    // test; none without either.
    static std::optional<std::pair<TestResultType, AiPaper>> referencedRecord(
        const std::optional<AiPaper>& score, const std::optional<AiPaper>& bcscore);
    // Opens the result page of the referenced work, if any.
    void openReference() const;

    CustomText* titleText() const { return title_; }
    CustomText* contentText() const { return content_; }
    CustomText* timeText() const { return time_; }
    CustomText* adminText() const { return admin_; }
    // None without a voice comment.
    DesktopMessageAudioPlayer1* audioPlayer() const { return player_; }
    // None when the comment refers to nothing.
    QWidget* referenceLine() const { return reference_; }
    // None when the comment refers to a word training.
    QWidget* referenceArrow() const { return arrow_; }

private:
    QWidget* buildAudioBar();
    QWidget* buildReferenceLine();

    TaskSet& tasks_;
    Fields fields_;
    CustomText* title_ = nullptr;
    CustomText* content_ = nullptr;
    CustomText* time_ = nullptr;
    CustomText* admin_ = nullptr;
    DesktopMessageAudioPlayer1* player_ = nullptr;
    QWidget* reference_ = nullptr;
    QWidget* arrow_ = nullptr;
    int64_t playingListener_ = 0;
};
