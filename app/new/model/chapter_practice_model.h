#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "new/enums/wrong_tab_index.h"
#include "utils/article_paragraphs.h"

// The state of chapter practice: the paper set on show, the paper's four parts and the
// learner's score of it. Fields in declaration order.
struct ChapterPracticeModel {
    double avgScore = 0;
    int testCount = 0;
    int currentChapterIndex = 0;
    int chapterCount = 0;
    bool isChapterLocked = true;
    DyeWordPinList dyeWordPins;
    std::vector<LineContentEntity> wordLine;
    DyeWordPinList dyeTermPins;
    std::vector<LineContentEntity> termLine;
    WrongTabIndex currentWrongTabIndex = WrongTabIndex::others;
    ArticleParagraphs paragraph;
    QStringList article24Items;
    QStringList topic;
    // Province pinyin of a regional set; empty for the default set.
    QString region;
    int version = 0;
    // The regional set's file; empty for the default set.
    QString currentRegionXmlUrl;
    // The chosen set offers no paper.
    bool loadError = false;
};
