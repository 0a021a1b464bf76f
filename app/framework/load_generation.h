#pragma once

#include <cstdint>
#include <memory>

// Counts the loads of one owner so that a load's late steps can tell whether they still
// matter: a ticket is current while no later load has started (or the owner dropped them all)
// and the owner lives.
class LoadGeneration {
public:
    struct Ticket {
        std::weak_ptr<const uint64_t> generation;
        uint64_t taken = 0;
        bool current() const {
            const std::shared_ptr<const uint64_t> count = generation.lock();
            return count && *count == taken;
        }
        bool ownerAlive() const { return !generation.expired(); }
    };

    // Supersedes every earlier ticket and gives the new load's.
    Ticket next() {
        ++*count_;
        return ticket();
    }
    // The latest load's ticket.
    Ticket ticket() const { return {count_, *count_}; }
    // Every ticket given so far stops being current.
    void supersede() { ++*count_; }

private:
    std::shared_ptr<uint64_t> count_ = std::make_shared<uint64_t>(0);
};
