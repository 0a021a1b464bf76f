#pragma once

#include <QString>

// The scope of a basic training run; flatTongue..other are also the category digits 1..5 of
// the word bank's type column.
enum class BasicTrainType { all, flatTongue, nasalSound, nlhf, jqx, other, tone, single };

// The word source of an intensive training run.
enum class IntensiveTrainType { frequent, collect, weakness, wrong, persistentError };

// The kind of a training run; the index is a training paper's train-type number.
enum class TrainType { placeholder, basic, intensity };

// The kind of a result record; only compared, its order means nothing.
enum class TestResultType { machine, basicTrain, intensityTrain, word, term, article };

// "Enum.value", as in "BasicTrainType.tone".
QString toString(BasicTrainType value);
QString toString(IntensiveTrainType value);
QString toString(TrainType value);
QString toString(TestResultType value);
