#pragma once

#include <cstdint>
#include <vector>

#include <QPointer>

#include "base/base_page_state_fit.h"
#include "entity/test_word.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "page/exam/intensive_train/weak_wrongs_word_train/weak_wrongs_word_train_provider.h"

struct TrainingServices;

class QVBoxLayout;
class TabController;

// The weak words and the wrong words of a finished mock exam, each group on its own tab (only
// the groups that have words, both when neither has), and "强化训练" that starts an intensive
// training on the words of the tab shown. The words shown are the provider's, which the page
// sets after its first frame.
class WeakWrongsWordTrainPage : public BasePageStateFit {
    Q_OBJECT
public:
    enum class TabType { weakness, wrong };

    WeakWrongsWordTrainPage(const TrainingServices& services, WeakWrongsWordTrainPageArgs args,
                            QWidget* parent = nullptr);
    ~WeakWrongsWordTrainPage() override;

    const std::vector<TabType>& visibleTabs() const { return _visibleTabs; }
    TabController* tabController() const { return _tabController; }
    int currentTabIndex() const { return currentTabIndex_; }
    TabType currentTab() const;
    // The provider's words of the tab shown.
    const DyeWordPinList& shownWords() const;
    // One training word per pin, in order, duplicates kept.
    static std::vector<TestWord> trainingWords(const DyeWordPinList& pins);

    // The views of the current build, for tests.
    QWidget* trainButton() const { return trainButton_; }
    QWidget* tabView(int index) const;

protected:
    QString setTitle() const override;
    QWidget* setTitleWidget() override;
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    static std::vector<TabType> _buildVisibleTabs(const WeakWrongsWordTrainPageArgs& args);
    void rebuildTabs();
    void rebuildButton();
    void train();

    const TrainingServices& services_;
    WeakWrongsWordTrainPageArgs args_;
    WeakWrongsWordTrainProvider& provider_;
    int64_t listener_ = 0;
    std::vector<TabType> _visibleTabs;
    TabController* _tabController;
    int currentTabIndex_ = 0;

    QList<QVBoxLayout*> tabHolders_;
    QList<QPointer<QWidget>> tabViews_;
    QVBoxLayout* buttonHolder_ = nullptr;
    QPointer<QWidget> trainButton_;
};
