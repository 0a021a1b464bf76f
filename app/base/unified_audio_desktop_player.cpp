/*
 * Shows a captioned round button that plays, pauses and resumes one audio source through a manager
 * shared with other buttons. A tap runs the onTap coroutine, which sends the manager a request or
 * command; it does not set the playing state itself. That state comes back through the listener,
 * which compares the manager's request with this button's source and url, then updates the icon
 * and its frame timer. The TaskSet and the manager are not owned and must outlive the widget.
 */
#include "base/unified_audio_desktop_player.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "base/mic_audio_icons.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"

namespace {

QString unifiedPlayerMsText(const std::optional<qint64>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString unifiedPlayerBoolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

int unifiedPlayerUnits(qreal designSize) {
    return qRound(SizeExtension::sw(designSize));
}

}  // namespace

UnifiedAudioDesktopPlayer::UnifiedAudioDesktopPlayer(Fields fields, TaskSet& tasks, QWidget* parent,
                                                     GlobalAudioDesktopManager* manager,
                                                     MediaScheduler& scheduler)
    : QWidget(parent),
      fields_(std::move(fields)),
      tasks_(tasks),
      manager_(manager ? manager : &GlobalAudioDesktopManager::instance()),
      micTimer_(scheduler.createRepeating()) {
    clog("initState -- " + fields_.url.value_or(QStringLiteral("null")));
    checkValidUrl();
    // The callback captures this, so the id is kept for the destructor to remove it.
    listenerId_ =
        manager_->addListener([this](const AudioDesktopPlayRequest* request, bool playing) {
            onAudioStateChanged(request, playing);
        });
    scheduler.singleShot(0, this, [this] { manager_->init(); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, unifiedPlayerUnits(4), 0, 0);
    column->setSpacing(unifiedPlayerUnits(12));
    auto* circle = new QWidget;
    circle->setObjectName(QStringLiteral("unifiedAudioButton"));
    circle->setAttribute(Qt::WA_StyledBackground);
    const int iconSize = unifiedPlayerUnits(32);
    // With a scale of 1 this is 32 + 2 * 10 = 52 pixels; the style's border radius of 26 then
    // turns the square into a circle.
    const int diameter = iconSize + 2 * unifiedPlayerUnits(10);
    circle->setFixedSize(diameter, diameter);
    circle->setStyleSheet(
        QStringLiteral("#unifiedAudioButton { background: %1; border-radius: %2px; }")
            .arg(fields_.color.value_or(QColor(0xFF22D77D)).name(QColor::HexArgb))
            .arg(diameter / 2));
    // The background picture and the icon are stacked in one cell of the circle.
    auto* inner = new QGridLayout(circle);
    inner->setContentsMargins(0, 0, 0, 0);
    // Added before the icon so that it lies underneath, as later siblings are drawn on top.
    // Without a picture background_ is not assigned here.
    if (fields_.backgroundImage) {
        background_ = new ImageItem(*fields_.backgroundImage, diameter, diameter);
        inner->addWidget(background_, 0, 0, Qt::AlignCenter);
    }
    icon_ = new ImageItem(iconImage(), iconSize, iconSize);
    inner->addWidget(icon_, 0, 0, Qt::AlignCenter);
    button_ = new TapTarget(circle, [this] { tasks_.start(onTap()); });
    column->addWidget(button_, 0, Qt::AlignHCenter);

    auto* caption = new QLabel(fields_.label);
    const qreal pixels = font_config::textStyle(font_config::kNormalWeight, 12)
                             .value(font_config::kFontSizeKey)
                             .toDouble();
    caption->setFont(font_config::font(QString(), pixels, font_config::kNormalWeight));
    QPalette palette = caption->palette();
    palette.setColor(QPalette::WindowText, KXTheme::ff203d40With50());
    caption->setPalette(palette);
    column->addWidget(caption, 0, Qt::AlignHCenter);

    // Follows later changes only as they come; the direct call below applies the value at
    // construction.
    fields_.enabled->ever(this, [this](const bool&) { refreshButton(); });
    refreshButton();
}

UnifiedAudioDesktopPlayer::~UnifiedAudioDesktopPlayer() {
    // The audio goes on playing; only this button stops listening.
    manager_->removeListener(listenerId_);
}

void UnifiedAudioDesktopPlayer::setUrl(std::optional<QString> url) {
    if (url == fields_.url) {
        return;
    }
    fields_.url = std::move(url);
    // isValidUrl_ is a cached result, so it has to be worked out again whenever the url changes.
    checkValidUrl();
}

// A url that merely contains "null", such as "audio/null.mp3", is refused too, which catches paths
// built from a missing value.
void UnifiedAudioDesktopPlayer::checkValidUrl() {
    isValidUrl_ =
        fields_.url && !fields_.url->isEmpty() && !fields_.url->contains(QLatin1String("null"));
}

// Both source type and url must match, so two buttons with the same url but different sources stay
// apart. The clip range is not compared; onTap deals with clips separately.
bool UnifiedAudioDesktopPlayer::ownsRequest(const AudioDesktopPlayRequest* request) const {
    return request && request->sourceType == fields_.sourceType &&
           request->url == fields_.url.value_or(QString());
}

void UnifiedAudioDesktopPlayer::onAudioStateChanged(const AudioDesktopPlayRequest* request,
                                                    bool isPlaying) {
    const bool isThisPlayer = ownsRequest(request);
    clog("_onAudioStateChanged for " + fields_.tag + " ,request sourceType " +
         (request && request->sourceType ? audioSourceTypeName(*request->sourceType)
                                         : QStringLiteral("null")) +
         " ,sourceType " + audioSourceTypeName(fields_.sourceType) + " ,request url " +
         (request ? request->url : QStringLiteral("null")) + " ,url " +
         fields_.url.value_or(QStringLiteral("null")) + " ,isThisPlayer " +
         unifiedPlayerBoolText(isThisPlayer) + " ,isPlaying " + unifiedPlayerBoolText(isPlaying));
    // A notice without a request leaves the playing state and icon as they were.
    if (!request) {
        return;
    }
    // A request that belongs to another button makes this false, so this button's animation ends
    // when another one takes over.
    isCurrentPlaying_ = isThisPlayer && isPlaying;
    refreshIcon();
}

// The checks run from disabled to invalid url to empty clip, and each ends the tap before
// fields_.onTap is called. No branch reads a member after its co_await, so what follows the wait
// does not depend on the button still existing.
QCoro::Task<> UnifiedAudioDesktopPlayer::onTap() {
    if (!fields_.enabled->value()) {
        co_return;
    }
    if (!isValidUrl_) {
        if (fields_.sourceType == AudioSourceType::mine) {
            toastUtils().show(QStringLiteral("请先朗读"));
        }
        co_return;
    }
    const QString typeName = audioSourceTypeName(fields_.sourceType);
    // Equal bounds such as 1500 and 1500 enclose nothing to play. With only one bound set the test
    // does not apply.
    if (fields_.start && fields_.end && *fields_.start == *fields_.end) {
        clog("_onTap ignore empty clip ,sourceType " + typeName + " .start " +
             QString::number(*fields_.start) + " ,end " + QString::number(*fields_.end));
        co_return;
    }
    // Runs before a pause as well as before playing or resuming.
    if (fields_.onTap) {
        fields_.onTap();
    }
    // Read after the callback above, so a request changed by that callback is the one compared.
    const bool isThisPlayer = ownsRequest(manager_->currentRequest().get());
    clog("_onTap _isCurrentPlaying " + unifiedPlayerBoolText(isCurrentPlaying_) +
         " ,isThisPlayer " + unifiedPlayerBoolText(isThisPlayer) + " ,currentRequest is null " +
         unifiedPlayerBoolText(!manager_->currentRequest()));
    if (isCurrentPlaying_) {
        co_await manager_->pause();
        co_return;
    }
    // Start 0 with no end counts as the whole audio, while start 0 with end 1500 is a clip.
    const bool hasClip = fields_.start.value_or(0) > 0 || fields_.end.value_or(0) > 0;
    clog("_onTap hasClip " + unifiedPlayerBoolText(hasClip) + " ," +
         unifiedPlayerBoolText(!fields_.start) + " ," + unifiedPlayerBoolText(!fields_.end));
    // resume() carries no range, so a clip is sent as a new request even when this button owns the
    // current one. Only a whole audio already held by the manager is resumed.
    if (!isThisPlayer || hasClip) {
        auto request = std::make_shared<AudioDesktopPlayRequest>();
        request->url = *fields_.url;
        request->isFromAssets = fields_.isFromAssets;
        request->isFromDevice = fields_.isFromDevice;
        request->start = fields_.start;
        request->end = fields_.end;
        request->sourceType = fields_.sourceType;
        clog("_onTap play ,sourceType " + typeName + " .start " +
             unifiedPlayerMsText(fields_.start) + " ,end " + unifiedPlayerMsText(fields_.end));
        co_await manager_->play(std::move(request));
        co_return;
    }
    co_await manager_->resume();
    clog("_onTap resume");
}

QString UnifiedAudioDesktopPlayer::iconImage() const {
    // The learner's recording shows the own-recording pictures, every other source the speaker.
    const bool ownRecording = fields_.sourceType == AudioSourceType::mine ||
                              fields_.sourceType == AudioSourceType::mineAll;
    const MicAudioIcons icons = MicAudioIcons::of(false, !ownRecording);
    // The modulo cycles the growing counter through the list: with two frames, counts 0, 1, 2 and
    // 3 show frames 0, 1, 0 and 1.
    return isCurrentPlaying_ ? icons.frames.value(micFrame_ % icons.frames.size()) : icons.still;
}

void UnifiedAudioDesktopPlayer::refreshIcon() {
    // Further playing notices find the timer active and leave it alone; starting it again would
    // restart the interval and hold the animation back.
    if (isCurrentPlaying_ && !micTimer_->isActive()) {
        micTimer_->start(std::chrono::milliseconds(micFrameMs), [this] {
            ++micFrame_;
            icon_->setSource(iconImage());
        });
    } else if (!isCurrentPlaying_) {
        micTimer_->stop();
        // The next playback then begins with the first frame.
        micFrame_ = 0;
    }
    // Shows the new state at once instead of waiting for the first tick.
    icon_->setSource(iconImage());
}

void UnifiedAudioDesktopPlayer::refreshButton() {
    // Dimmed through an effect only while disabled: an effect left on an enabled button draws
    // it cut once a parent's layout has moved the player.
    if (fields_.enabled->value()) {
        // Qt deletes the replaced effect, so the pointer from an earlier dimming must not be kept.
        button_->setGraphicsEffect(nullptr);
    } else if (!button_->graphicsEffect()) {
        // Made only when none is installed, so repeated disabled notices keep the same effect; the
        // button owns it.
        auto* dim = new QGraphicsOpacityEffect(button_);
        dim->setOpacity(0.5);
        button_->setGraphicsEffect(dim);
    }
}
