#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/train_status.h"
#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"

// The values `copyWith` replaces; an absent one keeps the current value.
struct IntensiveTrainTestModelChanges {
    std::optional<bool> training;
    std::optional<TrainStatus> currentTrainStatus;
    std::optional<bool> playMyAudio;
    std::optional<QStringList> dyeList;
    std::optional<QString> myAudioUrl;
    std::optional<QString> trainErrorMessage;
};

// The state of the one intensive run of the process. A copy shares with its origin the word
// queue, the recordings, the characters, the marks and the paper, so a change made in place on
// one of them is a change for both. Fields in declaration order.
struct IntensiveTrainTestModel {
    using Words = std::vector<TestWord>;
    using CharLists = std::vector<std::vector<TestChar>>;

    IntensiveTrainTestModel();

    IntensiveTrainTestModel copyWith(IntensiveTrainTestModelChanges changes = {}) const;

    std::optional<int64_t> taskId;
    // False while the run is paused.
    bool training = true;
    TrainStatus currentTrainStatus = TrainStatus::playingSampleAudio;
    QString refText;
    bool playMyAudio = false;
    int currentWordIndex = 0;
    bool autoPlay = true;
    bool vsResult = true;
    double resultShowTime = 4.0;  // seconds; the pages' only
    std::shared_ptr<Words> wordsList = std::make_shared<Words>();
    // One code per character of the current word: initial, final and tone digits.
    QStringList dyeList;
    QString myAudioUrl;
    QString trainErrorMessage;
    // One recording per mark of dyeWordPinList.
    std::shared_ptr<QStringList> allAudioUrls = std::make_shared<QStringList>();
    std::shared_ptr<CharLists> allTestChars = std::make_shared<CharLists>();
    std::shared_ptr<DyeWordPinList> dyeWordPinList = std::make_shared<DyeWordPinList>();
    // Null only while nobody is logged in (a paper belongs to its learner).
    std::shared_ptr<TrainAiPaper> trainAiPaper;

    // The word at `currentWordIndex`, kept inside the queue; an empty word without words.
    TestWord currentWord() const;
};

// A new paper of the logged-in learner; none while nobody is logged in.
std::shared_ptr<TrainAiPaper> newIntensiveTrainPaper();
