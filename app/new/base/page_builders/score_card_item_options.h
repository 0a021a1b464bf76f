#pragma once

#include <functional>
#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// What a record card is given besides its record.
struct ScoreCardItemOptions {
    // A task record's comment; "newComment" 1 marks it unread.
    std::optional<nlohmann::ordered_json> comment;
    // Shown in a comment list: no delete button.
    bool isComment = false;
    // The card's object name when not empty.
    QString key;
    // Replaces opening the record's details.
    std::function<void()> onClick;
    // Replaces the card's own delete, after the confirmation.
    std::function<void()> onDelete;
    // Runs once the service confirmed the delete.
    std::function<void()> onDeleteSuccess;
    // The record is kept on this device and waits for its upload: the card says so.
    bool waitingUpload = false;
};
