/*
 * Plays a study text aloud while lighting the sentence being read, and lets the learner change
 * text, speed, loop mode, font and pinyin. Picking a text sets content_ and starts getTextContent,
 * which downloads and parses it into lines_, rebuilds the body and begins playback. Player events
 * then drive the page: positions move the light, the scrolling and the slider, and completion
 * repeats the text or moves on to the next. Coroutines run through services_.tasks and may still
 * be waiting when the page is gone, so they check a QPointer before touching members again. An
 * empty lines_ stands for loading, and lineItems_ must match lines_ entry by entry.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <utility>

#include <QCoroFuture>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "constant/constant_storage.h"
#include "framework/desktop_navigator_update.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "http/api.h"
#include "lib_base/carousel/image_carousel.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/click/touch_ripple_behavior.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "page/exam/normal_exam/rkl_course/utils/word_util.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_line_item.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_rules.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_setting.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_record_desk_top_page_builder.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page_builder.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/paper_pill.h"
#include "widget/desktop/reading_page_parts.h"
#include "widget/expansion_tile/rkl_chapter_expansion_tile.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

const QString kDetailsPinyinShown =
    QStringLiteral("assets/image/rkl/hearset_ic_pinyin_black_n.png");
const QString kDetailsPinyinHidden =
    QStringLiteral("assets/image/rkl/hearset_ic_pinyin_black_p.png");
const QString kDetailsSettingOpen =
    QStringLiteral("assets/image/normal_exam/actionbar_ic_hearset_p@2x.png");
const QString kDetailsSettingClosed =
    QStringLiteral("assets/image/normal_exam/actionbar_ic_hearset_n@2x.png");
const QString kDetailsPauseIcon = QStringLiteral("assets/image/rkl/rkl_study_ic_pause.png");
const QString kDetailsPlayIcon = QStringLiteral("assets/image/rkl/rkl_study_ic_play.png");
const QString kDetailsSliderHandle = QStringLiteral("assets/image/rkl/hearbar_ic_progressdot.png");
constexpr qreal kDetailsSwitcherHeight = 360;
// QRgb is ordered alpha, red, green, blue, so the leading 0x80 makes this text colour about half
// opaque.
constexpr QRgb kDetailsLoadingText = 0x80203D40;

QString detailsClock(qint64 ms) {
    return DateTimeUtils::formatDuration(std::chrono::milliseconds(ms));
}

// Replaces only the text of the span, so font and colour stay. Equal text is skipped, which spares
// frequent position events from setting the same clock text again, and a null view is ignored
// because the bar may not be built yet.
void setDetailsText(CustomText* view, const QString& text) {
    if (view && view->span().text != text) {
        TextSpan span = view->span();
        span.text = text;
        view->setSpan(std::move(span));
    }
}

// A stored integer setting; `fallback` when it is absent or of another kind.
int64_t storedRklInt(SpUtil& preferences, const QString& key, int64_t fallback) {
    // The fallback serves twice: as the store's default for a missing key and below for a value of
    // the wrong kind.
    const nlohmann::ordered_json value = ConstantStorage::instance(preferences)
                                             .get(key, QString(), nlohmann::ordered_json(fallback));
    return value.is_number_integer() ? value.get<int64_t>() : fallback;
}

// Also accepts a stored integer: a saved 1 comes back as 1.0. A value that is not a number gives
// the fallback.
double storedRklReal(SpUtil& preferences, const QString& key, double fallback) {
    const nlohmann::ordered_json value = ConstantStorage::instance(preferences)
                                             .get(key, QString(), nlohmann::ordered_json(fallback));
    return value.is_number() ? value.get<double>() : fallback;
}

// The content switcher's pop-up body: a fresh chapter tile, over the position of the moment,
// each time the pop-up shows it.
class RklContentSwitcher : public QWidget {
public:
    // The size is fixed up front because the layout stays empty until the first show, so it could
    // not supply one.
    explicit RklContentSwitcher(std::function<QWidget*()> makeTile)
        : makeTile_(std::move(makeTile)) {
        setFixedSize(desktopLength(RklChapterExpansionTile::kTileWidth),
                     desktopLength(kDetailsSwitcherHeight));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // takeAt only detaches an item from the layout, so the widget and the item are both
        // deleted by hand. The old tile goes at the next show and not when the pop-up hides,
        // because hiding can be triggered from the tile's own tap callback.
        while (QLayoutItem* item = layout()->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        layout()->addWidget(makeTile_());
    }

private:
    std::function<QWidget*()> makeTile_;
};

QWidget* detailsLoadingView(DelayScheduler& scheduler) {
    auto* loading = new QWidget;
    loading->setObjectName(QStringLiteral("detailsLoading"));
    auto* column = new QVBoxLayout(loading);
    column->addStretch(1);
    auto* carousel = new ImageCarousel(scheduler);
    carousel->setFixedSize(setWidthPx(44), setWidthPx(44));
    column->addWidget(carousel, 0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(8));
    column->addWidget(CustomText::styled(QStringLiteral("加载中…"), font_config::kNormalWeight, 14,
                                         kDetailsLoadingText),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return loading;
}

}  // namespace

// The player is created before initView, since initView starts the download that ends in playback.
// The categories have already been moved out of args by then, so only its two indices are still
// read. No widgets exist until buildUI runs.
_DetailsDesktopPage::_DetailsDesktopPage(DetailsDesktopPageArgs args,
                                         const CoursesServices& services, MediaEnvironment media,
                                         QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      rklCategories_(std::move(args.rklCategories)),
      services_(services),
      media_(std::move(media)) {
    initAudioPlayer(this, std::make_unique<AudioPlayerController>(media_.engines()));
    scroll_.setDuration(kScrollDurationMs);
    scroll_.setEasingCurve(TouchRippleCurves::easeInOut());
    // The list is checked on every step because rebuildBody can drop it while the animation is
    // still running.
    connect(&scroll_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (lineList_) {
            lineList_->verticalScrollBar()->setValue(value.toInt());
        }
    });
    sectionIndex_ = args.sectionIndex;
    rowIndex_ = args.rowIndex;
    initView(args);
}

// disposed_ is set before the player is stopped, so that player events raised by the stop return
// at once and leave the widgets alone.
_DetailsDesktopPage::~_DetailsDesktopPage() {
    disposed_ = true;
    player().stop();
}

// Flattens the categories into contents_, whose order defines what the next text is, and finds the
// starting text. With categories of 3 and 2 texts, section 1 and row 1 give flat index 4. An
// invalid start leaves content_ empty and contentIndex_ at -1.
void _DetailsDesktopPage::initView(const DetailsDesktopPageArgs& args) {
    for (const auto& category : rklCategories_) {
        contents_.insert(contents_.end(), category->rkls.begin(), category->rkls.end());
    }
    // A negative index turns into a huge unsigned number, so the single upper-bound check below
    // rejects it as well.
    const auto section = static_cast<size_t>(args.sectionIndex);
    const auto row = static_cast<size_t>(args.rowIndex);
    if (section < rklCategories_.size() && row < rklCategories_[section]->rkls.size()) {
        content_ = rklCategories_[section]->rkls[row];
    }
    contentId_ = content_ ? content_->contentId : QString();
    const auto found = std::find(contents_.begin(), contents_.end(), content_);
    contentIndex_ = content_ && found != contents_.end() ? found - contents_.begin() : -1;
    services_.tasks.start(getTextContent());
    initSetting();
    initLastTest();
}

// Reads the stored choices, with the defaults that resetSetting also uses. The settings panel does
// not exist yet on the first call, so buildUI shows the values again later.
void _DetailsDesktopPage::initSetting() {
    repeatMode_ = storedRklInt(services_.preferences, PreferenceKeys::rklRepeatMode, 0);
    fontMode_ = storedRklInt(services_.preferences, PreferenceKeys::rklFontMode, 0);
    speed_ = storedRklReal(services_.preferences, PreferenceKeys::rklSpeedMode, 1.0);
    refreshSetting();
}

// The newest stored test is not shown on this page; the moments it would be read again (start,
// return from a test, back to the foreground) are logged.
void _DetailsDesktopPage::initLastTest() {
    clog(QStringLiteral("initLastTest: ") + contentId_);
}

QCoro::Task<> _DetailsDesktopPage::getTextContent() {
    QPointer<_DetailsDesktopPage> self(this);
    // Each call takes the next number, and only the newest load may change the page. If text A
    // loads as 1 and the learner moves to text B, load 2, the late answer for A finds 1 != 2 and
    // is dropped.
    const int64_t load = ++textLoad_;
    const QString url = content_ ? content_->txtUrl : QString();
    bool failed = false;
    try {
        auto fetch = API::loadOnlineFile(url);
        const QString text = co_await std::move(fetch);
        if (!self || load != textLoad_) {
            co_return;
        }
        lines_ = WordUtil::itemRaw2words(text);
    } catch (const std::exception& error) {
        clog(QStringLiteral("getTextContent error: ") + QString::fromUtf8(error.what()));
        // The failure is only noted here; the page may be gone or showing another text, so the
        // check below has to pass before anything is shown or left.
        failed = true;
    }
    // Repeated after the try block because an exception skips the check inside it.
    if (!self || load != textLoad_) {
        co_return;
    }
    if (failed) {
        // Nothing is started for a page that is being left.
        toastUtils().show(kNetworkFailure);
        ones().back();
        co_return;
    }
    lightIndex_ = -1;
    rebuildBody();
    // With the player stopped, as after a change of text, this starts the reading without a click.
    co_await playPauseAudio();
}

// Chooses the action from the last state the player reported. The play button, a finished download
// and the single-text loop all come through here. A stopped or completed player starts the source
// anew, while a paused one continues where it was. No member is used after the waits, so no
// QPointer is needed.
QCoro::Task<> _DetailsDesktopPage::playPauseAudio() {
    switch (playerState_) {
        case AudioPlayerState::playing:
            co_await _pause();
            break;
        case AudioPlayerState::paused:
            co_await _resume();
            break;
        case AudioPlayerState::stopped:
        case AudioPlayerState::completed:
        case AudioPlayerState::disposed:
            co_await _play();
            break;
    }
}

// The speed is applied once the source has started. speed_ is read after the wait, so a speed
// chosen while the audio was loading is the one that takes effect.
QCoro::Task<> _DetailsDesktopPage::_play() {
    QPointer<_DetailsDesktopPage> self(this);
    auto play = audioPlayerController().playAudio(content_ ? content_->audioUrl : QString());
    co_await std::move(play);
    if (self) {
        player().setRate(speed_);
    }
}

// Not a coroutine itself: it hands on the controller's task, so nothing of the page is touched
// when that task finishes. _resume and _stop work the same way.
QCoro::Task<> _DetailsDesktopPage::_pause() {
    return audioPlayerController().pauseAudio();
}

QCoro::Task<> _DetailsDesktopPage::_resume() {
    return audioPlayerController().resumeAudio();
}

QCoro::Task<> _DetailsDesktopPage::_stop() {
    return audioPlayerController().stopAudio();
}

// Passes the new speed to the store, the running player and the panel. _play applies speed_ again
// when it starts a source.
void _DetailsDesktopPage::changeSpeed() {
    speed_ = details_study::nextSpeed(speed_);
    ConstantStorage::instance(services_.preferences).save(PreferenceKeys::rklSpeedMode, speed_);
    player().setRate(speed_);
    refreshSetting();
}

// Mode 0 goes on through the list and 1 repeats the text. A stored value other than 0 counts as
// repeat, so toggling it leads back to 0.
void _DetailsDesktopPage::toggleLoop() {
    const bool wasSingle = repeatMode_ != 0;
    repeatMode_ = wasSingle ? 0 : 1;
    toastUtils().show(wasSingle ? QStringLiteral("已切换为列表循环")
                                : QStringLiteral("已切换为单篇循环"));
    ConstantStorage::instance(services_.preferences)
        .save(PreferenceKeys::rklRepeatMode, repeatMode_);
    refreshSetting();
}

// The body has to be rebuilt because a line item receives its font mode only when it is
// constructed.
void _DetailsDesktopPage::chooseFont(int64_t fontMode) {
    fontMode_ = fontMode;
    ConstantStorage::instance(services_.preferences).save(PreferenceKeys::rklFontMode, fontMode_);
    refreshSetting();
    rebuildBody();
}

void _DetailsDesktopPage::resetSetting() {
    // Compared before fontMode_ is overwritten, so the lines are rebuilt only when their font
    // really changes.
    const bool fontChanged = fontMode_ != 0;
    repeatMode_ = 0;
    speed_ = 1.0;
    fontMode_ = 0;
    player().setRate(1);
    ConstantStorage storage = ConstantStorage::instance(services_.preferences);
    storage.save(PreferenceKeys::rklRepeatMode, repeatMode_);
    storage.save(PreferenceKeys::rklSpeedMode, speed_);
    storage.save(PreferenceKeys::rklFontMode, fontMode_);
    refreshSetting();
    if (fontChanged) {
        rebuildBody();
    }
}

// Flips the flag and the icon first, then shows or hides the pop-up to match. The pop-up's own
// onShow and onDismiss callbacks write the same flag, which keeps it right when the pop-up closes
// by another way.
void _DetailsDesktopPage::_showSetting() {
    settingOpen_ = !settingOpen_;
    refreshHeader();
    if (settingOpen_) {
        settingController_.showTip();
    } else {
        settingController_.hideTip();
    }
}

void _DetailsDesktopPage::playFromLine(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(lines_.size())) {
        return;
    }
    rkl::LineContentEntity::setLight(lines_, index);
    // The shared index is valid because rebuildBody creates one item per line in the same order.
    // Code that changes lines_ must rebuild the body before this runs.
    for (size_t i = 0; i < lineItems_.size(); ++i) {
        lineItems_[i]->setLit(lines_[i].isLight);
    }
    // The start time is in milliseconds; a line without one plays from the beginning.
    services_.tasks.start(playLineFrom(lines_[static_cast<size_t>(index)].time.value_or(0)));
}

QCoro::Task<> _DetailsDesktopPage::playLineFrom(qint64 timeMs) {
    // The seek waits for the source: a seek before it is loaded would be lost.
    QPointer<_DetailsDesktopPage> self(this);
    auto play = audioPlayerController().playAudio(content_ ? content_->audioUrl : QString());
    co_await std::move(play);
    if (!self) {
        co_return;
    }
    player().seek(timeMs);
    player().play();
}

// The slider counts whole seconds, so 75 becomes 75000 ms. Position and clock are updated before
// the seek, so the time shown follows the drag without waiting for a player event.
void _DetailsDesktopPage::seekToSecond(int seconds) {
    positionMs_ = static_cast<qint64>(seconds) * 1000;
    refreshPlayerBar();
    player().seek(positionMs_);
}

void _DetailsDesktopPage::onAudioPlayerDuration(qint64 durationMs) {
    if (disposed_) {
        return;
    }
    totalDurationMs_ = durationMs;
    refreshPlayerBar();
}

void _DetailsDesktopPage::onAudioPlayerPosition(qint64 positionMs, qint64 /*durationMs*/) {
    if (disposed_) {
        return;
    }
    // Connected at the first position event and guarded by the flag, since every further
    // connection would start another pause for the same switch.
    if (!followsNavigator_) {
        followsNavigator_ = true;
        // The main window's switch to another page pauses the reading.
        connect(&desktopNavigatorUpdate(), &DesktopNavigatorUpdate::changed, this,
                [this] { services_.tasks.start(_pause()); });
    }
    positionMs_ = positionMs;
    const int64_t index = details_study::sentenceIndexAt(lines_, positionMs);
    // Position events come more often than the sentence changes, so relighting and scrolling are
    // limited to a change of index.
    if (index != lightIndex_) {
        rkl::LineContentEntity::setLight(lines_, index);
        for (size_t i = 0; i < lineItems_.size(); ++i) {
            lineItems_[i]->setLit(lines_[i].isLight);
        }
        lightIndex_ = index;
        // The last line is lit without scrolling. With ten lines that is index 9; with no lines
        // the right side is -1, so an index of -1 does not scroll either.
        if (index != static_cast<int64_t>(lines_.size()) - 1) {
            _scrollToMakeItemVisible(index);
        }
    }
    refreshPlayerBar();
}

void _DetailsDesktopPage::onAudioPlayerState(AudioPlayerState state) {
    if (disposed_) {
        return;
    }
    // Stored before completion is handled, because playPauseAudio decides by this field: with the
    // old value playing, the single-text loop would pause instead of starting again.
    playerState_ = state;
    // A text that ends while another page covers this one neither repeats nor moves on.
    if (state == AudioPlayerState::completed && isOnCurrentRoute()) {
        positionMs_ = 0;
        if (repeatMode_ != 0) {
            services_.tasks.start(playPauseAudio());
        } else {
            next();
        }
    }
    refreshPlayerBar();
}

// A page that is not inside a route counts as current, so it works without a navigator.
bool _DetailsDesktopPage::isOnCurrentRoute() const {
    const Route* route = Route::of(this);
    return !route || route->isCurrent();
}

// Brings the lit line into view with a short animation. The target comes from the line index, the
// current offset and the viewport height; no target means the list stays where it is.
void _DetailsDesktopPage::_scrollToMakeItemVisible(int64_t index) {
    if (!lineList_ || !lineList_->isVisible()) {
        return;
    }
    QScrollBar* bar = lineList_->verticalScrollBar();
    const std::optional<double> target =
        details_study::scrollOffsetFor(index, bar->value(), lineList_->viewport()->height());
    if (!target) {
        return;
    }
    // A scroll still in progress is stopped and the new one starts from the bar's present value,
    // so a quick change of sentence does not make the list jump. The target is kept in range:
    // 1250.6 rounds to 1251 and becomes 1200 when that is the maximum.
    scroll_.stop();
    scroll_.setStartValue(bar->value());
    scroll_.setEndValue(std::clamp(qRound(*target), bar->minimum(), bar->maximum()));
    scroll_.start();
}

void _DetailsDesktopPage::next() {
    contentSwitchController_.hideTip();
    if (!isOnCurrentRoute()) {
        return;
    }
    // With five texts, index 4 is the last and 5 shows the notice instead. When no starting text
    // was found, -1 + 1 leads to the first text.
    const int64_t index = contentIndex_ + 1;
    if (index > static_cast<int64_t>(contents_.size()) - 1) {
        toastUtils().show(kLastContent);
        return;
    }
    clog(QStringLiteral("index---->") + QString::number(index));
    changeContent(index);
}

// Switches to the text at a flat index of contents_ and ignores one out of range. The old audio is
// stopped and the old lines are dropped before the new download starts, so the loading view shows
// in between. getTextContent raises the load number, which also discards a download still running
// for the former text.
void _DetailsDesktopPage::changeContent(int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(contents_.size())) {
        return;
    }
    services_.tasks.start(_stop());
    positionMs_ = 0;
    content_ = contents_[static_cast<size_t>(index)];
    contentId_ = content_->contentId;
    ConstantStorage::instance(services_.preferences)
        .save(PreferenceKeys::rklLastStudyContent, contentId_.toStdString());
    contentIndex_ = index;
    lines_.clear();
    // The new lines start unlit; the next position event lights the right one.
    lightIndex_ = -1;
    // Must follow the clearing of lines_: it empties lineItems_ too, so the two lists stay in
    // step, and shows the loading view.
    rebuildBody();
    refreshHeader();
    refreshPlayerBar();
    setCurrentSectionAndRowIndex(index);
    clog(QStringLiteral("index---->") + QString::number(contentIndex_));
    initLastTest();
    services_.tasks.start(getTextContent());
}

// Turns a flat index back into section and row by subtracting the size of each category passed.
// With categories of 3 and 2 texts, index 4 is not below 3, becomes 1, and gives section 1, row 1.
// Empty categories are stepped over, and an index past the end changes nothing.
void _DetailsDesktopPage::setCurrentSectionAndRowIndex(int64_t index) {
    for (size_t section = 0; section < rklCategories_.size(); ++section) {
        const auto count = static_cast<int64_t>(rklCategories_[section]->rkls.size());
        if (index < count) {
            sectionIndex_ = static_cast<int64_t>(section);
            rowIndex_ = index;
            return;
        }
        index -= count;
    }
}

// index is the flat position in contents_. changeContent works out section and row from it again,
// so for a valid index it is the flat position that decides.
void _DetailsDesktopPage::onItemTap(int64_t section, int64_t row, int64_t index) {
    sectionIndex_ = section;
    rowIndex_ = row;
    changeContent(index);
    contentSwitchController_.hideTip();
}

// Pauses first so the reading does not run on beneath the test page. The follow-up is started only
// when the push returned a future to wait for.
void _DetailsDesktopPage::openTest() {
    services_.tasks.start(_pause());
    RklTestAiDeskTopPageArgs args;
    args.lines = lines_;
    args.content = content_;
    auto pushed = ones().to(RklTestAiDeskTopPageBuilder::pageOf(
        std::move(args), QStringLiteral("RklTestAiDeskTopPage")));
    if (pushed) {
        services_.tasks.start(initLastTestAfter(std::move(*pushed), kAfterTestDelayMs));
    }
}

void _DetailsDesktopPage::openRecords() {
    services_.tasks.start(_pause());
    RklrecordDeskTopPageArgs args;
    args.contentId = content_ ? contentId_ : QString();
    args.lines = lines_;
    args.content = content_;
    auto pushed = ones().to(RklrecordDeskTopPageBuilder::pageOf(
        std::move(args), QStringLiteral("RklrecordDeskTopPage")));
    if (pushed) {
        services_.tasks.start(initLastTestAfter(std::move(*pushed), 0));
    }
}

// The page can be destroyed during either wait, so it is checked after both.
QCoro::Task<> _DetailsDesktopPage::initLastTestAfter(QFuture<QVariant> closed, qint64 delayMs) {
    QPointer<_DetailsDesktopPage> self(this);
    co_await closed;
    if (!self) {
        co_return;
    }
    // openTest passes a delay, while openRecords passes 0 and goes straight on.
    if (delayMs > 0) {
        auto wait = mediaDelay(*media_.scheduler, delayMs, this);
        co_await std::move(wait);
        if (!self) {
            co_return;
        }
    }
    initLastTest();
}

// Only paused touches the audio. Resuming does not restart it, so the learner continues with the
// play button, and inactive is merely logged while the reading goes on.
void _DetailsDesktopPage::didPageLifecycleChanged(AppLifecycleState state) {
    switch (state) {
        case AppLifecycleState::resumed:
            initLastTest();
            clog(QStringLiteral("DetailsPage.resumed"));
            break;
        case AppLifecycleState::inactive:
            clog(QStringLiteral("DetailsPage.inactive"));
            break;
        case AppLifecycleState::paused:
            services_.tasks.start(_pause());
            clog(QStringLiteral("DetailsPage.paused"));
            break;
        case AppLifecycleState::detached:
            clog(QStringLiteral("DetailsPage.detached"));
            break;
        case AppLifecycleState::hidden:
            break;
    }
}

QWidget* _DetailsDesktopPage::buildUI() {
    QVBoxLayout* column = nullptr;
    QWidget* panel =
        article_reading_desk_top::readingPanel(QStringLiteral("detailsPanel"), &column);
    column->addWidget(header());
    // Has to exist before rebuildBody, which does nothing without it. The stretch of 1 gives the
    // body the height left over by header, player bar and footer.
    bodyHolder_ = new QVBoxLayout;
    column->addLayout(bodyHolder_, 1);
    column->addWidget(playerBar());
    column->addWidget(footer());
    // Text, settings or player state may have arrived before the widgets existed; these calls show
    // whatever is already there.
    rebuildBody();
    refreshSetting();
    refreshPlayerBar();
    return panel;
}

QWidget* _DetailsDesktopPage::header() {
    QPointer<_DetailsDesktopPage> self(this);
    // The tile is made at each showing, so it reads the section and row of that moment. If the
    // page is already gone, an empty widget is returned because the caller adds the result to its
    // layout.
    auto* switcher = new RklContentSwitcher([self]() -> QWidget* {
        if (!self) {
            return new QWidget;
        }
        return new RklChapterExpansionTile(
            self->contents_, self->sectionIndex_, self->rowIndex_,
            [self](int64_t section, int64_t row, int64_t index) {
                if (self) {
                    self->onItemTap(section, row, index);
                }
            },
            *self->media_.scheduler);
    });
    TipsOptions tip;
    tip.offset = setWidth(6);
    contentSwitchAnchor_ = tipsWidget(paperPill(content_ ? content_->contentName : QString()),
                                      switcher, contentSwitchController_, tip);
    contentSwitchAnchor_->setObjectName(QStringLiteral("contentSwitchAnchor"));
    return article_reading_desk_top::readingHeader(QStringLiteral("detailsHeader"),
                                                   contentSwitchAnchor_, headerActions());
}

QWidget* _DetailsDesktopPage::headerActions() {
    QPointer<_DetailsDesktopPage> self(this);
    DetailsStudySetting::Actions act;
    act.toggleLoop = [self] {
        if (self) {
            self->toggleLoop();
        }
    };
    act.changeSpeed = [self] {
        if (self) {
            self->changeSpeed();
        }
    };
    act.chooseFont = [self](int64_t fontMode) {
        if (self) {
            self->chooseFont(fontMode);
        }
    };
    act.reset = [self] {
        if (self) {
            self->resetSetting();
        }
    };
    act.confirm = [self] {
        if (self) {
            self->_showSetting();
        }
    };
    studySetting_ = new DetailsStudySetting(std::move(act));
    TipsOptions tip;
    // These two callbacks keep the flag and the icon in step with the pop-up, however it was
    // opened or closed.
    tip.onShow = [self] {
        if (self) {
            self->settingOpen_ = true;
            self->refreshHeader();
        }
    };
    tip.onDismiss = [self] {
        if (self) {
            self->settingOpen_ = false;
            self->refreshHeader();
        }
    };
    const article_reading_desk_top::PinyinAndSettings actions =
        article_reading_desk_top::pinyinAndSettings(
            kDetailsPinyinShown,
            [self] {
                // The lines are rebuilt because items take the pinyin choice at construction.
                // Unlike font, speed and loop mode, this choice is not stored.
                if (self) {
                    self->showPinyin_ = !self->showPinyin_;
                    self->refreshHeader();
                    self->rebuildBody();
                }
            },
            kDetailsSettingClosed, studySetting_, settingController_, std::move(tip));
    pinyinSwitch_ = actions.pinyinSwitch;
    pinyinIcon_ = actions.pinyinIcon;
    settingsAction_ = actions.settingsAction;
    settingsIcon_ = actions.settingsIcon;
    return actions.row;
}

QWidget* _DetailsDesktopPage::playerBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("detailsPlayerBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(10));
    QPointer<_DetailsDesktopPage> self(this);
    playButton_ = new ImageItem(kDetailsPlayIcon, setWidth(32), setWidth(32));
    row->addWidget(onCustomClick(playButton_,
                                 [self] {
                                     if (self) {
                                         self->services_.tasks.start(self->playPauseAudio());
                                     }
                                 }),
                   0, Qt::AlignVCenter);
    const QColor ink = QColor::fromRgba(KXTheme::kBaseTextColor);
    positionText_ = new CustomText(detailsClock(0), font_config::normal12(), ink);
    row->addWidget(positionText_, 0, Qt::AlignVCenter);
    slider_ = new QSlider(Qt::Horizontal);
    slider_->setObjectName(QStringLiteral("detailsSlider"));
    slider_->setMinimum(0);
    slider_->setSingleStep(1);
    slider_->setFixedHeight(setWidthPx(24));
    const int track = setWidthPx(4);
    const int handle = setWidthPx(18);
    // Each argument fills every place with its number, so the handle size is used for both width
    // and height. The negative margin lets the handle stand out evenly from the thinner groove:
    // unscaled, (18 - 4) / 2 gives 7 px above and below.
    slider_->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: %1px; background: #E6E8EA;"
                       " border-radius: %2px; }"
                       "QSlider::sub-page:horizontal { background: #2BC5D6; border-radius: %2px; }"
                       "QSlider::handle:horizontal { image: url(%3); width: %4px; height: %4px;"
                       " margin: -%5px 0; }")
            .arg(track)
            .arg(track / 2)
            .arg(assetResourcePath(kDetailsSliderHandle))
            .arg(handle)
            .arg((handle - track) / 2));
    // sliderMoved reports the learner's drags only, whereas valueChanged would also react to the
    // values set by playback and turn them into seeks.
    connect(slider_, &QSlider::sliderMoved, this, [this](int value) { seekToSecond(value); });
    row->addWidget(slider_, 1, Qt::AlignVCenter);
    totalText_ = new CustomText(detailsClock(totalDurationMs_), font_config::normal12(), ink);
    row->addWidget(totalText_, 0, Qt::AlignVCenter);
    return bar;
}

QWidget* _DetailsDesktopPage::footer() {
    auto* footer = new QWidget;
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(8));
    QPointer<_DetailsDesktopPage> self(this);
    testButton_ =
        article_reading_desk_top::footerButton(QStringLiteral("计时训练"), true, true, [self] {
            if (self) {
                self->openTest();
            }
        });
    testButton_->setObjectName(QStringLiteral("rklTestButton"));
    column->addWidget(testButton_, 0, Qt::AlignHCenter);
    recordsLink_ = article_reading_desk_top::exitLink(QStringLiteral("训练记录"), [self] {
        if (self) {
            self->openRecords();
        }
    });
    recordsLink_->setObjectName(QStringLiteral("rklRecordsLink"));
    column->addWidget(recordsLink_, 0, Qt::AlignHCenter);
    return footer;
}

// Builds the body from lines_: the loading view when it is empty, otherwise one clickable item per
// line. lineItems_ is emptied before the old body is replaced, so that later light changes cannot
// reach its items. Before buildUI the call has no effect.
void _DetailsDesktopPage::rebuildBody() {
    if (!bodyHolder_) {
        return;
    }
    lineItems_.clear();
    if (lines_.empty()) {
        lineList_ = nullptr;
        article_reading_desk_top::replaceIn(bodyHolder_, detailsLoadingView(*media_.scheduler));
        return;
    }
    auto* items = new QWidget;
    auto* column = new QVBoxLayout(items);
    column->setContentsMargins(0, setWidthPx(8), 0, setWidthPx(8));
    column->setSpacing(setWidthPx(4));
    QPointer<_DetailsDesktopPage> self(this);
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto* item = new DetailsLineItem(lines_[i], showPinyin_, fontMode_);
        lineItems_.push_back(item);
        // Captured by value, so each item keeps its own line number for playFromLine.
        const auto index = static_cast<int64_t>(i);
        column->addWidget(onCustomClick(item, [self, index] {
            if (self) {
                self->playFromLine(index);
            }
        }));
    }
    // Takes up the spare height, so a short text stays at the top instead of spreading out.
    column->addStretch(1);
    lineList_ = new KXScrollView(items);
    lineList_->setObjectName(QStringLiteral("detailsLineList"));
    lineList_->setFrameShape(QFrame::NoFrame);
    article_reading_desk_top::replaceIn(bodyHolder_, lineList_);
}

// Brings the name and both icons up to date without rebuilding the header. The name is found by
// its object name inside the pill, and only its text is replaced, so its style stays.
void _DetailsDesktopPage::refreshHeader() {
    if (contentSwitchAnchor_) {
        if (auto* name = contentSwitchAnchor_->findChild<TextView*>(QStringLiteral("paperName"))) {
            TextSpan span = name->span();
            span.text = content_ ? content_->contentName : QString();
            name->setSpan(std::move(span));
        }
    }
    if (pinyinIcon_) {
        pinyinIcon_->setSource(showPinyin_ ? kDetailsPinyinShown : kDetailsPinyinHidden);
    }
    if (settingsIcon_) {
        settingsIcon_->setSource(settingOpen_ ? kDetailsSettingOpen : kDetailsSettingClosed);
    }
}

void _DetailsDesktopPage::refreshPlayerBar() {
    if (playButton_) {
        playButton_->setSource(playerState_ == AudioPlayerState::playing ? kDetailsPauseIcon
                                                                         : kDetailsPlayIcon);
    }
    setDetailsText(positionText_, detailsClock(positionMs_));
    setDetailsText(totalText_, detailsClock(totalDurationMs_));
    // While the learner holds the handle the slider is left alone; otherwise position events would
    // pull it away during the drag.
    if (slider_ && !slider_->isSliderDown()) {
        const QSignalBlocker quiet(slider_);
        // Whole seconds: 83500 ms gives a maximum of 83, and a position of 41900 ms gives 41. A
        // duration that is unknown or under one second gives 1, which avoids an empty range.
        const qint64 totalSeconds = totalDurationMs_ / 1000;
        // The maximum is set before the value because a slider limits its value to the range: with
        // an old maximum of 30, a position of 50 would end up at 30.
        slider_->setMaximum(static_cast<int>(totalSeconds > 0 ? totalSeconds : 1));
        slider_->setValue(static_cast<int>(positionMs_ / 1000));
    }
}

// Does nothing until headerActions has created the panel.
void _DetailsDesktopPage::refreshSetting() {
    if (studySetting_) {
        studySetting_->showValues(repeatMode_, speed_, fontMode_);
    }
}

// A plain widget that fills itself with the working page. The inner page is created without a
// parent, and adding it to the layout makes this widget its owner, so both are destroyed together.
DetailsDesktopPage::DetailsDesktopPage(DetailsDesktopPageArgs args, const CoursesServices& services,
                                       MediaEnvironment media, QWidget* parent)
    : QWidget(parent),
      state_(new _DetailsDesktopPage(std::move(args), services, std::move(media))) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(state_);
}

// The builder keeps its own copy of the services and creates a new page for each call.
void registerDetailsDesktopPage(const CoursesServices& services) {
    DetailsDesktopPageBuilder::set([services](const DetailsDesktopPageArgs& args) -> QWidget* {
        return new DetailsDesktopPage(args, services);
    });
}
