#pragma once

#include <QObject>
#include <QString>

// The text of an input field, owned by the screen that reads it; the field listens to it and
// writes into it.
class TextEditingController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& text() const { return text_; }
    // A different text notifies the listeners.
    void setText(const QString& text);
    void clear() { setText(QString()); }

signals:
    void changed();

private:
    QString text_;
};
