#pragma once

// The records a task is made of: a character table entry and a rule.

#include <cstdint>
#include <string>

struct TCharacter {
    std::string Name;  ///< empty for the boat entry
    int64_t Count = 0;
    int64_t Weight = 0;  ///< place value of the character's digit
};

enum class TRuleKind : uint8_t {
    Exclusion,     ///< "x": the two may not share a bank without the neutralizer
    Outnumbering,  ///< ">=": where the first is, the second must not outnumber it
};

struct TRule {
    TRuleKind Kind = TRuleKind::Exclusion;
    int32_t First = 0;
    int32_t Second = 0;
    int32_t Neutralizer = 0;  ///< 0 makes the boat's digit the neutralizer
};

/// Whether a bank breaks a rule of kind `kind`, given how many of the rule's first character,
/// its second and its neutralizer stand there. Every reading of a rule comes here;
/// TPackedTask::Obeys is the same test on packed bank contents.
[[nodiscard]] constexpr bool BreaksRule(TRuleKind kind, int64_t first, int64_t second,
                                        int64_t neutralizer) noexcept {
    return kind == TRuleKind::Exclusion ? first > 0 && second > 0 && neutralizer == 0
                                        : first > 0 && second > first;
}

/// The most states a task may have: a state index must fit a 32-bit signed integer.
inline constexpr uint64_t MaxStates = uint64_t{1} << 31;
