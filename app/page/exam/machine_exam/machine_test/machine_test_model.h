#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "generated/json/base/json_value.h"
#include "new/enums/change_text_size.h"

// The state of one running mock machine test. Copies share the paper and the four part
// records; every other field is the copy's own. Fields in declaration order.
struct MachineTestModel {
    MachineTestModel();

    // A copy to publish: `isCleared` false, the submit delays read again from the remote
    // parameters, the paper and part records shared with this one.
    MachineTestModel copyWith() const;

    // The part record of index 0-3; null for any other index.
    std::shared_ptr<TestSubject> testSubject(int partIndex) const;
    // A fresh part record: encode 100, count 1, amountPerPar 0, the given type and format.
    static std::shared_ptr<TestSubject> newTestSubject(int64_t type, const QString& auFormat);

    bool isCleared = false;
    bool isFastExam = false;
    bool isSingleTest = false;
    std::optional<int> singleTestIndex;
    bool isInterrupt = false;
    std::optional<std::vector<JsonValue>> testData;
    QStringList partTitles{QStringLiteral("读单音节字词"), QStringLiteral("读多音节词语"),
                           QStringLiteral("朗读短文"), QStringLiteral("命题说话")};
    std::vector<int> fastTimeLimits{105, 80, 240, 180};
    std::vector<int> fullTimeLimits{210, 150, 240, 180};
    std::vector<int> submitDuration;
    std::vector<int> fastSubmitDurations;
    std::vector<int> fullSubmitDurations;
    std::vector<int> prepareSeconds{9, 6, 6, 0};
    std::shared_ptr<AiPaper> aiPaper = std::make_shared<AiPaper>();
    std::shared_ptr<TestSubject> wordTest = newTestSubject(0, QStringLiteral("wav"));
    std::shared_ptr<TestSubject> termTest = newTestSubject(1, QStringLiteral("wav"));
    std::shared_ptr<TestSubject> articleTest = newTestSubject(2, QStringLiteral("wav"));
    std::shared_ptr<TestSubject> topicTest = newTestSubject(3, QStringLiteral("wav"));
    int currentTestIndex = 0;
    bool isReadySpeech = false;
    bool isShowChangeTextSize = false;
    ChangeTextSize selectedTextSize = ChangeTextSize::normal;
    bool isRealModeExam = false;
    QString wordAudioLocalFilePath;
    QString termAudioLocalFilePath;
    QString articleAudioLocalFilePath;
    QString topicAudioLocalFilePath;
    QString topicAudioLocalPath;
    // Where the upload put the part recordings.
    QString wordAudioOnlineUrl;
    QString termAudioOnlineUrl;
    QString articleAudioOnlineUrl;
    QStringList topicTitles;
    std::optional<int64_t> taskId;

    // The recording time, submit delay and preparation of a part, in seconds; 0 outside the
    // tables.
    int timeLimit(int partIndex) const;
    int submitDelay(int partIndex) const;
    int prepareDuration(int partIndex) const;
    // The last part of the exam kind: 2 for a fast exam, 3 for a full one.
    int lastTestIndex() const { return isFastExam ? 2 : 3; }
};

// The seconds of a remote submit-delay text: whole numbers joined by "_". A piece that is no
// whole number makes the whole text fall back to `fallback`.
std::vector<int> parseMachineSubmitDurations(const QString& text, const QString& fallback);
