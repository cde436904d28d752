/*
 * Recognises a media file by its leading bytes and, as a separate step, tells whether a file
 * name's extension fits the kind found. sniff_media_kind tries fixed signatures in order and
 * returns a pointer to one of the constants below, or null; that kind can then be given to
 * name_agrees together with the name. The constants are immutable and live as long as the program,
 * so a returned pointer may be kept and is not to be freed. Neither function opens a file: the
 * caller supplies the bytes and the name.
 */
#include "platform/media_kind.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace platform {

namespace {


// MediaKind holds a span, not a copy, so these lists need to be objects that outlive the kinds
// made from them. Entries are written in lower case because name_agrees lowers only the file
// name's side.
constexpr std::array<std::string_view, 1> wav_types = {"wav"};
constexpr std::array<std::string_view, 3> midi_types = {"mid", "midi", "kar"};
constexpr std::array<std::string_view, 5> ogg_types = {"ogg", "oga", "ogv", "opus", "spx"};
constexpr std::array<std::string_view, 2> mp3_types = {"mp3", "mpga"};
constexpr std::array<std::string_view, 1> flac_types = {"flac"};
constexpr std::array<std::string_view, 3> aiff_types = {"aif", "aiff", "aifc"};
constexpr std::array<std::string_view, 2> au_types = {"au", "snd"};
constexpr std::array<std::string_view, 1> avi_types = {"avi"};
constexpr std::array<std::string_view, 6> mp4_types = {"mp4", "m4a", "m4v", "mov", "3gp", "qt"};
constexpr std::array<std::string_view, 3> matroska_types = {"mkv", "mka", "webm"};
constexpr std::array<std::string_view, 3> mpeg_types = {"mpg", "mpeg", "mpe"};
constexpr std::array<std::string_view, 3> asf_types = {"wmv", "wma", "asf"};
constexpr std::array<std::string_view, 1> flv_types = {"flv"};
constexpr std::array<std::string_view, 1> gif_types = {"gif"};
constexpr std::array<std::string_view, 1> png_types = {"png"};
constexpr std::array<std::string_view, 3> jpeg_types = {"jpg", "jpeg", "jpe"};
constexpr std::array<std::string_view, 2> bmp_types = {"bmp", "dib"};
constexpr std::array<std::string_view, 2> tiff_types = {"tif", "tiff"};
constexpr std::array<std::string_view, 1> webp_types = {"webp"};
constexpr std::array<std::string_view, 1> ico_types = {"ico"};

constexpr MediaKind wav{"audio/x-wav", wav_types};
constexpr MediaKind midi{"audio/midi", midi_types};
constexpr MediaKind ogg{"audio/ogg", ogg_types};
constexpr MediaKind mp3{"audio/mpeg", mp3_types};
constexpr MediaKind flac{"audio/flac", flac_types};
constexpr MediaKind aiff{"audio/x-aiff", aiff_types};
constexpr MediaKind au{"audio/basic", au_types};
constexpr MediaKind avi{"video/x-msvideo", avi_types};
constexpr MediaKind mp4{"video/mp4", mp4_types};
constexpr MediaKind matroska{"video/x-matroska", matroska_types};
constexpr MediaKind mpeg{"video/mpeg", mpeg_types};
constexpr MediaKind asf{"video/x-ms-asf", asf_types};
constexpr MediaKind flv{"video/x-flv", flv_types};
constexpr MediaKind gif{"image/gif", gif_types};
constexpr MediaKind png{"image/png", png_types};
constexpr MediaKind jpeg{"image/jpeg", jpeg_types};
constexpr MediaKind bmp{"image/bmp", bmp_types};
constexpr MediaKind tiff{"image/tiff", tiff_types};
constexpr MediaKind webp{"image/webp", webp_types};
constexpr MediaKind ico{"image/vnd.microsoft.icon", ico_types};

// The size test comes first because substr throws when the offset lies past the end. Input that is
// too short simply fails to match: "WAVE" at offset 8 needs at least 12 bytes.
bool at(std::string_view s, std::size_t offset, std::string_view what)
{
    return s.size() >= offset + what.size() && s.substr(offset, what.size()) == what;
}

// Going through uint8_t keeps bytes from 0x80 up from turning negative where char is signed; past
// the end the answer is 0.
std::uint8_t byte(std::string_view s, std::size_t i) { return i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0; }

// A BMP file header is followed by an information header of one of the
// known sizes; "BM" alone starts many a text.
bool is_bmp(std::string_view s)
{
    // 18 is the 14 bytes of file header plus the four read next.
    if (!at(s, 0, "BM") || s.size() < 18) return false;
    // Little-endian: 28 00 00 00 gives 40, which is accepted. The top byte is widened to unsigned
    // first, as shifting it by 24 as an int could reach the sign bit.
    const std::uint32_t info = byte(s, 14) | byte(s, 15) << 8 | byte(s, 16) << 16 | std::uint32_t{byte(s, 17)} << 24;
    return info == 12 || info == 40 || info == 52 || info == 56 || info == 64 || info == 108 || info == 124;
}

// An MPEG audio frame header, as the type database knows them.
bool is_mp3_frame(std::string_view s)
{
    if (byte(s, 0) != 0xFF || s.size() < 2) return false;
    // The second byte decides, so FF FB matches while a JPEG's FF D8 does not and goes on to its
    // own test.
    const std::uint8_t b = byte(s, 1);
    return b == 0xFB || b == 0xFA || b == 0xF3 || b == 0xF2 || b == 0xE3 || b == 0xE2;
}

} // namespace

// The first match wins; empty input matches nothing and gives nullptr.
const MediaKind* sniff_media_kind(std::string_view s)
{
    // The three RIFF kinds share their first four bytes, so the form name at offset 8 tells them
    // apart; the size in bytes 4 to 7 is not looked at.
    if (at(s, 0, "RIFF") && at(s, 8, "WAVE")) return &wav;
    if (at(s, 0, "RIFF") && at(s, 8, "AVI ")) return &avi;
    if (at(s, 0, "RIFF") && at(s, 8, "WEBP")) return &webp;
    if (at(s, 0, "MThd")) return &midi;
    if (at(s, 0, "OggS")) return &ogg;
    if (at(s, 0, "fLaC")) return &flac;
    if (at(s, 0, "ID3") || is_mp3_frame(s)) return &mp3;
    if (at(s, 0, "FORM") && (at(s, 8, "AIFF") || at(s, 8, "AIFC"))) return &aiff;
    if (at(s, 0, ".snd")) return &au;
    if (at(s, 4, "ftyp")) return &mp4;
    if (at(s, 0, "\x1A\x45\xDF\xA3")) return &matroska;
    // The length is given because the literal starts with a zero byte: measured as a C string it
    // would be empty, and an empty signature matches every input.
    if (at(s, 0, std::string_view("\0\0\x01\xBA", 4)) || at(s, 0, std::string_view("\0\0\x01\xB3", 4))) return &mpeg;
    if (at(s, 0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11")) return &asf;
    if (at(s, 0, "FLV\x01")) return &flv;
    if (at(s, 0, "GIF87a") || at(s, 0, "GIF89a")) return &gif;
    if (at(s, 0, "\x89PNG\r\n\x1A\n")) return &png;
    if (at(s, 0, "\xFF\xD8\xFF")) return &jpeg;
    if (is_bmp(s)) return &bmp;
    // Here too the length keeps the zero byte as part of the signature.
    if (at(s, 0, std::string_view("II*\0", 4)) || at(s, 0, std::string_view("MM\0*", 4))) return &tiff;
    // Bytes 4 and 5 hold the number of images, so an icon file that lists none is not accepted.
    if (at(s, 0, std::string_view("\0\0\x01\0", 4)) && s.size() >= 6 && (byte(s, 4) | byte(s, 5)) != 0) return &ico;
    return nullptr;
}

bool name_agrees(const MediaKind& kind, std::string_view name)
{
    // Cutting the folder off first keeps a dot in a folder name from counting: "a.b/song" has no
    // type and gives false.
    const std::size_t slash = name.find_last_of("/\\");
    const std::string_view base = slash == std::string_view::npos ? name : name.substr(slash + 1);
    const std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string type(base.substr(dot + 1));
    // tolower is undefined for negative values other than EOF, hence the cast. "Tune.MID" becomes
    // "mid" and agrees with the midi kind; "song." leaves an empty type, which no list contains.
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const std::string_view t : kind.types)
        if (t == type) return true;
    return false;
}

} // namespace platform
