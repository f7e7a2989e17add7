/*
 * Builds a drawing as a list of finished SVG element strings and joins them into one document at
 * the end. Each drawing call formats its coordinates through Number and its strings through
 * Escape, then appends one entry to items_. Str wraps these entries in call order, so a later
 * shape paints over an earlier one. It leaves the list untouched, so more shapes can be added and
 * Str called again.
 */
#include "SvgDocument.h"

#include "Utf8.h"

#include <cmath>
#include <cstdio>

namespace Orvo::Fluvio::Host {

namespace {

// Excludes the control characters other than tab, line feed and carriage return, the surrogate
// range, and U+FFFE and U+FFFF. One such character would make an XML parser reject the whole
// document.
bool AllowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

SvgDocument::SvgDocument(double width, double height) : width_(width), height_(height) {}

std::string SvgDocument::Number(double value) {
    // NaN and infinity would print as words that SVG cannot read as a number, so they are drawn at
    // 0.
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[32];
    // Two decimals apply to widths and opacities as well as coordinates: 0.304 becomes 0.30, and a
    // stroke width of 0.004 becomes 0.00.
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// The points (0, 0) and (1.5, 2) give "0.00,0.00 1.50,2.00"; the text is empty only before the
// first pair, which therefore gets no leading space.
std::string SvgDocument::Points(const std::vector<Point>& points) {
    std::string text;
    for (const auto& [x, y] : points)
        text += (text.empty() ? "" : " ") + Number(x) + "," + Number(y);
    return text;
}

std::string SvgDocument::Escape(const std::string& utf8) {
    std::wstring out;
    // Decoding first lets the checks below see whole characters instead of single bytes; malformed
    // bytes arrive here already as U+FFFD.
    for (const wchar_t wc : Utf8::Decode(utf8)) {
        switch (wc) {
        case L'&':
            out += L"&amp;";
            break;
        case L'<':
            out += L"&lt;";
            break;
        case L'>':
            out += L"&gt;";
            break;
        case L'"':
            out += L"&quot;";
            break;
        case L'\'':
            out += L"&apos;";
            break;
        default:
            out += AllowedInXml(static_cast<char32_t>(wc)) ? wc : static_cast<wchar_t>(0xFFFD);
        }
    }
    return Utf8::Encode(out);
}

void SvgDocument::Rect(double x, double y, double w, double h, const std::string& fill,
                       const std::string& stroke) {
    items_.push_back("<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(w) +
                     "\" height=\"" + Number(h) + "\" fill=\"" + Escape(fill) + "\" stroke=\"" +
                     Escape(stroke) + "\"/>");
}

void SvgDocument::Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width,
                       const std::string& dash) {
    // An empty dash leaves the attribute out, which draws a solid line.
    items_.push_back("<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
                     "\" y2=\"" + Number(y2) + "\" stroke=\"" + Escape(stroke) + "\" stroke-width=\"" +
                     Number(width) + "\"" +
                     (dash.empty() ? "" : " stroke-dasharray=\"" + Escape(dash) + "\"") + "/>");
}

void SvgDocument::Polyline(const std::vector<Point>& points, const std::string& stroke, double width,
                           const std::string& dash) {
    if (points.empty())
        return;
    // SVG fills a polyline with black unless told otherwise, hence the explicit fill of none.
    items_.push_back("<polyline points=\"" + Points(points) + "\" fill=\"none\" stroke=\"" + Escape(stroke) +
                     "\" stroke-width=\"" + Number(width) + "\" stroke-linejoin=\"round\"" +
                     (dash.empty() ? "" : " stroke-dasharray=\"" + Escape(dash) + "\"") + "/>");
}

// SVG joins the last point to the first by itself, so callers need not repeat the start point. An
// empty list adds no element.
void SvgDocument::Polygon(const std::vector<Point>& points, const std::string& fill, double opacity) {
    if (points.empty())
        return;
    items_.push_back("<polygon points=\"" + Points(points) + "\" fill=\"" + Escape(fill) +
                     "\" fill-opacity=\"" + Number(opacity) + "\" stroke=\"none\"/>");
}

void SvgDocument::Text(double x, double y, const std::string& text, double size, const std::string& anchor,
                       double rotate, const std::string& fill) {
    std::string item = "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" + Number(size) +
                       "\" text-anchor=\"" + Escape(anchor) + "\" fill=\"" + Escape(fill) + "\"";
    // The rotation centre is the text position itself, so the anchor stays in place while the text
    // turns; positive angles turn clockwise because y points down.
    if (rotate != 0.0)
        item += " transform=\"rotate(" + Number(rotate) + " " + Number(x) + " " + Number(y) + ")\"";
    items_.push_back(item + ">" + Escape(text) + "</text>");
}

std::string SvgDocument::Str() const {
    // The viewBox repeats the size, so one drawing unit is one pixel at the natural size and the
    // origin lies at the top left.
    std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      Number(width_) + "\" height=\"" + Number(height_) + "\" viewBox=\"0 0 " +
                      Number(width_) + " " + Number(height_) + "\" font-family=\"sans-serif\">\n";
    // The white background comes before the collected items, otherwise it would cover them.
    doc += "<rect x=\"0\" y=\"0\" width=\"" + Number(width_) + "\" height=\"" + Number(height_) +
           "\" fill=\"white\"/>\n";
    for (const auto& item : items_)
        doc += item + "\n";
    return doc + "</svg>\n";
}

} // namespace Orvo::Fluvio::Host
