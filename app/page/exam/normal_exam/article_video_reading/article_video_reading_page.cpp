/*
 * Builds the video study page of one article: a top bar and a scrolling list of paragraphs, both
 * handed to a draggable panel that becomes the page's body. The shared reading state drives it.
 * The constructor subscribes a listener, initStateAsync puts the state into video mode and starts
 * the load, and later changes rebuild the article list, the bar's content or both. The listener
 * does nothing until the page is built, because the list and the bar come from buildUI. The bar's
 * three buttons act through one gate that drops taps while a follow reading is under way.
 */
#include "page/exam/normal_exam/article_video_reading/article_video_reading_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/layout_widgets.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_text_options.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "service/online_args/online_param_provider.h"
#include "utils/clog.h"
#include "widget/bottom_sheet/top_article_reading_sheet.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Text type handed to the text reading page, whatever text type this page was opened with.
constexpr int64_t kAvrPassageTextType = 2;
constexpr QRgb kAvrSettingBarColor = 0xFF151D21;
constexpr qreal kAvrBarHeight = 50;
constexpr qreal kAvrIconSize = 24;

const QString kAvrTextModeIcon =
    QStringLiteral("assets/image/normal_exam/video_article/hearcourse_ic_studymode_text.png");
const QString kAvrSettingIconOpen =
    QStringLiteral("assets/image/normal_exam/setting/actionbar_ic_hearset_blue_n.png");
const QString kAvrSettingIconClosed =
    QStringLiteral("assets/image/normal_exam/video_article/actionbar_ic_hearset_n.png");

}  // namespace

// `services` is kept by reference and must outlive the page. The evaluation switch is copied here
// once, so a later change of the online parameters does not reach a page that is already open.
ArticleVideoReadingPage::ArticleVideoReadingPage(ArticleVideoReadingPageArgs args,
                                                 const NormalExamServices& services,
                                                 MediaEnvironment media, QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      media_(std::move(media)),
      reading_(globalProvider().readNotifier(articleReadingProvider)),
      openArticlePracticeEvaluate_(
          globalProvider().read(onlineParamProvider).open_article_practice_evaluate) {
    listener_ = reading_.addListener(
        [this](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            onStateChanged(previous, next);
        });
}

ArticleVideoReadingPage::~ArticleVideoReadingPage() {
    // The listener captures `this`, and the reading state is shared beyond the page; without the
    // removal its next change would call into a destroyed page.
    reading_.removeListener(listener_);
    reading_.disposeGlobKey(this);
}

void ArticleVideoReadingPage::initStateAsync() {
    // Mode and place come before the load, so the state already holds video mode and this page's
    // chapter, section and text type when the loading task starts.
    reading_.setCurrentStudyMode(ArticleStudyMode::videoMode);
    reading_.initData(args_.chapterIndex, args_.sectionIndex, args_.textType);
    services_.tasks.start(reading_.loadContent(args_.content, args_.fileUrlPath2, true));
}

QWidget* ArticleVideoReadingPage::buildUI() {
    auto* items = new QWidget;
    listColumn_ = new QVBoxLayout(items);
    listColumn_->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    listColumn_->setSpacing(0);
    list_ = new KXScrollView(items);
    list_->setObjectName(QStringLiteral("articleList"));
    list_->viewport()->setAutoFillBackground(false);
    reading_.setScrollController(list_);
    // Filled directly from the current state: the listener skipped the changes made before the
    // page was built, so content that has already arrived would otherwise not appear.
    buildArticleContent();

    auto* bar = new DecoratedBox;
    // The bar reaches up behind the status bar, and the row's top margin keeps the buttons below
    // it. With a status bar of 24 and a scale of 1 the bar is 74 high and its content gets the
    // lower 50.
    bar->setFixedHeight(qRound(statusBarHeight() + setWidth(kAvrBarHeight)));
    topBar_ = bar;
    topBar_->setObjectName(QStringLiteral("topBar"));
    topBarRow_ = new QHBoxLayout(topBar_);
    topBarRow_->setContentsMargins(0, qRound(statusBarHeight()), setWidthPx(10), 0);
    rebuildAppBar();

    // The panel is the only widget returned, so the list and the bar reach the screen through it.
    panel_ = new ArticleVideoDraggablePanelWidget(services_.tasks, services_.preferences, list_,
                                                  topBar_, nullptr, media_);
    return panel_;
}

int ArticleVideoReadingPage::listItemCount() const {
    return layoutWidgetCount(listColumn_);
}

void ArticleVideoReadingPage::onStateChanged(const ArticleReadingModel& previous,
                                             const ArticleReadingModel& next) {
    // Before the build there is no list column and no bar to update; buildUI reads the state
    // itself, so an early change is not lost.
    if (!isBuilt()) {
        return;
    }
    // The two tests are independent: one change can replace the list, the bar's content, both or
    // neither.
    if (previous.paragraph != next.paragraph || article_video_text::changed(previous, next)) {
        buildArticleContent();
    }
    if (previous.isExpandedSetting != next.isExpandedSetting ||
        previous.followReadingState != next.followReadingState ||
        previous.currentContentName() != next.currentContentName()) {
        rebuildAppBar();
    }
}

void ArticleVideoReadingPage::buildArticleContent() {
    clog(QStringLiteral("article video reading page _buildArticleContent"));
    clearLayoutLater(listColumn_);
    const ArticleReadingModel& state = reading_.state();
    // Emptied together with the layout. Otherwise the views of the last build would stay in front
    // and entry 0 would no longer be the first paragraph; the loop appends to this list and to the
    // column in the same order.
    reading_.clearArticleDarkWidgetKeyList();
    for (const ArticleParagraph& paragraph : *state.paragraph) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.isWordWord = false;
        options.isShowMark = true;
        options.enabledHeavyLight = true;
        options.isInVideo = true;
        // Pinyin and font follow the text type the page was opened with, whereas the sentence card
        // takes the type from the reading state.
        options.isShowPy = article_video_text::showPy(state, args_.textType);
        options.fontStyleType = article_video_text::fontStyle(state, args_.textType);
        auto* view = new ArticleWidget(std::move(options));
        reading_.articleDarkWidgetKeyList().append(view);
        listColumn_->addWidget(view);
    }
    // Takes up the spare height, so that a short article stays at the top instead of being spread
    // over the list.
    listColumn_->addStretch(1);
}

void ArticleVideoReadingPage::rebuildAppBar() {
    if (!topBar_) {
        return;
    }
    const ArticleReadingModel& state = reading_.state();
    BoxDecoration look;
    look.color =
        state.isExpandedSetting ? QColor::fromRgba(kAvrSettingBarColor) : QColor(Qt::transparent);
    // The pointer is declared as a plain widget, but buildUI stores only a DecoratedBox in it, and
    // the cast relies on that.
    static_cast<DecoratedBox*>(topBar_.data())->setDecoration(look);
    // Later: the tap that changed the state may still be running in the old row.
    if (topBarContent_) {
        // Hidden at once, because until the deferred deletion runs the old row would be seen
        // beside the new one in the same layout.
        topBarContent_->hide();
        topBarContent_->deleteLater();
    }
    topBarContent_ = new QWidget;
    auto* row = new QHBoxLayout(topBarContent_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(8));

    // The buttons keep these callbacks, so they hold a guarded pointer that turns null when the
    // page is destroyed.
    QPointer<ArticleVideoReadingPage> self(this);
    backButton_ = backWidget(true, false, [self] {
        if (self) {
            self->whenNotFollowing(&ArticleVideoReadingPage::handleBackAction);
        }
    });
    backButton_->setObjectName(QStringLiteral("backButton"));
    row->addWidget(backButton_);
    CustomText::Options titleLook;
    titleLook.color = Qt::white;
    // Stretch 1 gives the title the width the other items leave, which pushes the text mode switch
    // and the settings button to the right edge.
    row->addWidget(new CustomText(state.currentContentName(),
                                  font_config::textStyle(font_config::kBoldWeight, 16), titleLook),
                   1);
    textModeButton_ = buildTextModeSwitch();
    row->addWidget(textModeButton_);

    auto* face = new QWidget;
    // The tap area is larger than the picture: 44 units square around a 24-unit icon leaves 10 on
    // each side.
    face->setFixedSize(setWidthPx(44), setWidthPx(44));
    auto* faceLayout = new QVBoxLayout(face);
    faceLayout->setContentsMargins(0, 0, 0, 0);
    faceLayout->addWidget(
        new ImageItem(state.isExpandedSetting ? kAvrSettingIconOpen : kAvrSettingIconClosed,
                      setWidth(kAvrIconSize), setWidth(kAvrIconSize)),
        0, Qt::AlignCenter);
    settingsButton_ = onCustomClick(face, [self] {
        if (self) {
            self->whenNotFollowing(&ArticleVideoReadingPage::openSettings);
        }
    });
    settingsButton_->setObjectName(QStringLiteral("settingsButton"));
    row->addWidget(settingsButton_);
    topBarRow_->addWidget(topBarContent_);
}

QWidget* ArticleVideoReadingPage::buildTextModeSwitch() {
    BoxDecoration outline;
    outline.borderColor = Qt::white;
    outline.borderWidth = 1;
    // Half of the chip's height of 28, which makes the ends round; the click area below uses the
    // same radius so that it matches the outline.
    outline.borderRadius = BorderRadius::circular(setWidth(14));
    auto* chip = new DecoratedBox(outline);
    chip->setFixedHeight(setWidthPx(28));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(setWidthPx(10), 0, setWidthPx(10), 0);
    row->setSpacing(setWidthPx(4));
    row->addWidget(new ImageItem(kAvrTextModeIcon, setWidth(16), setWidth(16)));
    row->addWidget(
        CustomText::styled(QStringLiteral("文字听音"), font_config::kNormalWeight, 13, 0xFFFFFFFF));
    QPointer<ArticleVideoReadingPage> self(this);
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(14);
    QWidget* button = onCustomClick(
        chip,
        [self] {
            if (self) {
                self->whenNotFollowing(&ArticleVideoReadingPage::toTextReading);
            }
        },
        rounded);
    button->setObjectName(QStringLiteral("textModeButton"));
    return button;
}

void ArticleVideoReadingPage::whenNotFollowing(void (ArticleVideoReadingPage::*action)()) {
    // The state is read at the moment of the tap. Each state but `none` blocks the action,
    // followDone included, so after a scored sentence the bar's buttons stay without effect until
    // the state is back at `none`.
    if (reading_.state().followReadingState == FollowReadingState::none) {
        (this->*action)();
    }
}

void ArticleVideoReadingPage::toTextReading() {
    const ArticleReadingModel& state = reading_.state();
    // The reading state's place: a later content of the course may be shown by now.
    reading_.toTextReadingPage(state.chapterIndex, state.currentContent.value_or(args_.content),
                               args_.fileUrlPath2, state.sectionIndex, kAvrPassageTextType);
}

void ArticleVideoReadingPage::openSettings() {
    TopArticleReadingSheet::show(services_.tasks, services_.preferences, this, true);
}

void ArticleVideoReadingPage::onBack() {
    // The course id is read at the moment of leaving, while the evaluation switch is the value
    // copied in the constructor.
    ArticleVideoBottomReviewSheet::leaveOfferingReview(this, services_.preferences,
                                                       openArticlePracticeEvaluate_,
                                                       reading_.state().currentCourseId());
}
