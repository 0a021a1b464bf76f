#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"

#include <chrono>
#include <exception>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "entity/test_char.h"
#include "entity/test_subject.h"
#include "framework/delay_scheduler.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "http/network_session.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/base_dialog.h"
#include "manager/study_time_manager.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_rules.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/fix_number.h"
#include "utils/oss_utils.h"
#include "utils/path_guard.h"
#include "utils/scoring_context.h"
#include "utils/test/context_train_engine.h"
#include "utils/test/test_engine_utils.h"
#include "utils/toast_utils.h"
#include "widget/dialog/desktop_dialog/test_interrupt_dialog.h"

// Named: the unity build puts this file beside others.
namespace rkl_test_page {

constexpr int64_t kTestPaperType = 1;
constexpr int64_t kPassagePart = 2;
// The marks go up in the result file's topic slot.
constexpr int64_t kResultFilePart = 3;
constexpr int64_t kSavedVersion = 13;
constexpr int64_t kSavedEngine = 51;
constexpr int64_t kSavedRank = 999;
const QString kPlaceholderCharacter = QStringLiteral("***");

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

int64_t nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

}  // namespace rkl_test_page

_RklTestAiPage::_RklTestAiPage(RklTestAiDeskTopPageArgs args, const CoursesServices& courses,
                               RklTestServices services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      args_(std::move(args)),
      courses_(courses),
      services_(std::move(services)),
      aiPaper_(std::make_shared<AiPaper>()) {
    if (!args_.content) {
        args_.content = std::make_shared<RklContent>();
    }
    if (!services_.engine) {
        services_.engine = contextTrainEngine();
    }
    const QString userId = networkSession().userId();
    aiPaper_->setId(userId, rkl_test_page::nowMs());
    aiPaper_->type = rkl_test_page::kTestPaperType;
    aiPaper_->contentId = args_.content->contentId;
    aiPaper_->subIndex = 0;
    aiPaper_->userId = userId;
    aiPaper_->timeStamp = rkl_test_page::nowMs();
    aiPaper_->auFormat = QStringLiteral("mp3");
}

_RklTestAiPage::~_RklTestAiPage() {
    if (!desktopShellCalls().isExamTesting()) {
        return;
    }
    if (recording_) {
        const std::shared_ptr<TrainEngine> engine = services_.engine;
        courses_.tasks.start([](std::shared_ptr<TrainEngine> engine) -> QCoro::Task<void> {
            try {
                co_await engine->stopRecord();
            } catch (const std::exception& error) {
                clog(QStringLiteral("rkl dispose stop recording error: ") +
                     rkl_test_page::errorText(error));
            }
        }(engine));
    }
    // The flag is still read in the turn that removes the page.
    QTimer::singleShot(0, &toastUtils(), [] { desktopShellCalls().setExamTesting(false); });
}

QString _RklTestAiPage::recordingPath() const {
    if (!PathGuard::isSafeComponent(aiPaper_->id)) {
        return QString();
    }
    return FileUtils::tmpAudioFilePath() + u'_' + aiPaper_->id + QStringLiteral(".mp3");
}

void _RklTestAiPage::initStateAsync() {
    QPointer<_RklTestAiPage> self(this);
    courses_.tasks.start([](QPointer<_RklTestAiPage> self) -> QCoro::Task<void> {
        co_await self->loadText();
        if (!self) {
            co_return;
        }
        StudyTimeManager::instance().start();
        self->courses_.tasks.start(self->initEngine());
        self->checkShowHint();
        if (self->scroll_) {
            QScrollBar* bar = self->scroll_->verticalScrollBar();
            connect(bar, &QScrollBar::valueChanged, self, [self] { self->checkShowHint(); });
            connect(bar, &QScrollBar::rangeChanged, self, [self] { self->checkShowHint(); });
        }
    }(self));
}

QCoro::Task<void> _RklTestAiPage::loadText() {
    QPointer<_RklTestAiPage> self(this);
    auto loading = AiPaperUtils::getRawStringByUrl(args_.content->txtUrl);
    const QString text = co_await std::move(loading);
    if (self) {
        refText_ = rkl_test::cleanText(text);
    }
}

QCoro::Task<void> _RklTestAiPage::initEngine() {
    try {
        co_await TestEngineUtils::initEngine();
    } catch (const std::exception& error) {
        clog(QStringLiteral("Failed to start test: ") + rkl_test_page::errorText(error));
    }
}

void _RklTestAiPage::checkShowHint() {
    if (!scroll_) {
        clog(QStringLiteral("_checkShowHint error: no scroll position"));
        return;
    }
    const QScrollBar* bar = scroll_->verticalScrollBar();
    const bool atEdge = bar->value() == bar->minimum() || bar->value() == bar->maximum();
    if (!atEdge) {
        return;
    }
    showScrollHint_ = bar->value() == bar->maximum() ? false : bar->maximum() > 0;
    if (hint_) {
        hint_->setVisible(showScrollHint_);
    }
}

void _RklTestAiPage::tapAction() {
    if (testStatus_ == 1) {
        processing_ = true;
        refreshOverlay();
        courses_.tasks.start(stopRecording());
        return;
    }
    startRecording();
}

void _RklTestAiPage::startRecording() {
    if (refText_.isEmpty()) {
        toastUtils().show(QStringLiteral("数据加载中，请稍后再试"));
        // Nothing runs until the text is there: the main window's tabs stay free.
        desktopShellCalls().setExamTesting(false);
        courses_.tasks.start(loadText());
        return;
    }
    desktopShellCalls().setExamTesting(true);
    const QString path = recordingPath();
    if (path.isEmpty()) {
        clog(QStringLiteral("rkl startRecording refused: the paper id is no file name"));
        handleStopRecordingError();
        return;
    }
    testStatus_ = 1;
    startTimer();
    recording_ = true;
    services_.engine->startRecord(refText_, path, 0);
    refreshBottomRow();
}

void _RklTestAiPage::startTimer() {
    stopTimer();
    limitMs_ = rkl_test::getMaxTestTime(args_.lines);
    elapsedMs_ = 0;
    timeText_ = rkl_test::formatTime(elapsedMs_);
    scheduleTick(timerGeneration_);
}

void _RklTestAiPage::stopTimer() {
    ++timerGeneration_;
}

void _RklTestAiPage::scheduleTick(uint64_t generation) {
    courses_.delays.schedule(std::chrono::milliseconds(rkl_test::kTickMs), this,
                             [this, generation] { tick(generation); });
}

void _RklTestAiPage::tick(uint64_t generation) {
    if (generation != timerGeneration_) {
        return;
    }
    elapsedMs_ += rkl_test::kTickMs;
    timeText_ = rkl_test::formatTime(elapsedMs_);
    refreshBottomRow();
    if (elapsedMs_ >= limitMs_) {
        courses_.tasks.start(stopRecording());
        return;
    }
    scheduleTick(generation);
}

QCoro::Task<void> _RklTestAiPage::discardRecording() {
    if (!recording_) {
        co_return;
    }
    recording_ = false;
    const std::shared_ptr<TrainEngine> engine = services_.engine;
    try {
        co_await engine->stopRecord();
    } catch (const std::exception& error) {
        clog(QStringLiteral("rkl stopRecording error: ") + rkl_test_page::errorText(error));
    }
}

QCoro::Task<void> _RklTestAiPage::stopRecording(bool needResult) {
    if (evaluating_) {
        clog(QStringLiteral("rkl stopRecording ignored: the last stop is still evaluated"));
        co_return;
    }
    stopTimer();
    if (!needResult) {
        co_await discardRecording();
        co_return;
    }
    evaluating_ = true;
    auto evaluating = evaluateRecording();
    co_await std::move(evaluating);
}

void _RklTestAiPage::scoreResult(std::vector<TestChar> chars) {
    TestSubjectSetup setup;
    setup.encode = 100;
    setup.type = rkl_test_page::kPassagePart;
    setup.count = 1;
    setup.amountPerPar = 0;
    setup.auFormat = QStringLiteral("mp3");
    TestSubject subject(setup);
    subject.time = elapsedMs_;
    subject.realReadCountSub = 0;
    subject.realReadTimeSub = 0;
    pins_.clear();
    for (const rkl::LineContentEntity& line : args_.lines) {
        for (const std::shared_ptr<DyeWordPin>& pin : line.words) {
            if (pin) {
                pin->paperId = aiPaper_->id;
                pins_.push_back(pin);
            }
        }
    }
    subject.dyeWordPins = pins_;
    subject.courseName = args_.content->contentName;
    const ScoringContext scoring = ScoringContext::current(courses_.preferences);
    const double score = FixNumber::fixNumber(
        subject.overSub(chars, scoring.inputs(), std::nullopt, scoring.switches()), 1);
    subject.score = score;
    aiPaper_->score = score;
    aiPaper_->duration = elapsedMs_;
    aiPaper_->contentName = args_.content->contentName;
    aiPaper_->rklSampleAudioUrl = args_.content->audioUrl;
    int64_t read = 0;
    for (const TestChar& character : chars) {
        if (character.cn.value_or(QString()) != rkl_test_page::kPlaceholderCharacter) {
            ++read;
        }
    }
    aiPaper_->speed3 = rkl_test::getRklSpeed(elapsedMs_, read);
}

QCoro::Task<void> _RklTestAiPage::saveResult() {
    QPointer<_RklTestAiPage> self(this);
    const std::shared_ptr<AiPaper> paper = aiPaper_;
    const DyeWordPinList pins = pins_;
    paper->version = rkl_test_page::kSavedVersion;
    try {
        paper->scoreTime = QString::number(rkl_test_page::nowMs());
        paper->engine = rkl_test_page::kSavedEngine;
        paper->rank = rkl_test_page::kSavedRank;
        paper->subIndex = rkl_test_page::kPassagePart;
        paper->urlPath = paper->upUrlPath(OssUtils::publicUrl(QString()));
        if (args_.taskDetailId) {
            paper->duxueStudentTaskDetailId = *args_.taskDetailId;
        }
        for (const std::shared_ptr<DyeWordPin>& pin : pins) {
            pin->paperId = paper->id;
            pin->index = paper->testIndex;
            pin->sub = paper->subIndex;
        }
        CourseTestUpload upload;
        upload.recordingPath = recordingPath();
        upload.recordingPart = static_cast<int>(rkl_test_page::kPassagePart);
        upload.resultFile = services_.resultFile(pins, rkl_test_page::kResultFilePart);
        upload.course.courseId = args_.courseId;
        upload.course.contentId = args_.content->contentId;
        upload.course.contentName = args_.content->contentName;
        upload.course.subIndex = rkl_test_page::kPassagePart;
        upload.taskId = args_.taskDetailId;
        auto uploading = services_.upload(paper, std::move(upload));
        const bool answered = co_await std::move(uploading);
        if (!self) {
            co_return;
        }
        if (answered && services_.refreshTasks) {
            services_.refreshTasks();
        }
        DBHelper::insertAll(courses_.database, std::vector<AiPaper>{*paper});
        DBHelper::insertAll(courses_.database, pins);
        RklResultDeskTopPageArgs result{paper, true, args_.taskDetailId};
        ones().replace(RklResultDeskTopPageBuilder::pageOf(std::move(result),
                                                           QStringLiteral("RklResultDeskTopPage")));
    } catch (const std::exception& error) {
        clog(QStringLiteral("Failed to save result: ") + rkl_test_page::errorText(error));
        if (self) {
            handleStopRecordingError();
        }
    }
}

void _RklTestAiPage::handleStopRecordingError() {
    desktopShellCalls().setExamTesting(false);
    evaluating_ = false;
    testStatus_ = 0;
    elapsedMs_ = 0;
    processing_ = false;
    refreshBottomRow();
    refreshOverlay();
    if (!services_.showSpeechError) {
        return;
    }
    QPointer<_RklTestAiPage> self(this);
    services_.showSpeechError(
        [self] {
            desktopShellCalls().setExamTesting(false);
            if (self) {
                self->leave();
            }
        },
        [self] {
            if (self) {
                self->processing_ = false;
                self->refreshOverlay();
                self->startRecording();
            }
        });
}

std::function<void()> _RklTestAiPage::onBack() const {
    QPointer<_RklTestAiPage> self(const_cast<_RklTestAiPage*>(this));
    if (!desktopShellCalls().isExamTesting()) {
        return {};
    }
    return [self] {
        // An evaluation under way ends by itself: in the result page or the speech-error dialog.
        if (self && !self->evaluating_) {
            self->courses_.tasks.start(self->showCustomDialog());
        }
    };
}

void _RklTestAiPage::didPageLifecycleChanged(AppLifecycleState state) {
    DeskTopBasePageStateFit::didPageLifecycleChanged(state);
    switch (state) {
        case AppLifecycleState::paused:
            if (!evaluating_) {
                courses_.tasks.start(showCustomDialog());
            }
            clog(QStringLiteral("AppLifecycleState.paused"));
            break;
        case AppLifecycleState::inactive:
        case AppLifecycleState::resumed:
        case AppLifecycleState::detached:
            clog(toString(state));
            break;
        case AppLifecycleState::hidden:
            break;
    }
}

QCoro::Task<void> _RklTestAiPage::showCustomDialog() {
    if (exitDialogShown_) {
        co_return;
    }
    exitDialogShown_ = true;
    QPointer<_RklTestAiPage> self(this);
    co_await stopRecording(false);
    if (!self) {
        co_return;
    }
    // The first answer acts; the dialog may still take a second tap while it fades.
    const auto answered = std::make_shared<bool>(false);
    showTestInterruptDialog(
        kExitDialogTag,
        [self, answered] {
            if (std::exchange(*answered, true)) {
                return;
            }
            dismissDialog(kExitDialogTag);
            if (self) {
                self->exitDialogShown_ = false;
                self->startRecording();
            }
        },
        [self, answered] {
            if (std::exchange(*answered, true)) {
                return;
            }
            dismissDialog(kExitDialogTag);
            if (!self) {
                return;
            }
            self->exitDialogShown_ = false;
            self->courses_.delays.schedule(std::chrono::milliseconds(kExitDelayMs), self,
                                           [self] { self->leave(); });
        });
}

void _RklTestAiPage::leave() {
    ones().back();
}

RklTestAiDeskTopPage::RklTestAiDeskTopPage(RklTestAiDeskTopPageArgs args,
                                           const CoursesServices& courses, RklTestServices services,
                                           QWidget* parent)
    : QWidget(parent),
      state_(new _RklTestAiPage(std::move(args), courses, std::move(services), this)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}

void registerRklTestAiDeskTopPage(const CoursesServices& courses, RklTestServices services) {
    RklTestAiDeskTopPageBuilder::set([courses, services = std::move(services)](
                                         const RklTestAiDeskTopPageArgs& args) -> QWidget* {
        return new RklTestAiDeskTopPage(args, courses, services);
    });
}
