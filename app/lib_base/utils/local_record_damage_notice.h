#pragma once

#include <QString>

// Tells the learner, once a start, that a local record they rely on (the preferences holding
// their login, the results waiting for upload) was damaged and set aside. The data layers
// report it as they find it; a report that comes before the main view exists waits for it.
class LocalRecordDamageNotice {
public:
    static inline const QString kText = QStringLiteral("本地记录已损坏，已另存");
    // Long enough to read while the window settles at start.
    static constexpr int kSeconds = 3;

    // The notice of the installed context.
    static LocalRecordDamageNotice& instance();

    void report();
    // The main view exists: a waiting report is shown now, later ones at once.
    void viewReady();

private:
    void showOnce();

    bool reported_ = false;
    bool viewReady_ = false;
    bool shown_ = false;
};
