#pragma once

#include <optional>

#include <QString>

class SpUtil;

// A mark in the preference store that the signed-in learner dismissed something: present means
// dismissed. Each learner has their own; without a signed-in learner nothing is dismissed.
class FrequentWordMarker {
public:
    FrequentWordMarker(SpUtil& preferences, QString name)
        : preferences_(preferences), name_(std::move(name)) {}

    // The learner's key: the name, "_" and the learner's id; none without a learner.
    std::optional<QString> key() const;
    bool exists() const;
    // Saves the mark; the error when it could not, and then the learner has no mark.
    std::optional<QString> save() const;

private:
    SpUtil& preferences_;
    QString name_;
};
