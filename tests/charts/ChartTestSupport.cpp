/*
 * Helpers shared by the chart tests build series, render a chart on screen and read the result
 * back. Series turns a list of values into a ChartSeries in one colour, with optional item and
 * value labels. Render loads a QML scene that holds a ChartView over a plain background, gives it
 * the chart and density, waits for a frame and grabs it. At, Near and Inked then read that image
 * pixel by pixel, and Texts picks the recorded text calls of one string from a RecordingCanvas.
 */
#include "ChartTestSupport.h"

#include "platform/charts/ChartView.h"

#include <QtQml/qqmlextensionplugin.h>

#include "QuickTestSupport.h"

Q_IMPORT_QML_PLUGIN(FieldClient_ChartsPlugin)
#ifdef FC_SHARED_CHARTS_IN_MODULE
Q_IMPORT_QML_PLUGIN(FieldClient_SharedPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_CorePlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_ToolkitPlugin)
#endif

namespace charttest {

ChartSeries Series(std::initializer_list<float> values, QRgb color, const QStringList& labels,
                   const QStringList& valueLabels)
{
    ChartSeries series;
    int i = 0;
    for (float value : values) {
        ChartEntry entry(value);
        entry.Color = color;
        // QStringList::value answers an empty string past the end of the list, so a shorter or
        // empty label list leaves the later entries unlabelled.
        entry.Label = labels.value(i);
        entry.ValueLabel = valueLabels.value(i);
        series.append(entry);
        ++i;
    }
    return series;
}

QImage Render(Chart* chart, QSize size, qreal density, QColor background)
{
    quicktest::Scene scene(size);
    // The background goes in as #AARRGGBB, so its alpha reaches the QML colour as well.
    const QByteArray qml = "import QtQuick\nimport FieldClient.Charts\n"
                           "Rectangle { color: \"" + background.name(QColor::HexArgb).toLatin1() + "\"\n"
                           "  ChartView { objectName: \"view\"; anchors.fill: parent } }";
    // If the QML fails to load, the test is marked failed and an empty QImage comes back; every
    // later At on it falls outside its rect.
    if (!scene.LoadData(qml)) {
        ADD_FAILURE() << scene.Error().toStdString();
        return {};
    }
    QQuickItem* view = scene.FindItem(QStringLiteral("view"));
    view->setProperty("density", density);
    view->setProperty("chart", QVariant::fromValue(chart));
    scene.WaitRendered();
    return scene.Grab();
}

QColor At(const QImage& image, int x, int y)
{
    // A coordinate outside the image answers an invalid QColor instead of reading out of range.
    return image.rect().contains(x, y) ? image.pixelColor(x, y) : QColor();
}

bool Near(QColor a, QColor b, int tolerance)
{
    // Alpha is ignored, and each of red, green and blue must lie within the tolerance. For
    // example, 0xFF2196F3 against 0xFF2A9AF0 differs by 9, 4 and 3, so it is near at tolerance 10.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

bool Inked(const QImage& image, const QRect& area, QColor background)
{
    // The area is clipped to the image first, so only pixels inside count, and an area wholly
    // outside is never inked. The tolerance here is fixed at 40.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            if (!Near(image.pixelColor(x, y), background, 40))
                return true;
    return false;
}

QList<RecordingCanvas::Call> Texts(const RecordingCanvas& canvas, const QString& text)
{
    return canvas.Where([&](const RecordingCanvas::Call& c) {
        return c.CallKind == RecordingCanvas::Kind::Text && c.Text == text;
    });
}

} // namespace charttest
