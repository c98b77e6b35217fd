// The JSON forms of the overlay's part of the settings: the lenient reader of
// the "overlay" value of settings.json, the writer (pretty in the file,
// compact in command answers, through the caller's writer), the strict readers
// of a point and a panel size that the lenient reader and the commands use,
// and the log form. Pure
// functions, safe from any thread; the lenient reader logs its warnings.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "json/json.hpp"
#include "overlay/positions/overlay_settings.hpp"

namespace overlay::positions {

// Reads the overlay's settings from an already parsed value. Never fails: a
// value that is not an object gives the field defaults (HUD off) with a
// warning; an entry that does not read (a wrong type, an unknown site, a key
// that is not a number from 0 to 255, a point without "y") is left out on its
// own with a warning, and the rest is kept. What is read is then `checked`.
OverlaySettings lenient(const json::Value& value);

// The same from JSON text; only a syntax fault of the text is an error.
std::expected<OverlaySettings, json::Error> lenient(std::string_view text);

// The panel size of a "panelSize" value: "xs", "s", "m", "l", "xl", and
// "xxl" as xl; anything else is m, silently.
PanelSize lenient_panel_size(const json::Value& value);

// The panel size's JSON text: "xs", "s", "m", "l" or "xl".
std::string_view panel_size_name(PanelSize size);

// Strict readers: a point needs both "x" and "y" as numbers; a panel size is
// one of the five names or "xxl".
std::expected<Fraction, json::Error> read_fraction(const json::Value& value);
std::expected<PanelSize, json::Error> read_panel_size(const json::Value& value);

// Writes a point as {"x": number, "y": number}.
void write_fraction(json::Writer& writer, Fraction at);

// Writes the eight members in their order; table sizes and seats as decimal
// keys in ascending numeric order.
void write_overlay_settings(json::Writer& writer, const OverlaySettings& settings);

// The record as the "OverlaySettings" record of the log, every field in full.
std::string log_form(const OverlaySettings& settings);

}  // namespace overlay::positions
