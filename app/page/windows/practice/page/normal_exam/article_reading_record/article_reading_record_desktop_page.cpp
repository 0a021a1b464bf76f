/*
 * Builds and refreshes the screen on which a passage is read aloud, recorded, played back and
 * saved. The constructor wires the media engines and starts loading the music list; layoutFrame
 * builds the panel for the current page height, and refresh picks what stands at its foot from the
 * phase flags and recordPath_: the record button or the finished recording with its player. Parts
 * are rebuilt rather than updated, so they are held through QPointer, and click handlers check
 * that the page still exists. On leaving, the players go first, then a separate task stops and
 * clears the shared provider.
 */
#include "page/windows/practice/page/normal_exam/article_reading_record/article_reading_record_desktop_page.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_audio_record/audio_player_controller.h"
#include "lib_audio_record/media_engine.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/reading_record_detail_desktop_page_builder.h"
#include "service/course_service.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/ffmpeg_utils.h"
#include "utils/repeating_timer.h"
#include "utils/test/test_engine_utils.h"
#include "utils/toast_utils.h"
#include "utils/url_utils.h"
#include "widget/article_reading_record_widgets.h"
#include "widget/bottom_sheet/paper_list_view.h"
#include "widget/progress_bar/basic_train_test_painters.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;
using namespace article_reading_record;

namespace {

constexpr QRgb kRingRed = 0xFFFF5259;
constexpr QRgb kTipRed = 0xFFFF5259;

// Starts at zero; showPosition writes the real times once the slider and both clocks exist.
QLabel* clockLabel() {
    auto* label = new QLabel(clockText(0));
    label->setFont(font_config::font(QString(), setWidth(12), font_config::kNormalWeight));
    label->setStyleSheet(QStringLiteral("color: #203D40;"));
    return label;
}

// The free reading is left: a recording still under way ends and its paper is dropped.
QCoro::Task<void> stopAfterLeaving(ArticleReadingTestProvider& provider) {
    // Touches only the provider, because the page is already being destroyed when this runs. A
    // failed stop is logged and not passed on, so the clear below is still reached, and it waits
    // for the stop so that a running recording does not lose its paper first.
    try {
        co_await provider.stopRecording();
    } catch (const std::exception& error) {
        clog(QStringLiteral("article reading record dispose stop error: ") +
             QString::fromUtf8(error.what()));
    }
    provider.clear();
}

}  // namespace

// The engines are made from media_, so media_ must stay declared before them in the class: members
// are initialised in declaration order, whatever the order written here.
_ArticleReadingRecordDesktopPageState::_ArticleReadingRecordDesktopPageState(
    ArticleReadingRecordDesktopPageArgs args, const NormalExamServices& services,
    MediaEnvironment media, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(articleReadingTestProvider)),
      bgmPlayer_(media_.engines()),
      previewPlayer_(media_.engines()),
      recordPlayer_(media_.engines()) {
    connect(recordPlayer_.get(), &MediaEngine::stateChanged, this,
            [this] { onRecordPlayerState(); });
    // Position and length arrive separately and in no fixed order, so both lead to the same
    // function, which reads the two values afresh from the player.
    connect(recordPlayer_.get(), &MediaEngine::positionChanged, this, [this] { showPosition(); });
    connect(recordPlayer_.get(), &MediaEngine::durationChanged, this, [this] { showPosition(); });
    connect(previewPlayer_.get(), &MediaEngine::stateChanged, this,
            [this](MediaPlaybackState, MediaProcessingState processing) {
                // A trial that plays to its end takes the playing mark off its row. With the index
                // already at -1 there is no mark to remove and the rows are left alone.
                if (processing == MediaProcessingState::completed && previewBgmIndex_ != -1) {
                    previewBgmIndex_ = -1;
                    fillBgmRows();
                }
            });
    // Runs before any widget exists. That is fine even if the answer comes early, as the fill
    // functions return while their layouts are null, and the panel reads bgmList_ when it is
    // built.
    services_.tasks.start(_loadBackgroundMusic());
}

_ArticleReadingRecordDesktopPageState::~_ArticleReadingRecordDesktopPageState() {
    // The ticker stops first so that no tick reaches a page that is being taken apart. The
    // disconnects must precede the resets, or a state change sent by a closing player would call
    // back into this object.
    prepareTicker_.reset();
    // The players go before the page's widgets that show them.
    disconnect(recordPlayer_.get(), nullptr, this, nullptr);
    disconnect(previewPlayer_.get(), nullptr, this, nullptr);
    bgmPlayer_.reset();
    previewPlayer_.reset();
    recordPlayer_.reset();
    // The stop is asynchronous and ends after this object is gone, so the task is given the
    // provider and not the page.
    services_.tasks.start(stopAfterLeaving(provider_));
}

// Starts from an empty provider, so nothing of an earlier exercise stays in the shared state.
// Without a text type in the arguments the exercise counts as a free reading.
void _ArticleReadingRecordDesktopPageState::setUpTest() {
    provider_.clear();
    provider_.initData(args_.textType.value_or(kFreeReadingTextType), args_.title, args_.taskId);
    AiPaper& paper = *provider_.mutableState().aiPaper;
    // A paper without an id gets one from the current time in milliseconds, such as
    // article_record_1700000000000, so later steps do not meet an empty id. An id that is already
    // there is kept.
    if (paper.id.isEmpty()) {
        paper.id = QStringLiteral("article_record_") +
                   QString::number(QDateTime::currentMSecsSinceEpoch());
    }
    // Started as a task and not awaited, so the page stays usable while the engine is set up.
    services_.tasks.start(TestEngineUtils::initEngine());
}

// A finished recording counts as busy too: as long as recordPath_ is set, tapBgmControl does not
// open the music picker, so the track cannot be changed from there under an existing recording.
bool _ArticleReadingRecordDesktopPageState::isBusy() const {
    return isPreparing_ || isRecording_ || isGenerating_ || isSaving_ || recordPath_.has_value();
}

// ---- the screen

QWidget* _ArticleReadingRecordDesktopPageState::buildUI() {
    // Only an empty host is made here, since the panel needs the page height; layoutFrame puts it
    // in.
    auto* host = new QWidget;
    host_ = new QVBoxLayout(host);
    host_->setContentsMargins(0, 0, 0, 0);
    return host;
}

void _ArticleReadingRecordDesktopPageState::initStateAsync() {
    // The test engine is set up once the page is on screen.
    setUpTest();
}

void _ArticleReadingRecordDesktopPageState::layoutFrame() {
    DeskTopBasePageStateFit::layoutFrame();
    // The panel is as high as the page's content.
    if (host_ && builtHeight_ != pageHeight()) {
        builtHeight_ = pageHeight();
        if (panel_) {
            // The old panel is taken out and hidden at once but deleted later, because the layout
            // pass may have been set off from inside it. The recording state lives in this object
            // and not in the widgets, so a rebuild in mid-recording loses nothing.
            host_->removeWidget(panel_);
            panel_->hide();
            panel_->deleteLater();
        }
        panel_ = panel();
        host_->addWidget(panel_);
        // panel() leaves the foot empty, so refresh has to follow it. bottomContent_ may still
        // point into the old panel then; removing it from the new layout, which does not hold it,
        // does nothing.
        refresh();
    }
}

QWidget* _ArticleReadingRecordDesktopPageState::panel() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(8));
    auto* box = new DecoratedBox(look);
    box->setObjectName(QStringLiteral("articleReadingRecordPanel"));
    // The bottom margin is taken off the page height, and the result is kept from going negative
    // while the window is very small.
    box->setFixedHeight(qMax(0, qRound(pageHeight() - wrapBottom())));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(setWidthPx(20), setWidthPx(14), setWidthPx(20), setWidthPx(16));
    column->setSpacing(setWidthPx(10));
    column->addWidget(titleRow());
    column->addWidget(_readingTips());
    // The passage takes the stretch, so it gives up or gains height when the foot changes between
    // the record button and the result.
    column->addWidget(_articleWidget(), 1);
    bottom_ = new QVBoxLayout;
    bottom_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bottom_);
    return box;
}

QWidget* _ArticleReadingRecordDesktopPageState::titleRow() {
    auto* row = new QWidget;
    auto* grid = new QGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    CustomText* title = CustomText::styled(args_.title.value_or(QStringLiteral("朗读录音")),
                                           font_config::kMediumWeight, 16, kRecordInk);
    title->setObjectName(QStringLiteral("articleReadingRecordTitle"));
    // Title and music control share one grid cell with different alignments, so the title stays
    // centred on the whole row however long the track name is.
    grid->addWidget(title, 0, 0, Qt::AlignCenter);

    auto* anchor = new QWidget;
    anchor->setMaximumWidth(setWidthPx(150));
    bgmWidget_ = new QHBoxLayout(anchor);
    bgmWidget_->setContentsMargins(0, 0, 0, 0);
    bgmWidget_->setSpacing(setWidthPx(4));
    // Fills the control inside the clickable anchor. Later changes replace only this content, so
    // the click handler and the tip attached below stay valid.
    fillBgmWidget();
    QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    QWidget* tap = onCustomClick(anchor, [self] {
        if (self) {
            self->tapBgmControl();
        }
    });
    tap->setObjectName(QStringLiteral("bgmControl"));
    TipsOptions options;
    options.offset = setWidth(6);
    // Closing the tip ends a running trial, while the chosen track stays chosen.
    options.onDismiss = [self] {
        if (self) {
            self->_stopBgmPreview();
        }
    };
    grid->addWidget(tipsWidget(tap, _bgmTooltipContent(), bgmTooltipController_, options), 0, 0,
                    Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

QWidget* _ArticleReadingRecordDesktopPageState::_readingTips() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(4));
    layout->addWidget(
        new ImageItem(QStringLiteral("assets/image/normal_exam/pctest_ic_arrowhint@2x.png"),
                      setWidth(14), setWidth(14)));
    layout->addWidget(CustomText::styled(QStringLiteral("从左至右，逐行朗读"),
                                         font_config::kNormalWeight, 12, kTipRed));
    layout->addWidget(CustomText::styled(QStringLiteral("  戴上耳机，大声清晰朗读！"),
                                         font_config::kNormalWeight, 12, kRecordInk));
    layout->addStretch();
    return row;
}

// Lays out one ArticleWidget per paragraph in a scroll view. The text type decides the look: types
// 0 and 1 are set word by word, and a free reading gets wider line spacing and a border around the
// view.
QWidget* _ArticleReadingRecordDesktopPageState::_articleWidget() {
    const int64_t textType = args_.textType.value_or(kFreeReadingTextType);
    const bool passage = textType == kFreeReadingTextType;
    auto* paragraphs = new QWidget;
    auto* column = new QVBoxLayout(paragraphs);
    column->setContentsMargins(setWidthPx(10), setWidthPx(10), setWidthPx(10), setWidthPx(10));
    column->setSpacing(setWidthPx(6));
    for (const std::vector<LineContentEntity>& paragraph : args_.paragraph) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.isShowPy = false;
        options.follow = false;
        options.isShowBorder = true;
        options.crossAxisCount = 14;
        options.isWordWord = textType == 0 || textType == 1;
        options.runSpacing = passage ? 3.0 : 0.0;
        options.evenRowTextColor = QColor::fromRgba(KXTheme::kEvenRowTextColor);
        column->addWidget(new ArticleWidget(options));
    }
    // Keeps a short passage at the top instead of spreading its paragraphs over the full height.
    column->addStretch();
    auto* list = new KXScrollView(paragraphs);
    list->setObjectName(QStringLiteral("articleReadingRecordPassage"));
    list->setWidgetResizable(true);
    list->setFrameShape(QFrame::NoFrame);
    if (passage) {
        list->setStyleSheet(
            QStringLiteral("KXScrollView { border: 1px solid #E6E8EA; border-radius: 4px; }"));
    }
    return list;
}

// To be called after a change of the phase flags or recordPath_, as the widgets read them only
// while being built. The music control is refilled as well, because its icon and colour follow
// isBusy(). Before the panel exists it does nothing.
void _ArticleReadingRecordDesktopPageState::refresh() {
    fillBgmWidget();
    if (!bottom_) {
        return;
    }
    if (bottomContent_) {
        bottom_->removeWidget(bottomContent_);
        bottomContent_->hide();
        // The tap that changed the state may be inside it.
        bottomContent_->deleteLater();
    }
    // A path alone is not enough: while a phase is running, the record button is shown even if
    // recordPath_ is set. isSaving_ is left out on purpose of the test, so the result stays on
    // screen during a save.
    const bool showResult = recordPath_ && !isPreparing_ && !isRecording_ && !isGenerating_;
    bottomContent_ = showResult ? _recordResultWidget() : _recordWidget();
    bottom_->addWidget(bottomContent_);
}

QWidget* _ArticleReadingRecordDesktopPageState::_recordWidget() {
    auto* control = new QWidget;
    control->setObjectName(QStringLiteral("recordWidget"));
    auto* column = new QVBoxLayout(control);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(6));
    const QString hint = isGenerating_  ? QStringLiteral("正在生成录音...")
                         : isPreparing_ ? QStringLiteral("准备录音")
                         : isRecording_ ? QStringLiteral("记得全部读完后，点击按钮停止录音")
                                        : QStringLiteral("准备好后，点击开始录音");
    column->addWidget(hintBubble(hint), 0, Qt::AlignHCenter);

    const int side = setWidthPx(64);
    QWidget* face = nullptr;
    // The ring stands for a running phase, the filled disc for waiting. ring_ is set only in the
    // first branch and turns null by itself when its widget is deleted.
    if (isPreparing_ || isRecording_ || isGenerating_) {
        ring_ = new BasicTrainTestRing(QColor::fromRgba(kRingRed), setWidth(20));
        ring_->setFixedSize(side, side);
        // The ring is drawn from the time already passed, so a rebuild during the count-in goes on
        // where it was: 600 ms after the start it shows 600 / 1500 = 0.4. The bounds hold it at 1
        // when a refresh comes late. In the other phases it is full.
        ring_->setProgress(
            isPreparing_
                ? qBound(0.0, double(media_.scheduler->nowMs() - prepareStartMs_) / kPrepareMs, 1.0)
                : 1.0);
        face = ring_;
    } else {
        BoxDecoration look;
        look.color = QColor::fromRgba(kRecordTeal);
        look.borderRadius = BorderRadius::circular(side / 2.0);
        auto* disc = new DecoratedBox(look);
        disc->setFixedSize(side, side);
        auto* centre = new QHBoxLayout(disc);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(
            new ImageItem(QStringLiteral("assets/image/train/test/basicstrain_ic_record.png"),
                          setWidth(30), setWidth(30)),
            0, Qt::AlignCenter);
        face = disc;
    }
    QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    QWidget* button = onCustomClick(face, [self] {
        if (self) {
            self->tapRecordButton();
        }
    });
    button->setObjectName(QStringLiteral("recordButton"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    const QString label = isPreparing_   ? QStringLiteral("准备录音")
                          : isRecording_ ? QStringLiteral("点击停止录音")
                                         : QStringLiteral("点击开始录音");
    CustomText* caption = CustomText::styled(label, font_config::kNormalWeight, 12, kRecordInk);
    caption->setObjectName(QStringLiteral("recordLabel"));
    column->addWidget(caption, 0, Qt::AlignHCenter);
    return control;
}

QWidget* _ArticleReadingRecordDesktopPageState::_recordResultWidget() {
    auto* result = new QWidget;
    result->setObjectName(QStringLiteral("recordResultWidget"));
    auto* column = new QVBoxLayout(result);
    column->setContentsMargins(setWidthPx(60), 0, setWidthPx(60), 0);
    column->setSpacing(setWidthPx(12));
    column->addWidget(_playRecordWidget());
    auto* actions = new QHBoxLayout;
    actions->setSpacing(setWidthPx(60));
    actions->addStretch();
    QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    // Both actions share this helper, which takes the member function to call. The click handler
    // copies self and act because it runs long after this function has returned.
    const auto addAction = [&](const QString& icon, const QString& label, const QString& name,
                               void (_ArticleReadingRecordDesktopPageState::*act)()) {
        QWidget* button = onCustomClick(actionButton(icon, label), [self, act] {
            if (self) {
                (self.data()->*act)();
            }
        });
        button->setObjectName(name);
        actions->addWidget(button);
    };
    addAction(QStringLiteral("assets/image/train/bettertrain_ic_record@3x.png"),
              QStringLiteral("重新录音"), QStringLiteral("restartRecording"),
              &_ArticleReadingRecordDesktopPageState::_restartRecording);
    addAction(QStringLiteral("assets/image/train/bettertrain_ic_achieve@3x.png"),
              QStringLiteral("保存录音"), QStringLiteral("saveRecording"),
              &_ArticleReadingRecordDesktopPageState::_saveRecording);
    actions->addStretch();
    column->addLayout(actions);
    return result;
}

QWidget* _ArticleReadingRecordDesktopPageState::_playRecordWidget() {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(4));
    column->addWidget(hintBubble(QStringLiteral("我的读音，点击播放"), true), 0, Qt::AlignLeft);

    auto* row = new QHBoxLayout;
    row->setSpacing(setWidthPx(10));
    BoxDecoration look;
    look.color = QColor::fromRgba(kRecordTeal);
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* square = new DecoratedBox(look);
    square->setFixedSize(setWidthPx(28), setWidthPx(28));
    auto* centre = new QHBoxLayout(square);
    centre->setContentsMargins(0, 0, 0, 0);
    // The icon is chosen once from isPlaying_, so a change of playback shows only after refresh
    // has rebuilt the block.
    centre->addWidget(
        new ImageItem(isPlaying_
                          ? QStringLiteral("assets/image/windows/comment_ic_plag_white.png")
                          : QStringLiteral("assets/image/windows/comment_ic_pause_white.png"),
                      setWidth(16), setWidth(16)),
        0, Qt::AlignCenter);
    QPointer<_ArticleReadingRecordDesktopPageState> self(this);
    QWidget* play = onCustomClick(square, [self] {
        if (self) {
            self->_toggleRecordPlayback();
        }
    });
    play->setObjectName(QStringLiteral("playRecording"));
    row->addWidget(play);
    positionText_ = clockLabel();
    positionText_->setObjectName(QStringLiteral("recordPosition"));
    row->addWidget(positionText_);
    slider_ = positionSlider();
    // sliderMoved comes from the user's dragging and not from setValue, so the updates made by
    // showPosition do not seek the player again.
    connect(slider_, &QSlider::sliderMoved, this, [this](int value) {
        if (recordPlayer_) {
            recordPlayer_->seek(value);
        }
    });
    row->addWidget(slider_, 1);
    totalText_ = clockLabel();
    totalText_->setObjectName(QStringLiteral("recordLength"));
    row->addWidget(totalText_);
    column->addLayout(row);
    // Must come after the slider and both clocks are made, since it writes to all three. It also
    // brings a rebuilt block to the player's current position at once.
    showPosition();
    return block;
}

// The clocks are not checked separately, because they are made and deleted in one block with the
// slider. A null slider means that the result is not on screen.
void _ArticleReadingRecordDesktopPageState::showPosition() {
    if (!slider_ || !recordPlayer_) {
        return;
    }
    // Until the player reports a length above zero, 30000 ms stands in. The position is then held
    // within the length, so with a length of 12000 a reported 12040 is shown as 12000.
    const qint64 known = recordPlayer_->durationMs();
    const qint64 length = known > 0 ? known : kUnknownLengthMs;
    const qint64 position = qBound<qint64>(0, recordPlayer_->positionMs(), length);
    // While the user holds the handle, range and value are left alone, or each position report
    // would pull it back. The clocks keep following the player.
    if (!slider_->isSliderDown()) {
        slider_->setRange(0, int(length));
        slider_->setValue(int(position));
    }
    positionText_->setText(clockText(position));
    totalText_->setText(clockText(length));
}

// The state widget is a child of this page, so Qt deletes it together with the page and state_
// needs no delete.
ArticleReadingRecordDesktopPage::ArticleReadingRecordDesktopPage(
    ArticleReadingRecordDesktopPageArgs args, const NormalExamServices& services,
    MediaEnvironment media, QWidget* parent)
    : QWidget(parent),
      state_(new _ArticleReadingRecordDesktopPageState(std::move(args), services, std::move(media),
                                                       this)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}

void registerArticleReadingRecordDesktopPage(std::shared_ptr<const NormalExamServices> services) {
    // Pages hold the services by reference only. The shared pointer captured here keeps them alive
    // as long as the builder is kept.
    ArticleReadingRecordDesktopPageBuilder::set(
        [services](const ArticleReadingRecordDesktopPageArgs& args) -> QWidget* {
            return new ArticleReadingRecordDesktopPage(args, *services);
        });
}
