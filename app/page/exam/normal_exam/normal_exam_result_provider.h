#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/train_params_entity.h"
#include "entity/wrong_word.h"
#include "entity/zel_test_duxue_tasks_model.h"
#include "framework/global_providers.h"
#include "framework/load_generation.h"
#include "framework/state_notifier.h"
#include "utils/score_result/ai_paper_phoneme_6v.h"

struct NormalExamServices;

// The result of one scored normal-exam reading as the result pages show it.
struct NormalExamResultModel {
    int64_t triggerRefresh = 0;
    // Raised when the sub-scores are ready.
    int64_t topScoreUpdate = 0;
    double completeness = 0;
    DyeWordPinList dyeWordPins;
    // False while the marks are loading.
    bool dyeWordPinLoaded = true;
    std::shared_ptr<AiPaper> aiPaper = std::make_shared<AiPaper>();
    int speedLevel = 0;
    QString review;
    bool hasWrongWord = false;
    std::optional<WrongWord> wrongWord;
    bool hasTaskComment = false;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> taskComment;
};

// The fields a copy may change; a field left empty keeps its value.
struct NormalExamResultModelChanges {
    std::optional<std::shared_ptr<AiPaper>> aiPaper = std::nullopt;
    std::optional<double> completeness = std::nullopt;
    std::optional<bool> dyeWordPinLoaded = std::nullopt;
    std::optional<DyeWordPinList> dyeWordPins = std::nullopt;
    std::optional<bool> hasWrongWord = std::nullopt;
    std::optional<QString> review = std::nullopt;
    std::optional<int64_t> topScoreUpdate = std::nullopt;
    std::optional<int64_t> triggerRefresh = std::nullopt;
    std::optional<WrongWord> wrongWord = std::nullopt;
};

NormalExamResultModel copyWith(const NormalExamResultModel& model,
                               const NormalExamResultModelChanges& changes);

// Loads the marks of one scored paper (from the mark table, else from its uploaded result file,
// then stored), cleans up a passage's marks, and fills the sub-scores, speed band, review,
// teacher's comment and wrong-word record. Lives for the process. Each initData supersedes the
// ones before it: the steps of an earlier paper that finish late write nothing.
class NormalExamResultProvider : public StateNotifier<NormalExamResultModel> {
public:
    explicit NormalExamResultProvider(const NormalExamServices& services);

    // Completes when the marks are published; the comment, the recording check, the
    // sub-scores and the wrong-word record finish later.
    QCoro::Task<void> initData(AiPaper aiPaper);
    // The learner's recording: the local file when the last check found it, else its storage
    // address.
    QString getMyAudioUrl() const;
    // The speed band of the part and the review written from it.
    void calSpeed(std::optional<int64_t> subIndex);
    void updateTopScore();
    // Reads the held set again by its id and publishes a copy holding the row when found.
    QCoro::Task<void> refreshWrongWord();
    void refreshPage();
    // Empties the shown result in place without telling anyone; loads still running stop.
    void reset();

    // A pair of "/" marks (from the third mark on) becomes one "//"; every other "/" goes.
    static void _combineSlash(DyeWordPinList& pins);
    // The tone-sandhi readings of the reading state's reference text, laid onto the marks of
    // the same characters in the same places.
    static void _fillArticleModulation(DyeWordPinList& pins);
    // The scored part of a passage: up to and including the first end mark or "//".
    static DyeWordPinList _getArticle400Pins(const DyeWordPinList& pins);

    std::vector<double> syntheticAvgScores;
    AiPaperPhoneme6V aiPaperPhoneme6V;
    bool myAudioExists = false;
    // The remote retest switches of the last wrong-word step; the retest opens with them.
    std::optional<WrongWordRetestModel> wrongWordRetestModel;

private:
    // One initData call: current while it is the latest call and its provider lives.
    using LoadTicket = LoadGeneration::Ticket;

    // The sub-scores on the compute worker, then the speed band, review and completeness.
    QCoro::Task<void> scoreMarks(LoadTicket load, DyeWordPinList pins, AiPaper paper);
    QCoro::Task<void> _getTaskComment(LoadTicket load, QString paperId);
    void _checkMyAudioFileExit();
    static QCoro::Task<DyeWordPinList> _getDyeWordPinsFromResultUrl(AiPaper paper);
    QCoro::Task<void> _collWrongWordsRetest(LoadTicket load, AiPaper paper, DyeWordPinList pins);

    const NormalExamServices& services_;
    LoadGeneration generation_;
};

extern const Provider<NormalExamResultProvider> normalExamResultProvider;
