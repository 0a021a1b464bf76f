/*
 * Checks who wins when something is registered twice, and when entries are released, in the
 * service locator and the controller registry. Lazy singletons, permanent entries and the app's
 * HTTP clients keep the first registration, while an owned entry passes to the newest owner. Each
 * test builds its own locator or registry.
 */
#include <gtest/gtest.h>

#include "framework/controller_registry.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "http/api.h"
#include "http/http.h"
#include "main/app_init.h"

namespace {

// The count is shared by all instances, so a test must reset it before use. The value shows which
// factory made the instance: 1 by default, 2 from the rejected one.
struct LocatorProbe {
    static inline int built = 0;
    LocatorProbe() { ++built; }
    int value = 1;
};

TEST(LocatorTest, BuildsOnFirstLookupOnlyAndKeepsTheFirstRegistration) {
    ServiceLocator locator;
    LocatorProbe::built = 0;
    EXPECT_TRUE(locator.registerLazySingleton<LocatorProbe>());
    EXPECT_FALSE(locator.registerLazySingleton<LocatorProbe>([] {
        auto other = std::make_unique<LocatorProbe>();
        other->value = 2;
        return other;
    }));
    EXPECT_EQ(LocatorProbe::built, 0);
    EXPECT_FALSE(locator.isBuilt<LocatorProbe>());
    LocatorProbe& first = locator.get<LocatorProbe>();
    EXPECT_EQ(&first, &locator.get<LocatorProbe>());
    EXPECT_EQ(first.value, 1);
    EXPECT_EQ(LocatorProbe::built, 1);
    EXPECT_THROW(locator.get<int>(), ServiceLocatorError);
}

TEST(LocatorTest, RegistryKeysByTypeAndTagAndReleasesRouteEntriesWithTheirRoute) {
    ControllerRegistry registry;
    auto first = std::make_shared<int>(1);
    // The return value is the entry that holds the key, not necessarily the argument: the next
    // call offers 2 and gets the first pointer back.
    EXPECT_EQ(registry.putPermanent(first), first);
    EXPECT_EQ(registry.putPermanent(std::make_shared<int>(2)), first);
    auto tagged = registry.putPermanent(std::make_shared<int>(3), "other");
    auto onPage = registry.putForRoute(std::make_shared<int>(4), "/page", "page");
    auto onOther = registry.putForRoute(std::make_shared<QString>("x"), "/other");
    std::weak_ptr<int> pageEntry = onPage;
    // Dropping the local pointer leaves the registry as the only owner, so the weak pointer can
    // show that removing the route really frees the object.
    onPage.reset();

    EXPECT_EQ(*registry.find<int>(), 1);
    EXPECT_EQ(*registry.find<int>("other"), 3);
    // The tag "other" exists for int and a QString exists without a tag, yet neither matches: both
    // parts of the key must agree.
    EXPECT_EQ(registry.find<QString>("other"), nullptr);

    registry.routeRemoved("/page");
    EXPECT_TRUE(pageEntry.expired());
    EXPECT_FALSE(registry.isRegistered<int>("page"));
    EXPECT_TRUE(registry.isRegistered<QString>());
    EXPECT_EQ(registry.find<int>(), first);
    EXPECT_EQ(registry.find<int>("other"), tagged);
    EXPECT_EQ(registry.find<QString>(), onOther);
}

TEST(LocatorTest, AnOwnedEntryGoesToTheNewestOwnerAndOnlyItsOwnerDropsIt) {
    ControllerRegistry registry;
    auto closing = registry.putOwned(std::make_shared<int>(1));
    auto reopened = registry.putOwned(std::make_shared<int>(2));
    EXPECT_EQ(registry.find<int>(), reopened);

    registry.removeOwned(closing);  // the old view goes after the new one came
    // The entry is removed only if it is still the object passed in, so a late close cannot take
    // away its successor.
    EXPECT_EQ(registry.find<int>(), reopened);
    registry.removeOwned(reopened);
    EXPECT_FALSE(registry.isRegistered<int>());
}

TEST(LocatorTest, RegisteringTheHttpClientsTwiceKeepsTheFirstOnes) {
    ControllerRegistry registry;
    ServiceSettings settings;
    settings.apiBase = "http://127.0.0.1:9/";
    settings.otherApiBase = "http://127.0.0.1:9/other/";
    settings.testServerBase = "http://127.0.0.1:9/test/";
    registerAppHttpClients(registry, settings);
    const auto clients = registry.find<HttpClientRegistry>();
    const auto api = registry.find<API>();
    ASSERT_NE(clients, nullptr);
    registerAppHttpClients(registry, settings);

    EXPECT_EQ(registry.find<HttpClientRegistry>(), clients);
    EXPECT_EQ(registry.find<API>(), api);
    // Each client must be the same object by either way of lookup, or settings changed on one
    // would be missed by users of the other.
    EXPECT_EQ(registry.find<HttpClient>(), clients->untagged());
    for (const QString& tag : {commonTag, otherTag, testTag}) {
        EXPECT_EQ(registry.find<HttpClient>(tag), clients->lookup(tag)) << tag.toStdString();
    }
    // The global accessor must also lead to the registry kept from the first call.
    EXPECT_EQ(&httpClients(), clients.get());
}

}  // namespace
