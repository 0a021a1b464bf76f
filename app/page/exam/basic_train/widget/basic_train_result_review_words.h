#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "entity/train_ai_paper.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/swiper/card_swiper.h"
#include "page/exam/basic_train/widget/basic_train_result_word_sections.h"
#include "widget/audio_player/mic_audio_player.h"

// The review of every group with its pager, the standard reading and the own recording. Only
// the group shown is built; its players are bound to the group's player keys.
class BasicTrainResultReviewWords : public BasicTrainResultWordSection {
    Q_OBJECT
public:
    BasicTrainResultReviewWords(TrainAiPaper paper, bool desktop, const TermServices& terms,
                                QWidget* parent = nullptr,
                                MediaEnvironment environment = MediaEnvironment::system());
    ~BasicTrainResultReviewWords() override;

    // The group shown, from 0.
    int currentGroup() const { return current_; }
    int groupCount() const;
    // The pager's buttons: on the desktop a move past either end shows a toast.
    void showPrevious();
    void showNext();
    MicAudioPlayer* standardPlayer() const { return standardPlayer_; }
    MicAudioPlayer* ownPlayer() const { return ownPlayer_; }

protected:
    void build() override;

private:
    void moveTo(int group);
    QWidget* buildGroup(int group);
    QWidget* buildPager(int group, int count);
    QWidget* buildPlayers(int group);
    void bindStandardPlayer(int group);
    void fitPagerHeight();
    std::function<void()> playerTap(int keyIndex, std::shared_ptr<QPointer<MicAudioPlayer>> player);

    MediaEnvironment environment_;
    int current_ = 0;
    QPointer<CardSwiper> pages_;
    QPointer<MicAudioPlayer> standardPlayer_;
    QPointer<MicAudioPlayer> ownPlayer_;
    int64_t audioListener_ = 0;
};
