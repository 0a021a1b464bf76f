#pragma once

#include <vector>

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "standin_server.h"

// What the end-to-end tests pin and read back around a finished paper.

// The stored totals of the paper's rows: one for a saved paper.
inline std::vector<double> storedPaperScores(const QString& id) {
    std::vector<double> scores;
    for (const auto& row : AppDatabase::instance().database()->query(
             "SELECT score FROM ai_paper WHERE id = ?", {id.toStdString()})) {
        scores.push_back(row["score"].get<double>());
    }
    return scores;
}

// The form of the last request the stand-in received at `path`; empty when none came.
inline QJsonObject lastPostedBody(const StandinServer& server, const QString& path) {
    const QJsonArray posts = server.requests(path);
    return posts.isEmpty()
               ? QJsonObject()
               : QJsonDocument::fromJson(posts.last().toObject()["body"].toString().toUtf8())
                     .object();
}

// The engine stand-in's pins file giving full marks to every Han character of `text`.
inline bool writeFullMarkPins(const QString& path, const QString& text) {
    nlohmann::ordered_json pins = nlohmann::ordered_json::object();
    for (const char32_t code : text.toUcs4()) {
        if (code >= 0x4E00 && code <= 0x9FFF) {
            pins[QString::fromUcs4(&code, 1).toStdString()] = {
                {"initial", 100}, {"final", 100}, {"tone", 100}, {"overall", 100}};
        }
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QByteArray::fromStdString(pins.dump())) > 0;
}
