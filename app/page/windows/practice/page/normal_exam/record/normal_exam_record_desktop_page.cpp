/*
 * Shows the training records of one lesson, either as scored tests or as reading recordings. The
 * learn type in the arguments decides which kinds can appear, and for one learn type a tab bar
 * switches between them. Records are loaded through the desktop store into the record provider,
 * whose listener calls rebuild; that makes a new card and filters the provider's list again.
 * Deleting and refreshing do not edit the shown list but run the same load once more. The
 * coroutines and callbacks may outlast the page, so they check a QPointer before they touch it.
 */
#include "page/windows/practice/page/normal_exam/record/normal_exam_record_desktop_page.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "new/model/mine_desktop_store.h"
#include "page/exam/normal_exam/normal_exam_record_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/windows/practice/reading_record_detail_desktop_page_builder.h"
#include "utils/clog.h"
#include "utils/date_time_utils.h"
#include "utils/toast_utils.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;
namespace mrt = machine_result_text;

namespace normal_exam_record_desktop {

using SizeExtension::setWidthPx;

namespace {

const QString kDeleteReadingRecordTag = QStringLiteral("delete_reading_record_dialog");
// The school courses' records carry this course id prefix.
const QString kSchoolCoursePrefix = QStringLiteral("A_");
constexpr QRgb kRowBorder = 0xFFE1E4E6;

// The radius of 16 is half the height of 32, which gives fully round ends. The click area gets the
// same radius, so that it matches the outline.
QWidget* borderedButton(const QString& label, qreal width, std::function<void()> onTap) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = mrt::dark(0.25);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(16));
    auto* box = new DecoratedBox(look);
    box->setFixedSize(setWidthPx(width), setWidthPx(32));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mrt::text(label, 13, mrt::dark(0.7)), 0, Qt::AlignCenter);
    CustomClickOptions options;
    options.borderRadius = setWidth(16);
    return onCustomClick(box, std::move(onTap), options);
}

}  // namespace

bool RecordListing::showBothTabs(const QString& learnType) {
    return learnType == QStringLiteral("1");
}

bool RecordListing::showReadingRecords(const QString& learnType) {
    return learnType == QStringLiteral("1") || learnType == QStringLiteral("2");
}

// Learn type "1" follows the tab, where index 1 is the readings; "2" is always reading mode,
// whatever the tab; any other type never is.
bool RecordListing::readingMode(const QString& learnType, int selectedTab) {
    if (!showReadingRecords(learnType)) {
        return false;
    }
    return showBothTabs(learnType) ? selectedTab == 1 : true;
}

// The learn type doubles as the room number of the records. One that gives no number results in no
// filter, and listed() then returns all records.
std::optional<int64_t> RecordListing::roomFilter(const QString& learnType) {
    return dart::tryParseInt(learnType);
}

// Within a room the score separates the two kinds: 0 belongs to reading mode, anything else to the
// tests. For learn type "1" a record of room 1 thus appears under exactly one of the tabs. Without
// a room the mode is ignored as well, and the order of the records is kept in both cases.
std::vector<AiPaper> RecordListing::listed(const std::vector<AiPaper>& records,
                                           std::optional<int64_t> room, bool readingMode) {
    if (!room) {
        return records;
    }
    std::vector<AiPaper> kept;
    for (const AiPaper& record : records) {
        const bool unscored = record.score == 0;
        if (record.roomType == *room && unscored == readingMode) {
            kept.push_back(record);
        }
    }
    return kept;
}

// Seconds are padded to two digits and minutes do not roll over into hours: 125 gives "2分05秒" and
// 3600 gives "60分00秒".
QString RecordListing::formatDuration(int64_t seconds) {
    return QString::number(seconds / 60) + QStringLiteral("分") +
           QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0')) + QStringLiteral("秒");
}

NormalExamRecordPageState::NormalExamRecordPageState(NormalExamRecordDesktopPageArgs args,
                                                     const NormalExamServices& services,
                                                     QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      _recordProvider(globalProvider().readNotifier(normalExamRecordProvider)),
      mine_(mineDesktopStore()) {
    // selectedTab_ has a value only when both tabs exist. Left empty, it makes rebuild omit the
    // tab bar and selectTab ignore calls.
    if (RecordListing::showBothTabs(args_.learnType)) {
        selectedTab_ = 0;
    }
    QPointer<NormalExamRecordPageState> self(this);
    listener_ = _recordProvider.addListener(
        [self](const NormalExamRecordModel&, const NormalExamRecordModel&) {
            if (self) {
                self->rebuild();
            }
        });
}

NormalExamRecordPageState::~NormalExamRecordPageState() {
    // The listener goes first, so that a notification from clear() cannot start a rebuild in a
    // page being torn down. The QPointer in the listener would not stop it, as it is still set
    // while this destructor runs.
    _recordProvider.removeListener(listener_);
    _recordProvider.clear();
}

void NormalExamRecordPageState::initStateAsync() {
    services_.tasks.start(_loadRecords());
}

// First load, retry, refresh and the reload after a delete all come through here. The arguments
// are copied and the store and provider taken as local references, because the page may be
// destroyed while the coroutine is suspended. The copy lives in the coroutine's frame and stays
// valid until the end.
QCoro::Task<void> NormalExamRecordPageState::_loadRecords() {
    QPointer<NormalExamRecordPageState> self(this);
    const NormalExamRecordDesktopPageArgs args = args_;
    std::optional<QString> prefix;
    // The prefix is set only when there is a learn type; otherwise the request goes out without
    // one.
    if (!args.learnType.isEmpty()) {
        prefix = kSchoolCoursePrefix;
    }
    MineDesktopStore& mine = mine_;
    NormalExam& records = _recordProvider;
    // This has to finish first, as the store's basicResultAllList is passed on to
    // getLocalRecordList below.
    co_await mine.getBasicTestRecord(prefix);
    // If the page went away during the wait, the provider is left alone, since the destructor has
    // already cleared it. Past this check the coroutine works on its locals only.
    if (!self) {
        co_return;
    }
    records.getRecordList();
    auto pending =
        records.getLocalRecordList(args.contentId, mine.state().basicResultAllList, args.courseId);
    co_await std::move(pending);
}

QCoro::Task<void> NormalExamRecordPageState::_refreshRecords() {
    co_await _loadRecords();
}

// Switching tabs loads nothing: rebuild filters the records the provider already holds. Tapping
// the current tab is ignored, which spares a new build of the same card.
void NormalExamRecordPageState::selectTab(int index) {
    if (!selectedTab_ || *selectedTab_ == index) {
        return;
    }
    selectedTab_ = index;
    rebuild();
}

QWidget* NormalExamRecordPageState::buildUI() {
    auto* holder = new QWidget;
    // Set before rebuild, which does nothing without it, so notifications that arrive earlier are
    // harmless.
    root_ = new QVBoxLayout(holder);
    root_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    return holder;
}

// Every notification replaces the whole card; there is no comparison with the previous state. The
// old card is retired before card_ is assigned again, because afterwards nothing here would lead
// to it.
void NormalExamRecordPageState::rebuild() {
    if (!root_) {
        return;
    }
    retireView(card_);
    // Cleared so that a build without tabs does not go on pointing to the retired bar.
    tabBar_ = nullptr;
    QWidget* tabs = nullptr;
    if (selectedTab_) {
        QPointer<NormalExamRecordPageState> self(this);
        tabBar_ = new DesktopTabBar({QStringLiteral("测试评分"), QStringLiteral("朗读录音")},
                                    *selectedTab_, [self](int index) {
                                        if (self) {
                                            self->selectTab(index);
                                        }
                                    });
        tabs = tabBar_;
    }
    DesktopCard::Options options;
    options.title = QStringLiteral("训练记录");
    options.targetWidget = tabs;
    options.showBorder = true;
    card_ = new DesktopCard(options, buildBody(_recordProvider.state()));
    root_->addWidget(card_);
    // Qt shows a widget added to the layout of a visible parent only on a later turn of the event
    // loop; the explicit call does it now.
    card_->show();
}

// The view pointers are reset first, so that after each build only the parts it made are set. At
// most one of the empty view and the grid is.
QWidget* NormalExamRecordPageState::buildBody(const NormalExamRecordModel& model) {
    emptyView_ = nullptr;
    trainNowButton_ = nullptr;
    grid_ = nullptr;
    // Until the data is loaded this empty widget is the load view's child.
    QWidget* child = new QWidget;
    if (model.dataLoaded) {
        const bool reading = RecordListing::readingMode(args_.learnType, selectedTab_.value_or(0));
        const std::vector<AiPaper> listed = RecordListing::listed(
            model.aiPapers, RecordListing::roomFilter(args_.learnType), reading);
        // The placeholder has no parent and has not been shown, so it can be deleted directly.
        delete child;
        child = listed.empty() ? buildEmptyView() : buildGrid(listed, reading);
    }
    QPointer<NormalExamRecordPageState> self(this);
    DesktopLoadStateView::Options options;
    options.status = model.loadStatus;
    options.isExpand = true;
    options.scheduler = &services_.delays;
    options.onRetry = [self] {
        if (self) {
            self->services_.tasks.start(self->_loadRecords());
        }
    };
    loadView_ = new DesktopLoadStateView(options, child);
    return loadView_;
}

// A single builder serves both kinds of card; the mode is fixed when the grid is made, and a tab
// switch makes a new grid.
QWidget* NormalExamRecordPageState::buildGrid(const std::vector<AiPaper>& listed,
                                              bool readingMode) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    const int side = setWidthPx(14);
    column->setContentsMargins(side, 0, side, side);
    column->setSpacing(setWidthPx(11));
    // The provider keeps the lesson's records the other way round.
    std::vector<AiPaper> shown(listed.rbegin(), listed.rend());
    QPointer<NormalExamRecordPageState> self(this);
    CustomGridView::Options grid;
    grid.itemCount = static_cast<int>(shown.size());
    grid.crossAxisCount = 2;
    grid.crossAxisSpacing = setWidth(11);
    grid.mainAxisSpacing = setWidth(11);
    // The builder owns a copy of the records, since the grid may call it after this method has
    // returned. It has to hand back a widget even when the page is gone, hence the empty one.
    grid.itemBuilder = [self, shown, readingMode](QWidget*, int index) -> QWidget* {
        if (!self) {
            return new QWidget;
        }
        const AiPaper& record = shown[static_cast<size_t>(index)];
        if (readingMode) {
            return self->_readingRecordItem(record);
        }
        // The card comes from the mock exam service; its callback reloads the list.
        QWidget* card =
            self->services_.mockExam.testRecordCard(index, record, TestResultType::word, [self] {
                if (self) {
                    self->services_.tasks.start(self->_refreshRecords());
                }
            });
        card->setObjectName(QStringLiteral("testRecordCard"));
        return card;
    };
    grid_ = new CustomGridView(std::move(grid));
    column->addWidget(grid_);
    column->addWidget(mrt::text(QStringLiteral("没有更多了"), 12, mrt::dark(0.4)), 0,
                      Qt::AlignHCenter);
    column->addStretch(1);
    return new KXScrollView(content);
}

// The stretches at both ends keep the picture, text and button centred vertically.
QWidget* NormalExamRecordPageState::buildEmptyView() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png"),
                      setWidth(160), setWidth(128)),
        0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(8));
    column->addWidget(mrt::text(QStringLiteral("空空如也，快去训练吧"), 14, mrt::dark(0.25)), 0,
                      Qt::AlignHCenter);
    column->addSpacing(setWidthPx(16));
    // The button only goes back one page; it needs nothing from this widget and so captures
    // nothing.
    trainNowButton_ = borderedButton(QStringLiteral("立即训练"), 112, [] { ones().back(); });
    trainNowButton_->setObjectName(QStringLiteral("trainNowButton"));
    column->addWidget(trainNowButton_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    emptyView_ = view;
    return view;
}

// Missing values fall back to 0, so a record without a speaking time reads "0分00秒".
QWidget* NormalExamRecordPageState::_readingRecordItem(const AiPaper& record) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kRowBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(6));
    auto* card = new DecoratedBox(look);
    card->setObjectName(QStringLiteral("readingRecordCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(setWidthPx(14), setWidthPx(12), setWidthPx(14), setWidthPx(12));
    row->setSpacing(setWidthPx(12));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(6));
    texts->addWidget(mrt::text(QStringLiteral("朗读录音：") +
                                   RecordListing::formatDuration(record.topicSpeakSec.value_or(0)),
                               14, mrt::dark(), {.weight = 600}));
    texts->addWidget(mrt::text(DateTimeUtils::getDateTimeStringFromTimeStamp(
                                   QVariant(static_cast<qlonglong>(record.timeStamp.value_or(0)))),
                               12, mrt::dark(0.5)));
    row->addLayout(texts, 1);
    QPointer<NormalExamRecordPageState> self(this);
    // The handler keeps its own copy of the record, because the list this card was built from does
    // not outlive the build.
    QWidget* remove = onCustomClick(
        new ImageItem(QStringLiteral("assets/image/machine_exam/pctest_ic_delete@2x.png"),
                      setWidth(18), setWidth(18)),
        [self, record] {
            if (self) {
                self->_deleteRecord(record);
            }
        });
    remove->setObjectName(QStringLiteral("readingRecordDelete"));
    row->addWidget(remove, 0, Qt::AlignVCenter);
    // The details page gets the record and the lesson text by copy. Its handler does not refer to
    // this widget and needs no check that it still exists.
    const ArticleParagraphs paragraph = args_.paragraph;
    QWidget* details = borderedButton(QStringLiteral("查看详情"), 84, [record, paragraph] {
        ones().to(ReadingRecordDetailDesktopPageBuilder::pageOf(
            {record, paragraph}, QStringLiteral("ReadingRecordDetailDesktopPage")));
    });
    details->setObjectName(QStringLiteral("readingRecordDetails"));
    row->addWidget(details, 0, Qt::AlignVCenter);
    return card;
}

void NormalExamRecordPageState::_deleteRecord(const AiPaper& record) {
    QPointer<NormalExamRecordPageState> self(this);
    // Only the id is carried into the dialog. The answer comes later, when a rebuild may already
    // have removed the card and its record.
    const QString id = record.id;
    showDeleteRecordDialog(QStringLiteral("朗读录音删除后将无法找回，请谨慎操作"),
                           kDeleteReadingRecordTag, [self, id] {
                               if (self) {
                                   self->services_.tasks.start(self->deleteReadingRecord(id));
                               }
                           });
}

// The id is taken by value, so it stays in the coroutine's frame across the wait. The log and the
// message after a failure do not touch the page and appear even if it has been closed; the reload
// needs it and is skipped then.
QCoro::Task<void> NormalExamRecordPageState::deleteReadingRecord(QString id) {
    QPointer<NormalExamRecordPageState> self(this);
    MineDesktopStore& mine = mine_;
    const bool deleted = co_await mine.deleteBasicTestRecord(id);
    if (!deleted) {
        clog(QStringLiteral("deleteBasicTestRecord failed: id=") + id);
        toastUtils().show(QStringLiteral("删除失败，请稍后重试"));
    }
    // Reloaded either way: a delete that timed out may still have gone through.
    if (self) {
        co_await self->_refreshRecords();
    }
}

// The lookup goes by the object name set in buildGrid, so the two strings must stay equal. In
// reading mode, or without a grid, the list is empty.
QList<QWidget*> NormalExamRecordPageState::testCards() const {
    return grid_ ? grid_->findChildren<QWidget*>(QStringLiteral("testRecordCard"))
                 : QList<QWidget*>();
}

// The counterpart for reading mode, relying on the name set in _readingRecordItem.
QList<QWidget*> NormalExamRecordPageState::readingCards() const {
    return grid_ ? grid_->findChildren<QWidget*>(QStringLiteral("readingRecordCard"))
                 : QList<QWidget*>();
}

}  // namespace normal_exam_record_desktop

// The state is the page's child from the start, and the frame without margins lets it fill the
// page.
NormalExamRecordDesktopPage::NormalExamRecordDesktopPage(NormalExamRecordDesktopPageArgs args,
                                                         const NormalExamServices& services,
                                                         QWidget* parent)
    : QWidget(parent),
      state_(new normal_exam_record_desktop::NormalExamRecordPageState(std::move(args), services,
                                                                       this)) {
    setObjectName(QStringLiteral("NormalExamRecordDesktopPage"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}
