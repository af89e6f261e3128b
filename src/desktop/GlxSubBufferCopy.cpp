/*
 * Binds to whichever GLX display and drawable are current when ForCurrentContext runs; Show then
 * issues its copies on that stored pair.
 */
#include "desktop/GlxSubBufferCopy.h"

#include <epoxy/glx.h>

namespace desktop {

std::unique_ptr<GlxSubBufferCopy> GlxSubBufferCopy::ForCurrentContext() {
    if (glXGetCurrentContext() == nullptr) return nullptr;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return nullptr;
    // The copy call exists only where the driver advertises this extension, and the private
    // constructor makes this test precede every Show.
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return nullptr;
    return std::unique_ptr<GlxSubBufferCopy>(new GlxSubBufferCopy(display, drawable));
}

void GlxSubBufferCopy::Show(const PixelRegion& region) const {
    glXCopySubBufferMESA(static_cast<Display*>(display), drawable, region.x, region.y, region.width, region.height);
}

}  // namespace desktop
