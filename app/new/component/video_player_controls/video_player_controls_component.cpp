/*
 * Draws the controls over a video and the speed menu, both as thin views over logic objects held
 * in the ControllerRegistry. Taps and slider releases go to the logic, the logic changes its
 * state, and the state's listeners bring the views up to date: refresh() rewrites the controls in
 * place, while rebuild() makes the menu's panel anew. Each component registers its logic on
 * construction and takes it out on destruction if the registry still holds that same one. The menu
 * also masks itself to its panel, so that the controls below stay clickable.
 */
#include "new/component/video_player_controls/video_player_controls_component.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegion>
#include <QSlider>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/progress_bar/seek_slider.h"
#include "widget/video_player/exam_intro_player.h"

namespace {

// Goes through textStyle to get the pixel size that the app's text styles derive from a design
// size, then makes a QFont of it, as these are plain QLabels.
QFont videoControlsFont(qreal designSize) {
    const qreal pixels = font_config::textStyle(font_config::kNormalWeight, designSize)
                             .value(font_config::kFontSizeKey)
                             .toDouble();
    return font_config::font(QString(), pixels, font_config::kNormalWeight);
}

QLabel* videoControlsLabel(qreal designSize) {
    auto* label = new QLabel;
    label->setFont(videoControlsFont(designSize));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // A narrow bar takes its room from the progress bar, never from the times.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

// The bottom bar's row, its gaps and side margins narrowed where the full ones would leave too
// little room for the times and buttons (a portrait player is about as wide as the bar's
// contents).
class VideoControlsBar : public QWidget {
public:
    explicit VideoControlsBar(int gap) : row_(new QHBoxLayout(this)), gap_(gap) { setGaps(gap); }
    QHBoxLayout* row() const { return row_; }

protected:
    // Starts from the full gaps on each resize and narrows them if the row does not fit. Without
    // that first step a bar narrowed once would keep its small gaps after the player grew again. A
    // gap of 12 falls to 4.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        setGaps(gap_);
        if (row_->minimumSize().width() > width()) {
            setGaps(gap_ / 3);
        }
    }

private:
    // Varies the side margins and the spacing; top and bottom keep the full gap, so the bar's
    // height does not jump when it narrows.
    void setGaps(int between) {
        row_->setContentsMargins(between, gap_, between, gap_);
        row_->setSpacing(between);
    }

    QHBoxLayout* row_;
    int gap_;
};

ImageItem* videoControlsImage(const QString& name, qreal size) {
    return new ImageItem(ImageUtil::assetPath(name), SizeExtension::sw(size),
                         SizeExtension::sw(size));
}

// Property that marks a menu item with its index: rebuild() sets it and eventFilter() reads it to
// tell items from the panel.
constexpr const char* kSpeedItemIndex = "speedItemIndex";

QString speedItemText(double speed) {
    return dart::doubleToString(speed) + QStringLiteral("x");
}

}  // namespace

VideoPlayerControlsComponent::VideoPlayerControlsComponent(VideoPlayerControlsSettings settings,
                                                           MediaScheduler& scheduler,
                                                           TaskSet& tasks, QWidget* trailing,
                                                           QWidget* parent)
    : QWidget(parent), settings_(std::move(settings)) {
    auto made = std::make_shared<VideoPlayerControlsLogic>(scheduler, tasks);
    // The registry may hand back a logic that is already registered, in place of `made`. The
    // component works with whichever it gets, and the comparison with `made` further down tells
    // the two cases apart.
    logic_ = ControllerRegistry::instance().putPermanent(made);
    logic_->setUp(settings_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    panel_ = new QWidget;
    panel_->setAttribute(Qt::WA_TranslucentBackground);
    outer->addWidget(panel_);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    // This stretch and the one after the play button centre the button in the space above the bar.
    // Without a button they still push the bar to the bottom.
    column->addStretch();
    if (settings_.showCenterPlay) {
        centerPlay_ = videoControlsImage(QStringLiteral("windows/coursefull_ic_play@2x"), 60);
        auto* center = new TapTarget(centerPlay_, [this] { logic_->clickPlayer(); });
        centerPlayButton_ = center;
        center->setObjectName(QStringLiteral("videoCenterPlay"));
        center->setAttribute(Qt::WA_StyledBackground);
        center->setStyleSheet(QStringLiteral(
            "#videoCenterPlay { background: rgba(0,0,0,76); border-radius: 12px; }"));
        column->addWidget(center, 0, Qt::AlignCenter);
    }
    column->addStretch();
    column->addWidget(buildBottomBar(trailing));

    for (auto* rx :
         {&logic_->state.showControls, &logic_->state.isPlaying, &logic_->state.isFullScreen}) {
        rx->ever(this, [this](bool) { refresh(); });
    }
    logic_->state.speed.ever(this, [this](double) { refresh(); });
    logic_->state.progressPosition.ever(this, [this](qint64) { refresh(); });
    logic_->state.progressMax.ever(this, [this](qint64) { refresh(); });
    // Runs for a newly registered logic and not for one that was already there. The listeners are
    // attached by now, so state changes made in onReady reach refresh().
    if (logic_ == made) {
        logic_->onReady();
    }
    refresh();
}

VideoPlayerControlsComponent::~VideoPlayerControlsComponent() {
    auto& registry = ControllerRegistry::instance();
    // Another component may have registered its own logic since; that one must stay. The shared
    // pointer keeps this logic alive after the removal, so onClose can still run on it.
    if (registry.find<VideoPlayerControlsLogic>() == logic_) {
        registry.remove<VideoPlayerControlsLogic>();
        logic_->onClose();
    }
}

// Creates the bar from left to right in the order shown. Parts switched off in the settings leave
// their pointers null, which refresh() checks; the two time labels and the progress bar are built
// in every case, and refresh() uses them unchecked.
QWidget* VideoPlayerControlsComponent::buildBottomBar(QWidget* trailing) {
    const int gap = qRound(SizeExtension::sw(12));
    auto* bar = new VideoControlsBar(gap);
    bar->setObjectName(QStringLiteral("videoControlsBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(
        QStringLiteral("#videoControlsBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 rgba(0,0,0,0), stop:1 rgba(0,0,0,77)); }"));
    QHBoxLayout* row = bar->row();
    if (settings_.showBarPlay) {
        barPlay_ = videoControlsImage(QStringLiteral("windows/coursefull_ic_play@2x"), 24);
        row->addWidget(new TapTarget(barPlay_, [this] { logic_->clickPlayer(); }));
    }
    if (trailing) {
        // Despite its name it sits near the start of the bar, between the play button and the
        // elapsed time. The layout makes the bar its parent, so the bar owns it from here.
        row->addWidget(trailing);
    }
    elapsed_ = videoControlsLabel(12);
    row->addWidget(elapsed_);
    progress_ = new SeekSlider;
    progress_->setStyleSheet(QStringLiteral(
        "QSlider::groove:horizontal { height: 4px; border-radius: 2px; "
        "background: rgba(255,255,255,51); }"
        "QSlider::sub-page:horizontal { border-radius: 2px; background: #2BC5D6; }"
        "QSlider::handle:horizontal { background: white; width: 12px; margin: -4px -6px; "
        "border-radius: 6px; }"));
    // Keeps the controls from hiding under the pointer in the middle of a drag.
    connect(progress_, &QSlider::sliderPressed, this,
            [this] { logic_->cancelHideControlsTimer(); });
    // The seek is made once, on release, and not for each step of the drag. isTask is read at that
    // moment, so an earlier setTask counts. refresh() then brings the bar back in line with the
    // state, which it left alone during the drag.
    connect(progress_, &QSlider::sliderReleased, this, [this] {
        logic_->seekFromBar(settings_.isTask, progress_->value());
        refresh();
    });
    // The one stretching part of the row: it takes the width the others leave and gives way first
    // when the bar shrinks.
    row->addWidget(progress_, 1);
    total_ = videoControlsLabel(12);
    row->addWidget(total_);
    if (settings_.showSpeedButton) {
        speed_ = videoControlsLabel(14);
        speedButton_ = new TapTarget(speed_, [this] { logic_->clickSpeed(); });
        row->addWidget(speedButton_);
    }
    if (settings_.showFullScreenButton) {
        fullScreen_ = videoControlsImage(QStringLiteral("windows/course_ic_expand@2x"), 24);
        fullScreenButton_ = new TapTarget(fullScreen_, [this] { logic_->clickFullScreen(); });
        row->addWidget(fullScreenButton_);
    }
    return bar;
}

// At normal speed the label names the function instead of the value; 1.5 shows as "1.5x".
QString VideoPlayerControlsComponent::speedLabel() const {
    const double speed = logic_->state.speed.value();
    return speed == 1.0 ? QStringLiteral("倍速") : speedItemText(speed);
}

QString VideoPlayerControlsComponent::playImage() const {
    // The images are named after the state they show: the playing one draws the pause symbol.
    return ImageUtil::assetPath(logic_->state.isPlaying.value()
                                    ? QStringLiteral("windows/coursefull_ic_play@2x")
                                    : QStringLiteral("windows/coursefull_ic_pause@2x"));
}

QString VideoPlayerControlsComponent::elapsedText() const {
    return elapsed_->text();
}

QString VideoPlayerControlsComponent::totalText() const {
    return total_->text();
}

// Copies the whole state into the widgets whichever value changed, so it can be called at any time
// once the bar is built.
void VideoPlayerControlsComponent::refresh() {
    const VideoPlayerControlsState& state = logic_->state;
    // Hides the inner panel and not the component, which keeps its place over the video.
    panel_->setVisible(state.showControls.value());
    const QString play = playImage();
    for (ImageItem* image : {centerPlay_, barPlay_}) {
        if (image) {
            image->setSource(play);
        }
    }
    if (fullScreen_) {
        fullScreen_->setSource(ImageUtil::assetPath(
            state.isFullScreen.value() ? QStringLiteral("windows/coursefull_ic_narrow@2x")
                                       : QStringLiteral("windows/course_ic_expand@2x")));
    }
    // During a drag the handle belongs to the pointer; a position update would pull it away. The
    // times below still follow the player, not the handle.
    if (!progress_->isSliderDown()) {
        // The range goes first because a slider clamps its value: position 30000 set against an
        // old maximum of 10000 would stop at 10000.
        progress_->setRange(0, int(state.progressMax.value()));
        progress_->setValue(int(state.progressPosition.value()));
    }
    elapsed_->setText(FullScreenVideoPage::formatTime(state.progressPosition.value()));
    total_->setText(FullScreenVideoPage::formatTime(state.progressMax.value()));
    if (speed_) {
        speed_->setText(speedLabel());
    }
}

VideoSpeedComponent::VideoSpeedComponent(SpUtil& preferences, PlayerVideoController* controller,
                                         bool isTask, QWidget* parent)
    : QWidget(parent), preferences_(preferences), controller_(controller), isTask_(isTask) {
    auto made = std::make_shared<VideoSpeedLogic>();
    logic_ = ControllerRegistry::instance().putPermanent(made);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A logic that was already registered is not started again. The listeners follow later, but
    // the rebuild() at the end picks up whatever onReady changed.
    if (logic_ == made) {
        logic_->onReady();
    }
    // showSpeed is a plain value without listeners of its own, so opening and closing the menu
    // reaches this view through `rebuilds`.
    logic_->rebuilds.ever(this, [this](int) { rebuild(); });
    // Restyled in place: the item under the pointer stays the same widget.
    logic_->state.hoverIndex.ever(this, [this](int) { styleItems(); });
    rebuild();
}

VideoSpeedComponent::~VideoSpeedComponent() {
    auto& registry = ControllerRegistry::instance();
    // Removes the logic if it is still the registered one, so that a menu created later keeps its
    // own.
    if (registry.find<VideoSpeedLogic>() == logic_) {
        registry.remove<VideoSpeedLogic>();
    }
}

bool VideoSpeedComponent::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // The panel is a direct child, so its geometry is already in this widget's coordinates.
        // Following its moves and resizes keeps the mask right when the layout places it or the
        // corner offset changes.
        setMask(panel_->geometry());
    }
    // The panel passes through this filter too but carries no index, so the hover branches apply
    // to items alone.
    const QVariant index = watched->property(kSpeedItemIndex);
    if (index.isValid() && event->type() == QEvent::Enter) {
        logic_->onEnter(index.toInt());
    } else if (index.isValid() && event->type() == QEvent::Leave) {
        logic_->onExit();
    }
    return QWidget::eventFilter(watched, event);
}

// Gives the hovered item a darker shade, alpha 128 against 102, and rounds the outer corners of
// the first and last items so that the column looks like one box. With five items, item 0 gets the
// top corners, item 4 the bottom ones and the rest none.
void VideoSpeedComponent::styleItems() {
    const int count = int(logic_->state.speedMap.size());
    for (int i = 0; i < count; ++i) {
        QWidget* speedItem = item(i);
        // With the menu closed there is no panel and item() returns null, so a late hover change
        // passes without effect.
        if (!speedItem) {
            continue;
        }
        const int alpha = logic_->state.hoverIndex.value() == i ? 128 : 102;
        const QString radius = i == 0 ? QStringLiteral(
                                            "border-top-left-radius: 6px; "
                                            "border-top-right-radius: 6px;")
                               : i == count - 1 ? QStringLiteral(
                                                      "border-bottom-left-radius: 6px; "
                                                      "border-bottom-right-radius: 6px;")
                                                : QString();
        // The id selector keeps the background on the item itself; a bare rule would also reach
        // the label inside it.
        speedItem->setStyleSheet(QStringLiteral("#speedItem%1 { background: rgba(0,0,0,%2); %3 }")
                                     .arg(i)
                                     .arg(alpha)
                                     .arg(radius));
    }
}

void VideoSpeedComponent::setCornerOffset(int right, int bottom) {
    // The layout holds the panel in the bottom-right corner, so its margins act as the offset. The
    // panel moves with them, and eventFilter() moves the mask along.
    layout()->setContentsMargins(0, 0, right, bottom);
}

QWidget* VideoSpeedComponent::item(int index) const {
    // Searches the current panel and not the whole component, since an old panel that awaits
    // deletion holds items of the same names.
    return panel_ ? panel_->findChild<QWidget*>(QStringLiteral("speedItem%1").arg(index)) : nullptr;
}

void VideoSpeedComponent::rebuild() {
    // A tap on an item closes the menu from inside that item's own handler.
    if (panel_) {
        panel_->hide();
        panel_->deleteLater();
        // Cleared at once, not when the deletion runs, so that item() and eventFilter() no longer
        // take the old panel for the current one.
        panel_ = nullptr;
    }
    // The menu covers the whole video, but only its open panel shows and takes the pointer (as a
    // native window too): the controls below keep their clicks. Closed, it is masked to a pixel
    // outside itself, as an empty region would lift the mask.
    if (!logic_->state.showSpeed) {
        setMask(QRegion(-1, -1, 1, 1));
        return;
    }
    panel_ = new QWidget;
    // Installed before the layout places the panel, because that first move or resize replaces the
    // mask of the closed menu. Without it the open menu would stay invisible.
    panel_->installEventFilter(this);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto& speeds = logic_->state.speedMap;
    for (int i = 0; i < int(speeds.size()); ++i) {
        QLabel* text = videoControlsLabel(11);
        text->setText(speedItemText(speeds[size_t(i)]));
        text->setAlignment(Qt::AlignCenter);
        const double speed = speeds[size_t(i)];
        // The speed is captured by value, so the handler does not depend on the list. The
        // preferences, controller and task flag are read through `this` at the tap, so setTask
        // also reaches a menu that is already open.
        auto* item = new TapTarget(
            text, [this, speed] { logic_->clickItem(preferences_, controller_, isTask_, speed); });
        item->setObjectName(QStringLiteral("speedItem%1").arg(i));
        item->setProperty(kSpeedItemIndex, i);
        item->setAttribute(Qt::WA_StyledBackground);
        item->setAttribute(Qt::WA_Hover);
        item->installEventFilter(this);
        // Equal fixed sizes with no spacing make the items one unbroken column, so the pointer
        // passes from one to the next without a gap.
        item->setFixedSize(qRound(SizeExtension::sw(60)), qRound(SizeExtension::sw(28)));
        column->addWidget(item);
    }
    // Works before the panel joins the layout, as item() searches panel_, which is already set.
    styleItems();
    // The alignment keeps the panel at its own size. Stretched over the whole menu, it would widen
    // the mask to the full video and take the clicks meant for the controls. The cast is needed
    // because QLayout::addWidget accepts no alignment.
    qobject_cast<QVBoxLayout*>(layout())->addWidget(panel_, 0, Qt::AlignRight | Qt::AlignBottom);
}
