#pragma once

#include <QRgb>

// The Material colours the screens use, as 0xAARRGGBB.
namespace AppColors {

inline constexpr QRgb blue = 0xFF2196F3;  // Material blue 500, the one blue of the app
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;

inline constexpr QRgb grey50 = 0xFFFAFAFA;
inline constexpr QRgb grey100 = 0xFFF5F5F5;
inline constexpr QRgb grey200 = 0xFFEEEEEE;
inline constexpr QRgb grey300 = 0xFFE0E0E0;
inline constexpr QRgb grey350 = 0xFFD6D6D6;
inline constexpr QRgb grey400 = 0xFFBDBDBD;
inline constexpr QRgb grey500 = 0xFF9E9E9E;
inline constexpr QRgb grey600 = 0xFF757575;
inline constexpr QRgb grey700 = 0xFF616161;
inline constexpr QRgb grey800 = 0xFF424242;
inline constexpr QRgb grey850 = 0xFF303030;
inline constexpr QRgb grey900 = 0xFF212121;

inline constexpr QRgb green500 = 0xFF4CAF50;
inline constexpr QRgb amber500 = 0xFFFFC107;
inline constexpr QRgb red500 = 0xFFF44336;

// Lighter and darker shades, for text that must stay readable on the dark
// page (grey 900) and on the light one (white).
inline constexpr QRgb green300 = 0xFF81C784;
inline constexpr QRgb green800 = 0xFF2E7D32;
inline constexpr QRgb red300 = 0xFFE57373;
inline constexpr QRgb red700 = 0xFFD32F2F;

// Grey 500 at alpha 100: the marked rail entry and the unselected request tab.
inline constexpr QRgb selectionGrey = 0x649E9E9E;

}  // namespace AppColors
