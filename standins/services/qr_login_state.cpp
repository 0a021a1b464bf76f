#include "qr_login_state.h"

#include <algorithm>
#include <random>
#include <vector>

#include "standin_accounts.h"
#include "standin_encoding.h"
#include "standin_envelope.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kRequestPath = "/nuvoPay/Login/zelTest/v3/desktop/requestLogin.do";
constexpr std::string_view kCheckPath = "/nuvoPay/Login/zelTest/v3/desktop/checkLogin.do";
constexpr std::string_view kPagePath = "/qr-login";
constexpr std::string_view kScanPath = "/qr-login/scan";
constexpr std::string_view kConfirmPath = "/qr-login/confirm";
constexpr int kLifetimeSeconds = 150;
constexpr char kDefaultPhone[] = "13900000001";

std::string randomToken() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const unsigned long long parts[] = {random(), random()};
    return StandinEncoding::hex(
        std::string_view(reinterpret_cast<const char*>(parts), sizeof parts));
}

std::string parameter(const std::map<std::string, std::string>& parameters, const char* name) {
    const auto found = parameters.find(name);
    return found == parameters.end() ? std::string() : found->second;
}

// Tokens are hex and phone numbers digits: nothing in them needs escaping, but a page shows
// only what it made itself.
bool isHex(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

bool QrLoginState::handles(const std::string& path) {
    return path == kRequestPath || path == kCheckPath || path == kPagePath || path == kScanPath ||
           path == kConfirmPath;
}

StandinReply QrLoginState::reply(const std::string& path, const std::string& query,
                                 const IncomingRequest& request) {
    if (path == kRequestPath) {
        return requestCode();
    }
    if (path == kCheckPath) {
        return check(parameter(StandinEncoding::parseQuery(query), "token"));
    }
    if (path == kPagePath) {
        return phonePage();
    }
    return phoneAction(path, request);
}

StandinReply QrLoginState::requestCode() {
    const std::string token = randomToken();
    std::lock_guard lock(mutex_);
    dropExpired();
    codes_[token] = {Step::waiting,
                     std::chrono::steady_clock::now() + std::chrono::seconds(kLifetimeSeconds),
                     ++issued_, nullptr};
    return jsonAnswer({{"code", 200},
                       {"msg", "success"},
                       {"data", {{"token", token}, {"expSec", kLifetimeSeconds}}}});
}

StandinReply QrLoginState::check(const std::string& token) {
    std::lock_guard lock(mutex_);
    dropExpired();
    const auto found = codes_.find(token);
    if (found == codes_.end()) {
        // A code this server never gave out waits for a scan that never comes.
        return ended_.contains(token) ? jsonAnswer({{"code", 501}, {"msg", "二维码已过期"}})
                                      : jsonAnswer({{"code", 502}, {"msg", "未扫码"}});
    }
    switch (found->second.step) {
        case Step::waiting:
            return jsonAnswer({{"code", 502}, {"msg", "未扫码"}});
        case Step::scanned:
            return jsonAnswer({{"code", 503}, {"msg", "已扫码"}});
        case Step::confirmed:
            break;
    }
    nlohmann::json user = std::move(found->second.user);
    ended_.insert(token);
    codes_.erase(found);
    return jsonAnswer({{"code", 200}, {"msg", "登录成功"}, {"data", {{"user", std::move(user)}}}});
}

StandinReply QrLoginState::phonePage() {
    std::string rows;
    {
        std::lock_guard lock(mutex_);
        dropExpired();
        std::vector<std::pair<unsigned long long, std::string>> newestFirst;
        for (const auto& [token, code] : codes_) {
            if (code.step != Step::confirmed) {
                newestFirst.emplace_back(code.serial, token);
            }
        }
        std::sort(newestFirst.rbegin(), newestFirst.rend());
        for (const auto& [serial, token] : newestFirst) {
            const bool scanned = codes_[token].step == Step::scanned;
            rows += "<li><p>二维码 " + std::to_string(serial) + "：" +
                    (scanned ? "已扫码，等待确认" : "等待扫码") + "</p>";
            if (scanned) {
                rows +=
                    "<form method=\"post\" action=\"/qr-login/confirm\">"
                    "<input type=\"hidden\" name=\"token\" value=\"" +
                    token + "\"><label>手机号 <input name=\"phone\" value=\"" + kDefaultPhone +
                    "\"></label> <button>确认登录</button></form>";
            } else {
                rows +=
                    "<form method=\"post\" action=\"/qr-login/scan\">"
                    "<input type=\"hidden\" name=\"token\" value=\"" +
                    token + "\"><button>扫码</button></form>";
            }
            rows += "</li>";
        }
    }
    if (rows.empty()) {
        rows = "<li>没有等待扫码的二维码：请先在桌面程序中打开扫码登录。</li>";
    }
    StandinReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body =
        "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
        "<title>手机扫码</title></head><body style=\"font-family: sans-serif; margin: 24px\">"
        "<h1 style=\"font-size: 20px\">手机扫码登录</h1><ul>" +
        rows + "</ul><p><a href=\"/qr-login\">刷新</a></p></body></html>";
    return reply;
}

StandinReply QrLoginState::phoneAction(const std::string& path, const IncomingRequest& request) {
    const auto form = StandinEncoding::parseQuery(request.body);
    const std::string token = parameter(form, "token");
    const std::string phone = parameter(form, "phone");
    const bool confirming = path == kConfirmPath;
    if (request.method != "POST" || !isHex(token) ||
        (confirming && (phone.size() != 11 || phone[0] != '1' ||
                        phone.find_first_not_of("0123456789") != std::string::npos))) {
        return {400, "text/plain; charset=utf-8", "需要二维码和 11 位手机号", {}, 0, false};
    }
    {
        std::lock_guard lock(mutex_);
        dropExpired();
        const auto found = codes_.find(token);
        const Step expected = confirming ? Step::scanned : Step::waiting;
        if (found == codes_.end() || found->second.step != expected) {
            return {409, "text/plain; charset=utf-8", "这个二维码已过期或已处理", {}, 0, false};
        }
        found->second.step = confirming ? Step::confirmed : Step::scanned;
        if (confirming) {
            // The accounts never call back here, so their lock is taken inside ours.
            found->second.user = accounts_.loginUser(phone);
        }
    }
    return {303, "text/plain; charset=utf-8", "", {{"Location", std::string(kPagePath)}}, 0, false};
}

void QrLoginState::dropExpired() {
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(codes_, [this, now](const auto& entry) {
        if (entry.second.expiry > now) {
            return false;
        }
        ended_.insert(entry.first);
        return true;
    });
}

void QrLoginState::reset() {
    std::lock_guard lock(mutex_);
    codes_.clear();
    ended_.clear();
}
