/*
 * Gathers what the result pages show about one finished paper and publishes it piece by piece into
 * one model. initData puts the paper into the state and starts separate loads, which read the
 * database, the uploaded words file or a service and publish their own fields, so listeners meet
 * partly filled states. getAllTrainWords leads on to setAudioPath, which works from the groups
 * just published. A load that publishes after a co_await takes a ticket beforehand and checks it
 * afterwards, because clear and a newer initData make earlier tickets stale.
 */
#include "page/exam/basic_train/basic_train_result_provider.h"

#include <map>
#include <stdexcept>
#include <utility>

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/train_ai_paper_dao.h"
#include "entity/online_param_model.h"
#include "entity/score_comment_model.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "generated/json/base/bounded_json.h"
#include "lib_audio_record/audio_utils.h"
#include "page/exam/basic_train/training_services.h"
#include "service/online_args/online_param_provider.h"
#include "service/task_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/train_sub_type_process.h"

// The model has to be registered before it is asked for. The database and the task set are kept by
// reference, so both must outlive the provider.
const Provider<BasicTrainResultProvider> basicTrainResultProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<BasicTrainResultModel>();
    const TrainingServices& services = trainingServices();
    return std::make_unique<BasicTrainResultProvider>(locator.get<BasicTrainResultModel>(),
                                                      services.database, services.tasks);
}};

const QString BasicTrainResultProvider::kHighSuggestion =
    QStringLiteral("恭喜你，对本次训练掌握的比较好，基本没有薄弱项，继续加油~");
const QString BasicTrainResultProvider::kLowSuggestion =
    QStringLiteral("检测到你的基础薄弱，建议进行常错字词训练立即训练");

namespace {

// Stands in when the online parameters bring no score line. evaluate compares with >=, so a paper
// of exactly 80 then counts as high.
constexpr double kDefaultScoreLine = 80;

// The sub-type list of a paper's `ev`, lenient about numbers written as text.
double evaluatedScoreOf(const nlohmann::ordered_json& entry) {
    const auto found = entry.find("sc");
    if (found == entry.end() || found->is_null()) {
        return 0;
    }
    if (found->is_number()) {
        return found->get<double>();
    }
    if (found->is_string()) {
        return QString::fromStdString(found->get<std::string>()).toDouble();
    }
    // A boolean, a list or an object ends here. evaluate catches the error and then publishes no
    // evaluation for the paper, not even the entries already read.
    throw std::runtime_error("\"sc\" is neither a number nor a text");
}

// A pin of the uploaded words file, in the group it is read into.
std::shared_ptr<DyeWordPin> uploadedResultPin(const nlohmann::ordered_json& item, int64_t sub,
                                              const QString& paperId) {
    // Whatever fromJsonOss leaves in `sub` and `paperId` is replaced, so the pin is stored and
    // grouped under the run it was fetched for.
    auto pin = std::make_shared<DyeWordPin>(DyeWordPin::fromJsonOss(item));
    pin->sub = sub;
    pin->paperId = paperId;
    return pin;
}

// A missing name or one that is no text gives a null QString instead of an error, so unlike an
// unreadable score it does not end the evaluation here.
QString evaluatedNameOf(const nlohmann::ordered_json& entry) {
    const auto found = entry.find("n");
    return found != entry.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

}  // namespace

TrainType trainTypeOf(int64_t trainType) {
    switch (trainType) {
        case 1:
            return TrainType::basic;
        case 2:
            return TrainType::intensity;
        // An unknown number is no error: it leads to no word sections and takes no pins from an
        // uploaded words file.
        default:
            return TrainType::placeholder;
    }
}

// Fifty keys at two per group serve the groups 0 to 24; group 24 uses the keys 48 and 49.
ResultPlayerKeys BasicTrainResultModel::freshPlayerKeys() {
    ResultPlayerKeys keys;
    keys.reserve(kPlayerKeyCount);
    for (int i = 0; i < kPlayerKeyCount; ++i) {
        // Each slot needs an object of its own, since a player binds itself to the key and a
        // shared object would let one player replace another.
        keys.push_back(std::make_shared<ResultPlayerKey>());
    }
    return keys;
}

BasicTrainResultModel BasicTrainResultModel::copy() const {
    // The lists are copied by value, but the keys are shared pointers, so players bound before a
    // publication can still be reached through the next state.
    BasicTrainResultModel next = *this;
    // Any publication therefore marks the model as live again, which is why a late load must check
    // its ticket before it publishes.
    next.isCleared = false;
    return next;
}

BasicTrainResultProvider::BasicTrainResultProvider(BasicTrainResultModel initial,
                                                   AppDatabase& database, TaskSet& tasks)
    : StateNotifier(std::move(initial)), database_(database), tasks_(tasks) {}

// `change` runs before this returns, so the callers may capture their locals by reference and move
// out of them.
void BasicTrainResultProvider::publish(const std::function<void(BasicTrainResultModel&)>& change) {
    BasicTrainResultModel next = state().copy();
    change(next);
    setState(std::move(next));
}

void BasicTrainResultProvider::initData(TrainAiPaper paper) {
    // Comes first, so that loads of the previous paper are stale before the new paper stands in
    // the state.
    generation_.supersede();
    BasicTrainResultModel& current = mutableState();
    current.isCleared = false;
    // Must be set before the loads start: three of them take no paper argument and read it from
    // the state.
    current.paper = std::make_shared<const TrainAiPaper>(paper);
    TaskSet& tasks = tasks_;
    tasks.start(getLastTestScore(paper));
    tasks.start(getTrainWrongOut());
    tasks.start(getTrainInaccuracyWords());
    tasks.start(getAllTrainWords());
    // Only a basic run is evaluated by sub-type; the other loads run for each kind of paper.
    if (paper.trainType == 1) {
        tasks.start(evaluate(paper));
    }
    tasks.start(_getTaskComment(paper.id));
}

void BasicTrainResultProvider::clear() {
    // Tickets go stale before the data goes, so a load that wakes up later cannot fill the emptied
    // model again.
    generation_.supersede();
    // Everything goes, so that the next result page starts from nothing of this one.
    BasicTrainResultModel& current = mutableState();
    // A default model also brings new player keys, so playControl no longer reaches the players of
    // the closed page.
    current = BasicTrainResultModel{};
    // Has to follow the assignment, which sets the flag back to false.
    current.isCleared = true;
}

QCoro::Task<void> BasicTrainResultProvider::getLastTestScore(TrainAiPaper paper) {
    // Without a time there is no "earlier" to search for, so the answer is the same -1 as when no
    // paper is found.
    if (!paper.timeStamp) {
        publish([](BasicTrainResultModel& next) { next.lastTestScore = -1; });
        co_return;
    }
    std::optional<TrainAiPaper> last;
    try {
        TrainAiPaperDao dao(database_);
        // A basic run is looked up by its score type and both sub-type texts, any other run by its
        // `trainType` alone. Both queries get the time stamp of this paper as their bound.
        last = paper.trainType == 1
                   ? dao.queryLastByScoreTypeMultiType(paper.scoreType, paper.scoreSubType,
                                                       paper.scoreMultiSubType, *paper.timeStamp)
                   : dao.queryLastByTrainType(paper.trainType, *paper.timeStamp);
    } catch (const std::exception&) {
        // The data-access object has logged it; the field keeps its value.
        co_return;
    }
    clog(QStringLiteral("getLastTestScore lastTrainAiPaper ") +
         (last ? last->toString() : QStringLiteral("null")));
    // -1 means that the search ran and found nothing, while an empty optional means that no result
    // has been published.
    const double score = last ? last->score : -1;
    publish([score](BasicTrainResultModel& next) { next.lastTestScore = score; });
}

// Nothing is awaited here, so the coroutine runs through to its publication as soon as it is
// called and needs no ticket. The same holds for getTrainInaccuracyWords.
QCoro::Task<void> BasicTrainResultProvider::getTrainWrongOut() {
    const std::shared_ptr<const TrainAiPaper> paper = state().paper;
    if (!paper) {
        co_return;
    }
    DyeWordPinList pins;
    try {
        pins = sharedDyeWordPins(DyeWordPinDao(database_).getTrainWrongOut(paper->id));
    } catch (const std::exception&) {
        // A failed read publishes nothing, so listeners keep the former list instead of seeing an
        // empty one.
        co_return;
    }
    // The move empties the local list through the captured reference; nothing reads it after this.
    publish([&pins](BasicTrainResultModel& next) { next.wrongOutWords = std::move(pins); });
}

QCoro::Task<void> BasicTrainResultProvider::getTrainInaccuracyWords() {
    const std::shared_ptr<const TrainAiPaper> paper = state().paper;
    if (!paper) {
        co_return;
    }
    DyeWordPinList pins;
    try {
        pins = sharedDyeWordPins(DyeWordPinDao(database_).getTrainInaccuracyWords(paper->id));
    } catch (const std::exception&) {
        // As with the eliminated words, a failed query leaves the published list as it was.
        co_return;
    }
    publish([&pins](BasicTrainResultModel& next) { next.inaccurateWords = std::move(pins); });
}

QCoro::Task<void> BasicTrainResultProvider::getAllTrainWords() {
    const std::shared_ptr<const TrainAiPaper> paper = state().paper;
    if (!paper) {
        co_return;
    }
    // Taken before the download can suspend the load, so that it stands for the initData that
    // started it.
    const LoadTicket load = ticket();
    clog(QStringLiteral("getAllTrainWords start -----"));
    DyeWordPinList pins;
    try {
        pins = sharedDyeWordPins(DyeWordPinDao(database_).getAllTrainWords(paper->id));
    } catch (const std::exception&) {
        co_return;
    }
    for (const auto& pin : pins) {
        clog(QStringLiteral("getAllTrainWords dwp ") + pin->word.value_or(QString()) + u'-' +
             pin->pinyin.value_or(QString()) + u' ' + QString::number(pin->sub.value_or(0)) + u' ' +
             pin->dye.value_or(QString()));
    }
    std::vector<ResultWordGroup> groups = groupBySub(pins);
    const QString url = paper->wordsUrl.value_or(QString());
    clog(QStringLiteral("getAllTrainWords length ") + QString::number(groups.size()) +
         QStringLiteral(" ,wordsUrl ") + url);
    // The uploaded file is only a fallback: words found in the database win, and a paper without
    // an address ends up with an empty list.
    if (groups.empty() && !url.isEmpty()) {
        const DyeWordPinList downloaded =
            co_await getWordListByOnlineUrl(url, paper->id, trainTypeOf(paper->trainType));
        // The page may have closed or moved to another paper during the download, and these groups
        // would then belong to the wrong one.
        if (!load.current()) {
            co_return;
        }
        if (!downloaded.empty()) {
            groups = groupBySub(downloaded);
        }
        clog(QStringLiteral("getWordListByOnlineUrl ") + QString::number(downloaded.size()) +
             QStringLiteral(" ,") + QString::number(groups.size()));
    }
    // Published even when empty, so that listeners also learn of a run without words.
    publish([&groups](BasicTrainResultModel& next) { next.allWords = std::move(groups); });
    // Started only after the publication, because setAudioPath reads the groups from the state.
    tasks_.start(setAudioPath());
}

std::vector<ResultWordGroup> BasicTrainResultProvider::groupBySub(const DyeWordPinList& pins) {
    // By group number: the recordings and the players are named by it, not by position.
    std::map<int64_t, DyeWordPinList> bySub;
    // Pins numbered 2, 0, 2 and -1 give two groups: number 0 with one pin and number 2 with two,
    // in their incoming order. No empty group is put in for the missing 1.
    for (const auto& pin : pins) {
        if (!pin) {
            continue;
        }
        // A pin without a number joins group 0, while null pins are skipped above.
        const int64_t sub = pin->sub.value_or(0);
        if (sub >= 0) {
            bySub[sub].push_back(pin);
        }
    }
    std::vector<ResultWordGroup> groups;
    groups.reserve(bySub.size());
    for (auto& [sub, group] : bySub) {
        groups.push_back({sub, std::move(group)});
    }
    return groups;
}

QCoro::Task<DyeWordPinList> BasicTrainResultProvider::getWordListByOnlineUrl(QString url,
                                                                             QString aiPaperId,
                                                                             TrainType trainType) {
    clog(QStringLiteral("getWordListByOnlineUrl start ") + url + QStringLiteral(" ,aiPaperId ") +
         aiPaperId + QStringLiteral(" ,trainType ") + QString::number(static_cast<int>(trainType)));
    // Declared outside the try block, so pins read before an error, or a list that could not be
    // stored, are still returned.
    DyeWordPinList pins;
    try {
        const QString text = co_await AiPaperUtils::getRawStringByUrl(url);
        clog(QStringLiteral("getWordListByOnlineUrl value ") + text + u')');
        // An empty answer is turned into an error so that it is logged like any other failure and
        // yields an empty list.
        if (text.isEmpty()) {
            throw std::runtime_error("the words file is empty");
        }
        const nlohmann::ordered_json body =
            BoundedJson::parse<nlohmann::ordered_json>(text.toStdString());
        if (trainType == TrainType::basic) {
            const nlohmann::ordered_json& groups = body.at("wordsList");
            if (!groups.is_array()) {
                throw std::runtime_error("\"wordsList\" is no list");
            }
            // A basic run's file holds a list of lists, and the position of the inner list becomes
            // the group number: words of the second list get `sub` 1. An empty inner list uses up
            // its number but adds no pins.
            for (std::size_t group = 0; group < groups.size(); ++group) {
                if (!groups[group].is_array()) {
                    throw std::runtime_error("a group of \"wordsList\" is no list");
                }
                for (const auto& item : groups[group]) {
                    pins.push_back(uploadedResultPin(item, static_cast<int64_t>(group), aiPaperId));
                }
            }
        } else if (trainType == TrainType::intensity) {
            // An intensive run's file holds one flat list, so all its pins go into group 0.
            // Entries that are no objects are skipped rather than treated as errors.
            const nlohmann::ordered_json& words = body.at("word");
            if (!words.is_array()) {
                throw std::runtime_error("\"word\" is no list");
            }
            for (const auto& item : words) {
                if (item.is_object()) {
                    pins.push_back(uploadedResultPin(item, 0, aiPaperId));
                }
            }
        }
        clog(QStringLiteral("getWordListByOnlineUrl list ") + QString::number(pins.size()));
        // No ticket is checked here, so a finished download is stored even when the page has
        // closed meanwhile; only its publication is held back by the caller.
        DBHelper::insertAll(database_, pins);
    } catch (const std::exception& error) {
        clog(QStringLiteral("getWordListByOnlineUrl error ") + QString::fromUtf8(error.what()));
    }
    co_return pins;
}

QString BasicTrainResultProvider::standardAudioUrl(const DyeWordPin& pin) {
    // Compiled once and kept for later calls. It needs at least one character, so an empty reading
    // fails too: "ma1" passes, while "mā" and "ma 1" give no address.
    static const QRegularExpression kSyllables(QStringLiteral("^[a-z0-9]+$"));
    const QString syllables = PhonemeUtils::getPinyinWithNumberFromDyeWordPin(&pin);
    // The reading names a file of the content host; anything else would change the address.
    if (!kSyllables.match(syllables).hasMatch()) {
        return {};
    }
    return serviceSettings().contentBase + QStringLiteral("zeltest/v5/new/") + syllables +
           QStringLiteral(".mp3");
}

// getAuName also names the local file in BasicTrainTestModel::recordingPath, so the group number
// passed here must be the one the group was recorded under.
QString BasicTrainResultProvider::ownRecordingUrl(const TrainAiPaper& paper, int64_t sub) {
    return serviceSettings().contentBase + QStringLiteral("zeltest/train/result/") +
           paper.getAuName(sub) + QStringLiteral(".mp3");
}

QCoro::Task<void> BasicTrainResultProvider::setAudioPath() {
    const LoadTicket load = ticket();
    // Starts the list over in place, without a publication, since the loop below appends to it.
    mutableState().standardAudioPaths.clear();
    // A copy, because the state is replaced by each publication while this loop waits.
    const std::vector<ResultWordGroup> groups = state().allWords;
    for (const ResultWordGroup& group : groups) {
        if (state().isCleared || !load.current()) {
            co_return;
        }
        QStringList urls;
        for (const auto& pin : group.pins) {
            const QString url = standardAudioUrl(*pin);
            // A pin without a usable reading is left out of the merge, so the audio can hold fewer
            // readings than the group has words.
            if (!url.isEmpty()) {
                urls << url;
            }
        }
        const QString sub = QString::number(group.sub);
        // The merges run one after another, so the paths stand in the order of the groups: with
        // groups 0 and 2, the path of group 2 is at position 1. The number in both names keeps the
        // files of different groups apart.
        const QString path = co_await AudioUtils::getMergedAudioPath(
            urls, QStringLiteral("tmpAudio") + sub, true, QStringLiteral("bzAudio") + sub);
        // Without this check a path of the former paper would be appended to the list of the new
        // one.
        if (!load.current()) {
            co_return;
        }
        // Added to the copy, so that listeners see the list grow.
        publish([&path](BasicTrainResultModel& next) { next.standardAudioPaths << path; });
        clog(QStringLiteral("basic train audio getMergedAudioPath"));
    }
}

// The paper is taken by value, so the coroutine keeps its own copy while it waits for the advice.
QCoro::Task<void> BasicTrainResultProvider::evaluate(TrainAiPaper paper) {
    const LoadTicket load = ticket();
    try {
        std::vector<EvaluateItem> items;
        // A paper without sub-type scores still gets its high or low verdict and the matching
        // suggestion; only the item list stays empty and hidden.
        if (!paper.ev.isEmpty()) {
            const nlohmann::ordered_json list =
                BoundedJson::parse<nlohmann::ordered_json>(paper.ev.toStdString());
            if (!list.is_array()) {
                throw std::runtime_error("the sub-type scores are no list");
            }
            // At most the first two entries are used; later ones are not even checked for their
            // form.
            for (std::size_t at = 0; at < list.size() && at < 2; ++at) {
                const nlohmann::ordered_json& entry = list[at];
                if (!entry.is_object()) {
                    throw std::runtime_error("a sub-type score is no object");
                }
                EvaluateItem item;
                item.name = evaluatedNameOf(entry);
                item.score = evaluatedScoreOf(entry);
                item.advice = co_await TrainSubTypeProcess::getAdvice(item.name, item.score);
                // Checked after each wait, so a stale evaluation stops at once instead of asking
                // for further advice.
                if (!load.current()) {
                    co_return;
                }
                item.color = QColor::fromRgba(TrainSubTypeProcess::getSubScoreColor(item.score));
                items.push_back(std::move(item));
            }
        }
        const auto& config = globalProvider().read(onlineParamProvider).train_config_param;
        const double scoreLine = config && config->scoreLine
                                     ? static_cast<double>(*config->scoreLine)
                                     : kDefaultScoreLine;
        // The verdict rests on the score of the whole paper, not on the sub-type scores.
        const bool high = paper.score >= scoreLine;
        publish([&items, high](BasicTrainResultModel& next) {
            // Must be read before the next line moves the items away, or it could come out false.
            next.showEvaluate = !items.empty();
            next.evaluateItems = std::move(items);
            next.isHighEvaluate = high;
            next.bottomSuggestContent = high ? kHighSuggestion : kLowSuggestion;
        });
    } catch (const std::exception& error) {
        clog(QStringLiteral("evaluate error: ") + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<void> BasicTrainResultProvider::_getTaskComment(QString aiPaperId) {
    clog(QStringLiteral("_getTaskComment start -----> ") + aiPaperId);
    const LoadTicket load = ticket();
    const std::optional<ScoreCommentModel> answer =
        co_await TaskService::scoreComment(QStringLiteral("wordsScoreWid"), aiPaperId);
    // No answer leaves the comment fields as they are, while an answer without data goes on and
    // publishes that there is no comment.
    if (!load.current() || !answer) {
        co_return;
    }
    const std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> data = answer->data;
    publish([&data](BasicTrainResultModel& next) {
        // Readers should go by this flag: when the answer has no data, `comment` itself is not
        // reset.
        next.hasComment = data.has_value();
        if (data) {
            next.comment = data;
        }
    });
    clog(QStringLiteral("_getTaskComment success ") +
         (data ? data->toString() : QStringLiteral("null")));
}

void BasicTrainResultProvider::playControl(int index) {
    const ResultPlayerKeys& keys = state().playerKeys;
    TaskSet& tasks = tasks_;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        // A key whose player was never bound or has been destroyed gives null and is skipped. An
        // index that matches no key, such as -1, plays nothing and pauses every mounted player.
        BaseAudioPlayer* player = keys[static_cast<std::size_t>(i)]->player;
        if (!player) {
            continue;
        }
        tasks.start(i == index ? player->play() : player->pause());
    }
}

QString BasicTrainResultProvider::formatDurationHMS(int64_t seconds) {
    // Zero and negative durations share one text, so the divisions below work on positive numbers
    // only.
    if (seconds < 1) {
        return QStringLiteral("0''");
    }
    const int64_t hours = seconds / 3600;
    // Evaluated from left to right: 3725 % 3600 is 125, and 125 / 60 is 2, so 3725 seconds read
    // 1h2'5''.
    const int64_t minutes = seconds % 3600 / 60;
    const int64_t rest = seconds % 60;
    QString text;
    if (hours > 0) {
        text += QString::number(hours) + u'h';
    }
    if (minutes > 0) {
        text += QString::number(minutes) + u'\'';
    }
    // Parts that are zero are dropped: 3605 gives 1h5'' and 7200 gives 2h.
    if (rest > 0 || text.isEmpty()) {
        text += QString::number(rest) + QStringLiteral("''");
    }
    return text;
}
