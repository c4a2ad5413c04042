/*
 * Adds, compares and prints unsigned numbers of any size, held as base 2^64 limbs. Zero is the
 * empty vector and the top limb is never 0; equality, ordering and FitsUint64 rely on that, so
 * code that changes Limbs has to keep it.
 */
#include "solver/BigCount.h"

namespace {

__extension__ using TWide = unsigned __int128;

}  // namespace

TBigCount::TBigCount(uint64_t value) {
    if (value != 0) Limbs.push_back(value);
}

TBigCount::TBigCount(std::span<const uint64_t> limbs) {
    while (!limbs.empty() && limbs.back() == 0) limbs = limbs.first(limbs.size() - 1);
    Limbs.assign(limbs.begin(), limbs.end());
}

TBigCount& TBigCount::operator+=(const TBigCount& other) {
    if (Limbs.size() < other.Limbs.size()) Limbs.resize(other.Limbs.size(), 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < Limbs.size(); ++i) {
        if (carry == 0 && i >= other.Limbs.size()) break;
        // Two full limbs and a carry of 1 exceed 64 bits, so the sum is taken in 128; its upper
        // half is the next carry, 0 or 1.
        const TWide sum = TWide{Limbs[i]} + (i < other.Limbs.size() ? other.Limbs[i] : 0) + carry;
        Limbs[i] = static_cast<uint64_t>(sum);
        carry = static_cast<uint64_t>(sum >> 64);
    }
    if (carry != 0) Limbs.push_back(carry);
    return *this;
}

// Divides a copy by 10^19 repeatedly, each remainder giving nineteen digits.
std::string TBigCount::ToString() const {
    if (Limbs.empty()) return "0";
    std::vector<uint64_t> rest = Limbs;
    std::vector<uint64_t> groups;
    // The largest power of ten that fits 64 bits. Each remainder is below it, so the next quotient
    // fits one limb.
    constexpr uint64_t Group = 10000000000000000000u;
    constexpr size_t GroupDigits = 19;
    while (!rest.empty()) {
        uint64_t remainder = 0;
        for (size_t i = rest.size(); i-- > 0;) {
            const TWide current = (TWide{remainder} << 64) | rest[i];
            rest[i] = static_cast<uint64_t>(current / Group);
            remainder = static_cast<uint64_t>(current % Group);
        }
        while (!rest.empty() && rest.back() == 0) rest.pop_back();
        groups.push_back(remainder);
    }
    std::string text = std::to_string(groups.back());
    for (size_t i = groups.size() - 1; i-- > 0;) {
        const std::string group = std::to_string(groups[i]);
        // Groups below the top one need their leading zeros: 10^19 + 5 has the groups 5 and 1 and
        // prints as 1, eighteen zeros and 5.
        text.append(GroupDigits - group.size(), '0');
        text += group;
    }
    return text;
}

std::strong_ordering TBigCount::operator<=>(const TBigCount& other) const noexcept {
    // Without leading zero limbs, the longer number is the larger.
    if (Limbs.size() != other.Limbs.size()) return Limbs.size() <=> other.Limbs.size();
    for (size_t i = Limbs.size(); i-- > 0;) {
        if (Limbs[i] != other.Limbs[i]) return Limbs[i] <=> other.Limbs[i];
    }
    return std::strong_ordering::equal;
}
