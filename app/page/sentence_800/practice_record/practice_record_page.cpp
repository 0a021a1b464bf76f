#include "page/sentence_800/practice_record/practice_record_page.h"

#include <exception>
#include <optional>

#include <QFuture>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <QCoroFuture>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/get_route.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "network/sentence_800/sentence_api.h"
#include "page/sentence_800/practice_record/widgets/practice_record_list.h"
#include "page/sentence_800/practice_record/widgets/record_stats_row.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "page/sentence_800/sentence_learning/widgets/practice_header.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "theme/kx_theme.h"
#include "utils/console_print.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

using sentence800::DailyListData;
using sentence800::PagedPracticeRecordData;
using sentence800::PracticeRecord;
using sentence800::SentenceApi;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr int kRecordPageToastSeconds = 2;
constexpr qreal kRecordPageMargin = 11;
constexpr qreal kRecordPageCardRadius = 8;
constexpr qreal kRecordPageCardPadding = 16;
constexpr qreal kRecordPageSectionGap = 16;
constexpr qreal kRecordPageBarWidth = 4;
constexpr qreal kRecordPageBarHeight = 16;
constexpr qreal kRecordPageHeadingGap = 8;
constexpr qreal kRecordPageRingSide = 32;
constexpr qreal kRecordPageEmptyWidth = 160;
constexpr qreal kRecordPageEmptyHeight = 120;
constexpr qreal kRecordPageEmptyGap = 12;
constexpr qreal kRecordPageStartGap = 16;
constexpr qreal kRecordPageStartWidth = 120;
constexpr qreal kRecordPageStartHeight = 44;
constexpr qreal kRecordPageStartRadius = 4;
constexpr QRgb kRecordPageStartBorder = 0xFFE1E4E6;

void recordPageLog(const QString& line) {
    printToConsole(QStringLiteral("[sentence800] ") + line);
}

// The reply of a request, or none when it failed (logged under `what`).
template <class T>
QCoro::Task<std::optional<T>> recordPageReply(QCoro::Task<T> request, const char* what) {
    try {
        co_return co_await std::move(request);
    } catch (const std::exception& error) {
        recordPageLog(QString::fromUtf8(what) + QStringLiteral(" failed: ") +
                      QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

// Takes `view` out of its layout and deletes it once control is back in the event loop.
void recordPageRetire(QWidget* view) {
    if (view) {
        view->hide();
        view->setParent(nullptr);
        view->deleteLater();
    }
}

QWidget* recordPageHeading() {
    auto* heading = new QWidget;
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kRecordPageHeadingGap));
    row->addWidget(sentenceAccentBar(kRecordPageBarWidth, kRecordPageBarHeight), 0,
                   Qt::AlignVCenter);
    row->addWidget(new CustomText(QStringLiteral("每日20句练习记录"), font_config::medium16(),
                                  QColor::fromRgba(KXTheme::kBaseTextColor)),
                   0, Qt::AlignVCenter);
    row->addStretch(1);
    return heading;
}

}  // namespace

PracticeRecordPage::PracticeRecordPage(const Sentence800Services& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent), services_(services) {
    services_.tasks.start(_loadRecords());
}

PracticeRecordPage::~PracticeRecordPage() = default;

QWidget* PracticeRecordPage::buildUI() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new PracticeHeader([this] { Route::popIfCurrent(this); });
    backChip_ = header->backChip();
    column->addWidget(header);

    auto* card = sentenceCardBox(kRecordPageCardRadius);
    cardLayout_ = new QVBoxLayout(card);
    const int padding = setWidthPx(kRecordPageCardPadding);
    cardLayout_->setContentsMargins(padding, padding, padding, padding);
    cardLayout_->setSpacing(setWidthPx(kRecordPageSectionGap));
    cardLayout_->addWidget(recordPageHeading());
    auto* cardArea = new QVBoxLayout;
    const int margin = setWidthPx(kRecordPageMargin);
    cardArea->setContentsMargins(margin, margin, margin, margin);
    cardArea->addWidget(card);
    column->addLayout(cardArea, 1);
    rebuild();
    return page;
}

void PracticeRecordPage::rebuild() {
    if (!cardLayout_) {
        return;
    }
    recordPageRetire(section_);
    statsRow_ = nullptr;
    loadingView_ = nullptr;
    emptyView_ = nullptr;
    startButton_ = nullptr;
    recordList_ = nullptr;

    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kRecordPageSectionGap));
    if (!_records.empty()) {
        statsRow_ = new RecordStatsRow(dart::toStringAsFixed(_recordData.avgScore, 2),
                                       QString::number(_recordData.practiceDays),
                                       QString::number(_recordData.masteredCount));
        column->addWidget(statsRow_);
    }
    column->addWidget(buildBody(), 1);
    section_ = section;
    cardLayout_->addWidget(section, 1);
}

QWidget* PracticeRecordPage::buildBody() {
    if (_isLoading) {
        auto* holder = new QWidget;
        auto* centre = new QVBoxLayout(holder);
        auto* ring = new ProgressRing(setWidth(kRecordPageRingSide), setWidth(3),
                                      QColor::fromRgba(KXTheme::kAccentColor));
        centre->addWidget(ring, 0, Qt::AlignCenter);
        loadingView_ = holder;
        return holder;
    }
    if (_records.empty()) {
        return buildEmptyState();
    }
    recordList_ = new PracticeRecordList(
        services_, _records,
        [this](PracticeRecord record) { return _handleDeleteRecord(std::move(record)); },
        _deletingIds);
    return new KXScrollView(recordList_);
}

QWidget* PracticeRecordPage::buildEmptyState() {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/sentence/pctest_img_notask.png"),
                      setWidth(kRecordPageEmptyWidth), setWidth(kRecordPageEmptyHeight)),
        0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(kRecordPageEmptyGap));
    column->addWidget(new CustomText(QStringLiteral("空空如也，快去进行每日20句练习吧"),
                                     font_config::normal14(), KXTheme::ff203d40With50()),
                      0, Qt::AlignHCenter);
    if (_dailyAvailable) {
        column->addSpacing(setWidthPx(kRecordPageStartGap));
        startButton_ = _buildStartPracticeButton();
        column->addWidget(startButton_, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    emptyView_ = view;
    return view;
}

QWidget* PracticeRecordPage::_buildStartPracticeButton() {
    auto* face = sentenceCardBox(kRecordPageStartRadius, kRecordPageStartBorder);
    face->setFixedSize(setWidthPx(kRecordPageStartWidth), setWidthPx(kRecordPageStartHeight));
    auto* centre = new QHBoxLayout(face);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new CustomText(QStringLiteral("立即练习"), font_config::normal14(),
                                     QColor::fromRgba(KXTheme::kBaseTextColor)),
                      0, Qt::AlignCenter);
    CustomClickOptions click;
    click.borderRadius = setWidth(kRecordPageStartRadius);
    return onCustomClick(
        face, [this] { services_.tasks.start(_handleStartPractice()); }, click);
}

QCoro::Task<void> PracticeRecordPage::_loadRecords() {
    QPointer<PracticeRecordPage> self(this);
    auto recordsReply = recordPageReply(SentenceApi::getPracticeRecords(), "practice records");
    auto dailyReply = recordPageReply(SentenceApi::getDailyList(), "daily list");
    std::optional<PagedPracticeRecordData> records = co_await std::move(recordsReply);
    const std::optional<DailyListData> daily = co_await std::move(dailyReply);
    if (!self) {
        co_return;
    }
    if (records) {
        _recordData = std::move(*records);
        _records = _recordData.list;
        _dailyAvailable = daily && !daily->sentences.empty();
    }
    _isLoading = false;
    rebuild();
}

QCoro::Task<void> PracticeRecordPage::_handleStartPractice() {
    if (_isStarting) {
        co_return;
    }
    _isStarting = true;
    QPointer<PracticeRecordPage> self(this);
    std::optional<DailyListData> daily =
        co_await recordPageReply(SentenceApi::getDailyList(), "daily list");
    if (!self) {
        co_return;
    }
    if (daily && daily->sentences.empty()) {
        Route::popIfCurrent(this, QStringLiteral("go_daily"));
    } else if (daily) {
        Route* route = Route::of(this);
        if (route && route->navigator()) {
            QFuture<QVariant> closed = route->navigator()->push(getRoute(
                {}, new SentenceLearningPage(services_, dailyLearningArgs(std::move(*daily)))));
            co_await closed;
            if (!self) {
                co_return;
            }
            co_await _loadRecords();
            if (!self) {
                co_return;
            }
        }
    }
    _isStarting = false;
}

QCoro::Task<void> PracticeRecordPage::_handleDeleteRecord(PracticeRecord record) {
    const QString id = record.practiceId;
    if (id.isEmpty() || _deletingIds.contains(id)) {
        co_return;
    }
    QPointer<PracticeRecordPage> self(this);
    setDeleting(id, true);
    bool deleted = false;
    try {
        co_await SentenceApi::deletePracticeRecord(id);
        deleted = true;
    } catch (const std::exception& error) {
        recordPageLog(QStringLiteral("deleting a practice record failed: ") +
                      QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    if (deleted) {
        toastUtils().show(QStringLiteral("删除成功"), kRecordPageToastSeconds);
        co_await _loadRecords();
        if (!self) {
            co_return;
        }
    } else {
        toastUtils().show(QStringLiteral("删除失败，请稍后重试"), kRecordPageToastSeconds);
    }
    setDeleting(id, false);
}

void PracticeRecordPage::setDeleting(const QString& practiceId, bool deleting) {
    if (deleting) {
        _deletingIds.insert(practiceId);
    } else {
        _deletingIds.remove(practiceId);
    }
    if (recordList_) {
        recordList_->setDeletingIds(_deletingIds);
    }
}

SentenceLearningArgs PracticeRecordPage::dailyLearningArgs(DailyListData daily) {
    SentenceLearningArgs args;
    args.sentences = std::move(daily.sentences);
    args.title = QStringLiteral("每日20句");
    args.initialIndex = 0;
    args.practiceType = sentence800::SentencePracticeType::daily;
    if (!daily.roundId.isEmpty()) {
        args.roundId = daily.roundId;
    }
    return args;
}

RecordStatsRow* PracticeRecordPage::statsRow() const {
    return statsRow_;
}

PracticeRecordList* PracticeRecordPage::recordList() const {
    return recordList_;
}
