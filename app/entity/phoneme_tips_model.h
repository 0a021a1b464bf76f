#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

// The heading and explanation of a term of the pronunciation analysis.
struct PhonemeTipsModel {
    QString title;
    QString content;

    // An unknown term gives a record with an empty title and content; terms match whole.
    static PhonemeTipsModel getPhonemeModel(const QString& term);
};

// A fixed table of phoneme texts, kept in its written order and read by exact key.
class PhonemeTextTable {
public:
    using Entries = std::vector<std::pair<QString, QString>>;

    explicit PhonemeTextTable(Entries entries);

    std::optional<QString> value(const QString& key) const;
    const Entries& entries() const { return entries_; }
    qsizetype size() const { return static_cast<qsizetype>(entries_.size()); }

private:
    Entries entries_;
    QHash<QString, qsizetype> positions_;
};

// How to pronounce each initial, final and tone; keys use the precomposed ü.
const PhonemeTextTable& pronunciationTipMap();
// The syllable that names a phoneme's demonstration video.
const PhonemeTextTable& voiceStudyInfo();
