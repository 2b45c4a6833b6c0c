#pragma once
// Something kept for each tag number of a show, for the walks that look
// screens up by number. The entries come in pages of 32 numbers, a page
// being made when one of its numbers is first written: a show costs in
// proportion to its tags, not to its highest number, so that one stray
// "<BLOC9999>" in a small show does not make a table of ten thousand.
#include <array>
#include <cstdint>
#include <vector>

#include "core/show/ShowFormat.h"

namespace show {

template <typename Entry>
class TagNumberTable {
public:
    // `absent` is the entry of every number not written yet.
    explicit TagNumberTable(Entry absent = {}) : absent_(absent)
    {
        pageOf_.fill(kNoPage);
        // Room for every page at once: address space only, the memory itself
        // comes as pages are written. Grown page by page instead, a big show's
        // table was copied again and again, each copy into fresh memory that
        // the system had to hand over, at every walk.
        entries_.reserve(static_cast<size_t>(pageOf_.size()) * kPageSize);
    }

    // The entry of n; `absent` for a number never written, or outside 0..9999.
    const Entry& operator[](int n) const
    {
        if (n < 0 || n >= kMaxScreens || pageOf_[n / kPageSize] == kNoPage)
            return absent_;
        return entries_[pageOf_[n / kPageSize] * kPageSize + n % kPageSize];
    }

    // The entry of n (0..9999) to write, made if need be. Valid until the
    // next call: making a page may move the others.
    Entry& entry(int n)
    {
        uint16_t& page = pageOf_[n / kPageSize];
        if (page == kNoPage) {
            page = static_cast<uint16_t>(entries_.size() / kPageSize);
            entries_.resize(entries_.size() + kPageSize, absent_);
        }
        return entries_[page * kPageSize + n % kPageSize];
    }

private:
    static constexpr int kPageSize = 32;
    static constexpr uint16_t kNoPage = UINT16_MAX;

    std::array<uint16_t, (kMaxScreens + kPageSize - 1) / kPageSize> pageOf_; // per page of numbers
    std::vector<Entry> entries_;                                             // the pages made, one after another
    Entry absent_;
};

} // namespace show
