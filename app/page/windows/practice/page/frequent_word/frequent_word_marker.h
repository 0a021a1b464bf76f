#pragma once

#include <optional>

#include <QString>

// A mark beside the running program that something was dismissed on this installation, for
// every user of it: present means dismissed.
class FrequentWordMarker {
public:
    explicit FrequentWordMarker(QString fileName) : fileName_(std::move(fileName)) {}

    QString path() const;
    bool exists() const;
    // Writes "1" in one piece; the error when it could not, none when it did.
    std::optional<QString> save() const;

private:
    QString fileName_;
};
