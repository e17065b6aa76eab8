#include "UiTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

using quicktest::Scene;

// Writes the gallery and one picture per control, in the light and the dark theme, to
// <build>/screenshots/ui-shared/<theme>/ for people to look at.
TEST(SharedGallery, EveryControlInBothThemes)
{
    const QString folder = QDir(quicktest::ScreenshotDir()).filePath("ui-shared");
    const char* const parts[] = {"header", "sectionSelector", "entries", "listRow", "form", "menuTile", "labels", "buttons"};
    for (const bool dark : {false, true}) {
        uitest::ApplyTheme(dark);
        Scene scene(QSize(390, 1300));
        ASSERT_TRUE(scene.Load(QUrl::fromLocalFile(QDir(qEnvironmentVariable("FC_TEST_QML_DIR")).filePath("Gallery.qml"))))
            << scene.Error().toStdString();
        // The second search box is in use: focused, with its clear button.
        scene.FindItem("searchEntry1")->forceActiveFocus();
        ASSERT_TRUE(scene.WaitRendered());
        const QImage image = scene.Grab();
        const QString theme = dark ? "dark" : "light";
        QDir().mkpath(QDir(folder).filePath(theme));
        auto* column = scene.Root()->childItems().first();
        const QString galleryPath = QDir(folder).filePath(theme + "/Gallery.png");
        ASSERT_TRUE(image.copy(0, 0, 390, int(column->height())).save(galleryPath));
        for (const char* part : parts) {
            QQuickItem* item = scene.FindItem(part);
            ASSERT_TRUE(item) << part;
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QImage crop = image.copy(box.toAlignedRect().adjusted(0, 0, 0, 0));
            const QString path = QDir(folder).filePath(theme + "/" + part + ".png");
            ASSERT_TRUE(crop.save(path)) << path.toStdString();
            // Something was drawn: not a single flat colour.
            bool varied = false;
            for (int y = 0; y < crop.height() && !varied; y += 2)
                for (int x = 0; x < crop.width() && !varied; x += 2)
                    varied = crop.pixel(x, y) != crop.pixel(0, 0);
            EXPECT_TRUE(varied) << part << " " << theme.toStdString();
        }
        EXPECT_TRUE(uitest::UiTest::Near(image.pixelColor(5, 5), Theme::Instance()->SurfaceColor()));
    }
    uitest::ApplyTheme(false);
}

} // namespace
