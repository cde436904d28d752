/*
 * Escapes Latin-1 text for desktop entries and XML, one character at a time, and turns it into
 * UTF-8 on the way. An Exec argument is quoted first and then passed through the string escape, so
 * it gets both layers.
 */
#include "installer/desktop_entry.h"

namespace installer {

namespace {

// Script text is 8-bit (Latin-1); desktop files and XML are UTF-8.
void put_latin1(std::string& out, char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x80) {
        out += c;
        return;
    }
    // Two bytes hold the upper half of Latin-1: 0xE9 becomes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
}

} // namespace

std::string desktop_string(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else if (c == '\r') out += "\\r";
        else if (static_cast<unsigned char>(c) < 0x20) out += ' ';
        else put_latin1(out, c);
    }
    return out;
}

std::string exec_argument(std::string_view argument)
{
    std::string quoted = "\"";
    // The argument a$b becomes "a\$b" here and "a\\$b" after desktop_string has doubled the
    // backslash.
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return desktop_string(quoted);   // (Latin-1 turned to UTF-8 there)
}

std::string xml_text(std::string_view text)
{
    std::string out;
    // One pass over the input, so the & of an entity just written is not escaped again. Tabs and
    // line breaks become blanks here.
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else if (c == '\'') out += "&apos;";
        else if (static_cast<unsigned char>(c) < 0x20) out += ' ';
        else put_latin1(out, c);
    }
    return out;
}

} // namespace installer
