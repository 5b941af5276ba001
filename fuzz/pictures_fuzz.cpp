// Any bytes handed to the window's picture decoders: a null image or one of
// the size the data claims, and never a crash, a hang or a wild read.
#include "window/pictures.hpp"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QImage gif = vostrimel::DecodeGif(bytes);
    const QImage png = vostrimel::DecodeRgbPng(bytes);
    if ((!gif.isNull() && (gif.width() > 4096 || gif.height() > 4096)) ||
        (!png.isNull() && (png.width() > 4096 || png.height() > 4096))) {
        std::abort();
    }
    return 0;
}
