/*
 * Shows a scrolling list of practice words with buttons to the word test and to the test records.
 * The words live in the app-wide reading provider, not in the page: the constructor subscribes to
 * it, initStateAsync prepares it and starts the load, and each state change it reports replaces
 * the word view through rebuildWords. A retry from the load view goes back through loadContent.
 * The destructor unsubscribes and then clears the provider. Loading and the test run as tasks in a
 * TaskSet the page only refers to, so that set must outlive the page.
 */
#include "page/windows/practice/page/pronunciation_table/pronunciation_practice_desk_top_page.h"

#include <utility>

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/windows/practice/normal_exam_record_desktop_page_builder.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_sections.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kSoundPracticeSide = 67;
constexpr int kSoundPracticeWordsPerRow = 10;
// The colour of both the row lines and the list's frame. The leading FF is the alpha, which
// fromRgba keeps, so the lines are opaque.
constexpr QRgb kSoundPracticeLineColor = 0xFFF0F3F5;

QWidget* soundPracticeRowLine() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kSoundPracticeLineColor);
    auto* line = new DecoratedBox(look);
    line->setFixedHeight(1);
    return line;
}

}  // namespace

PronunciationPracticeDeskTopPage::PronunciationPracticeDeskTopPage(Arguments arguments,
                                                                   TaskSet& tasks, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      tasks_(tasks),
      arguments_(std::move(arguments)),
      provider_(globalProvider().readNotifier(articleReadingProvider)) {
    // The callback is held by a provider that lives longer than the page, so it goes through a
    // guarded pointer that turns null once the page is destroyed.
    QPointer<PronunciationPracticeDeskTopPage> self(this);
    listener_ = provider_.addListener(
        [self](const ArticleReadingModel& previous, const ArticleReadingModel& next) {
            if (self) {
                self->onStateChanged(previous, next);
            }
        });
}

PronunciationPracticeDeskTopPage::~PronunciationPracticeDeskTopPage() {
    // Unsubscribing comes first: a change reported by clear() would otherwise reach onStateChanged
    // and rebuild widgets in a page that is already being torn down.
    provider_.removeListener(listener_);
    provider_.clear();
}

void PronunciationPracticeDeskTopPage::initStateAsync() {
    // The chapter, section and text type are set before any load starts, and also when there is no
    // content, in which case the page stops after the log line and loads nothing.
    provider_.initData(arguments_.chapterIndex, arguments_.sectionIndex, arguments_.textType);
    if (!arguments_.content) {
        clog(QStringLiteral("[PronunciationPractice] Warning: content is null"));
        return;
    }
    loadContent();
}

void PronunciationPracticeDeskTopPage::loadContent() {
    // The retry callback enters here without passing the check in initStateAsync, so the content
    // is tested again before it is dereferenced.
    if (arguments_.content) {
        tasks_.start(provider_.loadContent(*arguments_.content, arguments_.fileUrlPath2, false,
                                           arguments_.sortByTextLength));
    }
}

QWidget* PronunciationPracticeDeskTopPage::buildUI() {
    BoxDecoration look;
    look.color = Qt::white;
    auto* page = new DecoratedBox(look);
    auto* column = new QVBoxLayout(page);
    const int side = setWidthPx(kSoundPracticeSide);
    column->setContentsMargins(side, setWidthPx(20), side, setWidthPx(24));
    column->setSpacing(setWidthPx(16));
    column->addWidget(_buildHeader());
    auto* words = new QWidget;
    // The holder has to exist before the rebuildWords call below, which returns without building
    // anything while it is null.
    wordsHolder_ = new QVBoxLayout(words);
    wordsHolder_->setContentsMargins(0, 0, 0, 0);
    // Only this row has a stretch factor, so the word list takes the spare height while the header
    // and the buttons keep their own.
    column->addWidget(words, 1);
    column->addWidget(_buildButtons());
    rebuildWords();
    return page;
}

QWidget* PronunciationPracticeDeskTopPage::_buildHeader() {
    return CustomText::styled(QStringLiteral("课程内容"), font_config::kBoldWeight, 18,
                              KXTheme::kBaseTextColor);
}

QWidget* PronunciationPracticeDeskTopPage::_buildButtons() {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(12));
    QPointer<PronunciationPracticeDeskTopPage> self(this);
    testButton_ =
        article_reading_desk_top::footerButton(QStringLiteral("试题测验"), true, true, [self] {
            if (self) {
                self->startTest();
            }
        });
    column->addWidget(testButton_, 0, Qt::AlignHCenter);
    recordsLink_ = article_reading_desk_top::exitLink(QStringLiteral("测试记录"), [self] {
        if (self) {
            self->openRecords();
        }
    });
    column->addWidget(recordsLink_, 0, Qt::AlignHCenter);
    return box;
}

void PronunciationPracticeDeskTopPage::onStateChanged(const ArticleReadingModel&,
                                                      const ArticleReadingModel&) {
    // Both models are ignored and the whole view is rebuilt, whatever changed. The list gets a new
    // scroll view each time, so its scroll position is not carried over.
    rebuildWords();
}

void PronunciationPracticeDeskTopPage::rebuildWords() {
    // The listener is registered in the constructor, so a state change can arrive before buildUI
    // has made the holder. Nothing is lost by returning, since buildUI calls this method itself.
    if (!wordsHolder_) {
        return;
    }
    QPointer<PronunciationPracticeDeskTopPage> self(this);
    // The old view leaves before its successor is added to the same holder. It may be the very
    // view whose retry button led here, by way of loadContent and the listener.
    retireView(loadState_);
    loadState_ = article_reading_desk_top::readingLoadState(
        provider_.state(),
        [self] {
            if (self) {
                self->loadContent();
            }
        },
        [this] { return buildWordList(); });
    wordsHolder_->addWidget(loadState_);
}

QWidget* PronunciationPracticeDeskTopPage::buildWordList() {
    // Requires loaded paragraphs, as the loop dereferences state.paragraph without a test. That is
    // why the method is handed to readingLoadState as a callback instead of being called directly.
    const ArticleReadingModel& state = provider_.state();
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kSoundPracticeLineColor);
    look.borderWidth = 1;
    auto* frame = new DecoratedBox(look);
    auto* frameLayout = new QVBoxLayout(frame);
    // One pixel on each side matches the border width, so the scroll view does not cover the
    // frame's line.
    frameLayout->setContentsMargins(1, 1, 1, 1);
    auto* rows = new QWidget;
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const ArticleParagraph& paragraph : *state.paragraph) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.crossAxisCount = kSoundPracticeWordsPerRow;
        options.isShowPy = getShowPy();
        options.isShowMark = true;
        options.fontStyleType = state.fontStyleTypeWordWord;
        options.isWordWord = true;
        options.follow = false;
        column->addWidget(new ArticleWidget(std::move(options)));
        // A line follows every paragraph, the last one included: three paragraphs give three word
        // widgets and three lines.
        column->addWidget(soundPracticeRowLine());
    }
    // Takes up leftover height, so a short list stays at the top instead of spreading its rows
    // apart.
    column->addStretch(1);
    auto* list = new KXScrollView(rows);
    list->setFrameShape(QFrame::NoFrame);
    frameLayout->addWidget(list);
    return frame;
}

bool PronunciationPracticeDeskTopPage::getShowPy() const {
    return provider_.state().isShowPyWordWord;
}

void PronunciationPracticeDeskTopPage::startTest() {
    // The provider is shared and outlasts a page change, so playback is paused before moving on to
    // the test.
    provider_.pauseAudio();
    tasks_.start(provider_.goTest(arguments_.textType));
}

void PronunciationPracticeDeskTopPage::openRecords() {
    provider_.pauseAudio();
    NormalExamRecordDesktopPageArgs records;
    // Missing content and content without an id both end up as an empty string, so the records
    // page cannot tell the two apart.
    records.contentId =
        arguments_.content ? arguments_.content->contentId.value_or(QString()) : QString();
    ones().to(NormalExamRecordDesktopPageBuilder::pageOf(
        std::move(records), QStringLiteral("NormalExamRecordDesktopPage")));
}

DesktopLoadStateView* PronunciationPracticeDeskTopPage::loadState() const {
    return loadState_;
}

QList<ArticleWidget*> PronunciationPracticeDeskTopPage::articleWidgets() const {
    // Searches the current load view at any depth. The result is empty before the first build and
    // whenever that view holds no word list.
    return loadState_ ? loadState_->findChildren<ArticleWidget*>() : QList<ArticleWidget*>();
}
