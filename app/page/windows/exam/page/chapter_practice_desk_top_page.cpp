#include "page/windows/exam/page/chapter_practice_desk_top_page.h"

#include <optional>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_paper.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_sections.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/desktop/paper_pill.h"
#include "widget/tool_tips/practise_exam_chapter_tool_tips.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

const QString kOpenIncorrectDesktopKey = QStringLiteral("openIncorrectDesktop");
constexpr QRgb kDeskRealModeButton = 0xFF5FA6C2;
constexpr QRgb kDeskPlayerBorder = 0xFFE5EBEC;
constexpr qreal kDeskRealModeButtonWidth = 228;
// Room left under the last topic for the floating model-reading bar.
constexpr qreal kDeskColumnTail = 125;
constexpr qreal kDeskColumnSide = 24;

}  // namespace

namespace chapter_practice_desk_top {

ChapterPractiseState::ChapterPractiseState(const ChapterPracticeDeskTopPage& page, TaskSet& tasks,
                                           MediaEnvironment media, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      page_(page),
      tasks_(tasks),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(chapterPracticeProvider)) {
    std::optional<int> version;
    if (isRegional()) {
        version = page_.version();
    }
    chapter_practice_paper::startLoad(tasks_, page_.chapterIndex(), page_.region(), version);
    QPointer<ChapterPractiseState> self(this);
    practiceListener_ =
        provider_.addListener([self](const ChapterPracticeModel&, const ChapterPracticeModel&) {
            if (self) {
                self->rebuild();
            }
        });
    examListener_ =
        globalProvider()
            .readNotifier(machineExamProvider)
            .addListener([self](const MachineExamModel& previous, const MachineExamModel& next) {
                if (self && (previous.currentChapterIndex != next.currentChapterIndex ||
                             previous.testCount != next.testCount)) {
                    self->rebuild();
                }
            });
}

ChapterPractiseState::~ChapterPractiseState() {
    provider_.removeListener(practiceListener_);
    globalProvider().readNotifier(machineExamProvider).removeListener(examListener_);
}

bool ChapterPractiseState::isRegional() const {
    return !page_.region().isEmpty();
}

QString ChapterPractiseState::paperName() const {
    return chapter_practice_paper::paperName(page_.region(), provider_.state().currentChapterIndex);
}

QString ChapterPractiseState::modelAudioUrl() const {
    return chapter_practice_paper::modelReadingUrl(
        provider_.state(), QStringLiteral("zeltest/test_machine/pc/v"),
        globalProvider().read(machineExamProvider).testMachineVersion);
}

void ChapterPractiseState::initStateAsync() {
    showFrequentWrong_ = sessionStore().getBool(kOpenIncorrectDesktopKey, true);
    rebuild();
}

void ChapterPractiseState::toggleFrequentWrong() {
    showFrequentWrong_ = !showFrequentWrong_;
    rebuild();
    sessionStore().putBool(kOpenIncorrectDesktopKey, showFrequentWrong_);
}

QCoro::Task<void> ChapterPractiseState::startRealModeExam() {
    QPointer<ChapterPractiseState> self(this);
    chapter_practice_paper::ExamRoomStart start = chapter_practice_paper::examRoomStart(
        page_.region(), provider_.state().currentChapterIndex);
    MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
    co_await exam.initData(start.region, start.options);
    if (!self) {
        co_return;
    }
    // The room runs on the exam's paper: without it there is nothing to sit.
    if (exam.state().isLoading || exam.state().loadError) {
        clog(QStringLiteral("chapter practice: the exam room waits for a loaded paper"));
        toastUtils().show(QStringLiteral("试卷加载失败，请重试"));
        co_return;
    }
    exam.markInRealModeExam(true);
    exam.state().scoreLogs->clear();
    desktopShellCalls().hindTab(true);
    desktopShellCalls().hideDesktopHeaderForMachineExam();
    desktopShellCalls().showDesktopSideBar(false);
    ones().to(
        RealModeExamPageBuilder::pageOf(std::move(start.room), QStringLiteral("RealModeExamPage")));
}

QWidget* ChapterPractiseState::buildUI() {
    scroll_ = new KXScrollView(new QWidget());
    scroll_->setObjectName(QStringLiteral("chapterPracticeScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    panel_ = new ChapterPracticeDeskPanel(scroll_);
    rebuild();
    return panel_;
}

QWidget* ChapterPractiseState::buildFloatButton() {
    QPointer<ChapterPractiseState> self(this);
    QWidget* button = MachineExamSections::testButton(
        QStringLiteral("模拟考场测试"), QColor::fromRgba(kDeskRealModeButton), true,
        BorderRadius::circular(setWidth(21)), QStringLiteral("realModeTest"), [self] {
            if (self) {
                self->tasks_.start(self->startRealModeExam());
            }
        });
    button->setFixedWidth(setWidthPx(kDeskRealModeButtonWidth));
    return button;
}

void ChapterPractiseState::rebuild() {
    if (!panel_) {
        return;
    }
    // Drawn on the panel's white rather than the scroll area's window colour.
    scroll_->replaceChild(content(), false);
    // A new bar only for another reading, so that playback goes on while the parts arrive.
    const QString url = modelAudioUrl();
    if (player_ && url == playerUrl_) {
        return;
    }
    playerUrl_ = url;
    panel_->setBar(modelAudioBar(url));
}

QWidget* ChapterPractiseState::content() {
    const ChapterPracticeModel& paper = provider_.state();
    const WrongTabIndex tab = paper.currentWrongTabIndex;
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("chapterPracticeContent"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, setWidthPx(16), 0, 0);
    column->setSpacing(0);
    const int side = setWidthPx(kDeskColumnSide);
    const auto padded = [column, side](QWidget* child) {
        if (!child) {
            return;
        }
        auto* holder = new QWidget();
        auto* inside = new QVBoxLayout(holder);
        inside->setContentsMargins(side, 0, side, 0);
        inside->addWidget(child);
        column->addWidget(holder);
    };
    padded(header());
    if (showFrequentWrong_) {
        column->addSpacing(setWidthPx(20));
        padded(topInfo());
    }
    padded(ChapterPracticeDeskSections::examTitle(QStringLiteral("一.读单音节字词")));
    padded(ChapterPracticeDeskSections::partGrid(paper.wordLine, 16, QStringLiteral("单音节字词"),
                                                 showFrequentWrong_, tab,
                                                 QStringLiteral("wordGrid")));
    padded(ChapterPracticeDeskSections::examTitle(QStringLiteral("二.读多音节词语")));
    padded(ChapterPracticeDeskSections::partGrid(paper.termLine, 10, QStringLiteral("多音节字词"),
                                                 showFrequentWrong_, tab,
                                                 QStringLiteral("termGrid")));
    padded(ChapterPracticeDeskSections::examTitle(QStringLiteral("三.朗读短文")));
    // The note's strip runs across the panel's full width.
    column->addWidget(ChapterPracticeDeskSections::passageNote());
    column->addSpacing(setWidthPx(10));
    padded(ChapterPracticeDeskSections::passage(paper.paragraph));
    padded(ChapterPracticeDeskSections::examTitle(QStringLiteral("四.命题说话")));
    padded(speechExam());
    column->addSpacing(setWidthPx(kDeskColumnTail));
    column->addStretch(1);
    return box;
}

QWidget* ChapterPractiseState::header() {
    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("chapterPracticeHeader"));
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);
    QPointer<ChapterPractiseState> self(this);
    auto* picker = new PractiseExamChapterToolTips(
        tasks_,
        [self] {
            if (self) {
                self->tooltipController_.hideTip();
                self->rebuild();
            }
        },
        page_.region());
    TipsOptions tip;
    tip.offset = setWidth(6);
    QWidget* pill = tipsWidget(paperPill(paperName()), picker, tooltipController_, tip);
    pill->setObjectName(QStringLiteral("paperPicker"));
    grid->addWidget(pill, 0, 0, Qt::AlignCenter);
    grid->addWidget(
        ChapterPracticeDeskSections::frequentWrongSwitch(showFrequentWrong_,
                                                         [self] {
                                                             if (self) {
                                                                 self->toggleFrequentWrong();
                                                             }
                                                         }),
        0, 0, Qt::AlignRight | Qt::AlignVCenter);
    return header;
}

QWidget* ChapterPractiseState::topInfo() {
    ChapterPractiseProvider* provider = &provider_;
    return ChapterPracticeDeskSections::topInfo(
        globalProvider().read(machineExamProvider).testCount,
        provider_.state().currentWrongTabIndex,
        [provider](WrongTabIndex index) { provider->changeTabIndex(index); });
}

QWidget* ChapterPractiseState::speechExam() {
    return ChapterPracticeDeskSections::speechExam(provider_.state().topic);
}

QWidget* ChapterPractiseState::modelAudioBar(const QString& url) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kDeskPlayerBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* bar = new DecoratedBox(look);
    bar->setObjectName(QStringLiteral("modelAudioBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(setWidthPx(16), setWidthPx(8), setWidthPx(16), setWidthPx(8));
    player_ = new MachineResultAudioDesktopPlayer(url, nullptr, media_);
    player_->setObjectName(QStringLiteral("modelAudio"));
    row->addWidget(player_);
    return bar;
}

}  // namespace chapter_practice_desk_top

ChapterPracticeDeskTopPage::ChapterPracticeDeskTopPage(ChapterPracticeDeskTopPageArgs args,
                                                       const MockExamServices& services,
                                                       MediaEnvironment media, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), state_(nullptr) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    state_ = new chapter_practice_desk_top::ChapterPractiseState(*this, services.tasks,
                                                                 std::move(media), this);
    frame->addWidget(state_);
}

ChapterPracticeDeskTopPage::~ChapterPracticeDeskTopPage() {
    // The state and its base go first; only then is the practised set forgotten.
    delete state_;
    globalProvider().readNotifier(chapterPracticeProvider).clear();
}
