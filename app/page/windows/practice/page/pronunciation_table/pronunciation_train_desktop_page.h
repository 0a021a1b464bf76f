#pragma once

#include <QString>
#include <QWidget>

// The desktop trainer of one sound ("零基础教学"), opened on a group (0 initials, 1 finals,
// 2 tones) and an item of it. Its screen comes with the desktop practice pages; until then it
// holds what it was opened with.
class PronunciationTrainDesktopPage : public QWidget {
    Q_OBJECT
public:
    struct Arguments {
        int trainType = 0;
        QString item;
    };

    explicit PronunciationTrainDesktopPage(Arguments arguments, QWidget* parent = nullptr)
        : QWidget(parent), arguments_(std::move(arguments)) {}

    const Arguments& arguments() const { return arguments_; }

private:
    Arguments arguments_;
};
