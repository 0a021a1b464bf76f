#pragma once

#include <QString>

// A ranked initial or final's picture and tip, filed under the trainer's display name of it.
QString practiceSoundPicture(const QString& item);
// Empty for a name without a tip.
QString practiceSoundTip(const QString& item);
