/*
 * Has a recorded file transcribed by a remote service that works by orders. The public entry point
 * checks the file, uploads it, takes the order id from the answer and polls with that id until the
 * order ends or time runs out. Upload and query both sign their address the same way and hand
 * their reply to one shared method, which turns it into a JSON map or an exception; the response
 * types then pick their fields from that map. The HTTP client is made at the first request and
 * shared by the later ones until it is disposed.
 */
#include "utils/xfyun_speed_transcription_utils.h"

#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMessageAuthenticationCode>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

#include "framework/delay_scheduler.h"
#include "framework/service_settings.h"
#include "generated/json/base/bounded_json.h"
#include "http/http_network_access_manager.h"
#include "utils/clog.h"
#include "utils/frame_clock.h"

namespace {

// Both paths begin with a slash, so resolving them against the endpoint replaces any path it has:
// an endpoint ending in "/base/" still gives "/v2/api/upload".
constexpr char kStandardUploadUri[] = "/v2/api/upload";
constexpr char kStandardGetResultUri[] = "/v2/api/getResult";
// The upload's failures are worded by the service's upload desk, the queries' by its own.
const QString kUploadService = QStringLiteral("讲飞标准版接口");
const QString kQueryService = QStringLiteral("讯飞标准版接口");

// Brings a value to plain text whatever its JSON kind, so a code sent as the number 26605 and one
// sent as the text "26605" compare equal. Null becomes an empty string.
QString xfyunText(const nlohmann::json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

QString xfyunMember(const nlohmann::json& map, const char* key) {
    if (!map.is_object()) {
        return QString();
    }
    const auto found = map.find(key);
    return found == map.end() ? QString() : xfyunText(*found);
}

// Accepts and returns null, so lookups can be nested without a test at each level. The pointer
// leads into the parent value and is valid only while that value lives.
const nlohmann::json* xfyunChild(const nlohmann::json* value, const char* key) {
    if (!value || !value->is_object()) {
        return nullptr;
    }
    const auto found = value->find(key);
    return found == value->end() ? nullptr : &*found;
}

// The words of one lattice element: "json_1best" (JSON text or a map), "st", "rt", "ws", "cw".
QString xfyunBestWords(const nlohmann::json& element) {
    const nlohmann::json* best = xfyunChild(&element, "json_1best");
    // Declared outside the branch because best may point into it for the rest of the method.
    nlohmann::json parsed;
    if (best && best->is_string()) {
        parsed = BoundedJson::tryParse<nlohmann::json>(best->get<std::string>());
        best = parsed.is_discarded() ? nullptr : &parsed;
    }
    const nlohmann::json* rt = xfyunChild(xfyunChild(best, "st"), "rt");
    QString words;
    if (!rt || !rt->is_array()) {
        return words;
    }
    // Joins the first entry of each "cw" and ignores the others: slots holding ["你", "尼"] and
    // ["好"] give "你好". Parts of an unexpected shape are skipped, so the remaining words survive.
    for (const nlohmann::json& sentence : *rt) {
        const nlohmann::json* ws = xfyunChild(&sentence, "ws");
        if (!ws || !ws->is_array()) {
            continue;
        }
        for (const nlohmann::json& slot : *ws) {
            const nlohmann::json* cw = xfyunChild(&slot, "cw");
            if (!cw || !cw->is_array() || cw->empty() || !cw->front().is_object()) {
                continue;
            }
            const nlohmann::json* word = xfyunChild(&cw->front(), "w");
            if (word && word->is_string() && !word->get<std::string>().empty()) {
                words += QString::fromStdString(word->get<std::string>());
            }
        }
    }
    return words;
}

// The answer as a map, or the service's refusal.
nlohmann::json xfyunAnswerMap(int status, const QByteArray& body, const QString& service) {
    // The body is parsed before the status is looked at, so a refusal in JSON can be reported with
    // its code and descInfo. A body that is no JSON object ends as a format error whatever the
    // status.
    const nlohmann::json answer = BoundedJson::tryParse<nlohmann::json>(body.toStdString());
    if (answer.is_discarded() || !answer.is_object()) {
        throw XfyunOstException(service + QStringLiteral("返回格式异常: ") +
                                QString::fromUtf8(body));
    }
    const QString code = xfyunMember(answer, "code");
    const QString descInfo = xfyunMember(answer, "descInfo");
    if (status != 200) {
        throw XfyunOstException(service + QStringLiteral("请求失败: http=") +
                                QString::number(status) + QStringLiteral(", code=") + code +
                                QStringLiteral(", descInfo=") + descInfo);
    }
    // 26605 is let through as well as 000000, but the polling loop finishes only on 000000, so an
    // answer with 26605 leads to another query unless its status is -1.
    if (code != QStringLiteral("000000") && code != QStringLiteral("26605")) {
        throw XfyunOstException(service + QStringLiteral("返回错误: code=") + code +
                                QStringLiteral(", descInfo=") + descInfo);
    }
    return answer;
}

}  // namespace

XfyunSettings XfyunSettings::fromEnvironment() {
    return {environmentSetting("SONARA_XFYUN_APP_ID", QStringLiteral("c3d9e1a7")),
            environmentSetting("SONARA_XFYUN_SECRET_KEY",
                               QStringLiteral("f0b6a2d84c1e97356d2ab0c8e4f71a93")),
            environmentSetting("SONARA_XFYUN_ENDPOINT", QStringLiteral("https://raasr.xfyun.cn/"))};
}

// what() carries the class name as a prefix, in UTF-8; message() returns the bare wording.
XfyunOstException::XfyunOstException(const QString& message)
    : std::runtime_error((QStringLiteral("XfyunOstException: ") + message).toStdString()),
      message_(message) {}

// The defaults give language=cn and standardWav=1; an empty standardWav leaves that parameter out
// altogether.
XfyunQuery XfyunStandardBusinessConfig::toUploadQuery() const {
    XfyunQuery query{{QStringLiteral("language"), language}};
    if (standardWav) {
        query.append({QStringLiteral("standardWav"), QString::number(*standardWav)});
    }
    return query;
}

XfyunStandardUploadResponse XfyunStandardUploadResponse::fromMap(const nlohmann::json& answer) {
    const nlohmann::json* orderId = xfyunChild(xfyunChild(&answer, "content"), "orderId");
    // Only a non-empty string counts as an id; a number is refused too.
    if (!orderId || !orderId->is_string() || orderId->get<std::string>().empty()) {
        throw XfyunOstException(QStringLiteral("讯飞标准版上传未返回 orderId"));
    }
    return {QString::fromStdString(orderId->get<std::string>())};
}

XfyunStandardQueryResponse XfyunStandardQueryResponse::fromMap(const nlohmann::json& answer) {
    XfyunStandardQueryResponse response;
    response.code = xfyunMember(answer, "code");
    const nlohmann::json* content = xfyunChild(&answer, "content");
    const nlohmann::json* status = xfyunChild(xfyunChild(content, "orderInfo"), "status");
    // A status that is missing or not an integer stays unset. It then equals neither 4 nor -1 in
    // the polling loop, which goes on asking.
    if (status && status->is_number_integer()) {
        response.status = status->get<int>();
    }
    const nlohmann::json* orderResult = xfyunChild(content, "orderResult");
    response.text = orderResult ? _parseOrderResult(*orderResult) : QString();
    response.raw = answer;
    return response;
}

// The order result is JSON text inside the JSON answer, hence the second parse. Unreadable text
// gives an empty transcript, not an exception, so callers must expect a finished order without
// words.
QString XfyunStandardQueryResponse::_parseOrderResult(const nlohmann::json& value) {
    if (!value.is_string() || value.get<std::string>().empty()) {
        return QString();
    }
    const nlohmann::json parsed = BoundedJson::tryParse<nlohmann::json>(value.get<std::string>());
    return !parsed.is_discarded() && parsed.is_object() ? XfyunOstQueryResponse::_parseText(parsed)
                                                        : QString();
}

// Calls itself on the nested lattice until it meets a string, taken as it stands, or an array,
// whose elements are joined in order. "lattice" is read when "lattice2" is missing or yields no
// words: an empty "lattice2" array does not hide a filled "lattice".
QString XfyunOstQueryResponse::_parseText(const nlohmann::json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    if (value.is_object()) {
        const nlohmann::json* lattice2 = xfyunChild(&value, "lattice2");
        const QString text = lattice2 ? _parseText(*lattice2) : QString();
        if (!text.isEmpty()) {
            return text;
        }
        const nlohmann::json* lattice = xfyunChild(&value, "lattice");
        return lattice ? _parseText(*lattice) : QString();
    }
    if (value.is_array()) {
        QString words;
        for (const nlohmann::json& element : value) {
            words += xfyunBestWords(element);
        }
        return words;
    }
    return QString();
}

// The scheduler and the clock are kept by reference, so both must outlive this object.
XfyunSpeedTranscriptionUtils::XfyunSpeedTranscriptionUtils(DelayScheduler& delays,
                                                           const FrameClock& clock,
                                                           XfyunSettings settings)
    : delays_(delays), clock_(clock), settings_(std::move(settings)) {}

// Defined here because the header only forward-declares the type that client_ deletes.
XfyunSpeedTranscriptionUtils::~XfyunSpeedTranscriptionUtils() = default;

// A second call does nothing; a request made afterwards would get a new client from client().
void XfyunSpeedTranscriptionUtils::dispose() {
    client_.reset();
}

QNetworkAccessManager& XfyunSpeedTranscriptionUtils::client() {
    if (!client_) {
        client_ = std::make_unique<HttpNetworkAccessManager>();
    }
    return *client_;
}

QString XfyunSpeedTranscriptionUtils::_standardSigna(const QString& appId, const QString& secretKey,
                                                     const QString& ts) {
    // The HMAC message is the digest as 32 lowercase hex characters, not its 16 raw bytes; the
    // secret is the key.
    const QByteArray base =
        QCryptographicHash::hash((appId + ts).toUtf8(), QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(base, secretKey.toUtf8(), QCryptographicHash::Sha1)
            .toBase64());
}

QUrl XfyunSpeedTranscriptionUtils::_withStandardAuth(QUrl url, XfyunQuery query) const {
    // Read once, because the timestamp sent as ts must be the very one that was signed.
    const QString ts = QString::number(QDateTime::currentSecsSinceEpoch());
    query.append({QStringLiteral("appId"), settings_.appId});
    query.append({QStringLiteral("ts"), ts});
    query.append(
        {QStringLiteral("signa"), _standardSigna(settings_.appId, settings_.secretKey, ts)});
    // Every value fully escaped: a "+" of the signature must not arrive as a blank.
    QStringList pairs;
    // Base64 may contain "+", "/" and "=": a value "a+b/c=" goes out as "a%2Bb%2Fc%3D".
    for (const auto& [name, value] : query) {
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(name)) + u'=' +
                     QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    // StrictMode reads the pairs as already encoded, so "%2B" is not escaped again into "%252B".
    url.setQuery(pairs.join(u'&'), QUrl::StrictMode);
    return url;
}

// Edits a copy, so the address of the request itself keeps its signature.
QString XfyunSpeedTranscriptionUtils::loggableUrl(const QUrl& url) {
    QUrl shown(url);
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("appId"));
    query.removeAllQueryItems(QStringLiteral("signa"));
    shown.setQuery(query);
    return shown.toString();
}

QCoro::Task<XfyunStandardTranscriptionResult> XfyunSpeedTranscriptionUtils::transcribeStandardFile(
    QString path, Progress progress) {
    const QFileInfo file(path);
    if (!file.isFile()) {
        throw XfyunOstException(QStringLiteral("音频文件不存在: ") + path);
    }
    // The limit is 500 × 1024 × 1024 = 524288000 bytes; a file of exactly that size passes.
    // Checking here refuses a larger one before any request is made.
    if (file.size() > kLargestFileBytes) {
        throw XfyunOstException(QStringLiteral("音频文件超过 500M 限制: ") +
                                QString::number(file.size()) + QStringLiteral(" bytes"));
    }
    clog(QStringLiteral("xfyun standard transcribe start: path=") + path +
         QStringLiteral(" size=") + QString::number(file.size()));
    const XfyunStandardUploadResponse upload = co_await _uploadStandardFile(path);
    const XfyunStandardQueryResponse finished =
        co_await _waitForStandardResult(std::move(progress), upload.orderId);
    co_return XfyunStandardTranscriptionResult{upload.orderId, finished.text};
}

QCoro::Task<XfyunStandardUploadResponse> XfyunSpeedTranscriptionUtils::_uploadStandardFile(
    QString path) {
    auto body = std::make_unique<QFile>(path);
    if (!body->open(QIODevice::ReadOnly)) {
        throw XfyunOstException(QStringLiteral("音频文件不存在: ") + path);
    }
    const qint64 size = body->size();
    XfyunQuery query{{QStringLiteral("fileName"), QFileInfo(path).fileName()},
                     {QStringLiteral("fileSize"), QString::number(size)},
                     {QStringLiteral("duration"), QStringLiteral("400")}};
    query.append(XfyunStandardBusinessConfig().toUploadQuery());
    QNetworkRequest request(
        _withStandardAuth(QUrl(settings_.endpoint).resolved(QUrl(kStandardUploadUri)), query));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, size);
    clog(QStringLiteral("xfyun standard upload start: path=") + path);
    QNetworkReply* reply = client().post(request, body.get());
    // The request reads from the file while it is being sent, so the file must live as long as the
    // reply. The reply becomes its parent first and only then does the unique_ptr let go, which
    // leaves no moment without an owner.
    body->setParent(reply);
    body.release();
    const nlohmann::json answer = co_await _sendStandard(reply, kUploadService);
    co_return XfyunStandardUploadResponse::fromMap(answer);
}

// The first query goes out at once. Time is checked only before a query, so an answer to one begun
// at 599 s still counts. With instant answers and exact waits, queries fall at 0, 5, ... 595 s,
// 120 in all.
QCoro::Task<XfyunStandardQueryResponse> XfyunSpeedTranscriptionUtils::_waitForStandardResult(
    Progress progress, QString orderId) {
    // Lives in the coroutine and turns null if this object is deleted during the wait below.
    const QPointer<XfyunSpeedTranscriptionUtils> self(this);
    const qint64 started = clock_.nowMs();
    while (clock_.nowMs() - started < kOrderLimitMs) {
        const XfyunStandardQueryResponse answer = co_await _queryStandardResult(orderId);
        // Reports each answer, including the one that ends the loop as finished or failed.
        if (progress) {
            progress(answer);
        }
        if (answer.code == QStringLiteral("000000") && answer.status == 4) {
            co_return answer;
        }
        // An unset optional never equals -1, so the status is known to be present where the
        // message reads it.
        if (answer.status == -1) {
            throw XfyunOstException(QStringLiteral("讯飞标准版转写失败: orderId=") + orderId +
                                    QStringLiteral(", status=") + QString::number(*answer.status));
        }
        co_await scheduledDelay(delays_, std::chrono::milliseconds(kPollIntervalMs), this);
        // Must come straight after the wait, since the loop condition uses clock_, a member of
        // this object.
        if (!self) {
            throw std::runtime_error("transcription released");
        }
    }
    throw XfyunOstException(QStringLiteral("讯飞标准版转写查询超时: orderId=") + orderId);
}

QCoro::Task<XfyunStandardQueryResponse> XfyunSpeedTranscriptionUtils::_queryStandardResult(
    QString orderId) {
    const XfyunQuery query{{QStringLiteral("orderId"), orderId},
                           {QStringLiteral("resultType"), QStringLiteral("transfer")}};
    // Signed anew for each query, so the timestamp is current however long the order has been
    // running.
    QNetworkRequest request(
        _withStandardAuth(QUrl(settings_.endpoint).resolved(QUrl(kStandardGetResultUri)), query));
    clog(QStringLiteral("xfyun standard request: ") + loggableUrl(request.url()));
    // The form has no parts; all parameters travel in the address. It is handed to the reply in
    // the same way as the uploaded file.
    auto form = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    QNetworkReply* reply = client().post(request, form.get());
    form->setParent(reply);
    form.release();
    const nlohmann::json answer = co_await _sendStandard(reply, kQueryService);
    co_return XfyunStandardQueryResponse::fromMap(answer);
}

// Owns the reply; its headers must come within the request limit.
QCoro::Task<nlohmann::json> XfyunSpeedTranscriptionUtils::_sendStandard(QNetworkReply* sent,
                                                                        QString service) {
    // Takes ownership before anything can throw, so the reply, and the body parented to it, is
    // released on every way out.
    std::unique_ptr<QNetworkReply> reply(sent);
    QTimer limit;
    limit.setSingleShot(true);
    // A coarse timer may be off by 5 %, a whole second on this limit.
    limit.setTimerType(Qt::PreciseTimer);
    bool timedOut = false;
    // Aborting makes the reply finish, which ends the wait below; the flag then tells this end
    // from other failures.
    QObject::connect(&limit, &QTimer::timeout, reply.get(), [&timedOut, &reply] {
        timedOut = true;
        reply->abort();
    });
    // The arrival of the headers stops the timer, so a body that is slow to follow is not cut off.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &limit, &QTimer::stop);
    limit.start(kRequestLimitMs);
    co_await qCoro(reply.get()).waitForFinished();
    // Tested before the reply's error, because an abort sets an error too and would be reported as
    // a plain transport failure.
    if (timedOut) {
        throw std::runtime_error("xfyun standard request timeout after 20s");
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A status of 0 means no HTTP answer came. Replies such as 404 also set an error, but they go
    // on so that the service's own code and descInfo can be reported.
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        // Qt's own wording names the address, and with it the signature: the code alone.
        throw std::runtime_error(
            std::string("xfyun standard request failed: ") +
            QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
    }
    const QByteArray body = reply->readAll();
    // The service name also marks an upload here, so the two name constants must stay different.
    if (service == kUploadService) {
        clog(QStringLiteral("xfyun standard upload end: status=") + QString::number(status));
    }
    clog(QStringLiteral("xfyun standard response(") + QString::number(status) +
         QStringLiteral("): ") + QString::fromUtf8(body));
    co_return xfyunAnswerMap(status, body, service);
}
