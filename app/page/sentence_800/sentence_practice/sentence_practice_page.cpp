/*
 * Works out what the home shows from the loaded lists and the selected tab and category: the
 * category groups, the sentences on show, the list a practice runs over, and the bottom button's
 * state and text. The results are computed afresh on each call, so nothing has to be invalidated
 * after a reload. The constructor ties the page to the refresh event and the scroll animation;
 * initStateAsync starts the first load.
 */
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"

#include <algorithm>

#include <QScrollBar>

#include "framework/task_set.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/sentence_800/sentence_800_services.h"

using sentence800::SentenceItem;
using sentence800::SentencePracticeType;

namespace {

constexpr int kHomeScrollMs = 300;

}  // namespace

SentencePracticePageConfig SentencePracticePageConfig::fromSetting(
    const sentence800::SentenceSettingConfig& setting) {
    return {setting.title, QString(), setting.description};
}

SentencePracticePage::SentencePracticePage(const Sentence800Services& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent), services_(services) {
    // The reload is silent, so the shown lists stay in place while it runs. It has to force the
    // all list, because a silent load otherwise skips that list once it is filled.
    _refreshSubscription = EventBusUtil::getInstance().on<EventSentence800Refresh>(
        [this](const EventSentence800Refresh&) { services_.tasks.start(_loadData(true, true)); });
    scrollAnimation_.setDuration(kHomeScrollMs);
    scrollAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&scrollAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) {
                // The view does not exist until buildUI has run.
                if (scrollView_) {
                    scrollView_->verticalScrollBar()->setValue(value.toInt());
                }
            });
}

SentencePracticePage::~SentencePracticePage() = default;

void SentencePracticePage::initStateAsync() {
    services_.tasks.start(_loadData());
}

SentencePracticeType SentencePracticePage::practiceTypeOfTab() const {
    switch (_selectedTabIndex) {
        case kDailyTab:
            return SentencePracticeType::daily;
        case kFavoriteTab:
            return SentencePracticeType::favorite;
        // Covers the all tab as well as an index that matches no tab.
        default:
            return SentencePracticeType::all;
    }
}

QString SentencePracticePage::tabTitle(int tab) {
    switch (tab) {
        case kDailyTab:
            return QStringLiteral("每日20句");
        case kFavoriteTab:
            return QStringLiteral("收藏句子");
        default:
            return QStringLiteral("全部句子");
    }
}

bool SentencePracticePage::_hasExamLevel() const {
    // A level made of blanks counts as no level.
    return !_dailyData.level.trimmed().isEmpty();
}

// Groups by name in order of first appearance: rows A/x, B/y, A/z, A/x give A with x (two
// sentences) and z, then B with y. _selectedCategoryIndex is a position in this result.
std::vector<CategoryGroup> SentencePracticePage::_categoryGroups() const {
    std::vector<CategoryGroup> groups;
    for (const SentenceItem& sentence : _allData.list) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const CategoryGroup& g) {
            return g.name == sentence.catName;
        });
        if (group == groups.end()) {
            groups.push_back({sentence.catName, {}});
            // push_back may move the elements and end the validity of older iterators, so the new
            // group's iterator is taken afterwards.
            group = groups.end() - 1;
        }
        auto sub =
            std::find_if(group->subCategories.begin(), group->subCategories.end(),
                         [&](const SubCategory& s) { return s.name == sentence.subCatName; });
        if (sub == group->subCategories.end()) {
            group->subCategories.push_back({sentence.subCatName, {}});
            sub = group->subCategories.end() - 1;
        }
        sub->sentences.push_back(sentence);
    }
    return groups;
}

std::vector<SentenceItem> SentencePracticePage::_selectedCategorySentences() const {
    const std::vector<CategoryGroup> groups = _categoryGroups();
    if (groups.empty()) {
        return {};
    }
    // The empty check must come first: with no groups the upper bound would be -1, below the lower
    // one, which std::clamp does not allow. With three groups an index of 5 becomes 2.
    const int index = std::clamp(_selectedCategoryIndex, 0, int(groups.size()) - 1);
    std::vector<SentenceItem> sentences;
    for (const SubCategory& sub : groups[size_t(index)].subCategories) {
        sentences.insert(sentences.end(), sub.sentences.begin(), sub.sentences.end());
    }
    return sentences;
}

// On the all tab this is the selected category, joined subcategory by subcategory, so its order
// can differ from that of the loaded list.
std::vector<SentenceItem> SentencePracticePage::_currentSentences() const {
    switch (_selectedTabIndex) {
        case kDailyTab:
            return _dailyData.sentences;
        case kAllTab: {
            std::vector<SentenceItem> selected = _selectedCategorySentences();
            return selected.empty() ? _allData.list : selected;
        }
        case kFavoriteTab:
            return _favoriteData.list;
        default:
            return {};
    }
}

// On the all tab a practice runs over the whole list, not just the shown category. A position in
// _currentSentences is therefore no index here; _indexInPracticeSource translates it.
std::vector<SentenceItem> SentencePracticePage::_practiceSourceSentences() const {
    switch (_selectedTabIndex) {
        case kDailyTab:
            return _dailyData.sentences;
        case kAllTab:
            return _allData.list;
        case kFavoriteTab:
            return _favoriteData.list;
        default:
            return _currentSentences();
    }
}

// Compares sentence numbers; the first match wins, and -1 means the sentence is not in the source.
int SentencePracticePage::_indexInPracticeSource(const SentenceItem& sentence) const {
    const std::vector<SentenceItem> source = _practiceSourceSentences();
    const auto found = std::find_if(source.begin(), source.end(), [&](const SentenceItem& s) {
        return s.sentenceNumber == sentence.sentenceNumber;
    });
    return found == source.end() ? -1 : int(found - source.begin());
}

bool SentencePracticePage::_hasDailySentences() const {
    return !_dailyData.sentences.empty();
}

bool SentencePracticePage::_shouldShowGoToTestButton() const {
    return _selectedTabIndex == kDailyTab && !_hasDailySentences() && !_hasExamLevel();
}

bool SentencePracticePage::_shouldShowBottomButton() const {
    // An empty daily tab still has the button when it leads to the level test.
    return _shouldShowGoToTestButton() || !_currentSentences().empty();
}

QString SentencePracticePage::_bottomButtonTitle() const {
    return _shouldShowGoToTestButton() ? QStringLiteral("前往测试") : QStringLiteral("开始练习");
}

// The missing level is tested first, so it hides the other two reasons for an empty list.
QString SentencePracticePage::_dailyEmptyText() const {
    if (!_hasExamLevel()) {
        return QStringLiteral("完成普通话水平等级测试后，系统将智能为您推荐每日学习句子。");
    }
    if (_dailyData.allManuallyMastered) {
        return QStringLiteral("全部句子你已手动点击“已掌握”，当前无推荐句子练习。");
    }
    return QStringLiteral("当前暂无内容。");
}
