/*
 * Runs scanned addresses against JSON whitelists through QrCodeWhitelist::isAllowed, one table row
 * per pair, and prints both strings when a verdict differs.
 */
#include <gtest/gtest.h>

#include "utils/scan_qr_code_utils.h"

namespace {

struct WhitelistCase {
    const char* address;
    const char* whitelist;
    bool allowed;
};

TEST(QrCodeWhitelistTest, AllowsOnlyTheListedHostsAndPaths) {
    const char* list = R"(["https://h5.kavro.example/zeltest"])";
    // An entry has to agree in scheme, host, port and path. The host ignores case and the path
    // does not. The path must also end at a segment border, so /zeltest admits /zeltest/course but
    // not /zeltestevil. Text before an @ is user info, which makes evil.example the host of that
    // row. An empty array, an object or an array without strings admits nothing.
    const WhitelistCase cases[] = {
        {"https://h5.kavro.example/zeltest", list, true},
        {"https://h5.kavro.example/zeltest/course?id=1", list, true},
        {"https://h5.kavro.example/zeltestevil", list, false},
        {"https://h5.kavro.example.evil/zeltest", list, false},
        {"https://h5.kavro.example@evil.example/zeltest", list, false},
        {"http://h5.kavro.example/zeltest", list, false},
        {"https://h5.kavro.example:8443/zeltest", list, false},
        {"https://H5.KAVRO.EXAMPLE/zeltest", list, true},
        {"https://h5.kavro.example/ZELTEST", list, false},
        {"javascript:alert(1)", list, false},
        {"https://h5.kavro.example/any", R"(["https://h5.kavro.example/"])", true},
        {"https://h5.kavro.example/zeltest", "[]", false},
        {"https://h5.kavro.example/zeltest", "", false},
        {"https://h5.kavro.example/zeltest", "{\"a\": 1}", false},
        {"https://h5.kavro.example/zeltest", "[1, null]", false},
    };
    for (const WhitelistCase& scanned : cases) {
        EXPECT_EQ(QrCodeWhitelist::isAllowed(QString::fromUtf8(scanned.address),
                                             QString::fromUtf8(scanned.whitelist)),
                  scanned.allowed)
            << scanned.address << " on " << scanned.whitelist;
    }
}

}  // namespace
