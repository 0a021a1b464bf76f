#pragma once

#include <functional>

#include <QList>
#include <QPointer>

#include "framework/rx.h"
#include "new/base/base_page.h"
#include "new/component/score_report/score_report_head.h"

class QScrollArea;
class QVBoxLayout;
class ScoreCellsCard;
class ScoreReportRing;
class TextView;

// A page that reports one scored reading: the head with the grade and the ring, the part-score
// cells and the card of the read text in the page's body, and the "评价" action in its bar.
class ScoreReportPage : public BasePage {
    Q_OBJECT
public:
    // The views as built now; none while their part is absent.
    QWidget* feedbackAction() const { return feedbackAction_; }
    TextView* pillText() const;
    TextView* gradeText() const;
    ScoreReportRing* ring() const;
    ScoreCellsCard* scoreCard() const { return scoreCard_; }
    QWidget* scoreGrid() const;
    QWidget* foldButton() const;
    TextView* foldLabel() const;
    QWidget* wordCard() const { return wordCard_; }

protected:
    explicit ScoreReportPage(QWidget* parent) : BasePage(parent) {}

    // The "评价" action on a shade of `shadeAlpha`; a tap calls `tapped`, and the action follows
    // `shown` through updateFeedbackAction.
    QList<QWidget*> feedbackActions(int shadeAlpha, std::function<void()> tapped, Rx<bool>& shown);
    virtual void updateFeedbackAction() = 0;

    // The head of `state`'s report with `score` in its ring.
    template <class State>
    ScoreReportHead* makeHead(const State& state, double score) {
        ScoreReportHead::Content content;
        content.score = score;
        content.numberOfDefeatedPlayers = state.numberOfDefeatedPlayers;
        content.tip = state.tip;
        content.evaluate = state.evaluate;
        content.colors = state.colors;
        head_ = new ScoreReportHead(content);
        return head_;
    }

    // `inner` scrolling up and down over the page's colour.
    static QScrollArea* scrollOver(QWidget* inner);
    // Hides the shown content and lets it go.
    void dropContent();

    QVBoxLayout* body_ = nullptr;
    QWidget* feedbackAction_ = nullptr;
    ScoreReportHead* head_ = nullptr;
    ScoreCellsCard* scoreCard_ = nullptr;
    QWidget* wordCard_ = nullptr;
    // What the body shows now, the views above among it.
    QPointer<QWidget> content_;
};
