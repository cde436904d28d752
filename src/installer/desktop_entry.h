#pragma once
// Writing freedesktop desktop entries: the escapes of their values and of
// the command line in Exec. Script text is Latin-1; these files are UTF-8.

#include <string>
#include <string_view>

namespace installer {

// A value of type string or localestring: a backslash doubled, line breaks
// and tabs as escapes, other control characters as blanks.
std::string desktop_string(std::string_view text);

// One argument of Exec: in double quotes, with ", `, $ and \ escaped, and %
// doubled; then escaped again as a string value, as the format reads it.
std::string exec_argument(std::string_view argument);

// Text for an XML element or attribute.
std::string xml_text(std::string_view text);

} // namespace installer
