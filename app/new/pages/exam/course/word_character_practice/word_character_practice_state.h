#pragma once

#include <chrono>
#include <utility>
#include <vector>

#include <QMap>
#include <QString>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "framework/rx.h"
#include "lib_base/swiper/card_swiper.h"
#include "new/controller/audio_play_and_recording_controller.h"
#include "new/model/get_course_model.h"
#include "utils/text_util.h"

// The state of a prone-word video's word and character practice. The sections are the keys of
// `resultMap` in their order; the n-th section is the n-th value of `testString` and key n of
// `durationMap`, `articleLines` and `mergedFilePath`.
struct WordCharacterPracticeState {
    using Span = std::pair<std::chrono::milliseconds, std::chrono::milliseconds>;

    // The video's position, the registry tag.
    int index = 0;
    GetCourseDataCourseChapterListCourseContents content;
    CardSwiperController pageController;
    // Section key -> its words, each [characters, pinyin].
    TimedTextMap resultString;
    // Section key -> the engine's reference text.
    std::vector<std::pair<QString, QString>> testString;
    // Section key -> one unmarked pin per word.
    std::vector<std::pair<QString, DyeWordPinList>> resultMap;
    // Section position -> where it starts and ends in the video.
    QMap<int, Span> durationMap;
    Rx<int> pageIndex{0};
    // The mark legend shows.
    Rx<bool> showTip{false};
    // Section position -> its marked lines, once evaluated.
    QMap<int, std::vector<LineContentEntity>> articleLines;
    AudioPlayAndRecordingController controller;
    // Section position -> the learner's recording.
    QMap<int, QString> mergedFilePath;
};
