/*
 * Shows the current sentence as a card and, once its follow reading is done, a row for hearing the
 * teacher and the learner's own recording. A listener on the shared reading state compares the old
 * and the new model and rebuilds the card, swaps only the speaker icon, or does nothing. A rebuild
 * replaces the content but may carry the recording player over, so that playback survives changes
 * that bring no new recording. After a build the card's height goes back to the state in a later
 * turn of the event loop. The two sounds exclude each other: starting one first stops the other,
 * in coroutines that may find the card gone when they resume.
 */
#include "page/exam/normal_exam/article_video_reading/widget/article_sentence_widget.h"

#include <stdexcept>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "entity/line_content_entity.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_panel_colors.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_text_options.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Units the card leaves of the panel's bottom height to the strip, the buttons and the margin.
constexpr qreal kCardHeightReserve = 160;
constexpr qreal kCardIconSize = 28;
constexpr qreal kCardRowHeight = 30;
constexpr qreal kCardFrameRadius = 8;
constexpr qreal kCardLabelFont = 14;
constexpr qreal kCardNoteFont = 12;

const QString kCardNarrate1 = QStringLiteral("assets/image/simulate/realtest_ic_narrate1.png");
const QString kCardNarrate2 = QStringLiteral("assets/image/simulate/realtest_ic_narrate2.png");
const QString kCardNote = QStringLiteral("注意：当前红色字为刚刚跟读错的，黄色字为不准。");

// The sentence at the current place, or an empty line when the place is not in the paragraphs.
LineContentEntity cardLine(const ArticleReadingModel& state) {
    const ArticleParagraphs& paragraphs = *state.paragraph;
    const int64_t paragraph = state.paragraphIndex;
    const int64_t sentence = state.sentenceIndex;
    // The paragraph index is checked before it is used to look up the sentences, and negative
    // values are ruled out before the casts to size_t, which would turn them into huge indices.
    // With paragraphs of 3 and 5 sentences, place (0, 3) gives an empty line and (1, 3) the fourth
    // sentence of the second paragraph.
    if (paragraph < 0 || paragraph >= int64_t(paragraphs.size()) || sentence < 0 ||
        sentence >= int64_t(paragraphs[size_t(paragraph)].size())) {
        return {};
    }
    clog(QStringLiteral("lineContentEntity: paragraphIndex: ") + QString::number(paragraph) +
         QStringLiteral(", sentenceIndex:") + QString::number(sentence));
    return paragraphs[size_t(paragraph)][size_t(sentence)];
}

QWidget* cardRule(bool vertical) {
    BoxDecoration look;
    // White at 51 of 255, a fifth of full opacity. Only the upright rule has a fixed length; the
    // level one takes the width its layout gives it.
    look.color = QColor(255, 255, 255, 51);
    auto* rule = new DecoratedBox(look);
    if (vertical) {
        rule->setFixedSize(1, setWidthPx(16));
    } else {
        rule->setFixedHeight(1);
    }
    return rule;
}

// The recording the test engine made of the current paper; none before it has a usable id.
QString cardRecordingPath() {
    const auto& paper = globalProvider().read(articleReadingTestProvider).aiPaper;
    // An id that recordingPathOf rejects with invalid_argument counts as no recording, so the card
    // is still built, with an empty path.
    try {
        return paper ? ArticleReadingTestProvider::recordingPathOf(paper->id) : QString();
    } catch (const std::invalid_argument&) {
        return {};
    }
}

// Pauses the recording and winds it back to its start.
QCoro::Task<void> cardRewind(QPointer<MicAudioPlayer> audio) {
    // Callers pass a player they have just checked. It has to be checked again after the wait,
    // because a rebuild may delete it while the pause is under way.
    co_await audio->pause();
    if (audio) {
        co_await audio->seekTime(0);
    }
}

}  // namespace

ArticleSentenceWidget::ArticleSentenceWidget(TaskSet& tasks, MediaEnvironment media,
                                             QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      reading_(globalProvider().readNotifier(articleReadingProvider)),
      media_(std::move(media)),
      layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    listener_ = reading_.addListener(
        [this](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            onStateChanged(previous, next);
        });
    // The listener reports only changes, so the first card is built here from the state as it
    // stands.
    rebuild();
}

ArticleSentenceWidget::~ArticleSentenceWidget() {
    reading_.removeListener(listener_);
}

void ArticleSentenceWidget::onStateChanged(const ArticleReadingModel& previous,
                                           const ArticleReadingModel& next) {
    // A recording is new when the state enters followDone from another state, or when the online
    // address changes. Going from followReading to followDone counts; staying in followDone with
    // the same address does not.
    const bool newRecording = (next.followReadingState == FollowReadingState::followDone &&
                               previous.followReadingState != FollowReadingState::followDone) ||
                              previous.testVoiceOnlineUrl != next.testVoiceOnlineUrl;
    // Collected, not overwritten: a recording can arrive while the card has no player row, and the
    // mark must last until a build that makes the player.
    recordingChanged_ = recordingChanged_ || newRecording;
    if (previous.paragraphIndex != next.paragraphIndex ||
        previous.sentenceIndex != next.sentenceIndex || previous.paragraph != next.paragraph ||
        previous.followReadingState != next.followReadingState ||
        previous.sentenceIndexInArticle != next.sentenceIndexInArticle ||
        previous.textType != next.textType || article_video_text::changed(previous, next) ||
        newRecording) {
        rebuild();
    } else if (previous.isPlayingStandard != next.isPlayingStandard) {
        // The teacher's demo starting or ending by itself touches nothing but the icon. When it
        // comes together with one of the changes above, the full rebuild draws the matching icon
        // anyway.
        rebuildBlueIcon();
    }
}

void ArticleSentenceWidget::rebuild() {
    const ArticleReadingModel& state = reading_.state();
    const bool done = reading_.isFollowReadingStateDone();
    // Kept across the builds of one recording, so that a playing recording plays on.
    if (myAudio_ && done && !recordingChanged_) {
        // The player sits inside the old content and would be destroyed with it, so it moves to
        // the card first. It stays hidden until buildMyVoiceItem puts it into the new row and
        // shows it.
        myAudio_->setParent(this);
        myAudio_->hide();
    } else if (myAudio_) {
        myAudio_->hide();
        myAudio_->deleteLater();
        // Cleared by hand, since a QPointer turns null only when the object is really destroyed;
        // until then buildMyVoiceItem would take the old player for a usable one.
        myAudio_ = nullptr;
    }
    // Later: the change may come from a tap inside the old content.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    teacherItem_ = nullptr;
    myVoiceItem_ = nullptr;
    note_ = nullptr;
    // A plain pointer to a layout inside the old content. It must be null before that content
    // goes, because rebuildBlueIcon uses it whenever it is set, even if the new card has no
    // teacher row.
    iconHolder_ = nullptr;

    BoxDecoration ground;
    ground.color = QColor::fromRgba(article_video_panel::kPanelColor);
    auto* box = new DecoratedBox(ground);
    SizeConfig& screen = SizeConfig::instance();
    // Full screen width, and the panel's height at its bottom position less the reserve. If that
    // fraction were 0.6, a screen 800 high would give 480 - 160 = 320 at a scale of 1. The size is
    // fixed, so a long sentence scrolls inside the card.
    box->setFixedSize(qRound(screen.screenWidth()),
                      qRound(screen.screenHeight() * panelHeightFraction(PanelPosition::bottom) -
                             setWidth(kCardHeightReserve)));
    auto* items = new QWidget;
    auto* column = new QVBoxLayout(items);
    column->setContentsMargins(setWidthPx(16), setWidthPx(8), setWidthPx(16), setWidthPx(8));
    column->setSpacing(setWidthPx(8));

    BoxDecoration frameLook;
    // In state `none` the frame has the colour of the ground and cannot be told from it; in the
    // other states, playReading included, it is highlighted.
    frameLook.color = QColor::fromRgba(state.followReadingState == FollowReadingState::none
                                           ? article_video_panel::kPanelColor
                                           : article_video_panel::kHighlightColor);
    frameLook.borderRadius = BorderRadius::circular(setWidth(kCardFrameRadius));
    frame_ = new DecoratedBox(frameLook);
    auto* frameColumn = new QVBoxLayout(frame_);
    frameColumn->setContentsMargins(setWidthPx(12), setWidthPx(12), setWidthPx(12), setWidthPx(8));
    ArticleWidget::Options text;
    // The text widget takes a list of lines, so the single sentence is wrapped in a list of one.
    text.lineContentEntity = std::vector<LineContentEntity>{cardLine(state)};
    text.isOnlyShowSentence = true;
    text.isWordWord = false;
    text.enabledHeavyLight = true;
    text.isInVideo = true;
    text.enableDyePin = state.followReadingState == FollowReadingState::followDone;
    // The text type comes from the state here, which is why a change of textType is among the
    // reasons for a rebuild in onStateChanged.
    text.isShowPy = article_video_text::showPy(state, state.textType);
    text.fontStyleType = article_video_text::fontStyle(state, state.textType);
    sentence_ = new ArticleWidget(std::move(text));
    frameColumn->addWidget(sentence_);
    if (done) {
        frameColumn->addWidget(buildFollowDoneBottomWidget());
    }
    column->addWidget(frame_);
    if (done) {
        CustomText::Options look;
        look.color = QColor(255, 255, 255, 128);
        look.softWrap = true;
        look.ellipsis = false;
        note_ = new CustomText(
            kCardNote, font_config::textStyle(font_config::kNormalWeight, kCardNoteFont), look);
        column->addWidget(note_);
    }
    column->addStretch(1);
    auto* scroll = new KXScrollView(items);
    scroll->viewport()->setAutoFillBackground(false);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->addWidget(scroll);

    content_ = box;
    layout_->addWidget(content_);
    // Only a build that shows the player uses up the mark. If a recording arrives while the row is
    // absent, the mark stays true, and the next finished build makes a fresh player and clears it.
    recordingChanged_ = recordingChanged_ && !done;
    QPointer<ArticleSentenceWidget> self(this);
    // rebuild can run inside the notification of a state change, and setting the height right here
    // would change the state again in the middle of it. Queued, the report comes after that
    // notification, and the guard covers a card deleted in between.
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self) {
                self->reportHeight();
            }
        },
        Qt::QueuedConnection);
}

void ArticleSentenceWidget::reportHeight() {
    // Several rebuilds in one turn queue several reports; each reads the content that is current
    // when it runs, so they agree on the height.
    if (content_) {
        reading_.setSentenceHeight(content_->height());
    }
}

QWidget* ArticleSentenceWidget::buildFollowDoneBottomWidget() {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, setWidthPx(8), 0, 0);
    column->setSpacing(setWidthPx(6));
    column->addWidget(cardRule(false));
    auto* rowBox = new QWidget;
    rowBox->setFixedHeight(setWidthPx(kCardRowHeight));
    auto* row = new QHBoxLayout(rowBox);
    row->setContentsMargins(0, 0, 0, 0);
    // The four equal stretches share the spare width, so each item has the same room on both sides
    // and the rule stands between them.
    row->addStretch(1);
    row->addWidget(buildItem());
    row->addStretch(1);
    row->addWidget(cardRule(true));
    row->addStretch(1);
    row->addWidget(buildMyVoiceItem());
    row->addStretch(1);
    column->addWidget(rowBox);
    return block;
}

QWidget* ArticleSentenceWidget::buildItem() {
    auto* item = new QWidget;
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(4));
    // The icon has a layout of its own, so that rebuildBlueIcon can swap it without touching the
    // label. It must be set before that method is called below, which otherwise returns at once.
    iconHolder_ = new QVBoxLayout;
    iconHolder_->setContentsMargins(0, 0, 0, 0);
    row->addLayout(iconHolder_);
    row->addWidget(CustomText::styled(QStringLiteral("老师示范"), font_config::kNormalWeight,
                                      kCardLabelFont, 0xFFFFFFFF));
    rebuildBlueIcon();
    QPointer<ArticleSentenceWidget> self(this);
    teacherItem_ = onCustomClick(item, [self] {
        if (self) {
            // The coroutine is handed to the task set, because it may still be waiting for the
            // pause after this handler has returned.
            self->tasks_.start(self->playStandard());
        }
    });
    teacherItem_->setObjectName(QStringLiteral("teacherItem"));
    return teacherItem_;
}

void ArticleSentenceWidget::rebuildBlueIcon() {
    if (!iconHolder_) {
        return;
    }
    for (QWidget* old : {static_cast<QWidget*>(playingIcon_), static_cast<QWidget*>(stillIcon_)}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    playingIcon_ = nullptr;
    stillIcon_ = nullptr;
    const qreal size = setWidth(kCardIconSize);
    // While the demo plays, the two pictures alternate, timed by the media scheduler; otherwise
    // the second one stands still at half opacity.
    if (reading_.state().isPlayingStandard) {
        BaseLoadingAnimation::Options frames;
        frames.width = size;
        frames.height = size;
        playingIcon_ =
            new BaseLoadingAnimation({kCardNarrate1, kCardNarrate2}, frames, media_.scheduler);
        iconHolder_->addWidget(playingIcon_);
        return;
    }
    ImageItem::Options still;
    still.width = size;
    still.height = size;
    still.opacity = 0.5;
    stillIcon_ = new ImageItem(kCardNarrate2, still);
    iconHolder_->addWidget(stillIcon_);
}

QWidget* ArticleSentenceWidget::buildMyVoiceItem() {
    auto* item = new QWidget;
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(4));
    // A player kept by rebuild goes on as it is, with its position. Only a new one looks up the
    // recording's path, so a changed recording needs a new player.
    if (!myAudio_) {
        MicAudioPlayer::Options voice;
        voice.url = cardRecordingPath();
        voice.size = kCardIconSize;
        // A missing parameter counts as false, so the recording is then read from the device; only
        // an explicit true turns that off.
        voice.isFromDevice =
            !globalProvider().read(onlineParamProvider).KT_test_online.value_or(false);
        // The player ignores taps of its own: the whole item, icon and label together, is the tap
        // target and leads to playTestVoice.
        voice.enableClick = false;
        voice.audioCompletedGapTime = 100;
        voice.bgColor = Qt::transparent;
        voice.autoPlay = false;
        voice.isBlueIcon = true;
        voice.isMicIcon = false;
        myAudio_ = new MicAudioPlayer(std::move(voice), nullptr, media_);
        myAudio_->setObjectName(QStringLiteral("myAudio"));
    }
    row->addWidget(myAudio_);
    myAudio_->show();
    row->addWidget(CustomText::styled(QStringLiteral("我的发音"), font_config::kNormalWeight,
                                      kCardLabelFont, 0xFFFFFFFF));
    QPointer<ArticleSentenceWidget> self(this);
    myVoiceItem_ = onCustomClick(item, [self] {
        if (self) {
            self->tasks_.start(self->playTestVoice());
        }
    });
    myVoiceItem_->setObjectName(QStringLiteral("myVoiceItem"));
    return myVoiceItem_;
}

QCoro::Task<void> ArticleSentenceWidget::playStandard() {
    QPointer<ArticleSentenceWidget> self(this);
    // The learner's recording has to be paused and rewound before the demo starts, or both would
    // sound together. The card may be deleted during that wait, and `reading_` is reached through
    // it, hence the test of `self`.
    if (myAudio_ && myAudio_->isPlaying()) {
        co_await cardRewind(myAudio_);
        if (!self) {
            co_return;
        }
    }
    reading_.playStandard();
}

QCoro::Task<void> ArticleSentenceWidget::playTestVoice() {
    if (!myAudio_) {
        co_return;
    }
    // The demo is stopped first in either case. The tap then works as a switch: a playing
    // recording is paused and set back to 0, a silent one is started.
    reading_.cancelPlayingStandard();
    if (myAudio_->isPlaying()) {
        co_await cardRewind(myAudio_);
    } else {
        co_await myAudio_->play();
    }
}
