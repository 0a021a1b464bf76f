#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Digests and encodings the stand-in needs, on OpenSSL.
namespace StandinEncoding {

std::string base64(std::string_view bytes);
std::optional<std::string> base64Decode(std::string_view text);  // nullopt when malformed
std::string hex(std::string_view bytes);
std::string md5Hex(std::string_view bytes);
std::string sha256(std::string_view bytes);                           // raw digest
std::string hmacSha256(std::string_view key, std::string_view data);  // raw digest
std::string hmacSha1(std::string_view key, std::string_view data);    // raw digest
bool isValidUtf8(std::string_view text);
// Decodes %XX escapes; false on a malformed escape.
bool percentDecode(std::string_view text, std::string& decoded);
// The parameters of a query string, decoded; a later repeat of a name wins.
std::map<std::string, std::string> parseQuery(const std::string& query);

}  // namespace StandinEncoding
