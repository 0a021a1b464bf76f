#pragma once

#include <map>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"

// The word cards' count of correct readings in a row per word: two in a row take a word out of
// the frequent-wrong-word list. The counts live as long as the application context.
class TrainingSessionManager {
public:
    // One new reading of a word card's word, given as the per-character code texts (three
    // digits each). True when this reading took the word out of the list.
    QCoro::Task<bool> handleTrainingResult(DyeWordPin pin, QStringList codes);

private:
    // Resets the stored warning word and writes it; true when it was in the list. A failure is
    // logged and gives false.
    QCoro::Task<bool> clearFromWrongList(QString word, QString pinyin);

    std::map<QString, int> correctInARow_;
};

// The application's one instance, made on first use.
TrainingSessionManager& trainingSession();
