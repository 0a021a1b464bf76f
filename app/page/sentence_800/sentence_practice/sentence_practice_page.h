#pragma once

#include <optional>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>

#include "base/desktop_base_page_state_fit.h"
#include "framework/event_bus_util.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/sentence_practice/sentence_practice_events.h"

struct Sentence800Services;

class KXScrollView;
class ProgressRing;
class QGraphicsOpacityEffect;
class QPropertyAnimation;
class QVBoxLayout;
class StartPracticeButton;
class TabNavigation;
class _EmptyStateView;

struct SubCategory {
    QString name;  // a `subCatName`
    std::vector<sentence800::SentenceItem> sentences;
};

struct CategoryGroup {
    QString name;  // a `catName`
    std::vector<SubCategory> subCategories;
};

// The texts of the home's title card.
struct SentencePracticePageConfig {
    QString title;
    QString subtitle;
    QString description;

    static SentencePracticePageConfig fromSetting(
        const sentence800::SentenceSettingConfig& setting);
};

// The common-sentence home: the learner's statistics, today's 20 sentences, all sentences by
// category and the favourites as three tabs, and the start of a practice round over the chosen
// list. The last tab and category are kept in the practice preference file.
class SentencePracticePage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    static constexpr int kDailyTab = 0;
    static constexpr int kAllTab = 1;
    static constexpr int kFavoriteTab = 2;

    explicit SentencePracticePage(const Sentence800Services& services, QWidget* parent = nullptr);
    ~SentencePracticePage() override;

    // Loads the four lists and merges them with what the learner changed in this run; a failed
    // request only keeps its list's fallback. Not silent, it shows the loading indicator.
    QCoro::Task<void> _loadData(bool silent = false, bool forceRefreshAllList = false);
    // Chooses a tab and saves the choice; a tab whose list is empty reloads.
    QCoro::Task<void> _selectTab(int index);
    // An index outside the groups or the current one changes nothing.
    void _selectCategory(int index);
    // Opens the learning page over the tab's list; without a level on the daily tab it sends
    // the learner to the level test instead.
    QCoro::Task<void> _handleStartPractice();
    // A card's tap on the all or favourite tab.
    QCoro::Task<void> _openFromCurrentList(std::vector<sentence800::SentenceItem> sentences,
                                           sentence800::SentenceItem sentence);
    QCoro::Task<void> _openSentenceLearning(int startIndex,
                                            std::vector<sentence800::SentenceItem> sentences,
                                            QString title);
    // The "练习记录" entry: the record page, then a silent reload.
    QCoro::Task<void> _openPracticeRecord();
    void _scrollToTop();

    bool _hasExamLevel() const;
    std::vector<CategoryGroup> _categoryGroups() const;
    std::vector<sentence800::SentenceItem> _selectedCategorySentences() const;
    std::vector<sentence800::SentenceItem> _currentSentences() const;
    std::vector<sentence800::SentenceItem> _practiceSourceSentences() const;
    int _indexInPracticeSource(const sentence800::SentenceItem& sentence) const;
    bool _hasDailySentences() const;
    bool _shouldShowGoToTestButton() const;
    bool _shouldShowBottomButton() const;
    QString _bottomButtonTitle() const;
    QString _dailyEmptyText() const;

    int selectedTabIndex() const { return _selectedTabIndex; }
    int selectedCategoryIndex() const { return _selectedCategoryIndex; }
    bool isLoading() const { return _isLoading; }
    bool showsBackToTop() const { return _showBackToTop; }
    const sentence800::UserStat& userStat() const { return _userStat; }
    const sentence800::DailyListData& dailyData() const { return _dailyData; }
    const sentence800::PagedSentenceData& allData() const { return _allData; }
    const sentence800::PagedSentenceData& favoriteData() const { return _favoriteData; }

    // The shown views; null while loading or when not shown.
    TabNavigation* tabNavigation() const { return tabNavigation_; }
    StartPracticeButton* startButton() const;
    _EmptyStateView* emptyView() const;
    KXScrollView* scrollView() const { return scrollView_; }
    QWidget* backToTopButton() const { return backToTop_; }
    // The bottom spacer's height in design units.
    qreal bottomSpacerHeight() const;

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isShowBackBar() const override { return false; }
    bool isContentMargin() const override { return false; }
    bool isScrollable() const override { return false; }
    qreal wrapBottom() const override { return 0; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Sentence800Services& services_;
    void _restoreSelectedTab();
    void _restoreSelectedCategory();
    void _saveSelectedCategory();
    QCoro::Task<void> _reloadAllSentences();
    void _ensureCategoryIndexInRange();
    void _syncSentenceFlags();
    void _onScroll();
    void _goToLevelTest();
    sentence800::SentencePracticeType practiceTypeOfTab() const;
    // A tab's name, also the title of the learning page opened from it.
    static QString tabTitle(int tab);

    // The screen from the state, in one repaint.
    void rebuild();
    void buildCategoryList(QVBoxLayout* column);
    // The panel, the start button and the back-to-top button over the page.
    void placeLayers();
    void setBackToTopVisible(bool visible);

    EventSubscription _refreshSubscription;
    bool _showBackToTop = false;
    int _selectedTabIndex = kAllTab;
    int _selectedCategoryIndex = 0;
    bool _hasRestoredTab = false;
    sentence800::UserStat _userStat;
    sentence800::DailyListData _dailyData;
    sentence800::PagedSentenceData _allData;
    sentence800::PagedSentenceData _favoriteData;
    bool _isLoading = true;

    // Set once buildUI has run.
    QWidget* layers_ = nullptr;
    QWidget* panel_ = nullptr;
    ProgressRing* loadingRing_ = nullptr;
    KXScrollView* scrollView_ = nullptr;
    QVBoxLayout* contentColumn_ = nullptr;
    // The title card and statistics, and the rows under the tabs: rebuilt with the state.
    QPointer<QWidget> head_;
    QPointer<QWidget> list_;
    QWidget* spacer_ = nullptr;
    TabNavigation* tabNavigation_ = nullptr;
    QPointer<_EmptyStateView> emptyView_;
    QPointer<StartPracticeButton> startButton_;
    QWidget* backToTop_ = nullptr;
    QGraphicsOpacityEffect* backToTopOpacity_ = nullptr;
    QPropertyAnimation* backToTopFade_ = nullptr;
    QVariantAnimation scrollAnimation_;
};
