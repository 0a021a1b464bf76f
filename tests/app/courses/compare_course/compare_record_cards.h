#pragma once

#include <algorithm>

#include <QList>

#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/practice/page/compare_course/compare_course_record_desk_top_page.h"

// The record cards of the compare course's records page, in grid order.
inline QList<ScoreCardItem*> recordCardsOf(const CompareCourseRecordDeskTopPage* page) {
    QList<ScoreCardItem*> cards = page->findChildren<ScoreCardItem*>();
    std::sort(cards.begin(), cards.end(), [](const ScoreCardItem* a, const ScoreCardItem* b) {
        return a->index() < b->index();
    });
    return cards;
}
