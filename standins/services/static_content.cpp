/*
 * Serves files from a list of folders and works out which bytes of a file a request wants. The
 * reply starts from the whole file; a "range" header may narrow it to a 206 part or turn it into a
 * 416, and only then is anything read from disk. Byte positions are inclusive at both ends
 * throughout, as in the HTTP headers, so an empty file needs its own handling wherever a last byte
 * or a count is computed.
 */
#include "static_content.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <map>

namespace {

struct ByteRange {
    std::uintmax_t first = 0;
    std::uintmax_t last = 0;  // inclusive
};

// Accepts only text that is a number from end to end: "", "12x", "-5" and values too large for the
// type all give nullopt.
std::optional<std::uintmax_t> parseCount(std::string_view text) {
    std::uintmax_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

enum class RangeKind { whole, part, unsatisfiable };

// One "bytes=" range; a header the server does not understand (several ranges, other units,
// bad numbers) is ignored and the whole file served.
RangeKind parseRange(const std::string& header, std::uintmax_t size, ByteRange& range) {
    constexpr std::string_view prefix = "bytes=";
    if (header.rfind(prefix, 0) != 0 || header.find(',') != std::string::npos) {
        return RangeKind::whole;
    }
    const std::string_view bounds = std::string_view(header).substr(prefix.size());
    const auto dash = bounds.find('-');
    if (dash == std::string_view::npos) {
        return RangeKind::whole;
    }
    const std::string_view from = bounds.substr(0, dash);
    const std::string_view to = bounds.substr(dash + 1);
    // "bytes=-500" asks for the last 500 bytes: 1500-1999 of a 2000-byte file, and 0-299 of a
    // 300-byte one, where the min keeps the subtraction from wrapping.
    if (from.empty()) {
        const auto suffix = parseCount(to);
        if (!suffix) {
            return RangeKind::whole;
        }
        if (*suffix == 0 || size == 0) {
            return RangeKind::unsatisfiable;
        }
        range = {size - std::min(*suffix, size), size - 1};
        return RangeKind::part;
    }
    const auto first = parseCount(from);
    // For an empty file size - 1 wraps to the largest value, but it is never used: any first
    // position is then >= size and the range is unsatisfiable.
    const auto last = to.empty() ? std::optional<std::uintmax_t>(size - 1) : parseCount(to);
    if (!first || !last) {
        return RangeKind::whole;
    }
    if (*first >= size) {
        return RangeKind::unsatisfiable;
    }
    // A backwards range such as "bytes=5-2" counts as malformed rather than unsatisfiable, so the
    // whole file is served.
    if (*last < *first) {
        return RangeKind::whole;
    }
    // An end past the file is cut to the last byte: "bytes=100-999" of 300 bytes becomes 100-299.
    range = {*first, std::min(*last, size - 1)};
    return RangeKind::part;
}

std::string readBytes(const std::filesystem::path& file, std::uintmax_t offset,
                      std::uintmax_t count) {
    std::ifstream stream(file, std::ios::binary);
    stream.seekg(static_cast<std::streamoff>(offset));
    std::string bytes(count, '\0');
    stream.read(bytes.data(), static_cast<std::streamsize>(count));
    // Keeps only the bytes really read, so a file that cannot be opened or has become shorter
    // leaves no zero padding.
    bytes.resize(static_cast<std::size_t>(stream.gcount()));
    return bytes;
}

}  // namespace

std::string StaticContent::contentTypeOf(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> kTypes = {
        {".mp4", "video/mp4"},
        {".mp3", "audio/mpeg"},
        {".wav", "audio/wav"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".json", "application/json"},
        {".html", "text/html; charset=utf-8"},
        {".txt", "text/plain; charset=utf-8"}};
    // Extensions are compared as written, including their case; one that is not in the table gets
    // the general binary type.
    const auto found = kTypes.find(file.extension().string());
    return found == kTypes.end() ? "application/octet-stream" : found->second;
}

std::optional<std::filesystem::path> StaticContent::fileAt(const std::string& path) const {
    for (const std::filesystem::path& folder : folders_) {
        // The leading slash has to go, because joining an absolute path with "/" would replace the
        // folder instead of extending it. reply() checks the path before it gets here.
        std::filesystem::path file = folder / path.substr(1);
        // The error_code overload reports a failure as "not a regular file" instead of throwing,
        // so the next folder is still tried.
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            return file;
        }
    }
    return std::nullopt;
}

std::optional<StandinReply> StaticContent::reply(const std::string& path,
                                                 const IncomingRequest& request) const {
    if ((request.method != "GET" && request.method != "HEAD") || !isSafeFixturePath(path)) {
        return std::nullopt;
    }
    const auto found = fileAt(path);
    if (!found) {
        return std::nullopt;
    }
    const std::filesystem::path& file = *found;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        return std::nullopt;
    }
    StandinReply reply;
    reply.contentType = contentTypeOf(file);
    reply.headers["Accept-Ranges"] = "bytes";
    ByteRange range{0, size == 0 ? 0 : size - 1};
    const auto header = request.headers.find("range");
    const RangeKind kind = header == request.headers.end()
                               ? RangeKind::whole
                               : parseRange(header->second, size, range);
    if (kind == RangeKind::unsatisfiable) {
        reply.status = 416;
        reply.headers["Content-Range"] = "bytes */" + std::to_string(size);
        return reply;
    }
    // An empty file has the range 0-0, which the formula would count as one byte.
    const std::uintmax_t count = size == 0 ? 0 : range.last - range.first + 1;
    if (kind == RangeKind::part) {
        reply.status = 206;
        reply.headers["Content-Range"] = "bytes " + std::to_string(range.first) + "-" +
                                         std::to_string(range.last) + "/" + std::to_string(size);
    }
    // Set for HEAD as well, where the body stays empty but the client still needs the length that
    // GET would send.
    reply.headers["Content-Length"] = std::to_string(count);
    if (request.method == "GET") {
        reply.body = readBytes(file, range.first, count);
    }
    return reply;
}
