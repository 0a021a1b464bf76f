/*
 * Loads one address at a time and shows the view that matches the load's state. The constructor,
 * setUrl() and retry() all go through start(), which takes a new number from generation_ and,
 * after a short delay, runs startPlay() and then initializePlay(). Each later step compares its
 * number with generation_ and gives up if it is outdated. rebuild() alone picks the view, from
 * failed_ and the controller's state, and also runs on the controller's value changes.
 */
#include "widget/video_player/weakness_word_practice_video_player.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_audio_record/media_address_rewrite.h"
#include "lib_base/carousel/image_carousel.h"
#include "lib_base/widgets/image_item.h"
#include "utils/clog.h"

namespace {

constexpr std::chrono::seconds kWeakVideoCarouselPeriod{1};
// Each frame fades in over the last for a whole second.
constexpr std::chrono::seconds kWeakVideoCarouselFade{1};

QWidget* weakVideoBox(const QString& name) {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the dark background on the box itself, so the labels and images inside
    // don't inherit it.
    box->setStyleSheet(QStringLiteral("#%1 { background: #1F2526; }").arg(name));
    return box;
}

QLabel* weakVideoText(const QString& text) {
    auto* label = new QLabel(text);
    const qreal pixels = font_config::textStyle(font_config::kNormalWeight, 12)
                             .value(font_config::kFontSizeKey)
                             .toDouble();
    label->setFont(font_config::font(QString(), pixels, font_config::kNormalWeight));
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

}  // namespace

WeaknessWordPracticeVideoPlayer::WeaknessWordPracticeVideoPlayer(QString url, QWidget* parent,
                                                                 MediaEnvironment environment)
    : QWidget(parent), url_(std::move(url)), environment_(std::move(environment)) {
    // The layout must exist before the first rebuild(), which adds its view to it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    start();
}

WeaknessWordPracticeVideoPlayer::~WeaknessWordPracticeVideoPlayer() {
    // A start still waiting on its controller stops at its next step.
    ++generation_;
    if (controller_) {
        environment_.tasks->start(controller_->pause());
        environment_.tasks->start(controller_->dispose());
    }
}

void WeaknessWordPracticeVideoPlayer::setUrl(QString url) {
    if (url == url_) {
        return;
    }
    url_ = std::move(url);
    start();
}

void WeaknessWordPracticeVideoPlayer::retry() {
    start();
}

void WeaknessWordPracticeVideoPlayer::mousePressEvent(QMouseEvent* event) {
    if (shown_ == Shown::error) {
        retry();
    }
    QWidget::mousePressEvent(event);
}

void WeaknessWordPracticeVideoPlayer::start() {
    const int generation = ++generation_;
    // Cleared before rebuild(), since a failure outranks everything else there. A retry thus goes
    // back to the loading view at once, while a video already showing stays up until startPlay()
    // takes its controller away.
    failed_ = false;
    rebuild();
    // The delay merges quick changes. If start 1 is followed 100 ms later by start 2, the first
    // timer finds generation_ at 2 and stops before any controller is made; only the second loads.
    environment_.scheduler->singleShot(startDelayMs, this, [this, generation] {
        environment_.tasks->start(startPlay(generation));
    });
}

// Starts are numbered: a start that finds a newer one under way stops, so only the latest
// address's controller survives and every earlier one is disposed.
QCoro::Task<> WeaknessWordPracticeVideoPlayer::startPlay(int generation) {
    QPointer<WeaknessWordPracticeVideoPlayer> self(this);
    if (generation != generation_) {
        co_return;
    }
    if (controller_) {
        // Moving the controller out leaves controller_ null, so the rebuild() below replaces the
        // video view with the loading view before its controller is disposed. It also means the
        // next video gets a fresh view: rebuild() keeps a view of the same kind, which would still
        // be bound to the old controller.
        const std::unique_ptr<MiniController> old = std::move(controller_);
        rebuild();
        co_await old->pause();
        co_await old->dispose();
        if (!self || generation != generation_) {
            co_return;
        }
    }
    co_await initializePlay(generation);
}

QCoro::Task<> WeaknessWordPracticeVideoPlayer::initializePlay(int generation) {
    QPointer<WeaknessWordPracticeVideoPlayer> self(this);
    const QString address = MediaAddressRewrite::settings().rewriteVideo(url_);
    clog("videoPlayer mp4Url: " + address);
    controller_ = MiniController::network(address, environment_.engines, *environment_.scheduler);
    // Tracked separately from controller_, because a newer start can take over and destroy this
    // controller while initialize() is awaited.
    QPointer<MiniController> controller = controller_.get();
    connect(controller, &MiniController::valueChanged, this,
            &WeaknessWordPracticeVideoPlayer::rebuild);
    // The time limit runs beside initialize() and does nothing once the video is ready. Its number
    // lets fail() ignore it when a newer start has taken over.
    environment_.scheduler->singleShot(loadLimitMs, controller, [this, generation, controller] {
        if (!controller->value().isInitialized) {
            fail(generation);
        }
    });
    try {
        co_await controller->initialize();
    } catch (const MediaEngineError&) {
        if (self) {
            fail(generation);
        }
        co_return;
    }
    // All of this can have changed during the wait: the widget destroyed, a newer start made, the
    // controller replaced. `self` is tested first because generation_ belongs to the widget.
    if (!self || generation != generation_ || !controller || !controller->value().isInitialized) {
        co_return;
    }
    rebuild();
    co_await controller->play();
}

void WeaknessWordPracticeVideoPlayer::fail(int generation) {
    if (generation != generation_) {
        return;
    }
    failed_ = true;
    rebuild();
}

void WeaknessWordPracticeVideoPlayer::rebuild() {
    const Shown wanted = failed_                                             ? Shown::error
                         : controller_ && controller_->value().isInitialized ? Shown::video
                                                                             : Shown::loading;
    // Value changes can arrive while the kind of view stays the same; keeping the view then avoids
    // recreating it and restarting the carousel.
    if (content_ && wanted == shown_) {
        return;
    }
    shown_ = wanted;
    // Deleting the view also takes it out of the layout. On the first call content_ is null and
    // the delete does nothing.
    delete content_;
    switch (wanted) {
        case Shown::loading:
            content_ = loading();
            break;
        case Shown::error:
            content_ = errorView();
            break;
        case Shown::video:
            content_ = new VideoPlayer(controller_.get());
            break;
    }
    layout()->addWidget(content_);
}

QWidget* WeaknessWordPracticeVideoPlayer::loading() {
    QWidget* box = weakVideoBox(QStringLiteral("weakVideoLoading"));
    auto* column = new QVBoxLayout(box);
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/pronunciation_table/course_img_logo@3x.png"),
                      SizeExtension::sw(202), SizeExtension::sw(24)),
        0, Qt::AlignHCenter);
    column->addSpacing(qRound(SizeExtension::sw(27)));
    column->addWidget(new ImageCarousel(*environment_.scheduler, kWeakVideoCarouselPeriod,
                                        kWeakVideoCarouselFade),
                      0, Qt::AlignHCenter);
    column->addSpacing(qRound(SizeExtension::sw(12)));
    column->addWidget(weakVideoText(QStringLiteral("课程即将开始…")), 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}

QWidget* WeaknessWordPracticeVideoPlayer::errorView() {
    QWidget* box = weakVideoBox(QStringLiteral("weakVideoError"));
    auto* column = new QVBoxLayout(box);
    column->addStretch();
    column->addWidget(weakVideoText(QStringLiteral("加载失败，请点击重试")), 0, Qt::AlignHCenter);
    column->addStretch();
    return box;
}
