#pragma once

// The five tools, in the navigation rail's order. A tool's value is its tool
// index, the number optionIndexProvider holds once the tool has been chosen.
enum class Tool {
    apiPlayground = 0,
    dataClassGenerator = 1,
    containerStudio = 2,
    settings = 3,
    about = 4,
};
