#pragma once
// The script's variables: at most 50, a name of at most 14 and a value of
// at most 127 characters (longer ones are cut), names compared exactly.

#include <string>
#include <string_view>
#include <vector>

namespace installer {

inline constexpr std::size_t max_variables = 50;
inline constexpr std::size_t max_name_chars = 14;
inline constexpr std::size_t max_value_chars = 127;

class Variables {
public:
    // Replaces the value of an existing variable or adds a new one; a 51st
    // name is refused with "Too many internal variables" and nothing stored.
    bool set_var(std::string_view name, std::string_view value);
    // The value, or an empty text for an unknown name.
    std::string get_var(std::string_view name) const;
    // A token beginning with "%" gives the value of the variable it names;
    // any other token is itself.
    std::string arg_value(std::string_view token) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string name;
        std::string value;
    };
    std::vector<Entry> entries_;
};

} // namespace installer
