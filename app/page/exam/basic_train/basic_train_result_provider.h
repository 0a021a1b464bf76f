#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "base/base_audio_player_state.h"
#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "entity/train_ai_paper.h"
#include "entity/zel_test_duxue_tasks_model.h"
#include "framework/global_providers.h"
#include "framework/load_generation.h"
#include "framework/state_notifier.h"

// The kind of a training paper by its `trainType`; placeholder for any unknown number.
TrainType trainTypeOf(int64_t trainType);

// One evaluated sub-type of a basic run.
struct EvaluateItem {
    QString name;
    double score = 0;
    QString advice;
    QColor color;
};

// Through a key the provider reaches the result page's player that bound itself to it; a key
// whose player is gone reaches nothing.
struct ResultPlayerKey {
    QPointer<BaseAudioPlayer> player;
};
using ResultPlayerKeys = std::vector<std::shared_ptr<ResultPlayerKey>>;

// The words of one group of a run, with the group number they were read and recorded under.
struct ResultWordGroup {
    int64_t sub = 0;
    DyeWordPinList pins;

    bool operator==(const ResultWordGroup&) const = default;
};

struct BasicTrainResultModel {
    static constexpr int kPlayerKeyCount = 50;

    // The paper shown, shared by every copy of the state.
    std::shared_ptr<const TrainAiPaper> paper;
    // Key 2g reaches the standard player of group g, key 2g + 1 its own-recording player.
    ResultPlayerKeys playerKeys = freshPlayerKeys();
    // The groups in order of their group number.
    std::vector<ResultWordGroup> allWords;
    DyeWordPinList wrongOutWords;
    DyeWordPinList inaccurateWords;
    // The merged standard readings by group, empty text where a merge failed.
    QStringList standardAudioPaths;
    bool isCleared = false;
    // -1 when there is no earlier comparable paper.
    std::optional<double> lastTestScore;
    bool hasComment = false;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> comment;
    std::vector<EvaluateItem> evaluateItems;
    bool isHighEvaluate = true;
    QString bottomSuggestContent;
    bool showEvaluate = false;

    static ResultPlayerKeys freshPlayerKeys();
    // The state to publish next: shares the paper and the keys, and is not cleared.
    BasicTrainResultModel copy() const;
};

// Everything the training result pages show about one finished paper. A result page calls
// initData when it opens and clear when it closes. Every load of one initData carries its
// generation: a load that ends after clear or after a newer initData publishes nothing.
class AppDatabase;
class TaskSet;
class BasicTrainResultProvider : public StateNotifier<BasicTrainResultModel> {
public:
    static const QString kHighSuggestion;
    static const QString kLowSuggestion;

    BasicTrainResultProvider(BasicTrainResultModel initial, AppDatabase& database, TaskSet& tasks);

    // Starts every load of the paper and returns at once.
    void initData(TrainAiPaper paper);
    // Plays the player of the key at `index` and pauses every other mounted one.
    void playControl(int index);
    static QString formatDurationHMS(int64_t seconds);
    // Forgets the paper's data and renews the player keys, without publishing.
    void clear();

    QCoro::Task<void> getLastTestScore(TrainAiPaper paper);
    QCoro::Task<void> getTrainWrongOut();
    QCoro::Task<void> getTrainInaccuracyWords();
    QCoro::Task<void> getAllTrainWords();
    // Pins with a negative group number are left out.
    static std::vector<ResultWordGroup> groupBySub(const DyeWordPinList& pins);
    // The pins of the run's uploaded words file, stored once read; never throws.
    QCoro::Task<DyeWordPinList> getWordListByOnlineUrl(QString url, QString aiPaperId,
                                                       TrainType trainType);
    QCoro::Task<void> setAudioPath();
    QCoro::Task<void> evaluate(TrainAiPaper paper);
    QCoro::Task<void> _getTaskComment(QString aiPaperId);

    // Where the learner's recording of a group of the paper lies on the content host.
    static QString ownRecordingUrl(const TrainAiPaper& paper, int64_t sub);
    // The web address of one standard reading (numbered pinyin), empty for a pin without one.
    static QString standardAudioUrl(const DyeWordPin& pin);

private:
    // Taken by a load when it starts; it stays current until clear, the next initData or the
    // provider's end.
    using LoadTicket = LoadGeneration::Ticket;
    LoadTicket ticket() const { return generation_.ticket(); }
    // Publishes a copy of the current state with `change` made to it.
    void publish(const std::function<void(BasicTrainResultModel&)>& change);

    LoadGeneration generation_;
    AppDatabase& database_;
    TaskSet& tasks_;
};

extern const Provider<BasicTrainResultProvider> basicTrainResultProvider;
