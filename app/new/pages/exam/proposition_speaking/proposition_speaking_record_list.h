#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QMap>
#include <QPointer>
#include <QString>

#include "framework/controller_registry.h"
#include "new/base/base_refresh_load_controller.h"
#include "new/base/base_refresh_load_page.h"
#include "new/model/detail_records_model.h"
#include "utils/clog.h"
#include "utils/shared_enums.h"
#include "widget/record_score_face.h"

struct NormalExamServices;

// Grade name to the asset name of its badge on the proposition-speaking record lists.
QMap<QString, QString> propositionSpeakingRecordBadges();
// The badge of the grade of `score`; the no-grade badge for a grade without one.
QString propositionSpeakingRecordBadge(const QMap<QString, QString>& badges, double score);

// The time a server record's score was made, in ms; the record's own time when the score's
// text is not a time.
int64_t propositionSpeakingReplyTime(const DetailRecordsData& record,
                                     const DetailRecordsDataScore& score);

// One listed paper. A server record whose paper this run has not stored is listed from the
// reply (`stored` false): its row shows the reply's score and time and opens nothing.
template <class P>
struct PropositionSpeakingRecordEntry {
    P paper;
    bool stored = true;
};

// A row of the record lists: a card with the badge, grade and score, the comment tag and the
// time, a tap calling `onTap` and a slide uncovering "删除" that calls `onDelete`.
QWidget* propositionSpeakingRecordRow(const RecordScoreFaceView& view, std::function<void()> onTap,
                                      std::function<void()> onDelete);
// The view of an empty or failed list, with "立即训练" going back.
QWidget* propositionSpeakingRecordEmptyView(EmptyStatus status);

// The shared part of the record lists of state S (with `taskId`, `examLevelBadge`, `show` and
// `showNew`) over papers P: the task records request, filled in one pass, the comment marks by
// paper id, and the removal of a deleted row. Subclasses say which scores of a record are
// listed, how a paper is looked up and what type is asked for.
template <class P, class S>
class PropositionSpeakingRecordListLogic
    : public BaseRefreshLoadController<PropositionSpeakingRecordEntry<P>, DetailRecordsModel> {
public:
    using Entry = PropositionSpeakingRecordEntry<P>;
    using Base = BaseRefreshLoadController<Entry, DetailRecordsModel>;

    PropositionSpeakingRecordListLogic(TaskSet& tasks, std::shared_ptr<S> state,
                                       QVHttpManager& http)
        : Base(tasks, http), state_(std::move(state)) {}

    S& state() const { return *state_; }

    QString getImagePath(const P& paper) const {
        return propositionSpeakingRecordBadge(state_->examLevelBadge, paper.score);
    }

    RecordScoreFaceView rowView(const P& paper) const {
        RecordScoreFaceView view;
        view.badge = getImagePath(paper);
        view.score = paper.score;
        view.timeStamp = paper.timeStamp.value_or(0);
        view.comment = state_->show.value(paper.id, false);
        view.newComment = state_->showNew.value(paper.id, false);
        return view;
    }

protected:
    // The scores of a record that are listed, in order.
    virtual std::vector<const DetailRecordsDataScore*> listedScores(
        const DetailRecordsData& record) const = 0;
    // The stored paper with the id; throws on a database failure.
    virtual std::optional<P> storedPaper(const QString& id) const = 0;
    // The paper a reply stands for when this run has not stored it.
    virtual P replyPaper(const DetailRecordsData& record,
                         const DetailRecordsDataScore& score) const = 0;
    virtual int64_t requestType() const = 0;

    QString onApi() const override {
        return QStringLiteral("nuvoPay/zelTestDuxueTaskDetailRecords.do");
    }
    bool onPaging() const override { return false; }
    void onData(DataBuild& data) override {
        data.put(QStringLiteral("studentTaskDetailId"), state_->taskId);
        data.put(QStringLiteral("type"), requestType());
    }

    QCoro::Task<void> onRequest() override {
        if (state_->taskId == 0) {
            this->addData({});
            co_return;
        }
        co_await Base::onRequest();
    }

    void onResult(const DetailRecordsModel& result) override {
        state_->show.clear();
        state_->showNew.clear();
        fillWith([this, &result] {
            std::vector<Entry> entries;
            for (const DetailRecordsData& record : result.data) {
                for (const DetailRecordsDataScore* score : listedScores(record)) {
                    std::optional<P> paper = storedPaper(score->id);
                    const bool stored = paper.has_value();
                    if (!stored) {
                        paper = replyPaper(record, *score);
                    }
                    mark(paper->id, record);
                    entries.push_back({std::move(*paper), stored});
                }
            }
            return entries;
        });
    }

    // Fills the list with what `read` gives. A database failure must not leave the list
    // loading: the list shows as empty.
    void fillWith(const std::function<std::vector<Entry>()>& read) {
        std::vector<Entry> entries;
        try {
            entries = read();
        } catch (const std::exception& error) {
            clog(QStringLiteral("record list read failed: ") + QString::fromUtf8(error.what()));
        }
        this->addData(std::move(entries));
    }

    // Takes the red dot off the paper's row.
    void readComment(const QString& id) {
        if (state_->showNew.value(id, false)) {
            state_->showNew[id] = false;
            emit this->updated();
        }
    }

    // Drops the paper's row from the list.
    void removeRow(const QString& id) {
        for (std::size_t i = 0; i < this->dataList().size(); ++i) {
            if (this->dataList()[i].paper.id == id) {
                this->removeAt(i);
                emit this->updated();
                return;
            }
        }
    }

private:
    void mark(const QString& id, const DetailRecordsData& record) {
        state_->show[id] = record.comment.has_value();
        if (record.comment) {
            state_->showNew[id] = record.comment->newComment > 0;
        }
    }

    std::shared_ptr<S> state_;
};

// A record list page over logic L of papers P: the logic registered under its type while the
// page exists, no pull to refresh or to load more, each row as propositionSpeakingRecordRow and
// the empty view with "立即训练".
template <class L, class P>
class PropositionSpeakingRecordListPage
    : public BaseRefreshLoadPage<L, PropositionSpeakingRecordEntry<P>> {
public:
    using Entry = PropositionSpeakingRecordEntry<P>;

    PropositionSpeakingRecordListPage(const NormalExamServices& services, QWidget* parent)
        : BaseRefreshLoadPage<L, Entry>(parent) {
        registered_ = ControllerRegistry::instance().putOwned(
            std::make_shared<L>(services, std::make_shared<typename L::State>()));
    }
    ~PropositionSpeakingRecordListPage() override {
        ControllerRegistry::instance().removeOwned(registered_);
    }

protected:
    bool onEnableRefresh() const override { return false; }
    bool onEnableLoad() const override { return false; }
    QWidget* onEmptyWidget() override { return propositionSpeakingRecordEmptyView(this->status()); }

    QWidget* onItem(int, const Entry& item) override {
        std::weak_ptr<L> logic = registered_;
        return propositionSpeakingRecordRow(
            registered_->rowView(item.paper),
            [logic, item] {
                if (const auto held = logic.lock()) {
                    held->toResult(item);
                }
            },
            [logic, item] {
                if (const auto held = logic.lock()) {
                    held->deleteRecord(item.paper);
                }
            });
    }

private:
    std::shared_ptr<L> registered_;
};
