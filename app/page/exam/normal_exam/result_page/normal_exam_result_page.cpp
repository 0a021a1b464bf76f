/*
 * Draws the report of one scored paper: a header with score and grade, a box with the marked text
 * and the recording, and a bottom bar. The constructor fixes what stays the same while the page is
 * open, namely the paper, any marks handed in with the test subject and the drawn percentage, and
 * registers watch with the shared result provider. initStateAsync starts load, which has the
 * provider fetch the rest; what arrives comes back through watch, which rebuilds the whole content
 * from the provider's state. Marks handed in take precedence over loaded ones. On leaving, the
 * page stops listening and then resets the provider.
 */
#include "page/exam/normal_exam/result_page/normal_exam_result_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/size_config.h"
#include "config/size_extension.h"
#include "constant/exam_constants.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/extension/pad_image.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "new/utils/user_util.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "service/online_args/online_param_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/path_guard.h"
#include "utils/score_result/score_utils.h"
#include "utils/test/test_utils.h"
#include "widget/audio_player/machine_result_audio_player.h"
#include "widget/result_bottom_parts.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"
#include "widget/web_view/web_view_utils.h"

namespace mrt = machine_result_text;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kReportTeal = 0xFF2BC5D6;
constexpr QRgb kReportTealLight = 0xFF7FDCE6;
constexpr QRgb kReportBoxBorder = 0xFFE8ECEF;
constexpr qreal kBottomBarRoom = 60;

// Has to equal the route name the record page is opened under: testAgain looks for it among the
// navigator's routes to decide whether one more page must be left.
const QString kRecordPageName = QStringLiteral("NormalExamRecordPage");
// Stands in when examLevelBadge has no picture for the grade.
const QString kFallbackBadge =
    QStringLiteral("assets/image/machine_exam/result/examgrade_img_3yi.png");
const QString kTestAgainPicture =
    QStringLiteral("assets/image/machine_exam/result/score_ic_testagain.png");

mrt::Look reportWeight(int weight) {
    mrt::Look look;
    look.weight = weight;
    return look;
}

QString reportFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Tablet-class windows (the desktop window at its start size among them), foldables, phones.
qreal reportHeaderHeight() {
    // The pad test comes first, so a foldable that also counts as a pad gets 320 and not 360. The
    // numbers are unscaled; _buildHeader passes them through setWidthPx.
    SizeConfig& screen = SizeConfig::instance();
    if (screen.isPad()) {
        return 320;
    }
    return screen.screenFoldPhone() ? 360 : 290;
}

QWidget* reportPill(const QString& text) {
    const qreal height = setWidth(24);
    BoxDecoration look;
    look.color = QColor(255, 255, 255, 56);
    // Half the height as radius makes the two ends full half circles: a pill 24 high gets a radius
    // of 12.
    look.borderRadius = BorderRadius::circular(height / 2);
    auto* pill = new DecoratedBox(look);
    pill->setFixedHeight(qRound(height));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(setWidthPx(12), 0, setWidthPx(12), 0);
    row->addWidget(mrt::text(text, 12, Qt::white), 0, Qt::AlignCenter);
    return pill;
}

QWidget* reportRule() {
    BoxDecoration line;
    line.color = QColor::fromRgba(kReportBoxBorder);
    auto* rule = new DecoratedBox(line);
    // Not scaled like the sizes around it, so the line stays one pixel thin at any screen scale.
    rule->setFixedHeight(1);
    return rule;
}

bool onlineRecordingSwitch() {
    // A switch that was not delivered counts as off. It is read anew at each call, so a changed
    // value takes effect when the page is next rebuilt.
    return globalProvider().read(onlineParamProvider).KT_test_online.value_or(false);
}

}  // namespace

NormalExamResultPage::NormalExamResultPage(NormalExamResultPageArgs args,
                                           const NormalExamServices& services,
                                           const RandomSource& chance, MediaEnvironment environment,
                                           QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      environment_(std::move(environment)),
      provider_(globalProvider().readNotifier(normalExamResultProvider)) {
    setObjectName(QStringLiteral("NormalExamResultPage"));
    // The rest of the page dereferences both pointers without asking, so missing ones are replaced
    // by default objects before anything reads them.
    if (!args_.aiPaper) {
        args_.aiPaper = std::make_shared<AiPaper>();
    }
    if (!args_.testSubject) {
        args_.testSubject = std::make_shared<TestSubject>();
    }
    // If this list is not empty, the page keeps to it: shownMarks prefers it and watch then
    // ignores changes of the provider's marks.
    itemMarks_ = args_.testSubject->dyeWordPins;
    // An empty type or subIndex equals no number, so such a paper keeps its marks as they came.
    // The split is done here once, because each rebuild uses the stored list again.
    if (args_.aiPaper->type == 3 && args_.aiPaper->subIndex == 2 && !itemMarks_.empty()) {
        itemMarks_ = services_.training.splitMarks(itemMarks_, true);
    }
    // Drawn once: a figure that changed at every rebuild would read as noise.
    defeatNum_ = TestUtils::defeatNum(args_.aiPaper->score, chance);
    // The provider outlives the page, so its listener must not rely on a bare this.
    QPointer<NormalExamResultPage> self(this);
    listener_ = provider_.addListener(
        [self](const NormalExamResultModel& previous, const NormalExamResultModel& next) {
            if (self) {
                self->watch(previous, next);
            }
        });
}

NormalExamResultPage::~NormalExamResultPage() {
    // The listener is removed before the shared result is emptied. Without the reset, the next
    // result page would make its first build from this paper's marks and comment.
    provider_.removeListener(listener_);
    provider_.reset();
}

void NormalExamResultPage::initStateAsync() {
    // The page doesn't wait for the load, so the task set has to own the coroutine.
    services_.tasks.start(load());
}

QCoro::Task<void> NormalExamResultPage::load() {
    // The page may be closed during the wait below. The members are reached through this, so self
    // has to be tested after the co_await and before any of them is touched.
    QPointer<NormalExamResultPage> self(this);
    // initData takes the paper by value, so the provider works on its own copy even if the page
    // and its arguments go meanwhile. Nothing is rebuilt after the wait, since new marks reach the
    // page through watch.
    auto pending = provider_.initData(*args_.aiPaper);
    co_await std::move(pending);
    if (!self) {
        co_return;
    }
    clog(QStringLiteral("initStateAsync type ") + QString::number(args_.aiPaper->type.value_or(0)) +
         QStringLiteral(" ,paragraphs is null ") +
         reportFlag(!args_.testSubject->paragraphs.has_value()) + QStringLiteral(" ,dyeWordPins ") +
         QString::number(args_.testSubject->dyeWordPins.size()));
}

void NormalExamResultPage::watch(const NormalExamResultModel& previous,
                                 const NormalExamResultModel& next) {
    // Loaded marks matter only while the page has none of its own; otherwise a rebuild would draw
    // the same text again.
    const bool marks = itemMarks_.empty() && previous.dyeWordPins != next.dyeWordPins;
    // Speed, review, completeness and the sub-scores are left out because the page doesn't show
    // them. The comment is compared by its presence alone: that decides the button's label, and
    // openComment reads the content when tapped.
    if (marks || previous.triggerRefresh != next.triggerRefresh ||
        previous.hasWrongWord != next.hasWrongWord ||
        previous.hasTaskComment != next.hasTaskComment ||
        previous.taskComment.has_value() != next.taskComment.has_value()) {
        rebuild();
    }
}

QWidget* NormalExamResultPage::buildUI() {
    auto* holder = new QWidget;
    // Has to be set before rebuild is called, which returns at once without it.
    root_ = new QVBoxLayout(holder);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    rebuild();
    return holder;
}

// Returns a reference to the page's own list or into the provider's state, so a caller that keeps
// the marks beyond the next state change needs a copy.
const DyeWordPinList& NormalExamResultPage::shownMarks() const {
    return itemMarks_.empty() ? provider_.state().dyeWordPins : itemMarks_;
}

void NormalExamResultPage::rebuild() {
    if (!root_) {
        return;
    }
    // Read before the old content is retired, so that a rebuild caused by a late comment or
    // wrong-word record doesn't throw the reader back to the top. The first build has no view yet
    // and starts at 0.
    const int offset = scrollView_ ? scrollView_->verticalScrollBar()->value() : 0;
    retireView(content_);
    const DyeWordPinList& marks = shownMarks();
    const AiPaper& paper = *args_.aiPaper;
    clog(QStringLiteral("normal exam result build words score ") +
         dart::doubleToString(paper.score));
    clog(QStringLiteral("normal exam result build words length ") + QString::number(marks.size()));
    clog(QStringLiteral("normal exam result build aiPaper subIndex ") +
         (paper.subIndex ? QString::number(*paper.subIndex) : QStringLiteral("null")));

    auto* scrolled = new QWidget;
    scrolled->setObjectName(QStringLiteral("normalExamResultContent"));
    scrolled->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget; a rule without it would pass the white background on to
    // the children as well.
    scrolled->setStyleSheet(QStringLiteral("#normalExamResultContent { background: white; }"));
    auto* column = new QVBoxLayout(scrolled);
    column->setContentsMargins(0, 0, 0, setWidthPx(kBottomBarRoom));
    column->setSpacing(0);
    column->addWidget(_buildHeader());
    // _buildResultBox reads subIndex without a check, so this test is its precondition. A paper
    // without a part shows just the header and the bottom bar.
    resultBox_ = paper.subIndex ? _buildResultBox(marks) : nullptr;
    if (resultBox_) {
        column->addWidget(resultBox_);
    }
    column->addStretch(1);
    scrollView_ = new KXScrollView(scrolled);

    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->addWidget(scrollView_);
    BottomWidgetOptions barLook;
    barLook.isShowTopBorder = true;
    bottomBar_ = bottomWidget(normalButton(provider_.state()), page, barLook);
    content_ = page;
    root_->addWidget(content_);
    // A new child of an already visible parent starts hidden, and a hidden widget takes no part in
    // the layout that is activated next.
    content_->show();
    // Lays the page out now and not at the next pass of the event loop. setValue clamps to the
    // bar's current range, so before the layout an offset of 300 could be cut down to the top.
    root_->activate();
    scrollView_->verticalScrollBar()->setValue(offset);
}

QWidget* NormalExamResultPage::_buildHeader() {
    // The header takes its figures from the paper the page was opened with and not from the
    // provider, so it shows the same score and grade after each rebuild, even while the provider
    // is still loading.
    const double score = args_.aiPaper->score;
    scoreText_ = dart::doubleToString(score);
    gradeText_ = ScoreUtils::getRatingByScore(score);

    BoxDecoration ground;
    ground.gradient = LinearGradient{
        {0, 0}, {0, 1}, {QColor::fromRgba(kReportTeal), QColor::fromRgba(kReportTealLight)}};
    auto* header = new DecoratedBox(ground);
    header->setObjectName(QStringLiteral("normalExamResultHeader"));
    header->setFixedHeight(setWidthPx(reportHeaderHeight()));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(setWidthPx(12), setWidthPx(10), setWidthPx(20), setWidthPx(20));
    column->setSpacing(0);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    QWidget* close = backWidget(true, true);
    close->setObjectName(QStringLiteral("closeButton"));
    top->addWidget(close, 0, Qt::AlignVCenter);
    top->addStretch(1);
    top->addWidget(mrt::text(QStringLiteral("测试报告"), 16, Qt::white, reportWeight(600)), 0,
                   Qt::AlignVCenter);
    top->addStretch(1);
    // Balances the close button, so that the title stays centred.
    top->addSpacing(close->sizeHint().width());
    column->addLayout(top);
    column->addStretch(1);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(setWidthPx(8), 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(6));
    auto* score36 = mrt::text(scoreText_, 36, Qt::white, reportWeight(700));
    score36->setObjectName(QStringLiteral("reportScore"));
    texts->addWidget(score36, 0, Qt::AlignLeft);
    auto* beaten = mrt::text(
        QStringLiteral("击败了") + QString::number(defeatNum_) + QStringLiteral("%的普友"), 16,
        Qt::white);
    beaten->setObjectName(QStringLiteral("reportDefeat"));
    texts->addWidget(beaten, 0, Qt::AlignLeft);
    texts->addWidget(reportPill(QStringLiteral("建议您咨询老师提升方法")), 0, Qt::AlignLeft);
    body->addLayout(texts, 1);
    badge_ = new ImageItem(examLevelBadge(gradeText_).value_or(kFallbackBadge), setWidth(120),
                           setWidth(120));
    body->addWidget(badge_, 0, Qt::AlignVCenter);
    column->addLayout(body);
    column->addStretch(1);
    header_ = header;
    return header;
}

QWidget* NormalExamResultPage::_buildResultBox(const DyeWordPinList& marks) {
    const AiPaper& paper = *args_.aiPaper;
    // Relies on rebuild having found a subIndex; an empty one must not get here.
    const int64_t part = *paper.subIndex;
    BoxDecoration border;
    border.color = Qt::white;
    border.borderColor = QColor::fromRgba(kReportBoxBorder);
    border.borderWidth = setWidth(1);
    border.borderRadius = BorderRadius::circular(setWidth(8));
    auto* box = new DecoratedBox(border);
    box->setObjectName(QStringLiteral("normalExamResultBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(setWidthPx(12), setWidthPx(12), setWidthPx(12), setWidthPx(12));
    column->setSpacing(setWidthPx(12));
    textView_ = nullptr;
    // Text needs a part from 0 to 2 and at least one mark. While the marks are loading, part 1
    // gets a box with the recording alone; their arrival makes watch rebuild, and the text joins
    // it.
    if (part >= 0 && part <= 2 && !marks.empty()) {
        // A copy for the callback below, because the reference may point into the provider's
        // state, which can change before the callback runs.
        const DyeWordPinList shown = marks;
        QPointer<NormalExamResultPage> self(this);
        textView_ = FrameSeparateExtension::frameSeparate([self, part, shown]() -> QWidget* {
            // The caller expects a widget in either case, so a blank one is returned when the page
            // has gone.
            return self ? self->wordWidget(part, shown) : new QWidget;
        });
        column->addWidget(textView_);
        // Parts the text from the recording; a box of the recording alone needs none.
        column->addWidget(reportRule());
    }
    // The address is put together without separators: a urlPath of "base/" and a name line of "a"
    // give "base/a.mp3". Without a urlPath only the name and its ending remain.
    const QString online =
        paper.urlPath.value_or(QString()) + paper.getSubAuNameLine(part) + QStringLiteral(".mp3");
    audioPlayer_ = new MachineResultAudioPlayer(localAudioPath(), online, nullptr, environment_);
    column->addWidget(audioPlayer_);

    // The box's own margins lie inside its border, so the distance to the page's edges needs this
    // outer widget. It is what the caller places and keeps as resultBox_.
    auto* margin = new QWidget;
    auto* around = new QVBoxLayout(margin);
    around->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(16), 0);
    around->addWidget(box);
    return margin;
}

QString NormalExamResultPage::localAudioPath() const {
    const QString& id = args_.aiPaper->id;
    // An id that is no file name names no local recording; the player takes the online one.
    if (!onlineRecordingSwitch()) {
        // With the switch off, the path is whatever recordingPath finds for the id, and an empty
        // text when it gives none.
        return FileUtils::recordingPath(id).value_or(QString());
    }
    // With the switch on, the path is built here, after the id has passed the check: "p1" gives
    // the root path followed by "p1.mp3". No separator is added, so the root path has to end with
    // one.
    return PathGuard::isSafeComponent(id) ? FileUtils::localRootPath() + id + QStringLiteral(".mp3")
                                          : QString();
}

QWidget* NormalExamResultPage::wordWidget(int64_t part, const DyeWordPinList& marks) {
    // Paragraphs that came with the test subject win over those derived from the marks. A list
    // that is present but empty counts as given, and no text is drawn for it.
    const ArticleParagraphs paragraphs =
        args_.testSubject->paragraphs.value_or(AiPaperUtils::dyeWordPinConvertToParagraphs(marks));
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(8));
    const ArticleReadingModel& reading = globalProvider().read(articleReadingProvider);
    for (const ArticleParagraph& paragraph : paragraphs) {
        ArticleWidget::Options options;
        options.lineContentEntity = paragraph;
        options.follow = false;
        options.enableDyePin = true;
        // _buildResultBox lets parts 0 to 2 through, so this branch is part 2, shown as running
        // text with the new pinyin. Parts 0 and 1 are shown word by word, where a tap can open the
        // word sheet.
        if (part > 1) {
            options.myAudioUrl = FileUtils::recordingPath(args_.aiPaper->id);
            options.isWordWord = false;
            options.isShowNewPinyin = true;
        } else {
            // Without a current content in the reading state the sheet gets no title.
            options.bottomSheetTitle =
                reading.currentContent ? reading.currentContent->contentName : std::nullopt;
            options.myAudioUrl = provider_.getMyAudioUrl();
            // Each paragraph's widget gets the marks of the whole text and not just those of its
            // own paragraph.
            options.wordPins = marks;
            options.isWordWord = true;
            options.enableClickShowWordSheet = true;
            // A borrowed pointer: the controls' services have to outlive the text widgets.
            options.terms = &services_.controls.terms;
        }
        column->addWidget(new ArticleWidget(std::move(options)));
    }
    return holder;
}

QList<ArticleWidget*> NormalExamResultPage::articleWidgets() const {
    // The widgets are made inside the callback and not stored by the page, so they are searched
    // for below the text view. A box without text gives an empty list.
    return textView_ ? textView_->findChildren<ArticleWidget*>() : QList<ArticleWidget*>();
}

bool NormalExamResultPage::hasComment(const NormalExamResultModel& model) {
    // Both are needed: openComment dereferences the comment on the strength of this test, and the
    // flag alone doesn't prove that there is one.
    return model.hasTaskComment && model.taskComment.has_value();
}

QWidget* NormalExamResultPage::normalButton(const NormalExamResultModel& model) {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(setWidthPx(16), setWidthPx(8), setWidthPx(16), setWidthPx(8));
    row->setSpacing(0);
    QPointer<NormalExamResultPage> self(this);
    testAgainButton_ = nullptr;
    // Both conditions must hold to withhold the button. A user with duxueUserOrg 0 keeps it even
    // for a task, and so does a user with 1 who didn't come from a task.
    if (UserUtil::user().duxueUserOrg >= 1 && args_.byTask) {
        row->addSpacing(setWidthPx(16));
    } else {
        testAgainButton_ = onCustomClick(
            result_bottom_parts::testAgainIcon(PadImage::cvtImgByDvcType(kTestAgainPicture)),
            [self] {
                if (self) {
                    self->testAgain();
                }
            });
        testAgainButton_->setFixedWidth(setWidthPx(84));
        row->addWidget(testAgainButton_, 0, Qt::AlignVCenter);
    }
    // The same test as in openComment, so that label and action agree. watch rebuilds the bar when
    // either half of it changes.
    commentLabel_ = hasComment(model) ? QStringLiteral("老师点评详情") : QStringLiteral("纠正发音");
    commentButton_ = onCustomClick(result_bottom_parts::roundButton(commentLabel_, false), [self] {
        if (self) {
            self->openComment();
        }
    });
    row->addWidget(commentButton_, 1, Qt::AlignVCenter);
    // Cleared first, because a rebuild may follow a state without wrong words, and the pointer
    // would then still name the button of the retired bar.
    wrongWordButton_ = nullptr;
    if (model.hasWrongWord) {
        row->addSpacing(setWidthPx(12));
        wrongWordButton_ = onCustomClick(
            result_bottom_parts::roundButton(QStringLiteral("错字重测"), true), [self] {
                if (self) {
                    self->toWrongWordRetest();
                }
            });
        row->addWidget(wrongWordButton_, 1, Qt::AlignVCenter);
    }
    clog(QStringLiteral("_collWrongWordsRetest hasWrongWord ") + reportFlag(model.hasWrongWord));
    return bar;
}

void NormalExamResultPage::openComment() {
    // Reads the state at the moment of the tap, so a comment replaced since the bar was built
    // opens in its newer form. Without a comment the tap leads to the consultation page.
    const NormalExamResultModel& model = provider_.state();
    if (hasComment(model)) {
        result_bottom_parts::showTaskComment(services_.tasks, *model.taskComment);
        return;
    }
    WebViewUtils::directToConsultPage();
}

void NormalExamResultPage::toWrongWordRetest() {
    const NormalExamResultModel& model = provider_.state();
    // The button follows hasWrongWord, which is a field of its own, so the record may be missing
    // here; the tap then does nothing.
    if (!model.wrongWord) {
        return;
    }
    const QString& name = model.aiPaper->contentName;
    // A content named "A" gives "2.A"; a paper without a name gets the general course title after
    // the same "2.".
    const QString title =
        QStringLiteral("2.") + (name.isEmpty() ? QStringLiteral("普通课程") : name);
    services_.training.openWrongWordSet(provider_.wrongWordRetestModel, *model.wrongWord, title);
}

void NormalExamResultPage::testAgain() {
    const NormalExamResultPageArgs& given = args_;
    // All four values are dereferenced below, so a single missing one sends a type 3 paper down
    // the ordinary way. The title, the fast-exam flag and the single-test index are passed on
    // unchecked.
    if (given.aiPaper->type == 3 && given.machineChapterIndex && given.machineTestContent &&
        given.machineTestData && given.machineDyeWordPinData) {
        MachineTestPageArgs test;
        test.articleTitle = given.machineArticleTitle;
        test.machineChapterIndex = *given.machineChapterIndex;
        test.machineDyeWordPinData = *given.machineDyeWordPinData;
        test.machineIsFastExam = given.machineIsFastExam;
        test.machineTestContent = *given.machineTestContent;
        test.machineTestData = *given.machineTestData;
        test.isSingleTest = true;
        test.singleTextIndex = given.machineSingleTestIndex;
        // The new test takes this page's place in the navigator, so going back from it doesn't
        // lead to the old report.
        ones().replace(
            MachineTestPageBuilder::pageOf(std::move(test), QStringLiteral("MachineTestPage")));
        return;
    }
    QStringList stack;
    // Outside a route or a navigator the list of names stays empty, and just one page is left
    // below.
    if (const Route* route = Route::of(this); route && route->navigator()) {
        for (const Route* below : route->navigator()->routes()) {
            stack.append(below->name());
        }
    }
    // A paper without a part starts the test of part 0.
    const int64_t textType = given.aiPaper->subIndex.value_or(0);
    // With the record page in the stack two pages have to go, the report and then the records:
    // reading, records, report ends at reading. Without it, one step back is enough. The names are
    // collected beforehand, because leaving a page changes the stack.
    if (stack.contains(kRecordPageName)) {
        ones().back();
    }
    ones().back();
    ArticleReadingProvider& reading = globalProvider().readNotifier(articleReadingProvider);
    // The new reading starts after the steps back and is run by the task set, as nothing here
    // waits for it.
    services_.tasks.start(reading.goTest(textType));
}
