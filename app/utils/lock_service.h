#pragma once

#include <optional>
#include <utility>

#include <QString>
#include <nlohmann/json_fwd.hpp>

class PreferenceObjectStore;

// The mock-exam paper the learner chose to stay on; at most one of the three papers is set.
struct LockConfig {
    bool isLocked = false;
    int defaultChapterIndex = -1;
    QString regionChapterId;
    int duXueChapterIndex = -1;

    bool operator==(const LockConfig&) const = default;

    // A regional paper is locked.
    bool isRegionLocked() const { return isLocked && !regionChapterId.isEmpty(); }
    // The locked regional paper as (region, chapter number), the number -1 when it is none;
    // absent unless an id of exactly two "-"-separated pieces is locked.
    std::optional<std::pair<QString, int>> regionInfo() const;

    // A missing or empty map is the unlocked record; a missing key takes its unlocked value.
    // A value of the wrong type throws std::invalid_argument.
    static LockConfig fromMap(const std::optional<nlohmann::ordered_json>& map);
    // {"isLocked", "defaultChapterIndex", "regionChapterId", "duXueChapterIndex"}.
    nlohmann::ordered_json toMap() const;
};

// Keeps the paper lock under the preference "examLockConfig"; every instance shares it.
class LockService {
public:
    explicit LockService(PreferenceObjectStore& store);

    LockConfig load() const;
    void save(const LockConfig& config);
    // Stores the unlocked record rather than removing the key.
    void unlock();
    void lockRegionChapter(const QString& regionChapterId);
    void lockDuXueChapter(int index);
    void lockDefaultChapter(int index);

private:
    PreferenceObjectStore& store_;
    const QString key_ = QStringLiteral("examLockConfig");
};
