#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Unsigned whole numbers of one common width in 64-bit limbs, least significant limb first,
// in one block: the outcome counts of an exact distribution. The limb functions work on any
// such number, in an array or alone.
class CountArray {
public:
    using Limb = std::uint64_t;
    // Counts up to 2^16000 still convert to a long double ratio.
    static constexpr std::size_t kMaxWidth = 250;

    CountArray() = default;
    CountArray(std::size_t size, std::size_t width) { Reset(size, width); }

    // size zeros of width limbs each.
    void Reset(std::size_t size, std::size_t width);
    // More or fewer numbers, keeping the first ones; new ones are zero.
    void Resize(std::size_t size);
    // Wider numbers of the same values.
    void Widen(std::size_t width);
    // Room for size numbers of width limbs without moving.
    void Reserve(std::size_t size, std::size_t width) { limbs_.reserve(size * width); }
    std::size_t Size() const { return size_; }
    std::size_t Width() const { return width_; }
    Limb* operator[](std::size_t i) { return limbs_.data() + i * width_; }
    const Limb* operator[](std::size_t i) const { return limbs_.data() + i * width_; }

    // a += b over width limbs; a carry out of the top limb is lost.
    static void Add(Limb* a, const Limb* b, std::size_t width);
    // a -= b over width limbs, for a >= b.
    static void Subtract(Limb* a, const Limb* b, std::size_t width);
    // difference = a - b over width limbs, for a >= b.
    static void Difference(Limb* difference, const Limb* a, const Limb* b, std::size_t width);
    // a += b * factor, b of bWidth limbs and a of width limbs, width > bWidth; what passes a is
    // lost.
    static void AddMultiple(Limb* a, std::size_t width, const Limb* b, std::size_t bWidth,
                            Limb factor);
    // a += b * c, b of bWidth and c of cWidth limbs, a of width limbs; what passes it is lost.
    static void MultiplyAdd(Limb* a, std::size_t width, const Limb* b, std::size_t bWidth,
                            const Limb* c, std::size_t cWidth);
    // a *= factor over width limbs.
    static void MultiplySmall(Limb* a, std::size_t width, Limb factor);
    // a /= divisor over width limbs, for an exact division.
    static void DivideSmall(Limb* a, std::size_t width, Limb divisor);
    static bool IsZero(const Limb* a, std::size_t width);
    // -1, 0 or 1 as a is less than, equal to or greater than b.
    static int Compare(const Limb* a, const Limb* b, std::size_t width);
    static long double ToLongDouble(const Limb* a, std::size_t width);
    // a / b for b > 0, with the long double's 64 bits of precision.
    static long double Ratio(const Limb* a, const Limb* b, std::size_t width);

private:
    std::vector<Limb> limbs_;
    std::size_t size_ = 0;
    std::size_t width_ = 1;
};
