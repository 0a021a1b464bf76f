#pragma once

#include <QString>

enum class HttpMethod { get, post };

// Body kind of a POST of the base HTTP manager and its content type.
enum class RequestType { json, form };

// "get", "post": the value's name, as the exchange log writes it.
QString httpMethodName(HttpMethod method);
// "HttpMethod.get", "RequestType.form": the text form of a value.
QString httpMethodText(HttpMethod method);
QString requestTypeText(RequestType type);
