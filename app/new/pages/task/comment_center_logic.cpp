/*
 * Opens the result behind a comment and pauses other rows' audio when a row is clicked. Rows
 * register their players by index through bindPlayer, and clickPlayer goes through that map.
 */
#include "new/pages/task/comment_center_logic.h"

#include <QVariantMap>

#include "entity/ai_paper.h"
#include "framework/task_set.h"
#include "new/component/audio_player/audio_player_logic.h"
#include "new/pages/mine/record/record_result_opener.h"
#include "page/windows/shell_services.h"

CommentCenterLogic::CommentCenterLogic(const ShellServices& services,
                                       std::shared_ptr<CommentCenterState> state,
                                       QVHttpManager& http)
    : BaseRefreshLoadController(services.tasks, http),
      database_(services.database),
      state_(std::move(state)) {}

// A position type of -1 means there is no position to show.
bool CommentCenterLogic::showsPosition(const ZelTestDuxueCommentsData& comment) {
    return comment.commentPositionType != -1;
}

// Any one of the three scores is enough.
bool CommentCenterLogic::hasAttempt(const ZelTestDuxueCommentsData& comment) {
    return comment.score || comment.wordsScore || comment.bcscore;
}

void CommentCenterLogic::goToDetails(const ZelTestDuxueCommentsData& comment) {
    // Copied into the callback as a plain bool, so the callback does not depend on the comment
    // still existing.
    const bool proposition = comment.commentPosition.contains(kPropositionPosition);
    openRecordResult(
        database_, comment.bcscore, comment.wordsScore, comment.score,
        [proposition](const AiPaper& paper) -> std::optional<QVariantMap> {
            if (!proposition) {
                return std::nullopt;
            }
            return QVariantMap{{QStringLiteral("aiPaper"), QVariant::fromValue(paper)}};
        });
}

void CommentCenterLogic::bindPlayer(std::size_t index, std::weak_ptr<AudioPlayerLogic> player) {
    // Held weakly, so the map keeps no player alive; binding an index again replaces its player.
    players_[index] = std::move(player);
}

void CommentCenterLogic::clickPlayer(std::size_t index) {
    for (const auto& [row, bound] : players_) {
        const std::shared_ptr<AudioPlayerLogic> player = bound.lock();
        // With rows 0 and 2 playing, a click on 2 pauses only row 0. The clicked row itself is
        // left untouched.
        if (row == index || !player || player->playerState() != AudioPlayerState::playing) {
            continue;
        }
        tasks().start(player->audioPlayerController().pauseAudio());
    }
}
