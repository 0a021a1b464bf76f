/*
 * Turns the raw JSON records of a sub-item into typed entries and shows them as a two-column grid
 * of score cards inside one titled card. The state widget keeps the raw records, reads them in
 * initStateAsync and then redraws. The same redraw also runs from buildUI and whenever the shared
 * normal-exam notifier calls its listener, and it replaces the whole card from the entries at
 * hand. When the page goes, its state is destroyed first and the notifier is cleared after it.
 */
#include "page/windows/task/task_record_page.h"

#include <exception>
#include <utility>

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "entity/ai_paper.h"
#include "entity/train_ai_paper.h"
#include "framework/global_providers.h"
#include "page/exam/normal_exam/normal_exam_record_provider.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "utils/clog.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/mine_card_parts.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

struct TaskRecordKind {
    const char* key;
    TestResultType type;
};

// No value stands for a type without a known key, which lets read return an empty list before it
// touches the records.
std::optional<TaskRecordKind> taskRecordKind(int recordType) {
    switch (recordType) {
        case 1:
            return TaskRecordKind{"score", TestResultType::machine};
        case 2:
            return TaskRecordKind{"wordsScore", TestResultType::basicTrain};
        case 3:
            return TaskRecordKind{"bcscore", TestResultType::word};
        default:
            return std::nullopt;
    }
}

ResultRecord taskRecordOf(const nlohmann::ordered_json& paper, TestResultType type) {
    if (type == TestResultType::basicTrain) {
        return TrainAiPaper::fromJson(paper);
    }
    return AiPaper::fromJson(paper);
}

}  // namespace

std::vector<TaskRecordEntry> TaskRecordEntry::read(
    const std::vector<nlohmann::ordered_json>& records, int recordType) {
    std::vector<TaskRecordEntry> entries;
    const std::optional<TaskRecordKind> kind = taskRecordKind(recordType);
    if (!kind) {
        return entries;
    }
    for (const nlohmann::ordered_json& record : records) {
        // A record that is not a JSON object is skipped as well, since find then gives end().
        const auto paper = record.find(kind->key);
        if (paper == record.end() || !paper->is_object()) {
            continue;
        }
        // Guarding each record by itself keeps one malformed paper from costing the entries before
        // and after it.
        try {
            TaskRecordEntry entry{taskRecordOf(*paper, kind->type), kind->type, std::nullopt};
            // A missing comment and a JSON null both leave the entry's comment empty, so the cards
            // see one form of no comment.
            if (const auto comment = record.find("comment");
                comment != record.end() && !comment->is_null()) {
                entry.comment = *comment;
            }
            entries.push_back(std::move(entry));
        } catch (const std::exception& error) {
            clog(QStringLiteral("task record unreadable: ") + QString::fromUtf8(error.what()));
        }
    }
    return entries;
}

TaskRecordPageState::TaskRecordPageState(std::vector<nlohmann::ordered_json> records,
                                         int recordType, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      records_(std::move(records)),
      recordType_(recordType),
      normalExam_(globalProvider().readNotifier(normalExamRecordProvider)) {
    const QPointer<TaskRecordPageState> self(this);
    normalExamListener_ =
        normalExam_.addListener([self](const NormalExamRecordModel&, const NormalExamRecordModel&) {
            if (self) {
                self->rebuild();
            }
        });
}

TaskRecordPageState::~TaskRecordPageState() {
    normalExam_.removeListener(normalExamListener_);
}

QWidget* TaskRecordPageState::buildUI() {
    auto* host = new QWidget;
    host_ = new QVBoxLayout(host);
    host_->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last and takes the spare height, which keeps the card at the top; rebuild
    // inserts at index 0, ahead of it.
    host_->addStretch(1);
    rebuild();
    return host;
}

void TaskRecordPageState::initStateAsync() {
    entries_ = TaskRecordEntry::read(records_, recordType_);
    read_ = true;
    rebuild();
}

void TaskRecordPageState::rebuild() {
    // Before buildUI there is no layout to fill. A call then is dropped without loss, as buildUI
    // itself calls rebuild.
    if (!host_) {
        return;
    }
    // The old card goes on the next turn: the tap that rebuilt the page may be inside it.
    if (card_) {
        host_->removeWidget(card_);
        card_->hide();
        card_->deleteLater();
    }
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), 0);
    column->setSpacing(0);
    const int count = static_cast<int>(entries_.size());
    CustomGridView::Options grid;
    grid.itemCount = count;
    grid.crossAxisCount = 2;
    grid.crossAxisSpacing = setWidth(11);
    grid.mainAxisSpacing = setWidth(11);
    // The newest attempt is the last one sent.
    const std::vector<TaskRecordEntry> entries = entries_;
    // The builder owns copies of the entries and the count, so it doesn't depend on entries_ after
    // this call. With 3 entries, index 0 takes entry 2 and index 2 takes entry 0.
    grid.itemBuilder = [entries, count](QWidget*, int index) -> QWidget* {
        const TaskRecordEntry& entry = entries[static_cast<std::size_t>(count - 1 - index)];
        ScoreCardItem::Options options;
        options.comment = entry.comment;
        options.isComment = true;
        options.onDeleteSuccess = [] {};
        return new ScoreCardItem(index, entry.record, entry.type, std::move(options));
    };
    grid_ = new CustomGridView(std::move(grid));
    column->addWidget(grid_);
    column->addWidget(mineNoMoreLine());
    DesktopCard::Options look;
    look.title = QStringLiteral("训练记录");
    card_ = new DesktopCard(look, body);
    host_->insertWidget(0, card_);
}

TaskRecordPage::TaskRecordPage(std::vector<nlohmann::ordered_json> records, int recordType,
                               QWidget* parent)
    : QWidget(parent), state_(new TaskRecordPageState(std::move(records), recordType, this)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}

// The state goes first so that its listener is removed before clear runs; otherwise clearing could
// rebuild a page that is closing. Deleting it here also takes it out of the page's children, so
// QWidget doesn't delete it again.
TaskRecordPage::~TaskRecordPage() {
    delete state_;
    globalProvider().readNotifier(normalExamRecordProvider).clear();
}
