#pragma once

// Decoders for the window's own two pictures. They spare the start-up Qt's
// image-format plugins (their lookup, and loading the GIF plugin), and so a
// deployed program needs none of those plugins.

#include <QByteArrayView>
#include <QImage>

namespace vostrimel {

/// The first image of a GIF (87a or 89a), with its transparent colour as
/// transparent pixels; a null image for data that is not such a GIF.
QImage DecodeGif(QByteArrayView data);

/// A non-interlaced 8-bit RGB PNG (24 bits a pixel, as our icon is); a null
/// image for anything else.
QImage DecodeRgbPng(QByteArrayView data);

} // namespace vostrimel
