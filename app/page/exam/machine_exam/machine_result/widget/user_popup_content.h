#pragma once

#include <memory>

#include "entity/task_detail_entity.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/windows/mine/mine_comment_card.h"

class GlobalAudioDesktopManager;

// The teacher's comment on a mock exam as the result page's popup shows it: the comment card on
// a small white card, its voice comment pausing the analysis page's recordings. A new popup
// starts with nothing playing.
class _UserPopupContent : public DecoratedBox {
    Q_OBJECT
public:
    // `audioEngine`: the shared engine the voice comment plays on; the application's when none.
    explicit _UserPopupContent(TaskDetailComment comment, QWidget* parent = nullptr,
                               GlobalAudioDesktopManager* audioEngine = nullptr);

    // Run whenever the learner starts the voice comment: pauses every recording of the open
    // analysis page, then marks the comment playing (0) or, when it was, not playing.
    void desktopMessageAudioPlayerStateControl();

    const CommentPlayingIndexNotifier& commentAudio() const { return *commentAudio_; }
    MineCommentCard* card() const { return card_; }

private:
    std::shared_ptr<CommentPlayingIndexNotifier> commentAudio_;
    MineCommentCard* card_ = nullptr;
};
