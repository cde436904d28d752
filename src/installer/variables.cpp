/*
 * Keeps the script's variables in a small list searched from the front, so names stay unique.
 */
#include "installer/variables.h"

#include "platform/message_box.h"

namespace installer {

bool Variables::set_var(std::string_view name, std::string_view value)
{
    // Cut before the search, as in get_var, so two names alike in their first 14 characters are
    // one variable.
    name = name.substr(0, max_name_chars);
    value = value.substr(0, max_value_chars);
    for (auto& e : entries_)
        if (e.name == name) {
            e.value = std::string(value);
            return true;
        }
    // Checked after the search: with 50 variables stored, an existing one can still be changed.
    if (entries_.size() >= max_variables) {
        platform::message_box("Too many internal variables", "rstbl error", platform::box::ok | platform::box::icon_stop);
        return false;
    }
    entries_.push_back({std::string(name), std::string(value)});
    return true;
}

std::string Variables::get_var(std::string_view name) const
{
    name = name.substr(0, max_name_chars);
    for (const auto& e : entries_)
        if (e.name == name) return e.value;
    return {};
}

std::string Variables::arg_value(std::string_view token) const
{
    if (!token.empty() && token.front() == '%') return get_var(token.substr(1));
    return std::string(token);
}

} // namespace installer
