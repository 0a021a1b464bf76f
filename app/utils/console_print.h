#pragma once

#include <QString>

// Prints one line to the console (standard output); lines from several threads stay whole.
void printToConsole(const QString& line);
