#include "solver/BigCount.h"

#include <algorithm>

TBigCount::TBigCount(uint64_t value) {
    while (value != 0) {
        Limbs.push_back(static_cast<uint32_t>(value));
        value >>= 32;
    }
}

TBigCount& TBigCount::operator+=(const TBigCount& other) {
    if (Limbs.size() < other.Limbs.size()) Limbs.resize(other.Limbs.size(), 0);
    uint64_t carry = 0;
    for (size_t i = 0; i < Limbs.size(); ++i) {
        const uint64_t sum =
            uint64_t{Limbs[i]} + (i < other.Limbs.size() ? other.Limbs[i] : 0) + carry;
        Limbs[i] = static_cast<uint32_t>(sum);
        carry = sum >> 32;
        if (carry == 0 && i >= other.Limbs.size()) break;
    }
    if (carry != 0) Limbs.push_back(static_cast<uint32_t>(carry));
    return *this;
}

uint64_t TBigCount::ToUint64() const noexcept {
    uint64_t value = 0;
    for (size_t i = std::min<size_t>(Limbs.size(), 2); i-- > 0;) value = (value << 32) | Limbs[i];
    return value;
}

// Divides a copy by 10^9 repeatedly, each remainder giving nine digits.
std::string TBigCount::ToString() const {
    if (Limbs.empty()) return "0";
    std::vector<uint32_t> rest = Limbs;
    std::vector<uint32_t> groups;
    constexpr uint32_t Billion = 1000000000;
    while (!rest.empty()) {
        uint64_t remainder = 0;
        for (size_t i = rest.size(); i-- > 0;) {
            const uint64_t current = (remainder << 32) | rest[i];
            rest[i] = static_cast<uint32_t>(current / Billion);
            remainder = current % Billion;
        }
        while (!rest.empty() && rest.back() == 0) rest.pop_back();
        groups.push_back(static_cast<uint32_t>(remainder));
    }
    std::string text = std::to_string(groups.back());
    for (size_t i = groups.size() - 1; i-- > 0;) {
        const std::string group = std::to_string(groups[i]);
        text.append(9 - group.size(), '0');
        text += group;
    }
    return text;
}

std::strong_ordering TBigCount::operator<=>(const TBigCount& other) const noexcept {
    if (Limbs.size() != other.Limbs.size()) return Limbs.size() <=> other.Limbs.size();
    for (size_t i = Limbs.size(); i-- > 0;) {
        if (Limbs[i] != other.Limbs[i]) return Limbs[i] <=> other.Limbs[i];
    }
    return std::strong_ordering::equal;
}
