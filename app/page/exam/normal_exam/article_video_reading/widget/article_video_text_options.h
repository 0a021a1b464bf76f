#pragma once

#include <cstdint>

#include "page/exam/normal_exam/article_reading/article_reading_provider.h"

// The pinyin flag and the text size of the follow-reading views: the word-list settings for a
// word list (text type 1), the article settings for anything else.
namespace article_video_text {

inline bool showPy(const ArticleReadingModel& state, int64_t textType) {
    return textType == 1 ? state.isShowPyWordWord : state.isShowPyArticle;
}

inline FontStyleType fontStyle(const ArticleReadingModel& state, int64_t textType) {
    return textType == 1 ? state.fontStyleTypeWordWord : state.fontStyleTypeArticle;
}

// Whether a change of state changes either of the two.
inline bool changed(const ArticleReadingModel& previous, const ArticleReadingModel& next) {
    return previous.isShowPyArticle != next.isShowPyArticle ||
           previous.isShowPyWordWord != next.isShowPyWordWord ||
           previous.fontStyleTypeArticle != next.fontStyleTypeArticle ||
           previous.fontStyleTypeWordWord != next.fontStyleTypeWordWord;
}

}  // namespace article_video_text
