#pragma once

namespace vostrimel {

/// Lets the program end on Wayland once its window is gone; elsewhere it
/// does nothing. Qt's thread that reads the Wayland connection is told by
/// the main thread when to read; if the program ends before that thread has
/// run (a busy machine), it leaves without reading, and Qt's second reading
/// thread, which libwayland makes wait for every reader, waits for ever, and
/// the program with it. A round trip to the compositor ends only once every
/// reader has read: after it, neither thread is left holding a read. To be
/// called after the event loop and the window, right before QApplication ends.
void FinishWaylandReads();

} // namespace vostrimel
