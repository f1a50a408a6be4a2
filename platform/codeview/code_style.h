#pragma once

#include <QColor>
#include <QRgb>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace codeview {

// How one token class is drawn: a colour, italic and/or bold.
struct TextStyle {
    std::optional<QRgb> color;
    bool italic = false;
    bool bold = false;  // weight 700

    bool operator==(const TextStyle&) const = default;
};

// A colour scheme for code views: the view's background and default text
// colour ("root"), and a text style per token class name. Classes without an
// entry are drawn in the default colour.
class CodeStyle {
  public:
    CodeStyle(QRgb foreground, QRgb background,
              std::map<std::string, TextStyle, std::less<>> entries);

    QColor foreground() const { return QColor::fromRgba(foreground_); }
    QColor background() const { return QColor::fromRgba(background_); }
    // The entry for a token class name ("keyword", "string", ...), or null.
    const TextStyle* find(std::string_view tokenClass) const;

    bool operator==(const CodeStyle&) const = default;

  private:
    QRgb foreground_;
    QRgb background_;
    std::map<std::string, TextStyle, std::less<>> entries_;
};

// Used by every code view when the dark-mode flag is off.
const CodeStyle& lightCodeStyle();
// Used in dark mode by the generator's views and the container snippet view.
const CodeStyle& darkCodeStyle();
// Used in dark mode by the API playground's body editor and response view.
const CodeStyle& playgroundDarkCodeStyle();

}  // namespace codeview
