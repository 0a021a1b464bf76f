#pragma once

#include <QStringList>
#include <QWidget>

class BaseLoadingAnimation;

// "判分中…" under a three-frame loading animation, shown while the topic part is scored.
class RealModeExamFinishLoading : public QWidget {
    Q_OBJECT
public:
    static const QStringList& frames();

    explicit RealModeExamFinishLoading(QWidget* parent = nullptr);

    BaseLoadingAnimation* animation() const { return animation_; }

private:
    BaseLoadingAnimation* animation_;
};
