#pragma once

#include <QString>
#include <QStringList>

namespace runtime {

// Where the files the program ships (engine libraries, models, the app module) are found: under
// the working folder first, where the program expects them, then beside the executable, so that a
// program started from a launcher or another folder finds its own.
class PackagedFiles {
public:
    // The absolute candidates for `relative`, in the order they are tried, without repeats.
    static QStringList candidates(const QString& relative);
    // The first candidate that exists; the one beside the executable when none does.
    static QString locate(const QString& relative);
};

}  // namespace runtime
