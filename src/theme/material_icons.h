#pragma once

#include <QFont>
#include <QString>

// Code points of the Material Icons font used by the screens, and the font
// that draws them. A glyph is drawn as the one-character text glyph(code).
namespace MaterialIcons {

inline constexpr char16_t add = 0xe145;
inline constexpr char16_t api = 0xf1b7;
inline constexpr char16_t arrowDropDown = 0xe5c5;
inline constexpr char16_t check = 0xe5ca;
inline constexpr char16_t checkBox = 0xe834;
inline constexpr char16_t checkBoxOutlineBlank = 0xe835;
inline constexpr char16_t chevronRight = 0xe5cc;
inline constexpr char16_t close = 0xe5cd;
inline constexpr char16_t contentCopy = 0xe14d;
inline constexpr char16_t dataObject = 0xead3;
inline constexpr char16_t delete_ = 0xe872;
inline constexpr char16_t edit = 0xe3c9;
inline constexpr char16_t expandMore = 0xe5cf;
inline constexpr char16_t homeRepairService = 0xf100;
inline constexpr char16_t infoOutline = 0xe88f;
inline constexpr char16_t settings = 0xe8b8;
inline constexpr char16_t tune = 0xe429;
inline constexpr char16_t visibility = 0xe8f4;
inline constexpr char16_t visibilityOff = 0xe8f5;

inline QString glyph(char16_t code) {
    return QString(QChar(code));
}

// The icon font at the given size in logical pixels.
QFont font(int pixelSize);

}  // namespace MaterialIcons
