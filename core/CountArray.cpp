/*
 * Does whole-number arithmetic on counts too large for a machine word, kept in one block where
 * number i starts at limb i * width_. Reset, Resize and Widen shape that block and may move it, so
 * pointers taken earlier must be fetched again. The limb functions work on bare pointers and rely
 * on the caller for arrays as long as the widths given. Sums and products run from the lowest limb
 * up and pass a carry or borrow along, while division and comparison run from the top limb down.
 */
#include "CountArray.h"

#include <algorithm>
#include <cmath>

namespace {

__extension__ using Wide = unsigned __int128;

} // namespace

void CountArray::Reset(std::size_t size, std::size_t width) {
    size_ = size;
    width_ = width;
    limbs_.assign(size * width, 0);
}

void CountArray::Resize(std::size_t size) {
    size_ = size;
    limbs_.resize(size * width_, 0);
}

void CountArray::Widen(std::size_t width) {
    // A narrower width is ignored, since cutting limbs off could change the values.
    if (width <= width_) return;
    limbs_.resize(size_ * width, 0);
    // From the last number down, so that nothing is overwritten before it has moved.
    for (std::size_t i = size_; i-- > 0;) {
        std::copy_backward(limbs_.begin() + static_cast<std::ptrdiff_t>(i * width_),
                           limbs_.begin() + static_cast<std::ptrdiff_t>((i + 1) * width_),
                           limbs_.begin() + static_cast<std::ptrdiff_t>(i * width + width_));
        // The new upper limbs may still hold old numbers. Widening a, b from one limb to two moves
        // b to limb 2, then leaves a copy of b in limb 1, which must become 0.
        std::fill(limbs_.begin() + static_cast<std::ptrdiff_t>(i * width + width_),
                  limbs_.begin() + static_cast<std::ptrdiff_t>((i + 1) * width), 0);
    }
    width_ = width;
}

void CountArray::Add(Limb* a, const Limb* b, std::size_t width) {
    Limb carry = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const Wide sum = Wide{a[i]} + b[i] + carry;
        a[i] = static_cast<Limb>(sum);
        carry = static_cast<Limb>(sum >> 64);
    }
}

void CountArray::Subtract(Limb* a, const Limb* b, std::size_t width) {
    Limb borrow = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const Limb bi = b[i] + borrow;
        // b[i] + borrow wraps to 0 when b[i] is all ones and a borrow came in; bi < borrow catches
        // this, and the borrow goes on to the next limb.
        const Limb next = (bi < borrow || a[i] < bi) ? 1 : 0;
        a[i] -= bi;
        borrow = next;
    }
}

void CountArray::Difference(Limb* difference, const Limb* a, const Limb* b, std::size_t width) {
    Limb borrow = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const Limb bi = b[i] + borrow;
        // The borrow is worked out before the limb is stored, so difference may be the same array
        // as a or b.
        borrow = (bi < borrow || a[i] < bi) ? 1 : 0;
        difference[i] = a[i] - bi;
    }
}

void CountArray::AddMultiple(Limb* a, std::size_t width, const Limb* b, std::size_t bWidth,
                             Limb factor) {
    Limb carry = 0;
    std::size_t i = 0;
    for (; i < bWidth; ++i) {
        // This cannot overflow: with m = 2^64 - 1, the largest value is m * m + m + m = 2^128 - 1.
        const Wide t = Wide{b[i]} * factor + a[i] + carry;
        a[i] = static_cast<Limb>(t);
        carry = static_cast<Limb>(t >> 64);
    }
    for (; carry != 0 && i < width; ++i) {
        const Wide t = Wide{a[i]} + carry;
        a[i] = static_cast<Limb>(t);
        carry = static_cast<Limb>(t >> 64);
    }
}

void CountArray::MultiplyAdd(Limb* a, std::size_t width, const Limb* b, std::size_t bWidth,
                             const Limb* c, std::size_t cWidth) {
    while (bWidth > 0 && b[bWidth - 1] == 0) --bWidth;
    while (cWidth > 0 && c[cWidth - 1] == 0) --cWidth;
    // Long multiplication, one limb of b at a time. The result builds up in a while b and c are
    // still being read, so a must not overlap them.
    for (std::size_t i = 0; i < bWidth && i < width; ++i) {
        if (b[i] == 0) continue;
        Limb carry = 0;
        std::size_t j = 0;
        for (; j < cWidth && i + j < width; ++j) {
            const Wide t = Wide{b[i]} * c[j] + a[i + j] + carry;
            a[i + j] = static_cast<Limb>(t);
            carry = static_cast<Limb>(t >> 64);
        }
        for (std::size_t k = i + j; carry != 0 && k < width; ++k) {
            const Wide t = Wide{a[k]} + carry;
            a[k] = static_cast<Limb>(t);
            carry = static_cast<Limb>(t >> 64);
        }
    }
}

void CountArray::MultiplySmall(Limb* a, std::size_t width, Limb factor) {
    Limb carry = 0;
    for (std::size_t i = 0; i < width; ++i) {
        const Wide t = Wide{a[i]} * factor + carry;
        a[i] = static_cast<Limb>(t);
        carry = static_cast<Limb>(t >> 64);
    }
}

void CountArray::DivideSmall(Limb* a, std::size_t width, Limb divisor) {
    Wide rest = 0;
    for (std::size_t i = width; i-- > 0;) {
        // rest is below divisor, so each quotient fits in one limb. What is left after the lowest
        // limb is dropped.
        const Wide t = (rest << 64) | a[i];
        a[i] = static_cast<Limb>(t / divisor);
        rest = t % divisor;
    }
}

bool CountArray::IsZero(const Limb* a, std::size_t width) {
    return std::all_of(a, a + width, [](Limb limb) { return limb == 0; });
}

int CountArray::Compare(const Limb* a, const Limb* b, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

long double CountArray::ToLongDouble(const Limb* a, std::size_t width) {
    std::size_t top = width;
    while (top > 0 && a[top - 1] == 0) --top;
    if (top == 0) return 0.0L;
    long double value =
        std::ldexp(static_cast<long double>(a[top - 1]), 64 * static_cast<int>(top - 1));
    // The top limb is not 0, so two limbs give at least 65 significant bits, more than a 64-bit
    // mantissa holds.
    if (top >= 2) {
        value += std::ldexp(static_cast<long double>(a[top - 2]), 64 * static_cast<int>(top - 2));
    }
    return value;
}

long double CountArray::Ratio(const Limb* a, const Limb* b, std::size_t width) {
    // Each number from its two top limbs, the exponents apart, so that neither leaves the long
    // double's range and one scaling at most is paid.
    auto top = [width](const Limb* x, int& exponent) {
        std::size_t t = width;
        while (t > 0 && x[t - 1] == 0) --t;
        exponent = 0;
        if (t == 0) return 0.0L;
        long double v = static_cast<long double>(x[t - 1]);
        exponent = 64 * static_cast<int>(t - 1);
        if (t >= 2) {
            // The factor is 2^64. With the second limb joined in, v counts units of that lower
            // limb, so the exponent falls by 64.
            v = v * 18446744073709551616.0L + static_cast<long double>(x[t - 2]);
            exponent -= 64;
        }
        return v;
    };
    int aExponent = 0;
    int bExponent = 0;
    const long double ratio = top(a, aExponent) / top(b, bExponent);
    // For a of three limbs and b of two, the exponents are 64 and 0, and the quotient is scaled by
    // 2^64.
    return aExponent == bExponent ? ratio : std::ldexp(ratio, aExponent - bExponent);
}
