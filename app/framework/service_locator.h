#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <typeindex>

// A lookup of a type that was never registered.
class ServiceLocatorError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Lazily built singletons by type: a registered factory runs at the first lookup of its type,
// and the instance it made is given to every later lookup for the life of the locator. The
// first registration of a type is kept; a later one changes nothing.
class ServiceLocator {
public:
    static ServiceLocator& instance();

    // Whether the factory was registered (false when the type already was).
    template <class T>
    bool registerLazySingleton(std::function<std::unique_ptr<T>()> factory) {
        return add(typeid(T), [factory = std::move(factory)]() -> std::shared_ptr<void> {
            return std::shared_ptr<T>(factory());
        });
    }
    template <class T>
    bool registerLazySingleton() {
        return registerLazySingleton<T>([] { return std::make_unique<T>(); });
    }

    // The instance, built now when this is the first lookup; throws ServiceLocatorError for a
    // type that is not registered.
    template <class T>
    T& get() {
        return *static_cast<T*>(resolve(typeid(T)).get());
    }

    template <class T>
    bool isRegistered() const {
        return slots_.contains(typeid(T));
    }
    template <class T>
    bool isBuilt() const {
        const auto it = slots_.find(typeid(T));
        return it != slots_.end() && it->second.instance != nullptr;
    }

private:
    struct Slot {
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> instance;
    };

    bool add(std::type_index type, std::function<std::shared_ptr<void>()> factory);
    const std::shared_ptr<void>& resolve(std::type_index type);

    std::map<std::type_index, Slot> slots_;
};

// The process's locator.
ServiceLocator& getIt();
