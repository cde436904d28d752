/*
 * Works out which picture file stands for a list entry and fetches its thumbnail. An entry is
 * turned into candidate file names, tried in a fixed order, with the first image named in a
 * playlist as the last resort. Each lookup goes through the cache's locate, which notes the
 * folders consulted, and the playlist's own stamp is added to the same record. That record is
 * stored with the answer, even when no picture was found, so a repeated question costs a few stamp
 * comparisons instead of a new search.
 */
#include "composer/thumbnail_find.h"

#include "composer/line_classes.h"

#include "platform/file.h"
#include "platform/paths.h"

#include <cctype>

namespace composer {

namespace {

// Only `text` is folded, so `prefix` must be given in lower case.
bool starts_no_case(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// `relative` (either separator) under `folder`, each component matched
// without letter case when it is not there as written. A name with its own
// leading slash is taken as it is.
std::optional<std::string> locate_path(ThumbnailCache& cache, std::string folder, std::string relative,
                                       ThumbnailSource& source)
{
    for (char& c : relative)
        if (c == '\\') c = '/';
    // The caller's folder is dropped and the search starts at the root; the slashes go so that the
    // loop starts on a real component.
    if (relative.starts_with('/')) {
        folder = "/";
        relative.erase(0, relative.find_first_not_of('/'));
    }
    std::size_t pos = 0;
    for (;;) {
        const std::size_t slash = relative.find('/', pos);
        const std::string_view part = std::string_view(relative).substr(pos, slash == std::string::npos ? slash : slash - pos);
        // Empty parts and "." leave the folder as it is, and ".." is joined on without a lookup.
        // So "pics//./Cat.bmp" looks up "pics" and then "Cat.bmp" within it.
        if (part.empty() || part == "." || part == "..") {
            if (part == "..") folder = platform::join_path(folder, "..");
        } else {
            auto found = cache.locate(folder, part, source);
            if (!found) return std::nullopt;
            folder = std::move(*found);
        }
        if (slash == std::string::npos) return folder;
        pos = slash + 1;
    }
}

// The first image line of the playlist at `path` outside ">actor" ... ">end".
std::optional<std::string> first_picture_of_playlist(ThumbnailCache& cache, const std::string& path,
                                                     ThumbnailSource& source)
{
    platform::File file = platform::File::open_read(path);
    // Noted before the open is checked, so an answer from a playlist that could not be opened is
    // also tied to its stamp.
    source.read_from.emplace_back(path, platform::file_stamp(path));
    if (!file) return std::nullopt;
    bool in_actor = false;
    std::string line;
    // Lines as the playlist reader takes them: at most 256 bytes each.
    for (int n = 0; n < thumbnail_playlist_lines; ++n) {
        line.clear();
        // Stays true only if not one byte could be read, which tells the end of the file from a
        // blank line, whose newline counts as a byte.
        bool ended = true;
        // A longer line is taken in pieces, each counted and tested as a line of its own: 300
        // characters come out as 256 and then 44.
        while (line.size() < 256) {
            const auto byte = file.read_byte();
            if (!byte) break;
            ended = false;
            if (*byte == '\n') break;
            line.push_back(static_cast<char>(*byte));
        }
        if (ended && line.empty()) return std::nullopt;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (in_actor) {
            if (starts_no_case(line, ">end")) in_actor = false;
            continue;
        }
        if (starts_no_case(line, ">actor")) {
            in_actor = true;
            continue;
        }
        if (is_image_line(line)) {
            // Image names are relative to the playlist's folder. The first image line settles the
            // matter: if its file cannot be found, later lines are not tried.
            std::string folder = path.substr(0, path.find_last_of('/'));
            if (folder.empty()) folder = "/";
            return locate_path(cache, folder, line, source);
        }
    }
    return std::nullopt;
}

// The order is .BMP, .GIF, then the .MRW playlist; an entry that is itself an image name is tried
// as written before its playlist. Failed tries add their folders to `source` too, so a better
// match added later makes the kept answer lapse.
ThumbnailSource read_source(ThumbnailCache& cache, const std::string& folder, std::string_view entry)
{
    ThumbnailSource source;
    std::string name(entry);
    // locate matches directories as well as files, so a name that is no regular file is turned
    // away here.
    auto usable = [&](const std::optional<std::string>& path) {
        return path && platform::is_regular_file(*path) ? path : std::nullopt;
    };
    if (!is_image_line(name)) {
        // "Party.mrw" becomes "Party", ready for the endings below. A name with a dot but under
        // four characters becomes empty, which avoids a negative length.
        if (name.find('.') != std::string::npos) name.resize(name.size() >= 4 ? name.size() - 4 : 0);
        if (name.starts_with('[')) {
            const std::size_t close = name.find(']');
            const std::string category = name.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            // A bracketed entry stands for a folder holding a picture of the same name:
            // "[Birthday]" is looked for as "Birthday/Birthday.BMP".
            name = category + "/" + category;
        }
        name += ".BMP";
        if ((source.picture = usable(locate_path(cache, folder, name, source)))) return source;
        name.replace(name.size() - 4, 4, ".GIF");
        if ((source.picture = usable(locate_path(cache, folder, name, source)))) return source;
    } else {
        if ((source.picture = usable(locate_path(cache, folder, name, source)))) return source;
    }
    // Guards the subtraction below; names from the first branch already end in a four-character
    // ending.
    if (name.size() < 4) return source;
    name.replace(name.size() - 4, 4, ".MRW");
    if (const auto playlist = locate_path(cache, folder, name, source); playlist && platform::is_regular_file(*playlist))
        source.picture = usable(first_picture_of_playlist(cache, *playlist, source));
    return source;
}

} // namespace

std::optional<std::string> find_thumbnail_picture(ThumbnailCache& cache, const std::string& folder,
                                                  std::string_view entry)
{
    // The newline keeps folder and entry apart, so "ab" with "c" and "a" with "bc" do not share a
    // key.
    const std::string key = folder + '\n' + std::string(entry);
    if (const ThumbnailSource* kept = cache.find_source(key)) return kept->picture;
    ThumbnailSource source = read_source(cache, folder, entry);
    // Copied out first, because the source is moved into the cache on the next line.
    auto picture = source.picture;
    cache.keep_source(key, std::move(source));
    return picture;
}

// Nothing is decoded here, so load_thumbnail can still return null after a true answer if the file
// proves unreadable.
bool has_thumbnail(ThumbnailCache& cache, const std::string& folder, std::string_view entry)
{
    return find_thumbnail_picture(cache, folder, entry).has_value();
}

// The thumbnail belongs to the cache; use it before further get calls, which may drop it.
const Thumbnail* load_thumbnail(ThumbnailCache& cache, const std::string& folder, std::string_view entry)
{
    const auto picture = find_thumbnail_picture(cache, folder, entry);
    return picture ? cache.get(*picture) : nullptr;
}

} // namespace composer
