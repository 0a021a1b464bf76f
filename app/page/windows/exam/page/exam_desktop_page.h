#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "framework/event_bus_util.h"
#include "new/enums/desktop_load_status.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/custom_text.h"

class QVBoxLayout;
struct MachineExamResultRecordModel;

// The exam tab's home: the welcome banner with "立即测试", the learner's totals and category
// averages, and the mock-exam records as a grid of cards. It keeps no feature state: it watches
// the exam, home, frequent-word and record providers and rebuilds each section on its own.
class ExamDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit ExamDesktopPage(QWidget* parent = nullptr);
    ~ExamDesktopPage() override;

    // A category value's colour, chosen on the unrounded value.
    static QColor categoryScoreColor(double value);
    // The record card's state: the error of a failed load, else loaded or loading.
    static DesktopLoadStatus recordLoadStatus(const MachineExamResultRecordModel& model);

    // The views of the current build, for tests.
    QWidget* startButton() const { return startButton_; }
    CustomText* examCountText() const { return examCountText_; }
    CustomText* averageText() const { return averageText_; }
    CustomText* frequentCountText() const { return frequentCountText_; }
    QWidget* frequentWordsButton() const { return frequentWordsButton_; }
    CustomText* frequentLoadingText() const { return frequentLoadingText_; }
    // In panel order: 平翘舌, 前后鼻音, 声调, nl/hf, jqx, 其他.
    QList<CustomText*> categoryTexts() const;
    QWidget* categoryTipButton() const { return categoryTipButton_; }
    QWidget* recordTipButton() const { return recordTipButton_; }
    QWidget* recordCard() const { return recordCard_; }
    DesktopLoadStateView* recordLoadView() const { return recordLoadView_; }
    CustomGridView* recordGrid() const { return recordGrid_; }
    QWidget* recordEmptyView() const { return recordEmptyView_; }
    QWidget* recordFooter() const { return recordFooter_; }
    int buildCount() const { return buildCount_; }

protected:
    QWidget* buildUI() override;
    bool isShowBackBar() const override { return false; }
    bool isContentFillingHeight() const override { return true; }
    void initStateAsync() override;

private:
    void rebuild();
    void rebuildScore1();
    void rebuildScore2();
    void rebuildTestRecord();
    QWidget* buildTestBanner();
    void startTest();
    QWidget* buildScore1();
    QWidget* buildScoreItem1(const QString& value, const QString& label, bool isDataLoaded = false);
    QWidget* buildScore2();
    QWidget* buildScoreItem2(const QString& value, const QString& label);
    QWidget* buildTestRecord();
    QWidget* buildRecordBody(const MachineExamResultRecordModel& model);
    void retryRecordLoad();
    static QCoro::Task<void> reloadRecordsThenHandIn();

    MachineExamResultRecordProvider& store_;
    EventSubscription userSubscription_;
    int64_t examListener_ = 0;
    int64_t homeListener_ = 0;
    int64_t frequentListener_ = 0;
    int64_t recordListener_ = 0;
    int buildCount_ = 0;

    QVBoxLayout* root_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* score1Slot_ = nullptr;
    QVBoxLayout* score2Slot_ = nullptr;
    QVBoxLayout* recordSlot_ = nullptr;
    QWidget* score1_ = nullptr;
    QWidget* score2_ = nullptr;
    QWidget* record_ = nullptr;

    QPointer<QWidget> startButton_;
    QPointer<CustomText> examCountText_;
    QPointer<CustomText> averageText_;
    QPointer<CustomText> frequentCountText_;
    QPointer<QWidget> frequentWordsButton_;
    QPointer<CustomText> frequentLoadingText_;
    QList<QPointer<CustomText>> categoryTexts_;
    QPointer<QWidget> categoryTipButton_;
    QPointer<QWidget> recordTipButton_;
    QPointer<QWidget> recordCard_;
    QPointer<DesktopLoadStateView> recordLoadView_;
    QPointer<CustomGridView> recordGrid_;
    QPointer<QWidget> recordEmptyView_;
    QPointer<QWidget> recordFooter_;
};
