/*
 * Does decimal arithmetic on whole numbers: magnitudes are widened to 256 bits, brought to a
 * common scale, combined exactly, and only then rounded back into 96 bits. Parsing and addition
 * both end in RoundInto96 followed by Make, so the rounding rule lives in one place. Subtraction
 * is addition of the negated value, and comparison uses the same alignment without any rounding.
 */
#include "data/decimal.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// An unsigned 256-bit integer in 32-bit words, least significant first: room for a 96-bit magnitude raised to
// any scale of 0..28 (below 2^190), so that sums are exact before they are rounded back into 96 bits.
struct Wide {
    std::array<std::uint32_t, 8> w{};

    bool IsZero() const {
        return std::all_of(w.begin(), w.end(), [](std::uint32_t x) { return x == 0; });
    }
    bool Fits96() const {
        return std::all_of(w.begin() + 3, w.end(), [](std::uint32_t x) { return x == 0; });
    }
    // Below 2^192 there is ample room for one more multiplication by ten, so Parse can test this
    // before adding a digit.
    bool FitsDigitRoom() const { return w[7] == 0 && w[6] == 0; }

    void MulAdd(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& x : w) {
            // The largest product plus the largest carry still fits 64 bits. A carry out of the
            // top word is dropped, so callers must leave room.
            const std::uint64_t t = std::uint64_t{x} * factor + carry;
            x = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    // Divides in place; answers the remainder.
    std::uint32_t Div(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        // Long division from the most significant word down. The rest is always below the divisor,
        // so each quotient fits 32 bits.
        for (auto it = w.rbegin(); it != w.rend(); ++it) {
            const std::uint64_t cur = (rest << 32) | *it;
            *it = static_cast<std::uint32_t>(cur / divisor);
            rest = cur % divisor;
        }
        return static_cast<std::uint32_t>(rest);
    }
    void Add(const Wide& o) {
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            const std::uint64_t t = std::uint64_t{w[i]} + o.w[i] + carry;
            w[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
    }
    // *this - o, with *this >= o.
    void Sub(const Wide& o) {
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < w.size(); ++i) {
            std::int64_t t = std::int64_t{w[i]} - o.w[i] - borrow;
            borrow = t < 0 ? 1 : 0;
            // Borrows from the next word: 0 - 1 gives 2^32 - 1 here and a borrow of 1 there.
            if (t < 0) t += std::int64_t{1} << 32;
            w[i] = static_cast<std::uint32_t>(t);
        }
    }
    friend int Compare(const Wide& a, const Wide& b) {
        // Goes from the top word down, as the highest word that differs decides.
        for (std::size_t i = a.w.size(); i-- > 0;)
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }
};

void ScaleUp(Wide& m, int places) {
    for (int i = 0; i < places; ++i) m.MulAdd(10, 0);
}

// Lowers `scale` until `m` fits 96 bits and `scale` is at most `maxScale`, rounding half to even.
// False when a whole number is still too large.
bool RoundInto96(Wide& m, int& scale, int maxScale) {
    // Usually one pass is enough, but rounding up can turn 2^96 - 1 into 2^96, which must then be
    // shortened again.
    for (;;) {
        std::uint32_t last = 0;
        bool sticky = false;
        bool divided = false;
        while (!m.Fits96() || scale > maxScale) {
            if (scale == 0) return false;
            // Remembers whether any digit dropped before the latest one was nonzero, which tells
            // an exact half from a little more than half.
            sticky = sticky || last != 0;
            last = m.Div(10);
            --scale;
            divided = true;
        }
        if (!divided) return true;
        // To one place, 1.25 becomes 1.2 (12 is even) and 1.35 becomes 1.4 (13 is odd), while
        // 1.251 becomes 1.3, because the dropped 1 makes it more than half.
        if (last > 5 || (last == 5 && (sticky || (m.w[0] & 1u)))) m.MulAdd(1, 1);
        if (m.Fits96()) return true;
    }
}

Wide Magnitude(const Decimal& d) {
    Wide m;
    m.w[0] = d.lo();
    m.w[1] = d.mid();
    m.w[2] = d.hi();
    return m;
}

// `m` must fit 96 bits and `scale` 0..28.
Decimal Make(const Wide& m, bool negative, int scale) {
    return Decimal::FromParts(m.w[0], m.w[1], m.w[2], negative, scale);
}

// Both magnitudes at the larger scale of the two; answers that scale.
int Align(const Decimal& a, const Decimal& b, Wide& ma, Wide& mb) {
    // 1.5 and 0.25 meet at scale 2 as 150 and 25. Scaling up only multiplies, so nothing is lost.
    const int scale = std::max(a.scale(), b.scale());
    ma = Magnitude(a);
    mb = Magnitude(b);
    ScaleUp(ma, scale - a.scale());
    ScaleUp(mb, scale - b.scale());
    return scale;
}

}  // namespace

Decimal::Decimal(std::int64_t value) {
    // Negates in unsigned arithmetic, because the lowest 64-bit value has no positive counterpart
    // and -value would overflow.
    const std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    lo_ = static_cast<std::uint32_t>(magnitude);
    mid_ = static_cast<std::uint32_t>(magnitude >> 32);
    negative_ = value < 0;
}

Decimal Decimal::FromScaled(std::int64_t unscaled, int scale) {
    const Decimal whole(unscaled);
    return FromParts(whole.lo_, whole.mid_, whole.hi_, whole.negative_, scale);
}

Decimal Decimal::FromParts(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale) {
    if (scale < 0 || scale > kMaxScale)
        throw std::invalid_argument("Decimal: a scale of " + std::to_string(scale) + " is outside 0..28");
    Decimal d;
    d.lo_ = lo;
    d.mid_ = mid;
    d.hi_ = hi;
    d.scale_ = static_cast<std::uint8_t>(scale);
    // Drops the sign of zero, so that "-0" parses to plain zero.
    d.negative_ = negative && !d.IsZero();
    return d;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';

    Wide m;
    int digits = 0;
    int fraction = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        ++digits;
        if (point) ++fraction;
        // Far more digits than any decimal holds: the text is not one of ours.
        if (!m.FitsDigitRoom() || fraction > 2 * kMaxScale + 20) return std::nullopt;
        m.MulAdd(10, static_cast<std::uint32_t>(c - '0'));
    }
    if (digits == 0) return std::nullopt;

    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) negativeExponent = text[i++] == '-';
        const std::size_t first = i;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // At most four exponent digits, which keeps the sum far from integer overflow.
            if (i - first >= 4) return std::nullopt;
            exponent = exponent * 10 + (text[i] - '0');
        }
        if (i == first) return std::nullopt;
        if (negativeExponent) exponent = -exponent;
    }
    // Anything left over, such as a space or a second point, rejects the whole text.
    if (i != text.size()) return std::nullopt;

    // For "2.5e3" the digits are 25 with one fraction place, so the scale is 1 - 3 = -2, and two
    // multiplications by ten give 2500 at scale 0.
    int scale = fraction - exponent;
    if (scale < 0) {
        // Zero stays zero under any exponent, so "0e9999" needs no loop.
        if (m.IsZero()) {
            scale = 0;
        } else {
            for (; scale < 0; ++scale) {
                m.MulAdd(10, 0);
                // Tested after every step, so a huge exponent ends early instead of running past
                // the 256 bits.
                if (!m.Fits96()) return std::nullopt;
            }
        }
    }
    // Places far beyond 28 round to zero at once; the loop below would only divide zeros.
    if (scale > 2 * kMaxScale + 80) return Make(Wide{}, negative, kMaxScale);
    if (!RoundInto96(m, scale, kMaxScale)) return std::nullopt;
    return Make(m, negative, scale);
}

std::string Decimal::ToString() const {
    Wide m = Magnitude(*this);
    std::string digits;
    // Collects digits from the last to the first; running at least once gives zero its "0".
    // Padding to scale + 1 digits then puts a zero before the point: 5 at scale 2 becomes "0.05".
    do {
        digits.push_back(static_cast<char>('0' + m.Div(10)));
    } while (!m.IsZero());
    while (digits.size() < static_cast<std::size_t>(scale_) + 1) digits.push_back('0');
    std::string out;
    if (negative_ && !IsZero()) out.push_back('-');
    for (std::size_t i = digits.size(); i-- > 0;) {
        out.push_back(digits[i]);
        // The point goes where exactly scale digits remain; at scale 0 none is written.
        if (i == scale_ && i != 0) out.push_back('.');
    }
    return out;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    Wide ma;
    Wide mb;
    int scale = Align(a, b, ma, mb);
    bool negative = a.negative();
    if (a.negative() == b.negative()) {
        ma.Add(mb);
    } else if (Compare(ma, mb) >= 0) {
        ma.Sub(mb);
    } else {
        mb.Sub(ma);
        ma = mb;
        negative = b.negative();
    }
    if (!RoundInto96(ma, scale, Decimal::kMaxScale))
        throw std::overflow_error("Decimal: " + a.ToString() + " + " + b.ToString() + " is beyond 96 bits");
    return Make(ma, negative, scale);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal Decimal::operator-() const {
    Decimal d = *this;
    d.negative_ = !negative_ && !IsZero();
    return d;
}

bool operator==(const Decimal& a, const Decimal& b) {
    Wide ma;
    Wide mb;
    // Aligning first makes 80 and 80.00 equal, as both become 8000.
    Align(a, b, ma, mb);
    if (ma.IsZero() && mb.IsZero()) return true;
    return a.negative() == b.negative() && Compare(ma, mb) == 0;
}
