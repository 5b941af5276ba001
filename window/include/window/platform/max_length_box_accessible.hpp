#pragma once

namespace vostrimel {

/// Gives screen readers the maximum-length box's text through an interface
/// of its own, whose text calls answer at once for any offset and boundary.
/// What they write into the box is cut as a paste is. Installs itself once;
/// the box calls it.
void InstallMaxLengthBoxAccessibility();

} // namespace vostrimel
