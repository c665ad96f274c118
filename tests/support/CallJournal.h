#pragma once

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace TobbleTestSupport {

// The calls a test saw, in the order they came ("<who>.<what>" by convention), compared whole with
// the expected order. Failures print every entry.
class CallJournal {
public:
    void Note(std::string entry) { _entries.push_back(std::move(entry)); }
    void Clear() noexcept { _entries.clear(); }

    const std::vector<std::string>& Entries() const noexcept { return _entries; }
    std::size_t Size() const noexcept { return _entries.size(); }
    std::size_t Count(std::string_view entry) const {
        return static_cast<std::size_t>(std::count(_entries.begin(), _entries.end(), entry));
    }
    // Where the entry first came, or -1.
    std::ptrdiff_t IndexOf(std::string_view entry) const {
        auto found = std::find(_entries.begin(), _entries.end(), entry);
        return found == _entries.end() ? -1 : found - _entries.begin();
    }

    friend bool operator==(const CallJournal& journal, const std::vector<std::string>& expected) {
        return journal._entries == expected;
    }
    friend void PrintTo(const CallJournal& journal, std::ostream* out) {
        *out << "{";
        for (std::size_t i = 0; i < journal._entries.size(); ++i) {
            *out << (i == 0 ? "\"" : ", \"") << journal._entries[i] << "\"";
        }
        *out << "}";
    }

private:
    std::vector<std::string> _entries;
};

}  // namespace TobbleTestSupport
