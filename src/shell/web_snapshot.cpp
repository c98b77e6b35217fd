#include "shell/web_snapshot.hpp"

#include <cairo.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace shell {

namespace {

using Cropped = std::function<void(cairo_surface_t* picture)>;

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A picture for `area`, `widest` CSS pixels wide at most, at `density`
// device pixels per CSS pixel, with `fill` drawing the view's pixels in CSS
// units onto the prepared context; null when the area holds no pixel.
template <typename Fill>
Surface picture_of(double density, runtime::PageArea area, std::optional<double> widest, Fill fill) {
    if (density <= 0 || area.width <= 0 || area.height <= 0)
        return nullptr;
    const double shrink = widest && area.width > *widest ? *widest / area.width : 1.0;
    const int width = static_cast<int>(std::lround(area.width * density * shrink));
    const int height = static_cast<int>(std::lround(area.height * density * shrink));
    if (width <= 0 || height <= 0)
        return nullptr;
    Surface picture(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_t* cr = cairo_create(picture.get());
    cairo_scale(cr, density * shrink, density * shrink);
    fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(picture.get());
    return picture;
}

// The area of `page` (the snapshot of the view's visible part, `view_width`
// CSS pixels wide) as a picture of its own, scaled down to `widest` CSS
// pixels; null when the area holds no pixel.
Surface crop(cairo_surface_t* page, int view_width, runtime::PageArea area, std::optional<double> widest) {
    const int page_width = cairo_image_surface_get_width(page);
    if (page_width <= 0 || view_width <= 0)
        return nullptr;
    // Device pixels per CSS pixel; measured, so that a scaled display
    // gives its sharper picture.
    const double density = static_cast<double>(page_width) / view_width;
    cairo_surface_set_device_scale(page, 1, 1);
    return picture_of(density, area, widest, [&](cairo_t* cr) {
        cairo_scale(cr, 1 / density, 1 / density);
        cairo_set_source_surface(cr, page, -area.x * density, -area.y * density);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    });
}

// The one colour of every pixel of `picture`, if it has one: 0 (nothing
// drawn) for a view with nothing to show yet.
std::optional<std::uint32_t> one_colour(cairo_surface_t* picture) {
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    if (width <= 0 || height <= 0)
        return 0;
    std::uint32_t first = 0;
    std::memcpy(&first, data, sizeof first);
    for (int row = 0; row < height; ++row) {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int column = 0; column < width; ++column)
            if (pixels[column] != first)
                return std::nullopt;
    }
    return first;
}

// The view's own drawing of `area`, from the frame it holds now: GTK draws
// the widget on this thread, without a round trip to the web process. Null
// when the view is not on screen.
Surface drawn(WebKitWebView* view, runtime::PageArea area, std::optional<double> widest) {
    GtkWidget* widget = GTK_WIDGET(view);
    if (!gtk_widget_is_drawable(widget))
        return nullptr;
    return picture_of(gtk_widget_get_scale_factor(widget), area, widest, [&](cairo_t* cr) {
        cairo_translate(cr, -area.x, -area.y);
        gtk_widget_draw(widget, cr);
    });
}

// The pixels of `area` as the window shows them on the screen, read back
// from the display server: right for a compositor's frames as long as no
// other window covers the view. Null when the view's window is not shown.
Surface on_screen(WebKitWebView* view, runtime::PageArea area, std::optional<double> widest) {
    GtkWidget* widget = GTK_WIDGET(view);
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!gtk_widget_is_drawable(widget) || window == nullptr || !gdk_window_is_viewable(window))
        return nullptr;
    GtkAllocation place;
    gtk_widget_get_allocation(widget, &place);
    // A widget without a window of its own sits at its allocation in its parent's.
    const double x = gtk_widget_get_has_window(widget) ? 0 : place.x;
    const double y = gtk_widget_get_has_window(widget) ? 0 : place.y;
    return picture_of(gtk_widget_get_scale_factor(widget), area, widest, [&](cairo_t* cr) {
        gdk_cairo_set_source_window(cr, window, -(x + area.x), -(y + area.y));
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    });
}

// Whether the engine draws the view on the processor (the policy of a
// machine without a graphics processor, or the engine's own switch), into
// pictures that GTK draws anywhere. Through the compositor, GTK's drawing
// of the view into a picture of ours gives the page's background colour
// and nothing of the page.
bool drawn_on_the_processor(WebKitWebView* view) {
    const char* switched_off = std::getenv("WEBKIT_DISABLE_COMPOSITING_MODE");
    if (switched_off != nullptr && *switched_off != '\0' && std::string_view(switched_off) != "0")
        return true;
    return webkit_settings_get_hardware_acceleration_policy(webkit_web_view_get_settings(view)) ==
           WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
}

// The frame the view shows now, at once: drawn by GTK when the engine draws
// on the processor, else read from the screen. Null when neither gives the
// page: not shown yet, or a compositor without a graphics processor, whose
// window stays blank (one colour) on the screen.
Surface shown_now(WebKitWebView* view, runtime::PageArea area, std::optional<double> widest) {
    if (drawn_on_the_processor(view)) {
        Surface picture = drawn(view, area, widest);
        return picture && one_colour(picture.get()) != 0u ? std::move(picture) : nullptr;
    }
    Surface picture = on_screen(view, area, widest);
    return picture && !one_colour(picture.get()) ? std::move(picture) : nullptr;
}

std::optional<runtime::Photo> photo_of(cairo_surface_t* picture) {
    if (picture == nullptr)
        return std::nullopt;
    runtime::Photo photo;
    photo.width = static_cast<std::size_t>(cairo_image_surface_get_width(picture));
    photo.height = static_cast<std::size_t>(cairo_image_surface_get_height(picture));
    photo.stride = static_cast<std::size_t>(cairo_image_surface_get_stride(picture));
    const unsigned char* data = cairo_image_surface_get_data(picture);
    photo.pixels.assign(data, data + photo.stride * photo.height);
    return photo;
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
    auto send = [answer = std::move(answer)](cairo_surface_t* picture) { answer(photo_of(picture)); };
    // The snapshot goes through the web process and redraws the page there,
    // a few a second at best; the view's drawing keeps up with a video.
    if (Surface picture = shown_now(view, area, widest)) {
        send(picture.get());
        return;
    }
    take(view, area, widest, std::move(send));
}

std::optional<runtime::Photo> photograph_screen(WebKitWebView* view, runtime::PageArea area,
                                                std::optional<double> widest) {
    Surface picture = on_screen(view, area, widest);
    return photo_of(picture.get());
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
