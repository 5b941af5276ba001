#pragma once

namespace vostrimel {

/// Answers a call on the accessibility bus whose arguments are not those its
/// method is published with by an error of D-Bus's own (InvalidArgs), before
/// it reaches Qt's AT-SPI bridge. Call once, after the application is made
/// and after BoundAtSpiRangeExtents(); does nothing where AT-SPI is not the
/// platform's bridge.
void RefuseMalformedAtSpiCalls();

} // namespace vostrimel
