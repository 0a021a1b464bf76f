#pragma once

#include <source_location>

#include <QString>

// Writes "<local time> [<tag>]: <message>" to the console and to the log file of this start.
// Without a tag the calling source file's name stands in the brackets. Returns without waiting
// for the disk; never fails towards the caller.
void clog(const QString& message, const QString& tag = QString(),
          std::source_location caller = std::source_location::current());
