#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The records of one format by the key of the item's draws, each built the first time its key
// comes: a kind has only a few thousand distinct items, so all but the first few thousand
// records are one copy each, and the memory is bounded by the number of keys.
class RecordCache {
public:
    explicit RecordCache(unsigned keys) : places_(keys) {}

    // The record of key, built by build(out) (which writes at most room characters at out and
    // returns their number) if it is not known yet.
    template <typename Build>
    std::string_view Get(unsigned key, std::size_t room, const Build& build) {
        Place& place = places_[key];
        if (!place.known) {
            place.offset = static_cast<std::uint32_t>(pool_.size());
            pool_.resize(pool_.size() + room);
            place.length = static_cast<std::uint32_t>(build(pool_.data() + place.offset));
            pool_.resize(place.offset + place.length);
            place.known = true;
        }
        return {pool_.data() + place.offset, place.length};
    }

private:
    struct Place {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool known = false;
    };

    std::vector<Place> places_;
    std::string pool_;
};
