#pragma once

#include <QWidget>

// The learner's finished daily rounds with their totals.
class PracticeRecordPage : public QWidget {
    Q_OBJECT

public:
    explicit PracticeRecordPage(QWidget* parent = nullptr);
    ~PracticeRecordPage() override;
};
