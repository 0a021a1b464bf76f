/*
 * Runs one timed reading of a word set's remaining words and turns the scored marks into an
 * updated set. A test starts in initData, which gives it an id, flattens the words into marks and
 * works out the time limits; recording needs that id because it names the audio file. Scored marks
 * are split into still wrong and corrected, the set is changed on a copy, and only a stored copy
 * replaces the held one and opens the result page. Failures that end a test go through one
 * listener, and a generation counter tells older asynchronous work that it is out of date.
 */
#include "page/exam/wrong_word_retest/wrong_word_retest_provider.h"

#include <cmath>
#include <exception>
#include <set>
#include <utility>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "database/wrong_word_dao.h"
#include "entity/kt_online_param_model.h"
#include "entity/online_param_model.h"
#include "entity/score_log.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "utils/file_util.h"
#include "utils/file_utils.h"
#include "utils/fix_number.h"
#include "utils/path_guard.h"
#include "utils/score_result/exam_score_log.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/context_train_engine.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_engine_utils.h"

const Provider<WrongWordRetestProvider> wrongWordRetestProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    // The model has to be registered before it is fetched below as the provider's first state.
    locator.registerLazySingleton<WrongWordRetestPageModel>();
    const TrainingServices& services = trainingServices();
    return std::make_unique<WrongWordRetestProvider>(
        services, locator.get<WrongWordRetestPageModel>(), services.evaluationRun());
}};

namespace {

// The kinds of recording whose copies the retest keeps and uploads.
const QStringList kRetestProviderFormats{QStringLiteral("mp3"), QStringLiteral("wav")};

// The test id names the recording and its copy. A "." would make the copy lose part of the id
// to its extension, so only one plain component is taken.
bool retestProviderSafeId(const QString& id) {
    // A user id "a.b" would give a test id like "a.b_1700" and is refused here. startRecording
    // then fails the test, while getTestCharListByKtResult only goes without its copy.
    return PathGuard::isSafeComponent(id) && !id.contains(u'.');
}

// An absent position becomes the text "null", which no number produces, so a mark without a start
// never shares a key with one that starts at 0.
QString retestProviderOptional(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// The mark's place in this reading.
QString retestProviderMarkKey(const DyeWordPin& mark) {
    // Id 3, start 4 and no ending give "3_4_null". A missing id counts as 0, so marks without ids
    // are told apart by their positions alone.
    return QString::number(mark.id.value_or(0)) + u'_' + retestProviderOptional(mark.start) + u'_' +
           retestProviderOptional(mark.ending);
}

// The key leaves out id and positions, so the same word with the same pinyin matches across two
// lists, and a word with another pinyin stays a different entry.
QString retestProviderWordKey(const DyeWordPin& mark) {
    return mark.word.value_or(QString()) + u'_' + mark.pinyin.value_or(QString());
}

QString retestProviderListText(const QStringList& items) {
    return u'[' + items.join(QStringLiteral(", ")) + u']';
}

// Position `index` of the remote text split at "_" as a number; `fallback` when it is none.
double retestProviderParamAt(const QString& text, int index, double fallback) {
    bool ok = false;
    const double value = text.split(u'_').value(index).toDouble(&ok);
    if (!ok) {
        clog(QStringLiteral("calTestDuration: no number at ") + QString::number(index) +
             QStringLiteral(" of ") + text);
        return fallback;
    }
    return value;
}

}  // namespace

// The services are kept by reference and must outlive the provider.
WrongWordRetestProvider::WrongWordRetestProvider(const TrainingServices& services,
                                                 WrongWordRetestPageModel initial,
                                                 EvaluationRun evaluation)
    : StateNotifier(std::move(initial)), services_(services), evaluation_(std::move(evaluation)) {}

WrongWordRetestProvider::~WrongWordRetestProvider() = default;

// The whole evaluation run is replaced, and stopping asks it for its engine again. Change the
// engine only between tests, or a recording would be stopped on another engine than the one that
// started it.
void WrongWordRetestProvider::setEngine(std::shared_ptr<TrainEngine> engine) {
    evaluation_ = evaluation_.withEngine(engine ? std::move(engine) : contextTrainEngine());
}

void WrongWordRetestProvider::setClock(std::function<int64_t()> nowMs) {
    nowMs_ = std::move(nowMs);
}

void WrongWordRetestProvider::setFailureListener(
    QObject* owner, std::function<void(const WrongWordRetestFailure&)> listener) {
    // There is a single slot: a later page's listener displaces the earlier one.
    failureOwner_ = owner;
    onFailure_ = std::move(listener);
}

// A page that goes away after its successor has registered finds another owner here and leaves the
// newer listener in place.
void WrongWordRetestProvider::removeFailureListener(const QObject* owner) {
    if (failureOwner_ == owner) {
        failureOwner_ = nullptr;
        onFailure_ = nullptr;
    }
}

// This clock feeds both the time part of the test id and the update time of the stored set.
int64_t WrongWordRetestProvider::nowMs() const {
    return nowMs_ ? nowMs_() : QDateTime::currentMSecsSinceEpoch();
}

void WrongWordRetestProvider::initData(int textType, ArticleParagraphs paragraphs,
                                       WrongWord wrongWord, QString pageFrom) {
    wrongWord_ = std::move(wrongWord);
    pageFrom_ = std::move(pageFrom);
    ++testGeneration_;
    // Index 1 applies while no size has been stored.
    const ChangeTextSize size =
        changeTextSizeAt(services_.preferences.getInt(PreferenceKeys::testSelectedTextSize, 1));
    const QString id = networkSession().userId() + u'_' + QString::number(nowMs());
    // The subject sits behind a pointer, so this writes straight into the current one. The same id
    // goes into aiPaperId below, which names the recording and is stamped on the tested marks.
    state().testSubject->id = id;
    WrongWordRetestPageModel next = state().copyWith();
    next.selectedTextSize = size;
    next.isShowTopTipBanner = true;
    next.aiPaperId = id;
    next.textType = textType;
    setState(std::move(next));
    initDyeWordPin(paragraphs);
    // This copies the current state and adds the times to it, so it must not run between the
    // copyWith and the setState above, where its result would be overwritten.
    calTestDuration(paragraphs);
    // The engine setup is started as a task and not awaited, so initData may return before the
    // engine is ready.
    services_.tasks.start(TestEngineUtils::initEngine());
}

ArticleParagraphs WrongWordRetestProvider::getProcessedParagraph(
    const ArticleParagraphs& paragraphs) {
    const WwrUtils::ErhuaStartLog logStart = [](const QStringList& characters,
                                                const QStringList& syllables) {
        clog(QStringLiteral("getProcessedParagraph start ") + retestProviderListText(characters) +
             QStringLiteral(" ,") + retestProviderListText(syllables));
    };
    ArticleParagraphs shown;
    shown.reserve(paragraphs.size());
    for (const ArticleParagraph& paragraph : paragraphs) {
        ArticleParagraph lines;
        lines.reserve(paragraph.size());
        for (const LineContentEntity& line : paragraph) {
            DyeWordPinList marks;
            marks.reserve(line.wordList.size());
            for (const auto& mark : line.wordList) {
                // A null mark keeps its place as null, so each displayed line has as many marks as
                // its source line.
                marks.push_back(
                    mark ? std::make_shared<DyeWordPin>(WwrUtils::parsedErDwp(*mark, logStart))
                         : nullptr);
            }
            lines.push_back(line.copyWith(std::move(marks)));
        }
        shown.push_back(std::move(lines));
    }
    return shown;
}

void WrongWordRetestProvider::initDyeWordPin(const ArticleParagraphs& paragraphs) {
    paragraphs_ = paragraphs;
    dyeWordPins_.clear();
    for (const ArticleParagraph& paragraph : paragraphs_) {
        for (const LineContentEntity& line : paragraph) {
            // The pointers are copied, not the marks, so a change made through the flat list also
            // shows in paragraphs_.
            dyeWordPins_.insert(dyeWordPins_.end(), line.wordList.begin(), line.wordList.end());
        }
        // Every paragraph is closed by a "#" mark, the last and an empty one included: paragraphs
        // of 3 and 2 words give 7 entries. Code that walks the flat list has to expect them.
        dyeWordPins_.push_back(
            std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QStringLiteral("#"))));
    }
}

void WrongWordRetestProvider::calTestDuration(const ArticleParagraphs& paragraphs) {
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    const double perCharacterWord =
        retestProviderParamAt(remote.word_term_course_test_time_param, 0, 2);
    const double perCharacterOfTerm =
        retestProviderParamAt(remote.word_term_course_test_time_param, 1, 1);
    int64_t singleWords = 0;
    int64_t termCharacters = 0;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            for (const auto& mark : line.wordList) {
                // A null mark or one without a word is treated as a comma rather than
                // dereferenced.
                const QString word = mark && mark->word ? *mark->word : QStringLiteral("，");
                if (PhonemeUtils::punctuations().contains(word)) {
                    continue;
                }
                // A one-character word is charged per word, a longer one per character, each at
                // its own rate. An empty word matches neither branch and adds no time.
                if (word.size() == 1) {
                    ++singleWords;
                } else if (word.size() >= 2) {
                    termCharacters += word.size();
                }
            }
        }
    }
    WrongWordRetestPageModel next = state().copyWith();
    // Rounding up keeps a fraction from shortening the time: 3 single words at 1.5 and 4 term
    // characters at 1 give 8.5, which becomes 9.
    next.testDuration =
        static_cast<int>(std::ceil(static_cast<double>(singleWords) * perCharacterWord +
                                   static_cast<double>(termCharacters) * perCharacterOfTerm));
    // This comes from the third position of a different remote text, with 10 as the fallback.
    next.articleSubmitDuration =
        static_cast<int>(retestProviderParamAt(remote.machineFastExamSubmitDuration, 2, 10));
    next.submitDuration = 1;
    setState(std::move(next));
}

void WrongWordRetestProvider::startRecording(const QString& refText, int type) {
    setState(state().copyWith());
    const QString id = state().aiPaperId;
    // The path stays empty for a refused id and is emptied after an exception, so both cases meet
    // in the one check below.
    QString path;
    if (retestProviderSafeId(id)) {
        try {
            path = FileUtils::getAudioFilePath(QStringLiteral("ne"), id + QStringLiteral(".mp3"));
            FileUtils::ensureDirectoryExists(path);
        } catch (const std::exception& error) {
            clog(QStringLiteral("startRecording no recording path: ") +
                 QString::fromUtf8(error.what()));
            // The path may already be set when creating the directory throws; without this the
            // recording would start towards a folder that could not be made.
            path.clear();
        }
    }
    if (path.isEmpty()) {
        clog(QStringLiteral("startRecording refused for the test id ") + id);
        // Returning here leaves recording_ untouched, so a later clear does not try to stop a
        // recording that never began.
        fail({kNoRecordingMessage, false});
        return;
    }
    saveAudioPath_ = path;
    clog(QStringLiteral("startRecording audioPath ") + path + QStringLiteral(" ,saveAudioPath ") +
         saveAudioPath_ + QStringLiteral(" ,type ") + QString::number(type));
    // Set before the engine call, so from here on clear knows there is a recording to stop.
    recording_ = true;
    evaluation_.engine()->startRecord(refText, path, 1);
}

std::vector<TestChar> WrongWordRetestProvider::getTestCharListByKtResult(const QString& audioPath,
                                                                         const EngineReply& reply,
                                                                         int textType) {
    const QString result = reply.json();
    const QString id = state().aiPaperId;
    // The copy is named after the test id. Its outcome is only logged: scoring goes on without a
    // copy.
    const std::optional<QString> copied =
        retestProviderSafeId(id) ? FileUtil::copyFile(audioPath, FileUtils::localRootPath(), id)
                                 : std::nullopt;
    clog(QStringLiteral("getTestCharListByKtResult audioPath ") + audioPath +
         QStringLiteral(" , ") + copied.value_or(QStringLiteral("null")) +
         QStringLiteral(" ,textType ") + QString::number(textType));
    const QString extension = FileUtil::getFileExtension(audioPath);
    // _updateWrongWord takes this value over into the stored set, so this method has to run first.
    // Any extension other than mp3 or wav is recorded as an empty string.
    mutableState().auFormat1 = kRetestProviderFormats.contains(extension) ? extension : QString();
    int64_t count = 0;
    double seconds = 0;
    if (!result.isEmpty()) {
        // Text that is not a JSON object parses to an empty object, so an unreadable reply yields
        // no characters and no time here instead of an error.
        const QJsonObject json = QJsonDocument::fromJson(result.toUtf8()).object();
        count = json.value(QStringLiteral("hypothesis")).toString().size();
        seconds = FixNumber::fixNumber(json.value(QStringLiteral("waveTime")).toDouble() / 1000, 1);
    }
    setupReadCountAndReadTime(count, seconds);
    // The raw reply is wrapped as one JSON string and not parsed, so a malformed one can be logged
    // too. Logging comes before scoring, which may throw, so the reply that caused the failure is
    // still on record.
    addMachineExamScoreLog(ScoreLog(QStringLiteral("korvel返回的结果:"), std::nullopt,
                                    JsonValue(nlohmann::ordered_json(result.toStdString()))));
    return EvaluationRun::scoredChars(reply, *TestEngineUtils::engineModel());
}

// The subject is changed in place through the state's pointer; no new state is set.
void WrongWordRetestProvider::setupReadCountAndReadTime(int64_t count, double seconds) {
    TestSubject& subject = *state().testSubject;
    subject.addRealReadCount(count);
    subject.addRealReadTime(seconds);
}

std::vector<int> WrongWordRetestProvider::score2RightList(const std::optional<QString>& scores,
                                                          double threshold) {
    std::vector<int> rights;
    // No scores give an empty list, which _resetCrt then sees as a length mismatch.
    if (!scores || scores->isEmpty()) {
        return rights;
    }
    for (const QString& piece : scores->split(u',')) {
        if (piece.isEmpty()) {
            continue;
        }
        bool ok = false;
        const double value = piece.toDouble(&ok);
        // A piece that is no number still takes a place, as 0, and a score equal to the threshold
        // is 0 as well. With a threshold of 60, "80,60,x" gives 1, 0, 0.
        rights.push_back(ok && value > threshold ? 1 : 0);
    }
    return rights;
}

void WrongWordRetestProvider::_resetCrt(std::vector<DyeWordPin>& marks, double threshold) {
    for (DyeWordPin& mark : marks) {
        const auto n = static_cast<size_t>(mark.dye ? mark.dye->size() : 0);
        const std::vector<int> c = score2RightList(mark.consonantScore, threshold);
        const std::vector<int> r = score2RightList(mark.rhymeScore, threshold);
        const std::vector<int> t = score2RightList(mark.toneScore, threshold);
        // Equal lengths are what makes the indexing below valid. For a dye of two characters, a
        // score text "80,,70" passes because its empty piece is dropped, while "80" alone empties
        // the mark's crt.
        if (n < 1 || c.size() != n || r.size() != n || t.size() != n) {
            mark.crt = QString();
            continue;
        }
        QStringList groups;
        for (size_t j = 0; j < n; ++j) {
            // Each group holds one character's three rights in the order consonant, rhyme, tone.
            // Two characters right in all but the second tone give "111" and "110".
            groups << QString::number(c[j]) + QString::number(r[j]) + QString::number(t[j]);
        }
        mark.crt = groups.join(u',');
    }
}

void WrongWordRetestProvider::_updateWrongWord() {
    clog(QStringLiteral("WrongWordRetestProvider _updateWrongWord -----"));
    const QString id = state().aiPaperId;
    std::vector<DyeWordPin> tested;
    for (const auto& mark : state().testSubject->dyeWordPins) {
        // Marks without a word or a pinyin are left out of the test, so they count neither as
        // wrong nor as corrected.
        if (!mark || mark->word.value_or(QString()).isEmpty() ||
            mark->pinyin.value_or(QString()).isEmpty()) {
            continue;
        }
        // Stamped before the copy is taken, so the subject's own mark and the one in tested both
        // carry the paper id.
        mark->paperId = id;
        mark->sub = 1;
        tested.push_back(*mark);
    }
    std::vector<DyeWordPin> stillWrong = WwrUtils::setWrongWordList(tested, 7, 9999);
    // This must come before the list is put into the set, since it fills the crt stored with each
    // remaining word.
    _resetCrt(stillWrong, state().testSubject->orangeScore);
    // Two keys serve two comparisons: the place within this reading finds the marks that are no
    // longer wrong, and word plus pinyin matches the set's earlier remaining list.
    std::set<QString> wrongMarkKeys;
    std::set<QString> wrongWordKeys;
    for (const DyeWordPin& mark : stillWrong) {
        wrongMarkKeys.insert(retestProviderMarkKey(mark));
        wrongWordKeys.insert(retestProviderWordKey(mark));
    }
    std::vector<DyeWordPin> correctedNow;
    for (const DyeWordPin& mark : tested) {
        if (!wrongMarkKeys.contains(retestProviderMarkKey(mark))) {
            clog(QStringLiteral("_updateWrongWord currentCorrectWord ") +
                 mark.word.value_or(QString()) + QStringLiteral(" , ") +
                 mark.dye.value_or(QString()));
            correctedNow.push_back(mark);
        }
    }
    // The set changes only once it is stored.
    WrongWord updated = wrongWord_;
    // Reading the set's stored lists can throw. All changes go to the copy, so every early return
    // below leaves wrongWord_ as it was.
    try {
        std::vector<DyeWordPin> correct = updated.getCorrectWordList();
        // Words corrected in earlier tests stay, and this reading's are appended.
        correct.insert(correct.end(), correctedNow.begin(), correctedNow.end());
        std::vector<DyeWordPin> remainingLast;
        // The old remaining list has to be read before setRemainingWordList replaces it. What is
        // kept are the earlier entries of the words that are still wrong, in their old order.
        for (const DyeWordPin& mark : updated.getRemainingWordList()) {
            if (wrongWordKeys.contains(retestProviderWordKey(mark))) {
                remainingLast.push_back(mark);
            }
        }
        const auto wrongCount = static_cast<int64_t>(stillWrong.size());
        // For a set of 20 words with 8 tested and 3 still wrong, correctCount is 17,
        // remainingCount 3 and currentCorrectCount 5. The first figure relies on the test covering
        // all remaining words, as anything not found wrong counts as correct.
        updated.correctCount = updated.allCount.value_or(0) - wrongCount;
        updated.remainingCount = wrongCount;
        updated.currentCorrectCount = static_cast<int64_t>(tested.size()) - wrongCount;
        updated.setRemainingWordList(stillWrong);
        updated.setRemainingWordLastList(remainingLast);
        updated.setCorrectWordList(correct);
        updated.testCount = updated.testCount.value_or(0) + 1;
        updated.updateTime = nowMs();
        updated.auFormat1 = state().auFormat1;
        clog(QStringLiteral("WrongWordRetestProvider _updateWrongWord wrongWord ") +
             QString::fromStdString(updated.toJson().dump()) + u' ');
    } catch (const std::exception& error) {
        clog(QStringLiteral("WrongWordRetestProvider _updateWrongWord unreadable set: ") +
             QString::fromUtf8(error.what()));
        fail({kNotStoredMessage, false});
        return;
    }
    int64_t rows = -1;
    try {
        rows = WrongWordDao(services_.database).updateWrongWord(updated);
    } catch (const std::exception&) {
        // The store logged the error.
        fail({kNotStoredMessage, false});
        return;
    }
    clog(QStringLiteral("WrongWordRetestProvider _updateWrongWord result: ") +
         QString::number(rows) + QStringLiteral(" -----"));
    // A set without an id, or whose row is gone, was not stored: no result to show.
    if (rows < 1) {
        fail({kNotStoredMessage, false});
        return;
    }
    wrongWord_ = std::move(updated);
    toWrongWordResultPage(wrongWord_, std::move(correctedNow));
}

void WrongWordRetestProvider::toWrongWordResultPage(const WrongWord& wrongWord,
                                                    std::vector<DyeWordPin> currentCorrectWords) {
    WrongWordResultPageArgs args;
    // The page gets its own copy of the set, so a later initData does not change what it was
    // given.
    args.wrongWord = wrongWord;
    args.from = pageFrom_;
    args.currentCorrectWords = std::move(currentCorrectWords);
    ones().replace(
        WrongWordResultPageBuilder::pageOf(std::move(args), QStringLiteral("WrongWordResultPage")));
}

void WrongWordRetestProvider::changeTextSize(ChangeTextSize size) {
    WrongWordRetestPageModel next = state().copyWith();
    next.selectedTextSize = size;
    setState(std::move(next));
    // The enum's integer value is stored and initData reads it back, so reordering the enum would
    // change the meaning of choices already saved.
    services_.preferences.putInt(PreferenceKeys::testSelectedTextSize, static_cast<int>(size));
}

void WrongWordRetestProvider::switchChangeTextSize() {
    WrongWordRetestPageModel next = state().copyWith();
    next.isShowChangeTextSize = !next.isShowChangeTextSize;
    setState(std::move(next));
}

// The banner stays closed until initData shows it again for the next test.
void WrongWordRetestProvider::closeTopTipBanner() {
    WrongWordRetestPageModel next = state().copyWith();
    next.isShowTopTipBanner = false;
    setState(std::move(next));
}

void WrongWordRetestProvider::clear() {
    ++testGeneration_;
    if (recording_) {
        // Lowered at once, before the stop has finished, so a second clear does not stop the
        // engine again.
        recording_ = false;
        clog(QStringLiteral("clear: the recording is stopped without a result"));
        services_.tasks.start(discardRecording());
    }
    // Replacing the subject keeps the counts and marks gathered so far out of the next test.
    mutableState().testSubject = WrongWordRetestPageModel::newTestSubject(0);
}

QCoro::Task<void> WrongWordRetestProvider::discardRecording() {
    // The local pointer keeps the engine alive across the await even if setEngine swaps it or the
    // provider goes away. Nothing after the await touches a member, so no check for a living
    // provider is needed.
    const std::shared_ptr<TrainEngine> engine = evaluation_.engine();
    try {
        co_await engine->stopRecord();
    } catch (const std::exception& error) {
        clog(QStringLiteral("clear: stopping the recording failed: ") +
             QString::fromUtf8(error.what()));
    }
}

void WrongWordRetestProvider::fail(const WrongWordRetestFailure& failure) {
    clog(QStringLiteral("WrongWordRetestProvider failed: ") + failure.message);
    // The owner pointer turns null when the page is destroyed, even without removeFailureListener,
    // so the callback of a page that is gone is not run.
    if (failureOwner_ && onFailure_) {
        // The listener may replace itself.
        const auto listener = onFailure_;
        listener(failure);
    }
}
