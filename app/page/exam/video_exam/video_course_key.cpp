/*
 * Keeps one weak pointer to a player in the application's state; currentPlayer() returns null once
 * that player is destroyed.
 */
#include "page/exam/video_exam/video_course_key.h"

#include "framework/app_context.h"
#include "widget/video_player/ohos_video_player.h"

void VideoCourseKey::hold(OhosVideoPlayer* player) {
    held_ = player;
}

OhosVideoPlayer* VideoCourseKey::currentPlayer() const {
    return held_.data();
}

VideoCourseKey& videoCourseKey() {
    return appContext().state<VideoCourseKey>();
}
