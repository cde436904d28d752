/*
 * Reads and writes settings in INI files, with no cache: each call loads the file afresh. The
 * get_profile and write_profile calls work on the file named by profile_path and pass through the
 * private-profile functions, which take any file. Reading scans for the first matching key, while
 * writing edits a list of lines and then stores the whole file again, so lines it does not touch
 * keep their place and text.
 */
#include "platform/profile.h"

#include "platform/file.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// The sizes are compared first because the views need not end in a null character and strncasecmp
// is bounded by one length for both.
bool same(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::vector<std::string> read_lines(const std::string& path)
{
    std::vector<std::string> lines;
    auto text = read_whole_file(path);
    if (!text) return lines;
    std::size_t pos = 0;
    // A final newline adds no empty line: "a\nb\n" gives two lines, and so does "a\nb". The
    // carriage return of a CRLF ending is dropped here, so a rewritten file has plain newlines.
    while (pos < text->size()) {
        std::size_t end = text->find('\n', pos);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

std::string_view section_name(std::string_view line)
{
    line = trim(line);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') return trim(line.substr(1, line.size() - 2));
    return {};
}

// An opening bracket is enough, so a line like "[abc" still ends the section before it, although
// section_name gives it an empty name.
bool is_section(std::string_view line) { return !trim(line).empty() && trim(line).front() == '['; }

// When `line` is "key=value" for `key`, returns true and sets `value`.
bool key_value(std::string_view line, std::string_view key, std::string_view& value)
{
    std::size_t eq = line.find('=');
    if (eq == std::string_view::npos || !same(trim(line.substr(0, eq)), key)) return false;
    value = trim(line.substr(eq + 1));
    return true;
}

void make_parent_dirs(const std::string& path)
{
    // Starts at 1 to skip a leading slash. For "/a/b/win.ini" it makes "/a" and then "/a/b"; a
    // directory that already exists just makes mkdir fail, which is ignored.
    for (std::size_t i = 1; i < path.size(); ++i)
        if (path[i] == '/') ::mkdir(path.substr(0, i).c_str(), 0755);
}

} // namespace

std::string profile_path()
{
    // A variable that is set but empty counts as unset, here and for the two below.
    if (const char* p = std::getenv("VORLIN_INI"); p && *p) return p;
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.config";
    else base = ".";
    return base + "/vorlin/win.ini";
}

std::string get_profile_string(std::string_view section, std::string_view key,
                               std::string_view fallback, std::size_t max_chars)
{
    return get_private_profile_string(profile_path(), section, key, fallback, max_chars);
}

std::string get_private_profile_string(std::string_view file, std::string_view section, std::string_view key,
                                       std::string_view fallback, std::size_t max_chars)
{
    bool in_section = false;
    std::string result(fallback);
    for (const auto& line : read_lines(std::string(file))) {
        if (is_section(line)) {
            // When a section name occurs twice, both blocks are searched in file order and the
            // first match wins.
            in_section = same(section_name(line), section);
            continue;
        }
        std::string_view value;
        if (in_section && key_value(line, key, value)) {
            result = std::string(value);
            break;
        }
    }
    // The cut applies to the fallback as well as to a value found in the file.
    if (result.size() > max_chars) result.resize(max_chars);
    return result;
}

int get_profile_int(std::string_view section, std::string_view key, int fallback)
{
    std::string v = get_profile_string(section, key, "");
    std::size_t i = 0;
    bool negative = false;
    // "-5" gives -5 and "12abc" gives 12, while "+5", a lone "-" and an empty value give the
    // fallback.
    if (i < v.size() && v[i] == '-') { negative = true; ++i; }
    if (i >= v.size() || v[i] < '0' || v[i] > '9') return fallback;
    long n = 0;
    for (; i < v.size() && v[i] >= '0' && v[i] <= '9'; ++i) {
        n = n * 10 + (v[i] - '0');
        if (n > 0x7FFFFFFF) break;
    }
    return static_cast<int>(negative ? -n : n);
}

bool write_profile_string(std::string_view section, std::string_view key, std::string_view value)
{
    return write_private_profile_string(profile_path(), section, key, value);
}

bool write_private_profile_string(std::string_view file, std::string_view section, std::string_view key,
                                  std::string_view value)
{
    const std::string path(file);
    auto lines = read_lines(path);
    const std::string entry = std::string(key) + "=" + std::string(value);

    std::size_t section_at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (is_section(lines[i]) && same(section_name(lines[i]), section)) { section_at = i; break; }

    if (section_at == lines.size()) {
        // A new section is set off by one blank line, unless the file is empty or already ends
        // with a blank one.
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    } else {
        std::size_t i = section_at + 1;
        std::size_t insert_at = i;
        bool replaced = false;
        for (; i < lines.size() && !is_section(lines[i]); ++i) {
            std::string_view v;
            if (key_value(lines[i], key, v)) { lines[i] = entry; replaced = true; break; }
            // A new key goes after the section's last non-blank line, keeping the gap before the
            // next section. With the lines [a], x=1, blank, [b], insert_at moves from 1 to 2, and
            // the entry lands right below x=1.
            if (!trim(lines[i]).empty()) insert_at = i + 1;
        }
        if (!replaced) lines.insert(lines.begin() + static_cast<long>(insert_at), entry);
    }

    std::string text;
    for (const auto& l : lines) text += l + "\n";
    make_parent_dirs(path);
    return write_whole_file(path, text);
}

} // namespace platform
