#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json.hpp>

// The JSON files the program keeps on the local disk (the preferences, the upload queues, page
// settings), read with bounds on size and nesting: whatever a crash, a full disk or another
// program left in one comes back as absent, read or damaged, never as a crash.
class LocalJsonFile {
public:
    // The largest file read. The biggest real ones are the upload queues' entries, one file
    // each: a mock exam waiting with its marks is some hundred kilobytes. Far above that, and
    // still read and decoded at start without a visible pause.
    static constexpr qint64 kMaxBytes = qint64(16) * 1024 * 1024;

    // What the file must hold at its top level.
    enum class Shape { object, list, any };
    // What an empty file is: damaged where the program never writes one empty.
    enum class EmptyFile { damaged, absent };

    struct Read {
        enum class State { absent, read, damaged };

        State state = State::absent;
        nlohmann::ordered_json document;  // when read
        QString reason;                   // when damaged

        bool isRead() const { return state == State::read; }
        bool isDamaged() const { return state == State::damaged; }
    };

    // A missing file is absent. An empty file is damaged by default: the program replaces these
    // files whole (OwnerOnlyFile::replace) and never writes one empty.
    static Read read(const QString& path, Shape shape, EmptyFile empty = EmptyFile::damaged);

    // The document `read` gives; none when the file is absent or damaged, a damaged one then
    // set aside.
    static std::optional<nlohmann::ordered_json> readOrSetAside(const QString& path, Shape shape);

    // Moves the damaged file to "<path>.damaged-<time stamp>" beside it, owner-only and never
    // over an earlier copy, and logs it with the reason. False (logged) when it stays in place.
    static bool setAside(const QString& path, const QString& reason);
};
