/*
 * Keeps a weak hold on the player, so a pause from elsewhere runs as an application task and does
 * nothing once that player has been destroyed.
 */
#include "page/windows/practice/page/compare_course/desktop_compare_video_key.h"

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "widget/video_player/desktop_video_players.h"

void CompareVideoKey::hold(CompareVideoDesktopPlayer* player) {
    held_ = player;
}

CompareVideoDesktopPlayer* CompareVideoKey::currentPlayer() const {
    return held_.data();
}

void CompareVideoKey::pause() {
    if (held_) {
        appContext().tasks().start(held_->controller().pause());
    }
}

CompareVideoKey& desktopCompareVideoKey() {
    return appContext().state<CompareVideoKey>();
}
