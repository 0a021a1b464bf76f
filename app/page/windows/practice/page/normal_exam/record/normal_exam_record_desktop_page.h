#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "entity/ai_paper.h"
#include "page/windows/practice/normal_exam_record_desktop_page_builder.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"

class MineDesktopStore;
class NormalExam;
class QVBoxLayout;
struct NormalExamRecordModel;
struct NormalExamServices;

// The desktop state lives in its own namespace: the phone record page has a state of the same
// name.
namespace normal_exam_record_desktop {

// The records of one lesson as the page lists them: scored test cards or, for school courses
// that ask for them, unscored reading recordings.
struct RecordListing {
    // "1" both on two tabs, "2" recordings only, anything else test records only.
    static bool showBothTabs(const QString& learnType);
    static bool showReadingRecords(const QString& learnType);
    // With two tabs, the recordings are on the second.
    static bool readingMode(const QString& learnType, int selectedTab);
    // The learn type as a whole number; text that is none filters nothing.
    static std::optional<int64_t> roomFilter(const QString& learnType);
    // The provider's records kept by the room filter: recordings are the unscored ones.
    static std::vector<AiPaper> listed(const std::vector<AiPaper>& records,
                                       std::optional<int64_t> room, bool readingMode);
    // "1分15秒".
    static QString formatDuration(int64_t seconds);
};

// The "训练记录" card of one lesson: the load state of the record provider, then a two-column
// grid of the listed records, newest first, or a way back to the training.
class NormalExamRecordPageState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit NormalExamRecordPageState(NormalExamRecordDesktopPageArgs args,
                                       const NormalExamServices& services,
                                       QWidget* parent = nullptr);
    // Leaving empties the record provider for the next record page.
    ~NormalExamRecordPageState() override;

    const NormalExamRecordDesktopPageArgs& args() const { return args_; }
    // The personal-centre records of the learn type, then the lesson's ones out of them.
    QCoro::Task<void> _loadRecords();
    QCoro::Task<void> _refreshRecords();
    void selectTab(int index);
    // The confirmation, then the server delete of the recording and a reload.
    void _deleteRecord(const AiPaper& record);

    // The views of the current build, for tests.
    DesktopTabBar* tabBar() const { return tabBar_; }
    DesktopLoadStateView* loadStateView() const { return loadView_; }
    QWidget* emptyView() const { return emptyView_; }
    QWidget* trainNowButton() const { return trainNowButton_; }
    QList<QWidget*> testCards() const;
    // The recording rows, their delete icons and "查看详情" buttons by grid position.
    QList<QWidget*> readingCards() const;

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }

private:
    QCoro::Task<void> deleteReadingRecord(QString id);
    void rebuild();
    QWidget* buildBody(const NormalExamRecordModel& model);
    QWidget* buildGrid(const std::vector<AiPaper>& listed, bool readingMode);
    QWidget* buildEmptyView();
    QWidget* _readingRecordItem(const AiPaper& record);

    const NormalExamServices& services_;
    NormalExamRecordDesktopPageArgs args_;
    NormalExam& _recordProvider;
    MineDesktopStore& mine_;
    int64_t listener_ = 0;
    // The two tabs exist only for the learn type "1".
    std::optional<int> selectedTab_;
    QVBoxLayout* root_ = nullptr;
    QWidget* card_ = nullptr;
    QPointer<DesktopTabBar> tabBar_;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<QWidget> emptyView_;
    QPointer<QWidget> trainNowButton_;
    QPointer<QWidget> grid_;
};

}  // namespace normal_exam_record_desktop

// The desktop record page of one lesson, as the navigator holds it under its own name.
class NormalExamRecordDesktopPage : public QWidget {
    Q_OBJECT
public:
    NormalExamRecordDesktopPage(NormalExamRecordDesktopPageArgs args,
                                const NormalExamServices& services, QWidget* parent = nullptr);

    normal_exam_record_desktop::NormalExamRecordPageState* state() const { return state_; }

private:
    normal_exam_record_desktop::NormalExamRecordPageState* state_;
};
