#include "standin_accounts.h"

#include <fstream>

#include "standin_encoding.h"
#include "standin_envelope.h"
#include "standin_router.h"

namespace {

constexpr std::string_view kLoginPath = "/nuvoPay/Login/zelTest/v3/login.do";
constexpr std::string_view kProfilePath = "/nuvoPay/Login/zelTest/v3/getInfo.do";
constexpr std::string_view kChangeNamePath = "/nuvoPay/Login/zelTest/v2/changeName.do";
constexpr std::string_view kBindingPath = "/nuvoPay/Login/zelTest/v2/getBinding.do";
constexpr std::string_view kBindPhonePath = "/zelTestDuxue/student/bindPhone";
constexpr std::string_view kEditPasswordPath = "/nuvoPay/Login/zelTest/v2/editPassword.do";
constexpr char kDefaultName[] = "练习者";

std::string valueOf(const std::map<std::string, std::string>& form, const char* name) {
    const auto found = form.find(name);
    return found == form.end() ? std::string() : found->second;
}

bool isPhoneNumber(const std::string& text) {
    return text.size() == 11 && text[0] == '1' &&
           text.find_first_not_of("0123456789") == std::string::npos;
}

std::string digestOf(const std::string& sentDigest) {
    return StandinEncoding::hex(StandinEncoding::sha256(sentDigest));
}

// The query's parameters and, for a form post, the body's; the body's win.
std::map<std::string, std::string> parametersOf(const std::string& query,
                                                const IncomingRequest& request) {
    std::map<std::string, std::string> parameters = StandinEncoding::parseQuery(query);
    const auto type = request.headers.find("content-type");
    if (type != request.headers.end() &&
        type->second.starts_with("application/x-www-form-urlencoded")) {
        for (auto& [name, value] : StandinEncoding::parseQuery(request.body)) {
            parameters[name] = std::move(value);
        }
    }
    return parameters;
}

}  // namespace

StandinAccounts::StandinAccounts(const std::filesystem::path& seedFile) {
    std::ifstream file(seedFile, std::ios::binary);
    const nlohmann::json seed = nlohmann::json::parse(file, nullptr, false);
    if (seed.is_object()) {
        for (const nlohmann::json& user : seed.value("users", nlohmann::json::array())) {
            if (user.is_object() && user.value("userId", std::string()) != "") {
                accounts_[user["userId"].get<std::string>()] = {user, {}};
            }
        }
    }
    seeded_ = accounts_;
}

bool StandinAccounts::handles(const std::string& path) {
    return path == kLoginPath || path == kProfilePath || path == kChangeNamePath ||
           path == kBindingPath || path == kBindPhonePath || path == kEditPasswordPath;
}

std::optional<StandinReply> StandinAccounts::reply(const std::string& path,
                                                   const std::string& query,
                                                   const IncomingRequest& request) {
    const std::map<std::string, std::string> parameters = parametersOf(query, request);
    if (path == kLoginPath) {
        return login(parameters);
    }
    if (path == kEditPasswordPath) {
        return editPassword(parameters);
    }
    const std::string userId = valueOf(parameters, "userId");
    if (!isKnown(userId)) {
        return std::nullopt;
    }
    if (path == kProfilePath) {
        return profile(userId);
    }
    if (path == kChangeNamePath) {
        return changeName(userId, valueOf(parameters, "nickName"));
    }
    if (path == kBindingPath) {
        return binding(userId);
    }
    return bindPhone(parameters);
}

bool StandinAccounts::isKnown(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    return accounts_.count(userId) != 0;
}

std::optional<std::string> StandinAccounts::nickName(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    const auto found = accounts_.find(userId);
    if (found == accounts_.end()) {
        return std::nullopt;
    }
    return found->second.profile.value("nickName", std::string(kDefaultName));
}

StandinAccounts::Account& StandinAccounts::accountWithPhone(const std::string& phone) {
    for (auto& [id, account] : accounts_) {
        if (account.profile.value("phone", std::string()) == phone) {
            return account;
        }
    }
    const std::string userId = std::to_string(nextUserId_++);
    return accounts_[userId] = {{{"userId", userId},
                                 {"nickName", kDefaultName},
                                 {"phone", phone},
                                 {"region", "zhejiang"},
                                 {"duxueUserOrg", 0}},
                                {}};
}

nlohmann::json StandinAccounts::loginUser(const std::string& phone) {
    std::lock_guard lock(mutex_);
    nlohmann::json user = accountWithPhone(phone).profile;
    user["havePhone"] = true;
    return user;
}

// Any number logs in by code with any digits, and by password with any password until one
// is set; "type" says which, as true/false or 1/0.
StandinReply StandinAccounts::login(const std::map<std::string, std::string>& form) {
    const std::string phone = valueOf(form, "phoneNumber");
    if (!isPhoneNumber(phone)) {
        return jsonAnswer({{"code", 404}, {"msg", "该手机号的用户不存在"}});
    }
    const std::string type = valueOf(form, "type");
    const bool byCode = type == "true" || type == "1";
    if (byCode) {
        const std::string code = valueOf(form, "verificationCode");
        if (code.empty() || code.find_first_not_of("0123456789") != std::string::npos) {
            return jsonAnswer({{"code", 408}, {"msg", "请输入正确的验证码"}});
        }
    } else {
        std::lock_guard lock(mutex_);
        const Account& account = accountWithPhone(phone);
        if (!account.passwordDigest.empty() &&
            account.passwordDigest != digestOf(valueOf(form, "password"))) {
            return jsonAnswer({{"code", 405}, {"msg", "请输入正确的密码"}});
        }
    }
    return jsonAnswer({{"code", 200}, {"msg", "登录成功"}, {"user", loginUser(phone)}});
}

StandinReply StandinAccounts::profile(const std::string& userId) {
    std::lock_guard lock(mutex_);
    // Everything the account holds (its class, sign-ins and study time among it).
    nlohmann::json data = accounts_[userId].profile;
    const std::string phone = data.value("phone", std::string());
    data["userId"] = userId;
    data["nickName"] = data.value("nickName", std::string(kDefaultName));
    data["phone"] = phone;
    data["havePhone"] = !phone.empty();
    return jsonAnswer(successEnvelope(std::move(data)));
}

StandinReply StandinAccounts::changeName(const std::string& userId, const std::string& name) {
    if (name.empty()) {
        return jsonAnswer({{"success", false}, {"code", 400}, {"msg", "昵称不能为空"}});
    }
    std::lock_guard lock(mutex_);
    accounts_[userId].profile["nickName"] = name;
    return jsonAnswer(successEnvelope(nullptr));
}

StandinReply StandinAccounts::binding(const std::string& userId) {
    std::lock_guard lock(mutex_);
    const std::string phone = accounts_[userId].profile.value("phone", std::string());
    return jsonAnswer(
        {{"code", 200},
         {"data",
          {{{"title", "微信"}, {"bindValue", 0}, {"info", ""}},
           {{"title", "手机号码"}, {"bindValue", phone.empty() ? 0 : 1}, {"info", phone}}}}});
}

StandinReply StandinAccounts::bindPhone(const std::map<std::string, std::string>& form) {
    const std::string phone = valueOf(form, "phoneNumber");
    if (!isPhoneNumber(phone)) {
        return jsonAnswer({{"code", 400}, {"msg", "请输入正确的手机号"}});
    }
    std::lock_guard lock(mutex_);
    for (const auto& [id, account] : accounts_) {
        if (id != valueOf(form, "userId") && account.profile.value("phone", "") == phone) {
            return jsonAnswer({{"code", 406}, {"msg", "该手机号已绑定其他账号"}});
        }
    }
    accounts_[valueOf(form, "userId")].profile["phone"] = phone;
    return jsonAnswer({{"code", 200}, {"msg", "success"}, {"replaceUserId", ""}});
}

StandinReply StandinAccounts::editPassword(const std::map<std::string, std::string>& form) {
    const std::string phone = valueOf(form, "phoneNumber");
    const std::string password = valueOf(form, "password");
    if (!isPhoneNumber(phone) || password.empty()) {
        return jsonAnswer({{"code", 400}, {"msg", "参数不完整"}});
    }
    std::lock_guard lock(mutex_);
    accountWithPhone(phone).passwordDigest = digestOf(password);
    return jsonAnswer({{"code", 200}, {"msg", "修改成功"}});
}

void StandinAccounts::reset() {
    std::lock_guard lock(mutex_);
    accounts_ = seeded_;
    nextUserId_ = 20001;
}
