#pragma once

#include <QString>

// The style sheet of the editor's compact outlined choices (the environment
// beside Send, the auth's kind and key place): grey outline, blue when
// focused, a popup in the theme's surface colour.
QString choiceStyle(bool dark);
