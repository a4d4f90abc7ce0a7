// A set of member numbers (views of digits), as an open table of at least
// twice as many slots as it may hold: one allocation however many members a
// page has.
#ifndef VELMORA_EXTRACT_NUMBERSET_H
#define VELMORA_EXTRACT_NUMBERSET_H

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class NumberSet {
public:
    // Room for `most` numbers.
    explicit NumberSet(std::size_t most) : slots_(std::bit_ceil(most * 2 + 1)) {}

    // False when `number` is in the set already; the view must outlive the set.
    bool Insert(std::string_view number) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t at = std::hash<std::string_view>{}(number) & mask;; at = (at + 1) & mask) {
            if (slots_[at].data() == nullptr) {
                slots_[at] = number;
                return true;
            }
            if (slots_[at] == number) return false;
        }
    }

private:
    std::vector<std::string_view> slots_;
};

#endif
