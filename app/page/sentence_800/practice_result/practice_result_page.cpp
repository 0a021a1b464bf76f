/*
 * Shows the result of a round: score, totals, the review sentence by sentence and a button to
 * practise again or go back. The constructor settles the figures, preferring the record to the
 * given texts, and they do not change later. When a record has a summary file and no sentences
 * were given, _loadRemoteDetail fetches the file, joins it with the sentence and favourite lists
 * and fills three lists for review and retry. Changes to these lists end in rebuildReview, which
 * replaces the review and the button. The coroutines check after a wait that the page still exists
 * before they touch it.
 */
#include "page/sentence_800/practice_result/practice_result_page.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/carousel/image_carousel.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/route/get_route.h"
#include "lib_base/widgets/back_button.h"
#include "lib_base/widgets/decorated_box.h"
#include "network/sentence_800/sentence_api.h"
#include "page/sentence_800/practice_result/widgets/result_sentence_grid.h"
#include "page/sentence_800/practice_result/widgets/result_stats_row.h"
#include "page/sentence_800/practice_result/widgets/score_display_section.h"
#include "page/sentence_800/practice_result/widgets/sentence_audio_controller.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_args.h"
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"
#include "page/sentence_800/widgets/sentence_card_box.h"
#include "theme/kx_theme.h"
#include "utils/console_print.h"
#include "utils/plain_http_client.h"
#include "utils/toast_utils.h"
#include "utils/url_utils.h"
#include "widget/text/custom_text.h"

using sentence800::Json;
using sentence800::SentenceApi;
using sentence800::SentenceItem;
using sentence800::SentencePracticeSentenceResult;
using sentence800::SentencePracticeType;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kResultPageGap = 16;
constexpr qreal kResultPageRadius = 12;
constexpr qreal kResultPagePadding = 20;
// A character scoring below this counts as wrong in retryResultOf; exactly 80 does not.
constexpr double kResultGoodCharScore = 80;

void resultLog(const QString& line) {
    printToConsole(QStringLiteral("[sentence800] ") + line);
}

// A summary file names its sentences' values by a short or a long key; the first one present
// (and not null) wins.
const Json* resultValueOf(const Json& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto found = object.find(key);
        if (found != object.end() && !found->is_null()) {
            // The pointer leads into object, so it may be used only while object lives unchanged.
            return &*found;
        }
    }
    return nullptr;
}

// A missing or null value gives an empty text, but a value of another type throws, which makes
// _loadRemoteDetail give up the whole summary. The message names the first key even if a later one
// matched.
QString resultText(const Json& object, std::initializer_list<const char*> keys) {
    const Json* value = resultValueOf(object, keys);
    if (!value) {
        return QString();
    }
    if (!value->is_string()) {
        throw std::invalid_argument(std::string("summary: a text expected at ") + *keys.begin());
    }
    return QString::fromStdString(value->get<std::string>());
}

// Same rules as resultText, with 0 for a missing value. A number written as text, such as "88",
// throws as well.
double resultNumber(const Json& object, std::initializer_list<const char*> keys) {
    const Json* value = resultValueOf(object, keys);
    if (!value) {
        return 0;
    }
    if (!value->is_number()) {
        throw std::invalid_argument(std::string("summary: a number expected at ") + *keys.begin());
    }
    return value->get<double>();
}

// The writer writes a boolean, older files a 1.
bool resultMastered(const Json& object) {
    // Only "m" may be a 1: {"mastered": 1} is not mastered, {"mastered": true} is. The two keys
    // are joined by or, so {"m": false, "mastered": true} counts as mastered, unlike
    // resultValueOf, where the first key with a value decides.
    const auto isSet = [&object](const char* key, bool acceptOne) {
        const auto found = object.find(key);
        if (found == object.end()) {
            return false;
        }
        return (found->is_boolean() && found->get<bool>()) ||
               (acceptOne && found->is_number() && found->get<double>() == 1);
    };
    return isSet("m", true) || isSet("mastered", false);
}

// The sentence objects: the file's list, or its object's "sentences".
Json resultSentenceList(const Json& summary) {
    if (summary.is_array()) {
        return summary;
    }
    if (!summary.is_object()) {
        throw std::invalid_argument("summary: neither a list nor an object");
    }
    // A missing or null "sentences" is an empty summary and ends in the empty text; any other type
    // than a list is an error.
    const Json* list = resultValueOf(summary, {"sentences"});
    if (!list) {
        return Json::array();
    }
    if (!list->is_array()) {
        throw std::invalid_argument("summary: \"sentences\" is no list");
    }
    return *list;
}

// The record is tested first, so jsonUrl is read only when there is one. initStateAsync relies on
// a true answer meaning that record_ holds a value, because _loadRemoteDetail reads it unchecked.
bool resultHasSummary(const std::optional<sentence800::PracticeRecord>& record) {
    return record && UrlUtils::isWebAddress(record->jsonUrl);
}

// A text that is no number counts as 0, so it cannot reach a threshold above 0.
double resultScoreValue(const QString& score) {
    return dart::tryParseDouble(score).value_or(0);
}

QString resultTitleOf(SentencePracticeType type) {
    switch (type) {
        case SentencePracticeType::daily:
            return QStringLiteral("每日20句");
        case SentencePracticeType::all:
            return QStringLiteral("全部句子");
        case SentencePracticeType::favorite:
            return QStringLiteral("收藏句子");
    }
    return QString();
}

}  // namespace

// Where both exist, the record's figures win over the texts in args. A record score of 92 becomes
// "92.0" and a mastery rate of 45 becomes "45.0%". args.record has been moved from by the time the
// body runs, so the body reads record_.
PracticeResultPage::PracticeResultPage(const Sentence800Services& services, PracticeResultArgs args,
                                       QWidget* parent)
    : DeskTopBasePageStateFit(parent), services_(services), record_(std::move(args.record)) {
    const int64_t threshold = sentence800::SentenceSettingConfig::current().masteryScoreThreshold;
    _sentences = std::move(args.sentences);
    _score = record_ ? dart::toStringAsFixed(record_->score, 1) : args.score;
    // A record without an earlier score falls back to the given text.
    _lastScore = record_ && record_->lastScore ? dart::toStringAsFixed(*record_->lastScore, 1)
                                               : args.lastScore;
    _mastery = record_ ? dart::toStringAsFixed(record_->masteryRate, 1) + QStringLiteral("%")
                       : args.masteryRate;
    // Three sources in order: the record, the given count if it parses as a whole number, then a
    // count over the sentences. With a threshold of 80, scores "85.0" and "70.0" and a "60.0"
    // already marked mastered give 2. The count reads _sentences, so they have to be moved in
    // before this.
    if (record_) {
        _masteredCount = QString::number(record_->masteredCount);
    } else if (const std::optional<int64_t> given = dart::tryParseInt(args.masteredCount)) {
        _masteredCount = QString::number(*given);
    } else {
        const auto mastered = std::count_if(
            _sentences.begin(), _sentences.end(), [threshold](const ResultSentenceItem& item) {
                return item.mastered || resultScoreValue(item.score) >= threshold;
            });
        _masteredCount = QString::number(mastered);
    }
    _retrySentences = std::move(args.retrySentences);
    _retryResults = std::move(args.retryResults);
    _practiceType = args.practiceType;
    // A type or round id given by the caller wins; the record only fills a gap, and an empty round
    // id stays unset.
    if (!_practiceType && record_) {
        _practiceType = sentence800::sentencePracticeTypeFromName(record_->practiceType);
    }
    _roundId = args.roundId;
    if (!_roundId && record_ && !record_->roundId.isEmpty()) {
        _roundId = record_->roundId;
    }
    // The flag is set before the first build, so the page opens with the loading mark and not with
    // the empty text.
    _isLoadingDetail = resultHasSummary(record_) && _sentences.empty();
}

// The audio controller is shared and not owned by the page, so a sentence still playing has to be
// stopped here. No task is started when no AppContext is installed.
PracticeResultPage::~PracticeResultPage() {
    if (AppContext::isInstalled()) {
        services_.tasks.start(_SentenceAudioController::shared().stop());
    }
}

bool PracticeResultPage::canRetryPractice() const {
    return _practiceType.has_value() && !_retrySentences.empty();
}

// While the summary loads, the button is hidden unless the caller already gave what a retry needs.
bool PracticeResultPage::shouldShowBottomAction() const {
    return canRetryPractice() || !_isLoadingDetail;
}

QString PracticeResultPage::recordSubtitle() const {
    if (!record_) {
        return QStringLiteral("每日20句，轻松练标准基础用语");
    }
    const QString& type = record_->practiceType;
    if (type == QLatin1String("daily")) {
        return QStringLiteral("每日推荐练习记录");
    }
    if (type == QLatin1String("all")) {
        return QStringLiteral("全部句子练习记录");
    }
    if (type == QLatin1String("favorite")) {
        return QStringLiteral("收藏句子练习记录");
    }
    return type + QStringLiteral(" 练习记录");
}

// Pairs each character with its syllable: "你好" and "nǐ hǎo" give "你(nǐ)好(hǎo)". The text is
// returned unchanged when the counts differ, which happens as soon as it holds punctuation without
// a syllable, and also when there is just one syllable.
QString PracticeResultPage::_buildSentenceWithPinyin(const QString& text, const QString& pinyin) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList syllables = pinyin.split(blanks, Qt::SkipEmptyParts);
    if (syllables.size() != text.size() || syllables.size() < 2) {
        return text;
    }
    QString joined;
    for (qsizetype index = 0; index < text.size(); ++index) {
        joined += text.at(index) + QStringLiteral("(") + syllables.at(index) + QStringLiteral(")");
    }
    return joined;
}

QWidget* PracticeResultPage::buildUI() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(10));

    TextSpan backText;
    backText.text = QStringLiteral("返回");
    backText.style =
        CustomText::styleOf(font_config::normal14(), QColor::fromRgba(KXTheme::kBaseTextColor));
    BackButton::Look back;
    back.picture = QStringLiteral("assets/image/sentence/pctest_ic_back.png");
    back.pictureSize = QSizeF(setWidth(16), setWidth(16));
    back.text = new TextView(std::move(backText));
    back.horizontalPadding = 6;
    back.verticalPadding = 4;
    backChip_ = new BackButton(back, [this] { goBack(); });
    auto* top = new QHBoxLayout;
    top->addWidget(backChip_);
    top->addStretch(1);
    column->addLayout(top);

    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    const int padding = setWidthPx(kResultPagePadding);
    contentColumn->setContentsMargins(padding, padding, padding, padding);
    contentColumn->setSpacing(setWidthPx(kResultPageGap));
    // These figures stay as they are from here on; loading the summary later changes only the
    // review and the button.
    scoreSection_ = new ScoreDisplaySection(_score, QStringLiteral("恭喜你完成今日句子训练！"));
    statsRow_ = new ResultStatsRow(_lastScore, _mastery, _masteredCount);
    contentColumn->addWidget(scoreSection_);
    contentColumn->addWidget(statsRow_);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(setWidthPx(8));
    heading->addWidget(new CustomText(QStringLiteral("练习回顾"), font_config::medium16(),
                                      QColor::fromRgba(KXTheme::kBaseTextColor)),
                       0, Qt::AlignBottom);
    heading->addWidget(
        new CustomText(recordSubtitle(), font_config::normal12(), KXTheme::ff203d40With50()), 0,
        Qt::AlignBottom);
    heading->addStretch(1);
    contentColumn->addLayout(heading);
    reviewArea_ = new QVBoxLayout;
    reviewArea_->setContentsMargins(0, 0, 0, 0);
    contentColumn->addLayout(reviewArea_);
    contentColumn->addStretch(1);

    auto* card = sentenceCardBox(kResultPageRadius);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    cardColumn->addWidget(new KXScrollView(content), 1);
    // Outside the scroll view, so the button stays in place while the content scrolls.
    bottomArea_ = new QVBoxLayout;
    bottomArea_->setContentsMargins(0, setWidthPx(12), 0, setWidthPx(16));
    cardColumn->addLayout(bottomArea_);
    column->addWidget(card, 1);

    // Fills reviewArea_ and bottomArea_, so it has to come after both are built.
    rebuildReview();
    return page;
}

// The task is started even when sentences were given; _loadRemoteDetail then ends at once and the
// given ones stay.
void PracticeResultPage::initStateAsync() {
    if (resultHasSummary(record_)) {
        services_.tasks.start(_loadRemoteDetail());
    }
}

// Replaces the review and the bottom button for the current state, which is one of loading,
// sentences or empty. A call before buildUI has made the layouts returns without effect, and
// buildUI makes up for it with its own call at the end.
void PracticeResultPage::rebuildReview() {
    if (!reviewArea_) {
        return;
    }
    // Deleting the old view also removes it from the layout. grid_ and emptyText_ point to that
    // same view when set, so they are cleared with it.
    delete review_;
    grid_ = nullptr;
    emptyText_ = nullptr;
    if (_isLoadingDetail) {
        auto* holder = new QWidget;
        auto* centre = new QHBoxLayout(holder);
        centre->setContentsMargins(0, setWidthPx(24), 0, setWidthPx(24));
        centre->addWidget(
            new ImageCarousel(DelayScheduler::system(), ImageCarousel::kLoadingMarkPeriod), 0,
            Qt::AlignCenter);
        review_ = holder;
    } else if (!_sentences.empty()) {
        const QPointer<PracticeResultPage> self(this);
        grid_ = new ResultSentenceGrid(services_.tasks, _sentences,
                                       [self](const ResultSentenceItem& item) {
                                           if (self) {
                                               self->onFavoriteTapped(item);
                                           }
                                       });
        review_ = grid_;
    } else {
        CustomText::Options look;
        look.color = KXTheme::ff203d40With50();
        look.alignment = Qt::AlignHCenter;
        emptyText_ = new CustomText(QStringLiteral("暂无练习结果"), font_config::normal14(), look);
        emptyText_->setContentsMargins(0, setWidthPx(24), 0, setWidthPx(24));
        review_ = emptyText_;
    }
    reviewArea_->addWidget(review_);

    // Rebuilt along with the review because its label depends on canRetryPractice, which can turn
    // true when the summary arrives.
    delete bottomAction_;
    bottomAction_ = nullptr;
    if (shouldShowBottomAction()) {
        const QPointer<PracticeResultPage> self(this);
        bottomAction_ = new StartPracticeButton(
            [self] {
                if (self) {
                    self->_handleRetryPractice();
                }
            },
            canRetryPractice() ? QStringLiteral("再练一次") : QStringLiteral("返回列表"));
        bottomArea_->addWidget(bottomAction_);
    }
}

QCoro::Task<> PracticeResultPage::_loadRemoteDetail() {
    if (!_sentences.empty()) {
        co_return;
    }
    const QPointer<PracticeResultPage> self(this);
    _isLoadingDetail = true;
    rebuildReview();
    // The page, and record_ with it, can go during a wait; this copy lives in the coroutine.
    const sentence800::PracticeRecord record = *record_;
    try {
        // A request without an answer becomes an empty text, which skips the parsing and leaves
        // the review empty.
        const QString text = (co_await plainHttpGetText(QUrl(record.jsonUrl))).value_or(QString());
        if (!self) {
            co_return;
        }
        if (!text.isEmpty()) {
            const Json objects = resultSentenceList(BoundedJson::parse<Json>(text.toStdString()));
            sentence800::PagedSentenceData all = co_await SentenceApi::getAllList();
            if (!self) {
                co_return;
            }
            const sentence800::PagedSentenceData favoriteList =
                co_await SentenceApi::getFavoriteList();
            if (!self) {
                co_return;
            }
            SentenceLookup lookup;
            for (SentenceItem& sentence : all.list) {
                lookup.emplace(sentence.sentenceNumber, std::move(sentence));
            }
            QSet<QString> favorites;
            for (const SentenceItem& sentence : favoriteList.list) {
                favorites.insert(sentence.sentenceNumber);
            }
            // The new lists are built aside and assigned together below. A malformed entry throws
            // before that, so the page never shows or retries half a summary.
            std::vector<ResultSentenceItem> items;
            for (const Json& object : objects) {
                if (!object.is_object()) {
                    throw std::invalid_argument("summary: a sentence is no object");
                }
                items.push_back(reviewItemOf(object, lookup, favorites));
            }
            std::vector<SentencePracticeSentenceResult> results;
            std::vector<SentenceItem> sentences;
            // A second pass, because retrySentenceOf changes entries of lookup that reviewItemOf
            // reads from in the first.
            for (const ResultSentenceItem& item : items) {
                results.push_back(retryResultOf(item));
                sentences.push_back(retrySentenceOf(item, lookup));
            }
            _sentences = std::move(items);
            _retryResults = std::move(results);
            _retrySentences = std::move(sentences);
            if (!_practiceType) {
                _practiceType = sentence800::sentencePracticeTypeFromName(record.practiceType);
            }
            if (!_roundId && !record.roundId.isEmpty()) {
                _roundId = record.roundId;
            }
        }
    } catch (const std::exception& error) {
        // The error is not passed on: the page leaves the loading state below and shows the empty
        // text with the bottom button.
        resultLog(QStringLiteral("result detail failed: ") + QString::fromUtf8(error.what()));
    }
    // An exception can also arrive after the page has gone, so the check is repeated before the
    // members are touched.
    if (!self) {
        co_return;
    }
    _isLoadingDetail = false;
    rebuildReview();
}

// Turns one summary object into a review item. Text and pinyin come from the file if they are not
// blank, otherwise from the lookup, otherwise they stay empty. Times and read counts are cut to
// whole numbers, 1234.9 to 1234. Needs record_ to be set.
ResultSentenceItem PracticeResultPage::reviewItemOf(const Json& object,
                                                    const SentenceLookup& lookup,
                                                    const QSet<QString>& favorites) const {
    ResultSentenceItem item;
    item.sentenceNumber = resultText(object, {"n", "sentenceNumber"});
    const auto known = lookup.find(item.sentenceNumber);
    const SentenceItem* lookedUp = known == lookup.end() ? nullptr : &known->second;
    item.score = dart::toStringAsFixed(resultNumber(object, {"sc", "averageScore", "score"}), 1);
    item.mastered = resultMastered(object);
    const QString text = resultText(object, {"sentence"});
    item.sentence = !text.trimmed().isEmpty() ? text : lookedUp ? lookedUp->sentence : QString();
    const QString pinyin = resultText(object, {"pinyin"});
    item.pinyin = !pinyin.trimmed().isEmpty() ? pinyin : lookedUp ? lookedUp->pinyin() : QString();
    item.readTimes = dart::truncateToInt(resultNumber(object, {"rt", "readTimes"}));
    const Json* audio = resultValueOf(object, {"mergedAudioUrl"});
    // A sentence without an audio address of its own uses the record's.
    item.audioUrl = audio ? resultText(object, {"mergedAudioUrl"}) : record_->audioUrl;
    item.audioStartMs = dart::truncateToInt(resultNumber(object, {"audioStartMs", "s"}));
    item.audioEndMs = dart::truncateToInt(resultNumber(object, {"audioEndMs", "e"}));
    item.favorited = favorites.contains(item.sentenceNumber);
    if (const Json* characters = resultValueOf(object, {"l"})) {
        if (!characters->is_array()) {
            throw std::invalid_argument("summary: \"l\" is no list");
        }
        for (const Json& character : *characters) {
            if (!character.is_object()) {
                throw std::invalid_argument("summary: a character is no object");
            }
            ResultSentenceCharItem shown;
            shown.word = resultText(character, {"w"});
            shown.pinyin = resultText(character, {"p"});
            shown.dye = resultValueOf(character, {"d"}) ? resultText(character, {"d"})
                                                        : QStringLiteral("0");
            shown.score = resultNumber(character, {"sc"});
            item.chars.push_back(std::move(shown));
        }
    }
    return item;
}

// Rebuilds the practice result of a sentence from its review item, so a retry can start with the
// earlier results. Character scores of 95, 80 and 62 give totalChars 3 and totalIncorrect 1. The
// item carries a single score, so it serves as both score and average.
SentencePracticeSentenceResult PracticeResultPage::retryResultOf(
    const ResultSentenceItem& item) const {
    SentencePracticeSentenceResult result;
    result.sentenceNumber = item.sentenceNumber;
    result.sentence = item.displayChinese();
    result.pinyin = item.displayPinyin();
    result.score = resultScoreValue(item.score);
    result.averageScore = result.score;
    result.totalChars = static_cast<int64_t>(item.chars.size());
    result.totalIncorrect = std::count_if(item.chars.begin(), item.chars.end(),
                                          [](const ResultSentenceCharItem& character) {
                                              return character.score < kResultGoodCharScore;
                                          });
    result.favorited = item.favorited;
    result.mastered = item.mastered;
    result.readTimes = item.readTimes;
    result.audioStartMs = item.audioStartMs;
    result.audioEndMs = item.audioEndMs;
    result.audioPath = item.audioUrl;
    result.mergedAudioUrl = item.audioUrl;
    result.finishTime = record_->finishTime;
    for (const ResultSentenceCharItem& character : item.chars) {
        sentence800::SentencePracticeCharResult shown;
        shown.word = character.word;
        shown.pinyin = character.pinyin;
        shown.score = character.score;
        shown.dye = character.dye;
        result.chars.push_back(std::move(shown));
    }
    return result;
}

// Prefers the full list's sentence, updated with this round's outcome, and builds a smaller one
// from the review item if the number is unknown.
SentenceItem PracticeResultPage::retrySentenceOf(const ResultSentenceItem& item,
                                                 SentenceLookup& lookup) const {
    const int64_t threshold = sentence800::SentenceSettingConfig::current().masteryScoreThreshold;
    const double score = resultScoreValue(item.score);
    // The stored score is whole, 79.6 becoming 80, but mastery is tested on the unrounded value:
    // with a threshold of 80 this sentence is not mastered by its score.
    const int64_t rounded = dart::roundHalfAwayFromZero(score);
    const auto known = lookup.find(item.sentenceNumber);
    if (known != lookup.end()) {
        SentenceItem& sentence = known->second;
        // One of three is enough: the mark in the summary, the score, or the number being among
        // masteredSentenceNumbers. The mark the full list brought along is overwritten.
        sentence.mastered = item.mastered || score >= threshold ||
                            SentenceApi::masteredSentenceNumbers().contains(item.sentenceNumber);
        sentence.favorited = item.favorited;
        sentence.avgScore = rounded;
        sentence.score = rounded;
        return sentence;
    }
    SentenceItem sentence;
    sentence.sentenceNumber = item.sentenceNumber;
    sentence.sentence = item.displayChinese();
    sentence.sentenceWithPinyin =
        _buildSentenceWithPinyin(item.displayChinese(), item.displayPinyin());
    sentence.avgScore = rounded;
    sentence.score = rounded;
    sentence.totalChars = static_cast<int64_t>(item.chars.size());
    sentence.favorited = item.favorited;
    sentence.mastered = item.mastered || score >= threshold;
    return sentence;
}

// One handler for both labels of the button: with nothing to retry it acts as "返回列表".
void PracticeResultPage::_handleRetryPractice() {
    if (!canRetryPractice()) {
        goBack();
        return;
    }
    Route* route = Route::of(this);
    if (!route || !route->navigator()) {
        return;
    }
    SentenceLearningArgs args;
    // Copied and not moved, because this page stays in use when no learning page is made.
    args.sentences = _retrySentences;
    args.title = resultTitleOf(*_practiceType);
    args.initialIndex = 0;
    args.practiceType = *_practiceType;
    if (*_practiceType == SentencePracticeType::daily) {
        args.roundId = _roundId;
    }
    args.initialResults = _retryResults;
    QWidget* learning = SentenceLearningPageBuilder::pageOf(
        std::move(args), QStringLiteral("SentenceLearningPage"))();
    if (learning) {
        // The learning page takes this page's place, so leaving it does not lead back to the old
        // result.
        route->navigator()->pushReplacement(getRoute({}, learning));
    }
}

void PracticeResultPage::onFavoriteTapped(const ResultSentenceItem& item) {
    // One toggle at a time, whichever card it came from.
    if (_isTogglingCollected) {
        return;
    }
    // A QCoro task runs at once up to its first wait, so the flag is set before this call returns
    // and a quick second tap is refused.
    services_.tasks.start(_toggleCollected(item));
}

// item is taken by value because rebuildReview deletes the grid it came from while the coroutine
// still runs.
QCoro::Task<> PracticeResultPage::_toggleCollected(ResultSentenceItem item) {
    const QPointer<PracticeResultPage> self(this);
    _isTogglingCollected = true;
    try {
        const sentence800::ToggleFavoriteResult answer =
            co_await SentenceApi::toggleFavorite(item.sentenceNumber);
        if (!self) {
            co_return;
        }
        const bool favorited = answer.favorited;
        // The favourite mark is kept in three lists, matched by sentence number. Leaving one out
        // would show the old mark in the review or carry it into the next practice.
        for (ResultSentenceItem& shown : _sentences) {
            if (shown.sentenceNumber == item.sentenceNumber) {
                shown = shown.copyWith(favorited);
            }
        }
        for (SentenceItem& sentence : _retrySentences) {
            if (sentence.sentenceNumber == item.sentenceNumber) {
                sentence.favorited = favorited;
            }
        }
        SentencePracticeSentenceResult::Changes change;
        change.favorited = favorited;
        for (SentencePracticeSentenceResult& result : _retryResults) {
            if (result.sentenceNumber == item.sentenceNumber) {
                result = result.copyWith(change);
            }
        }
        rebuildReview();
        toastUtils().show(favorited ? QStringLiteral("已收藏到\"收藏句子\"")
                                    : QStringLiteral("已取消收藏"));
    } catch (const std::exception& error) {
        resultLog(QStringLiteral("favourite toggle failed: ") + QString::fromUtf8(error.what()));
        if (self) {
            // The old state tells what was tried: a favourite was to be removed, another sentence
            // to be added.
            toastUtils().show(item.favorited ? QStringLiteral("取消收藏失败")
                                             : QStringLiteral("收藏失败"));
        }
    }
    if (self) {
        // Reset after success and failure alike; otherwise no further tap would be accepted.
        _isTogglingCollected = false;
    }
}

void PracticeResultPage::goBack() {
    Route::popIfCurrent(this);
}
