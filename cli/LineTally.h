#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class OutputBuffer;

// Counts how often each distinct line occurs. Generated items have only finitely many distinct
// lines, so sorting any number of them needs memory for the distinct lines alone.
class LineTally {
public:
    void Add(std::string_view line);
    // Every distinct line in ascending byte order, each repeated as often as it was added.
    void WriteSorted(OutputBuffer& out) const;
    std::size_t DistinctLines() const { return counts_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };

    std::unordered_map<std::string, std::uint64_t, Hash, std::equal_to<>> counts_;
};
