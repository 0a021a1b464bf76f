/*
 * Shows one global provider as the reading screen: the switches change the provider, and its
 * listener brings the change back to onStateChanged, which refreshes the header and rebuilds the
 * body or the audio bar where the changed fields call for it. The text type picks the word or the
 * passage settings, a task id locks the passage, and the learn type picks the footer buttons. The
 * provider is emptied when the state is created and again when it is destroyed, so its content
 * belongs to one visit. The ways out of the page set a flag that pauses a player still
 * initialising.
 */
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_state.h"

#include <chrono>
#include <optional>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/base/article_audio_key.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_tool_tips.h"
#include "page/windows/practice/article_reading_record_desktop_page_builder.h"
#include "page/windows/practice/normal_exam_record_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_sections.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/audio_player/desktop/article_audio_desktop_player.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/paper_pill.h"
#include "widget/text/article_widget.h"
#include "widget/tool_tips/article_reading_setting_tool_tips.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr int64_t kWordsTextType = 1;
constexpr int64_t kPassageType = 2;
constexpr int kWordsPerRow = 10;
constexpr QRgb kPassageBorderColor = 0xFFEEF1F3;

const QString kPinyinHiddenIcon =
    QStringLiteral("assets/image/normal_exam/hearset_ic_pinyin_black_p.png");
const QString kPinyinShownIcon =
    QStringLiteral("assets/image/normal_exam/hearset_ic_pinyin_black_n.png");
const QString kSettingOpenIcon =
    QStringLiteral("assets/image/normal_exam/actionbar_ic_hearset_p@2x.png");
const QString kSettingClosedIcon =
    QStringLiteral("assets/image/normal_exam/actionbar_ic_hearset_n@2x.png");

QString flagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// The passage list and the loading view change with these fields.
bool bodyChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next) {
    // The flags and fonts of both text types are compared, so a change to the type not on screen
    // also rebuilds the body, with the same look as before.
    return previous.paragraph != next.paragraph || previous.isLoading != next.isLoading ||
           previous.loadError != next.loadError ||
           previous.isShowPyArticle != next.isShowPyArticle ||
           previous.isShowPyWordWord != next.isShowPyWordWord ||
           previous.fontStyleTypeArticle != next.fontStyleTypeArticle ||
           previous.fontStyleTypeWordWord != next.fontStyleTypeWordWord;
}

// Gates onStateChanged: a field that a part of the screen reads must be listed here or in
// bodyChanged, or its change never reaches the view. The fields added here concern the header, the
// audio bar and the playing limit, and leave the body standing.
bool watchedChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next) {
    return bodyChanged(previous, next) || previous.is400More != next.is400More ||
           previous.mp3 != next.mp3 || previous.word400Timestamp != next.word400Timestamp ||
           previous.isExpandedSetting != next.isExpandedSetting ||
           previous.currentContentName() != next.currentContentName();
}

}  // namespace

namespace article_reading_desk_top {

ArticleReadingState::ArticleReadingState(const ArticleReadingDeskTopPageArgs& args,
                                         const NormalExamServices& services, MediaEnvironment media,
                                         QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(args),
      media_(std::move(media)),
      provider_(globalProvider().readNotifier(articleReadingProvider)) {
    // The provider is global and may still hold what an earlier user of it left. It is emptied
    // before the listener is added, so onStateChanged does not hear these two calls.
    provider_.clear();
    provider_.setCurrentStudyMode(ArticleStudyMode::textMode);
    QPointer<ArticleReadingState> self(this);
    listener_ = provider_.addListener(
        [self](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            if (self) {
                self->onStateChanged(previous, next);
            }
        });
}

// The listener goes first because the calls after it change the provider again. Its QPointer would
// not stop them: it still points here while this destructor runs, so onStateChanged would work on
// a state that is being taken down.
ArticleReadingState::~ArticleReadingState() {
    provider_.removeListener(listener_);
    // A settings tip still open never reports its dismissal.
    if (settingTooltipController_.isShown()) {
        provider_.setSettingStatus(false);
    }
    provider_.disposeGlobKey(this);
    provider_.clear();
}

bool ArticleReadingState::isPassage() const {
    return args_.textType == kPassageType;
}

// Any text type but 1 reads the passage flag: with type 2, isShowPyArticle true and
// isShowPyWordWord false, the result is true.
bool ArticleReadingState::getShowPy() const {
    const ArticleReadingModel& state = provider_.state();
    return args_.textType == kWordsTextType ? state.isShowPyWordWord : state.isShowPyArticle;
}

FontStyleType ArticleReadingState::getFontStyle() const {
    const ArticleReadingModel& state = provider_.state();
    return args_.textType == kWordsTextType ? state.fontStyleTypeWordWord
                                            : state.fontStyleTypeArticle;
}

void ArticleReadingState::initStateAsync() {
    const ArticleReadingDeskTopPageArgs& args = args_;
    // The task id goes to the test hand-off only.
    provider_.initData(args.chapterIndex, args.contentIndex, args.textType, args.taskChapterIndex);
    // Comes after initData, so the load starts with the provider already told which chapter,
    // content and text type it serves.
    loadContent();
}

// Serves both the first load and the retry of the failure view. A retry does not go through
// initData again, so what that call set up is left as it is.
void ArticleReadingState::loadContent() {
    const ArticleReadingDeskTopPageArgs& args = args_;
    services_.tasks.start(provider_.loadContent(args.content, args.fileUrlPath2));
}

// The body's layout is created empty and filled last by rebuildBody, which later replaces the
// content in the same place. The stretch of 1 gives the body the height that the header and the
// footer leave over. The audio bar needs no call here, since footer fills its holder itself.
QWidget* ArticleReadingState::buildUI() {
    QVBoxLayout* column = nullptr;
    QWidget* panel = readingPanel(QStringLiteral("articleReadingPanel"), &column);
    column->addWidget(header());
    bodyHolder_ = new QVBoxLayout;
    column->addLayout(bodyHolder_, 1);
    column->addWidget(footer());
    rebuildBody();
    return panel;
}

QWidget* ArticleReadingState::header() {
    QWidget* pill = paperPill(provider_.state().currentContentName());
    QPointer<ArticleReadingState> self(this);
    // With a task the pill only shows a toast saying that a task may not switch passages, and no
    // catalogue is built. The tip controller then has no tip of this page to hide.
    if (args_.taskId) {
        catalogueAnchor_ =
            onCustomClick(pill, [] { toastUtils().show(QStringLiteral("任务不得切换短文")); });
    } else {
        auto* catalogue = new NormalExamChapterToolTips([self] {
            clog(QStringLiteral("on tap"));
            if (self) {
                self->chapterTooltipController_.hideTip();
                self->refreshHeader();
            }
        });
        TipsOptions tip;
        tip.offset = setWidth(6);
        tip.onShow = [] { clog(QStringLiteral("show tooltip")); };
        catalogueAnchor_ = tipsWidget(pill, catalogue, chapterTooltipController_, tip);
    }
    catalogueAnchor_->setObjectName(QStringLiteral("catalogueAnchor"));
    return readingHeader(QStringLiteral("articleReadingHeader"), catalogueAnchor_, action());
}

// Builds the pinyin switch and the settings button with its tip. Neither callback repaints
// anything: each writes to the provider, and the new icon arrives through onStateChanged and
// refreshHeader.
QWidget* ArticleReadingState::action() {
    QPointer<ArticleReadingState> self(this);
    auto* settings = new ArticleReadingSettingToolTips(
        services_.tasks, services_.preferences, int(args_.textType), [self] {
            if (self) {
                self->settingTooltipController_.hideTip();
            }
        });
    TipsOptions tip;
    // The tip's callbacks hold the provider and not this state, so they touch no member and need
    // no guard. Opening the tip sets isExpandedSetting, which makes refreshHeader show the open
    // icon; dismissing it does the reverse.
    ArticleReadingProvider* provider = &provider_;
    tip.onShow = [provider] { provider->setSettingStatus(true); };
    tip.onDismiss = [provider] { provider->setSettingStatus(false); };
    const PinyinAndSettings actions = pinyinAndSettings(
        _getPyImage(),
        [self] {
            if (self) {
                self->_switchShowPy();
            }
        },
        provider_.state().isExpandedSetting ? kSettingOpenIcon : kSettingClosedIcon, settings,
        settingTooltipController_, std::move(tip));
    // The parts are kept so that refreshHeader can change the icons in place. Building the row
    // anew instead would replace the anchor of a settings tip that is still open.
    pinyinSwitch_ = actions.pinyinSwitch;
    pinyinIcon_ = actions.pinyinIcon;
    settingsAction_ = actions.settingsAction;
    settingsIcon_ = actions.settingsIcon;
    return actions.row;
}

QWidget* ArticleReadingState::footer() {
    auto* footer = new QWidget;
    footer->setObjectName(QStringLiteral("articleReadingFooter"));
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(12));
    // The audio bar has a layout of its own, so a new player can take the old one's place without
    // the buttons below being rebuilt.
    audioHolder_ = new QVBoxLayout;
    column->addLayout(audioHolder_);
    rebuildAudioBar();

    QPointer<ArticleReadingState> self(this);
    const FooterButtons shown = footerButtonsFor(args_.learnType);
    auto* buttons = new QWidget;
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(setWidthPx(16));
    buttonRow->addStretch(1);
    if (shown.recording) {
        // The third argument is true where this button stands alone: learn type "2" gives
        // recording without test, hence true, while "1" gives both, hence false.
        recordingButton_ = footerButton(QStringLiteral("朗读录音"), false, !shown.test, [self] {
            if (self) {
                self->openRecording();
            }
        });
        recordingButton_->setObjectName(QStringLiteral("recordingButton"));
        buttonRow->addWidget(recordingButton_);
    }
    if (shown.test) {
        testButton_ = footerButton(QStringLiteral("测试评分"), true, false, [self] {
            if (self) {
                self->openTest();
            }
        });
        testButton_->setObjectName(QStringLiteral("testButton"));
        buttonRow->addWidget(testButton_);
    }
    buttonRow->addStretch(1);

    // The link keeps to the right while the buttons stay centred on the panel.
    auto* bottom = new QWidget;
    auto* grid = new QGridLayout(bottom);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(buttons, 0, 0);
    recordsLink_ = article_reading_desk_top::exitLink(QStringLiteral("测试记录"), [self] {
        if (self) {
            self->openRecords();
        }
    });
    recordsLink_->setObjectName(QStringLiteral("recordsLink"));
    // Both widgets share cell (0, 0) and may overlap. Side by side in one row, the link would take
    // width from the buttons and push them off the centre.
    grid->addWidget(recordsLink_, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(bottom);
    return footer;
}

// Applies a provider change to the smallest part of the screen. If just is400More flips on a
// passage whose player is ready, the playing limit is reset and the header refreshed, while the
// list keeps its scroll position and the player stays.
void ArticleReadingState::onStateChanged(const ArticleReadingModel& previous,
                                         const ArticleReadingModel& next) {
    // Changes can arrive before buildUI has run, when the holders are still null. They are not
    // lost, as the build reads the provider's current state.
    if (!isBuilt() || !watchedChanged(previous, next)) {
        return;
    }
    clog(QStringLiteral("aaa rebuild: ArticleReadingPage is400More ") + flagText(next.is400More));
    // Before the player has reported that it is ready, the limit is left to the fields
    // rebuildAudioBar gives it. Word lists have no limit.
    if (isPassage() && audioInitFinished_) {
        setDuration(next.is400More);
    }
    refreshHeader();
    if (bodyChanged(previous, next)) {
        rebuildBody();
    }
    // A new address needs a new player; a new limit alone goes to the existing one through
    // setDuration.
    if (previous.mp3 != next.mp3) {
        rebuildAudioBar();
    }
}

void ArticleReadingState::refreshHeader() {
    if (catalogueAnchor_) {
        if (auto* name = catalogueAnchor_->findChild<TextView*>(QStringLiteral("paperName"))) {
            // The span is copied and only its text replaced, so the pill's font and colour survive
            // the change of name.
            TextSpan span = name->span();
            span.text = provider_.state().currentContentName();
            name->setSpan(std::move(span));
        }
    }
    if (pinyinIcon_) {
        pinyinIcon_->setSource(_getPyImage());
    }
    if (settingsIcon_) {
        settingsIcon_->setSource(provider_.state().isExpandedSetting ? kSettingOpenIcon
                                                                     : kSettingClosedIcon);
    }
}

// Builds the loading view afresh from the provider's state and puts it in the place of the old
// one. This is also how a changed font or pinyin flag reaches the paragraphs, which take both as
// options when they are created.
void ArticleReadingState::rebuildBody() {
    QPointer<ArticleReadingState> self(this);
    loadStateView_ = readingLoadState(
        provider_.state(),
        [self] {
            if (self) {
                self->loadContent();
            }
        },
        [this] { return passageList(); });
    loadStateView_->setObjectName(QStringLiteral("articleLoadState"));
    replaceIn(bodyHolder_, loadStateView_);
}

// Builds the bordered list of paragraphs and hands its views and scroll area to the provider. It
// runs only for a loaded, non-empty paragraph list, as readingLoadState has checked both.
QWidget* ArticleReadingState::passageList() {
    const ArticleReadingModel& state = provider_.state();
    const bool words = args_.textType == kWordsTextType;
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kPassageBorderColor);
    look.borderWidth = 1;
    auto* frame = new DecoratedBox(look);
    auto* frameLayout = new QVBoxLayout(frame);
    // A margin as wide as the border keeps the scroll view from covering it.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    auto* items = new QWidget;
    auto* column = new QVBoxLayout(items);
    const int inner = words ? 0 : setWidthPx(12);
    column->setContentsMargins(inner, inner, inner, inner);
    column->setSpacing(0);
    // Every paragraph is built at once, so that the provider finds the view of any sentence it
    // scrolls to.
    provider_.clearArticleDarkWidgetKeyList();
    for (const ArticleParagraph& paragraph : *state.paragraph) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.isShowMark = true;
        options.crossAxisCount = kWordsPerRow;
        options.isWordWord = words;
        options.enabledHeavyLight = true;
        options.fontStyleType = getFontStyle();
        options.isShowPy = getShowPy();
        auto* view = new ArticleWidget(std::move(options));
        // The key list was emptied just before the loop, so a view's index in it equals the index
        // of its paragraph.
        provider_.articleDarkWidgetKeyList().append(view);
        column->addWidget(view);
    }
    // Takes up the spare height, so that a short text stays at the top and its paragraphs are not
    // spread out.
    column->addStretch(1);
    auto* list = new KXScrollView(items);
    list->setObjectName(QStringLiteral("passageList"));
    list->setFrameShape(QFrame::NoFrame);
    provider_.setScrollController(list);
    frameLayout->addWidget(list);
    return frame;
}

// Creates a player for the provider's current mp3 and puts it in the holder. It runs once from
// footer, possibly before an address has been loaded, and again whenever the mp3 changes.
void ArticleReadingState::rebuildAudioBar() {
    const ArticleReadingDeskTopPageArgs& args = args_;
    const ArticleReadingModel& state = provider_.state();
    QPointer<ArticleReadingState> self(this);
    ReadingAudioDesktopPlayer::Fields fields;
    fields.url = state.mp3;
    // Only a passage marked is400More gets a limit; otherwise the field keeps its default.
    if (isPassage() && state.is400More) {
        fields.limitedDuration = state.word400Timestamp.count();
    }
    fields.textType = int(args.textType);
    fields.onInitFinished = [self] {
        if (self) {
            self->onAudioInitFinished();
        }
    };
    ArticleAudioDesktopPlayer::Options options;
    options.contentId = args.content.contentId.value_or(QString());
    // A task id marks the player as having a single item, in line with the header, which does not
    // let a task switch passages.
    options.isSingleItem = args.taskId.has_value();
    options.onNextChapter = [self] {
        if (self) {
            self->chapterTooltipController_.hideTip();
        }
    };
    // media_ is passed without a move, because the next rebuild needs it again.
    audioBar_ = new ArticleAudioDesktopPlayer(std::move(fields), std::move(options), &provider_,
                                              nullptr, media_);
    audioBar_->setObjectName(QStringLiteral("articleAudioBar"));
    articleAudioKey().hold(audioBar_.data());
    replaceIn(audioHolder_, audioBar_);
}

// Passes the limit to the player through the provider: with is400More true and a timestamp of
// 90000 ms it sends 90000 ms, with false it sends no value, whatever the timestamp holds.
void ArticleReadingState::setDuration(bool is400More) {
    const std::chrono::milliseconds limit = provider_.state().word400Timestamp;
    clog(QStringLiteral("is400More ") + flagText(is400More) + QStringLiteral(" ,") +
         QString::number(limit.count()));
    provider_.resetDuration(is400More ? std::optional(limit) : std::nullopt);
}

void ArticleReadingState::onAudioInitFinished() {
    clog(QStringLiteral("onInitFinished --- is400More ") + flagText(provider_.state().is400More) +
         QStringLiteral(" ,needPauseAudio ") + flagText(needPauseAudio_));
    // From here on onStateChanged forwards changes of the limit to the player.
    audioInitFinished_ = true;
    // The learner left for another page before the player was ready, so it is paused now. The flag
    // is cleared here and nowhere else, so one exit leads to one such pause.
    if (needPauseAudio_) {
        provider_.pauseAudio();
        needPauseAudio_ = false;
        return;
    }
    // Words and passages keep separate reading speeds, so the speed chosen for one does not carry
    // over to the other.
    const QLatin1String key =
        isPassage() ? PreferenceKeys::speedValue2 : PreferenceKeys::wordsReadingSpeed2;
    provider_.setAudioSpeed(services_.preferences.getDouble(key));
}

// Picks the icon by the flag of the page's own text type. With type 1 and isShowPyWordWord false
// it is the hidden icon, even if isShowPyArticle is true. A type other than 1 and 2 gets the shown
// icon.
QString ArticleReadingState::_getPyImage() const {
    const ArticleReadingModel& state = provider_.state();
    const int64_t textType = args_.textType;
    const bool hidden = (textType == kWordsTextType && !state.isShowPyWordWord) ||
                        (textType == kPassageType && !state.isShowPyArticle);
    return hidden ? kPinyinHiddenIcon : kPinyinShownIcon;
}

// Flips the flag of this page's text type in the provider; other types are left alone. With type 1
// and the flag false, the provider is given true, and the listener then swaps the icon and
// rebuilds the list with pinyin.
void ArticleReadingState::_switchShowPy() {
    const ArticleReadingModel& state = provider_.state();
    const int64_t textType = args_.textType;
    if (textType == kWordsTextType) {
        provider_.toggleShowPyWordWord(!state.isShowPyWordWord);
    } else if (textType == kPassageType) {
        provider_.toggleShowPyArticle(!state.isShowPyArticle);
    }
}

void ArticleReadingState::openRecording() {
    // The pause below concerns a player that is already running; the flag is for one whose
    // initialisation ends after the page was left, which onAudioInitFinished then pauses.
    needPauseAudio_ = true;
    provider_.pauseAudio();
    const ArticleReadingDeskTopPageArgs& args = args_;
    const ArticleReadingModel& state = provider_.state();
    // The passage may have been switched in the catalogue since the page opened, so the title and
    // ids come from the current content and not from the arguments. With no current content an
    // empty entity stands in.
    const NormalExamCourseContentEntity current =
        state.currentContent.value_or(NormalExamCourseContentEntity{});
    ArticleReadingRecordDesktopPageArgs recording;
    recording.paragraph = *state.paragraph;
    recording.testString = state.testString;
    recording.title = current.contentName;
    recording.textType = args.textType;
    recording.taskId = args.taskId;
    recording.courseId = current.courseId;
    recording.contentId = current.contentId;
    // Opened at index 0 and switched to the content with index 3, this gives 3; a content without
    // an index gives the opening 0.
    recording.contentIndex = current.contentIndex.value_or(args.contentIndex);
    recording.learnType = args.learnType;
    ones().to(ArticleReadingRecordDesktopPageBuilder::pageOf(
        std::move(recording), QStringLiteral("ArticleReadingRecordDesktopPage")));
}

void ArticleReadingState::openTest() {
    // Set before the hand-off starts, so a player that becomes ready in the meantime is paused.
    needPauseAudio_ = true;
    const ArticleReadingDeskTopPageArgs& args = args_;
    services_.tasks.start(provider_.goTest(args.textType, args.learnType, args.taskId));
}

// Stops the reading as openRecording does and opens the records of the current passage. The
// content id follows the provider and is empty when no content is current, while the course id and
// learn type are those the page was opened with.
void ArticleReadingState::openRecords() {
    needPauseAudio_ = true;
    provider_.pauseAudio();
    const ArticleReadingDeskTopPageArgs& args = args_;
    const ArticleReadingModel& state = provider_.state();
    NormalExamRecordDesktopPageArgs records;
    records.contentId =
        state.currentContent ? state.currentContent->contentId.value_or(QString()) : QString();
    records.courseId = args.content.courseId;
    records.learnType = args.learnType;
    records.paragraph = *state.paragraph;
    ones().to(NormalExamRecordDesktopPageBuilder::pageOf(
        std::move(records), QStringLiteral("NormalExamRecordDesktopPage")));
}

}  // namespace article_reading_desk_top
