#pragma once

#include <optional>

#include <QString>

// A mark beside the running program that something was dismissed on this installation, for
// every user of it: present means dismissed. Where the program's folder is read-only, as an
// installed one is, the mark lives in the user's application data folder.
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
