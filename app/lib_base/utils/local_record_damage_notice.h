#pragma once

#include <QString>
#include <QStringList>

// Tells the learner, once a start, that a local record they rely on (the preferences holding
// their login, the results waiting for upload) was damaged and set aside. The data layers
// report it as they find it; a report that comes before the main view exists waits for it.
// The application context owns the one notice; the stores that report get it when they are made.
class LocalRecordDamageNotice {
public:
    static inline const QString kText = QStringLiteral("本地记录已损坏，已另存");
    // Long enough to read while the window settles at start.
    static constexpr int kSeconds = 3;

    void report(const QString& path, const QString& reason);
    // Sets the damaged file aside (LocalJsonFile::setAside) and reports it; whether it moved.
    bool setAsideAndReport(const QString& path, const QString& reason);
    // The main view exists: a waiting report is shown now, later ones at once. The log file is
    // open by then, so what was set aside before it is logged again there.
    void viewReady();

private:
    void showOnce();

    QStringList reportedBeforeView_;
    bool reported_ = false;
    bool viewReady_ = false;
    bool shown_ = false;
};
