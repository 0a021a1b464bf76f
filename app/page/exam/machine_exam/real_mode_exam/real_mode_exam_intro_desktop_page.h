#pragma once

#include <cstdint>
#include <optional>

#include <QWidget>

// The desktop exam-room introduction page.
class RealModeExamIntroDesktopPage : public QWidget {
    Q_OBJECT
public:
    RealModeExamIntroDesktopPage(std::optional<int> currentChapterIndex,
                                 std::optional<int64_t> taskId, QWidget* parent = nullptr);
};
