#include "page/exam/wrong_word_retest/wrong_word_retest_page.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/base_audio_service.h"
#include "base/custom_scroll/kx_scroll_view.h"
#include "common/provider/global_providers.h"
#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "new/route/vodu_vodez.h"
#include "page/exam/machine_exam/machine_test/widget/loading_widget.h"
#include "page/exam/wrong_word_retest/wrong_word_retest_provider.h"
#include "utils/audio_volume_utils.h"
#include "utils/clog.h"
#include "widget/bottom_widget.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kRetestPageText = 0xFF203D40;
constexpr QRgb kRetestPageEvenRow = 0xFF00A1B3;
constexpr QRgb kRetestPageBanner = 0xFFE8F6F8;
constexpr QRgb kRetestPageSegment = 0xFFF6F9FB;
constexpr QRgb kRetestPageLine = 0xFFE1E4E6;
constexpr qreal kRetestPageBannerHeight = 32;
constexpr qreal kRetestPagePanelHeight = 108;

DecoratedBox* retestPageRoundedBox(const QColor& colour, qreal radius, int padding,
                                   QBoxLayout::Direction direction) {
    BoxDecoration look;
    look.color = colour;
    look.borderRadius = BorderRadius::circular(radius);
    auto* box = new DecoratedBox(look);
    auto* layout = new QBoxLayout(direction, box);
    layout->setContentsMargins(padding, padding, padding, padding);
    return box;
}

// Closes the text-size panel on any press outside it.
class RetestPageSizeMask : public QWidget {
public:
    explicit RetestPageSizeMask(std::function<void()> onPress) : onPress_(std::move(onPress)) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        onPress_();
    }

private:
    std::function<void()> onPress_;
};

QWidget* retestPageDialogText(const QString& text) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    CustomText::Options look;
    look.color = QColor::fromRgba(0xFF5C6F72);
    look.alignment = Qt::AlignHCenter;
    look.softWrap = true;
    column->addWidget(new CustomText(text, font_config::normal14(), look));
    return content;
}

}  // namespace

WrongWordRetestPage::WrongWordRetestPage(WrongWordRetestPageArgs args, AudioService* audioService,
                                         QWidget* parent)
    : BasePageStateFit(parent),
      args_(std::move(args)),
      provider_(globalProvider().readNotifier(wrongWordRetestProvider)),
      audioService_(audioService ? *audioService : AudioService::instance()) {
    listener_ = provider_.addListener(
        [this](const WrongWordRetestPageModel&, const WrongWordRetestPageModel&) { rebuild(); });
    provider_.setFailureListener(
        this, [this](const WrongWordRetestFailure& failure) { showFailure(failure); });
}

WrongWordRetestPage::~WrongWordRetestPage() {
    provider_.removeListener(listener_);
    provider_.removeFailureListener(this);
    dismissDialog(kFailureDialogTag);
    provider_.clear();
    disposed_ = true;
    appContext().tasks().start(audioService_.dispose());
    cancelDelayPlayAudio();
}

int WrongWordRetestPage::crossAxisCount(ChangeTextSize size) {
    switch (size) {
        case ChangeTextSize::small:
            return 5;
        case ChangeTextSize::normal:
            return 4;
        case ChangeTextSize::large:
            return 3;
        case ChangeTextSize::extraLarge:
            return 2;
    }
    return 4;
}

void WrongWordRetestPage::initStateAsync() {
    connect(scroller_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _onScroll(); });
    connect(scroller_->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _onScroll(); });
    startTest();
}

// The words of the display copy and a new test, then the prompts and the bar 200 ms later.
void WrongWordRetestPage::startTest() {
    DelayScheduler& scheduler = appContext().delayScheduler();
    scheduler.schedule(std::chrono::milliseconds(0), this, [this] {
        showedParagraph_ = WrongWordRetestProvider::getProcessedParagraph(args_.paragraphs);
        provider_.initData(args_.textType, args_.paragraphs, args_.wrongWord, args_.from);
    });
    scheduler.schedule(kReadyDelay, this, [this] { becomeReady(); });
}

void WrongWordRetestPage::becomeReady() {
    ready_ = true;
    wordsSize_ = -1;
    rebuildBar();
    rebuild();
    playReadyAudio();
    appContext().tasks().start(AudioVolumeUtils::checkLowVolume());
}

QString WrongWordRetestPage::setTitle() const {
    return QStringLiteral("读多音节词语");
}

QWidget* WrongWordRetestPage::action() {
    const bool open = provider_.state().isShowChangeTextSize;
    ImageItem::Options picture;
    picture.width = setWidth(44);
    picture.height = setWidth(44);
    auto* target = new TapTarget(
        new ImageItem(open ? QStringLiteral("assets/image/exam/actionbar_ic_fontsize_selected.png")
                           : QStringLiteral("assets/image/exam/actionbar_ic_fontsize.png"),
                      picture),
        [this] { provider_.switchChangeTextSize(); });
    target->setObjectName(QStringLiteral("textSizeButton"));
    return target;
}

QWidget* WrongWordRetestPage::buildUI() {
    body_ = new QWidget();
    body_->installEventFilter(this);
    auto* column = new QWidget();
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    scroller_ = new KXScrollView(column, Qt::Vertical, ScrollPhysics::clamping, body_);
    scroller_->setFrameShape(QFrame::NoFrame);
    banner_ = _buildTopTipBanner();
    banner_->setParent(body_);
    scrollHint_ = scrollListenableView();
    scrollHint_->setParent(body_);
    rebuild();
    return body_;
}

bool WrongWordRetestPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) {
        layoutBody();
    }
    return BasePageStateFit::eventFilter(watched, event);
}

void WrongWordRetestPage::rebuild() {
    if (!body_) {
        return;
    }
    const WrongWordRetestPageModel& state = provider_.state();
    banner_->setVisible(state.isShowTopTipBanner);
    rebuildWords(state);
    rebuildSizePanel(state);
    refreshAppBar();
    layoutBody();
    getScrollDelay();
}

void WrongWordRetestPage::rebuildWords(const WrongWordRetestPageModel& state) {
    const int size = static_cast<int>(state.selectedTextSize);
    if (!ready_ || (words_ && size == wordsSize_)) {
        return;
    }
    wordsSize_ = size;
    if (words_) {
        words_->hide();
        words_->deleteLater();
    }
    auto* words = new QWidget();
    words->setObjectName(QStringLiteral("retestWords"));
    auto* box = new QVBoxLayout(words);
    const int side = qRound(setWidth(16));
    box->setContentsMargins(side, side, side, 0);
    box->setSpacing(0);
    const bool wordByWord = args_.textType == 0 || args_.textType == 1;
    for (const ArticleParagraph& paragraph : showedParagraph_) {
        ArticleWidget::Options grid;
        grid.lineContentEntity = paragraph;
        grid.isShowPy = false;
        grid.isShowBorder = true;
        grid.follow = false;
        grid.selectedTextSize = state.selectedTextSize;
        grid.crossAxisCount = crossAxisCount(state.selectedTextSize);
        grid.evenRowTextColor = QColor::fromRgba(kRetestPageEvenRow);
        grid.isWordWord = wordByWord;
        grid.runSpacing = wordByWord ? 0 : 3;
        box->addWidget(new ArticleWidget(std::move(grid)));
    }
    box->addSpacing(qRound(setWidth(70)));
    column_->insertWidget(0, words);
    if (column_->count() == 1) {
        column_->addStretch(1);
    }
    words_ = words;
}

void WrongWordRetestPage::rebuildBar() {
    if (bar_) {
        bar_->stop();
    }
    if (barHolder_) {
        barHolder_->hide();
        barHolder_->deleteLater();
    }
    QPointer<WrongWordRetestPage> self(this);
    TestProgressBar::Options options;
    options.showSubmitDuration = kShowSubmitSeconds;
    options.resultWidget = resultWidget();
    options.onTimeSpend = [](int seconds) {
        clog(QStringLiteral("onTimeSpend: ") + QString::number(seconds));
    };
    auto* bar = new TestProgressBar(
        [self] {
            if (self) {
                self->provider_.startRecording(self->args_.refText, 1);
            }
        },
        [self] {
            if (self) {
                appContext().tasks().start(self->provider_.stopRecording());
            }
        },
        kPrepareSeconds, provider_.state().testDuration, std::move(options));
    bar->setObjectName(QStringLiteral("retestProgressBar"));
    bar_ = bar;
    barHolder_ = bottomWidget(bar, body_);
    barHolder_->show();
}

QWidget* WrongWordRetestPage::resultWidget() {
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new ThreeDotsLoading(), 0, Qt::AlignCenter);
    clog(QStringLiteral("resultWidget rebuild : false"));
    return box;
}

TestProgressBar* WrongWordRetestPage::progressBar() const {
    return bar_;
}

void WrongWordRetestPage::showFailure(const WrongWordRetestFailure& failure) {
    if (bar_) {
        bar_->stop();
    }
    QPointer<WrongWordRetestPage> self(this);
    BaseDialogOptions options;
    options.title = failure.message;
    options.width = 320;
    options.negativeLabel = QStringLiteral("退出");
    options.onCancel = [] {
        clog(QStringLiteral("retest failure: leave"));
        dismissDialog(kFailureDialogTag);
        ones().back();
    };
    DialogActionType layout = DialogActionType::realModeExamTipSingleAction;
    if (failure.canRetry) {
        layout = DialogActionType::examTipDualAction;
        options.positiveLabel = QStringLiteral("重新测试");
        options.onConfirm = [self] {
            clog(QStringLiteral("retest failure: read again"));
            dismissDialog(kFailureDialogTag);
            if (self) {
                self->provider_.clear();
                self->ready_ = false;
                self->startTest();
            }
        };
    } else {
        options.positiveLabel = QStringLiteral("返回");
        options.onConfirm = options.onCancel;
    }
    DialogOptions shown;
    shown.tag = kFailureDialogTag;
    shown.backDismiss = false;
    showDialogKX(
        new BaseDialogBuilder(retestPageDialogText(QString()), layout, 200, std::move(options)),
        shown);
}

QWidget* WrongWordRetestPage::_buildTopTipBanner() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kRetestPageBanner);
    auto* banner = new DecoratedBox(look);
    banner->setObjectName(QStringLiteral("topTipBanner"));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(qRound(setWidth(16)), 0, qRound(setWidth(8)), 0);
    row->setSpacing(0);
    ImageItem::Options icon;
    icon.width = setWidth(16);
    icon.height = setWidth(16);
    row->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptip@2x.png"), icon));
    row->addSpacing(qRound(setWidth(2)));
    row->addWidget(new CustomText(QStringLiteral("戴上耳机，大声清晰朗读能获得更精准的分数！"),
                                  font_config::textStyle(font_config::kNormalWeight, 12),
                                  QColor::fromRgba(0xBF203D40)));
    row->addStretch(1);
    auto* close = new TapTarget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_toptipclose@2x.png"),
                      icon),
        [this] { provider_.closeTopTipBanner(); });
    close->setObjectName(QStringLiteral("topTipClose"));
    row->addWidget(close);
    return banner;
}

void WrongWordRetestPage::rebuildSizePanel(const WrongWordRetestPageModel& state) {
    if (sizePanel_) {
        sizePanel_->hide();
        sizePanel_->deleteLater();
        sizePanel_ = nullptr;
    }
    if (!state.isShowChangeTextSize) {
        return;
    }
    sizePanel_ = _buildSizeSelect(state.selectedTextSize);
    sizePanel_->setParent(body_);
    sizePanel_->show();
}

QWidget* WrongWordRetestPage::_buildSizeSelect(ChangeTextSize current) {
    auto* layer = new RetestPageSizeMask([this] { provider_.switchChangeTextSize(); });
    layer->setObjectName(QStringLiteral("sizeSelect"));
    BoxDecoration white;
    white.color = Qt::white;
    auto* panel = new DecoratedBox(white, layer);
    panel->setObjectName(QStringLiteral("sizePanel"));
    // Presses inside the panel stay there.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(qRound(setWidth(12)));
    DecoratedBox* chips = retestPageRoundedBox(QColor::fromRgba(kRetestPageSegment), 12,
                                               qRound(setWidth(3)), QBoxLayout::LeftToRight);
    chips->layout()->setSpacing(0);
    const std::vector<std::pair<QString, ChangeTextSize>> labels{
        {QStringLiteral("小"), ChangeTextSize::small},
        {QStringLiteral("标准"), ChangeTextSize::normal},
        {QStringLiteral("大"), ChangeTextSize::large},
        {QStringLiteral("特大"), ChangeTextSize::extraLarge}};
    for (const auto& [label, option] : labels) {
        const bool chosen = option == current;
        BoxDecoration look;
        look.borderRadius = BorderRadius::circular(10);
        if (chosen) {
            look.color = Qt::white;
            look.boxShadow = {BoxShadow{QColor(0, 0, 0, 20), QPointF(0, 2), 6}};
        }
        auto* chip = new DecoratedBox(look);
        chip->setFixedSize(qRound(setWidth(80.5)), qRound(setWidth(38)));
        auto* centre = new QHBoxLayout(chip);
        centre->setContentsMargins(0, 0, 0, 0);
        QColor colour = QColor::fromRgba(kRetestPageText);
        if (!chosen) {
            colour.setAlphaF(0.5);
        }
        centre->addWidget(
            new CustomText(label, font_config::textStyle(font_config::kNormalWeight, 14), colour),
            0, Qt::AlignCenter);
        auto* target = new TapTarget(chip, [this, option = option] {
            provider_.changeTextSize(option);
            getScrollDelay();
        });
        target->setObjectName(QStringLiteral("sizeOption_") + label);
        chips->layout()->addWidget(target);
    }
    column->addWidget(chips, 0, Qt::AlignHCenter);
    CustomText::Options centred;
    centred.color = QColor::fromRgba(kRetestPageText);
    centred.alignment = Qt::AlignCenter;
    auto* confirm = new TapTarget(
        new CustomText(QStringLiteral("确定"),
                       font_config::textStyle(font_config::kNormalWeight, 16), centred),
        [this] { provider_.switchChangeTextSize(); });
    confirm->setObjectName(QStringLiteral("sizeConfirm"));
    confirm->setFixedHeight(qRound(setWidth(46)));
    column->addWidget(confirm);
    column->addSpacing(qRound(setWidth(6)));
    auto* line = new QWidget();
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette lineColour = line->palette();
    lineColour.setColor(QPalette::Window, QColor::fromRgba(kRetestPageLine));
    line->setPalette(lineColour);
    column->addWidget(line);
    return layer;
}

QWidget* WrongWordRetestPage::scrollListenableView() {
    QColor ground = QColor::fromRgba(kRetestPageText);
    ground.setAlphaF(0.6);
    DecoratedBox* pill =
        retestPageRoundedBox(ground, 16, qRound(setWidth(8)), QBoxLayout::LeftToRight);
    pill->setObjectName(QStringLiteral("scrollHint"));
    pill->layout()->setSpacing(qRound(setWidth(2)));
    ImageItem::Options icon;
    icon.width = setWidth(16);
    icon.height = setWidth(16);
    pill->layout()->addWidget(
        new ImageItem(QStringLiteral("assets/image/rkl/common_ic_upslide.png"), icon));
    pill->layout()->addWidget(new CustomText(QStringLiteral("注意向上滑动"),
                                             font_config::textStyle(font_config::kNormalWeight, 12),
                                             QColor(Qt::white)));
    auto* opacity = new QGraphicsOpacityEffect(pill);
    opacity->setOpacity(scrollHintOpacity_);
    pill->setGraphicsEffect(opacity);
    return pill;
}

void WrongWordRetestPage::getScrollDelay() {
    appContext().delayScheduler().schedule(kScrollDelay, this, [this] { _onScroll(); });
}

void WrongWordRetestPage::_onScroll() {
    if (!scroller_) {
        return;
    }
    const QScrollBar* bar = scroller_->verticalScrollBar();
    const int largest = bar->maximum();
    scrollHintOpacity_ =
        largest > 0 ? std::clamp(1.0 - static_cast<double>(bar->value()) / largest, 0.0, 1.0) : 0.0;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(scrollHint_->graphicsEffect())) {
        effect->setOpacity(scrollHintOpacity_);
    }
}

void WrongWordRetestPage::layoutBody() {
    if (!body_) {
        return;
    }
    const int width = body_->width();
    const int height = body_->height();
    const int bannerHeight = qRound(setWidth(kRetestPageBannerHeight));
    banner_->setGeometry(0, 0, width, bannerHeight);
    const int top = banner_->isVisible() ? bannerHeight : 0;
    scroller_->setGeometry(0, top, width, std::max(0, height - top));
    if (barHolder_) {
        barHolder_->pin();
        barHolder_->raise();
    }
    if (sizePanel_) {
        sizePanel_->setGeometry(0, 0, width, height);
        if (auto* panel = sizePanel_->findChild<QWidget*>(QStringLiteral("sizePanel"))) {
            panel->setGeometry(0, 0, width, qRound(setWidth(kRetestPagePanelHeight)));
        }
        sizePanel_->raise();
    }
    const QSize hint = scrollHint_->sizeHint();
    scrollHint_->setGeometry((width - hint.width()) / 2,
                             height - qRound(setWidth(62)) - hint.height(), hint.width(),
                             hint.height());
    scrollHint_->raise();
}

void WrongWordRetestPage::playReadyAudio() {
    playAudio(kPrepareAsset);
    beepTimer_ = std::make_unique<QObject>();
    appContext().delayScheduler().schedule(kBeepDelay, beepTimer_.get(), [this] {
        playAudio(kBeepAsset);
        beepTimer_.reset();
    });
}

void WrongWordRetestPage::playAudio(const QString& asset) {
    if (asset.isEmpty() || disposed_) {
        return;
    }
    appContext().tasks().start(loadAudio(asset));
}

QCoro::Task<void> WrongWordRetestPage::loadAudio(QString asset) {
    QPointer<AudioService> service(&audioService_);
    try {
        auto loading = service->load(asset, true);
        co_await std::move(loading);
    } catch (const std::exception&) {
        // The service logged it; the test goes on without the prompt.
        co_return;
    }
    if (!service) {
        co_return;
    }
    service->onError = [asset](const QString&) {
        clog(QStringLiteral("playAudio onError ") + asset);
    };
}

void WrongWordRetestPage::cancelDelayPlayAudio() {
    beepTimer_.reset();
}

void WrongWordRetestPage::didPageLifecycleChanged(AppLifecycleState state) {
    BasePageStateFit::didPageLifecycleChanged(state);
    if (state == AppLifecycleState::paused && lastLifecycleState_ != AppLifecycleState::paused) {
        appContext().tasks().start(audioService_.pause());
        cancelDelayPlayAudio();
    }
    lastLifecycleState_ = state;
}
