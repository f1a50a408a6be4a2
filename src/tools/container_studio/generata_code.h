#pragma once

#include <QString>

class ContainerStudioState;

// The Flutter source of the studio's box: a Container with its height, width
// and a BoxDecoration of colour, rounded corners and one shadow. Each value is
// written as its ceiling with one decimal ("58.0", "-12.0", "-0.0"), so the
// text may differ from the preview by less than a pixel. The text starts with
// eight blanks and ends with a line break and six blanks, as it is pasted
// into a build method. No side effects.
QString generataCode(const ContainerStudioState& state);
