#pragma once

// The searches' own form of a task. Bank contents are held packed: each digit of a character
// with Count > 0 (and of the boat) in a bit field wide enough for Count, with one guard bit above
// it. Subtracting a packed move from packed contents whose guard bits are set clears a guard
// exactly where the move's digit is the larger, so one subtraction tests every digit, and a
// crossing is one addition or subtraction with no carry between fields. A task of at most
// MaxStates states needs at most 62 bits.

#include <cstdint>
#include <span>
#include <vector>

#include "solver/TaskTypes.h"

class TPackedTask {
public:
    /// `characters` as in TTaskTables::Characters(): the boat, the characters, the sentinel.
    void Prepare(std::span<const TCharacter> characters, int32_t startState,
                 std::span<const int32_t> moves, std::span<const TRule> rules);

    [[nodiscard]] uint64_t Pack(int32_t x) const noexcept {
        auto rest = static_cast<uint64_t>(static_cast<uint32_t>(x));
        uint64_t packed = 0;
        for (const TDigitField& field : Fields) {
            const auto quotient = static_cast<uint32_t>((rest * field.Reciprocal) >> field.Scale);
            packed |= static_cast<uint64_t>(rest - quotient * field.Radix) << field.Shift;
            rest = quotient;
        }
        return packed;
    }

    /// Whether packed bank contents obey every rule: BreaksRule (TaskTypes.h) on the fields.
    [[nodiscard]] bool Obeys(uint64_t packed) const noexcept {
        for (const TPackedRule& rule : Rules) {
            if (rule.Kind == TRuleKind::Exclusion) {
                if ((packed & rule.First) != 0 && (packed & rule.Second) != 0 &&
                    (packed & rule.Neutralizer) == 0) {
                    return false;
                }
            } else {
                const uint64_t first = (packed & rule.First) >> rule.FirstShift;
                const uint64_t second = (packed & rule.Second) >> rule.SecondShift;
                if (first > 0 && second > first) return false;
            }
        }
        return true;
    }

    /// The one fit test of a move on a bank: calls `fits(i, t, after)` for each move i, in order,
    /// whose load stands at the bank the boat lies at in state `s` (the starting bank when
    /// AtStart), t being the state the crossing leads to and `after` t packed. `moveValues` are
    /// the moves unpacked. Returns true as soon as `fits` does. No rule is tested.
    template <bool AtStart, typename TFits>
    [[gnu::always_inline]] inline bool ForEachFit(int32_t s, const int32_t* moveValues,
                                                  TFits&& fits) const {
        // Locals, as a search's byte-wide mark writes might otherwise reload every member.
        const uint64_t packed = Pack(s);
        const uint64_t guards = Guards;
        const uint64_t bank = (AtStart ? packed : Start - packed) | guards;
        const size_t count = Moves.size();
        const uint64_t* const packedMoves = Moves.data();
        for (size_t i = 0; i < count; ++i) {
            // The guard above a field is cleared exactly where the move's digit is the larger.
            if (((bank - packedMoves[i]) & guards) != guards) continue;
            const int32_t t = AtStart ? s - moveValues[i] : s + moveValues[i];
            const uint64_t after = AtStart ? packed - packedMoves[i] : packed + packedMoves[i];
            if (fits(i, t, after)) return true;
        }
        return false;
    }

    /// The searches' one road out of a state: calls `enter(i, t)` for each move i, in order, that
    /// fits the bank the boat lies at in state `s` (the starting bank when AtStart) and leads to
    /// a state t that `skip(t)` lets through and whose banks both obey the rules, and
    /// `refused(t)` for such a t whose banks break a rule; `startState` and the goal are entered
    /// whatever the rules say. `moveValues` are the moves unpacked. Returns true as soon as
    /// `enter` does. Inlined into the searches' loops, where a call per state costs a few
    /// percent of a large search.
    template <bool AtStart, typename TSkip, typename TEnter, typename TRefused>
    [[gnu::always_inline]] inline bool ForEachEntry(int32_t s, const int32_t* moveValues,
                                                    int32_t startState, TSkip&& skip,
                                                    TEnter&& enter, TRefused&& refused) const {
        const uint64_t start = Start;
        return ForEachFit<AtStart>(s, moveValues, [&](size_t i, int32_t t, uint64_t after) {
            if (skip(t)) return false;
            if (t != 0 && t != startState && (!Obeys(after) || !Obeys(start - after))) {
                refused(t);
                return false;
            }
            return static_cast<bool>(enter(i, t));
        });
    }
    /// As above, for searches that pass over the states the rules refuse.
    template <bool AtStart, typename TSkip, typename TEnter>
    [[gnu::always_inline]] inline bool ForEachEntry(int32_t s, const int32_t* moveValues,
                                                    int32_t startState, TSkip&& skip,
                                                    TEnter&& enter) const {
        return ForEachEntry<AtStart>(s, moveValues, startState, skip, enter, [](int32_t) {});
    }

private:
    uint64_t Guards = 0;          ///< the guard bit of every field
    uint64_t Start = 0;           ///< StartState packed
    std::vector<uint64_t> Moves;  ///< the move values packed, in order

    // A digit's field, with the radix's reciprocal: for x below 2^31, x / Radix is
    // (x * Reciprocal) >> Scale exactly, Reciprocal being 2^Scale / Radix rounded up and Scale
    // 31 + ceil(log2 Radix); the product stays below 2^63.
    struct TDigitField {
        uint64_t Reciprocal;
        uint32_t Radix;
        uint32_t Scale;
        uint32_t Shift;
    };
    struct TPackedRule {
        uint64_t First;  ///< field masks in place; 0 for a character with no digit
        uint64_t Second;
        uint64_t Neutralizer;
        uint32_t FirstShift;
        uint32_t SecondShift;
        TRuleKind Kind;
    };
    std::vector<TDigitField> Fields;
    std::vector<TPackedRule> Rules;
};
