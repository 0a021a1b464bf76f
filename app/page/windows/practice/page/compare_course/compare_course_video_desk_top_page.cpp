/*
 * Builds the desktop page for one pronunciation course: chapter chips, two teacher cards, a video,
 * and a scrolling column with practice and test entries, the score chart and a pronunciation
 * section. The course state lives in a global provider, so a tap on a chip or teacher only asks
 * the provider for a change, and the provider's listener then updates the widgets. buildUI creates
 * the widget tree and fills it from the current state; later changes go through
 * onVideoModelChanged, which reuses the player and replaces the course header. The selected score
 * tab is kept by the page itself and decides what both the chart and its empty state show.
 */
#include "page/windows/practice/page/compare_course/compare_course_video_desk_top_page.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "lib_base/widgets/text_span.h"
#include "lib_base/widgets/wrap_layout.h"
#include "manager/idle_timeout_manager.h"
#include "manager/study_time_manager.h"
#include "new/model/home_store.h"
#include "page/exam/compare_course/compare_course_learned_storage.h"
#include "page/exam/compare_course/compare_course_page_builders.h"
#include "page/exam/compare_course/compare_course_video_provider.h"
#include "page/windows/practice/page/compare_course/compare_course_score_chart.h"
#include "page/windows/practice/page/compare_course/desktop_compare_video_key.h"
#include "page/windows/practice/page/compare_course/widgets/compare_course_button_tabs.h"
#include "page/windows/practice/page/compare_course/widgets/compare_course_choice_items.h"
#include "page/windows/practice/page/compare_course/widgets/compare_course_score_info.h"
#include "page/windows/practice/page/compare_course/widgets/pronounce_widget.h"
#include "theme/kx_theme.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_card.h"
#include "widget/text/custom_text.h"
#include "widget/video_player/desktop_video_players.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Least time between the latest _buildVideo call and an accepted chapter or teacher tap.
constexpr int64_t kCourseVideoSwitchGuardMs = 1200;
// The video's height to its width.
constexpr qreal kCourseVideoHeightRatio = 16;
constexpr qreal kCourseVideoPadding = 12;
constexpr qreal kCourseVideoGap = 16;
constexpr qreal kCourseVideoChipGap = 10;
constexpr qreal kCourseVideoBoxRadius = 6;
constexpr qreal kCourseVideoScoreHeight = 180;
constexpr qreal kCourseVideoEntryHeight = 64;
constexpr qreal kCourseVideoEntryIcon = 32;
constexpr qreal kCourseVideoArrow = 12;
constexpr qreal kCourseVideoInfoIcon = 16;
constexpr qreal kCourseVideoHint = 40;
constexpr qreal kCourseVideoHintDistance = 50;
constexpr QRgb kCourseVideoBorder = 0xFFE1E4E6;
constexpr QRgb kCourseVideoEntryFill = 0xFFF5F8F9;
constexpr double kCourseVideoWeakBelow = 80;
constexpr double kCourseVideoGoodFrom = 90;
constexpr qsizetype kCourseVideoTagRange = 3;
const QString kCourseVideoArrowIcon =
    QStringLiteral("assets/image/compare_course/contrast_ic_arrowgrey.png");

// False for an empty list and for one holding only zero or NaN scores, so a zero counts as not
// scored yet.
bool courseVideoAnyBarScored(const std::vector<CompareCourseLetterScore>& bars) {
    return std::any_of(bars.begin(), bars.end(), [](const auto& bar) { return bar.score > 0; });
}

// The first entry for `title` among `entries`; none when no entry has it.
const SoundScore* courseVideoFind(const std::vector<SoundScore>& entries, qsizetype first,
                                  qsizetype count, const QString& title) {
    // The bounds are not checked here: the caller must keep first + count within the size of the
    // list. tagImageOf does so by capping its range at that size.
    for (qsizetype i = first; i < first + count; ++i) {
        if (entries[static_cast<size_t>(i)].key == title) {
            return &entries[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

// The bordered row of teachers, video and content: the video keeps 9 : 16 at
// the row's height.
class CourseVideoRowBox : public DecoratedBox {
public:
    CourseVideoRowBox(BoxDecoration look, QWidget* video) : DecoratedBox(look), video_(video) {}

protected:
    // Derives the video's width from the height left inside the row's margins. A row 344 high with
    // margins of 12 leaves 320, and 320 * 9 / 16 gives a width of 180. The lower limit of 0 covers
    // a row shorter than its margins, where the result would be negative.
    void resizeEvent(QResizeEvent* event) override {
        DecoratedBox::resizeEvent(event);
        const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
        const int height = event->size().height() - margins.top() - margins.bottom();
        if (video_) {
            video_->setFixedWidth(qMax(0, qRound(height * 9 / kCourseVideoHeightRatio)));
        }
    }

private:
    QPointer<QWidget> video_;
};

}  // namespace

// Passes empty services on, so the main constructor falls back to the system media environment and
// the system clock.
CompareCourseVideoDeskTopPage::CompareCourseVideoDeskTopPage(CompareCourseRecord courseInfo,
                                                             const CoursesServices& courses,
                                                             QWidget* parent)
    : CompareCourseVideoDeskTopPage(std::move(courseInfo), courses, Services{}, parent) {}

// A media environment without engines and a null clock are each replaced by the system one, so a
// caller can supply just one of them.
CompareCourseVideoDeskTopPage::CompareCourseVideoDeskTopPage(CompareCourseRecord courseInfo,
                                                             const CoursesServices& courses,
                                                             Services services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      courseInfo_(std::move(courseInfo)),
      courses_(courses),
      media_(services.media.engines ? std::move(services.media) : MediaEnvironment::system()),
      clock_(services.clock ? services.clock : &Clock::system()),
      tipsAudio_(services.tips),
      chapters_(globalProvider().read(compareCourseChapterListProvider)),
      provider_(globalProvider().readNotifier(compareCourseVideoProvider)) {
    scoreTabController_ = std::make_unique<TabController>(static_cast<int>(scoreTabs_.size()));
    // Set before the signal is connected, so restoring the initial index does not run
    // onScoreTabChanged.
    scoreTabController_->setIndex(scoreTabIndex_);
    connect(scoreTabController_.get(), &TabController::indexChanged, this,
            [this](int index) { onScoreTabChanged(index); });
    initData();
    provider_.initCourseInfo(courseInfo_);
    initController();
    StudyTimeManager::instance().start();
    IdleTimeoutManager::instance().pause();
    // Registered after the course and the tab controller have been set up, so changes made by
    // those calls do not come back to this page. The initial state is read directly in buildUI
    // instead.
    videoListener_ =
        provider_.addListener([this](const CompareCourseVideoModel&,
                                     const CompareCourseVideoModel&) { onVideoModelChanged(); });
    homeListener_ =
        homeStore().addListener([this](const HomeModel& previous, const HomeModel& next) {
            // The ranking affects nothing here but the chip tags, so other changes of the home
            // state are ignored.
            if (previous.allSortedScores != next.allSortedScores) {
                refreshChipTags();
            }
        });
}

// The listeners go first: clearing the provider while its listener was still registered could call
// onVideoModelChanged on a page that is being destroyed. The resume at the end matches the pause
// in the constructor.
CompareCourseVideoDeskTopPage::~CompareCourseVideoDeskTopPage() {
    provider_.removeListener(videoListener_);
    homeStore().removeListener(homeListener_);
    provider_.clear();
    IdleTimeoutManager::instance().resume();
}

void CompareCourseVideoDeskTopPage::initData() {
    courses_.tasks.start(provider_.loadSubtitle());
}

// Sizes the controller by the titles that have a record, which is the same condition under which
// buildTabItem creates a chip. With 20 titles of which 18 have a record, the controller gets 18
// entries.
void CompareCourseVideoDeskTopPage::initController() {
    int entries = 0;
    for (const QString& title : *chapters_.sortedTitles) {
        entries += chapters_.recordOf(title) ? 1 : 0;
    }
    courseTabController_ = std::make_unique<TabController>(entries);
    // The provider keeps the callback below, so it holds a weak pointer and does nothing once the
    // controller has been destroyed.
    QPointer<TabController> controller(courseTabController_.get());
    provider_.initTabController([controller](int index) {
        if (controller) {
            controller->setIndex(index);
        }
    });
}

void CompareCourseVideoDeskTopPage::initStateAsync() {
    courses_.tasks.start(provider_.getPhonemeScores());
}

// Integer division drops the fraction: 7 learned of 30 is 700 / 30, shown as 23%. A total of 0
// gives 0% instead of dividing by zero.
QString CompareCourseVideoDeskTopPage::progressTextOf(int learned, int total) {
    const int percent = total == 0 ? 0 : learned * 100 / total;
    return QStringLiteral("已学") + QString::number(percent) + QStringLiteral("%•共") +
           QString::number(total) + QStringLiteral("节");
}

QString CompareCourseVideoDeskTopPage::progressText() const {
    return progressTextOf(CompareCourseLearnedStorage::getLearnedCount(courses_.preferences),
                          static_cast<int>(chapters_.sortedTitles->size()));
}

// Relies on a ranking ordered from weakest to strongest. The first three entries can get the weak
// tag (below 80) or the enhance tag (80 up to 90), and the last three the good tag (90 and up).
// With averages 55, 82, 91, 93, 97 the tags are weak, enhance, none, good, good. A title outside
// both groups, or not in the ranking, gets no tag.
QString CompareCourseVideoDeskTopPage::tagImageOf(const QString& title,
                                                  const std::vector<SoundScore>& ranking) {
    const qsizetype size = static_cast<qsizetype>(ranking.size());
    const qsizetype range = size < kCourseVideoTagRange ? size : kCourseVideoTagRange;
    if (const SoundScore* weakest = courseVideoFind(ranking, 0, range, title)) {
        if (weakest->average < kCourseVideoWeakBelow) {
            return QStringLiteral("assets/image/compare_course/contrast_tag_weak@2x.png");
        }
        if (weakest->average < kCourseVideoGoodFrom) {
            return QStringLiteral("assets/image/compare_course/contrast_tag_enhance@2x.png");
        }
        // Ends the search here even if the entry is also among the last three. In a ranking of
        // fewer than six entries the two groups overlap, and the first one decides: that is why
        // the 91 in the example above stays without a tag.
        return {};
    }
    // The start index cannot be negative, because range is never larger than size.
    const SoundScore* strongest = courseVideoFind(ranking, size - range, range, title);
    if (strongest && strongest->average >= kCourseVideoGoodFrom) {
        return QStringLiteral("assets/image/compare_course/contrast_tag_good@2x.png");
    }
    return {};
}

// Measures from the last _buildVideo call, not from the last tap. After a build at 10000, a tap at
// 11000 is refused (1000 is below 1200) and one at 11200 is accepted.
bool CompareCourseVideoDeskTopPage::checkCannotChangeVideo() const {
    return DateTimeUtils::getNowTimeStamp(true, *clock_) - lastVideoBuildTime_ <
           kCourseVideoSwitchGuardMs;
}

// Null until _buildVideo has created the player, which is how that method tells a first build from
// a later one.
CompareVideoDesktopPlayer* CompareCourseVideoDeskTopPage::videoPlayer() const {
    return qobject_cast<CompareVideoDesktopPlayer*>(videoPlayer_.data());
}

CompareCourseChip* CompareCourseVideoDeskTopPage::chipOf(const QString& title) const {
    for (const QPointer<CompareCourseChip>& chip : chips_) {
        if (chip && chip->title() == title) {
            return chip;
        }
    }
    return nullptr;
}

// An index outside the list gives null, as does a card that has been destroyed in the meantime.
CompareCourseTeacherCard* CompareCourseVideoDeskTopPage::teacherCard(int index) const {
    return index >= 0 && index < teacherCards_.size() ? teacherCards_.at(index).data() : nullptr;
}

CompareCourseScoreChart* CompareCourseVideoDeskTopPage::scoreChartView() const {
    return qobject_cast<CompareCourseScoreChart*>(scoreChart_.data());
}

QString CompareCourseVideoDeskTopPage::emptyText() const {
    const auto* label = qobject_cast<CustomText*>(emptyLabel_.data());
    // Tests isHidden rather than isVisible, so the text is also reported while the page itself is
    // not on screen yet; only a layer that was explicitly hidden gives an empty string.
    return label && emptyLayer_ && !emptyLayer_->isHidden() ? label->span().text : QString();
}

PronounceWidget* CompareCourseVideoDeskTopPage::pronounceWidget() const {
    return qobject_cast<PronounceWidget*>(pronounce_.data());
}

QScrollArea* CompareCourseVideoDeskTopPage::contentScroll() const {
    return qobject_cast<QScrollArea*>(contentScroll_.data());
}

// Assembles the page in two phases. First come the containers: the chip bar, an empty slot for the
// video, and the content column with an empty place for the course header. Then _buildVideo and
// refreshCourseContent fill those places, so they must run after the containers exist.
QWidget* CompareCourseVideoDeskTopPage::buildUI() {
    auto* allLabel = new QWidget;
    auto* allRow = new QHBoxLayout(allLabel);
    allRow->setContentsMargins(setWidthPx(10), setWidthPx(3), setWidthPx(10), setWidthPx(3));
    allRow->setSpacing(setWidthPx(4));
    allRow->addWidget(new CustomText(QStringLiteral("全部"), font_config::normal12(),
                                     QColor::fromRgba(KXTheme::kBaseTextColor)));
    allRow->addWidget(
        new ImageItem(QStringLiteral("assets/image/compare_course/pctest_ic_fold@2x (1).png"),
                      setWidth(12), setWidth(12)));
    BoxDecoration pill;
    pill.borderColor = QColor::fromRgba(kCourseVideoBorder);
    pill.borderWidth = 1;
    pill.borderRadius = BorderRadius::circular(setWidth(12));
    auto* pillBox = new DecoratedBox(pill);
    auto* pillLayout = new QHBoxLayout(pillBox);
    pillLayout->setContentsMargins(0, 0, 0, 0);
    pillLayout->addWidget(allLabel);
    allButton_ = onCustomClick(pillBox, [this] {
        // Playback is paused before leaving for another page; the practice, test and records links
        // do the same.
        desktopCompareVideoKey().pause();
        courses_.tasks.start(provider_.directToChapterPage());
    });
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, setWidthPx(14), 0);
    headerRow->addStretch(1);
    headerRow->addWidget(allButton_);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    const int padding = setWidthPx(kCourseVideoPadding);
    column->setContentsMargins(padding, 0, padding, padding);
    column->setSpacing(setWidthPx(kCourseVideoGap));
    column->addWidget(_buildTopTabBar());

    auto* slot = new QWidget;
    auto* slotLayout = new QVBoxLayout(slot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // Stays empty until _buildVideo puts the player in; the row box sets its width whenever the
    // row is resized.
    videoSlot_ = slot;
    BoxDecoration border;
    border.borderColor = QColor::fromRgba(kCourseVideoBorder);
    border.borderWidth = 1;
    border.borderRadius = BorderRadius::circular(setWidth(kCourseVideoBoxRadius));
    auto* rowBox = new CourseVideoRowBox(border, slot);
    auto* row = new QHBoxLayout(rowBox);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(setWidthPx(kCourseVideoGap));
    row->addWidget(_buildTeachers());
    row->addWidget(slot);
    // The stretch factor gives this column the width left over by the teachers and the video.
    row->addWidget(_buildCourseContent(), 1);
    column->addWidget(rowBox, 1);

    DesktopCard::Options options;
    options.title = QStringLiteral("对比音发音训练");
    options.subtitle = progressText();
    options.targetWidget = header;
    card_ = new DesktopCard(std::move(options), body);
    // Needs videoSlot_, just as the next call needs the header layout made by _buildCourseContent.
    _buildVideo();
    refreshCourseContent();
    return card_;
}

// Brings the whole page in line with the provider's state after any change of the model, without
// checking which part changed. Before buildUI there is no card, and the call is ignored because
// buildUI reads the state itself.
void CompareCourseVideoDeskTopPage::onVideoModelChanged() {
    if (!card_) {
        return;
    }
    card_->setSubtitle(progressText());
    const CompareCourseVideoModel& model = provider_.state();
    for (const QPointer<CompareCourseChip>& chip : chips_) {
        if (chip) {
            chip->box()->setSelected(model.currentChapter == chip->title());
        }
    }
    for (int index = 0; index < teacherCards_.size(); ++index) {
        if (teacherCards_[index]) {
            // Compares "is the first teacher" on both sides, so exactly one of the two cards is
            // selected for any index: 0 selects the first card, any other value the second.
            teacherCards_[index]->setSelected((model.currentTeacherIndex == 0) == (index == 0));
        }
    }
    // Runs for every model change, so each of them also restarts the delay that
    // checkCannotChangeVideo measures.
    _buildVideo();
    refreshCourseContent();
}

QWidget* CompareCourseVideoDeskTopPage::_buildTopTabBar() {
    auto* chips = new QWidget;
    auto* wrap =
        new WrapLayout(setWidthPx(kCourseVideoChipGap), setWidthPx(kCourseVideoChipGap / 2), chips);
    wrap->setContentsMargins(0, 0, 0, 0);
    chips_.clear();
    for (const QString& title : *chapters_.sortedTitles) {
        wrap->addWidget(buildTabItem(title));
    }
    // Has to follow the loop, since it sets tags on the chips collected in chips_.
    refreshChipTags();
    return chips;
}

// A title without a record yields an empty widget, so the caller can add the result without a
// check. Such a placeholder is not put in chips_ and therefore never gets a selection, a tag or a
// tap handler.
QWidget* CompareCourseVideoDeskTopPage::buildTabItem(const QString& title) {
    const CompareCourseRecord* record = chapters_.recordOf(title);
    if (!record) {
        return new QWidget;
    }
    auto* chip = new CompareCourseChip(record->title);
    chip->box()->setSelected(provider_.state().currentChapter == record->title);
    chips_ << chip;
    // Copied, so that the tap handler does not depend on the record pointer staying valid after
    // this method returns.
    const QString chosen = record->title;
    return onCustomClick(chip, [this, chosen] { onChipTapped(chosen); });
}

void CompareCourseVideoDeskTopPage::refreshChipTags() {
    const std::vector<SoundScore>& ranking = homeStore().state().allSortedScores;
    for (const QPointer<CompareCourseChip>& chip : chips_) {
        if (chip) {
            chip->setTag(tagImageOf(chip->title(), ranking));
        }
    }
}

// Looks the record up again at the time of the tap and does nothing if the title has none. The
// chips are not touched here: their selection follows in onVideoModelChanged.
void CompareCourseVideoDeskTopPage::onChipTapped(const QString& title) {
    if (checkCannotChangeVideo()) {
        toastUtils().show(QStringLiteral("请勿频繁切换课程"));
        return;
    }
    if (const CompareCourseRecord* record = chapters_.recordOf(title)) {
        provider_.changeCourse(*record);
    }
}

QWidget* CompareCourseVideoDeskTopPage::_buildTeachers() {
    auto* teachers = new QWidget;
    auto* column = new QVBoxLayout(teachers);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kCourseVideoChipGap));
    column->addStretch(1);
    // Cards are appended in teacher order, so a position in this list is the teacher index that
    // onVideoModelChanged and teacherCard use.
    teacherCards_.clear();
    column->addWidget(_buildTeacherItem(0));
    column->addWidget(_buildTeacherItem(1));
    return teachers;
}

// The index must be 0 or 1, as it is used unchecked on an array of two portraits.
QWidget* CompareCourseVideoDeskTopPage::_buildTeacherItem(int index) {
    static const QString portraits[] = {
        QStringLiteral("assets/image/compare_course/course_img_olvo@2x.png"),
        QStringLiteral("assets/image/compare_course/course_img_quade@2x.png")};
    auto* card = new CompareCourseTeacherCard(portraits[index],
                                              compare_course::teacherOf(index).displayName);
    card->setSelected((provider_.state().currentTeacherIndex == 0) == (index == 0));
    teacherCards_ << card;
    return onCustomClick(card, [this, index] { onTeacherTapped(index); });
}

void CompareCourseVideoDeskTopPage::onTeacherTapped(int index) {
    // Shares its delay with the chapter chips: a teacher tap right after a chapter change is
    // refused too.
    if (checkCannotChangeVideo()) {
        toastUtils().show(QStringLiteral("请勿频繁切换教师"));
        return;
    }
    provider_.changeTeacher(index);
}

// Points the video at the current URL. The player is created once, on the first call, and later
// calls just hand it the new URL, so the widget keeps its place in the slot.
void CompareCourseVideoDeskTopPage::_buildVideo() {
    const QString url = provider_.state().currentVideoUrl();
    // Recorded before the branch below, so both a new player and a mere change of URL start the
    // delay for further taps.
    lastVideoBuildTime_ = DateTimeUtils::getNowTimeStamp(true, *clock_);
    clog(QStringLiteral("_buildVideo videoUrl ") + url);
    if (auto* player = videoPlayer()) {
        player->setUrl(url);
        return;
    }
    auto* player = new CompareVideoDesktopPlayer(courses_.preferences, url, kCourseVideoHeightRatio,
                                                 {}, nullptr, media_);
    // Registers the player under the shared key, through which the page's links pause it without
    // holding a pointer of their own.
    desktopCompareVideoKey().hold(player);
    videoPlayer_ = player;
    videoSlot_->layout()->addWidget(player);
}

// Builds the right-hand column: the course header, the two entries, the score chart and the
// pronunciation section, inside a scroll view with a slide hint on top.
QWidget* CompareCourseVideoDeskTopPage::_buildCourseContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, setWidthPx(kCourseVideoPadding), 0);
    column->setSpacing(setWidthPx(kCourseVideoGap));
    // A layout of its own for the header, so refreshCourseContent can replace that part without
    // disturbing the sections below it.
    courseHeaderLayout_ = new QVBoxLayout;
    courseHeaderLayout_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(courseHeaderLayout_);

    auto* entries = new QHBoxLayout;
    entries->setSpacing(setWidthPx(kCourseVideoGap));
    practiceEntry_ = practiceMenuItem(
        QStringLiteral("字词练习"), QStringLiteral("建议练习5~10分钟"),
        QStringLiteral("assets/image/compare_course/contrast_ic_practice.png"), [this] {
            desktopCompareVideoKey().pause();
            provider_.directToPracticePage();
        });
    testEntry_ = practiceMenuItem(
        QStringLiteral("成果测试"), QStringLiteral("多次测试、以测代练"),
        QStringLiteral("assets/image/compare_course/contrast_ic_test.png"), [this] {
            desktopCompareVideoKey().pause();
            // Read when the entry is tapped, so the test opens for the course shown at that moment
            // and not for the one the page was built with.
            const CompareCourseRecord& course = provider_.state().currentCourseInfo;
            courses_.tasks.start(provider_.directToTestPage(1, course.courseId, course.title));
        });
    entries->addWidget(practiceEntry_, 1);
    entries->addWidget(testEntry_, 1);
    column->addLayout(entries);
    column->addWidget(scoreChart());
    // Gets the letters of the course shown at build time; refreshCourseContent replaces them when
    // the course changes.
    auto* pronounce =
        new PronounceWidget(compare_course::lettersOf(provider_.state().currentCourseInfo.title),
                            false, courses_.tasks, nullptr, tipsAudio_);
    pronounce_ = pronounce;
    column->addWidget(pronounce);
    column->addStretch(1);

    auto* scroll = new KXScrollView(content);
    contentScroll_ = scroll;
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _scrollListener(); });

    auto* hint = new ImageItem(QStringLiteral("assets/image/windows/realtest_btn_slide@2x.png"),
                               setWidth(kCourseVideoHint), setWidth(kCourseVideoHint));
    // The hint lies over the scroll view, so without this it would take the clicks and wheel
    // events meant for the content beneath it.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    slideHint_ = hint;
    auto* layers = new QWidget;
    auto* stack = new QGridLayout(layers);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(scroll, 0, 0);
    // Same grid cell as the scroll view, added after it so that the hint is drawn on top at the
    // bottom centre.
    stack->addWidget(hint, 0, 0, Qt::AlignBottom | Qt::AlignHCenter);
    return layers;
}

// Hides the hint near the end of the content and shows it again when the user scrolls back. With a
// maximum of 400 and a scaled distance of 50, it disappears from a value of 350 on.
void CompareCourseVideoDeskTopPage::_scrollListener() {
    const QScrollBar* bar = contentScroll()->verticalScrollBar();
    const bool atEnd = bar->value() >= bar->maximum() - setWidth(kCourseVideoHintDistance);
    // True when the hint already has the right state, for example not at the end and still shown.
    // This spares a visibility call on each step of the scroll bar.
    if (atEnd == !showSlideHint_) {
        return;
    }
    showSlideHint_ = !atEnd;
    slideHint_->setVisible(showSlideHint_);
}

// Updates the parts of the content column that depend on the course: header, chart and
// pronunciation letters. It returns early while the column has not been built.
void CompareCourseVideoDeskTopPage::refreshCourseContent() {
    if (!courseHeaderLayout_) {
        return;
    }
    const CompareCourseRecord& course = provider_.state().currentCourseInfo;
    // The header is rebuilt as a whole on each refresh, so title, kind and description always come
    // from the same record.
    retireView(courseHeader_);
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(8));
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(setWidthPx(8));
    titleRow->addWidget(new CustomText(course.title, font_config::medium20(),
                                       QColor::fromRgba(KXTheme::kBaseTextColor)));
    BoxDecoration outline;
    outline.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
    outline.borderWidth = 1;
    outline.borderRadius = BorderRadius::circular(setWidth(3));
    auto* kind = new DecoratedBox(outline);
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->setContentsMargins(setWidthPx(6), setWidthPx(1), setWidthPx(6), setWidthPx(1));
    kindRow->addWidget(
        new CustomText(course.type == 0 ? QStringLiteral("声母") : QStringLiteral("韵母"),
                       font_config::normal11(), QColor::fromRgba(KXTheme::kAccentColor)));
    titleRow->addWidget(kind, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    CustomText::Options descOptions;
    descOptions.color = KXTheme::ff203d40With50();
    // Together with the disabled ellipsis, this lets a long description run over several lines
    // instead of being cut off.
    descOptions.softWrap = true;
    descOptions.ellipsis = false;
    column->addWidget(new CustomText(course.desc, font_config::normal13(), descOptions));
    courseHeader_ = header;
    courseHeaderLayout_->addWidget(header);

    refreshScoreChart();
    if (auto* pronounce = pronounceWidget()) {
        pronounce->setLetters(compare_course::lettersOf(course.title));
    }
}

QWidget* CompareCourseVideoDeskTopPage::practiceMenuItem(const QString& title,
                                                         const QString& subtitle,
                                                         const QString& icon,
                                                         std::function<void()> onTap) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kCourseVideoEntryFill);
    look.borderRadius = BorderRadius::circular(setWidth(kCourseVideoBoxRadius));
    auto* box = new DecoratedBox(look);
    box->setFixedHeight(setWidthPx(kCourseVideoEntryHeight));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(setWidthPx(12), 0, setWidthPx(12), 0);
    row->setSpacing(setWidthPx(10));
    row->addWidget(
        new ImageItem(icon, setWidth(kCourseVideoEntryIcon), setWidth(kCourseVideoEntryIcon)));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(2));
    texts->addWidget(
        new CustomText(title, font_config::medium14(), QColor::fromRgba(KXTheme::kBaseTextColor)));
    texts->addWidget(new CustomText(subtitle, font_config::normal12(), KXTheme::ff203d40With50()));
    row->addLayout(texts, 1);
    row->addWidget(new ImageItem(kCourseVideoArrowIcon, setWidth(kCourseVideoArrow),
                                 setWidth(kCourseVideoArrow)));
    // The caller must lay out the widget returned here and not the box itself, since the tap
    // handling belongs to it.
    return onCustomClick(box, std::move(onTap));
}

// Builds the score section with the chart and its empty state stacked in one grid cell. Nothing is
// filled in here: refreshScoreChart supplies the data and refreshEmptyLayer the text and the
// visibility.
QWidget* CompareCourseVideoDeskTopPage::scoreChart() {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(10));

    auto* header = new QHBoxLayout;
    header->addWidget(new CustomText(QStringLiteral("成绩曲线"), font_config::medium14(),
                                     QColor::fromRgba(KXTheme::kBaseTextColor)));
    header->addStretch(1);
    auto* link = new QWidget;
    auto* linkRow = new QHBoxLayout(link);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->setSpacing(setWidthPx(2));
    linkRow->addWidget(new CustomText(QStringLiteral("测评记录"), font_config::normal12(),
                                      KXTheme::ff203d40With50()));
    linkRow->addWidget(new ImageItem(kCourseVideoArrowIcon, setWidth(kCourseVideoArrow),
                                     setWidth(kCourseVideoArrow)));
    recordsLink_ = onCustomClick(link, [this] { openRecords(); });
    header->addWidget(recordsLink_);
    column->addLayout(header);

    auto* switchRow = new QHBoxLayout;
    switchRow->setSpacing(setWidthPx(8));
    switchRow->addStretch(1);
    // The buttons work on the page's tab controller, so a switch reaches the chart through
    // indexChanged and onScoreTabChanged.
    scoreSwitch_ = compareCourseButtonTabs(scoreTabs_, scoreTabController_.get());
    switchRow->addWidget(scoreSwitch_);
    auto* info = new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_target@2x.png"),
                               setWidth(kCourseVideoInfoIcon), setWidth(kCourseVideoInfoIcon));
    // The popup is anchored to the icon, so the handler keeps a weak pointer and skips the popup
    // once the icon is gone.
    QPointer<QWidget> anchor(info);
    infoIcon_ = onCustomClick(info, [anchor] {
        if (anchor) {
            _showScoreChartInfo(anchor);
        }
    });
    switchRow->addWidget(infoIcon_, 0, Qt::AlignVCenter);
    switchRow->addStretch(1);
    column->addLayout(switchRow);

    auto* area = new QWidget;
    area->setFixedHeight(setWidthPx(kCourseVideoScoreHeight));
    auto* layers = new QGridLayout(area);
    layers->setContentsMargins(0, 0, 0, 0);
    auto* chart = new CompareCourseScoreChart;
    scoreChart_ = chart;
    layers->addWidget(chart, 0, 0);
    // The opaque fill hides the chart beneath it, including its axes and grid, while there are no
    // scores.
    auto* empty = new DecoratedBox(BoxDecoration{.color = Qt::white});
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(setWidthPx(8));
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(
        new ImageItem(QStringLiteral("assets/image/compare_course/contrast_img_notask1.png"),
                      setWidth(100), setWidth(75)),
        0, Qt::AlignHCenter);
    auto* label = new CustomText(QString(), font_config::normal12(), KXTheme::ff203d40With50());
    emptyLabel_ = label;
    emptyColumn->addWidget(label, 0, Qt::AlignHCenter);
    emptyColumn->addStretch(1);
    emptyLayer_ = empty;
    layers->addWidget(empty, 0, 0);
    column->addWidget(area);
    return section;
}

// Passes the model's scores to the chart, then updates the empty state. Letters scored 0 and 0 are
// cleared to an empty list, while 0 and 72 are both kept, so a letter without a score can still
// have its place beside a scored one.
void CompareCourseVideoDeskTopPage::refreshScoreChart() {
    const CompareCourseVideoModel& model = provider_.state();
    // A reference to the model's own list, so clearing it below changes what later readers of
    // barData see. The write bypasses the provider's methods.
    std::vector<CompareCourseLetterScore>& bars = *model.barData;
    if (!courseVideoAnyBarScored(bars)) {
        // In place: the chart then shows no bars under the empty state.
        bars.clear();
    }
    if (auto* chart = scoreChartView()) {
        // Both lists are copied into the by-value parameters, so the chart does not share storage
        // with the model.
        chart->setData(model.lineData, bars);
    }
    refreshEmptyLayer();
}

// Shows the empty state when the selected tab has no score above 0. Each tab is judged by its own
// data: with test scores but no letter scores, tab 0 shows the empty state and the line tab does
// not. The label is used unchecked because scoreChart creates it together with the layer.
void CompareCourseVideoDeskTopPage::refreshEmptyLayer() {
    if (!emptyLayer_) {
        return;
    }
    const CompareCourseVideoModel& model = provider_.state();
    const bool hasLine = std::any_of(model.lineData.begin(), model.lineData.end(),
                                     [](double score) { return score > 0; });
    emptyLayer_->setVisible(scoreTabIndex_ == 0 ? !courseVideoAnyBarScored(*model.barData)
                                                : !hasLine);
    auto* label = qobject_cast<CustomText*>(emptyLabel_.data());
    // Copies the current span and changes just the text, which keeps the label's font and colour.
    TextSpan span = label->span();
    span.text = scoreTabIndex_ == 0 ? QStringLiteral("暂无单项成绩，快去测试吧")
                                    : QStringLiteral("暂无测试成绩，快去测试吧");
    label->setSpan(std::move(span));
}

// Stores the index before refreshEmptyLayer runs, because that method reads it to choose the data
// and the message.
void CompareCourseVideoDeskTopPage::onScoreTabChanged(int index) {
    scoreTabIndex_ = index;
    if (auto* chart = scoreChartView()) {
        // The overload taking a tab index, which redraws the chart for that tab, not the plain
        // repaint request of QWidget.
        chart->update(index);
    }
    refreshEmptyLayer();
}

void CompareCourseVideoDeskTopPage::openRecords() {
    desktopCompareVideoKey().pause();
    // Taken from the state at the time of the tap, so the records belong to the course currently
    // shown.
    const CompareCourseRecord& course = provider_.state().currentCourseInfo;
    ones().to(CompareCourseRecordDeskTopPageBuilder::pageOf(
        {course.title, course.courseId}, QStringLiteral("CompareCourseRecordDeskTopPage")));
}
