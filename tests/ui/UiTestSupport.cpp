/*
 * Implements the shared fixture: static imports of the FieldClient QML plugins, a light-theme
 * reset before and after each test, QML loading with the common import header, and colour
 * comparison.
 */
#include "UiTestSupport.h"

#include "core/ThemeTable.h"
#include "ui/shared/ColorDictionary.h"

#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(FieldClient_CorePlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SharedPlugin)

namespace uitest {

void UiTest::SetUp()
{
    ApplyTheme(false);
}

void UiTest::TearDown()
{
    ApplyTheme(false);
}

void ApplyTheme(bool dark)
{
    ThemeTable::Apply(dark, ColorDictionary::Instance());
}

bool UiTest::Load(quicktest::Scene& scene, const QByteArray& body)
{
    const bool ok = scene.LoadData(Imports + body);
    EXPECT_TRUE(ok) << scene.Error().toStdString();
    return ok;
}

bool UiTest::Near(const QColor& a, const QColor& b, int tolerance)
{
    // An invalid colour never matches; all four channels, alpha included, must be within the
    // tolerance on the 0 to 255 scale.
    return a.isValid() && b.isValid() && std::abs(a.red() - b.red()) <= tolerance
           && std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance
           && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace uitest
