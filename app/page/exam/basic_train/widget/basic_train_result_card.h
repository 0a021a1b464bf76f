#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "entity/train_ai_paper.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "page/exam/basic_train/basic_train_result_provider.h"

class QVBoxLayout;

// A score of the result pages: rounded to two decimals, then the shortest text with at least one
// decimal (85 -> "85.0", 85.256 -> "85.26").
QString basicTrainResultScoreText(double score);

// The two explanations of the score card.
enum class BasicTrainResultInfo { duration, score };

QString basicTrainResultInfoTitle(BasicTrainResultInfo info);
// The remote text when the training configuration has one (an empty one included), else the
// built-in text; the desktop's built-in score text has plain quotation marks.
QString basicTrainResultInfoText(BasicTrainResultInfo info, bool desktop);
// The desktop dialog with "我知道了", or the mobile message sheet.
void showBasicTrainResultInfo(BasicTrainResultInfo info, bool desktop);

// The suggestion bubble's text as it is drawn: with `link`, the first "立即训练" becomes a link
// between `before` and `after`; without, `before` holds the whole text.
struct BasicTrainSuggestionParts {
    QString before;
    bool link = false;
    QString after;

    static BasicTrainSuggestionParts of(const QString& text, bool isHighEvaluate);
};

// The suggestion's text with its inline link: "立即训练" in bold orange followed by the arrow,
// which sits on the link's line wherever the text wraps.
class BasicTrainSuggestionText : public TextView {
    Q_OBJECT
public:
    BasicTrainSuggestionText(const BasicTrainSuggestionParts& parts, bool desktop,
                             std::function<void()> onLink, QWidget* parent = nullptr);

    const BasicTrainSuggestionParts& parts() const { return parts_; }
    // None without a link.
    ImageItem* arrow() const { return arrow_; }
    // Runs the link as a tap on it would.
    void tapLink() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void placeArrow();

    BasicTrainSuggestionParts parts_;
    bool desktop_;
    std::function<void()> onLink_;
    QPointer<ImageItem> arrow_;
};

// The knowledge points of a basic run: the header with "得分说明", one row per evaluated
// sub-type, then the suggestion bubble when there is a suggestion.
class BasicTrainResultEvaluation : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString suggestion;
        std::vector<EvaluateItem> items;
        bool isHighEvaluate = true;
        bool showEvaluate = false;
    };

    BasicTrainResultEvaluation(Content content, bool desktop, QWidget* parent = nullptr);

    const Content& content() const { return content_; }
    // None while the section has no header.
    QWidget* scoreInfoChip() const { return scoreInfoChip_; }
    // None without a suggestion.
    QWidget* bubble() const { return bubble_; }
    QColor bubbleColor() const { return bubbleColor_; }
    BasicTrainSuggestionText* suggestionText() const { return suggestionText_; }
    // The score texts of the item rows, in order ("72.0分").
    QStringList itemScoreTexts() const { return itemScoreTexts_; }

private:
    QWidget* buildHeader();
    QWidget* buildItem(const EvaluateItem& item);
    QWidget* buildSuggestion();

    Content content_;
    bool desktop_;
    QPointer<QWidget> scoreInfoChip_;
    QPointer<QWidget> bubble_;
    QColor bubbleColor_;
    QPointer<BasicTrainSuggestionText> suggestionText_;
    QStringList itemScoreTexts_;
};

// The score card of a finished run: the title, the time trained, the eliminated wrong words and
// the last score beside the badge with this run's score, and for a basic run the knowledge
// points under a dashed line. The figures and the evaluation follow their fields of the result
// provider; the rest is the run's own.
class BasicTrainResultCard : public QWidget {
    Q_OBJECT
public:
    BasicTrainResultCard(TrainAiPaper paper, bool desktop, QWidget* parent = nullptr);
    ~BasicTrainResultCard() override;

    bool isDesktop() const { return desktop_; }
    QString durationText() const { return durationText_; }
    QString scoreText() const { return scoreText_; }
    QString wrongOutText() const { return wrongOutText_; }
    // None while the figure is left out (mobile).
    std::optional<QString> lastScoreText() const { return lastScoreText_; }
    QWidget* durationInfoIcon() const { return durationInfoIcon_; }
    // The mobile arrow after "上次得分"; none while the figure is left out or on the desktop.
    QWidget* lastScoreArrow() const { return lastScoreArrow_; }
    // None while no divider is drawn.
    QWidget* divider() const { return divider_; }
    // None for a run that shows no evaluation.
    BasicTrainResultEvaluation* evaluation() const { return evaluation_; }

    // "上次得分" on the mobile page: back to the records page when it is open under this page,
    // else the records page on the run's tab.
    void openRecords() const;

private:
    QWidget* buildFirstRow();
    QWidget* buildBadge();
    void buildFigures(const BasicTrainResultModel& model);
    void buildEvaluation(const BasicTrainResultModel& model);
    void onResultChanged(const BasicTrainResultModel& previous, const BasicTrainResultModel& next);
    bool isBasic() const { return paper_.trainType == 1; }

    TrainAiPaper paper_;
    bool desktop_;
    int64_t listener_ = 0;
    QVBoxLayout* figuresSlot_ = nullptr;
    QWidget* evaluationSlot_ = nullptr;
    QString durationText_;
    QString scoreText_;
    QString wrongOutText_;
    std::optional<QString> lastScoreText_;
    QPointer<QWidget> durationInfoIcon_;
    QPointer<QWidget> lastScoreArrow_;
    QPointer<QWidget> divider_;
    QPointer<BasicTrainResultEvaluation> evaluation_;
};
