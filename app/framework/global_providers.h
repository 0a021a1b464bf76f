#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>

class ProviderContainer;

// A process-wide provider key: the container builds its notifier on the first read.
template <class Notifier>
struct Provider {
    std::unique_ptr<Notifier> (*create)(ProviderContainer& container);
};

// The notifiers of the providers read so far, each built once and kept for the container's life.
class ProviderContainer {
public:
    template <class Notifier>
    Notifier& notifier(const Provider<Notifier>& provider) {
        std::shared_ptr<void>& slot = notifiers_[&provider];
        if (!slot) {
            slot = std::shared_ptr<Notifier>(provider.create(*this));
        }
        return *static_cast<Notifier*>(slot.get());
    }

private:
    std::map<const void*, std::shared_ptr<void>> notifiers_;
};

// The holder of the process's one provider container, through which code outside any view
// reads and watches providers. The slot is set once.
class GlobalProviders {
public:
    // Throws std::logic_error when a container is already set.
    void setContainer(std::shared_ptr<ProviderContainer> container);
    // Throws std::logic_error before setContainer.
    ProviderContainer& container() const;

    template <class Notifier>
    const typename Notifier::State& read(const Provider<Notifier>& provider) const {
        return container().notifier(provider).state();
    }
    template <class Notifier>
    Notifier& readNotifier(const Provider<Notifier>& provider) const {
        return container().notifier(provider);
    }
    // The listener hears every later change with the previous and the new state; the id
    // removes it from the notifier.
    template <class Notifier>
    int64_t listen(const Provider<Notifier>& provider, typename Notifier::Listener listener) const {
        return container().notifier(provider).addListener(std::move(listener));
    }

private:
    std::shared_ptr<ProviderContainer> container_;
};

// The process's holder.
GlobalProviders& globalProvider();
