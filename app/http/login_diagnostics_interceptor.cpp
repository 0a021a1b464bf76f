/*
 * Records sign-in requests, or all of them when watchAll_ says so, and writes one masked JSON line
 * when such an exchange fails. onRequest returns an entry with run id, number, timer and masked
 * request data; the later calls find it in the request's diagnostics field, and without it
 * emitLine stays silent. onResponse logs replies that isFailure rejects, onError logs whatever
 * failure it is given. The run id and counter live in the application context, and exceptions
 * inside the three hooks are swallowed so that logging does not disturb the exchange.
 */
#include "http/login_diagnostics_interceptor.h"

#include <atomic>
#include <mutex>

#include <QRegularExpression>
#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"

using LoginJson = nlohmann::ordered_json;

namespace {

constexpr qsizetype kLoginDiagnosticsMaxText = 4096;
constexpr size_t kLoginDiagnosticsMaxItems = 100;

// The run id and request counter shared by every interceptor of both HTTP stacks.
struct LoginDiagnosticsRun {
    std::once_flag idOnce;
    QString id;
    std::atomic<qint64> counter{0};
};

LoginDiagnosticsRun& loginDiagnosticsRun() {
    return AppContext::current("The login diagnostics").state<LoginDiagnosticsRun>();
}

QString loginDiagnosticsRunId(const Clock& clock) {
    LoginDiagnosticsRun& run = loginDiagnosticsRun();
    // The first caller's clock fixes the id, in microseconds since the epoch; later calls return
    // the same text whatever clock they pass. call_once also lets threads race here without seeing
    // a half-written id.
    std::call_once(run.idOnce, [&] {
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(clock.now().time_since_epoch());
        run.id = QString::number(micros.count());
    });
    return run.id;
}

// Matches a word anywhere in the path, so "/user/SmsLogin" and "/api/getCodeList" are both
// watched. The words must be lower case, as the path is lowered first.
bool loginDiagnosticsIsSignInPath(const QString& path) {
    const QString lower = path.toLower();
    for (const char* word : {"login", "sendsms", "getcode", "register"}) {
        if (lower.contains(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

// Dropping everything but letters and digits makes spellings alike: "Access-Key" and "access_key"
// both become "accesskey". The words are searched as substrings, so "userMobile" counts too; a new
// word must itself be lower case and free of separators.
bool loginDiagnosticsIsSensitiveKey(const QString& key) {
    QString normalised;
    for (const QChar c : key.toLower()) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            normalised += c;
        }
    }
    static const char* const words[] = {"password",   "passwd",           "pwd",     "token",
                                        "secret",     "authorization",    "cookie",  "signature",
                                        "authcode",   "verificationcode", "smscode", "verifycode",
                                        "credential", "accesskey",        "phone",   "mobile"};
    for (const char* word : words) {
        if (normalised.contains(QLatin1String(word))) {
            return true;
        }
    }
    return false;
}

// A key=value or key: value pair whose key names a secret; an auth scheme before the value is
// masked with it. ASCII \w, as in the server's logs.
const QRegularExpression& loginDiagnosticsSecretPairPattern() {
    // Group 1 is the key with its separator, which the replacement keeps: "Authorization: Bearer
    // abc" becomes "Authorization: [REDACTED]" and "token=abc&x=1" becomes "token=[REDACTED]&x=1".
    static const QRegularExpression pattern(
        R"(((?:[\w-]*(?:password|passwd|pwd|token|secret|authorization|cookie|signature|authCode|)"
        R"(verificationCode|smsCode|verifyCode|credential|accessKey|phone|mobile)[\w-]*)\s*[=:]\s*))"
        R"((?:(?:bearer|basic|digest)\s+)?[^&\s,;<>]+)",
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& loginDiagnosticsMobilePattern() {
    // The word boundaries demand exactly eleven digits standing alone, so part of a longer digit
    // run is not taken for a mobile number.
    static const QRegularExpression pattern(R"(\b1[3-9]\d{9}\b)");
    return pattern;
}

LoginJson sanitizeLoginText(const std::string& text, const QString& key) {
    // Only structures are decoded: a bare number such as a mobile number stays a text and is
    // masked as one.
    LoginJson decoded = BoundedJson::tryParse<LoginJson>(text);
    // A text holding an object or array is returned as that structure, not as text, so that its
    // inner keys can be judged one by one: the string {"pwd":"x"} becomes an object whose pwd is
    // "[REDACTED]". Texts inside it come back here through sanitize.
    if (decoded.is_structured()) {
        return LoginDiagnosticsInterceptor::sanitize(decoded, key);
    }
    QString masked = QString::fromStdString(text);
    masked.replace(loginDiagnosticsSecretPairPattern(), QStringLiteral("\\1[REDACTED]"));
    masked.replace(loginDiagnosticsMobilePattern(), QStringLiteral("[PHONE]"));
    // The cut comes after the masking: a mobile number cut in two would no longer match its
    // pattern. The limit counts UTF-16 units, and the suffix comes on top of it.
    if (masked.size() > kLoginDiagnosticsMaxText) {
        masked = masked.left(kLoginDiagnosticsMaxText) + QStringLiteral("...[truncated]");
    }
    return masked.toStdString();
}

// An unset value becomes JSON null, so the field still appears in the log.
LoginJson loginDiagnosticsOptionalNumber(const std::optional<qint64>& value) {
    return value ? LoginJson(*value) : LoginJson();
}

// Query parameters as the URL carries them, each name with all of its values, in order.
LoginJson loginDiagnosticsQueryAll(const QUrl& uri) {
    LoginJson query = LoginJson::object();
    // Splitting happens on the encoded query, so an encoded "&" or "=" inside a value does not
    // break the pair. For "a=1&a=2&b" the result is {"a":["1","2"],"b":[""]}.
    const QString encoded = uri.query(QUrl::FullyEncoded);
    for (const QString& pair : encoded.split('&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf('=');
        auto decode = [](QString part) {
            // Plus signs turn into spaces before percent-decoding; the other way round, an encoded
            // "%2B" would end up as a space as well.
            return QUrl::fromPercentEncoding(part.replace('+', ' ').toUtf8()).toStdString();
        };
        const std::string name = decode(equals < 0 ? pair : pair.left(equals));
        const std::string value = equals < 0 ? std::string() : decode(pair.mid(equals + 1));
        // A name seen for the first time yields null, which push_back turns into an array.
        query[name].push_back(value);
    }
    return query;
}

LoginJson describeLoginRequest(const LoginDiagnosticsRequest& request, const LoginJson& body) {
    LoginJson headers = LoginJson::object();
    for (const auto& [name, value] : request.headers) {
        const QString lower = name.toLower();
        // Other headers, including those that carry credentials, are left out of the description.
        if (lower == "user-agent" || lower == "content-type") {
            headers[name.toStdString()] = value.toStdString();
        }
    }
    // The query is removed from the address and recorded apart, where sanitize can judge each
    // parameter by its name.
    const QUrl bare = request.uri.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    LoginJson description = LoginJson::object();
    description["method"] = request.method.toStdString();
    description["url"] = (bare.toString(QUrl::FullyEncoded) + "?#").toStdString();
    description["query"] = loginDiagnosticsQueryAll(request.uri);
    description["body"] = body;
    description["headers"] = std::move(headers);
    description["connectTimeoutMs"] = loginDiagnosticsOptionalNumber(request.connectTimeoutMs);
    description["sendTimeoutMs"] = loginDiagnosticsOptionalNumber(request.sendTimeoutMs);
    description["receiveTimeoutMs"] = loginDiagnosticsOptionalNumber(request.receiveTimeoutMs);
    // Masking happens once, here; emitLine copies the stored description as it is, so nothing
    // unmasked may be put into requestData.
    return LoginDiagnosticsInterceptor::sanitize(description);
}

// The text form of an envelope's "code" as the server's own clients print it.
QString loginDiagnosticsCodeText(const LoginJson& code) {
    if (code.is_string()) {
        return QString::fromStdString(code.get<std::string>());
    }
    if (code.is_number_float()) {
        return dart::doubleToString(code.get<double>());
    }
    // Integers, booleans and null take their JSON form, so the number 200 and the string "200"
    // compare alike in isFailure.
    return QString::fromStdString(code.dump());
}

}  // namespace

LoginDiagnosticsInterceptor::LoginDiagnosticsInterceptor(WatchAll watchAll, LogSink logSink,
                                                         const Clock& clock)
    : watchAll_(std::move(watchAll)), logSink_(std::move(logSink)), clock_(clock) {}

std::optional<LoginDiagnosticsEntry> LoginDiagnosticsInterceptor::onRequest(
    const LoginDiagnosticsRequest& request, const LoginJson& body) const {
    std::optional<LoginDiagnosticsEntry> entry;
    try {
        if (!watchAll_() && !loginDiagnosticsIsSignInPath(request.path)) {
            return entry;
        }
        // The entry exists before it is filled, so an exception further down still leaves a usable
        // one; emitLine copes with a timer not started and with absent request data. An exception
        // from watchAll_ itself leaves the request unrecorded.
        entry.emplace();
        entry->session = loginDiagnosticsRunId(clock_);
        // The atomic increment gives concurrent requests distinct numbers, starting at 1.
        entry->request = ++loginDiagnosticsRun().counter;
        entry->started.start();
        entry->requestData = std::make_shared<const LoginJson>(describeLoginRequest(request, body));
    } catch (...) {
        // Diagnostics never stop a request: it goes on with what was recorded so far.
    }
    return entry;
}

void LoginDiagnosticsInterceptor::onResponse(const LoginDiagnosticsRequest& request,
                                             std::optional<int> status,
                                             const LoginJson& body) const {
    try {
        // A reply judged successful writes no line.
        if (isFailure(request.uri, status, body)) {
            LoginJson fields = LoginJson::object();
            fields["status"] = status ? LoginJson(*status) : LoginJson();
            fields["body"] = body;
            emitLine(request, "failure", fields);
        }
    } catch (...) {
        // A reply that cannot be judged leaves no trace.
    }
}

void LoginDiagnosticsInterceptor::onError(const LoginDiagnosticsRequest& request,
                                          const LoginDiagnosticsFailure& failure,
                                          const LoginJson& responseBody) const {
    try {
        // Absent values are written as null, so error lines keep the same set of fields.
        LoginJson fields = LoginJson::object();
        fields["type"] = failure.type.toStdString();
        fields["message"] = failure.message.toStdString();
        fields["cause"] = failure.cause ? LoginJson(failure.cause->toStdString()) : LoginJson();
        fields["status"] = failure.status ? LoginJson(*failure.status) : LoginJson();
        fields["body"] = responseBody;
        fields["stack"] = failure.stack.toStdString();
        emitLine(request, "error", fields);
    } catch (...) {
        // The failure goes on to the caller whether or not it was logged.
    }
}

LoginJson LoginDiagnosticsInterceptor::sanitize(const LoginJson& value, const QString& key) {
    // A sensitive key hides its whole value, be it a number, list or object. Null and the empty
    // text stay visible, so the log still shows that a field was missing: {"pwd":"","token":"ab"}
    // gives {"pwd":"","token":"[REDACTED]"}.
    if (loginDiagnosticsIsSensitiveKey(key)) {
        const bool emptyText = value.is_string() && value.get_ref<const std::string&>().empty();
        return value.is_null() || emptyText ? value : LoginJson("[REDACTED]");
    }
    switch (value.type()) {
        case LoginJson::value_t::object: {
            LoginJson masked = LoginJson::object();
            for (auto it = value.begin(); it != value.end(); ++it) {
                // Each member is judged by its own name; the key of the enclosing object no longer
                // counts.
                masked[it.key()] = sanitize(it.value(), QString::fromStdString(it.key()));
            }
            return masked;
        }
        case LoginJson::value_t::array: {
            LoginJson masked = LoginJson::array();
            // Elements after the hundredth are dropped without a mark, so a logged list of 100 may
            // have been longer.
            for (size_t i = 0; i < value.size() && i < kLoginDiagnosticsMaxItems; ++i) {
                masked.push_back(sanitize(value[i], key));
            }
            return masked;
        }
        case LoginJson::value_t::string:
            return sanitizeLoginText(value.get_ref<const std::string&>(), key);
        case LoginJson::value_t::null:
        case LoginJson::value_t::boolean:
        case LoginJson::value_t::number_integer:
        case LoginJson::value_t::number_unsigned:
        case LoginJson::value_t::number_float:
            return value;
        default:
            // What remains, such as binary data, is replaced by its type name, as in "[binary]".
            return "[" + std::string(value.type_name()) + "]";
    }
}

// Judges in steps: first the HTTP status, then whether the body is readable, then the envelope's
// "code", or its "state" when there is no code. A 200 reply with {"code":500} is a failure, one
// with {"code":"0"} is not.
bool LoginDiagnosticsInterceptor::isFailure(const QUrl& uri, std::optional<int> status,
                                            const LoginJson& body) {
    if (!status || *status < 200 || *status >= 300) {
        return true;
    }
    // Lowered because the endings compared below are written in lower case.
    const QString path = uri.path().toLower();
    LoginJson reply = body;
    if (body.is_string()) {
        reply = BoundedJson::tryParse<LoginJson>(body.get_ref<const std::string&>());
        if (reply.is_discarded()) {
            // Text that is not JSON, such as an HTML page, is a failure just on these paths;
            // elsewhere it passes as an ordinary reply.
            return path.endsWith(".do") || path.startsWith("/apps/");
        }
    }
    // Lists, numbers and other bodies without named fields carry no verdict, so the good status
    // stands.
    if (!reply.is_object()) {
        return false;
    }
    if (!reply.contains("code")) {
        // An object with neither field counts as success; a state that is not exactly this text,
        // even one of another type, counts as failure.
        return reply.contains("state") && reply["state"] != "successful";
    }
    const QString code = loginDiagnosticsCodeText(reply["code"]);
    if (path.endsWith("/checkregistrations.do") && code == "406") {
        return false;  // the number is already registered
    }
    if (path.endsWith("/desktop/checklogin.do") && (code == "502" || code == "503")) {
        return false;  // the QR code is not scanned or not confirmed yet
    }
    return code != "200" && code != "0";
}

void LoginDiagnosticsInterceptor::emitLine(const LoginDiagnosticsRequest& request,
                                           const QString& event,
                                           const LoginJson& eventFields) const {
    // No entry means that onRequest chose not to watch this request, or could not.
    if (!request.diagnostics) {
        return;
    }
    const LoginDiagnosticsEntry& entry = *request.diagnostics;
    LoginJson line = LoginJson::object();
    line["session"] = entry.session.toStdString();
    line["request"] = entry.request;
    line["event"] = event.toStdString();
    line["retry"] = request.retryCount;
    // Measured from onRequest; 0 stands for a timer that never started.
    line["elapsedMs"] = entry.started.isValid() ? entry.started.elapsed() : 0;
    line["requestData"] = entry.requestData ? *entry.requestData : LoginJson();
    // Masks the event's own fields, among them the reply body, which arrive here raw.
    const LoginJson masked = sanitize(eventFields);
    for (auto it = masked.begin(); it != masked.end(); ++it) {
        // Event fields land beside the common ones and would overwrite a common field of the same
        // name, so new names must differ from those set above.
        line[it.key()] = it.value();
    }
    // Invalid UTF-8 is replaced, where dump would by default throw and the line would be lost. The
    // negative indent keeps the record on one line.
    const std::string text = line.dump(-1, ' ', false, LoginJson::error_handler_t::replace);
    logSink_("[LoginHttp] " + QString::fromStdString(text));
}
