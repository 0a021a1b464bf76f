/*
 * Shows one video page and keeps its widgets in step with a state that outlives them in the
 * ControllerRegistry. Taps go to the logic, the logic changes the state, and the state's observers
 * call refreshControls or showPractice. Both lead to place, which does the page's layout by hand
 * because the video, the pill, the panel and the controls overlap. isComplete is a plain flag
 * without observers, so a change to it shows only at the next refresh.
 */
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "lib_video_player/player_video_view.h"
#include "new/pages/exam/course/courses_prone/courses_prone_look.h"
#include "new/pages/exam/course/word_character_practice/word_character_practice_component.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kControlsTop = 158;
constexpr qreal kBigButtonSide = 60;

TextView* proneWhiteText(const QString& text, qreal size) {
    StringExtension::TextOptions options;
    options.color = QColor(Qt::white);
    options.textAlign = Qt::AlignHCenter;
    return StringExtension::toText(text, size, options);
}

// A large picture over its label.
TapTarget* proneBigButton(ImageItem* picture, TextView* label, const QString& name) {
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(pronePx(6));
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    auto* button = new TapTarget(column);
    button->setObjectName(name);
    return button;
}

}  // namespace

// When a page is built again under the same index, the registry gives back the logic kept from
// before. The index, controller, content and showNext are then overwritten, while playing,
// showControls, isComplete and the open practice stay as they were.
CoursesProneVideoItem::CoursesProneVideoItem(int index, PlayerVideoController* controller,
                                             GetCourseDataCourseChapterListCourseContents content,
                                             bool showNext, std::function<bool()> nextPage,
                                             CoursesProneServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
    setObjectName(QStringLiteral("proneVideoItem"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#proneVideoItem { background: black; }"));
    const QString tag = QString::number(index);
    ControllerRegistry& registry = ControllerRegistry::instance();
    logic_ = registry.putPermanent(
        std::make_shared<CoursesProneVideoItemLogic>(std::make_shared<CoursesProneVideoItemState>(),
                                                     std::move(nextPage), MediaScheduler::system(),
                                                     services_.courses.tasks),
        tag);
    // The state is registered beside the logic under the same tag, which is how the practice finds
    // this video's content by position.
    registry.putPermanent(logic_->sharedState(), tag);
    CoursesProneVideoItemState& state = logic_->state();
    state.index = index;
    state.controller = controller;
    state.content = std::move(content);
    state.showNext.set(showNext);
    // A page may be built without a controller; the logic then has nothing to listen to and checks
    // for null before each use.
    if (controller) {
        controller->listener = logic_.get();
    }

    // On a pad the picture keeps its full height and the video is shown whole; elsewhere both fill
    // the page and may be cropped.
    const bool pad = services_.courses.preferences.getBool(PreferenceKeys::isPad);
    ImageItem::Options coverOptions;
    coverOptions.fit = pad ? BoxFit::fitHeight : BoxFit::cover;
    auto* cover = new ImageItem(state.content.videoCoverUrl, coverOptions);
    video_ =
        videoPlayer(services_.courses.tasks, state.content.mp4Url, controller, cover,
                    pad ? VideoFit::contain : VideoFit::cover, false, {}, this, services_.engines);
    controls_ = buildControls();
    controls_->setParent(this);
    practiceButton_ = static_cast<TapTarget*>(buildPracticeButton());
    practiceButton_->setParent(this);

    // These three flags affect only the controls, so they share one handler that reads the whole
    // state again and ignores the value passed.
    for (Rx<bool>* flag : {&state.playing, &state.showControls, &state.showNext}) {
        flag->ever(this, [this](bool) { refreshControls(); });
    }
    state.showWordCharacterPractice.ever(this, [this](bool shown) { showPractice(shown); });
    // The observers report later changes only, so the present state is applied once by hand. This
    // also brings back a practice panel that was open when the page was last built.
    refreshControls();
    showPractice(state.showWordCharacterPractice.value());
}

CoursesProneVideoItem::~CoursesProneVideoItem() {
    // The panel is a child, which QWidget's destructor would delete only after this class's
    // members are gone. Deleting it here lets it go while the logic and services still exist.
    delete practice_.data();
}

QWidget* CoursesProneVideoItem::buildControls() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(pronePx(48));
    // The picture and label start empty; the first refreshControls, at the end of the constructor,
    // fills them.
    playImage_ = new ImageItem(QString(), setWidth(kBigButtonSide), setWidth(kBigButtonSide));
    playText_ = proneWhiteText(QString(), 14);
    playButton_ = proneBigButton(playImage_, playText_, QStringLiteral("proneVideoPlay"));
    // switchPlay is a coroutine that waits for the player, so the task set runs it; next returns
    // at once and is called directly.
    playButton_->setOnTap([this] { services_.courses.tasks.start(logic_->switchPlay()); });
    layout->addWidget(playButton_);
    nextButton_ = proneBigButton(
        new ImageItem(proneImage(QStringLiteral("train/hearvideo_ic_next_big")),
                      setWidth(kBigButtonSide), setWidth(kBigButtonSide)),
        proneWhiteText(QStringLiteral("下一篇"), 14), QStringLiteral("proneVideoNext"));
    nextButton_->setOnTap([this] { logic_->next(); });
    layout->addWidget(nextButton_);
    return row;
}

// The constructor casts the result to TapTarget without a check, so this must go on returning one.
QWidget* CoursesProneVideoItem::buildPracticeButton() {
    BoxDecoration pill;
    pill.color = QColor(0, 0, 0, 0x80);
    pill.borderRadius = BorderRadius::circular(setWidth(16));
    auto* box = new DecoratedBox(pill);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(pronePx(10), pronePx(6), pronePx(12), pronePx(6));
    row->setSpacing(pronePx(4));
    row->addWidget(new ImageItem(proneImage(QStringLiteral("train/bettertrain_ic_record@3x")),
                                 setWidth(18), setWidth(18)));
    row->addWidget(proneWhiteText(QStringLiteral("直接训练"), 13));
    auto* button = new TapTarget(box, [this] { logic_->showWordCharacterPracticeDialog(); });
    button->setObjectName(QStringLiteral("proneDirectPractice"));
    return button;
}

WordCharacterPracticeComponent* CoursesProneVideoItem::practice() const {
    return practice_;
}

QString CoursesProneVideoItem::playLabel() const {
    return playText_->span().text;
}

// Playing wins over isComplete when the label is chosen: a running video reads "暂停", a stopped one
// "重新播放" if isComplete is set and "播放" otherwise. The label's width can change with it, hence the
// place at the end.
void CoursesProneVideoItem::refreshControls() {
    const CoursesProneVideoItemState& state = logic_->state();
    const bool playing = state.playing.value();
    playImage_->setSource(proneImage(playing ? QStringLiteral("train/hearvideo_ic_play_big")
                                             : QStringLiteral("train/hearvideo_ic_pause_big")));
    // The span is copied and only its text replaced, which keeps the colour and size it was made
    // with.
    TextSpan label = playText_->span();
    label.text = playing            ? QStringLiteral("暂停")
                 : state.isComplete ? QStringLiteral("重新播放")
                                    : QStringLiteral("播放");
    playText_->setSpan(std::move(label));
    nextButton_->setVisible(state.showNext.value());
    controls_->setVisible(state.showControls.value());
    place();
}

void CoursesProneVideoItem::showPractice(bool shown) {
    if (!shown) {
        // With no panel this deletes a null pointer, which does nothing. The QPointer clears
        // itself, so a later call builds a new panel.
        delete practice_.data();
        return;
    }
    // A second request while the panel is open keeps it, along with the progress in it.
    if (!practice_) {
        practice_ = new WordCharacterPracticeComponent(logic_->state().index, services_, this);
        // The panel grows once its sections arrive.
        connect(
            &practice_->logic(), &WordCharacterPracticeLogic::updated, this, [this] { place(); },
            Qt::QueuedConnection);
        // A child added to a parent that is already visible stays hidden until it is shown.
        practice_->show();
    }
    // The play button's label reads "重新播放" now.
    refreshControls();
}

void CoursesProneVideoItem::resizeEvent(QResizeEvent*) {
    place();
}

// Sizes and stacks the page's parts; it runs on resize, after each refresh and when the panel
// reports new content. From back to front the order is video, pill, practice panel, controls, so
// the panel can cover the pill but never the play button.
void CoursesProneVideoItem::place() {
    video_->setGeometry(rect());
    // The controls must have their new size before they are centred and before their height is
    // used below.
    controls_->adjustSize();
    int controlsTop = pronePx(kControlsTop);
    practiceButton_->adjustSize();
    practiceButton_->move(width() - practiceButton_->width() - pronePx(16),
                          height() - practiceButton_->height() - pronePx(60));
    practiceButton_->raise();
    if (practice_) {
        // A panel with wrapping text needs a height that fits this width; the plain size hint
        // would not follow the width.
        const int high = practice_->hasHeightForWidth() ? practice_->heightForWidth(width())
                                                        : practice_->sizeHint().height();
        practice_->setGeometry(0, height() - high, width(), high);
        practice_->raise();
        // On a short page the panel would cover the buttons' labels: they stand above it.
        controlsTop = std::min(controlsTop, practice_->y() - controls_->height() - pronePx(8));
    }
    // At scale 1, a page 600 high with a panel of 450 and controls of 80 gives min(158, 150 - 80 -
    // 8) = 62. A panel of 560 would give -48, which is held at 0 so that the buttons stay on the
    // page.
    controls_->move((width() - controls_->width()) / 2, std::max(controlsTop, 0));
    controls_->raise();
}
