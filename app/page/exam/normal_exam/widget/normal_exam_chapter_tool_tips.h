#pragma once

#include <functional>

#include <QWidget>

// The course catalogue beside the "更换" button of the desktop reading page; a picked lesson
// closes the tip through `onTap`.
class NormalExamChapterToolTips : public QWidget {
    Q_OBJECT
public:
    explicit NormalExamChapterToolTips(std::function<void()> onTap, QWidget* parent = nullptr);
};
