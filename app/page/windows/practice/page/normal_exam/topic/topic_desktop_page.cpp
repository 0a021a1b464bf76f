/*
 * Builds the page for one speaking topic: a title pill that opens the topic picker, above either
 * the study view with tips and essays or the test view with tips and a progress bar. The
 * provider's state decides which; onTopicChanged compares a key of the fields the views are built
 * from and rebuilds header and content when it differs. A test runs from startPractice through the
 * progress bar's callbacks to startRecording and then submit, which stops the recording, has it
 * scored and goes on to the result. Page-level callbacks hold a QPointer, as they can outlive the
 * page.
 */
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/shared_views.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "manager/study_time_manager.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "page/exam/normal_exam/widget/topic_chapter_tool_tips.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/normal_exam_record_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/topic/topic_article_desktop_page.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kPillGrey = 0xFFF0F3F5;
constexpr QRgb kTipsGrey = 0xFFF6F9FB;
constexpr QRgb kEssayBorder = 0xFFE5EBEC;
constexpr qreal kTipsWidth = 307;
constexpr qreal kTestTipsInset = 96;

const QString kTaskTopicToast = QStringLiteral("任务不得切换命题");
const QString kTooShortToast = QStringLiteral("请说满一分钟以上");
// The transcribed and evaluated stop of a finished talk.
constexpr int kEvaluatedStop = 3;

// `iconSize` is scaled here, while `spacing` must come already scaled. The row becomes the parent
// of `text`.
QWidget* iconText(const QString& icon, qreal iconSize, QWidget* text, int spacing) {
    auto* row = new QWidget();
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    line->addWidget(new ImageItem(icon, setWidth(iconSize), setWidth(iconSize)));
    line->addWidget(text);
    return row;
}

QWidget* tipsHeading(const QString& icon, const QString& title) {
    return iconText(
        icon, 18, CustomText::styled(title, font_config::kBoldWeight, 16, KXTheme::kBaseTextColor),
        setWidthPx(6));
}

CustomText* tipsLine(const QString& text) {
    CustomText::Options options;
    options.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    options.softWrap = true;
    options.ellipsis = false;
    options.height = 1.5;
    auto* line =
        new CustomText(text, font_config::textStyle(font_config::kNormalWeight, 14), options);
    line->setObjectName(QStringLiteral("tipsLine"));
    return line;
}

// The teal chip "更换" with its fold mark inside the title pill.
QWidget* changeChip() {
    BoxDecoration outline;
    outline.color = Qt::white;
    outline.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
    outline.borderWidth = 1;
    // Half the chip's height of 24, for round ends.
    outline.borderRadius = BorderRadius::circular(setWidth(12));
    auto* chip = new DecoratedBox(outline);
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(setWidthPx(8), 0, setWidthPx(6), 0);
    line->setSpacing(setWidthPx(2));
    line->addWidget(CustomText::styled(QStringLiteral("更换"), font_config::kNormalWeight, 12,
                                       KXTheme::kAccentColor),
                    0, Qt::AlignVCenter);
    line->addWidget(new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_fold.png"),
                                  setWidth(12), setWidth(12)),
                    0, Qt::AlignVCenter);
    chip->setFixedHeight(setWidthPx(24));
    return chip;
}

}  // namespace

TopicDesktopPage::TopicDesktopPage(Arguments arguments, const NormalExamServices& services,
                                   MediaEnvironment media, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      arguments_(std::move(arguments)),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(topicProvider)) {
    StudyTimeManager::instance().start();
    QPointer<TopicDesktopPage> self(this);
    // Nothing is built or loaded in the constructor, so a change can come before buildUI has run;
    // onTopicChanged checks header_ for that case.
    listener_ = provider_.addListener([self](const TopicModel&, const TopicModel& next) {
        if (self) {
            self->onTopicChanged(next);
        }
    });
}

TopicDesktopPage::~TopicDesktopPage() {
    provider_.removeListener(listener_);
    // Only a page that recorded has a recording to stop.
    if (recordStartMs_) {
        // A destructor cannot await, so the stop is handed to the task set, where it can run on
        // without the page.
        services_.tasks.start(provider_.stopRecordAudio());
    }
    // The flag stays up until the page is wholly gone, so that no tab change slips in between.
    QTimer::singleShot(0, &toastUtils(), [] {
        // Uses nothing of the page, which is gone by the time this runs, and looks the provider up
        // afresh. The timer hangs on toastUtils() because one bound to the page would be dropped
        // together with it.
        setExamTesting(false);
        globalProvider().readNotifier(topicProvider).clear();
    });
}

DesktopLoadStateView* TopicDesktopPage::loadStateView() const {
    return loadView_;
}

TopicArticleDesktopPage* TopicDesktopPage::articleView() const {
    return articleView_;
}

TestProgressBar* TopicDesktopPage::progressBar() const {
    return progressBar_;
}

TopicDesktopPage::BuildKey TopicDesktopPage::buildKeyOf(const TopicModel& model) {
    // Holds the fields whose change needs new views, so a field that a build method starts to read
    // belongs here too. No build method reads resetTestStatus; it is in the key so that a change
    // of it alone gives fresh views. The selected essay is left out because the article view
    // follows it by itself.
    return {model.isLoading, model.loadError, model.isStarTesting, model.title,
            model.tg,        model.zyyd,      model.sltz,          model.resetTestStatus};
}

std::function<void()> TopicDesktopPage::onBack() const {
    QPointer<TopicDesktopPage> self(const_cast<TopicDesktopPage*>(this));
    return [self] {
        if (self) {
            self->back();
        }
    };
}

void TopicDesktopPage::initStateAsync() {
    provider_.setTickerProvider(this);
    provider_.setCurrentContent(arguments_.content);
    load();
    // load() starts its task without waiting for the end, so these counts are just what the
    // provider holds at this moment.
    const TopicModel& model = provider_.state();
    clog(QStringLiteral("TopicDesktopPage tabs ") + QString::number(model.tabs.size()) +
         QStringLiteral(" titles ") + QString::number(model.titles.size()) + QStringLiteral(": ") +
         model.titles.join(QStringLiteral(",")));
}

void TopicDesktopPage::load() {
    // Set before the task starts: should the load change the provider's state at once, the rebuild
    // it causes must already see the flag, or buildContent would show loading whatever the
    // outcome. The flag is not in the build key, so raising it redraws nothing by itself.
    loadRequested_ = true;
    services_.tasks.start(provider_.loadData(arguments_.taskId, arguments_.contentIndex));
}

void TopicDesktopPage::back() {
    // During a test a press asks through the provider and the page stays. This comes before the
    // leaving_ check and does not set it, so the question can be asked again on a later press.
    if (isExamTesting() && provider_.state().isStarTesting) {
        provider_.showDeskTopInterruptDialog();
        return;
    }
    // leaving_ is not lowered again, so a second press while the page is closing does not go back
    // twice.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    ones().back();
}

void TopicDesktopPage::onTopicChanged(const TopicModel& next) {
    // Without header_ there is no card to rebuild yet. isLeaveAsked is not in the key, so asking
    // to leave keeps the test view in place and only stops its bar; when the key differs as well,
    // the rebuild replaces the bar instead.
    if (header_ && shownKey_ != buildKeyOf(next)) {
        rebuild();
    } else if (progressBar_ && next.isLeaveAsked) {
        progressBar_->stop();
    }
}

QWidget* TopicDesktopPage::buildUI() {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(9));
    auto* card = new DecoratedBox(white);
    card->setObjectName(QStringLiteral("topicCard"));
    cardLayout_ = new QVBoxLayout(card);
    const int padding = setWidthPx(17);
    cardLayout_->setContentsMargins(padding, padding, padding, padding);
    cardLayout_->setSpacing(setWidthPx(14));
    // cardLayout_ must be set by now, since rebuild adds the header and content to it.
    rebuild();
    return card;
}

void TopicDesktopPage::rebuild() {
    shownKey_ = buildKeyOf(provider_.state());
    // The old views go on the next turn: the tap that rebuilt the page may be inside them.
    for (QWidget* old : {header_.data(), content_.data()}) {
        if (old) {
            old->hide();
            cardLayout_->removeWidget(old);
            old->deleteLater();
        }
    }
    // The old widgets live on until the event loop deletes them, so these pointers would still
    // lead to them. A view is built for only one of study, test or loading, and the pointers of
    // the others have to stay null: layoutFrame and onTopicChanged go by them.
    studyView_ = nullptr;
    testView_ = nullptr;
    tipsColumn_ = nullptr;
    picture_ = nullptr;
    articleView_ = nullptr;
    practiceButton_ = nullptr;
    recordLink_ = nullptr;
    progressBar_ = nullptr;
    header_ = buildHeader();
    cardLayout_->addWidget(header_);
    content_ = buildContent();
    cardLayout_->addWidget(content_, 1);
}

QWidget* TopicDesktopPage::buildHeader() {
    BoxDecoration grey;
    grey.color = QColor::fromRgba(kPillGrey);
    grey.borderRadius = BorderRadius::circular(setWidth(23));
    auto* pill = new DecoratedBox(grey);
    pill->setFixedHeight(setWidthPx(40));
    auto* line = new QHBoxLayout(pill);
    line->setContentsMargins(setWidthPx(20), 0, setWidthPx(12), 0);
    line->setSpacing(setWidthPx(10));
    auto* title = CustomText::styled(provider_.state().title, font_config::kBoldWeight, 16,
                                     KXTheme::kBaseTextColor);
    title->setObjectName(QStringLiteral("topicTitle"));
    line->addWidget(title, 0, Qt::AlignVCenter);
    line->addWidget(changeChip(), 0, Qt::AlignVCenter);

    QPointer<TopicDesktopPage> self(this);
    CustomClickOptions round;
    round.borderRadius = setWidth(23);
    QWidget* tappable = onCustomClick(
        pill,
        [self] {
            if (self) {
                self->tapTopicPill();
            }
        },
        round);
    tappable->setObjectName(QStringLiteral("topicPill"));
    topicPill_ = tappable;
    auto* picker = new TopicChapterToolTips([self] {
        if (self) {
            self->onTopicPicked();
        }
    });
    TipsOptions options;
    options.offset = setWidth(6);
    auto* tips = new TipsWidget(tappable, picker, topicTipController_, options);
    // The pill's own guarded tap decides whether the tip opens, not the tip's plain one.
    tappable->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    topicTips_ = tips;

    auto* header = new QWidget();
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(tips);
    row->addStretch(1);
    return header;
}

void TopicDesktopPage::tapTopicPill() {
    // A page opened with a task id is bound to its topic and says so in a toast. During a test the
    // tap is ignored without a message.
    if (arguments_.taskId) {
        toastUtils().show(kTaskTopicToast);
        return;
    }
    if (!provider_.state().isStarTesting) {
        topicTipController_.showTip();
    }
}

void TopicDesktopPage::onTopicPicked() {
    // The tip is closed before rebuild replaces the widget it hangs on. The rebuild runs without
    // comparing keys, even if the provider's change has already caused one.
    topicTipController_.hideTip();
    rebuild();
}

QWidget* TopicDesktopPage::buildContent() {
    const TopicModel& model = provider_.state();
    DesktopLoadStateView::Options options;
    // Until the page's load starts it is as good as loading; a load that brought no topic
    // leaves nothing to speak on: it failed.
    options.status = !loadRequested_ || model.isLoading         ? DesktopLoadStatus::loading
                     : model.loadError || model.title.isEmpty() ? DesktopLoadStatus::error
                                                                : DesktopLoadStatus::success;
    QPointer<TopicDesktopPage> self(this);
    options.onRetry = [self] {
        if (self) {
            self->load();
        }
    };
    options.isExpand = true;
    options.scheduler = media_.scheduler;
    QWidget* child = nullptr;
    // The study and test views are built only on success; otherwise an empty widget takes the
    // child's place, and no article view or progress bar exists.
    if (options.status == DesktopLoadStatus::success) {
        child = model.isStarTesting ? buildTestView() : buildStudyView();
    } else {
        child = new QWidget();
    }
    auto* view = new DesktopLoadStateView(std::move(options), child);
    loadView_ = view;
    return view;
}

QWidget* TopicDesktopPage::buildTipsColumn(int width, bool testing) {
    const TopicModel& model = provider_.state();
    auto* column = new QWidget();
    auto* items = new QVBoxLayout(column);
    const int side = setWidthPx(12);
    items->setContentsMargins(side, side, side, 0);
    items->setSpacing(setWidthPx(10));
    // An empty `tg` leaves the picture out and picture_ null. The two headings below are shown
    // even when their lists are empty.
    if (!model.tg.isEmpty()) {
        auto* picture = new ImageItem(model.tg, setWidth(284), setWidth(231));
        picture->setObjectName(QStringLiteral("topicPicture"));
        picture_ = picture;
        items->addWidget(picture, 0, Qt::AlignHCenter);
    }
    items->addWidget(tipsHeading(QStringLiteral("assets/image/exam/train_ic_notice.png"),
                                 QStringLiteral("注意要点")),
                     0, Qt::AlignLeft);
    for (const QString& point : model.zyyd) {
        items->addWidget(tipsLine(point));
    }
    items->addWidget(tipsHeading(QStringLiteral("assets/image/exam/train_ic_thinking.png"),
                                 QStringLiteral("思路拓展")),
                     0, Qt::AlignLeft);
    for (const QString& idea : model.sltz) {
        items->addWidget(tipsLine(idea));
    }
    items->addSpacing(setWidthPx(20));
    items->addStretch(1);

    auto* scroll = new KXScrollView(column);
    scroll->setFrameShape(QFrame::NoFrame);
    BoxDecoration grey;
    grey.color = QColor::fromRgba(kTipsGrey);
    grey.borderRadius = BorderRadius::circular(setWidth(6));
    auto* box = new DecoratedBox(grey);
    box->setObjectName(testing ? QStringLiteral("testTips") : QStringLiteral("studyTips"));
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(scroll);
    // Neither the column nor the viewport may paint a background, or they would cover the grey box
    // and its rounded corners.
    column->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    box->setFixedWidth(width);
    tipsColumn_ = box;
    return box;
}

QWidget* TopicDesktopPage::buildStudyView() {
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("topicStudyView"));
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(14));
    row->addWidget(buildTipsColumn(setWidthPx(kTipsWidth), false));

    auto* right = new QWidget();
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(12));
    BoxDecoration bordered;
    bordered.color = Qt::white;
    bordered.borderColor = QColor::fromRgba(kEssayBorder);
    bordered.borderWidth = 1;
    bordered.borderRadius = BorderRadius::circular(setWidth(6));
    auto* essayBox = new DecoratedBox(bordered);
    auto* essayLayout = new QVBoxLayout(essayBox);
    // Keeps the essays inside the border, which is 1 wide, so that they do not paint over it.
    essayLayout->setContentsMargins(1, 1, 1, 1);
    // This view has its own listener on the provider, so a change of essay or text size is handled
    // there without rebuilding this page.
    auto* articles = new TopicArticleDesktopPage(media_);
    articleView_ = articles;
    essayLayout->addWidget(articles);
    column->addWidget(essayBox, 1);

    QPointer<TopicDesktopPage> self(this);
    BoxDecoration teal;
    teal.color = QColor::fromRgba(KXTheme::kAccentColor);
    teal.borderRadius = BorderRadius::circular(setWidth(23));
    auto* button = new DecoratedBox(teal);
    button->setFixedSize(setWidthPx(200), setWidthPx(46));
    auto* label = new QHBoxLayout(button);
    label->setContentsMargins(0, 0, 0, 0);
    label->addWidget(
        CustomText::styled(QStringLiteral("练习"), font_config::kBoldWeight, 16, 0xFFFFFFFF), 0,
        Qt::AlignCenter);
    CustomClickOptions round;
    // Matches the button, whose height is 46, so the click area has the same round ends.
    round.borderRadius = setWidth(23);
    QWidget* practice = onCustomClick(
        button,
        [self] {
            if (self) {
                self->startPractice();
            }
        },
        round);
    practice->setObjectName(QStringLiteral("practiceButton"));
    practiceButton_ = practice;
    column->addWidget(practice, 0, Qt::AlignHCenter);

    QWidget* link =
        iconText(QStringLiteral("assets/image/windows/pctest_ic_exit.png"), 16,
                 CustomText::styled(QStringLiteral("测试记录"), font_config::kMediumWeight, 14,
                                    KXTheme::kAccentColor),
                 setWidthPx(4));
    QWidget* records = onCustomClick(link, [self] {
        if (self) {
            self->openRecords();
        }
    });
    records->setObjectName(QStringLiteral("recordLink"));
    recordLink_ = records;
    column->addWidget(records, 0, Qt::AlignHCenter);
    row->addWidget(right, 1);
    studyView_ = view;
    return view;
}

QWidget* TopicDesktopPage::buildTestView() {
    auto* view = new QWidget();
    view->setObjectName(QStringLiteral("topicTestView"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(14));
    column->addWidget(buildTipsColumn(testTipsWidth(), true), 1, Qt::AlignHCenter);
    column->addWidget(buildProgressBar());
    testView_ = view;
    return view;
}

TestProgressBar* TopicDesktopPage::buildProgressBar() {
    QPointer<TopicDesktopPage> self(this);
    TestProgressBar::Options options;
    options.recordingVolume = services_.controls.recordingVolume;
    options.showSubmitDuration = kShowSubmitSeconds;
    options.scheduler = media_.scheduler;
    auto* waiting = new QWidget();
    auto* centre = new QHBoxLayout(waiting);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(sharedViews().scoringDots(), 0, Qt::AlignCenter);
    options.resultWidget = waiting;
    // The first callback starts the recording and the second submits it. submit() is a coroutine
    // that goes on after the callback has returned, so the task set takes it over.
    auto* bar = new TestProgressBar(
        [self] {
            if (self) {
                self->startRecording();
            }
        },
        [self] {
            if (self) {
                self->services_.tasks.start(self->submit());
            }
        },
        kPrepareSeconds, kTestSeconds, std::move(options));
    bar->setObjectName(QStringLiteral("topicProgressBar"));
    progressBar_ = bar;
    return bar;
}

int TopicDesktopPage::testTipsWidth() const {
    // With a page 1000 wide and a scaled inset of 96 the tips get 904. A page narrower than the
    // inset gives 0, since setFixedWidth cannot take a negative width.
    return std::max(0, qRound(pageWidth() - setWidth(kTestTipsInset)));
}

void TopicDesktopPage::layoutFrame() {
    DeskTopBasePageStateFit::layoutFrame();
    // The test view's tips follow the page's width.
    if (testView_ && tipsColumn_) {
        tipsColumn_->setFixedWidth(testTipsWidth());
    }
}

void TopicDesktopPage::startPractice() {
    // The player sits inside the article view and is found by the name given to it there; an essay
    // without a recording has none. The search has to come before startTesting: once isStarTesting
    // goes up, the key differs and the study view is replaced together with its player.
    if (auto* player = findChild<MachineResultAudioDesktopPlayer*>(provider_.audioPlayerKey())) {
        services_.tasks.start(player->stop());
    }
    // back() asks before leaving only when both this flag and isStarTesting are up, so the flag is
    // raised before the test starts.
    setExamTesting(true);
    services_.mockExam.replaceScoreLogs();
    provider_.startTesting();
}

void TopicDesktopPage::openRecords() {
    const std::optional<NormalExamCourseContentEntity>& content = provider_.state().content;
    NormalExamRecordDesktopPageArgs args;
    // No content and content without an id both give an empty id.
    args.contentId = content ? content->contentId.value_or(QString()) : QString();
    ones().to(NormalExamRecordDesktopPageBuilder::pageOf(
        std::move(args), QStringLiteral("NormalExamRecordDesktopPage")));
}

void TopicDesktopPage::startRecording() {
    provider_.startRecordAudio();
    // The mark serves twice: submit measures the length of the talk from it, and the destructor
    // takes it as the sign that there is a recording to stop.
    recordStartMs_ = media_.scheduler->nowMs();
}

QCoro::Task<void> TopicDesktopPage::submit() {
    QPointer<TopicDesktopPage> self(this);
    const qint64 spokenMs = media_.scheduler->nowMs() - recordStartMs_.value_or(0);
    // The division drops fractions, so 59999 ms count as 59 seconds. A talk that is too short
    // returns before anything is stopped: the recording and its start mark stay, and a later
    // submit measures from the same start.
    if (spokenMs / 1000 < kMinimumSpeakingSeconds) {
        toastUtils().show(kTooShortToast);
        co_return;
    }
    // Copied rather than referenced, because the provider's state can change during the waits
    // below; the result must go to the content that was spoken on, not to one chosen since.
    const std::optional<NormalExamCourseContentEntity> content = provider_.state().content;
    const QString contentId = content ? content->contentId.value_or(QString()) : QString();
    const QString courseId = content ? content->courseId.value_or(QString()) : QString();
    try {
        auto stopping = provider_.stopRecordAudio(kEvaluatedStop);
        std::vector<TestChar> chars = co_await std::move(stopping);
        // The page can be deleted during any wait, while this coroutine lives on in the task set.
        // provider_ is reached through the page, so each further use of it needs this check first.
        if (!self) {
            co_return;
        }
        auto scoring = provider_.updateSubject(std::move(chars));
        co_await std::move(scoring);
        if (!self) {
            co_return;
        }
        auto saving = provider_.directToResultPage(contentId, courseId);
        co_await std::move(saving);
    } catch (const std::exception& error) {
        // A failure in any of the three steps skips the ones after it and ends here in the log, so
        // it does not travel on into the task set.
        clog(QStringLiteral("topic submission failed: ") + QString::fromUtf8(error.what()));
    }
}

void registerTopicDesktopPage(std::shared_ptr<const NormalExamServices> services) {
    // The builder keeps its own share of the services, so they stay alive for as long as it is
    // registered, even if the caller lets go of its pointer. Pages are given the object itself,
    // not a share in it.
    TopicDesktopPageBuilder::set([services](const TopicDesktopPageArgs& args) -> QWidget* {
        return new TopicDesktopPage(args, *services);
    });
}
