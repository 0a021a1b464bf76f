/*
 * Builds the scrolling page that introduces the exam simulation, with a spoken explanation and a
 * start button in a bar at the bottom. The constructor takes the audio address out of a remote
 * parameter, so that it is ready when buildUI creates the player. The player reports duration and
 * position to the progress bar through callbacks, and the bar reaches back to the player through a
 * getter. Sizes and positions that depend on the width at run time are set in eventFilter, which
 * answers the resize events of the body, the bar, the scrolled column and the button holder.
 * Starting the test pauses and stops the audio before the exam provider is asked to go on.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_landing_page.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/lottie/lottie_view.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/widget/intro_audio_progress_bar.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Colours are written 0xAARRGGBB and converted with QColor::fromRgba, because the plain
// QColor(QRgb) constructor ignores the alpha byte.
constexpr QRgb kLandingMain = 0xFF2BC5D6;
constexpr QRgb kLandingText = 0xFF203D40;
constexpr QRgb kLandingBand = 0xFFE8F6F8;
const QString kLandingImages = QStringLiteral("assets/image/simulate/");
// The part pictures are three quarters of the page wide, this much high for their width.
constexpr qreal kLandingPictureShare = 0.75;
constexpr qreal kLandingPictureRatio = 0.4;

// Wrapping and ellipsis exclude each other: a text either flows over several lines or is cut short
// on one. Callers that want centred text must also pass wrap, since alignment comes after it.
CustomText* landingText(const QString& text, int weight, qreal size, QColor colour,
                        bool wrap = false, Qt::Alignment alignment = Qt::AlignLeft) {
    CustomText::Options look;
    look.color = colour;
    look.softWrap = wrap;
    look.ellipsis = !wrap;
    look.alignment = alignment;
    return new CustomText(text, font_config::textStyle(weight, size), look);
}

// Takes unscaled design sizes and scales them here. Height goes through the width scale too, so
// the picture keeps its proportions on every screen. landingBox differs: its corner radii arrive
// already scaled.
ImageItem* landingImage(const QString& name, qreal width, qreal height) {
    ImageItem::Options picture;
    picture.width = setWidth(width);
    picture.height = setWidth(height);
    return new ImageItem(kLandingImages + name, picture);
}

// A filled box with rounded corners.
DecoratedBox* landingBox(const QColor& colour, BorderRadius corners) {
    BoxDecoration look;
    look.color = colour;
    look.borderRadius = corners;
    return new DecoratedBox(look);
}

// A frame with a dashed rounded outline around its children.
class LandingDashedFrame : public QWidget {
public:
    // The radius is in scaled units. No parent is passed; the layout the frame is added to
    // supplies one.
    explicit LandingDashedFrame(qreal radius) : radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor::fromRgba(kLandingMain));
        pen.setWidthF(1);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        // A one-pixel pen is centred on its path, so the path is inset by half a pixel to keep the
        // whole stroke inside the widget. For a width of 100 it runs from 0.5 to 99.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
    }

private:
    qreal radius_;
};

}  // namespace

RealModeExamLandingPage::RealModeExamLandingPage(const MockExamServices& services,
                                                 MediaEnvironment media, QWidget* parent)
    : BasePageStateFit(parent), services_(services), media_(std::move(media)) {
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    audioUrl_ = explainAudioUrl(remote.test_room_explain_params);
    // The callback holds a guarded pointer instead of this, so a notification that comes after the
    // page is gone does nothing. The two values it receives are ignored: the notification itself
    // is the signal to pause.
    QPointer<RealModeExamLandingPage> self(this);
    pauseListener_ = globalProvider()
                         .readNotifier(audioPauseEventProvider)
                         .addListener([self](const int&, const int&) {
                             if (self) {
                                 self->pauseForLifecycle();
                             }
                         });
}

// The listener is registered with the global provider, not owned by the page, so it has to be
// taken off here with the id kept by the constructor.
RealModeExamLandingPage::~RealModeExamLandingPage() {
    globalProvider().readNotifier(audioPauseEventProvider).removeListener(pauseListener_);
}

// Returns the address only when params is a JSON object with a text "url" whose scheme is https;
// anything else gives an empty string. Empty input is returned silently, the other refusals are
// logged. For example, [] fails the object test and {"url": 5} the text test.
QString RealModeExamLandingPage::explainAudioUrl(const QString& params) {
    if (params.isEmpty()) {
        return {};
    }
    const nlohmann::json json = BoundedJson::tryParse<nlohmann::json>(params.toStdString());
    if (!json.is_object()) {
        clog(QStringLiteral("test_room_explain_params is not a JSON object: ") + params);
        return {};
    }
    // find is used because indexing a const JSON object with a missing key is undefined. The
    // comparison with end() must come first, as the iterator may be dereferenced only after it.
    const auto url = json.find("url");
    if (url == json.end() || !url->is_string()) {
        clog(QStringLiteral("test_room_explain_params has no text \"url\""));
        return {};
    }
    const QString address = QString::fromStdString(url->get<std::string>());
    // QUrl lowers the case of the scheme, so HTTPS passes as well. A relative address has an empty
    // scheme and is refused.
    if (QUrl(address).scheme() != QLatin1String("https")) {
        clog(QStringLiteral("test_room_explain_params url is not https: ") + address);
        return {};
    }
    return address;
}

QString RealModeExamLandingPage::backgroundImage() const {
    return kLandingImages + QStringLiteral("realtestintroduce_bg.png");
}

// body_ gets no layout: the scroller, the close button and the bar lie over one another as its
// children, and layoutBody arranges them on resize.
QWidget* RealModeExamLandingPage::buildUI() {
    body_ = new QWidget();
    body_->installEventFilter(this);
    scroller_ = new KXScrollView(buildColumn(), Qt::Vertical, ScrollPhysics::clamping, body_);
    scroller_->setFrameShape(QFrame::NoFrame);
    // Both the style sheet and the viewport's fill are turned off, so that what lies behind the
    // scroller shows through.
    scroller_->setStyleSheet(QStringLiteral("background: transparent;"));
    scroller_->viewport()->setAutoFillBackground(false);

    ImageItem::Options cross;
    cross.width = setWidth(32);
    cross.height = setWidth(32);
    closeButton_ = new TapTarget(
        new ImageItem(kLandingImages + QStringLiteral("actionbar_ic_close_blackbase.png"), cross),
        [] { ones().back(); }, body_);
    closeButton_->setObjectName(QStringLiteral("realModeLandingClose"));

    bottom_ = bottomWidget(buildBottom(), body_);
    // The bar is watched as well as the body, because a change in its height changes the room left
    // for the scroller.
    bottom_->installEventFilter(this);
    return body_;
}

QWidget* RealModeExamLandingPage::buildColumn() {
    auto* column = new QWidget();
    column->setAttribute(Qt::WA_TranslucentBackground);
    column->installEventFilter(this);
    auto* layout = new QVBoxLayout(column);
    // The top margin clears the close button: its picture starts at 12 and is 32 high, so it ends
    // at 44, and the column's content starts at 52.
    layout->setContentsMargins(setWidthPx(16), setWidthPx(52), setWidthPx(16), setWidthPx(16));
    layout->setSpacing(setWidthPx(12));

    const nlohmann::ordered_json& region =
        globalProvider().read(onlineParamProvider).regionParam.json();
    // A region that is not an object yields end(), so the single test below also covers that case.
    // A missing key, a value that is not text and an empty text likewise leave the advertisement
    // out.
    const auto ad = region.is_object() ? region.find("studyHeaderADImg") : region.end();
    if (ad != region.end() && ad->is_string() && !ad->get<std::string>().empty()) {
        ImageItem::Options picture;
        // No width is given here; eventFilter sets it once the column's width is known.
        picture.height = setWidth(60);
        picture.fit = BoxFit::fitWidth;
        picture.radius = 6;
        advertisement_ = new ImageItem(QString::fromStdString(ad->get<std::string>()), picture);
        advertisement_->setObjectName(QStringLiteral("realModeLandingAd"));
        layout->addWidget(advertisement_);
    }
    layout->addWidget(buildHeader());
    layout->addWidget(buildIntroCard());
    // The colour has the red, green and blue of kLandingText with alpha 0x80, about half opaque.
    layout->addWidget(
        landingText(QStringLiteral("-更好的服务尽在SonaraOravin-"), font_config::kNormalWeight, 12,
                    QColor::fromRgba(0x80203D40), false, Qt::AlignHCenter),
        0, Qt::AlignHCenter);
    return column;
}

QWidget* RealModeExamLandingPage::buildHeader() {
    auto* header = new QWidget();
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(setWidthPx(8));
    // Equal stretches above and below centre the two titles against the taller picture; the
    // stretch in the row pushes that picture to the right edge.
    titles->addStretch(1);
    titles->addWidget(landingImage(QStringLiteral("realtestintroduce_img_title.png"), 180, 36));
    titles->addWidget(
        landingImage(QStringLiteral("realtestintroduce_img_completequestion.png"), 180, 22));
    titles->addStretch(1);
    row->addLayout(titles);
    row->addStretch(1);
    row->addWidget(landingImage(QStringLiteral("realtestintroduce_img_mainpicture.png"), 120, 96));
    return header;
}

QWidget* RealModeExamLandingPage::buildIntroCard() {
    auto* card = landingBox(Qt::white, BorderRadius::circular(setWidth(12)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(setWidthPx(14), setWidthPx(16), setWidthPx(14), setWidthPx(16));
    column->setSpacing(setWidthPx(12));
    column->addWidget(landingText(QStringLiteral("练题库，练好题，不练无效题！"),
                                  font_config::kBoldWeight, 16, QColor::fromRgba(kLandingText)),
                      0, Qt::AlignHCenter);

    auto* note = landingBox(QColor::fromRgba(kLandingBand), BorderRadius::circular(setWidth(6)));
    auto* noteLayout = new QVBoxLayout(note);
    noteLayout->setContentsMargins(setWidthPx(10), setWidthPx(8), setWidthPx(10), setWidthPx(8));
    noteLayout->addWidget(
        landingText(QStringLiteral("所有题目均依照「24年vu纲要」要求，从考纲范围内抽组，高度换源"
                                   "真实考试。合规，标准，严谨！"),
                    font_config::kNormalWeight, 13, QColor::fromRgba(0xFF00A1B3), true));
    column->addWidget(note);

    struct LandingPart {
        const char* title;
        const char* description;
        const char* picture;
    };
    static const LandingPart kParts[] = {
        {"第一题: 读单音节字词", "100个音节，共10分，限时3.5分钟",
         "realtestintroduce_img_dyjzc.png"},
        {"第二题: 读多音节词语", "100个音节，共20分，限时2.5分钟",
         "realtestintroduce_img_dyjcy.png"},
        {"第三题: 朗读短文", "400个音节，共30分，限时4分钟", "realtestintroduce_img_lddw.png"},
        {"第四题: 命题说话", "话题二选一，共40分，限时3分钟", "realtestintroduce_img_mtsh.png"},
    };
    // The table holds plain UTF-8 literals, so they are decoded with fromUtf8 here. A further row
    // in kParts gives a further card.
    for (const LandingPart& part : kParts) {
        column->addWidget(_buildTestWidget(kLandingImages + QString::fromUtf8(part.picture),
                                           QString::fromUtf8(part.description),
                                           QString::fromUtf8(part.title)));
    }
    return card;
}

// The arguments run picture, description, title, the reverse of the fields in LandingPart. As they
// share one type, a swapped pair would still compile.
QWidget* RealModeExamLandingPage::_buildTestWidget(const QString& picture,
                                                   const QString& description,
                                                   const QString& title) {
    clog(QStringLiteral("_buildTestWidget"));
    auto* card = new LandingDashedFrame(setWidth(8));
    card->setObjectName(QStringLiteral("realModePartCard"));
    auto* column = new QVBoxLayout(card);
    // Children are painted over their parent, so the one-pixel margins keep the heading band from
    // covering the card's dashed outline.
    column->setContentsMargins(1, 1, 1, setWidthPx(10));
    column->setSpacing(setWidthPx(8));

    auto* heading =
        landingBox(QColor::fromRgba(kLandingBand), BorderRadius{setWidth(8), setWidth(8), 0, 0});
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(setWidthPx(12), setWidthPx(6), setWidthPx(12), setWidthPx(6));
    headingRow->addWidget(
        landingText(title, font_config::kBoldWeight, 15, QColor::fromRgba(kLandingText)));
    column->addWidget(heading);

    auto* frame = new LandingDashedFrame(setWidth(6));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(setWidthPx(4), setWidthPx(4), setWidthPx(4), setWidthPx(4));
    ImageItem::Options look;
    look.width = setWidth(240);
    // The starting size is 240 by 96 units (240 * 0.4); eventFilter replaces it when the column is
    // resized.
    look.height = setWidth(240) * kLandingPictureRatio;
    auto* image = new ImageItem(picture, look);
    // Remembered for eventFilter, which passes over entries whose picture no longer exists.
    partPictures_.emplace_back(image);
    frameLayout->addWidget(image);
    column->addWidget(frame, 0, Qt::AlignHCenter);

    column->addWidget(landingText(description, font_config::kNormalWeight, 13,
                                  QColor::fromRgba(0x80203D40), false, Qt::AlignHCenter),
                      0, Qt::AlignHCenter);
    return card;
}

QWidget* RealModeExamLandingPage::buildBottom() {
    auto* box = new QWidget();
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(setWidthPx(12), setWidthPx(6), setWidthPx(12), setWidthPx(8));
    column->setSpacing(setWidthPx(4));

    QPointer<RealModeExamLandingPage> self(this);
    // The bar is created before the player, so it is given a function that looks up audio_ when
    // called. The result is null while there is no player or once the page is gone.
    progressBar_ = new IntroAudioProgressBar(
        [self]() -> BaseAudioPlayer* { return self ? self->audio_.data() : nullptr; },
        services_.tasks);
    progressBar_->setObjectName(QStringLiteral("realModeIntroProgress"));
    column->addWidget(progressBar_);

    auto* row = landingBox(Qt::white, BorderRadius::circular(setWidth(12)));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(setWidthPx(12));

    MicAudioPlayer::Options audio;
    // The address may be empty, when explainAudioUrl refused the parameter; the player is created
    // all the same.
    audio.url = audioUrl_;
    audio.size = 40;
    // Both callbacks test the page before the bar, since progressBar_ can be read only from a
    // living page. Durations and positions are in milliseconds.
    audio.audioDurationChanged = [self](qint64 durationMs) {
        if (self && self->progressBar_) {
            self->progressBar_->setDuration(durationMs);
        }
    };
    audio.audioPositionChanged = [self](qint64 positionMs) {
        if (self && self->progressBar_) {
            self->progressBar_->setPosition(positionMs);
        }
    };
    audio_ = new MicAudioPlayer(audio, nullptr, media_);
    audio_->setObjectName(QStringLiteral("realModeIntroAudio"));
    rowLayout->addWidget(audio_, 0, Qt::AlignVCenter);
    // The stretch gives the button the width that the player leaves over.
    rowLayout->addWidget(buildStartButton(), 1);
    column->addWidget(row);
    return box;
}

// Returns the holder around the button, not the button itself, so that the tap hint can extend
// past the button's edge.
QWidget* RealModeExamLandingPage::buildStartButton() {
    auto* face = landingBox(QColor::fromRgba(kLandingMain), BorderRadius::circular(setWidth(24)));
    face->setFixedHeight(setWidthPx(52));
    auto* lines = new QVBoxLayout(face);
    lines->setContentsMargins(0, setWidthPx(4), 0, setWidthPx(4));
    lines->setSpacing(0);
    lines->addWidget(
        landingText(QStringLiteral("立即测试"), font_config::kBoldWeight, 17, QColor(Qt::white)), 0,
        Qt::AlignHCenter);
    lines->addWidget(landingText(QStringLiteral("高度还原真实考试答题体验"),
                                 font_config::kNormalWeight, 11, QColor(255, 255, 255, 204)),
                     0, Qt::AlignHCenter);

    QPointer<RealModeExamLandingPage> self(this);
    CustomClickOptions guarded;
    guarded.enableSplashColor = true;
    guarded.borderRadius = setWidth(24);
    startButton_ = onCustomClick(
        face,
        [self] {
            if (self) {
                // A click handler cannot await, so the coroutine goes to the task set. It already
                // runs up to its first suspension within this call.
                self->services_.tasks.start(self->startTest());
            }
        },
        guarded);
    startButton_->setObjectName(QStringLiteral("realModeStartTest"));

    // The tap hint sits over the button's top-right corner, outside its layout.
    startHolder_ = new QWidget();
    startHolder_->installEventFilter(this);
    auto* holderLayout = new QVBoxLayout(startHolder_);
    // The 8-unit margins at the top and right let the hint stick out. It is 36 wide and flush with
    // the holder's corner, so it covers 28 units of the button and extends 8 beyond it.
    holderLayout->setContentsMargins(0, setWidthPx(8), setWidthPx(8), 0);
    holderLayout->addWidget(startButton_);
    tapHint_ = new LottieView(QStringLiteral("assets/image/animated/fingerclick.json"),
                              QSizeF(setWidth(36), setWidth(36)), startHolder_);
    // The hint lies over the button, so the mouse has to pass through it; otherwise presses on
    // that corner would not reach the button.
    tapHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    return startHolder_;
}

// Reacts to resizes without consuming them: the event still goes to the base class, whose answer
// is returned. Resizes can arrive while the page is being built, hence the null tests on members
// created later.
bool RealModeExamLandingPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == body_ || watched == bottom_) {
            layoutBody();
        } else if (watched == startHolder_ && tapHint_) {
            tapHint_->move(startHolder_->width() - tapHint_->width(), 0);
            tapHint_->raise();
        } else if (scroller_ && watched == scroller_->widget()) {
            const int columnWidth = scroller_->widget()->width();
            if (advertisement_) {
                // The 32 units are the column's left and right margins of 16, and max keeps a very
                // narrow column from giving a negative width.
                advertisement_->setFixedWidth(std::max(0, columnWidth - setWidthPx(32)));
            }
            // Three quarters of the page's width, as far as the card leaves room.
            const qreal width = std::max(
                0.0, std::min(body_->width() * kLandingPictureShare, columnWidth - setWidth(72)));
            // The 72 units cover the margins around a picture: 32 for the column, 28 for the card
            // and 10 for the two dashed frames, with 2 to spare. At scale 1 and a width of 375,
            // 281.25 is less than 303, so pictures become 281 by 113. At 280 the room left
            // decides: 208 is less than 210, giving 208 by 83.
            for (const QPointer<ImageItem>& picture : partPictures_) {
                if (picture) {
                    picture->setFixedSize(qRound(width), qRound(width * kLandingPictureRatio));
                }
            }
        }
    }
    return BasePageStateFit::eventFilter(watched, event);
}

// The filter on body_ is installed before the bar exists, so early resizes return here. scroller_
// and closeButton_ need no test because buildUI creates them before bottom_; keep that order.
void RealModeExamLandingPage::layoutBody() {
    if (!body_ || !bottom_) {
        return;
    }
    const int barHeight = bottom_->sizeHint().height();
    // The scroller ends where the bar begins: a body 700 high with a bar of 120 leaves 580. A body
    // lower than the bar gives a height of zero.
    scroller_->setGeometry(0, 0, body_->width(), std::max(0, body_->height() - barHeight));
    closeButton_->move(setWidthPx(12), setWidthPx(12));
    closeButton_->raise();
    bottom_->raise();
}

void RealModeExamLandingPage::pauseForLifecycle() {
    // The logged word tells whether the player is missing: "true" means there is none to pause.
    clog(QStringLiteral("RealModeExamLandingPage: pausing audio due to lifecycle event ") +
         (audio_ ? QStringLiteral("false") : QStringLiteral("true")));
    if (audio_) {
        services_.tasks.start(audio_->pause());
    }
}

// The page may be destroyed during either wait on the player, so self is tested after both, before
// the coroutine goes on. Without a player it goes straight to the test.
QCoro::Task<void> RealModeExamLandingPage::startTest() {
    QPointer<RealModeExamLandingPage> self(this);
    QPointer<MicAudioPlayer> audio = audio_;
    if (audio) {
        co_await audio->pause();
        if (!self) {
            co_return;
        }
    }
    // The player is tested again because it may have gone during the pause while the page stayed.
    if (audio) {
        co_await audio->stop();
        if (!self) {
            co_return;
        }
    }
    // This runs on the global provider and nothing of the page is used afterwards, so no further
    // test of self is needed.
    co_await globalProvider().readNotifier(realModeExamProvider).goToTest();
}
