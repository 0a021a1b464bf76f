/*
 * Shows one reading test and carries it from the raw text to a stored score. Opening the page
 * prepares the text and the provider; a short delay later becomeReady works out the times and
 * builds the text area and the progress bar. From then on the bar drives the test: its callbacks
 * start the recording and submit it, and the submission is evaluated, scored into the provider's
 * item and handed on with provider_.next. submitted_ blocks a second submission and the back bar
 * until scoring fails. The widgets and the scorer work on the same pin objects, and the global
 * test state is cleared one turn after the page is destroyed.
 */
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/score_log.h"
#include "framework/delay_scheduler.h"
#include "framework/global_providers.h"
#include "framework/shared_views.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "manager/study_time_manager.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_timing.h"
#include "service/online_args/online_param_map.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/fix_number.h"
#include "utils/score_result/exam_score_log.h"
#include "utils/scoring_context.h"
#include "utils/test/test_engine_utils.h"
#include "utils/test/test_utils.h"
#include "utils/toast_utils.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/test_top_tips.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidthPx;

namespace {

namespace timing = article_reading_test_timing;
using SizeExtension::setWidth;

constexpr QRgb kPassageBorder = 0xFFE1E4E6;
constexpr QRgb kNoteBackground = 0xFFF6F9FB;
constexpr QRgb kNoteText = 0xFF8A9A9C;
constexpr int kColumns = 14;
// The recording is always started as a reading of a given text.
constexpr int kRecordingQuestionType = 2;
const QString kBackText = QStringLiteral("测试时间过短");
const QString kFastExamSubmitDurationKey = QStringLiteral("machineFastExamSubmitDuration");
const QString kFastExamSubmitDurationDefault = QStringLiteral("10_10_10");

QString defaultTitle(int64_t textType) {
    return textType == timing::kPassageTextType ? QStringLiteral("朗读短文")
                                                : QStringLiteral("读多音节词语");
}

// The page's own copies of the pins, each word without the white space around it.
ArticleParagraphs trimmedCopy(const ArticleParagraphs& paragraphs) {
    // This copies the lists but not the pins, which are shared pointers. Each one present is
    // therefore replaced by its own copy below; trimming without that would change the caller's
    // words. Empty entries stay empty.
    ArticleParagraphs copy = paragraphs;
    for (ArticleParagraph& paragraph : copy) {
        for (LineContentEntity& line : paragraph) {
            for (auto& pin : line.wordList) {
                if (!pin) {
                    continue;
                }
                pin = std::make_shared<DyeWordPin>(*pin);
                if (pin->word) {
                    pin->word = pin->word->trimmed();
                }
            }
        }
    }
    return copy;
}

// The result shares its pins with the paragraphs, so a change made through one is seen through the
// other. Paragraphs of 3 and 2 pins give 3 + 1 + 2 + 1 = 7 entries, and a paragraph without pins
// still adds its "#".
DyeWordPinList flatten(const ArticleParagraphs& paragraphs) {
    DyeWordPinList pins;
    for (const ArticleParagraph& paragraph : paragraphs) {
        for (const LineContentEntity& line : paragraph) {
            pins.insert(pins.end(), line.wordList.begin(), line.wordList.end());
        }
        pins.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QStringLiteral("#"))));
    }
    return pins;
}

// Looked up without the page, so the clean-up can still reach the provider once the page is gone.
ArticleReadingTestProvider& testProvider() {
    return globalProvider().readNotifier(articleReadingTestProvider);
}

QCoro::Task<void> stopRecordingAfterDispose() {
    try {
        // No page is left to report to, so a failure ends in the log.
        co_await testProvider().stopRecording();
    } catch (const std::exception& error) {
        clog(QStringLiteral("article reading desktop dispose stop recording error: ") +
             QString::fromUtf8(error.what()));
    }
}

// The clean-up after the page has gone, a turn later: the running-test flag is still up in
// the turn that removes the page.
void cleanUpAfterDispose(TaskSet& tasks) {
    // A QCoro task runs at once up to its first suspension, so the stop is asked for before the
    // provider is cleared.
    tasks.start(stopRecordingAfterDispose());
    StudyTimeManager::instance().clear();
    testProvider().clear();
    setExamTesting(false);
}

}  // namespace

ArticleReadingTestDesktopPage::ArticleReadingTestDesktopPage(ArticleReadingTestDesktopPageArgs args,
                                                             const NormalExamServices& services,
                                                             QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      provider_(testProvider()) {
    // The parameter args was moved from in the initializer list, so the title has to be read from
    // args_.
    titleText_ = args_.title ? *args_.title : defaultTitle(args_.textType);
    // The callback holds a bare this, so the destructor must remove the listener by this id before
    // the page is gone.
    listener_ = provider_.addListener(
        [this](const ArticleReadingTestModel& previous, const ArticleReadingTestModel& next) {
            onStateChanged(previous, next);
        });
}

ArticleReadingTestDesktopPage::~ArticleReadingTestDesktopPage() {
    provider_.removeListener(listener_);
    // The context object must outlive the page: with this as context the timer would be cancelled
    // along with it. The lambda refers to the task set instead of the page, so the task set has to
    // live past this turn too.
    QTimer::singleShot(0, &toastUtils(),
                       [&tasks = services_.tasks] { cleanUpAfterDispose(tasks); });
}

std::function<void()> ArticleReadingTestDesktopPage::onBack() const {
    // The returned function may be kept longer than the page, hence the QPointer; the const_cast
    // is needed because this method is const and back() is not.
    QPointer<ArticleReadingTestDesktopPage> self(const_cast<ArticleReadingTestDesktopPage*>(this));
    return [self] {
        if (self) {
            self->back();
        }
    };
}

void ArticleReadingTestDesktopPage::back() {
    if (submitted_) {
        return;
    }
    provider_.showDeskTopInterruptDialog(kBackText);
}

void ArticleReadingTestDesktopPage::initStateAsync() {
    setExamTesting(true);
    prepareText();
    // Comes before becomeReady, which reads the provider's state for the time parameters. A
    // missing chapter index counts as 0.
    provider_.initData(args_.textType, args_.title, args_.taskId, args_.chapterIndex.value_or(0));
    services_.tasks.start(TestEngineUtils::initEngine());
    StudyTimeManager::instance().start();
    services_.delays.schedule(std::chrono::milliseconds(kReadyDelayMs), this,
                              [this] { becomeReady(); });
}

void ArticleReadingTestDesktopPage::prepareText() {
    // The trimmed copy must replace the arguments before it is flattened; otherwise the scorer
    // would get other pins than the widgets.
    args_.paragraphs = trimmedCopy(args_.paragraphs);
    flatPins_ = flatten(args_.paragraphs);
}

void ArticleReadingTestDesktopPage::becomeReady() {
    const ArticleReadingTestModel& state = provider_.state();
    // The order matters: the submit delay is derived from the test duration, and the bar built at
    // the end takes both.
    testDuration_ = timing::testDuration(args_.paragraphs, args_.textType, state.testTimeParams);
    submitDelay_ = timing::submitDelay(
        testDuration_, args_.textType, state.testTimeParams,
        onlineParams().getString(kFastExamSubmitDurationKey, kFastExamSubmitDurationDefault));
    // Until this is set, onStateChanged builds no bar, since the durations would still be 0.
    ready_ = true;
    QWidget* area = buildTextArea();
    textHolder_->addWidget(area, 1);
    textArea_ = area;
    rebuildBar();
}

void ArticleReadingTestDesktopPage::onStateChanged(const ArticleReadingTestModel& previous,
                                                   const ArticleReadingTestModel& next) {
    // Any change of the status counts as a new start, whatever its value, and gives the item a
    // fresh bar.
    if (ready_ && previous.resetTestStatus != next.resetTestStatus) {
        rebuildBar();
    } else if (bar_ && next.isLeaveAsked && !previous.isLeaveAsked) {
        // Only the change from not asked to asked stops the bar; later updates with the prompt
        // still up do not stop it again.
        bar_->stop();
    }
}

QList<ArticleWidget*> ArticleReadingTestDesktopPage::articleWidgets() const {
    // The list is empty until becomeReady has built the text area.
    return textArea_ ? textArea_->findChildren<ArticleWidget*>() : QList<ArticleWidget*>();
}

QWidget* ArticleReadingTestDesktopPage::buildUI() {
    BoxDecoration decoration;
    decoration.color = Qt::white;
    decoration.borderRadius = BorderRadius::circular(setWidth(9));
    auto* card = new DecoratedBox(decoration);
    card->setObjectName(QStringLiteral("articleTestCard"));
    card_ = card;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(setWidthPx(67), setWidthPx(18), setWidthPx(67), setWidthPx(55));
    column->setSpacing(setWidthPx(12));
    CustomText* title =
        CustomText::styled(titleText_, font_config::kBoldWeight, 18, KXTheme::kBaseTextColor);
    title->setObjectName(QStringLiteral("articleTestTitle"));
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(normalTestTopTips2(args_.hasMultiPronunciation));
    // Both holders stay empty until becomeReady adds the text and the bar; the title and the tips
    // are visible before that.
    textHolder_ = new QVBoxLayout();
    textHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(textHolder_, 1);
    barHolder_ = new QVBoxLayout();
    barHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(barHolder_);
    return card;
}

QWidget* ArticleReadingTestDesktopPage::buildTextArea() {
    QWidget* paragraphs = buildParagraphs();
    // Only a passage gets the frame and the note on the scored length, so noteBar_ stays null for
    // the other text types. Both forms carry the same object name and can be found alike.
    if (args_.textType != timing::kPassageTextType) {
        paragraphs->setObjectName(QStringLiteral("articleTestText"));
        return paragraphs;
    }
    BoxDecoration border;
    border.color = Qt::white;
    border.borderColor = QColor::fromRgba(kPassageBorder);
    border.borderWidth = 1;
    border.borderRadius = BorderRadius::circular(setWidth(6));
    auto* box = new DecoratedBox(border);
    box->setObjectName(QStringLiteral("articleTestText"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(setWidthPx(17), setWidthPx(17), setWidthPx(17), setWidthPx(17));
    column->setSpacing(setWidthPx(12));
    // The text takes all spare height and scrolls inside it, while the note keeps its own height
    // below.
    column->addWidget(paragraphs, 1);
    QWidget* note = buildNoteBar();
    column->addWidget(note);
    noteBar_ = note;
    return box;
}

QWidget* ArticleReadingTestDesktopPage::buildParagraphs() {
    // Text types 0 and 1 are laid out as separate words without extra space between the rows;
    // others get a spacing of 3.
    const bool wordMode = args_.textType == 0 || args_.textType == 1;
    auto* column = new QWidget();
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(8));
    for (const ArticleParagraph& paragraph : args_.paragraphs) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.isShowPy = false;
        options.follow = false;
        options.isShowBorder = true;
        options.crossAxisCount = kColumns;
        options.isWordWord = wordMode;
        options.runSpacing = wordMode ? 0 : 3;
        options.evenRowTextColor = QColor::fromRgba(KXTheme::kEvenRowTextColor);
        layout->addWidget(new ArticleWidget(std::move(options)));
    }
    // Takes up the spare height, so a short text stays at the top instead of being spread over the
    // area.
    layout->addStretch(1);
    auto* scroll = new KXScrollView(column);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

QWidget* ArticleReadingTestDesktopPage::buildNoteBar() {
    // Only a note: a tap on it starts nothing.
    BoxDecoration decoration;
    decoration.color = QColor::fromRgba(kNoteBackground);
    decoration.borderRadius = BorderRadius::circular(setWidth(4));
    auto* bar = new DecoratedBox(decoration);
    bar->setObjectName(QStringLiteral("articleTestNote"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(setWidthPx(12), setWidthPx(6), setWidthPx(12), setWidthPx(6));
    row->addWidget(
        CustomText::styled(QStringLiteral("评分范围为选读材料的前400字，超出部分不测评。"),
                           font_config::kNormalWeight, 12, kNoteText));
    return bar;
}

// Serves the first build as well as each new start; on the first there is no old bar to take away.
void ArticleReadingTestDesktopPage::rebuildBar() {
    if (bar_) {
        // The old bar's timers must not fire into the new item.
        bar_->stop();
        // deleteLater leaves the old bar alive until control is back in the event loop, so it is
        // hidden at once and does not show beside the new one.
        bar_->hide();
        bar_->deleteLater();
    }
    // The bar's callbacks hold this pointer instead of this, so a call that arrives after the page
    // has gone does nothing.
    QPointer<ArticleReadingTestDesktopPage> self(this);
    TestProgressBar::Options options;
    options.recordingVolume = services_.controls.recordingVolume;
    options.showSubmitDuration = submitDelay_;
    options.onTimeSpend = [self](int seconds) {
        if (self) {
            self->provider_.setTimeSpent(seconds);
        }
    };
    auto* loading = new QWidget();
    auto* row = new QHBoxLayout(loading);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(sharedViews().scoringDots(), 0, Qt::AlignCenter);
    options.resultWidget = loading;
    auto* bar = new TestProgressBar(
        [self] {
            if (self) {
                self->provider_.startRecording(self->args_.uniqueString, kRecordingQuestionType);
            }
        },
        [self] {
            if (self) {
                // Repeated calls from the bar are harmless to the flow, because stopRecording lets
                // one submission through at a time.
                self->stopRecording();
            }
        },
        kPrepareSeconds, timing::barDuration(testDuration_, args_.textType), std::move(options));
    bar->setObjectName(QStringLiteral("articleTestProgressBar"));
    barHolder_->addWidget(bar, 0, Qt::AlignHCenter);
    bar_ = bar;
}

void ArticleReadingTestDesktopPage::stopRecording() {
    if (submitted_) {
        return;
    }
    // Set before the task starts, so a second call in the same turn is already refused. back()
    // reads the same flag and ignores taps meanwhile.
    submitted_ = true;
    services_.tasks.start(scoreSubmission());
}

QCoro::Task<void> ArticleReadingTestDesktopPage::scoreSubmission() {
    QPointer<ArticleReadingTestDesktopPage> self(this);
    try {
        auto stopping = provider_.stopRecording(static_cast<int>(args_.textType));
        std::vector<TestChar> chars = co_await std::move(stopping);
        // If the page was closed during the evaluation, the characters are dropped without a
        // score.
        if (!self) {
            co_return;
        }
        scoreItem(std::move(chars));
        // The item must be scored and stored before this call, which takes it on to the result. No
        // member is used after the wait, as the page may have been replaced by then; submitted_
        // stays set.
        auto handing = provider_.next(resultTarget());
        co_await std::move(handing);
    } catch (const SpeechEvaluationError& error) {
        // The speech-error dialog is up: the learner restarts the item or leaves from there.
        clog(QStringLiteral("machine test get stopRecording error: ") +
             QString::fromUtf8(error.what()));
        if (self) {
            // Lets the restarted item be submitted and makes the back bar answer again.
            self->submitted_ = false;
        }
    } catch (const std::exception& error) {
        // Other exceptions, those thrown by the scoring included, have no dialog of their own. The
        // narrower handler must stay first, or a speech error would land here and open a second
        // dialog.
        clog(QStringLiteral("machine test get stopRecording error: ") +
             QString::fromUtf8(error.what()));
        if (self) {
            self->submitted_ = false;
            self->showScoringError();
        }
    }
}

void ArticleReadingTestDesktopPage::scoreItem(std::vector<TestChar> chars) {
    // This pass is for text type 1 only and works on the pins and characters before overSub scores
    // them.
    if (args_.textType == 1) {
        TestUtils::processPolyphoneResult(flatPins_, chars, *TestEngineUtils::engineModel());
    }
    const std::shared_ptr<TestSubject> subject = provider_.getTestSubject();
    subject->type = args_.textType;
    // This is the planned duration, not the seconds really spent, which reach the provider through
    // setTimeSpent.
    subject->time = testDuration_;
    // The pins and the paragraphs point to the same objects, so what the scoring marks on a pin
    // belongs to both views of the text.
    subject->dyeWordPins = flatPins_;
    subject->paragraphs = args_.paragraphs;
    subject->courseName = args_.secondTitle;
    subject->courseTitle = args_.title;
    subject->pauseTimes = provider_.lastPauseTimes();
    subject->snr = provider_.lastSnr();
    subject->fluency = provider_.lastFluency();
    // Read once, so the scoring and the reduction after it work with the same settings. overSub
    // runs on the subject itself and needs the fields above filled in first.
    const ScoringContext scoring = ScoringContext::current(services_.preferences);
    const double score =
        subject->overSub(chars, scoring.inputs(), args_.chapterIndex, scoring.switches());
    const double finalScore = CoreAlgorithmUtil::getOrgUserReduce(score, scoring.user);
    // The log gets the reduced score before fixNumber; the subject stores the value after it.
    addMachineExamScoreLog(ScoreLog(QStringLiteral("最终得分:"), std::nullopt,
                                    JsonValue(nlohmann::ordered_json(finalScore))));
    subject->score = FixNumber::fixNumber(finalScore, 1);
    provider_.updateTestSubject(subject);
}

NormalExamResultTarget ArticleReadingTestDesktopPage::resultTarget() const {
    NormalExamResultTarget target;
    target.contentId = args_.contentId;
    // A compare course is known by its number, so 42 becomes "42" and a missing one an empty
    // string. Other courses use normalCourseId, which is also passed on separately in either case.
    target.courseId = args_.isCompareCourse
                          ? (args_.courseId ? QString::number(*args_.courseId) : QString())
                          : args_.normalCourseId;
    target.isCompareCourse = args_.isCompareCourse;
    target.sectionIndex = args_.sectionIndex;
    target.taskId = args_.taskId;
    target.normalCourseId = args_.normalCourseId;
    target.roomType = dart::tryParseInt(args_.learnType);
    return target;
}

void ArticleReadingTestDesktopPage::showScoringError() {
    QPointer<ArticleReadingTestDesktopPage> self(this);
    // Serves both the confirm button and closing the dialog, so only the exit button leaves the
    // test. The dialog is dismissed even when the page has gone, but the restart needs the page.
    const auto restart = [self] {
        dismissDialog(kScoringErrorDialogTag);
        if (self) {
            self->services_.tasks.start(self->provider_.restartTest());
        }
    };
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("评分失败");
    options.centerTitle = false;
    options.showBottomAction = true;
    options.positiveLabel = QStringLiteral("重新测试");
    options.negativeLabel = QStringLiteral("退出考试");
    options.onConfirm = restart;
    options.onClose = restart;
    options.onCancel = [] {
        dismissDialog(kScoringErrorDialogTag);
        ones().back();
    };
    CustomText* body = CustomText::styled(QStringLiteral("本次录音未能评分，请重新测试本题"),
                                          font_config::kNormalWeight, 12, KXTheme::kBaseTextColor);
    DialogOptions dialog;
    dialog.tag = kScoringErrorDialogTag;
    // The back action must not remove the dialog, or the failed item would be left without the
    // choice between restarting and leaving.
    dialog.backDismiss = false;
    showDialogKX(new BaseDialogDesktopBuilder(body, std::move(options)), std::move(dialog));
}
