#pragma once

namespace vostrimel {

/// Gives screen readers the attack box's text as the eye sees it: without the
/// word joiners that keep its hyphen chains whole, with offsets that count
/// the characters shown. What they write into the box is cut as a paste is.
/// Installs itself once; the box calls it.
void InstallAttackBoxAccessibility();

} // namespace vostrimel
