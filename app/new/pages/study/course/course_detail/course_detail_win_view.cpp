/*
 * Shows the desktop course page as a stack of three views: the loading mark, the course, and a
 * holder for the full-screen video. refreshCourse drives the stack: it builds the course views
 * once, when the header is in, and on later calls only renews texts, teachers, the video's place
 * and the view on top. Changes to the chapter list take another path, a queued rebuild that joins
 * several requests into one. The constructor fills the state of the base class, so onBuild and
 * initStateAsync find it ready. Qt parents own the views, and the page watches them through
 * QPointer.
 */
#include "new/pages/study/course/course_detail/course_detail_win_view.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/carousel/image_carousel.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_webview/adaptive_webview_win.h"
#include "new/model/course_intro_url.h"
#include "new/pages/study/course/course_detail/course_detail_dialogs.h"
#include "new/pages/study/course/course_detail/course_detail_route_page_builder.h"
#include "new/pages/study/course/course_detail/course_detail_widgets.h"
#include "new/utils/user_util.h"
#include "utils/clog.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// These are ARGB values: the leading 0xFF is the alpha byte and makes the colour opaque.
constexpr QRgb kWinTeal = 0xFF2BC5D6;
constexpr QRgb kWinDark = 0xFF203D40;
constexpr QRgb kWinGrey = 0xFF7D8B8D;
// Shared by the chapter column and the recommended card. It is a design width, so each use passes
// it through setWidthPx.
constexpr qreal kWinSideColumnWidth = 444;
// Applied as a fixed height, not as a limit: a short chapter list takes the same space as a long
// one.
constexpr qreal kWinChapterMaxHeight = 420;

// Copies the label's span and swaps only its text, so the font and colour given when the label was
// built stay. The label must exist, which holds once buildCourse has run.
void winShowText(CustomText* label, const QString& value) {
    TextSpan span = label->span();
    span.text = value;
    label->setSpan(std::move(span));
}

// The card has no parent yet; the layout it is added to gives it one, and with that an owner.
DecoratedBox* winWhiteCard() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(8));
    return new DecoratedBox(look);
}

// Holds the video at 16 : 9 of the width it is given, the video filling it.
class CourseDetailVideoBox : public QWidget {
public:
    // The height policy is fixed because resizeEvent sets the height from the width; a layout must
    // not stretch it.
    CourseDetailVideoBox() { setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed); }

    // Reparenting takes the video out of its former holder. Qt hides a widget whose parent
    // changes, so without show() the video would stay invisible. The geometry is set by hand
    // because this box has no layout.
    void hold(QWidget* video) {
        video->setParent(this);
        video->setGeometry(rect());
        video->show();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // A width of 800 gives 800 * 9 / 16 = 450. The new height brings another resize with the
        // same width, which computes the same height, so the exchange ends there.
        setFixedHeight(event->size().width() * 9 / 16);
        // Direct children only: the video's inner widgets are placed by the video itself.
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            child->setGeometry(rect());
        }
    }
};

// The chapter list's column: the slide hint laid over its bottom edge.
class CourseDetailChapterColumn : public QWidget {
public:
    // The hint becomes a child but is not put in the layout, so it takes no room and can lie over
    // the list. The stretch keeps the list at the top.
    CourseDetailChapterColumn(QScrollArea* scroll, QWidget* hint) : scroll_(scroll), hint_(hint) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
        layout->addStretch(1);
        hint->setParent(this);
    }

protected:
    // Qt's layout handles the resize before this handler runs, so the list's geometry is already
    // the new one. The hint is centred on the list's bottom edge: with the bottom at 419 and a
    // hint 32 high, its top is at 403. raise() keeps it above the list, its sibling.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const QRect area = scroll_->geometry();
        hint_->move(area.center().x() - hint_->width() / 2, area.bottom() - hint_->height() / 2);
        hint_->raise();
    }

private:
    // Both are children of this widget, so Qt deletes them with it.
    QScrollArea* scroll_;
    QWidget* hint_;
};

}  // namespace

CourseDetailWinPage::CourseDetailWinPage(CourseDetailWinPageArgs args,
                                         const CoursesServices& courses,
                                         CourseDetailPageServices services, QWidget* parent)
    : CourseDetailPage(courses, std::move(services), parent), args_(std::move(args)) {
    // Runs before the page's own arguments are written, so those win where both set the same
    // field. There may be no tab host.
    if (const MainTabHost* host = courses.navigation.mainTabHost()) {
        logic().onArguments(host->lastTabArguments());
    }
    CourseDetailState& current = state();
    // The state may have served another course page before, so both full-screen marks are reset
    // together.
    current.fullScreen.set(false);
    current.videoController->isFullScreen = false;
    // An empty id leaves the one already in the state; the fields below are written in any case.
    if (!args_.courseId.isEmpty()) {
        current.courseId = args_.courseId;
    }
    current.isSchoolCourse = args_.isSchoolCourse;
    current.fromTaskPage = args_.fromTaskPage;
    current.region = args_.region;
    current.taskId = args_.taskId;
    // A new version of the same list only redraws its rows, while another teacher needs a new
    // list, hence false here and true below.
    current.chapterListVersion.ever(this, [this](int) { scheduleChapterRebuild(false); });
    current.selectTeacher.ever(this, [this](int index) {
        // The row is missing before the course is built and when there are fewer than two
        // teachers.
        if (teachers_) {
            teachers_->setSelected(index);
        }
        scheduleChapterRebuild(true);
    });
    // The hint does not exist until buildHeaderCard has run, but the value can be observed from
    // the start.
    canScrollChapters_.ever(this, [this](bool can) {
        if (slideHint_) {
            slideHint_->setVisible(can);
        }
    });
}

// The base part is still alive here, so state() can be used. The mark goes with the page that set
// it, even if the state is kept.
CourseDetailWinPage::~CourseDetailWinPage() {
    state().fromTaskPage = false;
}

void CourseDetailWinPage::initStateAsync() {
    // A page opened from a task locks the tabs; any other opening unlocks them.
    setCanSwitchTab(!state().fromTaskPage);
    // A logic kept from another open course page loads this school course again.
    if (state().isSchoolCourse && state().courseHeader) {
        courses().tasks.start(logic().getData());
    }
}

// The first view added to a QStackedWidget becomes the current one, so the loading mark shows
// first. refreshCourse then switches at once if the header is already in.
QWidget* CourseDetailWinPage::onBuild() {
    pages_ = new QStackedWidget;
    loading_ = buildLoading();
    pages_->addWidget(loading_);
    refreshCourse();
    return pages_;
}

QWidget* CourseDetailWinPage::buildLoading() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    // This stretch and the one at the end share the free height equally and so centre the mark and
    // its text.
    column->addStretch(1);
    auto* mark = new ImageCarousel(scheduler(), ImageCarousel::kLoadingMarkPeriod);
    column->addWidget(mark, 0, Qt::AlignHCenter);
    column->addWidget(course_detail_widgets::label(QStringLiteral("加载中…"), 11, kWinGrey), 0,
                      Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

void CourseDetailWinPage::refreshCourse() {
    // A refresh that comes before onBuild has nothing to update; onBuild calls this method itself.
    if (!pages_) {
        return;
    }
    // Losing the header brings the loading mark back, but a course view already built is kept for
    // the next header.
    if (!state().courseHeader) {
        pages_->setCurrentWidget(loading_);
        return;
    }
    // Must come before the texts are set, because buildCourse creates the labels. The chapter
    // column is filled directly rather than queued, since no list exists yet whose own handler
    // could be running.
    if (!course_) {
        course_ = buildCourse();
        pages_->addWidget(course_);
        fullScreenView_ = new QWidget;
        auto* inset = new QVBoxLayout(fullScreenView_);
        inset->setContentsMargins(setWidthPx(17), setWidthPx(17), setWidthPx(17), setWidthPx(17));
        pages_->addWidget(fullScreenView_);
        rebuildChapterColumn(true);
    }
    const GetCourseJoinData& header = *state().courseHeader;
    winShowText(title_, header.title);
    // A courseNum of 12 shows as "课时数：12节     有效期：永久观看".
    winShowText(lessonCount_, QStringLiteral("课时数：") + QString::number(header.courseNum) +
                                  QStringLiteral("节     有效期：永久观看"));
    refreshTeachers();
    // The video moves to its holder before that holder's view is brought to the front.
    placePlayer();
    pages_->setCurrentWidget(state().fullScreen.value() ? fullScreenView_.data() : course_.data());
    // Waits for the next event loop turn, so the refresh has returned before a dialog can open.
    // With this as context, Qt drops the call if the page is gone by then. Each refresh queues it;
    // a flag lets the dialog through once.
    QMetaObject::invokeMethod(
        this, [this] { considerUnfinishedTaskPrompt(); }, Qt::QueuedConnection);
}

QWidget* CourseDetailWinPage::buildCourse() {
    auto* scroll = new QScrollArea;
    // The content follows the viewport's width, which the video box needs to work out its height.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(setWidthPx(16), setWidthPx(16), setWidthPx(16), setWidthPx(16));
    column->setSpacing(setWidthPx(16));
    column->addWidget(buildHeaderCard());
    column->addWidget(buildDescriptionRow());
    column->addStretch(1);
    scroll->setWidget(content);
    return scroll;
}

// Lays out places rather than data: the labels start empty and refreshCourse fills them, while
// refreshTeachers and placePlayer fill the teacher and video slots.
QWidget* CourseDetailWinPage::buildHeaderCard() {
    DecoratedBox* card = winWhiteCard();
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(setWidthPx(20), setWidthPx(16), setWidthPx(20), setWidthPx(20));
    column->setSpacing(setWidthPx(10));
    auto* tags = new QHBoxLayout;
    tags->setSpacing(setWidthPx(8));
    tags->addWidget(
        course_detail_widgets::pill(QStringLiteral("精品课程"), 11, 0xFF7D8B8D, 0xFFF0F2F3));
    tags->addWidget(
        course_detail_widgets::pill(QStringLiteral("人气推荐"), 11, kWinTeal, 0xFFE6F8FA));
    tags->addStretch(1);
    column->addLayout(tags);
    title_ = course_detail_widgets::label(QString(), 24, kWinDark, font_config::kBoldWeight);
    column->addWidget(title_);
    lessonCount_ = course_detail_widgets::label(QString(), 13, kWinGrey);
    column->addWidget(lessonCount_);
    // An empty layout that holds the teachers' place between the lesson count and the video, so a
    // row can be added later without moving the rest.
    teacherSlot_ = new QVBoxLayout;
    teacherSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(teacherSlot_);
    auto* row = new QHBoxLayout;
    row->setSpacing(setWidthPx(16));
    playerSlot_ = new CourseDetailVideoBox;
    // The stretch of 1 gives the video the width left beside the fixed chapter column.
    row->addWidget(playerSlot_, 1);
    chapterScroll_ = new QScrollArea;
    chapterScroll_->setWidgetResizable(true);
    chapterScroll_->setFrameShape(QFrame::NoFrame);
    chapterScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chapterScroll_->setFixedHeight(setWidthPx(kWinChapterMaxHeight));
    QScrollBar* bar = chapterScroll_->verticalScrollBar();
    // Both signals are needed: the range changes when the list's height does, the value when the
    // learner scrolls.
    connect(bar, &QScrollBar::rangeChanged, this, [this] { _checkChapterScroll(); });
    connect(bar, &QScrollBar::valueChanged, this, [this] { _checkChapterScroll(); });
    auto* hint = new ImageItem(QStringLiteral("assets/image/windows/realtest_btn_slide.png"),
                               setWidth(164), setWidth(32));
    slideHint_ = hint;
    // Stays hidden until a scroll check finds more rows below.
    hint->setVisible(false);
    chapterColumn_ = new CourseDetailChapterColumn(chapterScroll_, hint);
    chapterColumn_->setFixedWidth(setWidthPx(kWinSideColumnWidth));
    row->addWidget(chapterColumn_, 0, Qt::AlignTop);
    column->addLayout(row);
    return card;
}

QWidget* CourseDetailWinPage::buildDescriptionRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(16));
    DecoratedBox* intro = winWhiteCard();
    auto* introColumn = new QVBoxLayout(intro);
    introColumn->setContentsMargins(setWidthPx(20), setWidthPx(16), setWidthPx(20), setWidthPx(16));
    introColumn->addWidget(course_detail_widgets::label(QStringLiteral("课程介绍"), 16, kWinDark,
                                                        font_config::kBoldWeight));
    // May be null, in which case the card shows its heading alone.
    description_ = onHtmlDetail();
    if (description_) {
        introColumn->addWidget(description_);
    }
    introColumn->addStretch(1);
    layout->addWidget(intro, 1, Qt::AlignTop);
    DecoratedBox* recommended = winWhiteCard();
    recommended->setFixedWidth(setWidthPx(kWinSideColumnWidth));
    auto* recommendedColumn = new QVBoxLayout(recommended);
    recommendedColumn->setContentsMargins(setWidthPx(20), setWidthPx(16), setWidthPx(20),
                                          setWidthPx(16));
    recommendedColumn->addWidget(course_detail_widgets::label(QStringLiteral("推荐课程"), 16,
                                                              kWinDark, font_config::kBoldWeight));
    layout->addWidget(recommended, 0, Qt::AlignTop);
    return row;
}

// Gives a school course its detail picture and another course a web view, or null when there is no
// picture or usable address. The header must be loaded, as it is read without a check;
// refreshCourse sees to that before it calls buildCourse. It runs once, with the course view.
QWidget* CourseDetailWinPage::onHtmlDetail() {
    if (state().isSchoolCourse) {
        if (state().detailPic.isEmpty()) {
            return nullptr;
        }
        ImageItem::Options look;
        look.fit = BoxFit::fitWidth;
        auto* picture = new ImageItem(state().detailPic, look);
        picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return picture;
    }
    // Only an http(s) address from the server is opened.
    const std::optional<QUrl> url =
        courseIntroductionUrl(state().courseHeader->detailUrl2, UserUtil::user().userId,
                              courses().preferences.getString(QStringLiteral("regionPy")));
    if (!url) {
        return nullptr;
    }
    return new AdaptiveWebviewWin(courses().tasks, url->toString());
}

// The row is made once, on the first refresh that finds at least two teachers; after that only its
// selection follows the state.
void CourseDetailWinPage::refreshTeachers() {
    const auto& teachers = state().courseTeacher;
    if (teachers_) {
        teachers_->setSelected(state().selectTeacher.value());
        return;
    }
    // One teacher needs no choice.
    if (teachers.size() < 2) {
        return;
    }
    QPointer<CourseDetailWinPage> self(this);
    // The row calls back with the chosen index. The QPointer guards against a call after the page
    // has gone.
    teachers_ = new CourseTeacherRow(teachers, state().selectTeacher.value(), [self](int index) {
        if (self) {
            self->courses().tasks.start(self->switchTeacher(index));
        }
    });
    teacherSlot_->addWidget(teachers_);
}

// There is one player widget, moved between the two holders. It is moved only if its parent is not
// the wanted holder, so repeated refreshes leave a playing video where it is.
void CourseDetailWinPage::placePlayer() {
    PlayerVideoView* player = onVideoPlayer();
    if (!player) {
        return;
    }
    if (state().fullScreen.value()) {
        if (fullScreenView_ && player->parentWidget() != fullScreenView_) {
            fullScreenView_->layout()->addWidget(player);
            player->show();
        }
    } else if (playerSlot_ && player->parentWidget() != playerSlot_) {
        // The cast holds because buildHeaderCard puts nothing but a CourseDetailVideoBox in
        // playerSlot_.
        static_cast<CourseDetailVideoBox*>(playerSlot_.data())->hold(player);
    }
}

void CourseDetailWinPage::scheduleChapterRebuild(bool newList) {
    // The stronger request wins: a call with false and then one with true in the same turn give a
    // single rebuild with a new list.
    chapterListNeedsNew_ = chapterListNeedsNew_ || newList;
    if (chapterRebuildQueued_) {
        return;
    }
    chapterRebuildQueued_ = true;
    // Not inside the list's own taps and guards: the rows go at the next turn.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Both flags are cleared before the rebuild, so a request made during it queues
            // another turn instead of being lost.
            chapterRebuildQueued_ = false;
            const bool fresh = chapterListNeedsNew_;
            chapterListNeedsNew_ = false;
            rebuildChapterColumn(fresh);
        },
        Qt::QueuedConnection);
}

void CourseDetailWinPage::rebuildChapterColumn(bool newList) {
    if (!chapterScroll_) {
        return;
    }
    // The same list widget stays and only its rows are made anew. Without a current list, the code
    // below builds one even when newList is false.
    if (!newList && state().chapterList) {
        state().chapterList->rebuildItems();
        return;
    }
    // takeWidget hands the list over to the caller, so it must be deleted here; on the first run
    // it is null, which delete accepts. The old list is gone before onChapter makes the next one.
    QWidget* old = chapterScroll_->takeWidget();
    delete old;
    if (TwoLevelExpansionListState* list = onChapter()) {
        chapterScroll_->setWidget(list);
    }
}

void CourseDetailWinPage::_checkChapterScroll() {
    const QScrollBar* bar = chapterScroll_ ? chapterScroll_->verticalScrollBar() : nullptr;
    if (!bar) {
        return;
    }
    // The hint goes within 5 units of the end. With a maximum of 300 it shows at 294 and hides
    // from 295 on; with a maximum of 3 it never shows.
    canScrollChapters_.set(bar->maximum() > 0 && bar->value() < bar->maximum() - 5);
}

void CourseDetailWinPage::considerUnfinishedTaskPrompt() {
    // A page opened with a course id of its own does not prompt.
    if (!state().hasTask || unfinishedDialogShown_ || !args_.courseId.isEmpty()) {
        return;
    }
    // Set before the dialog opens, so a refresh while it is showing cannot open a second one.
    unfinishedDialogShown_ = true;
    _showUnfinishedTaskDialog();
}

void CourseDetailWinPage::_showUnfinishedTaskDialog() {
    QPointer<CourseDetailWinPage> self(this);
    course_detail_dialogs::showUnfinishedTaskDialog([self] {
        if (self) {
            self->startFirstUnfinishedTask();
        }
    });
}

void CourseDetailWinPage::startFirstUnfinishedTask() {
    const std::optional<CourseContentPosition> first = logic().firstTaskContent();
    if (!first) {
        return;
    }
    if (!state().chapterList) {
        clog(QStringLiteral("TwoLevelExpansionList currentState is null"));
        return;
    }
    // Positions count from zero and the log from one: teacher 0, chapter 2, content 4 is logged as
    // teacher 1, chapter 3, lesson 5.
    clog(QStringLiteral("跳转到未完成任务:第") + QString::number(first->teacher + 1) +
         QStringLiteral("位老师 第") + QString::number(first->chapter + 1) +
         QStringLiteral("章 第") + QString::number(first->content + 1) + QStringLiteral("节"));
    // Compared before the next line overwrites the selection. That line also triggers the listener
    // that queues a new chapter list.
    const bool otherTeacher = first->teacher != state().selectTeacher.value();
    state().selectTeacher.set(first->teacher);
    // The list's selection switches the video and selects the content; setting it before would
    // save the playing video's progress under the task content.
    const auto select = [this, at = *first] {
        // The list is read again here because a teacher change has replaced it by the time this
        // runs. The position is captured by value, since a queued call outlives this method's
        // locals.
        if (TwoLevelExpansionListState* list = state().chapterList) {
            (void)list->selectItem(at.chapter, at.content);
        }
        _setControlsSpeed(1.0);
    };
    // Another teacher's list is drawn first.
    if (otherTeacher) {
        // Qt delivers queued calls to one object in the order they were posted, so this runs after
        // the list rebuild queued by the teacher change.
        QMetaObject::invokeMethod(this, select, Qt::QueuedConnection);
    } else {
        select();
    }
}

// Each builder keeps its own copy of the services, so the caller's object need not live on. The
// second one ignores its arguments.
void registerCourseDetailPages(const CoursesServices& services) {
    CourseDetailWinPageBuilder::set([services](const CourseDetailWinPageArgs& args) -> QWidget* {
        return new CourseDetailWinPage(args, services);
    });
    CourseDetailRoutePageBuilder::set([services](const CourseDetailRoutePageArgs&) -> QWidget* {
        return new CourseDetailPage(services);
    });
}
