/*
 * Shows the result of one exam part: title and sub-scores, the marked text, the recording and, if
 * one is found, a teacher's comment. The constructor subscribes to a shared provider,
 * initStateAsync starts its load, and watch compares each state with the one before to redraw the
 * whole body or only the header. The body is either a loading card or the result, while the audio
 * player is kept across rebuilds. The comment arrives by a separate request and only reveals a
 * button and the gap under the player. On destruction the page unsubscribes and resets the
 * provider.
 */
#include "page/windows/practice/page/normal_exam/result/normal_exam_result_desk_top_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/retire_view.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_result_parts.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"
#include "widget/user_info_popup.h"

using SizeExtension::setWidth;
namespace mrt = machine_result_text;

using SizeExtension::setWidthPx;

namespace {

constexpr int kTopicPart = 3;
constexpr int kPassagePart = 2;
// A teacher's comment on a base-course score.
constexpr int kBaseCourseRecordType = 3;
constexpr QRgb kScoreGround = 0xFFF2F5F7;
constexpr QRgb kThinLine = 0xFFE8ECEF;

// A square of 8 with a corner radius of 4 comes out as a round dot.
QWidget* legendEntry(QRgb color, const QString& text) {
    auto* entry = new QWidget;
    auto* row = new QHBoxLayout(entry);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(4));
    BoxDecoration look;
    look.color = QColor::fromRgba(color);
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* dot = new DecoratedBox(look);
    dot->setFixedSize(setWidthPx(8), setWidthPx(8));
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(mrt::text(text, 12, mrt::dark(0.6)), 0, Qt::AlignVCenter);
    return entry;
}

}  // namespace

// Each hook looks up the shell calls when it runs, not when the hooks are made. The reminder hook
// is not set here and keeps its default.
NormalExamResultDeskTopHooks NormalExamResultDeskTopHooks::app() {
    NormalExamResultDeskTopHooks hooks;
    hooks.comment = [](QString id, int recordType) {
        return desktopShellCalls().taskSingleComment(std::move(id), recordType);
    };
    hooks.addPointShow = [](const AiPaper& paper) {
        desktopShellCalls().addPointShow(paper, PointTestKind::normalCourse);
    };
    hooks.showTaskTab = [] { desktopShellCalls().showMainTaskTab(); };
    return hooks;
}

NormalExamResultDeskTopPage::NormalExamResultDeskTopPage(NormalExamResultDeskTopPageArgs args,
                                                         const NormalExamServices& services,
                                                         NormalExamResultDeskTopHooks hooks,
                                                         MediaEnvironment environment,
                                                         QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      hooks_(std::move(hooks)),
      environment_(std::move(environment)),
      _provider(globalProvider().readNotifier(normalExamResultProvider)) {
    setObjectName(QStringLiteral("NormalExamResultDeskTopPage"));
    // Missing arguments become empty objects, so the rest of the page can dereference both
    // pointers without testing them.
    if (!args_.aiPaper) {
        args_.aiPaper = std::make_shared<AiPaper>();
    }
    if (!args_.testSubject) {
        args_.testSubject = std::make_shared<TestSubject>();
    }
    // The provider is shared, so its counter may already have a value from before this page.
    // Remembering it lets watch tell new sub-scores from those already there.
    startScoreUpdate_ = _provider.state().topScoreUpdate;
    // The subject's own marks are taken first; when it has none, both lists stay empty until watch
    // copies the provider's.
    _pins = args_.testSubject->dyeWordPins;
    _lineContents = AiPaperUtils::dyeWordPinConvertToLineContent(_pins);
    QPointer<NormalExamResultDeskTopPage> self(this);
    listener_ = _provider.addListener(
        [self](const NormalExamResultModel& previous, const NormalExamResultModel& next) {
            if (self) {
                self->watch(previous, next);
            }
        });
}

// The listener goes first, so the state change made by the reset does not reach a page that is
// being destroyed.
NormalExamResultDeskTopPage::~NormalExamResultDeskTopPage() {
    _provider.removeListener(listener_);
    _provider.reset();
}

void NormalExamResultDeskTopPage::initStateAsync() {
    const AiPaper& paper = *args_.aiPaper;
    // Set before initData, so a state it publishes is judged by the provider's loaded flag and
    // isLoading does not still answer "not started".
    started_ = true;
    services_.tasks.start(_provider.initData(paper));
    // A result opened from a task gets the completion reminder and never the points display, even
    // if it also follows a test.
    if (args_.taskId) {
        services_.tasks.start(taskCompletionReminder(
            *args_.taskId, paper.score, TaskReminderPage::normalExam, hooks_.reminder));
    } else if (args_.afterTest && hooks_.addPointShow) {
        hooks_.addPointShow(paper);
    }
    clog(QStringLiteral("NormalExamResultDeskTopPage aiPaper ") +
         QString::fromStdString(paper.toJson().dump()));
    services_.tasks.start(checkCommentButton(paper.id));
}

void NormalExamResultDeskTopPage::watch(const NormalExamResultModel& previous,
                                        const NormalExamResultModel& next) {
    // Marks that came with the subject take precedence: the provider's marks then neither replace
    // them nor cause a rebuild.
    const bool ownPins = !args_.testSubject->dyeWordPins.empty();
    // Sub-scores count as ready once the counter changes to something other than its value at
    // opening. If the page opened at 4, a step to 5 sets the flag and a change back to 4 does not.
    // The flag is set before the rebuilds below, because the score cells read it.
    if (next.topScoreUpdate != previous.topScoreUpdate &&
        next.topScoreUpdate != startScoreUpdate_) {
        subScoresReady_ = true;
    }
    const bool marksChanged = !ownPins && (previous.dyeWordPinLoaded != next.dyeWordPinLoaded ||
                                           previous.dyeWordPins != next.dyeWordPins);
    // A full rebuild makes a new header as well, so the header check below is skipped. A refresh
    // trigger rebuilds even when the subject has its own marks, but leaves those marks in place.
    if (marksChanged || previous.triggerRefresh != next.triggerRefresh) {
        if (!ownPins) {
            _pins = next.dyeWordPins;
            _lineContents = AiPaperUtils::dyeWordPinConvertToLineContent(_pins);
        }
        rebuildBody();
        return;
    }
    // The completeness is published after the other sub-scores.
    if (previous.topScoreUpdate != next.topScoreUpdate || previous.review != next.review ||
        previous.completeness != next.completeness) {
        rebuildHeader();
    }
}

// A subject that brings its own marks is shown at once, without waiting for the provider.
bool NormalExamResultDeskTopPage::isLoading() const {
    // Before the load starts the provider still holds the state of no paper.
    return args_.testSubject->dyeWordPins.empty() &&
           (!started_ || !_provider.state().dyeWordPinLoaded);
}

QWidget* NormalExamResultDeskTopPage::buildUI() {
    auto* card = desktop_result::card(8);
    card->setObjectName(QStringLiteral("normalExamResultCard"));
    root_ = new QVBoxLayout(card);
    root_->setContentsMargins(0, 0, 0, 0);
    root_->setSpacing(0);
    // Needs root_ to be set, since rebuildBody does nothing without it. Provider changes that came
    // before this point are not lost: the body is built from the current state.
    rebuildBody();
    return card;
}

void NormalExamResultDeskTopPage::rebuildBody() {
    if (!root_) {
        return;
    }
    retireView(body_);
    // Both belong to the body just retired. While the loading card is up they stay null, which
    // turns rebuildHeader into a no-op.
    header_ = nullptr;
    headerSlot_ = nullptr;
    body_ = isLoading() ? buildLoadingCard() : buildResult();
    root_->addWidget(body_);
    body_->show();
}

QWidget* NormalExamResultDeskTopPage::buildLoadingCard() {
    // Cleared so that articleWidgets returns an empty list during loading and not the texts of the
    // previous body.
    textBox_ = nullptr;
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->addStretch(1);
    column->addWidget(desktopLoadingColumn(QStringLiteral("加载中…"), true, &services_.delays), 0,
                      Qt::AlignHCenter);
    column->addStretch(1);
    loadingCard_ = card;
    return card;
}

QWidget* NormalExamResultDeskTopPage::buildResult() {
    loadingCard_ = nullptr;
    auto* page = new QWidget;
    auto* pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    pageColumn->setSpacing(0);

    auto* scrolled = new QWidget;
    QVBoxLayout* column = desktop_result::column(scrolled, 14);
    // The header has a slot of its own so it can be replaced, when scores arrive, without
    // rebuilding the text or losing the scroll position. The first header is put in by the same
    // rebuildHeader call that later replaces it.
    headerSlot_ = desktop_result::addSlot(column);
    rebuildHeader();
    column->addWidget(buildPartTitleRow());
    // Without a part index there is no text box, only the header, the title row and the player.
    textBox_ = args_.aiPaper->subIndex ? buildTextBox() : nullptr;
    if (textBox_) {
        column->addWidget(textBox_);
    }
    column->addStretch(1);
    pageColumn->addWidget(new KXScrollView(scrolled), 1);

    pageColumn->addWidget(desktop_result::rule(kThinLine));
    auto* playerRow = new QWidget;
    auto* playerMargins = new QHBoxLayout(playerRow);
    const int side = setWidthPx(17);
    playerMargins->setContentsMargins(side, setWidthPx(11), side, setWidthPx(11));
    // Made once: a rebuild of the text must not cut the recording off.
    if (!player_) {
        player_ = new MachineResultAudioDesktopPlayer(getUrlPath(), nullptr, environment_);
    }
    // Adding the kept player to this row's layout reparents it, which moves it out of the previous
    // body.
    playerMargins->addWidget(player_);
    pageColumn->addWidget(playerRow);
    // Leaves room at the bottom once there is a comment button. It is made anew with each result,
    // so its visibility comes from the flag and survives a rebuild.
    commentGap_ = new QWidget;
    commentGap_->setFixedHeight(setWidthPx(40));
    commentGap_->setVisible(showComment_);
    pageColumn->addWidget(commentGap_);
    return page;
}

void NormalExamResultDeskTopPage::rebuildHeader() {
    if (!headerSlot_) {
        return;
    }
    retireView(header_);
    header_ = _buildHeader();
    headerSlot_->addWidget(header_);
    header_->show();
}

// A score of 87.5 reads as its rating followed by ", 87.5分".
QString NormalExamResultDeskTopPage::titleText(double score) {
    return ScoreUtils::getRatingByScore(score) + QStringLiteral(", ") +
           dart::doubleToString(score) + QStringLiteral("分");
}

// Index 1 and any value not named here, a missing index included, fall through to the
// multi-syllable title: an empty optional is not equal to 0.
QString NormalExamResultDeskTopPage::partTitle(std::optional<int64_t> subIndex) {
    if (subIndex == kTopicPart) {
        return QStringLiteral("命题说话");
    }
    if (subIndex == kPassagePart) {
        return QStringLiteral("短文朗读");
    }
    return subIndex == 0 ? QStringLiteral("单音节字词") : QStringLiteral("多音节字词");
}

QWidget* NormalExamResultDeskTopPage::_buildHeader() {
    auto* header = new QWidget;
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(14));
    column->addWidget(_buildTitle());
    column->addWidget(_buildScores());
    return header;
}

QWidget* NormalExamResultDeskTopPage::_buildTitle() {
    auto* title = new QWidget;
    auto* column = new QVBoxLayout(title);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(6));
    shownTitle_ = titleText(args_.aiPaper->score);
    column->addWidget(mrt::text(shownTitle_, 20, mrt::dark(), {.weight = 600}));
    shownReview_ = _provider.state().review;
    if (!shownReview_.isEmpty()) {
        column->addWidget(mrt::text(shownReview_, 12, mrt::dark(0.75), {.wrap = true}));
    }
    return title;
}

QWidget* NormalExamResultDeskTopPage::_buildScores() {
    const NormalExamResultModel& model = _provider.state();
    const AiPaperPhoneme6V& parts = _provider.aiPaperPhoneme6V;
    // Until the provider has published scores for this page the cells show "0.0", so figures left
    // from before are not displayed; a score missing after that also reads "0.0".
    const auto score = [this](std::optional<double> value) {
        return dart::toStringAsFixed(subScoresReady_ ? value.value_or(0) : 0, 1);
    };
    // The first three scores come from the provider's phoneme object, completeness and speed from
    // its state. This is why a header can be drawn before completeness is known and is rebuilt
    // when it changes.
    scoreCells_ = {{QStringLiteral("声母"), score(parts.consonantScore)},
                   {QStringLiteral("韵母"), score(parts.rhymeScore)},
                   {QStringLiteral("声调"), score(parts.toneScore)}};
    // The topic part has no completeness cell, so it shows four cells where the other parts show
    // five.
    if (args_.aiPaper->subIndex != kTopicPart) {
        scoreCells_.append({QStringLiteral("完整度"), score(model.completeness)});
    }
    scoreCells_.append({QStringLiteral("语速"), PhonemeUtils::getSpeedLabelByLevel(
                                                    subScoresReady_ ? model.speedLevel : 0)});

    BoxDecoration ground;
    ground.color = QColor::fromRgba(kScoreGround);
    ground.borderRadius = BorderRadius::circular(setWidth(6));
    auto* row = new DecoratedBox(ground);
    auto* cells = new QHBoxLayout(row);
    cells->setContentsMargins(0, 0, 0, 0);
    // The one-pixel gaps let the grey ground show between the white cells, which draws the
    // dividing lines.
    cells->setSpacing(1);
    for (const auto& [label, value] : scoreCells_) {
        auto* cell = new DecoratedBox(BoxDecoration{.color = Qt::white});
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, setWidthPx(10), 0, setWidthPx(10));
        column->setSpacing(setWidthPx(4));
        column->addWidget(mrt::text(label, 12, mrt::dark(0.6)), 0, Qt::AlignHCenter);
        column->addWidget(mrt::text(value, 20, mrt::dark(), {.weight = 700}), 0, Qt::AlignHCenter);
        cells->addWidget(cell, 1);
    }
    return row;
}

QWidget* NormalExamResultDeskTopPage::buildPartTitleRow() {
    auto* titleRow = new QWidget;
    auto* row = new QHBoxLayout(titleRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(14));
    shownPartTitle_ = partTitle(args_.aiPaper->subIndex);
    row->addWidget(mrt::text(shownPartTitle_, 16, mrt::dark(), {.weight = 600}), 0,
                   Qt::AlignVCenter);
    row->addWidget(legendEntry(mrt::kInexactOrange, QStringLiteral("橘色字为不准")), 0,
                   Qt::AlignVCenter);
    row->addWidget(legendEntry(mrt::kWrongRed, QStringLiteral("红色字为读错/漏读")), 0,
                   Qt::AlignVCenter);
    row->addStretch(1);
    return titleRow;
}

QWidget* NormalExamResultDeskTopPage::buildTextBox() {
    const AiPaper& paper = *args_.aiPaper;
    auto* box = desktop_result::outlinedBox(kThinLine);
    box->setObjectName(QStringLiteral("normalExamResultTextBox"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString title = paper.articleTitle.value_or(QString());
    // The article title wins over the content name. If both are empty, the heading and the line
    // beneath it are left out together.
    shownHeading_ = title.isEmpty() ? paper.contentName : title;
    if (!shownHeading_.isEmpty()) {
        auto* heading = new QWidget;
        auto* headingRow = new QHBoxLayout(heading);
        headingRow->setContentsMargins(0, setWidthPx(12), 0, setWidthPx(12));
        headingRow->addWidget(mrt::text(shownHeading_, 16, mrt::dark(), {.weight = 600}), 0,
                              Qt::AlignHCenter);
        column->addWidget(heading);
        column->addWidget(desktop_result::rule(kThinLine));
    }
    // Without marks the box holds at most its heading. Parts 2 and 3 get the wider side margin of
    // 17, the word parts 0 and 1 get 11.
    if (!_pins.empty()) {
        const bool passageView = paper.subIndex.value_or(0) > 1;
        QWidget* text = wordWidget();
        auto* margins = new QWidget;
        auto* inner = new QVBoxLayout(margins);
        const int side = passageView ? setWidthPx(17) : setWidthPx(11);
        inner->setContentsMargins(side, side, side, side);
        inner->addWidget(text);
        column->addWidget(margins);
    }
    return box;
}

QWidget* NormalExamResultDeskTopPage::wordWidget() {
    const int64_t part = args_.aiPaper->subIndex.value_or(0);
    // The subject's own paragraphs are used when present; otherwise the lines derived from the
    // marks form a single group. Each group becomes one article widget.
    const ArticleParagraphs groups =
        args_.testSubject->paragraphs.value_or(ArticleParagraphs{_lineContents});
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(8));
    for (const ArticleParagraph& group : groups) {
        ArticleWidget::Options options;
        options.lineContentEntity = group;
        options.follow = false;
        options.enableDyePin = true;
        // Both running texts turn word-by-word layout off, and only the passage, part 2, shows
        // pinyin; the topic, part 3, shows none. Parts 0 and 1 are laid out by word, eleven
        // across, and open a word sheet on a tap.
        if (part > 1) {
            options.isShowPy = part != kTopicPart;
            options.isShowNewPinyin = part == kPassagePart;
            options.isWordWord = false;
        } else {
            // Every group receives the full list of marks, not just its own share.
            options.wordPins = _pins;
            options.bottomSheetTitle = partTitle(part);
            options.enableClickShowWordSheet = true;
            options.terms = &services_.controls.terms;
            options.isWordWord = true;
            options.crossAxisCount = 11;
        }
        column->addWidget(new ArticleWidget(std::move(options)));
    }
    return holder;
}

QList<ArticleWidget*> NormalExamResultDeskTopPage::articleWidgets() const {
    return textBox_ ? textBox_->findChildren<ArticleWidget*>() : QList<ArticleWidget*>();
}

// Prefers the local recording and falls back to the uploaded one. The result is read once, when
// the player is made, so a file that appears later does not change the source. A missing part
// index is named as part 0.
QString NormalExamResultDeskTopPage::getUrlPath() const {
    const AiPaper& paper = *args_.aiPaper;
    // An id that is no file name has no local recording.
    const QString local = FileUtils::recordingPath(paper.id).value_or(QString());
    const QString remote = paper.urlPath.value_or(QString()) +
                           paper.getSubAuNameLine(paper.subIndex.value_or(0)) +
                           QStringLiteral(".mp3");
    const bool exists = !local.isEmpty() && FileUtils::isFileExist(local);
    clog(QStringLiteral("getUrlPath isFileExist ") +
         (exists ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" ") + local +
         QStringLiteral(" ") + remote);
    return exists ? local : remote;
}

// The id is taken by value because the coroutine can still be running after the caller's paper is
// gone. With no hook set, or no comment in the reply, the button simply stays hidden.
QCoro::Task<void> NormalExamResultDeskTopPage::checkCommentButton(QString recordId) {
    if (!hooks_.comment) {
        co_return;
    }
    QPointer<NormalExamResultDeskTopPage> self(this);
    QCoro::Task<std::optional<JsonValue>> request =
        hooks_.comment(std::move(recordId), kBaseCourseRecordType);
    const std::optional<JsonValue> reply = co_await std::move(request);
    std::optional<TaskDetailComment> comment = TaskDetailComment::fromReply(reply);
    // The page can be closed while the request runs, so it is tested before its members are
    // touched.
    if (!self || !comment) {
        co_return;
    }
    // Stored before the button appears, since the popup opens only when a comment is held.
    self->comment_ = std::move(*comment);
    self->showCommentButton();
}

// The flag serves the views that are built later, the show calls those that already exist; the
// reply can arrive before or after either is built.
void NormalExamResultDeskTopPage::showCommentButton() {
    showComment_ = true;
    if (commentGap_) {
        commentGap_->show();
    }
    if (commentButton_) {
        commentButton_->show();
    }
    refresh();
}

QWidget* NormalExamResultDeskTopPage::buildFloatButton() {
    QPointer<NormalExamResultDeskTopPage> self(this);
    CustomClickOptions options;
    options.borderRadius = setWidth(20);
    commentButton_ = onCustomClick(
        desktop_result::teacherCommentPill(),
        [self] {
            if (self) {
                self->showCommentPopup();
            }
        },
        options);
    commentButton_->setObjectName(QStringLiteral("commentButton"));
    // Shown once a comment is found.
    commentButton_->setVisible(showComment_);
    return commentButton_;
}

void NormalExamResultDeskTopPage::showCommentPopup() {
    // Both are needed: the comment is the content and the button is the anchor.
    if (!comment_ || !commentButton_) {
        return;
    }
    UserInfoPopup::Options options;
    options.targetKey = commentButton_;
    options.alignToBottom = true;
    UserInfoPopup::show(desktopShellCalls().commentPopupContent(*comment_, {}), commentButton_,
                        QPoint(-setWidthPx(100), -setWidthPx(40)), options);
}

// An empty function means the page has no back handling of its own; only a result opened from a
// task returns to the task tab.
std::function<void()> NormalExamResultDeskTopPage::onBack() const {
    if (!args_.taskId) {
        return {};
    }
    // The const_cast is needed because this method is const while backToTaskTab is not. The
    // pointer is guarded since the returned function may outlive the page.
    QPointer<NormalExamResultDeskTopPage> self(const_cast<NormalExamResultDeskTopPage*>(this));
    return [self] {
        if (self) {
            self->backToTaskTab();
        }
    };
}

void NormalExamResultDeskTopPage::backToTaskTab() {
    desktopShellCalls().backToTaskTab(this, hooks_.showTaskTab, services_.delays);
}
