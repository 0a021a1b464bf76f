/*
 * Shows one practice paper as a header, a scrolling body and a play bar, redrawn from
 * chapterPracticeProvider's state when that changes. The constructor starts the load and
 * subscribes; buildUI makes the frame, and rebuild then swaps the header and body each time, but
 * the bottom bar only when the reading's address or the test mode changes. Clicks turn into
 * provider calls, local changes followed by rebuild, or tests started on the services' task set.
 * The providers outlive the page, so the destructor must hand back both listener ids.
 */
#include "page/exam/machine_exam/chapter_practise/chapter_practice_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_paper.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_sections.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "service/online_args/online_param_provider.h"
#include "utils/common_utils.h"
#include "widget/audio_player/exam_practise_audio_player.h"
#include "widget/bottom_sheet/bottom_practise_exam_sheet.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// initStateAsync reads under this key and toggleOpenErrors writes under it; changing it loses the
// saved choice.
const QString kOpenIncorrectKey = QStringLiteral("openIncorrect");
constexpr QRgb kPractiseAccent = 0xFF2BC5D6;
constexpr QRgb kPractiseText = 0xFF203D40;
constexpr QRgb kPractiseChip = 0xFFF2F5F6;
// The test buttons take a QColor while the text calls take the raw QRgb, so the accent exists in
// both forms. fromRgba also reads the alpha byte, which the plain QColor(QRgb) constructor
// ignores.
const QColor kPractiseAccentColor = QColor::fromRgba(kPractiseAccent);
constexpr qreal kPractiseButtonPadding = 20;

// The holder's layout takes ownership of the child, so callers place only the returned holder.
// topBanner subtracts the same 16-unit margins when it sizes its image, so the two places must
// change together.
QWidget* practiseMargins(QWidget* child) {
    auto* holder = new QWidget();
    auto* inside = new QVBoxLayout(holder);
    inside->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    inside->addWidget(child);
    return holder;
}

}  // namespace

// The services are kept by reference and must outlive the page. The load is started but not
// awaited: the page is built over whatever the provider holds, and the listeners redraw it when
// the paper arrives.
ChapterPracticePage::ChapterPracticePage(ChapterPracticePageArgs args,
                                         const MockExamServices& services, MediaEnvironment media,
                                         QWidget* parent)
    : BasePageStateFit(parent),
      args_(std::move(args)),
      services_(services),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(chapterPracticeProvider)) {
    // An absent version stays absent, because initChapter takes the regional set only when it gets
    // both a province key and a version.
    std::optional<int> version;
    if (args_.version) {
        version = static_cast<int>(*args_.version);
    }
    chapter_practice_paper::startLoad(services_.tasks, args_.chapterIndex, args_.provincePinyin,
                                      version);
    // The callbacks hold a guarded pointer instead of this, so a late notification finds null and
    // does nothing.
    QPointer<ChapterPracticePage> self(this);
    chapterListener_ =
        provider_.addListener([self](const ChapterPracticeModel&, const ChapterPracticeModel&) {
            if (self) {
                self->rebuild();
            }
        });
    examListener_ =
        globalProvider()
            .readNotifier(machineExamProvider)
            .addListener([self](const MachineExamModel& previous, const MachineExamModel& next) {
                // Exam changes are filtered to the test count, which topInfo passes on, so other
                // changes there don't rebuild the header and body.
                if (self && previous.testCount != next.testCount) {
                    self->rebuild();
                }
            });
}

// Each id goes back to the provider that issued it. clear() comes after this page's listener is
// gone and drops the regional address, key and version, so the shared provider falls back to the
// default set.
ChapterPracticePage::~ChapterPracticePage() {
    provider_.removeListener(chapterListener_);
    globalProvider().readNotifier(machineExamProvider).removeListener(examListener_);
    provider_.clear();
}

// With nothing stored, colouring starts on. If the frame isn't built yet, this rebuild returns at
// once and buildUI draws with the value read here.
void ChapterPracticePage::initStateAsync() {
    state_.openErrors = sessionStore().getBool(kOpenIncorrectKey, true);
    rebuild();
}

bool ChapterPracticePage::isRegional() const {
    return !args_.provincePinyin.isEmpty();
}

// The set comes from the opening arguments but the number from the provider, so the title follows
// a paper picked later or drawn at random.
QString ChapterPracticePage::pageTitle() const {
    return chapter_practice_paper::paperName(args_.provincePinyin,
                                             provider_.state().currentChapterIndex);
}

// Needs both providers: region, set version and index come from the practice state, the default
// folder's number from the exam state.
QString ChapterPracticePage::modelReadingUrl() const {
    return chapter_practice_paper::modelReadingUrl(
        provider_.state(), QStringLiteral("zeltest/test_machine/v"),
        globalProvider().read(machineExamProvider).testMachineVersion);
}

// The header label and the body change, but the bottom key doesn't, so a playing reading isn't
// interrupted.
void ChapterPracticePage::toggleOpenErrors() {
    state_.openErrors = !state_.openErrors;
    sessionStore().putBool(kOpenIncorrectKey, state_.openErrors);
    rebuild();
}

// The mode isn't stored, so a new page starts at 0 again. It is part of the bottom key, so
// switching remakes the whole bar, player included.
void ChapterPracticePage::switchTestMode() {
    state_.testMode = state_.testMode == 0 ? 1 : 0;
    rebuild();
}

QCoro::Task<void> ChapterPracticePage::startRealModeExam() {
    QPointer<ChapterPracticePage> self(this);
    const bool regional = isRegional();
    sessionStore().putInt(QStringLiteral("paperType"), regional ? 1 : 0);
    // Taken before the first suspension, so the exam data and the room get the same paper even if
    // another one is chosen while initData runs.
    chapter_practice_paper::ExamRoomStart start = chapter_practice_paper::examRoomStart(
        args_.provincePinyin, provider_.state().currentChapterIndex);
    co_await globalProvider()
        .readNotifier(machineExamProvider)
        .initData(start.region, start.options);
    // The page may have been closed during the wait, and then no room is opened. Members must not
    // be touched between the co_await and this check.
    if (!self) {
        co_return;
    }
    ones().to(
        RealModeExamPageBuilder::pageOf(std::move(start.room), QStringLiteral("RealModeExamPage")));
}

// root_ and scroll_ must both be set before rebuild, which returns early without the first and
// uses the second unchecked. The scroll view starts with an empty child and takes the spare
// height; rebuild puts the header above it and the bar below.
QWidget* ChapterPracticePage::buildUI() {
    root_ = new QWidget();
    root_->setObjectName(QStringLiteral("chapterPracticeRoot"));
    auto* column = new QVBoxLayout(root_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroll_ = new KXScrollView(new QWidget());
    scroll_->setObjectName(QStringLiteral("chapterPracticeScroll"));
    column->addWidget(scroll_, 1);
    rebuild();
    return root_;
}

void ChapterPracticePage::rebuild() {
    if (!root_) {
        return;
    }
    // The cast relies on buildUI having given root_ a QVBoxLayout.
    auto* frame = static_cast<QVBoxLayout*>(root_->layout());
    // rebuild can run inside a click on the old header, as with toggleOpenErrors, so deletion is
    // left to the event loop. Hiding it first keeps it from taking layout space beside the new one
    // until then.
    if (header_) {
        header_->hide();
        header_->deleteLater();
    }
    header_ = topHeader();
    frame->insertWidget(0, header_);
    scroll_->replaceChild(content());
    // The play bar is made again only for another reading, so that playback goes on while
    // the paper's parts arrive.
    const QString bottomKey = modelReadingUrl() + '|' + QString::number(state_.testMode);
    // Moving from the fifth paper to the sixth changes the key's end from 5.mp3|0 to 6.mp3|0 and
    // remakes the bar; a tab change leaves the key, and so the player, alone.
    if (bottom_ && bottomKey == bottomKey_) {
        return;
    }
    bottomKey_ = bottomKey;
    if (bottom_) {
        bottom_->hide();
        bottom_->deleteLater();
    }
    bottom_ = bottomBar();
    frame->addWidget(bottom_);
}

QWidget* ChapterPracticePage::topHeader() {
    auto* header = new QWidget();
    header->setObjectName(QStringLiteral("chapterPracticeHeader"));
    // A plain child widget doesn't fill its background by itself, so the white palette colour
    // would have no effect without this.
    header->setAutoFillBackground(true);
    QPalette ground = header->palette();
    ground.setColor(QPalette::Window, Qt::white);
    header->setPalette(ground);
    header->setFixedHeight(setWidthPx(50));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, qRound(actionRightMargin()), 0);
    QWidget* back = backWidget(false);
    row->addWidget(back);
    row->addStretch(1);
    row->addWidget(buildTitleSwitcher(), 0, Qt::AlignVCenter);
    row->addStretch(1);
    QPointer<ChapterPracticePage> self(this);
    // The label names what a click will do, not the present state: with colouring on, it offers to
    // turn it off.
    QWidget* action =
        onCustomClick(CustomText::styled(state_.openErrors ? QStringLiteral("关闭常错")
                                                           : QStringLiteral("开启常错"),
                                         font_config::kNormalWeight, 14, kPractiseText),
                      [self] {
                          if (self) {
                              self->toggleOpenErrors();
                          }
                      });
    action->setObjectName(QStringLiteral("openErrorsAction"));
    row->addWidget(action, 0, Qt::AlignVCenter);
    return header;
}

// The bordered tag is only drawn; the click covers the whole chip and opens the picker for the
// province key the page was opened with.
QWidget* ChapterPracticePage::buildTitleSwitcher() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kPractiseChip);
    look.borderRadius = BorderRadius::circular(setWidth(16));
    auto* chip = new DecoratedBox(look);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(setWidthPx(12), setWidthPx(5), setWidthPx(8), setWidthPx(5));
    row->setSpacing(setWidthPx(6));
    CustomText* title =
        CustomText::styled(pageTitle(), font_config::kBoldWeight, 16, kPractiseText);
    title->setObjectName(QStringLiteral("chapterPracticeTitle"));
    row->addWidget(title);
    BoxDecoration tagLook;
    tagLook.borderColor = QColor::fromRgba(kPractiseAccent);
    tagLook.borderWidth = 1;
    tagLook.borderRadius = BorderRadius::circular(setWidth(4));
    auto* tag = new DecoratedBox(tagLook);
    auto* tagRow = new QHBoxLayout(tag);
    tagRow->setContentsMargins(setWidthPx(4), 0, setWidthPx(4), 0);
    tagRow->addWidget(CustomText::styled(QStringLiteral("更换"), font_config::kNormalWeight, 11,
                                         kPractiseAccent));
    row->addWidget(tag, 0, Qt::AlignVCenter);
    QPointer<ChapterPracticePage> self(this);
    CustomClickOptions splash;
    splash.enableSplashColor = true;
    QWidget* control = onCustomClick(
        chip,
        [self] {
            if (self) {
                showPractiseExamBottomSheet(self->services_.tasks, self,
                                            self->args_.provincePinyin);
            }
        },
        splash);
    control->setObjectName(QStringLiteral("titleSwitcher"));
    return control;
}

// Gives null when no banner address is configured, which content() checks before adding it.
QWidget* ChapterPracticePage::topBanner() {
    const QString address =
        globalProvider().read(onlineParamProvider).publicity_banner_4.value_or(QString());
    if (address.isEmpty()) {
        return nullptr;
    }
    ImageItem::Options look;
    // The page's present width less a margin on each side, for instance 375 - 2 * 16 = 343 at a
    // scale of 1. qMax keeps the result from going negative while the page is narrower than its
    // margins.
    look.width = qMax(0, width() - 2 * setWidthPx(16));
    look.fit = BoxFit::fitWidth;
    auto* banner = new ImageItem(address, look);
    banner->setObjectName(QStringLiteral("practiceBanner"));
    return practiseMargins(banner);
}

QWidget* ChapterPracticePage::topInfo() {
    // The legend and tabs of the exam home, over this page's tab and the home's test count.
    MachineExamModel shown = globalProvider().read(machineExamProvider);
    // shown is a copy, so setting the tab here leaves the exam home's own tab as it was.
    shown.currentWrongTabIndex = provider_.state().currentWrongTabIndex;
    const std::vector<AiPaper> noRecords;
    MachineExamSectionsInput input{shown, noRecords};
    // The callback holds the provider and not the page. A tab click sets the provider's state,
    // which notifies chapterListener_, and rebuild then draws the grids for the new tab.
    ChapterPractiseProvider* provider = &provider_;
    input.onTab = [provider](WrongTabIndex index) { provider->changeTabIndex(index); };
    return MachineExamSections::topInfo2(input);
}

QWidget* ChapterPracticePage::speechExam() {
    return MachineExamSections::topic(provider_.state().topic);
}

// Builds the whole body anew for rebuild to put into the scroll view. paper refers to the
// provider's live state and is read only while this runs, so no click handler made here should
// capture it.
QWidget* ChapterPracticePage::content() {
    const ChapterPracticeModel& paper = provider_.state();
    const bool singleTest =
        globalProvider().read(onlineParamProvider).switch_exam_single_test.value_or(false);
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("chapterPracticeContent"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (QWidget* banner = topBanner()) {
        column->addWidget(banner);
    }
    if (state_.openErrors) {
        column->addSpacing(setWidthPx(20));
        column->addWidget(topInfo());
    }
    // Adds the single-part link under a section, or nothing when the online switch is off or
    // absent. The outer lambda may capture by reference because it is called only within
    // content(); the click handler lives on, so it copies part. Parts 0 to 3 follow the order of
    // the sections.
    const auto singlePart = [&](int part) {
        if (!singleTest) {
            return;
        }
        QWidget* control = onCustomClick(
            CustomText::styled(QStringLiteral("单题测试 >"), font_config::kNormalWeight, 13,
                               kPractiseAccent),
            [part, &tasks = services_.tasks] {
                tasks.start(globalProvider().readNotifier(machineExamProvider).goSingleTest(part));
            });
        control->setObjectName(QStringLiteral("singleTest%1").arg(part));
        auto* row = new QHBoxLayout();
        row->setContentsMargins(0, setWidthPx(6), setWidthPx(16), 0);
        row->addStretch(1);
        row->addWidget(control);
        column->addLayout(row);
    };
    const auto grid = [&](const std::vector<LineContentEntity>& lines, std::optional<int> perRow,
                          const QString& name) {
        // partGrid may return no widget, and then the section shows its title alone.
        if (QWidget* view = MachineExamSections::partGrid(lines, perRow, state_.openErrors,
                                                          paper.currentWrongTabIndex, name)) {
            column->addWidget(practiseMargins(view));
        }
    };

    column->addWidget(MachineExamSections::examTitle(QString(), QStringLiteral("一.读单音节字词")));
    grid(paper.wordLine, 8, QStringLiteral("wordGrid"));
    singlePart(0);
    column->addWidget(MachineExamSections::examTitle(QString(), QStringLiteral("二.读多音节词语")));
    grid(paper.termLine, std::nullopt, QStringLiteral("termGrid"));
    singlePart(1);
    column->addWidget(MachineExamSections::examTitle(QString(), QStringLiteral("三.朗读短文")));
    CustomText::Options faint;
    // The practice text colour with alpha 0x80, 128 of 255, so about half opaque.
    faint.color = QColor::fromRgba(0x80203D40);
    faint.ellipsis = true;
    column->addWidget(practiseMargins(
        new CustomText(QStringLiteral("文字按考纲仅显示前400个音节，范音会播放结尾完整句子"),
                       font_config::textStyle(font_config::kNormalWeight, 11), faint)));
    column->addSpacing(setWidthPx(8));
    auto* passage = new QWidget();
    passage->setObjectName(QStringLiteral("practicePassage"));
    auto* paragraphs = new QVBoxLayout(passage);
    paragraphs->setContentsMargins(0, 0, 0, 0);
    for (const std::vector<LineContentEntity>& lines : paper.paragraph) {
        ArticleWidget::Options text;
        text.lineContentEntity = lines;
        text.isShowPy = true;
        text.follow = false;
        text.isOnlyShowSentence = true;
        // The builder owns its options through the moved capture, so it doesn't depend on the loop
        // variable after this round ends.
        paragraphs->addWidget(FrameSeparateExtension::frameSeparate(
            [text = std::move(text)]() -> QWidget* { return new ArticleWidget(text); }));
    }
    column->addWidget(practiseMargins(MachineExamSections::bordered(passage)));
    singlePart(2);
    column->addWidget(MachineExamSections::examTitle(QString(), QStringLiteral("四.命题说话")));
    column->addWidget(practiseMargins(speechExam()));
    singlePart(3);
    column->addSpacing(setWidthPx(50));
    column->addStretch(1);
    return box;
}

// Each call makes a new player, so only rebuild should call it, behind its key check.
QWidget* ChapterPracticePage::bottomBar() {
    BoxDecoration look;
    look.color = Qt::white;
    auto* bar = new DecoratedBox(look);
    bar->setObjectName(QStringLiteral("chapterPracticeBottom"));
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(setWidthPx(16), setWidthPx(6), setWidthPx(16), setWidthPx(8));
    column->setSpacing(setWidthPx(6));
    auto* reading = new ExamPractiseAudioPlayer(modelReadingUrl(), nullptr, media_);
    reading->setObjectName(QStringLiteral("modelReading"));
    reading->setFixedHeight(setWidthPx(40));
    column->addWidget(reading);

    auto* row = new QHBoxLayout();
    row->setSpacing(setWidthPx(14));
    row->addStretch(1);
    QPointer<ChapterPracticePage> self(this);
    auto* switcher = new QWidget();
    auto* switchColumn = new QVBoxLayout(switcher);
    switchColumn->setContentsMargins(0, 0, 0, 0);
    switchColumn->setSpacing(setWidthPx(2));
    switchColumn->addWidget(
        new ImageItem(QStringLiteral("assets/image/areaPaper/playbar_ic_shift.png"), setWidth(22),
                      setWidth(22)),
        0, Qt::AlignHCenter);
    switchColumn->addWidget(CustomText::styled(QStringLiteral("切换考场"),
                                               font_config::kNormalWeight, 11, kPractiseText));
    // This click replaces the bar that holds the control itself; the deferred deletion in rebuild
    // lets the handler finish first.
    QWidget* switchControl = onCustomClick(switcher, [self] {
        if (self) {
            self->switchTestMode();
        }
    });
    switchControl->setObjectName(QStringLiteral("switchTestMode"));
    row->addWidget(switchControl);
    if (state_.testMode == 0) {
        const qreal round = setWidth(21);
        // The two buttons' corner radii complement each other, {round, 0, 0, round} and {0, round,
        // round, 0}, so they read as a pair.
        row->addWidget(MachineExamSections::testButton(
            QStringLiteral("快速测试"), kPractiseAccentColor, false, {round, 0, 0, round},
            QStringLiteral("fastTest"),
            [&tasks = services_.tasks] {
                // true starts the quick test and false, below, the full one. Both handlers use
                // only the task set and the global exam provider, while the exam-room handler
                // calls a page method and so checks self first.
                tasks.start(globalProvider().readNotifier(machineExamProvider).goTest(true));
            },
            kPractiseButtonPadding));
        row->setSpacing(setWidthPx(14));
        row->addWidget(MachineExamSections::testButton(
            QStringLiteral("全真测试"), kPractiseAccentColor, true, {0, round, round, 0},
            QStringLiteral("fullTest"),
            [&tasks = services_.tasks] {
                tasks.start(globalProvider().readNotifier(machineExamProvider).goTest(false));
            },
            kPractiseButtonPadding));
    } else {
        row->addWidget(MachineExamSections::testButton(
            QStringLiteral("模拟考场测试"), kPractiseAccentColor, true,
            BorderRadius::circular(setWidth(21)), QStringLiteral("realModeTest"),
            [self] {
                if (self) {
                    self->services_.tasks.start(self->startRealModeExam());
                }
            },
            kPractiseButtonPadding));
    }
    row->addStretch(1);
    column->addLayout(row);
    return bar;
}
