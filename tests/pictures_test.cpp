// Our picture decoders against Qt's own, on the program's pictures.
#include "window/pictures.hpp"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace vostrimel {
namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Every pixel equal, transparent ones only in being transparent.
void ExpectSamePixels(const QImage& ours, const QImage& qts) {
    ASSERT_EQ(ours.size(), qts.size());
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32);
    const QImage b = qts.convertToFormat(QImage::Format_ARGB32);
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const bool same = qAlpha(p) == 0 ? qAlpha(q) == 0 : p == q;
            different += same ? 0 : 1;
        }
    }
    EXPECT_EQ(different, 0);
}

TEST(Pictures, OurDecodersAgreeWithQtsOnTheProgramsPictures) {
    const QByteArray gif = Read(QStringLiteral(":/images/fighter.gif"));
    const QImage figure = DecodeGif(gif);
    ASSERT_FALSE(figure.isNull());
    EXPECT_EQ(figure.size(), QSize(46, 87));
    EXPECT_EQ(qAlpha(figure.pixel(0, 0)), 0) << "index 0 is transparent";
    ExpectSamePixels(figure, QImage::fromData(gif, "GIF"));

    const QByteArray png = Read(QStringLiteral(":/images/icon-64.png"));
    const QImage icon = DecodeRgbPng(png);
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.hasAlphaChannel());
    ExpectSamePixels(icon, QImage::fromData(png, "PNG"));
}

TEST(Pictures, EveryPngFilterIsUndone) {
    // Qt writes PNGs with adaptive filters; ours should read them all back.
    QImage gradient(37, 23, QImage::Format_RGB888);
    for (int y = 0; y < gradient.height(); ++y) {
        for (int x = 0; x < gradient.width(); ++x) {
            gradient.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(gradient.save(&buffer, "PNG"));
    ExpectSamePixels(DecodeRgbPng(png), gradient);
}

TEST(Pictures, DamagedOrForeignDataGivesANullImageAndNeverACrash) {
    const QByteArray gif = Read(QStringLiteral(":/images/fighter.gif"));
    const QByteArray png = Read(QStringLiteral(":/images/icon-64.png"));
    for (qsizetype length = 0; length < gif.size(); ++length) {
        const QImage image = DecodeGif(gif.first(length));
        EXPECT_TRUE(image.isNull() || image.size() == QSize(46, 87));
    }
    for (qsizetype length = 0; length < png.size() - 12; ++length) {
        EXPECT_TRUE(DecodeRgbPng(png.first(length)).isNull()) << length;
    }
    EXPECT_TRUE(DecodeGif(png).isNull());
    EXPECT_TRUE(DecodeRgbPng(gif).isNull());
    QByteArray scrambled = gif;
    for (qsizetype i = 800; i < scrambled.size(); i += 7) {
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5a);
    }
    const QImage image = DecodeGif(scrambled);
    EXPECT_TRUE(image.isNull() || image.size() == QSize(46, 87));
}

} // namespace
} // namespace vostrimel
