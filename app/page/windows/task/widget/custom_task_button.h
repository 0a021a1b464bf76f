#pragma once

#include <cstdint>
#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

class CustomText;

// What a task page button does when tapped.
enum class ButtonType {
    complete,    // starts the exercise
    finish,      // done or overdue: nothing
    comment,     // shows the comments, none new
    newComment,  // shows the comments, some new: a red badge
};

struct CustomTaskButtonOptions {
    int64_t commentNum = 0;
    // 0 the whole task's comment, else the sub-item's type.
    int64_t commentType = 0;
    int64_t newCommentNum = 0;
    // Run once the popup of a newComment button has closed.
    std::function<void()> onClearNewComment;
    // What a complete button runs.
    std::function<void()> onTap;
    int64_t studentTaskDetailId = 0;
    QString taskId;
};

// A small rounded outlined button of the task page, teal but grey for finish; the anchor of
// its comment popup.
class CustomTaskButton : public QWidget {
    Q_OBJECT
public:
    CustomTaskButton(const QString& text, ButtonType type, CustomTaskButtonOptions options,
                     QWidget* parent = nullptr);

    ButtonType type() const { return type_; }
    QString text() const;
    const CustomTaskButtonOptions& options() const { return options_; }
    // The red dot or number of a newComment button; none otherwise.
    QWidget* badge() const { return badge_; }
    // The guarded tap area.
    QWidget* tapArea() const { return tapArea_; }

    void onTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ButtonType type_;
    CustomTaskButtonOptions options_;
    CustomText* label_ = nullptr;
    QWidget* badge_ = nullptr;
    QWidget* tapArea_ = nullptr;
};

// Builds every button of the task page.
CustomTaskButton* customTaskButton(const QString& text, ButtonType type,
                                   CustomTaskButtonOptions options = {});
