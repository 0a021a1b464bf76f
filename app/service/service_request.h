#pragma once

#include <QString>

#include "http/http_client.h"

// The header sets the API services pass with their calls.
class ServiceHeaders {
public:
    // "referer-token" with the maker's web address.
    static HttpHeaderList refererToken();
    // "Content-Type" and "Accept" as JSON, "referer" with the maker's web address.
    static HttpHeaderList json();
};

// The signed-in user's id, as the services send it.
QString serviceUserId();
