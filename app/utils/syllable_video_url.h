#pragma once

#include <QString>

// The content host's demonstration video of a syllable read in a tone (1 to 4, 5 the automatic
// reading): "zel/voice/compare/" + syllable + tone + ".mp4". The syllable is used as given.
QString syllableVideoUrl(const QString& syllable, int tone);
