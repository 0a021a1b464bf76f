#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/test_char.h"
#include "entity/wrong_word.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/exam/wrong_word_retest/wrong_word_retest_model.h"
#include "utils/article_paragraphs.h"
#include "utils/test/evaluation_run.h"

struct TrainingServices;

// Why a test ended without its result page, for the page to show.
struct WrongWordRetestFailure {
    QString message;
    // Reading the words again may help (no usable result); otherwise only leaving is offered.
    bool canRetry = false;
};

// The one wrong-word retest of the process: prepares a test of a set's remaining words, records
// and evaluates them in one go, scores the reading, moves the words read correctly out of the
// set, stores it and puts the result page in place of the retest page.
class WrongWordRetestProvider : public StateNotifier<WrongWordRetestPageModel> {
public:
    static inline const QString kNoResultMessage = QStringLiteral("未获取到测评结果，请重新测试");
    static inline const QString kNotStoredMessage =
        QStringLiteral("复测结果保存失败，请返回后重试");
    static inline const QString kNoRecordingMessage =
        QStringLiteral("无法创建录音文件，请返回后重试");

    WrongWordRetestProvider(const TrainingServices& services, WrongWordRetestPageModel initial,
                            EvaluationRun evaluation);
    ~WrongWordRetestProvider() override;
    WrongWordRetestProvider(const WrongWordRetestProvider&) = delete;
    WrongWordRetestProvider& operator=(const WrongWordRetestProvider&) = delete;

    // Test seams; a null engine or no clock give the default back.
    void setEngine(std::shared_ptr<TrainEngine> engine);
    void setClock(std::function<int64_t()> nowMs);
    // The page that hears failures while it lives; without one they are only logged.
    void setFailureListener(QObject* owner,
                            std::function<void(const WrongWordRetestFailure&)> listener);
    // Only the current owner's listener goes.
    void removeFailureListener(const QObject* owner);

    const WrongWord& wrongWord() const { return wrongWord_; }
    const QString& pageFrom() const { return pageFrom_; }
    const ArticleParagraphs& paragraphs() const { return paragraphs_; }
    const DyeWordPinList& dyeWordPins() const { return dyeWordPins_; }
    const QString& saveAudioPath() const { return saveAudioPath_; }
    bool isRecording() const { return recording_; }

    // A new test of the paragraphs' words: a new id, the stored text size, the banner shown,
    // the flat marks and the time limit.
    void initData(int textType, ArticleParagraphs paragraphs, WrongWord wrongWord,
                  QString pageFrom);
    // The display copy: independent marks with each erhua word one syllable shorter.
    static ArticleParagraphs getProcessedParagraph(const ArticleParagraphs& paragraphs);
    void initDyeWordPin(const ArticleParagraphs& paragraphs);
    void calTestDuration(const ArticleParagraphs& paragraphs);

    // Records into "ne/<test id>.mp3" and streams to the engine; returns at once.
    void startRecording(const QString& refText, int type);
    // Ends the recording, scores it, updates and stores the set and opens the result page. A
    // recording left by `clear` in the meantime is dropped.
    QCoro::Task<void> stopRecording();
    // Keeps a copy of the recording, counts the reading and reads the engine's characters.
    // Throws what reading the result throws.
    std::vector<TestChar> getTestCharListByKtResult(const QString& audioPath,
                                                    const EngineReply& reply, int textType);
    void setupReadCountAndReadTime(int64_t count, double seconds);

    // One 1 (above `threshold`) or 0 per comma-separated score; empty pieces are skipped.
    static std::vector<int> score2RightList(const std::optional<QString>& scores, double threshold);
    // Writes each mark's initial, final and tone rights ("111,110"), or "" when the part
    // scores do not give one value per character of the dye.
    static void _resetCrt(std::vector<DyeWordPin>& marks, double threshold);

    void toWrongWordResultPage(const WrongWord& wrongWord,
                               std::vector<DyeWordPin> currentCorrectWords);

    void changeTextSize(ChangeTextSize size);
    void switchChangeTextSize();
    void closeTopTipBanner();
    // The retest page went: a recording still running is stopped without a result, and the
    // item starts anew.
    void clear();

private:
    class RecordingSteps;

    void _updateWrongWord();
    void fail(const WrongWordRetestFailure& failure);
    QCoro::Task<void> discardRecording();
    int64_t nowMs() const;

    const TrainingServices& services_;
    EvaluationRun evaluation_;
    std::function<int64_t()> nowMs_;
    QPointer<QObject> failureOwner_;
    std::function<void(const WrongWordRetestFailure&)> onFailure_;
    // Guards the provider's coroutines after their awaits.
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();

    WrongWord wrongWord_;
    QString pageFrom_;
    ArticleParagraphs paragraphs_;
    DyeWordPinList dyeWordPins_;
    QString saveAudioPath_;
    bool recording_ = false;
    // Moves on with each new test and each clear; a stop of an older test is dropped.
    uint64_t testGeneration_ = 0;
};

extern const Provider<WrongWordRetestProvider> wrongWordRetestProvider;
