#pragma once

#include <cstdint>
#include <optional>

// The environment chosen in the playground, kept between runs in the
// preference store beside the dark-mode flag (QSettings under organisation
// and application "Quorvane", key PLAYGROUND_ENVIRONMENT: the environment's
// id; absent when none is chosen).
class ActiveEnvironmentSetting {
  public:
    std::optional<std::int64_t> load() const;
    void save(std::optional<std::int64_t> id) const;
};
