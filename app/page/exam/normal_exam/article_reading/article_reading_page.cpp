/*
 * Shows one reading text with its audio, drawn from the state of a provider that outlives the
 * page. The constructor resets that state and subscribes to it, buildUI lays out empty holders and
 * fills them through rebuildList and rebuildPlayer, and initStateAsync starts the load. From then
 * on onStateChanged compares the previous and next model and rebuilds just the parts whose inputs
 * differ. Taps go the other way, from the widgets through the page to the provider or to a
 * settings sheet.
 */
#include "page/exam/normal_exam/article_reading/article_reading_page.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/layout_widgets.h"
#include "new/base/article_audio_key.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/audio_player/article_audio_player.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/bottom_sheet/top_word_follow_sheet.h"
#include "widget/bottom_test_widget.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

// The text type steers most branches here. Type 1 gets a list without margins, the word settings
// and the word sheet; type 2 gets the video chip, the banner and the article sheet. Another value
// is laid out like an article but has no video entry and no settings sheet.
constexpr int64_t kArpWordsTextType = 1;
constexpr int64_t kArpPassageTextType = 2;
// Logical pixels of the screen width the title leaves to the back control and the actions.
constexpr qreal kArpTitleReservedWidth = 205;
// Logical pixels around the paragraphs of characters and passages.
constexpr int kArpListMargin = 16;
constexpr QRgb kArpBannerColor = 0xFFE8F6F8;
// The top byte of a QRgb is alpha, so 0x33 (51 of 255) draws the rule at 20% opacity, while 0xFF
// above is opaque.
constexpr QRgb kArpBannerRule = 0x33203D40;

const QString kArpVideoIcon =
    QStringLiteral("assets/image/normal_exam/video_article/hearcourse_ic_studymode_video.png");
const QString kArpSettingIconOpen =
    QStringLiteral("assets/image/normal_exam/setting/actionbar_ic_hearset_blue_n.png");
const QString kArpSettingIconClosed =
    QStringLiteral("assets/image/normal_exam/actionbar_ic_hearset_black_n.png");
const QString kArpBannerIcon = QStringLiteral("assets/image/normal_exam/hearbar_ic_videoon.png");
const QString kArpBannerArrow =
    QStringLiteral("assets/image/normal_exam/hearbar_ic_videoarrow.png");

// Layout margins, spacings and fixed sizes take whole pixels, hence the rounding; radii and icon
// sizes call setWidth directly and keep the fraction.
int arpPx(qreal design) {
    return qRound(setWidth(design));
}

CustomText* arpText(const QString& text, int weight, qreal size, QRgb color) {
    return CustomText::styled(text, weight, size, color);
}

// The views that draw the paragraphs change with these fields.
bool arpListChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next) {
    // Settings of both text types are compared whichever one is shown, so a changed word font also
    // rebuilds an article list. A field newly read in rebuildList has to be added here, or its
    // change will not reach the screen.
    return previous.paragraph != next.paragraph || previous.is400More != next.is400More ||
           previous.isShowPyArticle != next.isShowPyArticle ||
           previous.isShowPyWordWord != next.isShowPyWordWord ||
           previous.fontStyleTypeArticle != next.fontStyleTypeArticle ||
           previous.fontStyleTypeWordWord != next.fontStyleTypeWordWord;
}

}  // namespace

// The services are kept by reference and used again on later taps, so they must outlive the page.
ArticleReadingPage::ArticleReadingPage(ArticleReadingPageArgs args,
                                       const NormalExamServices& services, MediaEnvironment media,
                                       QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      media_(std::move(media)),
      reading_(globalProvider().readNotifier(articleReadingProvider)) {
    // The notifier is shared through globalProvider(), so whatever an earlier reading left in it
    // is dropped before this page reads any state.
    reading_.clear();
    reading_.setCurrentStudyMode(ArticleStudyMode::textMode);
    // Subscribing comes last, so the reset and the mode change above do not reach onStateChanged
    // as changes.
    listener_ = reading_.addListener(
        [this](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            onStateChanged(previous, next);
        });
}

ArticleReadingPage::~ArticleReadingPage() {
    // The listener holds a raw this, and the clear() below changes the state. Unsubscribing first
    // keeps that change from calling into a page that is being destroyed.
    reading_.removeListener(listener_);
    reading_.disposeGlobKey(this);
    reading_.clear();
}

QWidget* ArticleReadingPage::setTitleWidget() {
    CustomText::Options look;
    look.color = QColor::fromRgba(KXTheme::kBaseTextColor);
    auto* title = new CustomText(reading_.state().currentContentName(),
                                 font_config::textStyle(font_config::kBoldWeight, 16), look);
    title->setObjectName(QStringLiteral("pageTitle"));
    // Unknown before the window has a size: the frame then bounds it alone.
    const qreal room = SizeConfig::instance().screenWidth() - kArpTitleReservedWidth;
    // On a screen 375 wide the title may take 375 - 205 = 170. At a width of 205 or less, zero
    // included, no maximum is set.
    if (room > 0) {
        title->setMaximumWidth(qRound(room));
    }
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(title, 0, Qt::AlignVCenter | Qt::AlignLeft);
    return box;
}

QWidget* ArticleReadingPage::action() {
    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(arpPx(8));
    // The click handlers capture this QPointer instead of this, so a tap delivered after the page
    // is gone finds null and does nothing.
    QPointer<ArticleReadingPage> self(this);
    if (args_.textType == kArpPassageTextType) {
        BoxDecoration outline;
        outline.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
        outline.borderWidth = 1;
        // Half of the chip's height of 28, which makes both ends semicircles; the click options
        // below repeat the radius so that the two shapes match.
        outline.borderRadius = BorderRadius::circular(setWidth(14));
        auto* chip = new DecoratedBox(outline);
        chip->setFixedHeight(arpPx(28));
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(arpPx(10), 0, arpPx(10), 0);
        chipRow->setSpacing(arpPx(4));
        chipRow->addWidget(new ImageItem(kArpVideoIcon, setWidth(16), setWidth(16)));
        chipRow->addWidget(arpText(QStringLiteral("视频跟读"), font_config::kNormalWeight, 13,
                                   KXTheme::kAccentColor));
        CustomClickOptions rounded;
        rounded.borderRadius = setWidth(14);
        videoChip_ = onCustomClick(
            chip,
            [self] {
                if (self) {
                    self->toVideoReading();
                }
            },
            rounded);
        videoChip_->setObjectName(QStringLiteral("videoChip"));
        row->addWidget(videoChip_, 0, Qt::AlignVCenter);
    }
    auto* face = new QWidget;
    // The 44 square is the tap area; the icon centred in it is only 24.
    face->setFixedSize(arpPx(44), arpPx(44));
    auto* faceLayout = new QVBoxLayout(face);
    faceLayout->setContentsMargins(0, 0, 0, 0);
    // The icon is chosen once, when the actions are built. A later flip of isExpandedSetting shows
    // only after action() runs again, which is why onStateChanged refreshes the app bar for it.
    faceLayout->addWidget(new ImageItem(reading_.state().isExpandedSetting ? kArpSettingIconOpen
                                                                           : kArpSettingIconClosed,
                                        setWidth(24), setWidth(24)),
                          0, Qt::AlignCenter);
    settingsButton_ = onCustomClick(face, [self] {
        if (self) {
            self->openSettings();
        }
    });
    settingsButton_->setObjectName(QStringLiteral("settingsButton"));
    row->addWidget(settingsButton_, 0, Qt::AlignVCenter);
    return actions;
}

QWidget* ArticleReadingPage::buildUI() {
    auto* body = new QWidget;
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // white set below would not show.
    body->setAutoFillBackground(true);
    QPalette white = body->palette();
    white.setColor(QPalette::Window, Qt::white);
    body->setPalette(white);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);

    auto* items = new QWidget;
    listColumn_ = new QVBoxLayout(items);
    listColumn_->setSpacing(0);
    auto* list = new KXScrollView(items);
    list->setObjectName(QStringLiteral("readingList"));
    bodyLayout->addWidget(list);
    reading_.setScrollController(list);

    auto* panel = new QWidget;
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    if (args_.textType == kArpPassageTextType) {
        videoBanner_ = buildVideoBanner();
        panelColumn->addWidget(videoBanner_);
    }
    // The player gets a layout of its own so that rebuildPlayer can swap it under the banner
    // without touching the rest of the panel.
    playerHolder_ = new QVBoxLayout;
    panelColumn->addLayout(playerHolder_);
    bottomPanel_ = bottomWidget(panel, body);

    // Both calls need what was made above: rebuildList fills listColumn_, and rebuildPlayer uses
    // playerHolder_ and bottomPanel_. Moved further up, they would work on null pointers.
    rebuildList();
    rebuildPlayer();
    return body;
}

QWidget* ArticleReadingPage::buildVideoBanner() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kArpBannerColor);
    look.borderRadius = {setWidth(8), setWidth(8), 0, 0};
    auto* banner = new DecoratedBox(look);
    banner->setFixedHeight(arpPx(32));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(arpPx(12), 0, arpPx(12), 0);
    row->setSpacing(arpPx(6));
    row->addWidget(new ImageItem(kArpBannerIcon, setWidth(16), setWidth(16)));
    row->addWidget(
        arpText(QStringLiteral("视频跟读"), font_config::kMediumWeight, 13, KXTheme::kAccentColor));
    BoxDecoration ruleLook;
    ruleLook.color = QColor::fromRgba(kArpBannerRule);
    auto* rule = new DecoratedBox(ruleLook);
    rule->setFixedSize(1, arpPx(10));
    row->addWidget(rule);
    // The stretch of 1 gives this text the spare width and so pushes the arrow to the right edge.
    row->addWidget(arpText(QStringLiteral("专业老师视频讲解发音重点"), font_config::kNormalWeight,
                           12, KXTheme::kBaseTextColor),
                   1);
    row->addWidget(new ImageItem(kArpBannerArrow, setWidth(12), setWidth(12)));
    QPointer<ArticleReadingPage> self(this);
    QWidget* tappable = onCustomClick(banner, [self] {
        if (self) {
            self->toVideoReading();
        }
    });
    tappable->setObjectName(QStringLiteral("videoBanner"));
    return tappable;
}

void ArticleReadingPage::initStateAsync() {
    // The indexes and the text type are handed over before the load starts. Nothing waits for the
    // load here: what it brings reaches the views through onStateChanged.
    reading_.initData(args_.chapterIndex, args_.sectionIndex, args_.textType);
    services_.tasks.start(reading_.loadContent(args_.content, args_.fileUrlPath2));
}

int ArticleReadingPage::listItemCount() const {
    return layoutWidgetCount(listColumn_);
}

void ArticleReadingPage::onStateChanged(const ArticleReadingModel& previous,
                                        const ArticleReadingModel& next) {
    // Before the build the layouts are still null, and nothing is lost by returning, since buildUI
    // reads the current state itself.
    if (!isBuilt()) {
        return;
    }
    if (arpListChanged(previous, next)) {
        rebuildList();
    }
    // The checks are independent, so one change can pass several: a flipped is400More rebuilds the
    // list and the player, a changed font only the list.
    if (previous.mp3 != next.mp3 || previous.is400More != next.is400More) {
        rebuildPlayer();
    }
    if (previous.isExpandedSetting != next.isExpandedSetting ||
        previous.currentContentName() != next.currentContentName()) {
        refreshAppBar();
    }
}

void ArticleReadingPage::rebuildList() {
    clearLayoutLater(listColumn_);
    const ArticleReadingModel& state = reading_.state();
    const ArticleParagraphs& paragraphs = *state.paragraph;
    clog(QStringLiteral("buildUi ----- ") + QString::number(paragraphs.size()));
    const bool words = args_.textType == kArpWordsTextType;
    const int margin = words ? 0 : kArpListMargin;
    listColumn_->setContentsMargins(margin, margin, margin, margin);
    // The provider's list still names the views of the previous build, so it is emptied before the
    // new ones are appended in paragraph order.
    reading_.clearArticleDarkWidgetKeyList();
    // Reset before the early return, so testCard() gives null when there are no paragraphs instead
    // of a card from the previous build.
    testCard_ = nullptr;
    if (paragraphs.empty()) {
        return;
    }
    for (const ArticleParagraph& paragraph : paragraphs) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.isShowMark = true;
        options.enabledHeavyLight = true;
        options.isWordWord = words;
        // Word lists and articles keep separate font and pinyin settings; changing one kind leaves
        // the look of the other as it was.
        options.fontStyleType = words ? state.fontStyleTypeWordWord : state.fontStyleTypeArticle;
        options.isShowPy = words ? state.isShowPyWordWord : state.isShowPyArticle;
        auto* view = new ArticleWidget(std::move(options));
        reading_.articleDarkWidgetKeyList().append(view);
        listColumn_->addWidget(view);
    }
    QPointer<ArticleReadingPage> self(this);
    testCard_ = bottomTestWidget([self] {
        if (self) {
            self->services_.tasks.start(self->reading_.goTest(self->args_.textType));
        }
    });
    testCard_->setObjectName(QStringLiteral("testCard"));
    listColumn_->addSpacing(arpPx(12));
    listColumn_->addWidget(testCard_);
    // The space the bottom panel covers.
    listColumn_->addSpacing(arpPx(words ? 160 : 140));
}

QString ArticleReadingPage::playerContentId() const {
    // The content in the state wins. While it is missing or has no id, the id the page was opened
    // with is used, and failing that an empty string.
    const std::optional<NormalExamCourseContentEntity>& current = reading_.state().currentContent;
    if (current && current->contentId) {
        return *current->contentId;
    }
    return args_.content.contentId.value_or(QString());
}

void ArticleReadingPage::rebuildPlayer() {
    // Later: the change may come from the old player's own completion.
    if (player_) {
        // deleteLater() acts only once control is back in the event loop, so the old player is
        // hidden now to keep it from showing beside the new one.
        player_->hide();
        player_->deleteLater();
    }
    QPointer<ArticleReadingPage> self(this);
    player_ = new ArticleAudioPlayer(
        playerContentId(), reading_.state().mp3, int(args_.textType),
        [self] {
            if (self) {
                self->onPlayerReady();
            }
        },
        nullptr, media_);
    player_->setObjectName(QStringLiteral("articleAudioPlayer"));
    // The shared key has to move to the new player at each rebuild; otherwise it would go on
    // naming the one about to be deleted.
    articleAudioKey().hold(player_);
    playerHolder_->addWidget(player_);
    bottomPanel_->pin();
}

void ArticleReadingPage::onPlayerReady() {
    // The compact player has no playable-length limit, so the 400-character cut leaves the
    // audio whole.
    const QLatin1String key = args_.textType == kArpPassageTextType
                                  ? PreferenceKeys::speedValue2
                                  : PreferenceKeys::wordsReadingSpeed2;
    // Each rebuilt player reports ready through this method, so the speed saved for this kind of
    // text is applied again after a swap.
    reading_.setAudioSpeed(services_.preferences.getDouble(key));
}

void ArticleReadingPage::openSettings() {
    if (args_.textType == kArpPassageTextType) {
        TopArticleReadingSheet::show(services_.tasks, services_.preferences, this, false);
    } else if (args_.textType == kArpWordsTextType) {
        TopWordFollowSheet::show(services_.controls, this);
    }
}

void ArticleReadingPage::toVideoReading() {
    const ArticleReadingModel& state = reading_.state();
    // Paused before leaving, so the content audio does not play on under the video page.
    reading_.pauseAudio();
    // The type can be fixed to the passage one because the chip and the banner, the two ways in
    // here, are built only for passages. Until the state has a content, the one from the arguments
    // is passed on.
    reading_.toVideoReadingPage(state.chapterIndex, state.currentContent.value_or(args_.content),
                                args_.fileUrlPath2, state.sectionIndex, kArpPassageTextType);
}
