#pragma once

#include <cstdint>
#include <functional>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class QVBoxLayout;
class TaskSet;

// The tips box: a light box with one advice text; nothing at all while the text is empty. A
// lookup replaces any earlier one still running, whose answer is then dropped.
class TrainTipsArea : public QWidget {
    Q_OBJECT
public:
    using Lookup = std::function<QCoro::Task<QString>()>;

    // `tasks` owns the lookups.
    explicit TrainTipsArea(TaskSet& tasks, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    // Shows `meanwhile` until the lookup answers, then its answer, or `whenEmpty` for none.
    void lookUp(Lookup lookup, const QString& meanwhile, const QString& whenEmpty);

private:
    static QCoro::Task<void> awaitLookup(QPointer<TrainTipsArea> area, int64_t generation,
                                         QCoro::Task<QString> lookup, QString whenEmpty);

    TaskSet& tasks_;
    QString text_;
    int64_t generation_ = 0;
    QVBoxLayout* layout_;
    QPointer<QWidget> box_;
};
