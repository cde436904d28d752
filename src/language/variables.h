#pragma once
// The variable table: named 32-bit values shared by all threads of a card and
// by both passes of a build.
//
// A table has a fixed capacity of 40 slots; its owner is the one that plays
// the card (the player) or builds it (the card build). At most 39 names are defined; a further new name shows "Too
// many variables." and lands in the 40th slot, which lookups never reach (the
// value is lost, and the next new name overwrites it).
//
// Names: labels (the whole label line, "#" included) and actor names hold card
// offsets; the player publishes facts about the running thread under the
// built-in names below. A name is compared without regard to ASCII letter
// case, and is taken without the spaces around it and cut to its first 15
// characters, both when it is set and when it is looked up: so a label line
// with an invisible trailing space, or a label longer than 15 characters, is
// still found by its references. Two names alike in their first 15 characters
// are one variable. An empty name is never stored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace language {

inline constexpr std::size_t variable_slots = 40;
inline constexpr std::size_t usable_variables = variable_slots - 1;
inline constexpr std::size_t variable_name_length = 15;

// Names set by the player.
namespace builtin {
inline constexpr std::string_view context = "CONTEXT";   // the running thread's number
inline constexpr std::string_view left = "LEFT";         // the running thread's actor rectangle
inline constexpr std::string_view top = "TOP";
inline constexpr std::string_view right = "RIGHT";
inline constexpr std::string_view bottom = "BOTTOM";
inline constexpr std::string_view grabbed = "GRABBED";   // 4 while the actor is dragged, else 0
inline constexpr std::string_view overlap = "OVERLAP";   // the actor under the running actor's centre
inline constexpr std::string_view time = "TIME";         // hundredths since the card's time zero
inline constexpr std::string_view signal = "SIGNAL";     // the signal just sent
inline constexpr std::string_view x = "X";               // one step of a path (>XYVEC)
inline constexpr std::string_view y = "Y";
} // namespace builtin

// The form a name is stored and compared in: ended at a zero byte if it holds
// one, surrounding spaces removed, cut to 15 characters (letter case is kept;
// comparisons ignore it).
std::string_view variable_key(std::string_view name);

struct Variable {
    std::array<char, variable_name_length + 1> name{};  // zero-terminated
    std::int32_t value = 0;

    std::string_view name_view() const { return std::string_view(name.data()); }
};

class VariableTable {
public:
    // Forgets every variable.
    void clear();

    // Sets a variable: an existing name takes the new value; a new name takes
    // the next slot while fewer than 39 are defined; otherwise the message box
    // "Too many variables." (caption "Vorlin", exclamation icon) and the 40th
    // slot. An empty name is ignored.
    void set(std::string_view name, std::int32_t value);

    // The value of a defined name, nothing when there is none.
    std::optional<std::int32_t> find(std::string_view name) const;

    // The value of a name, 0 when there is none.
    std::int32_t value_of(std::string_view name) const { return find(name).value_or(0); }

    // Defined names (0 to 39).
    std::size_t count() const { return count_; }

    // Slot i (0 to 39), defined or not: for listing the table and for tests.
    const Variable& slot(std::size_t i) const { return slots_.at(i); }

private:
    std::array<Variable, variable_slots> slots_{};
    std::size_t count_ = 0;
};

} // namespace language
