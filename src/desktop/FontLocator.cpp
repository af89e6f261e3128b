/*
 * Asks fontconfig for a regular and a bold font file and returns their paths. Locate loads its own
 * configuration, tries a chain of families for each face through Match, and lets one face stand in
 * for the other when only one turned up. Match reduces fontconfig's closest answer to a strict hit
 * or miss, which is what lets the chain move on to the next family.
 */
#include "desktop/FontLocator.h"

#include "engine/Log.h"

#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <optional>
#include <string>

namespace desktop {
namespace {

constexpr const char* kFamily = "NanumSquareRound";
constexpr const char* kBoldFamily = "NanumSquare";
constexpr const char* kFallbackFamily = "DejaVu Sans";

// The file fontconfig matches for `family` (bold or not), or nothing when its best match is another
// family or, for bold, a lighter face: FcFontMatch always answers with something.
std::optional<std::filesystem::path> Match(FcConfig* config, const char* family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (bold) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
    // Both substitutions must run before FcFontMatch: they apply the configuration's rules and
    // fill in the properties left unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;

    bool familyMatches = false;
    FcChar8* value = nullptr;
    // A font can list several family names, so each is compared, ignoring case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(value), family) == 0) familyMatches = true;
    // Keeps this value when the match reports no weight, so a bold request is then refused.
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    std::optional<std::filesystem::path> file;
    if (familyMatches && (!bold || weight >= FC_WEIGHT_BOLD) &&
        FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
        file = std::filesystem::path(reinterpret_cast<const char*>(value));
    // The strings belong to the pattern, so the path has to be copied out before this.
    FcPatternDestroy(match);
    return file;
}

}  // namespace

FontLocator::Faces FontLocator::Locate() {
    Faces faces;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        engine::Log::Error("Fontconfig could not load its configuration; texts are not drawn");
        return faces;
    }

    auto regular = Match(config, kFamily, false);
    auto bold = Match(config, kFamily, true);
    if (!bold) bold = Match(config, kBoldFamily, true);
    std::string missing;
    // Noted before the fallbacks overwrite the empty results; when both faces are missing, only
    // the regular family is named.
    if (!regular) missing = kFamily;
    else if (!bold) missing = std::string(kFamily) + " Bold (nor " + kBoldFamily + " Bold)";
    if (!regular) regular = Match(config, kFallbackFamily, false);
    if (!bold) bold = Match(config, kFallbackFamily, true);
    // After these two lines both faces are set or both are empty, so testing the regular one below
    // covers both dereferences.
    if (!bold) bold = regular;
    if (!regular) regular = bold;
    FcConfigDestroy(config);

    if (!regular) {
        engine::Log::Error("Neither {} nor {} was found (install fonts-nanum or fonts-dejavu-core); texts are not drawn",
                           kFamily, kFallbackFamily);
        return faces;
    }
    if (!missing.empty())
        engine::Log::Warning("Font {} not found (install fonts-nanum); using {}", missing, kFallbackFamily);
    faces.regular = *regular;
    faces.bold = *bold;
    engine::Log::Info("Fonts: {} and {}", faces.regular.string(), faces.bold.string());
    return faces;
}

}  // namespace desktop
