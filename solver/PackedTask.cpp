#include "solver/PackedTask.h"

#include <bit>

void TPackedTask::Prepare(std::span<const TCharacter> characters, int32_t startState,
                          std::span<const int32_t> moves, std::span<const TRule> rules) {
    const auto count = static_cast<int32_t>(characters.size()) - 2;
    std::vector<uint64_t> masks(static_cast<size_t>(count) + 2, 0);  // the sentinel's stays 0
    std::vector<uint32_t> shifts(masks.size(), 0);
    Fields.clear();
    Guards = 0;
    uint32_t shift = 0;
    for (int32_t k = 0; k <= count; ++k) {
        const auto top = static_cast<uint64_t>(characters[static_cast<size_t>(k)].Count);
        if (top == 0) continue;  // radix 1: the digit is always 0 and takes no bits
        const auto width = static_cast<uint32_t>(std::bit_width(top));
        const uint64_t radix = top + 1;
        const auto scale = static_cast<uint32_t>(31 + std::bit_width(top));
        Fields.push_back({((uint64_t{1} << scale) + radix - 1) / radix,
                          static_cast<uint32_t>(radix), scale, shift});
        masks[static_cast<size_t>(k)] = ((uint64_t{1} << width) - 1) << shift;
        shifts[static_cast<size_t>(k)] = shift;
        Guards |= uint64_t{1} << (shift + width);
        shift += width + 1;
    }
    Start = Pack(startState);
    Moves.clear();
    for (const int32_t v : moves) Moves.push_back(Pack(v));
    const auto field = [&](int32_t k) {
        return k >= 0 && k <= count ? masks[static_cast<size_t>(k)] : 0;
    };
    const auto fieldShift = [&](int32_t k) {
        return k >= 0 && k <= count ? shifts[static_cast<size_t>(k)] : 0;
    };
    // A rule that no bank can break is left out, as Obeys would test it on every state for
    // nothing: one whose first or second character has no digit (a Count of 0, or a name not in
    // the table), "A >= A", or an exclusion whose neutralizer is one of its pair.
    Rules.clear();
    for (const TRule& rule : rules) {
        const TPackedRule packed{field(rule.First),       field(rule.Second),
                                 field(rule.Neutralizer), fieldShift(rule.First),
                                 fieldShift(rule.Second), rule.Kind};
        const bool neverBroken =
            packed.First == 0 || packed.Second == 0 ||
            (rule.Kind == TRuleKind::Outnumbering
                 ? rule.First == rule.Second
                 : rule.Neutralizer == rule.First || rule.Neutralizer == rule.Second);
        if (!neverBroken) Rules.push_back(packed);
    }
}
