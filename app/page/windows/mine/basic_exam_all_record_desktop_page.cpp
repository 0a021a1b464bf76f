/*
 * Shows the basic-test records as a table with actions to open or delete a record. The state
 * object listens to two global holders and answers a change of either, or of the page height, by
 * dropping the card and building a new one through card(), recordListView() and recordRow(). The
 * rows are not updated in place, so what they show comes from the provider's state at build time.
 * A delete goes to the service, then to the local database, then to a reload of the list. The page
 * widget frames the state object and clears the exam holder when it closes.
 */
#include "page/windows/mine/basic_exam_all_record_desktop_page.h"

#include <array>
#include <exception>
#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/ai_paper_dao.h"
#include "entity/test_subject.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/normal_exam_result_desk_top_page_builder.h"
#include "page/exam/normal_exam/normal_exam_record_provider.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/shell_services.h"
#include "utils/clog.h"
#include "utils/score_result/score_utils.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_card.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kBasicRecordInk = 0xFF203D40;
constexpr QRgb kBasicRecordHalfInk = 0x80203D40;
constexpr QRgb kBasicRecordLine = 0xFFE1E4E6;
constexpr QRgb kBasicRecordStripe = 0xFFF8FAFB;
// Sizes the arrays of labels, cells and insets; the titles in card() need just as many entries,
// because the loop there runs to this count.
constexpr int kBasicRecordColumns = 5;

// A table row: its background and a thin line along the bottom.
class BasicRecordTableRow : public QWidget {
public:
    explicit BasicRecordTableRow(QColor background) : background_(background) {
        setFixedHeight(setWidthPx(40));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), background_);
        // The line is painted within the row's own height, so rows can be stacked without spacing.
        // At scale 2 the row is 80 high and the line fills y 79 to 80.
        const qreal line = setWidth(0.5);
        painter.fillRect(QRectF(0, height() - line, width(), line),
                         QColor::fromRgba(kBasicRecordLine));
    }

private:
    QColor background_;
};

// Five columns of equal width, each cell inset from its left edge.
QWidget* basicRecordColumns(QColor background, std::array<QWidget*, kBasicRecordColumns> cells,
                            std::array<qreal, kBasicRecordColumns> insets) {
    auto* row = new BasicRecordTableRow(background);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kBasicRecordColumns; ++i) {
        // Each cell sits in a wrapper with the same stretch, so the columns share the width: a row
        // of 1000 gives them 200 each. The trailing stretch holds the content at its inset on the
        // left.
        auto* cell = new QWidget;
        auto* cellLayout = new QHBoxLayout(cell);
        cellLayout->setContentsMargins(qRound(setWidth(insets[i])), 0, 0, 0);
        cellLayout->setSpacing(0);
        cellLayout->addWidget(cells[i], 0, Qt::AlignVCenter);
        cellLayout->addStretch();
        layout->addWidget(cell, 1);
    }
    return row;
}

// A button frame: white-less, thin border, rounded, the text centred.
QWidget* basicRecordOutlinedButton(const QString& label, qreal size, QRgb textColor,
                                   QRgb borderColor, qreal radius, QMargins padding) {
    // The radius is scaled here, while the padding is applied as given, so callers must pass it in
    // pixels that are already scaled.
    BoxDecoration look;
    look.borderColor = QColor::fromRgba(borderColor);
    look.borderWidth = setWidth(1);
    look.borderRadius = BorderRadius::circular(setWidth(radius));
    auto* box = new DecoratedBox(look);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(padding);
    layout->addWidget(CustomText::styled(label, font_config::kNormalWeight, size, textColor), 0,
                      Qt::AlignCenter);
    return box;
}

}  // namespace

// The values are matched by position to the fields that recordRow() reads as category, name,
// result and date. The result is the rating, a space, the score and "分"; a record without a time
// gets an empty date.
BasicRecordRowTexts BasicRecordRowTexts::of(const AiPaper& record) {
    return {record.getSubTitle(), record.contentName,
            ScoreUtils::getRatingByScore(record.score) + QLatin1Char(' ') +
                dart::doubleToString(record.score) + QStringLiteral("分"),
            record.scoreTime.value_or(QString())};
}

BasicExamAllRecordDesktopState::BasicExamAllRecordDesktopState(QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      provider_(globalProvider().readNotifier(mineDesktopProvider)),
      normalExam_(globalProvider().readNotifier(normalExamRecordProvider)) {
    QPointer<BasicExamAllRecordDesktopState> self(this);
    // Both listeners ignore the models they are given, because rebuild() reads the current state
    // from the provider itself.
    mineListener_ = provider_.addListener([self](const MineDesktopModel&, const MineDesktopModel&) {
        if (self) {
            self->rebuild();
        }
    });
    normalExamListener_ =
        normalExam_.addListener([self](const NormalExamRecordModel&, const NormalExamRecordModel&) {
            if (self) {
                self->rebuild();
            }
        });
}

// The holders are global and outlive this object, so listeners left on them would pile up with
// each visit to the page.
BasicExamAllRecordDesktopState::~BasicExamAllRecordDesktopState() {
    provider_.removeListener(mineListener_);
    normalExam_.removeListener(normalExamListener_);
}

QWidget* BasicExamAllRecordDesktopState::buildUI() {
    auto* host = new QWidget;
    host_ = new QVBoxLayout(host);
    host_->setContentsMargins(0, 0, 0, 0);
    // host_ must be set before this call, since rebuild() returns at once without it. The first
    // card shows what the provider already holds, before this page's own load.
    rebuild();
    return host;
}

void BasicExamAllRecordDesktopState::initStateAsync() {
    // The load runs on the task set of the provider's services, so it is not tied to the life of
    // this page.
    provider_.services().tasks.start(provider_.getBasicTestRecord());
}

void BasicExamAllRecordDesktopState::layoutFrame() {
    // The base does its layout first and the height is compared afterwards. rebuild() stores the
    // height it used in builtHeight_, which keeps a layout pass with an unchanged height from
    // building the table again.
    DeskTopBasePageStateFit::layoutFrame();
    // The table's heights follow the page's.
    if (builtHeight_ != pageHeight()) {
        rebuild();
    }
}

void BasicExamAllRecordDesktopState::rebuild() {
    // A holder may report a change before buildUI() has run, when there is no layout to fill yet.
    if (!host_) {
        return;
    }
    builtHeight_ = pageHeight();
    // The old card goes on the next turn: the tap that rebuilt the page may be inside it.
    if (card_) {
        // Until it is deleted the old card remains a child of the host, so it leaves the layout
        // and is hidden to keep it from showing beside the new one.
        host_->removeWidget(card_);
        card_->hide();
        card_->deleteLater();
    }
    card_ = card();
    host_->addWidget(card_);
}

QWidget* BasicExamAllRecordDesktopState::card() {
    const qreal contentHeight = pageHeight();
    auto* body = new QWidget;
    // With a page height of 600 at scale 1 the body gets 532 and the load view below gets 490,
    // which leaves 42 for the header row of 40. qMax keeps the heights from going negative when
    // the page is still very low.
    body->setFixedHeight(qMax(0, qRound(contentHeight - setWidth(68))));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(setWidthPx(17), 0, setWidthPx(17), 0);
    column->setSpacing(0);

    const QColor headerBackground = QColor::fromRgba(kBasicRecordStripe);
    std::array<QWidget*, kBasicRecordColumns> labels{};
    const QString titles[] = {QStringLiteral("课程类别"), QStringLiteral("试卷名称"),
                              QStringLiteral("考试成绩"), QStringLiteral("考试日期"),
                              QStringLiteral("操作")};
    for (int i = 0; i < kBasicRecordColumns; ++i) {
        labels[i] = CustomText::styled(titles[i], font_config::kMediumWeight, 12, kBasicRecordInk);
    }
    // The insets must equal those in recordRow(), or the titles no longer stand over their
    // columns.
    column->addWidget(basicRecordColumns(headerBackground, labels, {23, 23, 12, 0, 0}));

    DesktopLoadStateView::Options options;
    options.status = provider_.state().basicRecordLoadStatus;
    QPointer<BasicExamAllRecordDesktopState> self(this);
    // Retry starts the same load as initStateAsync(). The weak pointer turns a late tap into
    // nothing once the page is gone.
    options.onRetry = [self] {
        if (self) {
            self->provider_.services().tasks.start(self->provider_.getBasicTestRecord());
        }
    };
    options.height = qMax<qreal>(0, contentHeight - setWidth(110));
    options.scheduler = &provider_.services().delays;
    // The list is built whatever the load status is, and the view gets both. A later status
    // reaches the screen through a provider change and a new card, not through this object.
    loadView_ = new DesktopLoadStateView(options, recordListView());
    column->addWidget(loadView_);
    column->addStretch();

    DesktopCard::Options look;
    look.title = QStringLiteral("训练记录");
    return new DesktopCard(look, body);
}

QWidget* BasicExamAllRecordDesktopState::recordListView() {
    // This is a reference into the provider's state, meant for this build only; a row copies what
    // its tap handlers need later.
    const std::vector<AiPaper>& records = provider_.state().basicResultAllList;
    QWidget* view = nullptr;
    if (records.empty()) {
        view = emptyView();
        list_ = view;
    } else {
        auto* rows = new QWidget;
        auto* column = new QVBoxLayout(rows);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int i = 0; i < static_cast<int>(records.size()); ++i) {
            column->addWidget(recordRow(i, records[static_cast<std::size_t>(i)]));
        }
        column->addSpacing(setWidthPx(14));
        column->addWidget(CustomText::styled(QStringLiteral("没有更多了"),
                                             font_config::kNormalWeight, 12, kBasicRecordHalfInk),
                          0, Qt::AlignHCenter);
        column->addStretch();
        // list_ points at the rows themselves and not at the scroll view around them; for an empty
        // list it is the empty view.
        list_ = rows;
        view = new KXScrollView(rows);
    }
    // Uses the same formula as options.height in card(), so the two must change together for the
    // list to fill the load view.
    view->setFixedHeight(qMax(0, qRound(pageHeight() - setWidth(110))));
    return view;
}

QWidget* BasicExamAllRecordDesktopState::emptyView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("basicRecordEmpty"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, setWidthPx(82), 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png"),
                      setWidth(107), setWidth(85)),
        0, Qt::AlignHCenter);
    column->addWidget(CustomText::styled(QStringLiteral("空空如也，快去训练吧"),
                                         font_config::kNormalWeight, 10, kBasicRecordHalfInk),
                      0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(8));
    QWidget* button = basicRecordOutlinedButton(
        QStringLiteral("立即训练"), 11, kBasicRecordHalfInk, 0x40203D40, 4,
        QMargins(setWidthPx(20), setWidthPx(8), setWidthPx(20), setWidthPx(8)));
    // The button goes back from this page and opens no training page itself.
    QWidget* tap = onCustomClick(button, [] { ones().back(); });
    tap->setObjectName(QStringLiteral("basicRecordTrainNow"));
    column->addWidget(tap, 0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(143));
    column->addStretch();
    return view;
}

QWidget* BasicExamAllRecordDesktopState::recordRow(int index, const AiPaper& record) {
    const BasicRecordRowTexts texts = BasicRecordRowTexts::of(record);
    const auto cell = [](const QString& text) {
        return CustomText::styled(text, font_config::kNormalWeight, 12, kBasicRecordInk);
    };
    QPointer<BasicExamAllRecordDesktopState> self(this);
    // The handlers take copies, the id here and the whole record for the details button, because a
    // reload may replace the list that record refers into while the row still exists.
    const QString id = record.id;
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(setWidthPx(9));
    QWidget* remove =
        onCustomClick(new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_delete@2x.png"),
                                    setWidth(23), setWidth(23)),
                      [self, id] {
                          if (self) {
                              self->showDeleteDialog(id);
                          }
                      });
    remove->setObjectName(QStringLiteral("basicRecordDelete"));
    actionRow->addWidget(remove);
    QWidget* details = basicRecordOutlinedButton(QStringLiteral("查看详情"), 11, kBasicRecordInk,
                                                 kBasicRecordLine, 12, QMargins());
    details->setFixedSize(setWidthPx(74), setWidthPx(23));
    QWidget* open = onCustomClick(details, [self, record] {
        if (self) {
            self->openRecord(record);
        }
    });
    open->setObjectName(QStringLiteral("basicRecordDetails"));
    actionRow->addWidget(open);

    // Odd indices get the stripe: row 0 is white below the striped header, row 1 is striped, row 2
    // is white again.
    const QColor background = index % 2 == 1 ? QColor::fromRgba(kBasicRecordStripe) : Qt::white;
    QWidget* row = basicRecordColumns(
        background,
        {cell(texts.category), cell(texts.name), cell(texts.result), cell(texts.date), actions},
        {23, 23, 12, 0, 0});
    row->setObjectName(QStringLiteral("basicRecordRow"));
    return row;
}

void BasicExamAllRecordDesktopState::openRecord(const AiPaper& record) {
    // The result page gets its own copy of the record, so a reload or a delete in this table does
    // not reach it. The subject passed along is a default-constructed one.
    ones().to(NormalExamResultDeskTopPageBuilder::pageOf(
        {std::make_shared<AiPaper>(record), std::make_shared<TestSubject>()},
        QStringLiteral("NormalExamResultDeskTopPage")));
}

void BasicExamAllRecordDesktopState::showDeleteDialog(const QString& id) {
    QPointer<BasicExamAllRecordDesktopState> self(this);
    // The delete starts only from the dialog's callback. By then the row may have been rebuilt,
    // which is why the id travels by value instead of a reference to the record.
    showDeleteRecordDialog([self, id] {
        if (self) {
            self->provider_.services().tasks.start(self->deleteRecord(id));
        }
    });
}

QCoro::Task<void> BasicExamAllRecordDesktopState::deleteRecord(QString id) {
    // Both holders are global: the page may close while the service answers.
    MineDesktopProvider& provider = provider_;
    NormalExam& normalExam = normalExam_;
    // This object may be destroyed during the wait, so the code below uses only the local
    // references and the id kept by the coroutine, and no member.
    const bool deleted = co_await provider.deleteBasicTestRecord(id);
    // A record the service kept stays in both lists.
    if (!deleted) {
        clog(QStringLiteral("deleteBasicTestRecord failed: id=") + id);
        toastUtils().show(QStringLiteral("删除失败，请稍后重试"));
        co_return;
    }
    try {
        // The local copy is removed only after the service has confirmed. An exception here is
        // logged and ends the task, so neither the reload nor the refresh trigger below runs.
        AiPaperDao(provider.services().database).deleteAiPaperByPaperId(id);
    } catch (const std::exception& error) {
        clog(QStringLiteral("deleteAiPaperByPaperId failed: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // The reload is awaited before the trigger is raised, so whoever reacts to the trigger does so
    // after the records have been requested again and that request has ended.
    co_await provider.getBasicTestRecord();
    normalExam.increaseTriggerRefresh();
}

BasicExamAllRecordDesktopPage::BasicExamAllRecordDesktopPage(QWidget* parent)
    : QWidget(parent), state_(new BasicExamAllRecordDesktopState(this)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}

BasicExamAllRecordDesktopPage::~BasicExamAllRecordDesktopPage() {
    // The state is deleted by hand because Qt would delete it as a child only after this body. Its
    // listeners are then already off the holder when clear() runs, so clearing cannot rebuild a
    // table on a closing page. A deleted child leaves its parent, so it is not freed twice.
    delete state_;
    globalProvider().readNotifier(normalExamRecordProvider).clear();
}
