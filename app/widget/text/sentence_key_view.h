#pragma once

#include <QtGlobal>

class QWidget;

// A paragraph view of a reading list that names the element of each of its sentences, which
// the list scrolls to.
class SentenceKeyView {
public:
    virtual ~SentenceKeyView() = default;

    virtual qsizetype sentenceKeyCount() const = 0;
    // None where a sentence has no drawn element.
    virtual QWidget* sentenceKey(qsizetype sentenceIndex) const = 0;
};
