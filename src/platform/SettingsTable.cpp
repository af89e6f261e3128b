/*
 * Keeps the one table of settings and answers questions about it: which row a dotted key belongs
 * to, whether a key is a group, whether a value has the right kind, and how the table prints as
 * Markdown. Settings.cpp asks in a fixed order: Find first, IsGroup for a key without a row, then
 * Fits. Fits judges the kind alone, so the caller brings numbers into low and high itself. Nothing
 * changes after the table is built, and the pointers Find returns point into it.
 */
#include "platform/SettingsTable.h"

#include "engine/JsonInt.h"

#include <fmt/format.h>

#include <algorithm>

namespace platform {
namespace {

using Kind = SettingsTable::Kind;

// Time-outs of the reward service: shorter than a tenth of a second fails every exchange, longer than two
// minutes leaves the player facing a frozen popup.
constexpr double kShortestWait = 0.1;
constexpr double kLongestWait = 120.0;
// An advert that lasts longer than a minute cannot be closed in any reasonable time.
constexpr double kLongestAdvert = 60.0;
// The largest window edge a desktop is likely to offer.
constexpr double kLargestEdge = 16384.0;

// Empty for Text and Serial rows, whose low and high are only placeholders, so the reference shows
// a blank cell instead of "0 to 0". The kinds tested here are the same two that CheckLayer clamps;
// a new numeric kind has to be added in both places. The {:g} format drops trailing zeros: the
// connect time-out prints as "0.1 to 120".
std::string Range(const SettingsTable::Entry& entry) {
    if (entry.kind != Kind::Integer && entry.kind != Kind::Number) return {};
    return fmt::format("{:g} to {:g}", entry.low, entry.high);
}

// The secret test comes first so that no later branch can put such a value into the printed
// reference. Text is returned as it is, because dump() would wrap it in quotes; other values go
// through dump(), so 540 gives "540" and 1.0 gives "1.0".
std::string Shipped(const SettingsTable::Entry& entry) {
    if (entry.secret) return "(in default.json)";
    if (entry.shipped.is_null()) return "(none)";
    // get_ref throws on a value of another type, so is_string must stay in front of it.
    if (entry.shipped.is_string() && entry.shipped.get_ref<const std::string&>().empty()) return "(empty)";
    return entry.shipped.is_string() ? entry.shipped.get<std::string>() : entry.shipped.dump();
}

}  // namespace

const std::vector<SettingsTable::Entry>& SettingsTable::Entries() {
    // Built on the first call and kept until the program ends, so references and Entry pointers
    // handed out stay valid. Rows are filled by position: Text and Serial rows carry 0, 0 only to
    // reach the meaning, and a final true marks a secret. The literal decides the JSON type of the
    // default, so a Number row is written 5.0 and an Integer row 540; nullptr means that nothing
    // is shipped.
    static const std::vector<Entry> entries = {
        {"window.width", Kind::Integer, 540, 270, kLargestEdge,
         "width of the first window in pixels, unless --size is given"},
        {"window.height", Kind::Integer, 960, 480, kLargestEdge,
         "height of the first window in pixels, unless --size is given"},
        {"save.password", Kind::Text, "PLOVERSUT", 0, 0,
         "the password the save file is sealed with; a save sealed with another one cannot be read", true},
        {"gameService.leaderboardId", Kind::Text, "top-score", 0, 0, "the leaderboard the best scores go to"},
        {"gameService.achievements.*", Kind::Text, nullptr, 0, 0,
         "achievement id unlocked at the number of cleared faces named by the member (\"10\": \"faces-10\", ...)"},
        {"store.page", Kind::Text, "https://sixfold.example/store", 0, 0,
         "the game's store page, opened by the review dialog, More games and the adverts"},
        {"remoteConfig.url", Kind::Text, "", 0, 0,
         "HTTPS address of the remote configuration; empty: none is fetched and none applies"},
        {"ads.appId", Kind::Text, "sixfold-desktop~4407152963", 0, 0, "the advert network's application id"},
        {"ads.units.continue", Kind::Text, "sixfold/rewarded/continue-0417", 0, 0, "rewarded advert unit of the continue"},
        {"ads.units.hammer", Kind::Text, "sixfold/rewarded/hammer-0418", 0, 0, "rewarded advert unit of the hammer"},
        {"ads.units.refresh", Kind::Text, "sixfold/rewarded/refresh-0419", 0, 0, "rewarded advert unit of the refresh"},
        {"ads.units.over", Kind::Text, "sixfold/interstitial/over-0520", 0, 0, "interstitial advert unit at game over"},
        {"ads.units.home", Kind::Text, "sixfold/interstitial/home-0521", 0, 0, "interstitial advert unit on going home"},
        {"ads.units.banner", Kind::Text, "sixfold/banner/bottom-0622", 0, 0, "banner advert unit below the figures"},
        {"ads.loadSeconds", Kind::Number, 1.0, 0, kLongestAdvert, "seconds an advert of the local network takes to load"},
        {"ads.fillRate", Kind::Number, 1.0, 0, 1, "share of advert loads that find an advert"},
        {"ads.rewardedSeconds", Kind::Number, 5.0, 0, kLongestAdvert,
         "seconds a rewarded advert runs before it grants and can be closed"},
        {"ads.interstitialSeconds", Kind::Number, 3.0, 0, kLongestAdvert,
         "seconds an interstitial advert runs before it can be closed"},
        {"ads.bannerHeight", Kind::Integer, -1, -1, kLargestEdge,
         "banner height in pixels, at most a quarter of the screen's height; -1: the anchored adaptive height"},
        {"rewards.accountHost", Kind::Text, "", 0, 0,
         "HTTPS address of the reward service's account lookup and point updates; empty: each fails with a warning"},
        {"rewards.loginHost", Kind::Text, "", 0, 0,
         "HTTPS address of the reward service's daily login; empty: it fails with a warning"},
        {"rewards.linkHost", Kind::Text, "", 0, 0, "address of the reward service's account link page"},
        {"rewards.caFile", Kind::Text, "", 0, 0,
         "a PEM file of certificates trusted besides the system's (a local stand-in's); empty: none"},
        {"rewards.csn", Kind::Serial, "7001", 0, 0, "the reward service's serial number of this company"},
        {"rewards.gsn", Kind::Serial, "7104", 0, 0, "the reward service's serial number of this game"},
        {"rewards.authKey", Kind::Text, "3FADBD195D59F4A435423F580235EBFB", 0, 0,
         "the key shared with the reward service (16, 24 or 32 characters); a secret, never logged", true},
        {"rewards.connectTimeoutSeconds", Kind::Number, 5.0, kShortestWait, kLongestWait,
         "seconds an exchange with the reward service may take to connect"},
        {"rewards.timeoutSeconds", Kind::Number, 10.0, kShortestWait, kLongestWait,
         "seconds an exchange with the reward service may take in all"},
        {"rewards.companionCommand", Kind::Text, "quillpoint", 0, 0,
         "the companion program started from the reward panel, looked up on PATH"},
        {"rewards.companionStorePage", Kind::Text, "https://quillpoint.example/app", 0, 0,
         "the companion program's store page, opened when the program is not installed"},
    };
    return entries;
}

// Scans in table order and returns the first match, either an equal key or a ".*" row whose group
// holds the key directly. With "gameService.achievements.*", the key "gameService.achievements.10"
// matches, while "gameService.achievements." names no member and "gameService.achievements.10.x"
// lies one level too deep.
const SettingsTable::Entry* SettingsTable::Find(std::string_view key) {
    for (const Entry& entry : Entries()) {
        if (entry.key == key) return &entry;
        if (!entry.key.ends_with(".*")) continue;
        // Cuts only the star and keeps the dot, so a key that merely begins with the group's name,
        // such as "gameService.achievementsOld", does not match.
        const std::string_view group = entry.key.substr(0, entry.key.size() - 1);
        if (key.size() > group.size() && key.starts_with(group) && key.find('.', group.size()) == std::string::npos)
            return &entry;
    }
    return nullptr;
}

// A group is a key that some row continues with a dot: "ads.units" is one through
// "ads.units.home", but "ads.un" is not, as an "i" follows it there. The size test comes first
// because it keeps the index key.size() inside the row's key. A full setting key is no group, and
// neither is the empty key, since no row starts with a dot.
bool SettingsTable::IsGroup(std::string_view key) {
    return std::any_of(Entries().begin(), Entries().end(), [key](const Entry& entry) {
        return entry.key.size() > key.size() && entry.key.starts_with(key) && entry.key[key.size()] == '.';
    });
}

std::string_view SettingsTable::KindName(Kind kind) {
    switch (kind) {
        case Kind::Text: return "text";
        case Kind::Integer: return "whole number";
        case Kind::Number: return "number";
        case Kind::Serial: return "serial (decimal text or whole number)";
    }
    // Reached only by a value outside the enumerators. Without a default case the compiler can
    // warn when a new kind has no name here.
    return "?";
}

// A Number accepts a whole number too, so 5 fits "ads.rewardedSeconds". An Integer is judged by
// JsonInt::From, the same conversion GetInt uses, so what passes here can also be read there. Null
// fits neither Text, Number nor Serial; CheckLayer then drops the member and the value of an
// earlier layer stays.
bool SettingsTable::Fits(const Entry& entry, const nlohmann::json& value) {
    switch (entry.kind) {
        case Kind::Text: return value.is_string();
        case Kind::Integer: return engine::JsonInt::From(value).has_value();
        case Kind::Number: return value.is_number();
        case Kind::Serial: return value.is_string() || value.is_number_integer();
    }
    return false;
}

// Each row becomes one line, for example "| `ads.fillRate` | number | 1.0 | 0 to 1 | ..." from
// KindName, Shipped and Range. Cells are inserted unescaped, so a key, default or meaning in the
// table must not contain a vertical bar or a line break.
std::string SettingsTable::Reference() {
    std::string text = "| key | kind | default | range | meaning |\n|---|---|---|---|---|\n";
    for (const Entry& entry : Entries())
        text += fmt::format("| `{}` | {} | {} | {} | {} |\n", entry.key, KindName(entry.kind), Shipped(entry),
                            Range(entry), entry.meaning);
    return text;
}

}  // namespace platform
