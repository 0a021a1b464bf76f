#include "machine_identity.h"

#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "wrapper_log.h"

namespace quillon {

std::string getMacAddr() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        console(std::string("fail to get net interfaces: ") + std::strerror(errno));
        return {};
    }
    std::string address;
    for (const ifaddrs* entry = interfaces; entry != nullptr && address.empty();
         entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) {
            continue;
        }
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        bool nonZero = false;
        for (int i = 0; i < link->sll_halen; ++i) {
            nonZero = nonZero || link->sll_addr[i] != 0;
        }
        if (!nonZero) {
            continue;
        }
        for (int i = 0; i < link->sll_halen; ++i) {
            char part[4];
            std::snprintf(part, sizeof part, i == 0 ? "%02x" : ":%02x", link->sll_addr[i]);
            address += part;
        }
    }
    ::freeifaddrs(interfaces);
    return address;
}

}  // namespace quillon
