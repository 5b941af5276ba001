#pragma once

namespace vostrimel {

/// Bounds by the text the range whose extents a screen reader asks for over
/// AT-SPI, for every text of the window. Call once, after the application
/// is made; does nothing where AT-SPI is not the platform's bridge.
void BoundAtSpiRangeExtents();

} // namespace vostrimel
