#include "language/variables.h"

#include <algorithm>

#include "platform/message_box.h"
#include "language/playlist_line.h"

namespace language {

std::string_view variable_key(std::string_view name)
{
    // A stored name ends at its zero byte, so a name read from a card ends there too.
    name = name.substr(0, name.find('\0'));
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = name.find_last_not_of(' ');
    name = name.substr(first, last - first + 1);
    // Cut after trimming, so leading spaces use up none of the 15 characters.
    return name.substr(0, variable_name_length);
}

namespace {

void store(Variable& slot, std::string_view key, std::int32_t value)
{
    // Wiping the whole array first keeps the tail of a longer old name from showing behind a
    // shorter one, and leaves the zero byte name_view stops at; the key must be at most 15
    // characters.
    slot.name.fill('\0');
    std::copy(key.begin(), key.end(), slot.name.begin());
    slot.value = value;
}

} // namespace

void VariableTable::clear()
{
    slots_ = {};
    count_ = 0;
}

void VariableTable::set(std::string_view name, std::int32_t value)
{
    const std::string_view key = variable_key(name);
    if (key.empty()) return;
    for (std::size_t i = 0; i < count_; ++i) {
        if (equal_ignoring_case(slots_[i].name_view(), key)) {
            slots_[i].value = value;
            return;
        }
    }
    if (count_ < usable_variables) {
        store(slots_[count_], key, value);
        ++count_;
        return;
    }
    // count_ stays at 39 here, so the search loops stop before the spare slot.
    platform::message_box("Too many variables.", "Vorlin", platform::box::ok | platform::box::icon_exclamation);
    // The spare slot takes it where no lookup looks; the next new name overwrites it.
    store(slots_[usable_variables], key, value);
}

std::optional<std::int32_t> VariableTable::find(std::string_view name) const
{
    const std::string_view key = variable_key(name);
    if (key.empty()) return std::nullopt;
    for (std::size_t i = 0; i < count_; ++i)
        if (equal_ignoring_case(slots_[i].name_view(), key)) return slots_[i].value;
    return std::nullopt;
}

} // namespace language
