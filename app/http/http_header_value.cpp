/*
 * Rewrites text as printable ASCII and applies that to outgoing User-Agent headers.
 */
#include "http/http_header_value.h"

QString encodeHttpHeaderValue(const QString& text) {
    QString encoded;
    encoded.reserve(text.size());
    for (const char32_t codePoint : text.toUcs4()) {
        // A percent sign (37) stays too, so encoding an already encoded value a second time leaves
        // it unchanged.
        if (codePoint >= 32 && codePoint <= 126) {
            encoded += QChar(char16_t(codePoint));
            continue;
        }
        const QByteArray bytes = QString::fromUcs4(&codePoint, 1).toUtf8();
        for (const char byte : bytes) {
            encoded += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QChar(u'0')).toUpper();
        }
    }
    return encoded;
}

void HeaderEncodingInterceptor::onRequest(HttpRequestOptions& request) {
    for (auto& [name, value] : request.headers) {
        if (name.compare(QLatin1String("user-agent"), Qt::CaseInsensitive) == 0) {
            value = encodeHttpHeaderValue(value);
        }
    }
}
