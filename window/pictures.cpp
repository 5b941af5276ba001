#include "window/pictures.hpp"

#include <QByteArray>
#include <QtEndian>
#include <array>
#include <cstdlib>
#include <optional>
#include <vector>
#include <zlib.h>

namespace vostrimel {
namespace {

// Reads bytes front to back; every read past the end fails instead.
class Reader {
public:
    explicit Reader(QByteArrayView data) : data(data) {}

    std::optional<quint8> Byte() {
        if (at >= data.size()) {
            return std::nullopt;
        }
        return static_cast<quint8>(data[at++]);
    }

    std::optional<quint16> Little16() {
        const auto low = Byte();
        const auto high = Byte();
        if (!low || !high) {
            return std::nullopt;
        }
        return static_cast<quint16>(*low | *high << 8);
    }

    std::optional<QByteArrayView> Take(qsizetype count) {
        if (count < 0 || data.size() - at < count) {
            return std::nullopt;
        }
        const QByteArrayView taken = data.sliced(at, count);
        at += count;
        return taken;
    }

    // The data sub-blocks of a GIF, joined; nullopt if they run past the end.
    std::optional<QByteArray> SubBlocks() {
        QByteArray joined;
        while (true) {
            const auto size = Byte();
            if (!size) {
                return std::nullopt;
            }
            if (*size == 0) {
                return joined;
            }
            const auto block = Take(*size);
            if (!block) {
                return std::nullopt;
            }
            joined.append(*block);
        }
    }

private:
    QByteArrayView data;
    qsizetype at = 0;
};

// GIF's variable-length LZW: codes of 3 to 12 bits, least significant first.
std::optional<std::vector<quint8>> Unlzw(const QByteArray& codes, int minimumCodeSize,
                                         std::size_t pixels) {
    if (minimumCodeSize < 2 || minimumCodeSize > 11) {
        return std::nullopt;
    }
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    std::array<quint16, 4096> prefix{};
    std::array<quint8, 4096> suffix{};
    std::array<quint8, 4096> firstOf{};
    for (int i = 0; i < clear; ++i) {
        suffix[i] = static_cast<quint8>(i);
        firstOf[i] = static_cast<quint8>(i);
    }
    std::vector<quint8> out;
    out.reserve(pixels);
    std::vector<quint8> stack;
    int width = minimumCodeSize + 1;
    int next = end + 1;
    int previous = -1;
    quint32 bits = 0;
    int bitCount = 0;
    for (const char byte : codes) {
        bits |= static_cast<quint32>(static_cast<quint8>(byte)) << bitCount;
        bitCount += 8;
        while (bitCount >= width) {
            const int code = static_cast<int>(bits & ((1u << width) - 1));
            bits >>= width;
            bitCount -= width;
            if (code == clear) {
                width = minimumCodeSize + 1;
                next = end + 1;
                previous = -1;
                continue;
            }
            if (code == end || out.size() >= pixels) {
                return out;
            }
            if (code > next || (code == next && previous < 0)) {
                return std::nullopt;
            }
            // A code not yet in the table is the previous string and its first byte.
            int walk = code == next ? previous : code;
            stack.clear();
            if (code == next) {
                stack.push_back(firstOf[previous]);
            }
            while (walk >= clear) {
                stack.push_back(suffix[walk]);
                walk = prefix[walk];
            }
            stack.push_back(static_cast<quint8>(walk));
            for (auto it = stack.rbegin(); it != stack.rend() && out.size() < pixels; ++it) {
                out.push_back(*it);
            }
            if (previous >= 0 && next < 4096) {
                prefix[next] = static_cast<quint16>(previous);
                suffix[next] = stack.back();
                firstOf[next] = firstOf[previous];
                ++next;
                if (next == (1 << width) && width < 12) {
                    ++width;
                }
            }
            previous = code;
        }
    }
    return out;
}

// Exactly `size` bytes from zlib data, or nothing: data that would unpack to
// more is refused before it can take the memory.
std::optional<QByteArray> Inflate(const QByteArray& compressed, qsizetype size) {
    QByteArray out(size + 1, Qt::Uninitialized);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return std::nullopt;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&stream, Z_FINISH);
    const auto produced = static_cast<qsizetype>(stream.total_out);
    inflateEnd(&stream);
    if (result != Z_STREAM_END || produced != size) {
        return std::nullopt;
    }
    out.truncate(size);
    return out;
}

int Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return left;
    }
    return toUp <= toUpLeft ? up : upLeft;
}

} // namespace

QImage DecodeGif(QByteArrayView data) {
    Reader in(data);
    const auto signature = in.Take(6);
    if (!signature || (*signature != "GIF87a" && *signature != "GIF89a")) {
        return {};
    }
    const auto screenWidth = in.Little16();
    const auto screenHeight = in.Little16();
    const auto screenFlags = in.Byte();
    // Our pictures are small; a huge canvas is damage, not a picture.
    constexpr int Largest = 4096;
    if (!screenWidth || !screenHeight || !screenFlags || !in.Take(2) || *screenWidth == 0 ||
        *screenHeight == 0 || *screenWidth > Largest || *screenHeight > Largest) {
        return {};
    }
    std::optional<QByteArrayView> globalColours;
    if (*screenFlags & 0x80) {
        globalColours = in.Take(3 << ((*screenFlags & 7) + 1));
        if (!globalColours) {
            return {};
        }
    }
    int transparent = -1;
    while (const auto introducer = in.Byte()) {
        if (*introducer == 0x21) {
            const auto label = in.Byte();
            const auto body = in.SubBlocks();
            if (!label || !body) {
                return {};
            }
            if (*label == 0xF9 && body->size() >= 4 && (static_cast<quint8>((*body)[0]) & 1)) {
                transparent = static_cast<quint8>((*body)[3]);
            }
            continue;
        }
        if (*introducer != 0x2C) {
            return {};
        }
        const auto left = in.Little16();
        const auto top = in.Little16();
        const auto width = in.Little16();
        const auto height = in.Little16();
        const auto flags = in.Byte();
        if (!left || !top || !width || !height || !flags || *width > Largest || *height > Largest) {
            return {};
        }
        std::optional<QByteArrayView> colours = globalColours;
        if (*flags & 0x80) {
            colours = in.Take(3 << ((*flags & 7) + 1));
        }
        const auto minimumCodeSize = in.Byte();
        const auto codes = in.SubBlocks();
        if (!colours || !minimumCodeSize || !codes) {
            return {};
        }
        const std::size_t pixels = std::size_t{*width} * *height;
        const auto indices = Unlzw(*codes, *minimumCodeSize, pixels);
        if (!indices) {
            return {};
        }
        QImage image(*screenWidth, *screenHeight, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        const bool interlaced = (*flags & 0x40) != 0;
        // Interlaced rows come in four passes: every 8th from 0, every 8th
        // from 4, every 4th from 2, every 2nd from 1.
        std::vector<int> rows;
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int row = interlaced ? first : 0; row < *height; row += interlaced ? step : 1) {
                rows.push_back(row);
            }
            if (!interlaced) {
                break;
            }
        }
        const qsizetype colourCount = colours->size() / 3;
        for (std::size_t i = 0; i < indices->size(); ++i) {
            const int x = *left + static_cast<int>(i % *width);
            const int y = *top + rows[i / *width];
            const int index = (*indices)[i];
            if (x >= *screenWidth || y >= *screenHeight || index == transparent ||
                index >= colourCount) {
                continue;
            }
            const auto channel = [&](int c) {
                return static_cast<quint8>((*colours)[index * 3 + c]);
            };
            image.setPixel(x, y, qRgb(channel(0), channel(1), channel(2)));
        }
        return image;
    }
    return {};
}

QImage DecodeRgbPng(QByteArrayView data) {
    constexpr char Signature[] = "\x89PNG\r\n\x1a\n";
    if (!data.startsWith(QByteArrayView(Signature, 8))) {
        return {};
    }
    qsizetype at = 8;
    quint32 width = 0;
    quint32 height = 0;
    QByteArray compressed;
    while (data.size() - at >= 12) {
        const quint32 length = qFromBigEndian<quint32>(data.data() + at);
        const QByteArrayView kind = data.sliced(at + 4, 4);
        if (length > static_cast<quint64>(data.size() - at - 12)) {
            return {};
        }
        const QByteArrayView body = data.sliced(at + 8, length);
        at += 12 + static_cast<qsizetype>(length);
        if (kind == "IHDR") {
            // 8 bits, colour type 2 (RGB), standard compression and filters, no interlace.
            if (length != 13 || body.sliced(8, 5) != QByteArrayView("\x08\x02\x00\x00\x00", 5)) {
                return {};
            }
            width = qFromBigEndian<quint32>(body.data());
            height = qFromBigEndian<quint32>(body.data() + 4);
        } else if (kind == "IDAT") {
            compressed.append(body);
        } else if (kind == "IEND") {
            break;
        }
    }
    if (width == 0 || height == 0 || width > 4096 || height > 4096) {
        return {};
    }
    const qsizetype stride = static_cast<qsizetype>(width) * 3;
    const qsizetype expected = (stride + 1) * static_cast<qsizetype>(height);
    const std::optional<QByteArray> raw = Inflate(compressed, expected);
    if (!raw) {
        return {};
    }
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
    std::vector<quint8> previous(static_cast<std::size_t>(stride), 0);
    std::vector<quint8> row(static_cast<std::size_t>(stride));
    for (qsizetype y = 0; y < static_cast<qsizetype>(height); ++y) {
        const auto* line = reinterpret_cast<const quint8*>(raw->constData()) + y * (stride + 1);
        const quint8 filter = line[0];
        for (qsizetype x = 0; x < stride; ++x) {
            const int left = x >= 3 ? row[x - 3] : 0;
            const int up = previous[x];
            const int upLeft = x >= 3 ? previous[x - 3] : 0;
            int predicted = 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                predicted = left;
                break;
            case 2:
                predicted = up;
                break;
            case 3:
                predicted = (left + up) / 2;
                break;
            case 4:
                predicted = Paeth(left, up, upLeft);
                break;
            default:
                return {};
            }
            row[x] = static_cast<quint8>(line[x + 1] + predicted);
        }
        std::copy(row.begin(), row.end(), image.scanLine(static_cast<int>(y)));
        previous.swap(row);
    }
    return image;
}

} // namespace vostrimel
