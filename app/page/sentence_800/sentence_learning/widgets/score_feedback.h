#pragma once

#include <cstdint>

#include <QColor>
#include <QString>

#include "lib_base/widgets/decorated_box.h"

// The score line of a scored sentence: a pill with the whole score and "分" in the colour of its
// band, then the band's message, on a light rounded box.
class _ScoreFeedback : public DecoratedBox {
    Q_OBJECT
public:
    explicit _ScoreFeedback(double score, QWidget* parent = nullptr);

    // The score rounded, halves away from zero.
    static int64_t displayedScore(double score);
    static QString _message(int64_t displayedScore);
    static QRgb _scoreColor(int64_t displayedScore);

    int64_t displayed() const { return displayed_; }

private:
    int64_t displayed_;
};
