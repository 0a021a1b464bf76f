/*
 * Restores the selected tab and category from the preference file and stores both again when
 * either selection changes. The tab is restored once, while the category is looked up by name and
 * so has to wait until the groups exist. The two select methods set the index, rebuild and then
 * save; a tab change may go on to load sentences. A save replaces the file with one JSON object
 * holding both keys.
 */
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "lib_base/utils/local_json_file.h"
#include "lib_base/utils/owner_only_file.h"
#include "network/sentence_800/sentence_api.h"
#include "utils/console_print.h"

using sentence800::SentencePracticePreferenceStore;

// The selected tab and category, kept in the preference file across runs.

namespace {

using HomeJson = nlohmann::ordered_json;

// The preference file as a JSON object; none when it is missing or damaged (set aside).
std::optional<HomeJson> homeReadPreferences() {
    return LocalJsonFile::readOrSetAside(SentencePracticePreferenceStore::prefFile(),
                                         LocalJsonFile::Shape::object);
}

}  // namespace

// Starts from a default, the daily tab with an exam level and the all tab without, and lets the
// file override it with an integer in the tab range. A missing file, another type or a number out
// of range leaves the default.
void SentencePracticePage::_restoreSelectedTab() {
    // A later call must not put the stored tab over one chosen since.
    if (_hasRestoredTab) {
        return;
    }
    int tab = _hasExamLevel() ? kDailyTab : kAllTab;
    if (const std::optional<HomeJson> saved = homeReadPreferences()) {
        const auto index = saved->find("selectedTabIndex");
        if (index != saved->end() && index->is_number_integer()) {
            // The range is checked in 64 bits before narrowing: 4294967297 cast to int first would
            // pass as 1.
            const int64_t value = index->get<int64_t>();
            if (value >= kDailyTab && value <= kFavoriteTab) {
                tab = int(value);
            }
        }
    }
    _selectedTabIndex = tab;
    _hasRestoredTab = true;
}

// Returns without touching the index while there are no groups, so it can be called again once
// they are loaded.
void SentencePracticePage::_restoreSelectedCategory() {
    const std::vector<CategoryGroup> groups = _categoryGroups();
    if (groups.empty()) {
        return;
    }
    // Set first, so that each early return below, and a name that matches no group, leaves the
    // first group selected.
    _selectedCategoryIndex = 0;
    const std::optional<HomeJson> saved = homeReadPreferences();
    if (!saved) {
        return;
    }
    const auto name = saved->find("selectedCategoryName");
    if (name == saved->end() || !name->is_string()) {
        return;
    }
    const QString wanted = QString::fromStdString(name->get<std::string>());
    if (wanted.isEmpty()) {
        return;
    }
    // The name decides, not a stored position, so the choice survives a new order of groups. If
    // the third group matches, the index becomes 2; of two equal names the first wins.
    const auto match = std::find_if(groups.begin(), groups.end(), [&](const CategoryGroup& group) {
        return group.name == wanted;
    });
    if (match != groups.end()) {
        _selectedCategoryIndex = int(match - groups.begin());
    }
}

// Writes the tab along with the category, since the file is replaced whole and a key left out
// would be lost. An index outside the groups gives an empty name, which restoring ignores.
void SentencePracticePage::_saveSelectedCategory() {
    const std::vector<CategoryGroup> groups = _categoryGroups();
    QString name;
    if (_selectedCategoryIndex >= 0 && _selectedCategoryIndex < int(groups.size())) {
        name = groups[size_t(_selectedCategoryIndex)].name;
    }
    const HomeJson preferences = {{"selectedTabIndex", _selectedTabIndex},
                                  {"selectedCategoryName", name.toStdString()}};
    const QString error = OwnerOnlyFile::replace(SentencePracticePreferenceStore::prefFile(),
                                                 QByteArray::fromStdString(preferences.dump()));
    // A failed save is only logged; the selection in memory stays as it is.
    if (!error.isEmpty()) {
        printToConsole(QStringLiteral("[sentence800-home] preferences not saved: ") + error);
    }
}

QCoro::Task<void> SentencePracticePage::_selectTab(int index) {
    // The page may be destroyed while a load is awaited. This pointer then turns null, and the
    // coroutine returns before it touches a member.
    QPointer<SentencePracticePage> self(this);
    _selectedTabIndex = index;
    if (index == kAllTab) {
        _ensureCategoryIndexInRange();
    }
    // Rebuilding and saving come before the first await, so the tab changes without waiting for a
    // load.
    rebuild();
    _saveSelectedCategory();
    if ((index == kAllTab && _allData.list.empty()) ||
        (index == kFavoriteTab && _favoriteData.list.empty())) {
        co_await _loadData(true);
        if (!self) {
            co_return;
        }
    }
    // Reached with the list still empty after the load above. Each await needs its own check of
    // the page afterwards.
    if (index == kAllTab && _allData.list.empty()) {
        co_await _reloadAllSentences();
        if (!self) {
            co_return;
        }
    }
    printToConsole(QStringLiteral("[sentence800-home] selectTab=%1 all=%2 favorite=%3 groups=%4 "
                                  "current=%5 categoryIndex=%6")
                       .arg(index)
                       .arg(_allData.list.size())
                       .arg(_favoriteData.list.size())
                       .arg(_categoryGroups().size())
                       .arg(_currentSentences().size())
                       .arg(_selectedCategoryIndex));
}

// An index out of range, or the one already selected, causes neither a rebuild nor a write to the
// file.
void SentencePracticePage::_selectCategory(int index) {
    const int groups = int(_categoryGroups().size());
    if (index < 0 || index >= groups || index == _selectedCategoryIndex) {
        return;
    }
    _selectedCategoryIndex = index;
    rebuild();
    _saveSelectedCategory();
}

// Limits the upper end alone: with 3 groups an index of 5 becomes 2. Without groups the index is
// kept.
void SentencePracticePage::_ensureCategoryIndexInRange() {
    const int groups = int(_categoryGroups().size());
    if (groups > 0 && _selectedCategoryIndex > groups - 1) {
        _selectedCategoryIndex = groups - 1;
    }
}
