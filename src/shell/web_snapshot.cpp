#include "shell/web_snapshot.hpp"

#include <cairo.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstring>
#include <memory>

namespace shell {

namespace {

using Cropped = std::function<void(cairo_surface_t* picture)>;

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// The area of `page` (the snapshot of the view's visible part, `view_width`
// CSS pixels wide) as a picture of its own, scaled down to `widest` CSS
// pixels; null when the area holds no pixel.
Surface crop(cairo_surface_t* page, int view_width, runtime::PageArea area, std::optional<double> widest) {
    const int page_width = cairo_image_surface_get_width(page);
    if (page_width <= 0 || view_width <= 0 || area.width <= 0 || area.height <= 0)
        return nullptr;
    // Device pixels per CSS pixel; measured, so that a scaled display
    // gives its sharper picture.
    const double density = static_cast<double>(page_width) / view_width;
    const double shrink = widest && area.width > *widest ? *widest / area.width : 1.0;
    const int width = static_cast<int>(std::lround(area.width * density * shrink));
    const int height = static_cast<int>(std::lround(area.height * density * shrink));
    if (width <= 0 || height <= 0)
        return nullptr;
    Surface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_set_device_scale(page, 1, 1);
    cairo_t* cr = cairo_create(picture.get());
    cairo_scale(cr, shrink, shrink);
    cairo_set_source_surface(cr, page, -area.x * density, -area.y * density);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.get());
    return picture;
}

struct Request {
    runtime::PageArea area;
    std::optional<double> widest;
    int view_width = 0;
    Cropped done;
};

void on_snapshot(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Request> request(static_cast<Request*>(data));
    GError* error = nullptr;
    cairo_surface_t* page = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (error != nullptr)
        g_error_free(error);
    if (page == nullptr || cairo_surface_get_type(page) != CAIRO_SURFACE_TYPE_IMAGE) {
        if (page != nullptr)
            cairo_surface_destroy(page);
        request->done(nullptr);
        return;
    }
    Surface owned(page);
    Surface picture = crop(page, request->view_width, request->area, request->widest);
    request->done(picture.get());
}

void take(WebKitWebView* view, runtime::PageArea area, std::optional<double> widest, Cropped done) {
    auto* request = new Request{area, widest, gtk_widget_get_allocated_width(GTK_WIDGET(view)), std::move(done)};
    webkit_web_view_get_snapshot(view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                 on_snapshot, request);
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void photograph(WebKitWebView* view, runtime::PageArea area, std::optional<double> widest,
                runtime::PhotoAnswer answer) {
    take(view, area, widest, [answer = std::move(answer)](cairo_surface_t* picture) {
        if (picture == nullptr) {
            answer(std::nullopt);
            return;
        }
        runtime::Photo photo;
        photo.width = static_cast<std::size_t>(cairo_image_surface_get_width(picture));
        photo.height = static_cast<std::size_t>(cairo_image_surface_get_height(picture));
        photo.stride = static_cast<std::size_t>(cairo_image_surface_get_stride(picture));
        const unsigned char* data = cairo_image_surface_get_data(picture);
        photo.pixels.assign(data, data + photo.stride * photo.height);
        answer(std::move(photo));
    });
}

void photograph_png(WebKitWebView* view, runtime::PageArea area, runtime::PngAnswer answer) {
    take(view, area, std::nullopt, [answer = std::move(answer)](cairo_surface_t* picture) {
        std::vector<std::uint8_t> png;
        if (picture == nullptr || cairo_surface_write_to_png_stream(picture, append_bytes, &png) != CAIRO_STATUS_SUCCESS ||
            png.empty()) {
            answer(std::nullopt);
            return;
        }
        answer(std::move(png));
    });
}

bool copy_png_to_clipboard(const std::vector<std::uint8_t>& png) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (loader == nullptr)
        return false;
    const bool written = gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr);
    const bool read = gdk_pixbuf_loader_close(loader, nullptr) && written;
    GdkPixbuf* pixbuf = read ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf != nullptr)
        gtk_clipboard_set_image(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), pixbuf);
    g_object_unref(loader);
    return pixbuf != nullptr;
}

}  // namespace shell
