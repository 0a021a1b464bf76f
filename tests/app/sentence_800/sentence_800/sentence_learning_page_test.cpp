#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include <QFile>
#include <QFuture>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPromise>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/manager/oss_manager.h"
#include "entity/kt_online_param_model.h"
#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "http/http_manager.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/route/get_route.h"
#include "lib_base/route/leave_guard.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "motion_wait.h"
#include "network/sentence_800/sentence_api.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/utils/session_services.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "page/sentence_800/sentence_learning/sentence_pinyin_preference.h"
#include "page/sentence_800/sentence_learning/widgets/practice_action_buttons.h"
#include "page/sentence_800/sentence_learning/widgets/practice_header.h"
#include "page/sentence_800/sentence_learning/widgets/record_button.h"
#include "page/sentence_800/sentence_learning/widgets/submit_button.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/http_test_fixture.h"
#include "support/oss_standin_suite.h"
#include "support/pinned_score_train_engine.h"
#include "support/provider_container.h"
#include "support/root_navigator_window.h"
#include "support/scoped_environment.h"
#include "support/sentence_800/sentence_task_outcome.h"
#include "support/standin_paths.h"
#include "support/utils_fixed_clock.h"
#include "utils/file_utils.h"
#include "utils/user_utils.h"

namespace {

using sentence800::SentenceApi;
using sentence800::SentenceItem;
using sentence800::SentencePracticeType;

// The same paths serve to script an answer and to count the requests that arrived.
const QString kToggleMastered = kCommonSentenceService + QStringLiteral("toggleMastered");
const QString kToggleFavorite = kCommonSentenceService + QStringLiteral("toggleFavorite");
const QString kFinishRound = kCommonSentenceService + QStringLiteral("finishRound");
// A character's colour once read poorly, and once read well.
const QRgb kPoorReadingRgb = 0xFFFF5259;
const QRgb kGoodReadingRgb = 0xFF203D40;

// Wraps `data` in the success answer the API expects, so a scripted reply of {"mastered": false}
// passes as a normal one and just its content differs.
QByteArray envelope(const nlohmann::json& data) {
    return QByteArray::fromStdString(
        nlohmann::json{{"success", true}, {"code", 200}, {"msg", "ok"}, {"data", data}}.dump());
}

// Where a task run from a test got to.
template <class T>
struct Pending {
    // Tests wait on `done` and then read `value`. The separate flag tells a task that is still
    // running apart from one that has finished.
    bool done = false;
    std::optional<T> value;
};

// Lets a test start a task that stops at a dialog, answer the dialog, and then read the result.
// `pending` is a plain pointer and must outlive the task.
template <class T>
QCoro::Task<> keepInto(QCoro::Task<T> task, Pending<T>* pending) {
    pending->value = co_await std::move(task);
    // Set after the value, so whoever sees `done` can rely on `value`. If the awaited task throws,
    // this line is not reached.
    pending->done = true;
}

// The storage answers every upload with an address on the stand-in.
QCoro::Task<std::optional<QString>> acceptedUpload(QString base, QString name, QString folder) {
    // The parts are put together with no separator added, so `base` and `folder` must bring their
    // own slashes.
    co_return base + folder + name;
}

// Joins the recordings into a small file, once `gate` (when given) is open.
QCoro::Task<QString> writtenMerge(std::shared_ptr<QPromise<void>> gate, QString outputPath) {
    // A null gate means no waiting. The parameters are taken by value because the coroutine may be
    // suspended here long after its caller has returned.
    if (gate) {
        QFuture<void> opened = gate->future();
        co_await opened;
    }
    QFile output(outputPath);
    // An empty path reports failure. Opening is tested first, so nothing is written to a file that
    // did not open.
    co_return output.open(QIODevice::WriteOnly) && output.write("merged") > 0 ? outputPath
                                                                              : QString();
}

// A learning page on a root navigator, against the stand-in's fixture learner "123", with the
// engine stand-in scoring its recordings and the feature's files in a temporary HOME.
class SentenceLearningPageTest : public HttpStandinTest {
protected:
    // The order matters: HOME already points to the temporary folder when the file paths are
    // resolved, the user is stored before a page needs the id, and the services are registered
    // before one of them is fetched and filled.
    void SetUp() override {
        HttpStandinTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        // The recordings go to the program's own folders, resolved at start.
        FileUtils::initFileLocalPath();
        sessionStore().putObject(PreferenceKeys::userInfo,
                                 nlohmann::ordered_json{{"userId", "123"}});
        // These caches are static and outlive a test. A mark left by an earlier test would
        // override what the list says about a sentence.
        SentenceApi::masteredSentenceStates().clear();
        SentenceApi::masteredSentenceNumbers().clear();
        setupServiceLocator(getIt());
        installProviderContainer();
        getIt().get<OnlineParamModel>().engineModel = std::make_shared<KtOnlineParamModel>();
        window_.window.resize(1280, 860);
        window_.navigator->setGeometry(window_.window.rect());
        // Runs the request to its end before going on. The sentences handed to the pages are
        // copies from this list, so a failed load ends the setup.
        const auto all = settle(SentenceApi::getAllList());
        ASSERT_TRUE(all.value) << all.errorText().toStdString();
        all_ = all.value->list;
    }

    // Some tests call this directly between table rows to get back to an empty navigator, and the
    // framework calls it again at the end. With nothing left to pop, the loop simply does not run.
    void TearDown() override {
        while (window_.navigator->canPop()) {
            window_.navigator->pop();
        }
        EXPECT_TRUE(waitForStillApp());
        settleEventLoop();
    }

    SentenceItem item(const char* number) const {
        for (const SentenceItem& sentence : all_) {
            if (sentence.sentenceNumber == QLatin1String(number)) {
                return sentence;
            }
        }
        // ASSERT macros cannot be used in a function that returns a value. The failure is recorded
        // and an empty sentence returned, so the test carries on but is marked as failed.
        ADD_FAILURE() << "no fixture sentence " << number;
        return {};
    }

    // Keeps the order of `numbers`, because the tests address sentences by their index in the
    // round.
    std::vector<SentenceItem> items(const std::vector<const char*>& numbers) const {
        std::vector<SentenceItem> list;
        for (const char* number : numbers) {
            list.push_back(item(number));
        }
        return list;
    }

    static SentenceLearningArgs args(std::vector<SentenceItem> sentences, SentencePracticeType type,
                                     int initialIndex = 0) {
        SentenceLearningArgs made;
        made.sentences = std::move(sentences);
        made.practiceType = type;
        made.initialIndex = initialIndex;
        made.title = type == SentencePracticeType::daily ? QStringLiteral("每日20句")
                                                         : QStringLiteral("全部句子");
        // Daily rounds carry a round id and the other types leave it empty. The submission tests
        // look for this difference in the request body.
        if (type == SentencePracticeType::daily) {
            made.roundId = QStringLiteral("round_123_20261215");
        }
        return made;
    }

    // Builds the services, pushes the page and returns once the transition has come to rest, so
    // that taps land where the controls are. `storage_`, `mergeGate_` and the engine are copied at
    // this point, and replacing those members later does not reach the open page.
    SentenceLearningPage* open(SentenceLearningArgs made) {
        SentenceLearningPage::Services services;
        services.buttons = {engine_, media_.environment(), &clock_};
        if (storage_) {
            // The lambda holds a plain pointer, so the storage must live as long as uploads can
            // run.
            services.submission.upload = [storage = storage_](QString path, QString name,
                                                              QString folder) {
                return storage->uploadFile(std::move(path), std::move(name), std::move(folder));
            };
        } else {
            // Ignores the file's path and content and answers with an address made from the name
            // and folder.
            services.submission.upload = [base = base()](QString, QString name, QString folder) {
                return acceptedUpload(base, std::move(name), std::move(folder));
            };
        }
        services.submission.merge = [gate = mergeGate_](QStringList, QString output) {
            return writtenMerge(gate, std::move(output));
        };
        services.clock = &clock_;
        page_ =
            new SentenceLearningPage(sentence800Services(), std::move(made), std::move(services));
        window_.navigator->push(getRoute({}, page_));
        EXPECT_TRUE(waitForStill(window_.window));
        settleEventLoop();
        return page_;
    }

    // True once the page is destroyed or no longer belongs to a route. Where a page is expected to
    // stay, the call uses up the full three seconds before it answers false.
    bool pagePopped() {
        return QTest::qWaitFor([this] { return !page_ || !Route::of(page_.data()); }, 3000);
    }

    void tap(QWidget* control) {
        // A fatal failure here returns from this helper alone. The calling test goes on to its
        // next statement.
        ASSERT_TRUE(control);
        tapper_.tap(control);
        settleEventLoop();
    }
    // The button is a toggle: one tap starts a recording and the next one ends it.
    void tapRecord() { tap(page_->actionButtons()->recordButton()->findChild<TouchRipple*>()); }
    // Moves the fake media scheduler forward, so a second of recording costs no real time.
    void advance(qint64 ms) { advanceAndSettle(media_.scheduler, ms); }
    // Records the shown sentence for a second and has it scored at `score` per character.
    void readShown(int score) {
        // The result has to be queued before the recording ends, because the second tap sets off
        // the evaluation.
        engine_->attempts = {PinnedScoreTrainEngine::uniform(score)};
        tapRecord();
        advance(1000);
        tapRecord();
        settleEventLoop();
    }

    // Waits for the dialog to exist and then for its entrance to finish, so its buttons can be
    // tapped. After a timeout it records a failure and returns null, which `says` and `answer`
    // both accept.
    SentenceConfirmDialog* dialog() {
        SentenceConfirmDialog* shown = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (shown = window_.window.findChild<SentenceConfirmDialog*>()) != nullptr; },
            3000);
        EXPECT_TRUE(shown && waitForShownStill(*shown));
        return shown;
    }
    // Looks for a text that matches in full. A null dialog gives false, so a missing dialog shows
    // up as a failed expectation.
    static bool says(SentenceConfirmDialog* shown, const QString& text) {
        if (!shown) {
            return false;
        }
        for (const TextView* view : shown->findChildren<TextView*>()) {
            if (view->span().text == text) {
                return true;
            }
        }
        return false;
    }
    void answer(SentenceConfirmDialog* shown, _DialogButton* button) {
        ASSERT_TRUE(shown && button);
        // The dialog is deleted after its answer, which turns this pointer null. Waiting for that
        // keeps a later dialog() call from finding the old one.
        const QPointer<SentenceConfirmDialog> watched(shown);
        tap(button->tapArea());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !watched; }, 3000));
        settleEventLoop();
    }
    // Looks once, without waiting, so it belongs after the work that could have opened a dialog.
    bool noDialog() { return !window_.window.findChild<SentenceConfirmDialog*>(); }

    int requestCount(const QString& path) const { return server().requests(path).size(); }
    // Reads the body of the latest submission. Text that is not a JSON object gives an empty
    // object, so the value checks then fail.
    static QJsonObject finishRoundBody() {
        return QJsonDocument::fromJson(lastRequest(kFinishRound).value("body").toString().toUtf8())
            .object();
    }

    // Must be declared before the environment variable below, since members are initialised in
    // this order and that one reads the folder's path.
    QTemporaryDir home_;
    ScopedEnvironment homeVariable_{"HOME", home_.path().toUtf8()};
    RootNavigatorWindow window_;
    FakeMediaSetup media_;
    // The fixed day is the one written in the round id that `args` gives to daily rounds.
    FixedClock clock_{FixedClock::at(QDateTime(QDate(2026, 12, 15), QTime(9, 0)))};
    std::shared_ptr<PinnedScoreTrainEngine> engine_ = std::make_shared<PinnedScoreTrainEngine>();
    ControlsTapper tapper_;
    std::vector<SentenceItem> all_;
    // Turns null when the navigator deletes the page, which lets pagePopped test it without
    // touching a dead object.
    QPointer<SentenceLearningPage> page_;
    // Holds the join of a round's recordings while set.
    std::shared_ptr<QPromise<void>> mergeGate_;
    // Where uploads go when set; otherwise every upload is answered with an address.
    OSSManager* storage_ = nullptr;
};

// Follows a whole daily round: the way forward opens once the current sentence is read, and the
// submit button becomes solid when all three are read.
TEST_F(SentenceLearningPageTest, ADailyRoundIsReadSentenceBySentence) {
    // Sentences 1 to 3 are neither mastered nor read.
    SentenceLearningPage* page = open(args(items({"1", "2", "3"}), SentencePracticeType::daily));
    EXPECT_EQ(page->progressText(), QStringLiteral("练习进度：1/3"));
    EXPECT_FALSE(page->previousButton());
    EXPECT_FALSE(page->nextButton()) << "an unread daily sentence holds the learner";
    EXPECT_EQ(page->nextBubbleText(), QStringLiteral("朗读完当前句子后，可切换至下一句继续学习。"));
    ASSERT_TRUE(page->submitButton());
    EXPECT_EQ(page->submitButton()->text(), QStringLiteral("提交"));
    // While sentences are unread, the submit button is there but faint. Its opaque colour is
    // checked at the end of the test.
    const QColor faded = page->submitButton()->background();
    EXPECT_LT(faded.alphaF(), 0.5);
    EXPECT_TRUE(page->shownCharColors().isEmpty());
    EXPECT_TRUE(saveControlGrab(window_.window, QStringLiteral("sentence_learning_page_unread")));

    readShown(50);
    // Results are keyed by sentence number, not by index. The iterator is used up before the next
    // reading, which may change the map.
    const auto first = page->round().results.constFind(QStringLiteral("1"));
    ASSERT_NE(first, page->round().results.constEnd());
    EXPECT_EQ(first->readTimes, 1);
    EXPECT_NEAR(first->averageScore, 50, 1);
    // The sentence has ten characters, two of them punctuation, which leaves eight results. The
    // colour list has the same length for the same reason.
    EXPECT_EQ(first->chars.size(), 8u) << "one result per Chinese character";
    EXPECT_EQ(first->chars.front().word, QStringLiteral("你"));
    EXPECT_EQ(first->chars.front().dye, QStringLiteral("2"));
    ASSERT_EQ(page->shownCharColors().size(), 8);
    for (const QColor& color : page->shownCharColors()) {
        EXPECT_EQ(color.rgba(), kPoorReadingRgb);
    }
    EXPECT_TRUE(page->hasPageChanges());
    // The average is a real number in the result but is stored rounded to an integer in the
    // sentence, hence llround.
    EXPECT_EQ(page->round().sentences[0].avgScore, std::llround(first->averageScore));
    EXPECT_TRUE(page->nextButton());
    EXPECT_TRUE(page->nextBubbleText().isEmpty());
    EXPECT_TRUE(saveControlGrab(window_.window, QStringLiteral("sentence_learning_page_scored")));

    tap(page->nextButton());
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_EQ(page->progressText(), QStringLiteral("练习进度：2/3"));
    // The colours belong to the sentence on show, so moving to an unread one clears them.
    EXPECT_TRUE(page->shownCharColors().isEmpty());
    tap(page->previousButton());
    EXPECT_EQ(page->currentIndex(), 0) << "going back is never restricted";
    tap(page->nextButton());
    // Scores of 50 and 90 fall on different sides of the colour rule: the first sentence came out
    // red, this one must be in the normal ink.
    readShown(90);
    for (const QColor& color : page->shownCharColors()) {
        EXPECT_EQ(color.rgba(), kGoodReadingRgb);
    }
    tap(page->nextButton());
    EXPECT_EQ(page->currentIndex(), 2);
    // Two of three sentences are read here, so reaching the last sentence is not enough to
    // complete the round.
    EXPECT_FALSE(page->_allSentencesTested());
    readShown(85);
    EXPECT_FALSE(page->nextButton()) << "the last sentence has no next";
    EXPECT_TRUE(page->_allSentencesTested());
    EXPECT_EQ(page->submitButton()->background().rgba(), 0xFF2BC5D6);
}

// With three sentences, a start index of 7 becomes 2 and -3 becomes 0. The test also checks which
// marks count as done when a page is built.
TEST_F(SentenceLearningPageTest, TheStartIndexIsClampedAndArrivingMarksCount) {
    const struct {
        int initialIndex;
        int shown;
    } cases[] = {{7, 2}, {-3, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.initialIndex);
        // Must be in the cache before the page is constructed, since the merge of list and cache
        // is expected right after construction.
        SentenceApi::masteredSentenceStates().insert(QStringLiteral("2"), true);
        // The page is not pushed on a navigator, so what is checked here comes from the
        // constructor alone.
        SentenceLearningPage page(
            sentence800Services(),
            args(items({"1", "2", "4"}), SentencePracticeType::daily, c.initialIndex));
        EXPECT_EQ(page.currentIndex(), c.shown);
        // "4" arrives mastered from the list, "2" from the cache, which wins over the list.
        EXPECT_TRUE(page.round().sentences[1].mastered);
        EXPECT_TRUE(page._isSentenceCompleted(QStringLiteral("4")));
        EXPECT_TRUE(page._isSentenceCompleted(QStringLiteral("2")));
        EXPECT_FALSE(page._isSentenceCompleted(QStringLiteral("1")));
        EXPECT_TRUE(page.round().practiceId.startsWith(QStringLiteral("sentence_123_")));
    }
    // In free practice an arriving mark does not complete a sentence.
    SentenceLearningPage free(sentence800Services(), args(items({"4"}), SentencePracticeType::all));
    EXPECT_FALSE(free._isSentenceCompleted(QStringLiteral("4")));
}

// Just the cancel button leaves the page. The confirm button, the close icon and Esc all keep it
// open, so a dismissed dialog counts as staying.
TEST_F(SentenceLearningPageTest, TheLeaveDialogDecidesWhetherAFreeRoundIsLeft) {
    enum class Way { leave, keepPractising, closeIcon, escape };
    const struct {
        const char* name;
        Way way;
        bool popped;
    } cases[] = {
        {"离开", Way::leave, true},
        {"继续练习", Way::keepPractising, false},
        {"close icon", Way::closeIcon, false},
        {"Esc", Way::escape, false},
    };
    // The window's Esc comes through its dialog overlay, as in the main window.
    DialogOverlay::attach(&window_.window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(args(items({"1", "2"}), SentencePracticeType::all));
        tap(page_->header()->backChip());
        SentenceConfirmDialog* shown = dialog();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(says(shown, QStringLiteral("离开当前页面，本次录音将清空")));
        if (c.way == Way::leave) {
            EXPECT_TRUE(
                saveControlGrab(window_.window, QStringLiteral("sentence_learning_leave_dialog")));
        }
        // Leaving sits on the cancel button and staying on the confirm button, the reverse of what
        // the names may suggest.
        switch (c.way) {
            case Way::leave:
                answer(shown, shown->cancelButton());
                break;
            case Way::keepPractising:
                answer(shown, shown->confirmButton());
                break;
            case Way::closeIcon:
            case Way::escape: {
                // The close icon and Esc do not go through `answer`, so the dialog's end is
                // watched here.
                const QPointer<SentenceConfirmDialog> watched(shown);
                if (c.way == Way::escape) {
                    tapper_.passDebounce(&window_.window);
                    QTest::keyClick(&window_.window, Qt::Key_Escape);
                } else {
                    tap(shown->closeButton());
                }
                EXPECT_TRUE(QTest::qWaitFor([&] { return !watched; }, 3000));
                break;
            }
        }
        EXPECT_EQ(pagePopped(), c.popped);
        EXPECT_EQ(requestCount(kFinishRound), 0) << "nothing was read or marked";
        // Pops a page that stayed open, so that the next case starts from an empty navigator.
        TearDown();
    }
}

// The recording is thrown away as soon as the learner tries to move on, whatever the answer to the
// dialog. The answer just decides whether the page changes sentence.
TEST_F(SentenceLearningPageTest, SwitchingDuringARecordingDiscardsItFirst) {
    SentenceLearningPage* page = open(args(items({"1", "2"}), SentencePracticeType::all));
    tapRecord();
    ASSERT_TRUE(page->isRecording());
    tap(page->nextButton());
    SentenceConfirmDialog* shown = dialog();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(says(shown, QStringLiteral("当前句子正在测评")));
    EXPECT_FALSE(page->actionButtons()->isRecording()) << "discarded before the question";
    // A stop would hand the recording to the engine for scoring, so zero stops means it was
    // cancelled.
    EXPECT_EQ(engine_->stops, 0) << "nothing was evaluated";
    answer(shown, shown->cancelButton());
    // Staying brings the learner back to the same sentence with no result, as the recording is
    // already gone.
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_TRUE(page->round().results.isEmpty());

    // The button has to start a fresh recording after the discarded one. This time the question is
    // confirmed and the page moves on.
    tapRecord();
    tap(page->nextButton());
    shown = dialog();
    answer(shown, shown->confirmButton());
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_FALSE(page->isRecording());
}

// A toggle request flips the server's state, so the page compares the answer with what it wanted
// and asks a second time if they differ. Request counts add up over the whole test: 1 for marking
// "1", 2 after un-marking "4", 4 after "9" needed two, and 6 after the scripted refusal.
TEST_F(SentenceLearningPageTest, MarkingIsConfirmedAndFollowsTheServersAnswer) {
    // "1" is not mastered on the server, "4" is, and "9" is although the list says otherwise.
    std::vector<SentenceItem> sentences = items({"1", "4", "9", "2"});
    // Makes the page believe "9" is unmarked while the server has it mastered. The first toggle
    // therefore turns the mark off, and a second is needed to turn it back on.
    sentences[2].mastered = false;
    SentenceLearningPage* page = open(args(sentences, SentencePracticeType::all));
    // The chip shows the action it offers: removing the sentence, or restoring it.
    const auto chipIcon = [page] {
        const ImageItem* icon = page->masteredChip()->findChild<ImageItem*>();
        return icon ? icon->source() : QString();
    };
    EXPECT_EQ(page->masteredText(), QStringLiteral("已掌握"));
    EXPECT_EQ(chipIcon(), QStringLiteral("assets/image/sentence/zcjy_ic_redremove.png"));
    // Marking is put to the learner first, because the sentence will no longer be recommended.
    // Un-marking further down goes through without a dialog.
    tap(page->masteredChip());
    SentenceConfirmDialog* shown = dialog();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(says(shown, QStringLiteral("标记为已掌握")));
    answer(shown, shown->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount(kToggleMastered) == 1; }, 3000));
    // The move to the next sentence follows the server's answer, not the tap, so it has to be
    // awaited separately from the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentIndex() == 1; }, 3000))
        << "a marked sentence advances";
    EXPECT_TRUE(page->round().sentences[0].mastered);
    EXPECT_TRUE(page->round().manualMasteredNumbers.contains(QStringLiteral("1")));
    // A manual mark creates a result entry although the sentence was not read.
    EXPECT_TRUE(page->round().results.value(QStringLiteral("1")).mastered);
    EXPECT_EQ(toasts_.last(), QStringLiteral("本句已手动标记(已掌握)，后续将不再推荐练习"));

    // Un-marking asks nothing and does not move.
    EXPECT_EQ(page->masteredText(), QStringLiteral("取消已掌握"));
    EXPECT_EQ(chipIcon(), QStringLiteral("assets/image/sentence/zcjy_ic_removeno.png"));
    EXPECT_TRUE(saveControlGrab(*page->masteredChip(), QStringLiteral("sentence_mastered_chip")));
    tap(page->masteredChip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount(kToggleMastered) == 2; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->round().sentences[1].mastered; }, 3000));
    EXPECT_TRUE(noDialog());
    EXPECT_EQ(page->currentIndex(), 1);
    EXPECT_EQ(toasts_.last(), QStringLiteral("本句已取消标记「已掌握」，将恢复推荐练习"));
    // Sentence "4" arrived mastered and was not read, so un-marking it must leave no entry behind.
    EXPECT_FALSE(page->round().results.contains(QStringLiteral("4")));

    // The server's first answer is not the wanted one: it is asked once more.
    tap(page->nextButton());
    tap(page->masteredChip());
    // Both calls return the same open dialog, so the order in which the arguments are evaluated
    // does not matter.
    answer(dialog(), dialog()->confirmButton());
    // The count goes from 2 to 4: the first answer says not mastered, the repeat says mastered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount(kToggleMastered) == 4; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->round().sentences[2].mastered; }, 3000));
    EXPECT_EQ(page->currentIndex(), 3);

    // Both answers say "not mastered": the toast and the page tell the server's state.
    tap(page->previousButton());
    tap(page->previousButton());
    ASSERT_EQ(page->currentIndex(), 1);
    // Two scripted answers cover the first request and its repeat. With both saying false, the
    // page must give up after the second and accept the server's state.
    ASSERT_TRUE(server().script(
        StandinServer::Script(kToggleMastered).body(envelope({{"mastered", false}})).times(2)));
    tap(page->masteredChip());
    answer(dialog(), dialog()->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount(kToggleMastered) == 6; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return toasts_.value(toasts_.size() - 1) == QStringLiteral("已取消(已掌握)标记"); },
        10000))
        << toasts_.join(u'|').toStdString();
    EXPECT_FALSE(page->round().sentences[1].mastered);
    EXPECT_EQ(page->masteredText(), QStringLiteral("已掌握"));
    EXPECT_EQ(page->currentIndex(), 1) << "no advance without the server's mark";

    // A failed toggle changes nothing.
    ASSERT_TRUE(server().script(StandinServer::Script(kToggleMastered).status(500)));
    tap(page->masteredChip());
    answer(dialog(), dialog()->confirmButton());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return toasts_.last() == QStringLiteral("标记掌握失败"); }, 5000));
    EXPECT_FALSE(page->round().sentences[1].mastered);
    EXPECT_EQ(page->currentIndex(), 1);
}

// Three kinds of answer are made to arrive after the learner has moved on. Each must be stored
// with the sentence it was asked for and leave the shown sentence and the index alone.
TEST_F(SentenceLearningPageTest, ALateAnswerStaysWithItsSentence) {
    SentenceLearningPage* page = open(args(items({"1", "2", "5"}), SentencePracticeType::all));

    // An evaluation still running when the learner moves on.
    engine_->gate = std::make_shared<QPromise<void>>();
    engine_->attempts = {PinnedScoreTrainEngine::uniform(55)};
    tapRecord();
    advance(1000);
    tapRecord();
    // The recording itself is over, so moving on raises no question even though the score is
    // outstanding.
    ASSERT_FALSE(page->isRecording());
    tap(page->nextButton());
    ASSERT_EQ(page->currentIndex(), 1);
    // Opens the gate. Resetting it afterwards keeps later evaluations from going through this one.
    engine_->gate->start();
    engine_->gate->finish();
    engine_->gate.reset();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page->round().results.contains(QStringLiteral("1")); }, 3000));
    EXPECT_FALSE(page->round().results.contains(QStringLiteral("2")));
    EXPECT_TRUE(page->round().sentences[0].avgScore.has_value());
    // Compared with a fresh copy from the list, because the second sentence may have an average of
    // its own that must not change.
    EXPECT_EQ(page->round().sentences[1].avgScore, item("2").avgScore);
    EXPECT_TRUE(page->shownCharColors().isEmpty()) << "the shown sentence stays uncoloured";
    EXPECT_EQ(page->currentIndex(), 1);

    // A mastered toggle answered after the move.
    ASSERT_TRUE(server().script(
        StandinServer::Script(kToggleMastered).body(envelope({{"mastered", true}})).delayMs(1500)));
    tap(page->masteredChip());
    answer(dialog(), dialog()->confirmButton());
    tap(page->nextButton());
    ASSERT_EQ(page->currentIndex(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->round().sentences[1].mastered; }, 3000));
    EXPECT_FALSE(page->round().sentences[2].mastered);
    EXPECT_TRUE(page->round().manualMasteredNumbers.contains(QStringLiteral("2")));
    // In the marking test a successful mark advances the page. Here the learner has already left
    // the sentence, so the same answer must not skip another one.
    EXPECT_EQ(page->currentIndex(), 2) << "the answer does not move the learner";

    // A favourite answered after the move; a second tap meanwhile sends nothing.
    ASSERT_TRUE(server().script(StandinServer::Script(kToggleFavorite)
                                    .body(envelope({{"favorited", true}}))
                                    .delayMs(1500)));
    // The second tap falls while the first request is unanswered. Sending it as well would flip
    // the favourite back, so the count must stay at 1.
    tap(page->favoriteChip());
    tap(page->favoriteChip());
    tap(page->previousButton());
    ASSERT_EQ(page->currentIndex(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->round().sentences[2].favorited; }, 3000));
    EXPECT_EQ(requestCount(kToggleFavorite), 1);
    EXPECT_FALSE(page->round().sentences[1].favorited);
    // The chip describes the sentence on show, "2", and not "5", which has just become a
    // favourite.
    EXPECT_EQ(page->favoriteText(), QStringLiteral("收藏"));
    EXPECT_EQ(toasts_.last(), QStringLiteral("已收藏到\"收藏句子\""));
}

TEST_F(SentenceLearningPageTest, TheFavouriteChipTogglesWithTheServer) {
    // "1" is a favourite on the server.
    SentenceLearningPage* page = open(args(items({"1"}), SentencePracticeType::favorite));
    tap(page->favoriteChip());
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount(kToggleFavorite) == 1; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !toasts_.isEmpty(); }, 3000));
    // Takes the resulting state from the page and requires the toast and the chip to agree with
    // it, whichever way the server's toggle went.
    const bool now = page->round().sentences[0].favorited;
    EXPECT_EQ(toasts_.last(),
              now ? QStringLiteral("已收藏到\"收藏句子\"") : QStringLiteral("已取消收藏"));
    EXPECT_EQ(page->favoriteText(), now ? QStringLiteral("已收藏") : QStringLiteral("收藏"));
    // A changed favourite does not count as progress in the round.
    EXPECT_FALSE(page->hasPageChanges());

    ASSERT_TRUE(server().script(StandinServer::Script(kToggleFavorite).status(500)));
    tap(page->favoriteChip());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The failure text names the attempted action, which is the opposite of the current
            // state: a sentence that is a favourite fails to be removed, another fails to be
            // added.
            return toasts_.last() ==
                   (now ? QStringLiteral("取消收藏失败") : QStringLiteral("收藏失败"));
        },
        5000));
    EXPECT_EQ(page->round().sentences[0].favorited, now);
}

// These are rounds that may be left without a submission: a complete daily one with nothing
// changed, an incomplete daily one even though a sentence was read, and a free one with nothing
// done.
TEST_F(SentenceLearningPageTest, LeavingFollowsTheRoundAndItsProgress) {
    const struct {
        const char* name;
        SentencePracticeType type;
        std::vector<const char*> numbers;
        bool readFirst;
        bool popped;
    } cases[] = {
        // "4" and "9" arrive mastered: the daily round is complete without a change.
        {"daily, complete, unchanged", SentencePracticeType::daily, {"4", "9"}, false, true},
        {"daily, incomplete", SentencePracticeType::daily, {"1", "2"}, true, true},
        {"free, nothing done", SentencePracticeType::all, {"1", "2"}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(args(items(c.numbers), c.type));
        if (c.readFirst) {
            readShown(80);
        }
        Pending<bool> leave;
        // mayLeave stops at the dialog until it is answered. Waiting for it here would block the
        // test from giving that answer, so it runs as a task and its result is picked up later.
        appContext().tasks().start(keepInto(page_->mayLeave(), &leave));
        SentenceConfirmDialog* shown = dialog();
        ASSERT_TRUE(shown);
        answer(shown, shown->cancelButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return leave.done; }, 3000));
        EXPECT_EQ(leave.value, true);
        EXPECT_EQ(pagePopped(), c.popped);
        EXPECT_EQ(requestCount(kFinishRound), 0);
        TearDown();
    }
}

// Before leaving a tab, the main window asks its navigator, which passes the question to the open
// page. Without a page the answer is yes at once.
TEST_F(SentenceLearningPageTest, TheMainWindowAsksTheOpenPageBeforeLeavingItsTab) {
    QPointer<Navigator> navigator(window_.navigator);
    EXPECT_EQ(settle(navigatorMayLeave(navigator)).value, true) << "no page is open";

    open(args(items({"1", "2"}), SentencePracticeType::all));
    Pending<bool> stay;
    appContext().tasks().start(keepInto(navigatorMayLeave(navigator), &stay));
    SentenceConfirmDialog* shown = dialog();
    ASSERT_TRUE(shown);
    // The question is still open while its dialog is shown, so the caller must not switch yet.
    EXPECT_FALSE(stay.done);
    answer(shown, shown->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stay.done; }, 3000));
    EXPECT_EQ(stay.value, false) << "继续练习 keeps the tab";

    Pending<bool> leave;
    appContext().tasks().start(keepInto(navigatorMayLeave(navigator), &leave));
    shown = dialog();
    answer(shown, shown->cancelButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return leave.done; }, 3000));
    EXPECT_EQ(leave.value, true);
    // Agreeing to leave also removes the page, so the next question finds none and needs no
    // dialog.
    EXPECT_TRUE(pagePopped());
    settleEventLoop();
    EXPECT_EQ(settle(navigatorMayLeave(navigator)).value, true) << "the page is gone";
}

// The choice is written when the switch is tapped and read when a page is built, so a second page
// must show what the first one saved.
TEST_F(SentenceLearningPageTest, ThePinyinSwitchIsKeptInItsFile) {
    const QString file = home_.path() + QStringLiteral("/.lunet_pinyin_pref.json");
    EXPECT_EQ(SentencePinyinPreference::_pinyinPrefFile(), file);
    SentenceLearningPage* page = open(args(items({"1"}), SentencePracticeType::all));
    EXPECT_TRUE(page->showsPinyin());
    tap(page->pinyinSwitch());
    EXPECT_FALSE(page->showsPinyin());
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray(R"({"showPinyin":false})"));
    saved.close();
    SentenceLearningPage reopened(sentence800Services(),
                                  args(items({"1"}), SentencePracticeType::all));
    EXPECT_FALSE(reopened.showsPinyin());

    // Anything but an object with a boolean under this key falls back to showing the pinyin.
    // Neither the string "no" nor the number 0 is taken for false.
    const char* badFiles[] = {R"({"showPinyin":"no"})", R"({})", "not json", "[false]",
                              R"({"showPinyin":0})"};
    for (const char* bad : badFiles) {
        SCOPED_TRACE(bad);
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(bad);
        // Closing flushes the content to disk before the page below reads it.
        written.close();
        SentenceLearningPage shown(sentence800Services(),
                                   args(items({"1"}), SentencePracticeType::all));
        EXPECT_TRUE(shown.showsPinyin());
    }
}

// One of three sentences is read before leaving. In free practice that is enough to submit, and
// the body holds just that sentence.
TEST_F(SentenceLearningPageTest, LeavingAFreeRoundSubmitsWhatWasDone) {
    open(args(items({"1", "2", "3"}), SentencePracticeType::all));
    readShown(88);
    tap(page_->nextButton());
    Pending<bool> leave;
    appContext().tasks().start(keepInto(page_->_handleLeaveRequested(false), &leave));
    SentenceConfirmDialog* shown = dialog();
    ASSERT_TRUE(says(shown, QStringLiteral("本次属于自由练习，不生成正式记录")));
    answer(shown, shown->cancelButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return leave.done; }, 5000));
    EXPECT_EQ(leave.value, true);
    EXPECT_TRUE(pagePopped());
    ASSERT_EQ(requestCount(kFinishRound), 1);
    const QJsonObject body = finishRoundBody();
    EXPECT_EQ(body.value("practiceType").toString(), QStringLiteral("all"));
    // A free round has no round id. Both a null value and a missing key are accepted.
    EXPECT_TRUE(body.value("roundId").isNull() || body.value("roundId").isUndefined());
    EXPECT_TRUE(body.value("practiceId").toString().startsWith(QStringLiteral("sentence_123_")));
    EXPECT_EQ(body.value("sentences").toArray().size(), 1) << "only the read sentence";
}

// Holds a submission halfway to check what the page does meanwhile, then lets it finish and
// expects the result page in its place.
TEST_F(SentenceLearningPageTest, ASubmittedDailyRoundGivesWayToItsResultPage) {
    // The join of the recordings waits for the gate.
    mergeGate_ = std::make_shared<QPromise<void>>();
    open(args(items({"1", "4"}), SentencePracticeType::daily));
    readShown(90);
    ASSERT_TRUE(page_->_allSentencesTested()) << "\"4\" arrives mastered";
    tap(page_->submitButton()->tapArea());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page_->isSubmitting(); }, 3000));
    EXPECT_EQ(page_->submitButton()->text(), QStringLiteral("提交中..."));

    // The main window asks while the round is submitted: refused at once, without a dialog.
    const auto refused = settle(page_->mayLeave());
    EXPECT_EQ(refused.value, false);
    EXPECT_TRUE(noDialog());

    // With the gate open the merge writes its file, and the upload and the finishing request can
    // follow.
    mergeGate_->start();
    mergeGate_->finish();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window_.navigator->currentRoute() &&
                   qobject_cast<PracticeResultPage*>(window_.navigator->currentRoute()->page());
        },
        5000));
    EXPECT_TRUE(pagePopped());
    ASSERT_EQ(requestCount(kFinishRound), 1);
    const QJsonObject body = finishRoundBody();
    EXPECT_EQ(body.value("practiceType").toString(), QStringLiteral("daily"));
    EXPECT_EQ(body.value("roundId").toString(), QStringLiteral("round_123_20261215"));
    // "4" was not read but belongs to the round. A daily submission lists such sentences too,
    // unlike a free one.
    EXPECT_EQ(body.value("sentences").toArray().size(), 2) << "every daily sentence";
}

// Reading "4" again gives a complete round something to submit, unlike the unchanged round in the
// leaving test. The learner agrees to leave, yet the answer is false, because the page submits and
// makes way for its result.
TEST_F(SentenceLearningPageTest, ACompleteDailyRoundLeftFromOutsideStaysToShowItsResult) {
    open(args(items({"4", "9"}), SentencePracticeType::daily));
    readShown(70);
    Pending<bool> leave;
    appContext().tasks().start(keepInto(page_->mayLeave(), &leave));
    SentenceConfirmDialog* shown = dialog();
    ASSERT_TRUE(says(shown, QStringLiteral("建议完成当日 20 句练习，记录学习打卡")));
    answer(shown, shown->cancelButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return leave.done; }, 5000));
    EXPECT_EQ(leave.value, false) << "the tab stays where the result page shows";
    EXPECT_EQ(requestCount(kFinishRound), 1);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return qobject_cast<PracticeResultPage*>(window_.navigator->currentRoute()->page());
        },
        5000));
}

// Compares the result page shown right after a submission with one rebuilt from the stored record,
// to show that the uploaded summary holds what the page needs.
TEST_F(SentenceLearningPageTest, ASubmittedDailyRoundShowsTheSameFromItsRecord) {
    ScopedEnvironment temporary{"TMPDIR", home_.path().toUtf8()};
    OSSManager storage{{server().baseUrl(), "zeltest", "cn-hangzhou"},
                       OSSManager::fetchWith(HttpManager::instance()),
                       OssClient::instance()};
    QCoro::waitFor(storage.initClient());
    // Set before `open`, which then routes uploads through this manager and not to the ready-made
    // address.
    storage_ = &storage;
    open(args(items({"1", "2"}), SentencePracticeType::daily));
    // The two sentences get clearly different scores, so results that were swapped or shared would
    // show up below.
    readShown(92);
    tap(page_->nextButton());
    readShown(55);
    tap(page_->submitButton()->tapArea());
    PracticeResultPage* fresh = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            fresh =
                window_.navigator->currentRoute()
                    ? qobject_cast<PracticeResultPage*>(window_.navigator->currentRoute()->page())
                    : nullptr;
            return fresh != nullptr;
        },
        5000));
    const QString practiceId = finishRoundBody().value("practiceId").toString();
    ASSERT_EQ(fresh->sentences().size(), 2u);

    // The record the service now keeps names the uploaded summary.
    const auto records = settle(SentenceApi::getPracticeRecords());
    ASSERT_TRUE(records.value) << records.errorText().toStdString();
    std::optional<sentence800::PracticeRecord> record;
    // The list may hold other records, so the new one is found by the practice id sent with the
    // submission.
    for (const sentence800::PracticeRecord& stored : records.value->list) {
        if (stored.practiceId == practiceId) {
            record = stored;
        }
    }
    ASSERT_TRUE(record);
    EXPECT_EQ(fetchPublicObject(record->jsonUrl).status, 200);

    PracticeResultArgs reopened;
    reopened.record = record;
    reopened.lastScore = QStringLiteral("0.0");
    auto* reloaded = new PracticeResultPage(sentence800Services(), std::move(reopened));
    window_.navigator->push(getRoute({}, reloaded));
    // Both conditions are needed: loading also has to have produced the two sentences, which rules
    // out a load that ended without any.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !reloaded->isLoadingDetail() && reloaded->sentences().size() == 2; }, 5000));
    EXPECT_EQ(reloaded->score(), fresh->score());
    EXPECT_EQ(reloaded->mastery(), fresh->mastery());
    for (size_t i = 0; i < 2; ++i) {
        const ResultSentenceItem& shown = fresh->sentences()[i];
        const ResultSentenceItem& stored = reloaded->sentences()[i];
        EXPECT_EQ(stored.sentenceNumber, shown.sentenceNumber);
        EXPECT_EQ(stored.score, shown.score);
        EXPECT_EQ(stored.readTimes, shown.readTimes);
        // The address and the start and end times tell which stretch of the recording belongs to
        // the sentence, so playback depends on all three surviving the round trip.
        EXPECT_EQ(stored.audioUrl, shown.audioUrl);
        EXPECT_EQ(stored.audioStartMs, shown.audioStartMs);
        EXPECT_EQ(stored.audioEndMs, shown.audioEndMs);
        // Fatal on purpose, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(stored.chars.size(), shown.chars.size());
        for (size_t c = 0; c < shown.chars.size(); ++c) {
            EXPECT_EQ(stored.chars[c].dye, shown.chars[c].dye);
        }
    }
    EXPECT_EQ(reloaded->canRetryPractice(), true);
}

}  // namespace
