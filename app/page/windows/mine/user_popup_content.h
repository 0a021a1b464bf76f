#pragma once

#include <functional>
#include <memory>

#include "entity/task_detail_entity.h"
#include "lib_base/widgets/decorated_box.h"
#include "page/windows/mine/mine_comment_card.h"

class GlobalAudioDesktopManager;
class TaskSet;

// A teacher's comment as a popup shows it: the comment card on a small white card. A new popup
// starts with nothing playing.
class _UserPopupContent : public DecoratedBox {
    Q_OBJECT
public:
    // `beforePlay` runs each time the learner starts the voice comment, before it is marked
    // playing: the screen under the popup silences its own players there. `audioEngine`: the
    // shared engine the voice comment plays on; the application's when none. The voice
    // comment's player starts its work in `tasks`.
    _UserPopupContent(TaskSet& tasks, TaskDetailComment comment,
                      std::function<void()> beforePlay = {}, QWidget* parent = nullptr,
                      GlobalAudioDesktopManager* audioEngine = nullptr);

    // Run whenever the learner starts the voice comment: `beforePlay`, then marks the comment
    // playing (0) or, when it was, not playing.
    void desktopMessageAudioPlayerStateControl();

    const CommentPlayingIndexNotifier& commentAudio() const { return *commentAudio_; }
    MineCommentCard* card() const { return card_; }

private:
    std::function<void()> beforePlay_;
    std::shared_ptr<CommentPlayingIndexNotifier> commentAudio_;
    MineCommentCard* card_ = nullptr;
};
