#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The sources' root: this test's QML folder is tests/ui.
QDir SourceRoot()
{
    return QDir(QDir::cleanPath(qEnvironmentVariable("FC_TEST_QML_DIR") + QStringLiteral("/../..")));
}

// Every PNG in an `images` folder of the sources, which is what the modules ship.
QStringList ShippedImages()
{
    const QDir root = SourceRoot();
    QStringList paths;
    QDirIterator it(root.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = root.relativeFilePath(it.next());
        const QStringList parts = path.split(QLatin1Char('/'));
        if (parts.size() < 2 || parts[parts.size() - 2] != QLatin1String("images"))
            continue;
        if (parts.first() == QLatin1String("build") || parts.first().startsWith(QLatin1Char('.')))
            continue;
        paths.append(path);
    }
    paths.sort();
    return paths;
}

TEST(ShippedImages, EveryImageHasVisiblePixels)
{
    const QStringList images = ShippedImages();
    // The summary's only way to the account page is its toolbar image.
    ASSERT_TRUE(images.contains(QStringLiteral("features/summary/images/toolbar-account.png")));
    ASSERT_TRUE(images.contains(QStringLiteral("features/summary/images/toolbar-account@2x.png")));
    for (const QString& path : images) {
        SCOPED_TRACE(path.toStdString());
        const QImage image = QImage(SourceRoot().filePath(path)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        qsizetype visible = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                visible += qAlpha(line[x]) >= 128 ? 1 : 0;
        }
        // Even the thinnest glyph (the back chevron) covers a few percent of its square.
        EXPECT_GE(visible * 50, qsizetype(image.width()) * image.height());
    }
}

} // namespace
