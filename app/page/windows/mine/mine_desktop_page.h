#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "page/windows/mine/mine_comment_card.h"
#include "page/windows/mine/widget/mine_message_card.h"

class MineDesktopProvider;
class MineCardSlot;
struct MinePersonSources;
class QHBoxLayout;
struct ShellServices;

// The personal centre: the learner's figures, the score, tone, pronunciation and task cards,
// the last basic-course training records, the teacher comments and the points. Every opening
// reloads all of it; each card with a load of its own shows its state and retries alone.
class MineDesktopPageState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    // The voice comments play on `commentAudio`, the application's when none.
    explicit MineDesktopPageState(const ShellServices& services,
                                  GlobalAudioDesktopManager* commentAudio = nullptr,
                                  QWidget* parent = nullptr);
    ~MineDesktopPageState() override;

    MineMessageCard* messageCard() const { return messages_; }
    // The index of the comment whose voice comment is marked as playing.
    const std::shared_ptr<CommentPlayingIndexNotifier>& playingIndex() const { return playing_; }

    // The figures' sources as the holders have them now.
    static MinePersonSources personSources();

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    void layoutFrame() override;

private:
    void rebuild();

    const ShellServices& services_;
    MineDesktopProvider& provider_;
    std::shared_ptr<CommentPlayingIndexNotifier> playing_;
    GlobalAudioDesktopManager* commentAudio_;
    int64_t mineListener_ = 0;
    int64_t homeListener_ = 0;
    int64_t examListener_ = 0;
    int64_t recordListener_ = 0;
    QPointer<MineCardSlot> person_;
    QPointer<MineCardSlot> scoreCurve_;
    QPointer<MineCardSlot> tones_;
    QPointer<MineCardSlot> pronunciation_;
    QPointer<MineCardSlot> tasks_;
    QPointer<MineCardSlot> records_;
    QPointer<MineCardSlot> points_;
    QPointer<MineMessageCard> messages_;
};

// The page of the route "/mine".
class MineDesktopPage : public QWidget {
    Q_OBJECT
public:
    explicit MineDesktopPage(const ShellServices& services,
                             GlobalAudioDesktopManager* commentAudio = nullptr,
                             QWidget* parent = nullptr);

    MineDesktopPageState* state() const { return state_; }

private:
    MineDesktopPageState* state_;
};
