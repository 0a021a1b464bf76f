#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/score_log.h"
#include "new/enums/wrong_tab_index.h"

// The mock-exam entry's state: the paper sources and their counts, the loaded paper and its
// content, the lock, the learner's scores and the connection flag. Fields in declaration order.
struct MachineExamModel {
    bool isLoading = false;
    bool loadError = false;
    double avgScore = 0;
    int testCount = 0;
    // 0 default papers, 1 regional papers, 2 organisation papers.
    int paperType = 0;
    int defaultChapterCount = 0;
    int regionChapterCount = 0;
    int duXueChapterCount = 0;
    QString cachedRegion;
    // 2000 while a regional paper is loaded.
    int currentChapterIndex = 2000;
    // "hunan-3" for the third paper of Hunan; empty for the other sources.
    QString regionTestIndex;
    QString defaultXmlUrl;
    int testMachineVersion = 19;
    bool isDuXuePaper = false;
    std::optional<int> taskPaperIndex;
    WrongTabIndex currentWrongTabIndex = WrongTabIndex::others;
    bool isRandomExam = true;
    std::optional<bool> isWifiConnected;
    bool isTestStarted = false;
    // The exam room runs; written in place.
    bool isInRealModeExam = false;
    DyeWordPinList dyeWordPins;
    std::vector<LineContentEntity> wordLine;
    QString testWordString;
    DyeWordPinList dyeTermPins;
    std::vector<LineContentEntity> termLine;
    QString testTermString;
    QString articleTitle;
    DyeWordPinList dyeArticlePins;
    QString article;
    QString testingArticle;
    QString showedArticle;
    QStringList article24Items;
    QStringList topic;
    double machineExamScore = 0;
    int machineExamCount = 0;
    // The calculation log of the running test: empty when the state is made, shared by every
    // copy of the state and written in place, emptied when a test starts.
    std::shared_ptr<std::vector<ScoreLog>> scoreLogs = std::make_shared<std::vector<ScoreLog>>();
    QStringList titleRegion;
};
