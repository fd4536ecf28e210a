#pragma once
// Two- and three-dimensional arrays addressed by upper bounds, as the program's
// tables are (the code table, the colour table, the font tables). Indices run
// from 0 to the upper bound inclusive; every access is checked, so a bad index
// is an exception and never a stray read.

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace state {

template <typename T>
class Array2D {
public:
    Array2D() { Redim(0, 0); }
    Array2D(int64_t ub1, int64_t ub2) { Redim(ub1, ub2); }

    // New bounds; everything held before is dropped.
    void Redim(int64_t ub1, int64_t ub2) {
        check(ub1, ub2);
        ub1_ = ub1;
        ub2_ = ub2;
        cells_.assign(size_t(ub1 + 1) * size_t(ub2 + 1), T{});
    }
    // New bounds keeping the cells that lie inside both the old and the new bounds.
    void RedimPreserve(int64_t ub1, int64_t ub2) {
        check(ub1, ub2);
        std::vector<T> next(size_t(ub1 + 1) * size_t(ub2 + 1), T{});
        for (int64_t i = 0; i <= std::min(ub1, ub1_); ++i)
            for (int64_t j = 0; j <= std::min(ub2, ub2_); ++j)
                next.at(size_t(i) * size_t(ub2 + 1) + size_t(j)) = cells_.at(index(i, j));
        ub1_ = ub1;
        ub2_ = ub2;
        cells_ = std::move(next);
    }

    int64_t Ubound1() const { return ub1_; }
    int64_t Ubound2() const { return ub2_; }

    T& at(int64_t i, int64_t j) { return cells_.at(index(i, j)); }
    const T& at(int64_t i, int64_t j) const { return cells_.at(index(i, j)); }
    T& operator()(int64_t i, int64_t j) { return at(i, j); }
    const T& operator()(int64_t i, int64_t j) const { return at(i, j); }
    // The cells (i, 0) to (i, Ubound2()) side by side, for a loop over all of
    // them that checks its first index once.
    T* cellsOf(int64_t i) { return cells_.data() + index(i, 0); }
    const T* cellsOf(int64_t i) const { return cells_.data() + index(i, 0); }

    bool operator==(const Array2D&) const = default;

private:
    static void check(int64_t ub1, int64_t ub2) {
        if (ub1 < 0 || ub2 < 0) throw std::out_of_range("array bound below 0");
        // A table this large is a damaged input, not a real one.
        if ((ub1 + 1) > 50'000'000 / (ub2 + 1)) throw std::length_error("array bounds too large");
    }
    size_t index(int64_t i, int64_t j) const {
        if (i < 0 || i > ub1_ || j < 0 || j > ub2_) [[unlikely]]
            outside(i, j, ub1_, ub2_);
        return size_t(i) * size_t(ub2_ + 1) + size_t(j);
    }
    // The message is made out of line: the check of every access stays a
    // few instructions where it is made.
    [[noreturn, gnu::cold, gnu::noinline]] static void outside(int64_t i, int64_t j, int64_t ub1, int64_t ub2) {
        throw std::out_of_range("array index (" + std::to_string(i) + ", " + std::to_string(j) + ") outside (" +
                                std::to_string(ub1) + ", " + std::to_string(ub2) + ")");
    }

    int64_t ub1_ = 0, ub2_ = 0;
    std::vector<T> cells_;
};

template <typename T>
class Array3D {
public:
    Array3D() : Array3D(0, 0, 0) {}
    Array3D(int64_t ub1, int64_t ub2, int64_t ub3) { Redim(ub1, ub2, ub3); }

    // New bounds; everything held before is dropped.
    void Redim(int64_t ub1, int64_t ub2, int64_t ub3) {
        check(ub1, ub2, ub3);
        ub1_ = ub1;
        ub2_ = ub2;
        ub3_ = ub3;
        cells_.assign(size_t(ub1 + 1) * size_t(ub2 + 1) * size_t(ub3 + 1), T{});
    }
    // New bounds keeping the cells that lie inside both the old and the new bounds.
    void RedimPreserve(int64_t ub1, int64_t ub2, int64_t ub3) {
        check(ub1, ub2, ub3);
        std::vector<T> next(size_t(ub1 + 1) * size_t(ub2 + 1) * size_t(ub3 + 1), T{});
        for (int64_t i = 0; i <= std::min(ub1, ub1_); ++i)
            for (int64_t j = 0; j <= std::min(ub2, ub2_); ++j)
                for (int64_t k = 0; k <= std::min(ub3, ub3_); ++k)
                    next.at((size_t(i) * size_t(ub2 + 1) + size_t(j)) * size_t(ub3 + 1) + size_t(k)) =
                        cells_.at(index(i, j, k));
        ub1_ = ub1;
        ub2_ = ub2;
        ub3_ = ub3;
        cells_ = std::move(next);
    }
    int64_t Ubound1() const { return ub1_; }
    int64_t Ubound2() const { return ub2_; }
    int64_t Ubound3() const { return ub3_; }
    T& at(int64_t i, int64_t j, int64_t k) { return cells_.at(index(i, j, k)); }
    const T& at(int64_t i, int64_t j, int64_t k) const { return cells_.at(index(i, j, k)); }
    T& operator()(int64_t i, int64_t j, int64_t k) { return at(i, j, k); }
    const T& operator()(int64_t i, int64_t j, int64_t k) const { return at(i, j, k); }

private:
    static void check(int64_t ub1, int64_t ub2, int64_t ub3) {
        if (ub1 < 0 || ub2 < 0 || ub3 < 0) throw std::out_of_range("array bound below 0");
        if ((ub1 + 1) * (ub2 + 1) > 50'000'000 / (ub3 + 1)) throw std::length_error("array bounds too large");
    }
    size_t index(int64_t i, int64_t j, int64_t k) const {
        if (i < 0 || i > ub1_ || j < 0 || j > ub2_ || k < 0 || k > ub3_)
            throw std::out_of_range("array index outside its bounds");
        return (size_t(i) * size_t(ub2_ + 1) + size_t(j)) * size_t(ub3_ + 1) + size_t(k);
    }
    int64_t ub1_ = 0, ub2_ = 0, ub3_ = 0;
    std::vector<T> cells_;
};

}  // namespace state
