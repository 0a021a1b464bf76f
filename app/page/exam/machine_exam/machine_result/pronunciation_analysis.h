#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QList>
#include <QString>
#include <QWidget>

#include "entity/ai_paper.h"
#include "utils/score_result/ai_paper_phoneme_sub_class.h"

class QVBoxLayout;
struct TermServices;

// The three aspects the block shows: 0 initials, 1 finals, 2 tones.
QString pronunciationTabTitle(int tabIndex);

// The three aspect buttons, right-aligned; the selected one filled in the accent colour. A tap
// reports its index, also on the selected one.
class SegmentedButton : public QWidget {
    Q_OBJECT
public:
    SegmentedButton(std::function<void(int)> onChanged, int selectedIndex,
                    QWidget* parent = nullptr);
    const QList<QWidget*>& buttons() const { return buttons_; }

private:
    QList<QWidget*> buttons_;
};

// The block's title "声韵母发音分析" with the aspect buttons.
class PronunciationAnalysisHeader : public QWidget {
    Q_OBJECT
public:
    PronunciationAnalysisHeader(int tabIndex, std::function<void(int)> onTabChanged,
                                QWidget* parent = nullptr);
    SegmentedButton* segmentedButton() const { return buttons_; }

private:
    SegmentedButton* buttons_;
};

// One row of the category table: name and members, a score bar, the score. The header row
// shows the bands instead.
class AnalysisItem : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString name;
        QString nameRep;
        std::optional<int64_t> score;
        bool isHeader = false;
    };
    explicit AnalysisItem(Options options, QWidget* parent = nullptr);

    const Options& options() const { return options_; }
    // The bar of a row `rowWidth` wide: 11 sixteenths of what the score cell leaves, in
    // proportion to the score (none counts as 0).
    static qreal barLength(qreal rowWidth, std::optional<int64_t> score);
    // Accent from 80, orange from 60, red below.
    static QColor barColor(std::optional<int64_t> score);
    // The tap area of the members' text; none on the header row.
    QWidget* nameRepTarget() const { return nameRepTarget_; }

private:
    Options options_;
    QWidget* nameRepTarget_ = nullptr;
};

// One card per category with weak or wrong words: the problem's number, score and name, the
// advice and the words with the learner's recording.
class QuestionWidget : public QWidget {
    Q_OBJECT
public:
    // `terms`: the word dialog a tapped word of a card opens.
    QuestionWidget(const std::vector<AiPaperPhonemeSubClass>& categories, const AiPaper& aiPaper,
                   const TermServices* terms, QWidget* parent = nullptr);

    // The heading of the word dialog of a category: the name, one blank, then the members
    // without blanks and one blank after each comma.
    static QString wordDialogType(const QString& name, const QString& nameRep);
    // The storage copy of the first part's recording, which every card plays from.
    static QString myAudioUrl(const AiPaper& aiPaper);
    // The first line of each card, in order.
    const QStringList& cardTitles() const { return cardTitles_; }

private:
    QStringList cardTitles_;
};

// How well each category of initials, finals or tones was pronounced in the exam on display:
// the table with score bars, a card per category with words to practise and a link to the next
// aspect. It reads the result state and rebuilds on each change; without `tabIndex` it keeps its
// own aspect.
class PronunciationAnalysis : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool showHeader = false;
        std::optional<int> tabIndex;
        std::function<void(int)> onTabChanged;
        // The table card's object name, for the hosting page to find it.
        QString analysisKey;
        // The word dialog a tapped word of a question card opens.
        const TermServices* terms = nullptr;
    };
    explicit PronunciationAnalysis(Options options, QWidget* parent = nullptr);
    ~PronunciationAnalysis() override;

    int currentTabIndex() const { return options_.tabIndex.value_or(currentTab_); }
    int nextTabIndex() const { return (currentTabIndex() + 1) % 3; }
    QString nextTabTitle() const { return pronunciationTabTitle(nextTabIndex()); }
    void refresh(int tabIndex);
    static bool hasProblem(const std::vector<AiPaperPhonemeSubClass>& categories);

    // The views of the current build, for the hosting page and tests.
    PronunciationAnalysisHeader* header() const { return header_; }
    QWidget* tableCard() const { return tableCard_; }
    QList<AnalysisItem*> rows() const;
    QuestionWidget* questionWidget() const { return questions_; }
    QWidget* problemCaption() const { return caption_; }
    QWidget* nextAnalysisEntry() const { return nextEntry_; }

private:
    void rebuild();
    QWidget* buildNextAnalysisEntry();

    Options options_;
    int currentTab_ = 0;
    QVBoxLayout* layout_;
    QWidget* content_ = nullptr;
    PronunciationAnalysisHeader* header_ = nullptr;
    QWidget* tableCard_ = nullptr;
    QuestionWidget* questions_ = nullptr;
    QWidget* caption_ = nullptr;
    QWidget* nextEntry_ = nullptr;
    int64_t listener_ = 0;
};
