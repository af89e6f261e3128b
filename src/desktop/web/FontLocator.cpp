// The page's fonts: the desktop's fontconfig match, shipped in the page's data at /fonts.
#include "desktop/FontLocator.h"

#include "engine/Log.h"

namespace desktop {

FontLocator::Faces FontLocator::Locate() {
    Faces faces{"/fonts/NanumSquareRoundR.ttf", "/fonts/NanumSquareB.ttf"};
    std::error_code error;
    if (!std::filesystem::is_regular_file(faces.regular, error) || !std::filesystem::is_regular_file(faces.bold, error)) {
        engine::Log::Error("The page's fonts are missing from its data; texts are not drawn");
        return {};
    }
    return faces;
}

}  // namespace desktop
