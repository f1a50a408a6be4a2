#pragma once

#include <QTextCharFormat>
#include <array>
#include <optional>

#include "codeview/code_style.h"
#include "codeview/token.h"

namespace codeview {

// The character format of each token class under a code style; none for a
// class the style leaves in the default colour.
using TokenFormats = std::array<std::optional<QTextCharFormat>, kTokenClassCount>;

TokenFormats tokenFormats(const CodeStyle& style);

}  // namespace codeview
