#pragma once

#include <QWidget>

// The comment tag of a record row, with a red dot in a white ring over its top right corner
// while a comment is unread.
class RecordCommentTag : public QWidget {
    Q_OBJECT
public:
    explicit RecordCommentTag(bool unread, QWidget* parent = nullptr);

    // None while nothing is unread.
    QWidget* dot() const { return dot_; }

private:
    QWidget* dot_ = nullptr;
};
