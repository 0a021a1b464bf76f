#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "entity/ai_paper.h"

class DelayScheduler;
struct MineDesktopModel;

// The "专项训练记录" card: the last basic-course training records (at most three), each opening its
// result, with "查看全部" to the page of every record once three are shown.
class MineBasicRecordCard : public QWidget {
    Q_OBJECT
public:
    // The load state's animation runs on `delays`.
    MineBasicRecordCard(const MineDesktopModel& model, std::function<void()> onRetry,
                        DelayScheduler& delays, QWidget* parent = nullptr);

    static void openRecord(const AiPaper& record);
    static void openAllRecords();

private:
    static QWidget* recordList(const std::vector<AiPaper>& records);
};
