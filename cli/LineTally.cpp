/*
 * Counts lines in a hash map and writes them back sorted. Lookups take the view itself, so a
 * string is built only for a line not met before.
 */
#include "cli/LineTally.h"

#include "cli/OutputBuffer.h"

#include <algorithm>
#include <vector>

void LineTally::Add(std::string_view line) {
    if (const auto found = counts_.find(line); found != counts_.end()) {
        ++found->second;
    } else {
        counts_.emplace(line, 1);
    }
}

void LineTally::WriteSorted(OutputBuffer& out) const {
    using Entry = decltype(counts_)::value_type;
    // Sorting pointers leaves the strings where they are; the map does not change meanwhile, so
    // they stay valid.
    std::vector<const Entry*> entries;
    entries.reserve(counts_.size());
    for (const Entry& entry : counts_) entries.push_back(&entry);
    // std::string compares its characters as unsigned char, which is byte order.
    std::sort(entries.begin(), entries.end(),
              [](const Entry* a, const Entry* b) { return a->first < b->first; });
    for (const Entry* entry : entries) {
        // A count can be huge, so a failed output ends the repeats at once.
        for (std::uint64_t i = 0; i < entry->second && !out.Failed(); ++i) {
            out.AppendLine(entry->first);
        }
    }
}
