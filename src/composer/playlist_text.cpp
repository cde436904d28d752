#include "composer/playlist_text.h"

#include "cardfile/playlist_lines.h"

namespace composer {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(s[i]) != lower(prefix[i])) return false;
    return true;
}

// The number a text starts with, as the old readers took it: blanks, a
// sign, then digits (0 when there are none). Capped so that it cannot overflow.
long leading_number(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    long n = 0;
    for (; i < s.size() && is_digit(s[i]); ++i)
        if (n < 1000000) n = n * 10 + (s[i] - '0');
    return negative ? -n : n;
}

std::string_view from(std::string_view s, std::size_t index) { return index < s.size() ? s.substr(index) : std::string_view{}; }

// An old repeat line names the n-th GIF (or the n-th other file) of the
// lines read so far; the line becomes a copy of that file line, which the
// compiler turns into a repeat. False when there is no such line.
bool resolve_old_repeat(std::string& line, const std::vector<std::string>& lines_so_far)
{
    const long n = leading_number(from(line, 14));
    const bool gif = line.size() > 9 && line[9] == 'g';
    if (n <= 0) return false;
    long count = 0;
    for (const std::string& l : lines_so_far) {
        // Files only: not a command, label, comment, old line or an empty line.
        if (l.empty() || l[0] == ' ' || l[0] == '>' || l[0] == '#' || l[0] == ';') continue;
        if (l.ends_with("GIF") != gif) continue;
        if (++count == n) {
            line = l;
            return true;
        }
    }
    return false;
}

class Converter {
public:
    explicit Converter(PlaylistRead& out) : out_(out) {}

    // Rewrites one line of the older syntax; `next` gives the following
    // line of the file for an old colours line.
    template <class NextLine>
    std::string convert(std::string line, NextLine next)
    {
        if (line.starts_with(">visual")) out_.visual = true;
        if (line.size() >= 2 && line[0] == ' ' && line[1] == 'c') {
            std::string file = next();
            if (file.size() > max_old_colors_name) file.resize(max_old_colors_name);
            out_.converted = true;
            return ">colors " + file;
        }
        if (needs_number(line)) {
            out_.converted = true;
            return numbered(line);
        }
        if (starts_with_nocase(line, ">move") && line.find(" draw") == std::string::npos) {
            if (out_.converted) line += " draw";
            return line;
        }
        if (line.size() >= 2 && line[0] == ' ' && (is_digit(line[1]) || line[1] == '.')) {
            const std::string_view rest = from(line, 1);
            out_.converted = true;
            return ">delay " + std::string(rest.substr(0, rest.find(' '))) + " seconds";
        }
        if (!line.empty() && line[0] == ' ') {
            out_.converted = true;
            line[0] = '>';
            if (line.size() >= 2 && line[1] == 'l') out_.loops_warning = true;
            if (line.size() >= 2 && line[1] == 'r' && !resolve_old_repeat(line, out_.lines)) {
                out_.invalid_repeat = true;
                line.clear();
            }
            // An old start or visual line is now a command like any other:
            // numbered and noticed as it would be when the saved playlist
            // is loaded again.
            if (needs_number(line)) line = numbered(line);
            if (line.starts_with(">visual")) out_.visual = true;
        }
        return line;
    }

private:
    // A start line without an actor number gets the next one.
    static bool needs_number(std::string_view line)
    {
        return starts_with_nocase(line, ">start") && leading_number(from(line, 7)) == 0;
    }
    std::string numbered(std::string_view line)
    {
        return ">start " + std::to_string(++actor_count_) + " " + std::string(from(line, 7));
    }

    PlaylistRead& out_;
    int actor_count_ = 0;
};

} // namespace

PlaylistRead read_playlist_text(std::string_view text)
{
    PlaylistRead out;
    const cardfile::PlaylistLines raw = cardfile::parse_playlist(text);
    std::size_t i = 0;
    auto take = [&]() -> std::string {
        if (i >= raw.count()) return {};
        std::string line = raw.line(i++);
        if (line.size() > max_line_length) {
            line.resize(max_line_length);
            out.lines_cut = true;
        }
        return line;
    };
    Converter converter(out);
    while (i < raw.count()) {
        std::string line = converter.convert(take(), take);
        // A conversion adds words ("seconds", " draw", a number): the line
        // still has to fit.
        if (line.size() > max_line_length) {
            line.resize(max_line_length);
            out.lines_cut = true;
        }
        out.lines.push_back(std::move(line));
    }
    if (out.lines.empty() || !out.lines.back().empty()) out.lines.emplace_back();
    if (out.converted) {
        for (std::size_t k = 0; k < raw.count(); ++k)
            out.as_written.push_back(raw.line(k).substr(0, max_line_length));
        if (out.as_written.empty() || !out.as_written.back().empty()) out.as_written.emplace_back();
    }
    return out;
}

std::string playlist_file_text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace composer
