#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"

#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "common/manager/evaluation_manager.h"
#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "entity/test_subject.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_sentence_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_bottom_buttons_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_panel_colors.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/video_state_widget.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kPanelCornerRadius = 24;
constexpr qreal kPanelBottomStrip = 26;
constexpr qreal kPanelShadeHeight = 140;
constexpr qreal kPanelHandleHeight = 30;
constexpr qreal kPanelSliderWidth = 40;
constexpr qreal kPanelSliderHeight = 18;
constexpr qreal kPanelPromptHeight = 40;
constexpr qreal kPanelCloseSize = 24;
constexpr qreal kPanelPromptFont = 14;
// Logical pixels the pointer moves before a press on the handle becomes a drag.
constexpr qreal kPanelDragSlop = 2;

constexpr QRgb kPanelLowBand = 0xFFFF5259;
constexpr QRgb kPanelMiddleBand = 0xFFFFA501;

const QString kPanelSliderAbove =
    QStringLiteral("assets/image/normal_exam/video_article/ic_bottom_sheet_slider_above_white.png");
const QString kPanelSliderBelow =
    QStringLiteral("assets/image/normal_exam/video_article/ic_bottom_sheet_slider_below_white.png");
const QString kPanelSliderMiddle = QStringLiteral(
    "assets/image/normal_exam/video_article/ic_bottom_sheet_slider_middle_white.png");
const QString kPanelCloseImage =
    QStringLiteral("assets/image/normal_exam/video_article/hearvideo_ic_fulltextclose_white.png");

bool panelAt(double factor, PanelPosition position) {
    return factor == panelHeightFraction(position);
}

CustomText* panelText(const QString& text) {
    return CustomText::styled(text, font_config::kNormalWeight, kPanelPromptFont, 0xFFFFFFFF);
}

// One step along a released drag: downwards (or at rest) from the top and the middle, upwards
// from the bottom and the middle; the ends stay.
PanelPosition panelPositionAfterDrag(double factor, qreal velocity) {
    if (velocity >= 0) {
        if (panelAt(factor, PanelPosition::top)) {
            return PanelPosition::middle;
        }
        return panelAt(factor, PanelPosition::middle) || panelAt(factor, PanelPosition::bottom)
                   ? PanelPosition::bottom
                   : PanelPosition::middle;
    }
    if (panelAt(factor, PanelPosition::bottom)) {
        return PanelPosition::middle;
    }
    return panelAt(factor, PanelPosition::middle) || panelAt(factor, PanelPosition::top)
               ? PanelPosition::top
               : PanelPosition::middle;
}

}  // namespace

// --- the top strip

ArticleVideoPanelTopWidget::ArticleVideoPanelTopWidget(double panelHeightFactor,
                                                       std::function<void(qreal)> onDragEnd,
                                                       QWidget* parent)
    : QWidget(parent),
      reading_(globalProvider().readNotifier(articleReadingProvider)),
      panelHeightFactor_(panelHeightFactor),
      onDragEnd_(std::move(onDragEnd)),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    listener_ = reading_.addListener(
        [this](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            if (previous.followReadingState != next.followReadingState) {
                rebuild();
            }
        });
    rebuild();
}

ArticleVideoPanelTopWidget::~ArticleVideoPanelTopWidget() {
    reading_.removeListener(listener_);
}

int ArticleVideoPanelTopWidget::badgeScore(double score) {
    return static_cast<int>(std::trunc(score));
}

QRgb ArticleVideoPanelTopWidget::badgeColor(int score) {
    if (score < 60) {
        return kPanelLowBand;
    }
    return score < 80 ? kPanelMiddleBand : article_video_panel::kAccentColor;
}

bool ArticleVideoPanelTopWidget::takesDrags() const {
    return reading_.state().followReadingState == FollowReadingState::none;
}

void ArticleVideoPanelTopWidget::rebuild() {
    // Later: the change may come from a tap inside the old strip.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    slider_ = nullptr;
    closeButton_ = nullptr;
    badge_ = nullptr;
    pressed_ = false;
    dragging_ = false;
    promptText_.clear();
    const FollowReadingState state = reading_.state().followReadingState;
    content_ = state == FollowReadingState::none ? buildHandle() : buildPrompt(state);
    layout_->addWidget(content_);
}

QWidget* ArticleVideoPanelTopWidget::buildHandle() {
    auto* strip = new QWidget;
    strip->setFixedSize(qRound(SizeConfig::instance().screenWidth()),
                        setWidthPx(kPanelHandleHeight));
    const QString image = panelAt(panelHeightFactor_, PanelPosition::top)      ? kPanelSliderAbove
                          : panelAt(panelHeightFactor_, PanelPosition::bottom) ? kPanelSliderBelow
                                                                               : kPanelSliderMiddle;
    slider_ = new ImageItem(image, setWidth(kPanelSliderWidth), setWidth(kPanelSliderHeight));
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(slider_, 0, Qt::AlignCenter);
    return strip;
}

QWidget* ArticleVideoPanelTopWidget::buildPrompt(FollowReadingState state) {
    auto* strip = new QWidget;
    strip->setFixedSize(qRound(SizeConfig::instance().screenWidth()),
                        setWidthPx(kPanelPromptHeight));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    if (!panelAt(panelHeightFactor_, PanelPosition::top)) {
        row->addWidget(buildPromptRow(state), 0, Qt::AlignCenter);
        return strip;
    }
    ArticleReadingProvider* reading = &reading_;
    closeButton_ = onCustomClick(
        new ImageItem(kPanelCloseImage, setWidth(kPanelCloseSize), setWidth(kPanelCloseSize)),
        [reading] { reading->close2PanelBottom(); });
    closeButton_->setObjectName(QStringLiteral("closeToBottom"));
    row->addWidget(closeButton_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addStretch(1);
    return strip;
}

QWidget* ArticleVideoPanelTopWidget::buildPromptRow(FollowReadingState state) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(8));
    switch (state) {
        case FollowReadingState::playReading:
            promptText_ = QStringLiteral("请仔细听老师示范…");
            break;
        case FollowReadingState::followReading:
            promptText_ = QStringLiteral("注意模仿老师口型，朗读以下文字");
            break;
        case FollowReadingState::followDone: {
            const std::shared_ptr<TestSubject> subject =
                globalProvider().readNotifier(articleReadingTestProvider).getTestSubject();
            const int score = badgeScore(subject ? subject->score : 0.0);
            BoxDecoration look;
            look.color = QColor::fromRgba(badgeColor(score));
            look.borderRadius = BorderRadius::circular(setWidth(10));
            badge_ = new DecoratedBox(look);
            auto* badgeRow = new QHBoxLayout(badge_);
            badgeRow->setContentsMargins(setWidthPx(8), setWidthPx(2), setWidthPx(8),
                                         setWidthPx(2));
            badgeRow->addWidget(panelText(QString::number(score) + QStringLiteral("分")));
            row->addWidget(badge_);
            promptText_ = reading_.generateFeedback(score);
            break;
        }
        case FollowReadingState::none:
            break;
    }
    row->addWidget(panelText(promptText_));
    return box;
}

void ArticleVideoPanelTopWidget::mousePressEvent(QMouseEvent* event) {
    if (!takesDrags() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    pressed_ = true;
    dragging_ = false;
    pressY_ = event->position().y();
    velocity_.clear();
    velocity_.addSample(pressY_, event->timestamp());
}

void ArticleVideoPanelTopWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    const qreal y = event->position().y();
    dragging_ = dragging_ || std::abs(y - pressY_) > kPanelDragSlop;
    velocity_.addSample(y, event->timestamp());
}

void ArticleVideoPanelTopWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    const bool ended = dragging_ && takesDrags();
    pressed_ = false;
    dragging_ = false;
    if (!ended) {
        return;
    }
    velocity_.addSample(event->position().y(), event->timestamp());
    if (onDragEnd_) {
        onDragEnd_(velocity_.velocity());
    }
}

// --- the screen

ArticleVideoDraggablePanelWidget::ArticleVideoDraggablePanelWidget(TaskSet& tasks,
                                                                   SpUtil& preferences,
                                                                   QWidget* articleContent,
                                                                   QWidget* appBar, QWidget* parent,
                                                                   MediaEnvironment media)
    : QWidget(parent),
      tasks_(tasks),
      reading_(globalProvider().readNotifier(articleReadingProvider)),
      media_(std::move(media)),
      articleContent_(articleContent),
      appBar_(appBar),
      heightAnimation_(kHeightAnimationMs, &ClockedAnimation::linear, *media_.scheduler),
      video_(new ArticleVideoWidget(preferences, this, media_)),
      shade_(new DecoratedBox({}, this)),
      panel_(new QWidget(this)),
      status_(new VideoStateWidget(tasks_, preferences, this)) {
    BoxDecoration shade;
    shade.gradient = LinearGradient{{0, 0}, {0, 1}, {QColor(0, 0, 0, 102), Qt::transparent}};
    shade_->setDecoration(shade);
    shade_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (appBar_) {
        appBar_->setParent(this);
    }

    auto* panelColumn = new QVBoxLayout(panel_);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    BoxDecoration sheetLook;
    sheetLook.color = QColor::fromRgba(article_video_panel::kPanelColor);
    sheetLook.borderRadius = {setWidth(kPanelCornerRadius), setWidth(kPanelCornerRadius), 0, 0};
    auto* sheet = new DecoratedBox(sheetLook);
    sheet->setObjectName(QStringLiteral("panelSheet"));
    sheetColumn_ = new QVBoxLayout(sheet);
    sheetColumn_->setContentsMargins(0, 0, 0, 0);
    sheetColumn_->setSpacing(0);
    if (articleContent_) {
        sheetColumn_->addWidget(articleContent_, 1);
    }
    auto* bottomStrip = new QWidget;
    bottomStrip->setFixedHeight(setWidthPx(kPanelBottomStrip));
    sheetColumn_->addWidget(bottomStrip);
    panelColumn->addWidget(sheet);

    heightAnimation_.setOnValue([this](double value) {
        panelHeight_ = animationFrom_ + (targetHeight() - animationFrom_) * value;
        layoutLayers();
    });
    panelHeight_ = targetHeight();
    reading_.setPanelKey(this);
    listener_ = reading_.addListener(
        [this](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            onStateChanged(previous, next);
        });
    rebuildPanel();
    showLayers();
}

ArticleVideoDraggablePanelWidget::~ArticleVideoDraggablePanelWidget() {
    reading_.removeListener(listener_);
    if (reading_.panelKey() == this) {
        reading_.setPanelKey(nullptr);
    }
    EvaluationManager::instance().cancel();
}

qreal ArticleVideoDraggablePanelWidget::targetHeight() const {
    return SizeConfig::instance().screenHeight() * panelHeightFactor_ +
           setWidth(article_video_panel::kPanelExtraHeight);
}

void ArticleVideoDraggablePanelWidget::changePanelPosition(PanelPosition position) {
    setFactor(panelHeightFraction(position));
}

void ArticleVideoDraggablePanelWidget::onDragEnd(qreal velocity) {
    const PanelPosition next = panelPositionAfterDrag(panelHeightFactor_, velocity);
    setFactor(panelHeightFraction(next));
    reading_.setPanelPosition(next);
}

void ArticleVideoDraggablePanelWidget::setFactor(double factor) {
    if (factor == panelHeightFactor_) {
        return;
    }
    panelHeightFactor_ = factor;
    animationFrom_ = panelHeight_;
    rebuildPanel();
    heightAnimation_.forward();
}

void ArticleVideoDraggablePanelWidget::rebuildPanel() {
    clog(QStringLiteral("article video reading page buildVideo ") +
         QString::number(panelHeightFactor_));
    // Later: the drag or tap that moved the panel may still be running in the old parts.
    for (QWidget* old : {static_cast<QWidget*>(top_), static_cast<QWidget*>(card_),
                         static_cast<QWidget*>(buttons_)}) {
        if (old) {
            sheetColumn_->removeWidget(old);
            old->hide();
            old->deleteLater();
        }
    }
    card_ = nullptr;
    const bool atBottom = panelAt(panelHeightFactor_, PanelPosition::bottom);
    QPointer<ArticleVideoDraggablePanelWidget> self(this);
    top_ = new ArticleVideoPanelTopWidget(panelHeightFactor_, [self](qreal velocity) {
        if (self) {
            self->onDragEnd(velocity);
        }
    });
    sheetColumn_->insertWidget(0, top_);
    int next = 1;
    if (articleContent_) {
        articleContent_->setVisible(!atBottom);
        ++next;
    }
    if (atBottom) {
        card_ = new ArticleSentenceWidget(tasks_, media_);
        sheetColumn_->insertWidget(next++, card_);
    }
    buttons_ = new ArticleVideoBottomButtonsWidget(tasks_, panelHeightFactor_, media_);
    sheetColumn_->insertWidget(next, buttons_);
    // At the bottom the sheet keeps its own height under empty space; higher, the article
    // fills it.
    auto* panelColumn = static_cast<QVBoxLayout*>(panel_->layout());
    panelColumn->setAlignment(panelColumn->itemAt(0)->widget(),
                              atBottom ? Qt::AlignBottom : Qt::Alignment());
}

void ArticleVideoDraggablePanelWidget::onStateChanged(const ArticleReadingModel& previous,
                                                      const ArticleReadingModel& next) {
    if (previous.videoCompleted != next.videoCompleted) {
        showLayers();
    }
}

void ArticleVideoDraggablePanelWidget::showLayers() {
    const bool completed = reading_.state().videoCompleted;
    if (completed && controls_) {
        controls_->hide();
        controls_->deleteLater();
        controls_ = nullptr;
    } else if (!completed && !controls_) {
        controls_ = new ArticleVideoControllerWidget(tasks_, this, media_.scheduler);
        controls_->show();
    }
    panel_->setVisible(!completed);
    layoutLayers();
}

void ArticleVideoDraggablePanelWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!heightAnimation_.isAnimating()) {
        panelHeight_ = targetHeight();
    }
    layoutLayers();
}

void ArticleVideoDraggablePanelWidget::layoutLayers() {
    const QRect whole = rect();
    video_->setGeometry(whole);
    shade_->setGeometry(0, 0, width(), setWidthPx(kPanelShadeHeight));
    if (controls_) {
        controls_->setGeometry(whole);
    }
    if (appBar_) {
        appBar_->setGeometry(0, 0, width(), appBar_->sizeHint().height());
    }
    const int panelHeight = qRound(panelHeight_);
    panel_->setGeometry(0, height() - panelHeight, width(), panelHeight);
    status_->setGeometry(whole);

    video_->lower();
    shade_->raise();
    if (controls_) {
        controls_->raise();
    }
    if (appBar_) {
        appBar_->raise();
    }
    panel_->raise();
    status_->raise();
}
