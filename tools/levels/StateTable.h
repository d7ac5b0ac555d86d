#pragma once
// The set of board states a search has met, each stored once as a row of car positions. Rows are
// kept in one flat array and found again through an open-addressing index, so a search of a
// million states costs a few allocations, not a million.
#include <cstdint>
#include <utility>
#include <vector>

namespace levels {

class StateTable {
public:
    using Cell = std::int16_t;
    static constexpr Cell kGoneCell = INT16_MIN;

    explicit StateTable(int width);

    int width() const { return width_; }
    int size() const { return count_; }
    const Cell* Row(int index) const { return rows_.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(width_); }

    // The row's index and whether it was new.
    std::pair<int, bool> Insert(const Cell* row);
    // -1 when the row is not in the table.
    int Find(const Cell* row) const;

private:
    std::uint64_t Hash(const Cell* row) const;
    bool Equal(int index, const Cell* row) const;
    void Grow();

    int width_;
    int count_ = 0;
    std::vector<Cell> rows_;
    std::vector<std::uint64_t> hashes_;
    std::vector<std::int32_t> slots_;  // -1 when empty
};

}  // namespace levels
