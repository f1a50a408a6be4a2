#pragma once

#include <optional>

// The seven numbers that describe the studio's box, in logical pixels. A
// value: a change makes a new record through copyWith. No range is enforced
// here; the sliders keep each field inside its own range.
class ContainerStudioState {
  public:
    // The fields copyWith may replace; the ones left empty keep their value.
    // Used with designated initialisers, like named arguments:
    // state.copyWith({.height = 57.2}).
    struct Changes {
        std::optional<double> height = std::nullopt;
        std::optional<double> width = std::nullopt;
        std::optional<double> borderRadius = std::nullopt;
        std::optional<double> blurRadius = std::nullopt;
        std::optional<double> spreadRadius = std::nullopt;
        std::optional<double> offsetX = std::nullopt;
        std::optional<double> offsetY = std::nullopt;
    };

    // The box the studio starts with: 200 wide, 100 high, corners of radius
    // 20, a shadow that does not show.
    ContainerStudioState() = default;
    ContainerStudioState(double height, double width, double borderRadius, double blurRadius,
                         double spreadRadius, double offsetX, double offsetY);

    double height() const { return height_; }
    double width() const { return width_; }
    double borderRadius() const { return borderRadius_; }
    double blurRadius() const { return blurRadius_; }
    double spreadRadius() const { return spreadRadius_; }
    double offsetX() const { return offsetX_; }
    double offsetY() const { return offsetY_; }

    ContainerStudioState copyWith(const Changes& changes) const;
    ContainerStudioState copyWith() const { return *this; }

  private:
    double height_ = 100;
    double width_ = 200;
    double borderRadius_ = 20;
    double blurRadius_ = 0;
    double spreadRadius_ = 0;
    double offsetX_ = 0;
    double offsetY_ = 0;
};
