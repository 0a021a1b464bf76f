#pragma once

#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "common/provider/practice_training_calls.h"
#include "entity/dye_word_pin.h"
#include "entity/select_single_content.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"
#include "entity/train_type_model_entity.h"
#include "framework/global_providers.h"
#include "new/base/practice_store.h"

struct ControlsServices;
class SpUtil;

// The learner's training state that the practice screens, the training setup and the trainings
// share, and the continuation or upload of a training run left unfinished.
class Practice : public PracticeStore {
public:
    // `controls` for the setup sheets it opens.
    Practice(const PracticeTrainingCalls& training, const ControlsServices& controls)
        : PracticeStore(PracticeModel{}), training_(training), controls_(controls) {}

    // Back to zero totals and no latest paper; the course list, its status, the tab bar and the
    // per-sound averages stay.
    void clear();
    // Reads the newest training paper and whether it is a run left unfinished. A database
    // error (logged) changes nothing.
    void getLatestTrainAiPaper();
    // Remembers the entity's single-training items and combination for the next single run.
    static void saveLastSingleTrainRecord(SpUtil& preferences, const TrainTypeModelEntity& entity);
    // The items that have a content, an index of 0 or more and a title, in order.
    static std::vector<SelectSingleContent> _normalizeSingleContentList(
        const std::optional<std::vector<SelectSingleContent>>& list);
    // Gives the entity the remembered choice; without one, the initial b alone when
    // `defaultValue`, else the entity stays as it is.
    static void getLastSingleTrainRecord(const SpUtil& preferences, TrainTypeModelEntity& entity,
                                         bool defaultValue = false);
    // Publishes the learner's stored totals when there are any.
    void refreshTrainData() override;
    // After login: the totals from the service (stored, then shown), the per-sound averages and
    // the newest paper, each started on its own.
    void getOnlineTrainData();
    // The learner's average score per initial and final; nothing without a logged-in user.
    QCoro::Task<void> getSubAvgScore();
    // The practice tab's base courses, loaded until one load succeeded. A failed load keeps the
    // list as it was and shows the error status.
    QCoro::Task<void> getAllNormalExamBaseCourse() override;
    // The first topic course's id; empty without one.
    QString getTopicCourseId() const;
    void initTabBarController(QWidget* tabBar) override;

    // Asks whether to finish the unfinished run or to start the one of `entity`: "完成上次训练"
    // reopens the unfinished run, "开始新训练" uploads it and then opens the new run's setup.
    void showMyContinueNewTrainSelectDialog(TrainTypeModelEntity entity,
                                            std::vector<TestWord> selectedWordList = {});
    void goToTrain1(TrainTypeModelEntity entity, std::vector<TestWord> selectedWordList);
    // Opens the setup of a new run: the single-training picker first for a single training.
    void goTrainExecute(TrainTypeModelEntity entity, std::vector<TestWord> selectedWordList = {});
    // Reopens the training page of the latest paper; nothing without one or for another kind.
    void continueLastTrain();
    void _continueIntensiveTrain(const TrainAiPaper& paper);
    // Uploads the unfinished latest run with what it holds. A failed upload puts the paper back
    // as it was (unfinished, in memory and in the database) and tells the learner.
    QCoro::Task<void> uploadUnfinishedTrain();
    // Each true once the service took the paper.
    QCoro::Task<bool> _uploadUnfinishedBasicTrain(TrainAiPaper& paper,
                                                  std::vector<DyeWordPin> words);
    QCoro::Task<bool> _uploadUnfinishedIntensiveTrain(TrainAiPaper& paper,
                                                      std::vector<DyeWordPin> words);

    static inline const QString kUploadFailedMessage =
        QStringLiteral("未完成的训练上传失败，请稍后再试");

private:
    const PracticeTrainingCalls& training_;
    const ControlsServices& controls_;

    // Publishes `paper` as the latest one, with the flag of whether it is left unfinished.
    void showLatest(const TrainAiPaper& paper);
};

extern const Provider<Practice> practiceProvider;
