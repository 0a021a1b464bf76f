#include "page/sentence_800/sentence_practice/sentence_practice_page.h"

#include <algorithm>
#include <exception>

#include <QCoroFuture>
#include <QEvent>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "base/custom_scroll/kx_scroll_view.h"
#include "common/provider/app_providers.h"
#include "common/provider/global_providers.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/utils/bounded_json.h"
#include "lib_base/utils/owner_only_file.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "network/sentence_800/http_client.h"
#include "network/sentence_800/sentence_api.h"
#include "new/route/navigator.h"
#include "new/route/vodu_vodez.h"
#include "page/sentence_800/practice_record/practice_record_page.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"
#include "page/sentence_800/sentence_practice/widgets/sentence_card.h"
#include "page/sentence_800/sentence_practice/widgets/stat_cards.h"
#include "page/sentence_800/sentence_practice/widgets/tab_navigation.h"
#include "page/sentence_800/sentence_practice/widgets/title_card.h"
#include "theme/kx_theme.h"
#include "utils/console_print.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

using sentence800::DailyListData;
using sentence800::PagedSentenceData;
using sentence800::SentenceApi;
using sentence800::SentenceItem;
using sentence800::SentencePracticePreferenceStore;
using sentence800::SentencePracticeType;
using sentence800::UserStat;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

using HomeJson = nlohmann::ordered_json;

constexpr qreal kHomePanelInset = 16;
constexpr qreal kHomePanelRadius = 12;
constexpr qreal kHomeColumnPadding = 16;
constexpr qreal kHomeSectionGap = 16;
constexpr qreal kHomeRowGap = 12;
constexpr qreal kHomeHeadingGap = 8;
constexpr qreal kHomeOddRowSpacing = 16;
constexpr qreal kHomeSpacerWithButton = 70;
constexpr qreal kHomeSpacerWithoutButton = 16;
constexpr qreal kHomeButtonBottom = 26;
constexpr qreal kHomeTopButtonSize = 34;
constexpr qreal kHomeTopButtonRight = 15;
constexpr qreal kHomeTopButtonBottom = 30;
constexpr qreal kHomeBackToTopOffset = 120;
constexpr int kHomeFadeMs = 300;
constexpr int kHomeScrollMs = 300;
constexpr int kHomeToastSeconds = 2;
constexpr int kHomeLevelTestTab = 1;

const QString kHomeAllFailed = QStringLiteral("加载全部句子失败");

void homeDebug(const QString& line) {
    printToConsole(line);
}

QString homeErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const sentence800::ApiException& api) {
        return api.toString();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// A request whose failure is only written to the debug console and yields no value.
template <class T>
QCoro::Task<std::optional<T>> homeReply(QCoro::Task<T> request, QString failurePrefix) {
    std::exception_ptr failure;
    try {
        co_return co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    homeDebug(failurePrefix + homeErrorText(failure));
    co_return std::nullopt;
}

QSet<QString> homeFavouriteSet(const PagedSentenceData& favourites) {
    QSet<QString> numbers = SentenceApi::favoritedSentenceNumbers();
    for (const SentenceItem& sentence : favourites.list) {
        numbers.insert(sentence.sentenceNumber);
    }
    return numbers;
}

void homeMarkFavourites(std::vector<SentenceItem>& sentences, const QSet<QString>& favourites) {
    for (SentenceItem& sentence : sentences) {
        sentence.favorited = favourites.contains(sentence.sentenceNumber);
    }
}

// The marks the learner set by hand in this run or an earlier one win over the server's.
void homeApplyMasteredStates(std::vector<SentenceItem>& sentences) {
    const QMap<QString, bool>& states = SentenceApi::masteredSentenceStates();
    for (SentenceItem& sentence : sentences) {
        if (const auto state = states.constFind(sentence.sentenceNumber); state != states.cend()) {
            sentence.mastered = state.value();
        }
    }
}

// The preference file as a JSON object; none when it is missing or holds anything else.
std::optional<HomeJson> homeReadPreferences() {
    QFile file(SentencePracticePreferenceStore::prefFile());
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    HomeJson json =
        BoundedJson::tryParse<HomeJson>(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    return json;
}

QString homeTabTitle(int tab) {
    switch (tab) {
        case SentencePracticePage::kDailyTab:
            return QStringLiteral("每日20句");
        case SentencePracticePage::kFavoriteTab:
            return QStringLiteral("收藏句子");
        default:
            return QStringLiteral("全部句子");
    }
}

// Hides the old view at once and deletes it once the event that led here is done: a tap on it
// may be what asked for the new one.
void homeRetire(QWidget* view) {
    if (view) {
        view->hide();
        view->deleteLater();
    }
}

QWidget* homeHalfWidthGap() {
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return gap;
}

}  // namespace

SentencePracticePageConfig SentencePracticePageConfig::fromSetting(
    const sentence800::SentenceSettingConfig& setting) {
    return {setting.title, QString(), setting.description};
}

SentencePracticePage::SentencePracticePage(QWidget* parent) : DeskTopBasePageStateFit(parent) {
    _refreshSubscription = EventBusUtil::getInstance().on<EventSentence800Refresh>(
        [this](const EventSentence800Refresh&) {
            appContext().tasks().start(_loadData(true, true));
        });
    scrollAnimation_.setDuration(kHomeScrollMs);
    scrollAnimation_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&scrollAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) {
                if (scrollView_) {
                    scrollView_->verticalScrollBar()->setValue(value.toInt());
                }
            });
}

SentencePracticePage::~SentencePracticePage() = default;

void SentencePracticePage::initStateAsync() {
    appContext().tasks().start(_loadData());
}

QWidget* SentencePracticePage::buildUI() {
    auto* layers = new QWidget;
    layers->installEventFilter(this);
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(kHomePanelRadius));
    panel_ = new DecoratedBox(white, layers);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    loadingRing_ =
        new ProgressRing(setWidth(30), setWidth(3), QColor::fromRgba(KXTheme::kAccentColor));
    panelLayout->addWidget(loadingRing_, 0, Qt::AlignCenter);

    auto* column = new QWidget;
    contentColumn_ = new QVBoxLayout(column);
    const int padding = setWidthPx(kHomeColumnPadding);
    contentColumn_->setContentsMargins(padding, padding, padding, 0);
    contentColumn_->setSpacing(setWidthPx(kHomeSectionGap));
    tabNavigation_ = new TabNavigation(
        [this] { appContext().tasks().start(_openPracticeRecord()); },
        [this](int index) { appContext().tasks().start(_selectTab(index)); }, {}, _selectedTabIndex,
        std::nullopt, [this](int index) { _selectCategory(index); });
    contentColumn_->addWidget(tabNavigation_);
    spacer_ = new QWidget;
    contentColumn_->addWidget(spacer_);
    contentColumn_->addStretch();
    scrollView_ = new KXScrollView(column);
    connect(scrollView_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _onScroll(); });
    panelLayout->addWidget(scrollView_);

    backToTop_ =
        onCustomClick(new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_gotop@2x.png"),
                                    setWidth(kHomeTopButtonSize), setWidth(kHomeTopButtonSize)),
                      [this] { _scrollToTop(); });
    backToTop_->setParent(layers);
    backToTopOpacity_ = new QGraphicsOpacityEffect(backToTop_);
    backToTopOpacity_->setOpacity(0);
    backToTop_->setGraphicsEffect(backToTopOpacity_);
    backToTop_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    backToTopFade_ = new QPropertyAnimation(backToTopOpacity_, "opacity", this);
    backToTopFade_->setDuration(kHomeFadeMs);

    layers_ = layers;
    rebuild();
    return layers;
}

bool SentencePracticePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == layers_ && event->type() == QEvent::Resize) {
        placeLayers();
    }
    return DeskTopBasePageStateFit::eventFilter(watched, event);
}

void SentencePracticePage::placeLayers() {
    if (!layers_) {
        return;
    }
    const int inset = setWidthPx(kHomePanelInset);
    const QRect box = layers_->rect();
    panel_->setGeometry(box.adjusted(inset, inset, -inset, -inset));
    if (startButton_) {
        // Only the pill takes taps; the list stays reachable beside it.
        const QSize button = startButton_->sizeHint();
        startButton_->setGeometry((box.width() - button.width()) / 2,
                                  box.height() - setWidthPx(kHomeButtonBottom) - button.height(),
                                  button.width(), button.height());
        startButton_->raise();
    }
    const int side = setWidthPx(kHomeTopButtonSize);
    backToTop_->setGeometry(box.width() - setWidthPx(kHomeTopButtonRight) - side,
                            box.height() - setWidthPx(kHomeTopButtonBottom) - side, side, side);
    backToTop_->raise();
}

StartPracticeButton* SentencePracticePage::startButton() const {
    return startButton_;
}

_EmptyStateView* SentencePracticePage::emptyView() const {
    return emptyView_;
}

qreal SentencePracticePage::bottomSpacerHeight() const {
    return _shouldShowBottomButton() ? kHomeSpacerWithButton : kHomeSpacerWithoutButton;
}

void SentencePracticePage::rebuild() {
    if (!layers_) {
        return;
    }
    loadingRing_->setVisible(_isLoading);
    scrollView_->setVisible(!_isLoading);
    homeRetire(head_);
    homeRetire(list_);
    homeRetire(startButton_);
    head_ = nullptr;
    list_ = nullptr;
    startButton_ = nullptr;
    emptyView_ = nullptr;
    if (_isLoading) {
        return;
    }
    const SentencePracticePageConfig config =
        SentencePracticePageConfig::fromSetting(sentence800::SentenceSettingConfig::current());
    auto* head = new QWidget;
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(setWidthPx(kHomeSectionGap));
    headColumn->addWidget(new TitleCard(config.title, config.subtitle, config.description));
    headColumn->addWidget(new StatCardsRow(_userStat));
    contentColumn_->insertWidget(0, head);
    head->show();
    head_ = head;

    const std::vector<CategoryGroup> groups = _categoryGroups();
    QStringList names;
    for (const CategoryGroup& group : groups) {
        names.append(group.name);
    }
    tabNavigation_->didUpdateWidget(
        names, _selectedTabIndex,
        groups.empty() ? std::nullopt : std::optional<int>(_selectedCategoryIndex));

    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(setWidthPx(kHomeRowGap));
    if (_currentSentences().empty()) {
        auto* empty = new _EmptyStateView(
            _selectedTabIndex, _selectedTabIndex == kDailyTab ? _dailyEmptyText() : QString());
        listColumn->addWidget(empty);
        emptyView_ = empty;
    } else {
        buildCategoryList(listColumn);
    }
    contentColumn_->insertWidget(contentColumn_->indexOf(tabNavigation_) + 1, list);
    list->show();
    list_ = list;
    spacer_->setFixedHeight(setWidthPx(bottomSpacerHeight()));

    if (_shouldShowBottomButton()) {
        auto* button =
            new StartPracticeButton([this] { appContext().tasks().start(_handleStartPractice()); },
                                    _bottomButtonTitle(), layers_);
        button->show();
        startButton_ = button;
    }
    placeLayers();
}

void SentencePracticePage::buildCategoryList(QVBoxLayout* column) {
    const std::vector<SentenceItem> current = _currentSentences();
    homeDebug(QStringLiteral("[sentence800-home] buildList tab=%1 sentences=%2 all=%3 groups=%4 "
                             "categoryIndex=%5")
                  .arg(_selectedTabIndex)
                  .arg(current.size())
                  .arg(_allData.list.size())
                  .arg(_categoryGroups().size())
                  .arg(_selectedCategoryIndex));
    if (_selectedTabIndex == kDailyTab || _selectedTabIndex == kFavoriteTab) {
        const bool favourites = _selectedTabIndex == kFavoriteTab;
        for (std::size_t i = 0; i < current.size(); i += 2) {
            const auto side = [&](std::size_t index) {
                _FlatSentenceRow::Side made;
                const SentenceItem& sentence = current[index];
                made.tag = favourites ? sentence.catName : sentence.subCatName;
                if (favourites) {
                    made.onTap = [this, index] {
                        appContext().tasks().start(_openSentenceLearning(
                            int(index), _favoriteData.list, homeTabTitle(kFavoriteTab)));
                    };
                }
                return made;
            };
            const bool hasRight = i + 1 < current.size();
            column->addWidget(new _FlatSentenceRow(
                current[i], hasRight ? std::optional<SentenceItem>(current[i + 1]) : std::nullopt,
                side(i), hasRight ? side(i + 1) : _FlatSentenceRow::Side{}, favourites,
                favourites));
        }
        return;
    }
    const std::vector<CategoryGroup> groups = _categoryGroups();
    if (groups.empty()) {
        return;
    }
    const auto opener = [this](const SentenceItem& sentence) {
        return [this, number = sentence.sentenceNumber] {
            const std::vector<SentenceItem> selected = _selectedCategorySentences();
            const auto tapped = std::find_if(selected.begin(), selected.end(), [&](const auto& s) {
                return s.sentenceNumber == number;
            });
            if (tapped != selected.end()) {
                appContext().tasks().start(_openFromCurrentList(selected, *tapped));
            }
        };
    };
    const int index = std::clamp(_selectedCategoryIndex, 0, int(groups.size()) - 1);
    for (const SubCategory& sub : groups[size_t(index)].subCategories) {
        auto* heading = CustomText::styled(sub.name, 600, 11, KXTheme::kBaseTextColor);
        column->addSpacing(setWidthPx(kHomeHeadingGap));
        column->addWidget(heading);
        const std::vector<SentenceItem>& sentences = sub.sentences;
        for (std::size_t i = 0; i < sentences.size(); i += 2) {
            if (i + 1 < sentences.size()) {
                column->addWidget(new SentenceRow(sentences[i], sentences[i + 1],
                                                  opener(sentences[i]), opener(sentences[i + 1])));
                continue;
            }
            auto* odd = new QWidget;
            auto* line = new QHBoxLayout(odd);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(setWidthPx(kHomeOddRowSpacing));
            line->addWidget(
                new SentenceCard(sentences[i], QString(), opener(sentences[i]), true, true), 1,
                Qt::AlignTop);
            line->addWidget(homeHalfWidthGap(), 1);
            column->addWidget(odd);
        }
    }
}

QCoro::Task<void> SentencePracticePage::_loadData(bool silent, bool forceRefreshAllList) {
    QPointer<SentencePracticePage> self(this);
    if (!silent) {
        _isLoading = true;
        rebuild();
    }
    co_await SentenceApi::loadMasteredFromDisk();
    if (!self) {
        co_return;
    }
    const bool fetchAll = forceRefreshAllList || !silent || _allData.list.empty();
    auto statRequest = homeReply(SentenceApi::getUserStat(), QStringLiteral("加载练习统计失败: "));
    auto dailyRequest =
        homeReply(SentenceApi::getDailyList(), QStringLiteral("加载每日20句失败: "));
    std::optional<QCoro::Task<std::optional<PagedSentenceData>>> allRequest;
    std::optional<PagedSentenceData> all = _allData;
    if (fetchAll) {
        allRequest.emplace(
            homeReply(SentenceApi::getAllList(), QStringLiteral("加载全部句子失败: ")));
    }
    auto favouriteRequest =
        homeReply(SentenceApi::getFavoriteList(), QStringLiteral("加载收藏句子失败: "));
    const std::optional<UserStat> stat = co_await std::move(statRequest);
    const std::optional<DailyListData> daily = co_await std::move(dailyRequest);
    if (allRequest) {
        all = co_await std::move(*allRequest);
    }
    const std::optional<PagedSentenceData> favourites = co_await std::move(favouriteRequest);
    if (!self) {
        co_return;
    }

    _userStat = stat.value_or(UserStat{});
    _dailyData = daily.value_or(DailyListData{});
    if (all) {
        _allData = *all;
    }
    _favoriteData = favourites.value_or(PagedSentenceData{});
    const QSet<QString> favouriteSet = homeFavouriteSet(_favoriteData);
    homeMarkFavourites(_allData.list, favouriteSet);
    homeMarkFavourites(_dailyData.sentences, favouriteSet);
    for (const SentenceItem& sentence : _dailyData.sentences) {
        if (sentence.mastered) {
            SentenceApi::masteredSentenceNumbers().insert(sentence.sentenceNumber);
        }
    }
    homeApplyMasteredStates(_allData.list);
    homeApplyMasteredStates(_dailyData.sentences);
    const auto localMastered = std::count_if(_allData.list.begin(), _allData.list.end(),
                                             [](const SentenceItem& s) { return s.mastered; });
    const int64_t remoteMastered = _userStat.masteredCount;
    _userStat.masteredCount = std::max<int64_t>(remoteMastered, localMastered);
    _isLoading = false;
    homeDebug(QStringLiteral("[sentence800-home] loaded daily=%1 all=%2 favorite=%3")
                  .arg(_dailyData.sentences.size())
                  .arg(_allData.list.size())
                  .arg(_favoriteData.list.size()));
    homeDebug(QStringLiteral("[Home] mastered remote=%1 local=%2 displayed=%3")
                  .arg(remoteMastered)
                  .arg(localMastered)
                  .arg(_userStat.masteredCount));
    _restoreSelectedTab();
    _restoreSelectedCategory();
    rebuild();
    homeDebug(QStringLiteral("[Home] restored tab=%1 category=%2")
                  .arg(_selectedTabIndex)
                  .arg(_selectedCategoryIndex));
}

void SentencePracticePage::_restoreSelectedTab() {
    if (_hasRestoredTab) {
        return;
    }
    int tab = _hasExamLevel() ? kDailyTab : kAllTab;
    if (const std::optional<HomeJson> saved = homeReadPreferences()) {
        const auto index = saved->find("selectedTabIndex");
        if (index != saved->end() && index->is_number_integer()) {
            const int64_t value = index->get<int64_t>();
            if (value >= kDailyTab && value <= kFavoriteTab) {
                tab = int(value);
            }
        }
    }
    _selectedTabIndex = tab;
    _hasRestoredTab = true;
}

void SentencePracticePage::_restoreSelectedCategory() {
    const std::vector<CategoryGroup> groups = _categoryGroups();
    if (groups.empty()) {
        return;
    }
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
    const auto match = std::find_if(groups.begin(), groups.end(), [&](const CategoryGroup& group) {
        return group.name == wanted;
    });
    if (match != groups.end()) {
        _selectedCategoryIndex = int(match - groups.begin());
    }
}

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
    if (!error.isEmpty()) {
        homeDebug(QStringLiteral("[sentence800-home] preferences not saved: ") + error);
    }
}

QCoro::Task<void> SentencePracticePage::_selectTab(int index) {
    QPointer<SentencePracticePage> self(this);
    _selectedTabIndex = index;
    if (index == kAllTab) {
        _ensureCategoryIndexInRange();
    }
    rebuild();
    _saveSelectedCategory();
    if ((index == kAllTab && _allData.list.empty()) ||
        (index == kFavoriteTab && _favoriteData.list.empty())) {
        co_await _loadData(true);
        if (!self) {
            co_return;
        }
    }
    if (index == kAllTab && _allData.list.empty()) {
        co_await _reloadAllSentences();
        if (!self) {
            co_return;
        }
    }
    homeDebug(QStringLiteral("[sentence800-home] selectTab=%1 all=%2 favorite=%3 groups=%4 "
                             "current=%5 categoryIndex=%6")
                  .arg(index)
                  .arg(_allData.list.size())
                  .arg(_favoriteData.list.size())
                  .arg(_categoryGroups().size())
                  .arg(_currentSentences().size())
                  .arg(_selectedCategoryIndex));
}

void SentencePracticePage::_selectCategory(int index) {
    const int groups = int(_categoryGroups().size());
    if (index < 0 || index >= groups || index == _selectedCategoryIndex) {
        return;
    }
    _selectedCategoryIndex = index;
    rebuild();
    _saveSelectedCategory();
}

QCoro::Task<void> SentencePracticePage::_reloadAllSentences() {
    QPointer<SentencePracticePage> self(this);
    std::exception_ptr failure;
    try {
        PagedSentenceData all = co_await SentenceApi::getAllList();
        if (!self) {
            co_return;
        }
        _allData = std::move(all);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self) {
        co_return;
    }
    if (failure) {
        homeDebug(QStringLiteral("[sentence800-home] reloadAll failed: ") + homeErrorText(failure));
        toastUtils().show(kHomeAllFailed, kHomeToastSeconds);
        co_return;
    }
    _syncSentenceFlags();
    _ensureCategoryIndexInRange();
    rebuild();
    homeDebug(QStringLiteral("[sentence800-home] reloadAll all=%1 groups=%2 current=%3 "
                             "categoryIndex=%4 sampleAll=%5")
                  .arg(_allData.list.size())
                  .arg(_categoryGroups().size())
                  .arg(_currentSentences().size())
                  .arg(_selectedCategoryIndex)
                  .arg(_allData.list.empty() ? QStringLiteral("empty")
                                             : _allData.list.front().sentenceNumber));
}

void SentencePracticePage::_ensureCategoryIndexInRange() {
    const int groups = int(_categoryGroups().size());
    if (groups > 0 && _selectedCategoryIndex > groups - 1) {
        _selectedCategoryIndex = groups - 1;
    }
}

void SentencePracticePage::_syncSentenceFlags() {
    const QSet<QString> favourites = homeFavouriteSet(_favoriteData);
    homeMarkFavourites(_allData.list, favourites);
    homeMarkFavourites(_dailyData.sentences, favourites);
    homeApplyMasteredStates(_allData.list);
    homeApplyMasteredStates(_dailyData.sentences);
    homeApplyMasteredStates(_favoriteData.list);
}

QCoro::Task<void> SentencePracticePage::_handleStartPractice() {
    if (_selectedTabIndex == kDailyTab && !_hasDailySentences()) {
        if (_shouldShowGoToTestButton()) {
            _goToLevelTest();
        }
        co_return;
    }
    const std::vector<SentenceItem> current = _currentSentences();
    if (current.empty()) {
        co_return;
    }
    const bool daily = _selectedTabIndex == kDailyTab;
    const int start = daily ? 0 : _indexInPracticeSource(current.front());
    if (start >= 0) {
        // The arguments are made before the wait, outside the awaited expression.
        auto opening = _openSentenceLearning(start, daily ? current : _practiceSourceSentences(),
                                             homeTabTitle(_selectedTabIndex));
        co_await std::move(opening);
    }
}

QCoro::Task<void> SentencePracticePage::_openFromCurrentList(std::vector<SentenceItem> sentences,
                                                             SentenceItem sentence) {
    std::vector<SentenceItem> source = sentences;
    int position = -1;
    if (_selectedTabIndex == kAllTab || _selectedTabIndex == kFavoriteTab) {
        source = _practiceSourceSentences();
        position = _indexInPracticeSource(sentence);
    } else {
        const auto found = std::find_if(sentences.begin(), sentences.end(), [&](const auto& s) {
            return s.sentenceNumber == sentence.sentenceNumber;
        });
        position = found == sentences.end() ? -1 : int(found - sentences.begin());
    }
    if (position >= 0) {
        auto opening = _openSentenceLearning(position, std::move(source), homeTabTitle(kAllTab));
        co_await std::move(opening);
    }
}

QCoro::Task<void> SentencePracticePage::_openSentenceLearning(int startIndex,
                                                              std::vector<SentenceItem> sentences,
                                                              QString title) {
    if (sentences.empty()) {
        co_return;
    }
    Route* route = Route::of(this);
    Navigator* navigator = route ? route->navigator() : nullptr;
    if (!navigator) {
        homeDebug(QStringLiteral("[sentence800-home] no navigator to open the learning page"));
        co_return;
    }
    SentenceLearningArgs args;
    args.sentences = std::move(sentences);
    args.title = std::move(title);
    args.initialIndex = startIndex;
    args.practiceType = practiceTypeOfTab();
    if (_selectedTabIndex == kDailyTab && !_dailyData.roundId.isEmpty()) {
        args.roundId = _dailyData.roundId;
    }
    QPointer<SentencePracticePage> self(this);
    QFuture<QVariant> closed =
        navigator->push(getRoute({}, new SentenceLearningPage(std::move(args))));
    co_await closed;
    if (self) {
        co_await self->_loadData(true, true);
    }
}

QCoro::Task<void> SentencePracticePage::_openPracticeRecord() {
    Route* route = Route::of(this);
    Navigator* navigator = route ? route->navigator() : nullptr;
    if (!navigator) {
        homeDebug(QStringLiteral("[sentence800-home] no navigator to open the records"));
        co_return;
    }
    QPointer<SentencePracticePage> self(this);
    QFuture<QVariant> closed = navigator->push(getRoute({}, new PracticeRecordPage));
    co_await closed;
    if (self) {
        co_await self->_loadData(true);
    }
}

void SentencePracticePage::_goToLevelTest() {
    globalProvider().readNotifier(appProvider).jumpToPage(kHomeLevelTestTab);
}

SentencePracticeType SentencePracticePage::practiceTypeOfTab() const {
    switch (_selectedTabIndex) {
        case kDailyTab:
            return SentencePracticeType::daily;
        case kFavoriteTab:
            return SentencePracticeType::favorite;
        default:
            return SentencePracticeType::all;
    }
}

void SentencePracticePage::_onScroll() {
    if (!scrollView_) {
        return;
    }
    const bool show = scrollView_->verticalScrollBar()->value() >= setWidth(kHomeBackToTopOffset);
    if (show != _showBackToTop) {
        _showBackToTop = show;
        setBackToTopVisible(show);
    }
}

void SentencePracticePage::setBackToTopVisible(bool visible) {
    backToTopFade_->stop();
    backToTopFade_->setStartValue(backToTopOpacity_->opacity());
    backToTopFade_->setEndValue(visible ? 1.0 : 0.0);
    backToTopFade_->start();
    backToTop_->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
}

void SentencePracticePage::_scrollToTop() {
    if (!scrollView_) {
        return;
    }
    scrollAnimation_.stop();
    scrollAnimation_.setStartValue(scrollView_->verticalScrollBar()->value());
    scrollAnimation_.setEndValue(0);
    scrollAnimation_.start();
}

bool SentencePracticePage::_hasExamLevel() const {
    return !_dailyData.level.trimmed().isEmpty();
}

std::vector<CategoryGroup> SentencePracticePage::_categoryGroups() const {
    std::vector<CategoryGroup> groups;
    for (const SentenceItem& sentence : _allData.list) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const CategoryGroup& g) {
            return g.name == sentence.catName;
        });
        if (group == groups.end()) {
            groups.push_back({sentence.catName, {}});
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
    const int index = std::clamp(_selectedCategoryIndex, 0, int(groups.size()) - 1);
    std::vector<SentenceItem> sentences;
    for (const SubCategory& sub : groups[size_t(index)].subCategories) {
        sentences.insert(sentences.end(), sub.sentences.begin(), sub.sentences.end());
    }
    return sentences;
}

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
    return _shouldShowGoToTestButton() || !_currentSentences().empty();
}

QString SentencePracticePage::_bottomButtonTitle() const {
    return _shouldShowGoToTestButton() ? QStringLiteral("前往测试") : QStringLiteral("开始练习");
}

QString SentencePracticePage::_dailyEmptyText() const {
    if (!_hasExamLevel()) {
        return QStringLiteral("完成普通话水平等级测试后，系统将智能为您推荐每日学习句子。");
    }
    if (_dailyData.allManuallyMastered) {
        return QStringLiteral("全部句子你已手动点击“已掌握”，当前无推荐句子练习。");
    }
    return QStringLiteral("当前暂无内容。");
}
