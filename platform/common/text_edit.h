#pragma once

#include <QString>
#include <algorithm>

namespace common {

// One change of a text: `removed` characters (UTF-16 code units) from `from`
// on were replaced by `added`. An editor reports its changes as these, so
// that whoever keeps a copy of its text can follow it without the whole text
// changing hands. Header-only; needs Qt Core from whoever includes it.
struct TextEdit {
    qsizetype from = 0;
    qsizetype removed = 0;
    QString added;

    // Makes the change in `text`. A range that runs past the end of `text`
    // is cut at its end: a copy that has lost step is still never read out
    // of bounds.
    void applyTo(QString& text) const {
        const qsizetype at = std::clamp<qsizetype>(from, 0, text.size());
        text.replace(at, std::clamp<qsizetype>(removed, 0, text.size() - at), added);
    }

    bool operator==(const TextEdit&) const = default;
};

}  // namespace common
