#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include "codec/encodable_value.h"

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// Saves a picture to the picture album ("image_gallery_saver"). No desktop library handles the
// channel, so a call fails for want of a handler (MissingPluginError); a handler's error gives
// a null answer.
class ImageGallerySaverPlatformChannel {
public:
    // The service's answer, a map with "isSuccess" when it has one.
    static QCoro::Task<runtime::EncodableValue> saveImage(runtime::BinaryMessenger& messenger,
                                                          QByteArray imageBytes, int quality,
                                                          QString name);
};
