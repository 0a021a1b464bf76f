#pragma once

#include <QPointer>

#include "base/base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/base/page_builders/frequent_word_page_builder.h"

struct HomeServices;

class CollectWordTab;
class FrequentWordTab;
class TabController;

// The learner's frequent wrong words and collected words, one tab each under a tab bar in the
// title, with "说明" explaining where the frequent words come from. It shows the frequent-word
// store and keeps no words of its own; opening it refreshes the store, or, when the store is
// loaded already, prepares a mock-exam paper from the frequent words.
class FrequentWordPage : public BasePageStateFit {
    Q_OBJECT
public:
    // `clock` times the ring's animation and the groups' delay.
    FrequentWordPage(const HomeServices& services, FrequentWordPageArgs args,
                     MediaScheduler& clock = MediaScheduler::system(), QWidget* parent = nullptr);

    TabController* tabController() const { return tabController_; }
    // The views of the build, for tests.
    FrequentWordTab* frequentWordTab() const { return frequentWord_; }
    CollectWordTab* collectWordTab() const { return collectWord_; }
    QWidget* explanationAction() const { return explanation_; }

protected:
    QWidget* setTitleWidget() override;
    QWidget* action() override;
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    const HomeServices& services_;
    MediaScheduler& clock_;
    TabController* tabController_;
    // Children of the build, alive as long as the page.
    FrequentWordTab* frequentWord_ = nullptr;
    CollectWordTab* collectWord_ = nullptr;
    QPointer<QWidget> explanation_;
};

// Makes FrequentWordPageBuilder open this page.
void registerFrequentWordPage(const HomeServices& services);
