#pragma once
// A small builder of well-formed SVG documents.

#include <string>
#include <utility>
#include <vector>

namespace Orvo::Fluvio::Host {

/// Collects SVG elements and writes a standalone document; every text and attribute value is escaped.
class SvgDocument {
public:
    using Point = std::pair<double, double>;

    SvgDocument(double width, double height);

    void Rect(double x, double y, double w, double h, const std::string& fill, const std::string& stroke);
    void Line(double x1, double y1, double x2, double y2, const std::string& stroke, double width,
              const std::string& dash = "");
    void Polyline(const std::vector<Point>& points, const std::string& stroke, double width,
                  const std::string& dash = "");
    /// A closed, filled shape.
    void Polygon(const std::vector<Point>& points, const std::string& fill, double opacity);
    /// Text (UTF-8) at x, y; anchor "start", "middle" or "end"; rotate in degrees about the anchor point.
    void Text(double x, double y, const std::string& text, double size, const std::string& anchor = "start",
              double rotate = 0.0, const std::string& fill = "#222");
    /// The complete document.
    std::string Str() const;

    /// Text safe inside XML content and attribute values: markup characters escaped, characters that XML
    /// does not allow replaced by U+FFFD.
    static std::string Escape(const std::string& utf8);

private:
    static std::string Number(double value);
    static std::string Points(const std::vector<Point>& points);

    double width_;
    double height_;
    std::vector<std::string> items_;
};

} // namespace Orvo::Fluvio::Host
