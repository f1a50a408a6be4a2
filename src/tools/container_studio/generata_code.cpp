#include "tools/container_studio/generata_code.h"

#include <cmath>

#include "tools/container_studio/container_studio_state.h"

namespace {

// A value as Dart prints the double that ceil() leaves: whole-number digits
// and ".0". The ceiling of a value in (-1, 0) is negative zero, which Dart
// writes with its sign.
QString dartCeiling(double value) {
    const double whole = std::ceil(value);
    if (std::isnan(whole)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(whole)) {
        return whole > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    if (whole == 0) {
        return std::signbit(whole) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    }
    return QString::number(whole, 'f', 1);
}

}  // namespace

QString generataCode(const ContainerStudioState& state) {
    // The blanks are part of the text: the snippet is indented for a build
    // method, and the values come in the order of the source, not the state.
    return QStringLiteral("        Container(\n          height: ") + dartCeiling(state.height()) +
           QStringLiteral(",\n          width: ") + dartCeiling(state.width()) +
           QStringLiteral(
               ",\n          decoration: BoxDecoration(\n            color: Colors.blue,\n"
               "            borderRadius: BorderRadius.circular(") +
           dartCeiling(state.borderRadius()) +
           QStringLiteral(
               "),\n            boxShadow: [\n              BoxShadow(\n"
               "                color: Colors.grey,\n                offset: Offset(") +
           dartCeiling(state.offsetX()) + QStringLiteral(", ") + dartCeiling(state.offsetY()) +
           QStringLiteral("),\n                blurRadius: ") + dartCeiling(state.blurRadius()) +
           QStringLiteral(",\n                spreadRadius: ") + dartCeiling(state.spreadRadius()) +
           QStringLiteral(",\n              )\n            ]\n          ),\n        ),\n      ");
}
