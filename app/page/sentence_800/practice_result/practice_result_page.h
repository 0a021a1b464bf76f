#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/practice_result/result_sentence_item.h"

struct Sentence800Services;

class CustomText;
class QVBoxLayout;
class ResultSentenceGrid;
class ResultStatsRow;
class ScoreDisplaySection;
class StartPracticeButton;

// What a result page is opened with: a round just submitted (its figures and review in memory)
// or a stored record, whose review is fetched from its summary file.
struct PracticeResultArgs {
    std::optional<sentence800::PracticeRecord> record;
    QString score;
    QString lastScore;
    QString masteryRate;  // with "%"
    QString masteredCount;
    std::vector<ResultSentenceItem> sentences;
    std::vector<sentence800::SentenceItem> retrySentences;
    std::vector<sentence800::SentencePracticeSentenceResult> retryResults;
    std::optional<sentence800::SentencePracticeType> practiceType;
    std::optional<QString> roundId;
};

// The score, figures and per-sentence review of one practice round, with a way to practise the
// same sentences again. A stored record's review comes from its summary file, fetched only from
// an http(s) address. The result cards' shared player stops when the page goes.
class PracticeResultPage : public DeskTopBasePageStateFit {
    Q_OBJECT

public:
    PracticeResultPage(const Sentence800Services& services, PracticeResultArgs args,
                       QWidget* parent = nullptr);
    ~PracticeResultPage() override;

    // The shown state.
    const std::vector<ResultSentenceItem>& sentences() const { return _sentences; }
    const QString& score() const { return _score; }
    const QString& lastScore() const { return _lastScore; }
    const QString& mastery() const { return _mastery; }
    const QString& masteredCount() const { return _masteredCount; }
    const std::vector<sentence800::SentenceItem>& retrySentences() const { return _retrySentences; }
    const std::vector<sentence800::SentencePracticeSentenceResult>& retryResults() const {
        return _retryResults;
    }
    std::optional<sentence800::SentencePracticeType> practiceType() const { return _practiceType; }
    const std::optional<QString>& roundId() const { return _roundId; }
    bool isLoadingDetail() const { return _isLoadingDetail; }
    bool canRetryPractice() const;
    bool shouldShowBottomAction() const;
    QString recordSubtitle() const;

    // The views, for tests; the grid, the empty text and the bottom action are none while
    // they are not shown.
    QWidget* backChip() const { return backChip_; }
    ScoreDisplaySection* scoreSection() const { return scoreSection_; }
    ResultStatsRow* statsRow() const { return statsRow_; }
    ResultSentenceGrid* grid() const { return grid_; }
    CustomText* emptyText() const { return emptyText_; }
    StartPracticeButton* bottomAction() const { return bottomAction_; }

    // Each character followed by its syllable in parentheses ("你(nǐ)好(hǎo)"); the text alone
    // unless there are as many syllables as characters, and at least two.
    static QString _buildSentenceWithPinyin(const QString& text, const QString& pinyin);

protected:
    QWidget* buildUI() override;
    bool isShowBackBar() const override { return false; }
    bool isScrollable() const override { return false; }
    void initStateAsync() override;

private:
    const Sentence800Services& services_;
    // Sentence numbers of the lookup, and their sentences as this load updates them.
    using SentenceLookup = std::map<QString, sentence800::SentenceItem>;

    QCoro::Task<> _loadRemoteDetail();
    ResultSentenceItem reviewItemOf(const sentence800::Json& object, const SentenceLookup& lookup,
                                    const QSet<QString>& favorites) const;
    sentence800::SentencePracticeSentenceResult retryResultOf(const ResultSentenceItem& item) const;
    sentence800::SentenceItem retrySentenceOf(const ResultSentenceItem& item,
                                              SentenceLookup& lookup) const;
    void _handleRetryPractice();
    QCoro::Task<> _toggleCollected(ResultSentenceItem item);
    void onFavoriteTapped(const ResultSentenceItem& item);
    void goBack();
    // Shows the review and the bottom action for the state as it is now.
    void rebuildReview();

    std::optional<sentence800::PracticeRecord> record_;
    std::vector<ResultSentenceItem> _sentences;
    QString _score;
    QString _lastScore;
    QString _mastery;
    QString _masteredCount;
    std::vector<sentence800::SentenceItem> _retrySentences;
    std::vector<sentence800::SentencePracticeSentenceResult> _retryResults;
    std::optional<sentence800::SentencePracticeType> _practiceType;
    std::optional<QString> _roundId;
    bool _isLoadingDetail = false;
    bool _isTogglingCollected = false;

    QWidget* backChip_ = nullptr;
    ScoreDisplaySection* scoreSection_ = nullptr;
    ResultStatsRow* statsRow_ = nullptr;
    QVBoxLayout* reviewArea_ = nullptr;
    QVBoxLayout* bottomArea_ = nullptr;
    QPointer<QWidget> review_;
    ResultSentenceGrid* grid_ = nullptr;
    CustomText* emptyText_ = nullptr;
    StartPracticeButton* bottomAction_ = nullptr;
};
