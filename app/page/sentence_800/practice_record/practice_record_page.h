#pragma once

#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "network/sentence_800/sentence_models.h"

struct Sentence800Services;

class PracticeRecordList;
class QVBoxLayout;
class RecordStatsRow;
struct SentenceLearningArgs;

// The learner's finished daily rounds with their totals. A round can be deleted or opened; with
// no round yet, today's round can be started from here.
class PracticeRecordPage : public DeskTopBasePageStateFit {
    Q_OBJECT

public:
    explicit PracticeRecordPage(const Sentence800Services& services, QWidget* parent = nullptr);
    ~PracticeRecordPage() override;

    // The rounds and today's list at once. A failed rounds request keeps what is shown.
    QCoro::Task<void> _loadRecords();
    // Opens today's round and reloads when it closes; an empty list closes this page with
    // "go_daily". A second tap while one runs does nothing.
    QCoro::Task<void> _handleStartPractice();
    // Deletes one round, once at a time per practice id, then reloads.
    QCoro::Task<void> _handleDeleteRecord(sentence800::PracticeRecord record);

    // What today's round is opened with from here.
    static SentenceLearningArgs dailyLearningArgs(sentence800::DailyListData daily);

    // The state, for tests.
    const std::vector<sentence800::PracticeRecord>& records() const { return _records; }
    const sentence800::PagedPracticeRecordData& recordData() const { return _recordData; }
    bool isLoading() const { return _isLoading; }
    bool isStarting() const { return _isStarting; }
    bool dailyAvailable() const { return _dailyAvailable; }
    const QSet<QString>& deletingIds() const { return _deletingIds; }

    // The views of the current build, for tests; null when not shown.
    QWidget* backChip() const { return backChip_; }
    RecordStatsRow* statsRow() const;
    QWidget* loadingView() const { return loadingView_; }
    QWidget* emptyView() const { return emptyView_; }
    QWidget* startButton() const { return startButton_; }
    PracticeRecordList* recordList() const;

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    bool isShowBackBar() const override { return false; }
    bool isContentMargin() const override { return false; }
    qreal wrapBottom() const override { return 0; }

private:
    const Sentence800Services& services_;
    QWidget* _buildStartPracticeButton();
    // Shows the totals and the body for the current state.
    void rebuild();
    QWidget* buildBody();
    QWidget* buildEmptyState();
    void setDeleting(const QString& practiceId, bool deleting);

    std::vector<sentence800::PracticeRecord> _records;
    sentence800::PagedPracticeRecordData _recordData;
    bool _isLoading = true;
    bool _isStarting = false;
    bool _dailyAvailable = false;
    QSet<QString> _deletingIds;

    QVBoxLayout* cardLayout_ = nullptr;
    QPointer<QWidget> section_;
    QPointer<QWidget> backChip_;
    QPointer<RecordStatsRow> statsRow_;
    QPointer<QWidget> loadingView_;
    QPointer<QWidget> emptyView_;
    QPointer<QWidget> startButton_;
    QPointer<PracticeRecordList> recordList_;
};
