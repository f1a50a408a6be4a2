/*
 * Builds a ContainerStudioState from seven numbers, and makes changed copies that keep every field
 * not named in the changes.
 */
#include "tools/container_studio/container_studio_state.h"

ContainerStudioState::ContainerStudioState(double height, double width, double borderRadius,
                                           double blurRadius, double spreadRadius, double offsetX,
                                           double offsetY)
    : height_(height),
      width_(width),
      borderRadius_(borderRadius),
      blurRadius_(blurRadius),
      spreadRadius_(spreadRadius),
      offsetX_(offsetX),
      offsetY_(offsetY) {}

ContainerStudioState ContainerStudioState::copyWith(const Changes& changes) const {
    // Arguments follow the constructor's order, height before width. For example, the default box
    // with copyWith({.height = 57.2}) comes out 57.2 high and still 200 wide.
    return ContainerStudioState(
        changes.height.value_or(height_), changes.width.value_or(width_),
        changes.borderRadius.value_or(borderRadius_), changes.blurRadius.value_or(blurRadius_),
        changes.spreadRadius.value_or(spreadRadius_), changes.offsetX.value_or(offsetX_),
        changes.offsetY.value_or(offsetY_));
}
