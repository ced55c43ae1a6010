#pragma once

#include <unordered_set>

// The handles of one kind that are still alive. Every entry point checks a handle against it
// before use, so that a stale or foreign handle fails instead of touching freed memory.
template <class Handle> class LiveSet {
public:
    // The one set of the kind, for the whole process.
    static LiveSet& Of() {
        static LiveSet live;
        return live;
    }

    void Add(const Handle* handle) { live_.insert(handle); }
    void Remove(const Handle* handle) { live_.erase(handle); }
    bool Contains(const Handle* handle) const {
        return handle != nullptr && live_.contains(handle);
    }

private:
    std::unordered_set<const Handle*> live_;
};
