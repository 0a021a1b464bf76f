#pragma once

#include <optional>

#include <QString>

// A mark in the preference store that the signed-in learner dismissed something: present means
// dismissed. Each learner has their own; without a signed-in learner nothing is dismissed.
class FrequentWordMarker {
public:
    explicit FrequentWordMarker(QString name) : name_(std::move(name)) {}

    // The learner's key: the name, "_" and the learner's id; none without a learner.
    std::optional<QString> key() const;
    bool exists() const;
    // Saves the mark; the error when it could not, and then the learner has no mark.
    std::optional<QString> save() const;

private:
    QString name_;
};
