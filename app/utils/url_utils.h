#pragma once

#include <QCoroTask>
#include <QString>

class UrlUtils {
public:
    // Whether the address serves audio: by the content type of a HEAD, else of a GET, by an
    // audio extension at the end of the address, or by an MPEG frame sync at the body's start.
    // Never fails: errors print to the console and answer false.
    static QCoro::Task<bool> isValidAudioUrl(QString address);
    // Whether an address from outside may be fetched: a valid http or https address with a host.
    static bool isWebAddress(const QString& address);
};
