#pragma once

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>
#include <QCoroTimer>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "utils/clog.h"

class LocalRecordDamageNotice;

// A handle on the records whose upload has not completed, kept so that they outlive the
// per-run database. Each entry is named by the text under its id key and kept in an owner-only
// file of its own, in a folder of the learner who was signed in when the handle was made
// ("<name>_entries/<learner>/"): no file grows with the queue past what its reader takes, a
// removal touches one file, and one learner's work is never handed in during another's
// session. A damaged entry file is set aside alone as it is read (LocalJsonFile), the learner
// told through the damage notice it is given; an entry that cannot be uploaded (unreadable, its
// files missing or damaged) is moved to a folder beside it ("<name>_set_aside/"), so it is reported
// once and never retried again. The one list file earlier versions kept at `path` is taken
// apart into the signed-in learner's entries at the first use.
class PendingUploadFile {
public:
    // The entries of the learner signed in now.
    PendingUploadFile(QString path, std::string idKey, LocalRecordDamageNotice& damageNotice);

    // `fileName` beside the installed context's preferences.
    static QString besidePreferences(const QString& fileName);

    // The name of the queue: the list file of earlier versions, beside which everything lies.
    const QString& path() const { return path_; }
    // The learner whose entries these are; empty when nobody was signed in.
    const QString& learner() const { return learner_; }
    // The folder of the learner's entries.
    QString entriesFolder() const;
    QString setAsidePath() const;

    std::vector<nlohmann::ordered_json> entries() const;
    // The entries' file names, oldest first; each is read with `entryNamed`.
    QStringList entryNames() const;
    // None when the file is gone or damaged (set aside).
    std::optional<nlohmann::ordered_json> entryNamed(const QString& name) const;
    // The entries `parse` reads; one it throws for is set aside.
    template <class Parse>
    auto readEach(Parse parse) const {
        std::vector<decltype(parse(nlohmann::ordered_json()))> read;
        for (const nlohmann::ordered_json& entry : entries()) {
            try {
                read.push_back(parse(entry));
            } catch (const std::exception& error) {
                setAside(entry, QString::fromUtf8(error.what()));
            }
        }
        return read;
    }
    // As readEach, with each entry read in a turn of the event loop of its own, so that a long
    // queue makes no long pause.
    template <class Parse>
    static auto readEachInTurns(PendingUploadFile file, Parse parse)
        -> QCoro::Task<std::vector<decltype(parse(nlohmann::ordered_json()))>> {
        std::vector<decltype(parse(nlohmann::ordered_json()))> read;
        for (const QString& name : file.entryNames()) {
            co_await QCoro::sleepFor(kNextTurn);
            const std::optional<nlohmann::ordered_json> entry = file.entryNamed(name);
            if (!entry) {
                continue;
            }
            try {
                read.push_back(parse(*entry));
            } catch (const std::exception& error) {
                file.setAside(*entry, QString::fromUtf8(error.what()));
            }
        }
        co_return read;
    }
    // The entry of this id; none when there is none or it is damaged (set aside).
    std::optional<nlohmann::ordered_json> entryOf(const QString& id) const;
    // Replaces the entry of the same id, keeping its place; false (logged) when it could not
    // be written, or when its reader would refuse it (too large, nested too deep): the old entry
    // is then left whole.
    bool put(nlohmann::ordered_json entry) const;
    bool remove(const QString& id) const;
    // Removes the entry file of that name (entryNames); whether it is gone. It touches nothing
    // else, so it may run away from the event loop.
    bool removeNamed(const QString& name) const;
    // Moves the entry out of the queue into the set-aside folder with the reason, logged once.
    void setAside(const nlohmann::ordered_json& entry, const QString& reason) const;
    std::vector<nlohmann::ordered_json> setAsideEntries() const;
    // The text under the id key; empty when there is none.
    std::string idOf(const nlohmann::ordered_json& entry) const;

private:
    static constexpr std::chrono::milliseconds kNextTurn{0};

    void takeApartEarlierList() const;

    QString path_;
    std::string idKey_;
    QString learner_;
    LocalRecordDamageNotice* damageNotice_;
};
