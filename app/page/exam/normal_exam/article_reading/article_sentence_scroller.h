#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QObject>
#include <QPointer>

#include "new/base/article_sentence_model.h"

class QScrollArea;
class QWidget;

// Keeps the current sentence of a reading list in view: the list a reading page registers, its
// paragraph views in order (a view that is a SentenceKeyView is scrolled to by its sentences),
// and the animated scroll that centres the sentence.
class ArticleSentenceScroller {
public:
    // `currentSentence` is asked when a delayed scroll runs, so the scroll finds the sentence of
    // that moment.
    explicit ArticleSentenceScroller(std::function<ArticleSentenceModel()> currentSentence);
    ~ArticleSentenceScroller();

    void setList(QScrollArea* list);
    QScrollArea* list() const;
    QList<QPointer<QWidget>>& paragraphViews() { return paragraphViews_; }

    // Moves the list to its top; false while no list with contents is attached.
    bool scrollToTop();
    // Centres the current sentence a moment later, once the views show it.
    void centreCurrentSentenceSoon();
    // The learner holds the list by its scroll bar or flicks it.
    bool isUserScrolling() const;
    // Lets go of the list and the paragraph views that `leaving` names.
    void forget(const std::function<bool(const QWidget*)>& leaving);

private:
    void scrollToCurrentSentence();

    std::function<ArticleSentenceModel()> currentSentence_;
    QPointer<QScrollArea> list_;
    QList<QPointer<QWidget>> paragraphViews_;
    // Ends a pending scroll when the scroller goes.
    std::unique_ptr<QObject> lifetime_ = std::make_unique<QObject>();
};
