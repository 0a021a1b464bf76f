#pragma once

#include <QString>

#include "http/http_client.h"

// The text made safe for an HTTP header: code points 32 to 126 stay, every other one becomes
// the percent-encoding of its UTF-8 bytes ("é" is "%C3%A9", a tab "%09").
QString encodeHttpHeaderValue(const QString& text);

// Re-encodes every outgoing "User-Agent" header (any letter case) with encodeHttpHeaderValue.
class HeaderEncodingInterceptor : public HttpInterceptor {
public:
    void onRequest(HttpRequestOptions& request) override;
};
