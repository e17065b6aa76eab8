#pragma once

#include "core/Theme.h"
#include "tests/QuickTestSupport.h"

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

// Shared by the FieldClient.Shared tests: each test starts in the light theme, and scenes
// import the modules that pages import.
namespace uitest {

inline const QByteArray Imports = "import QtQuick\nimport QtQuick.Controls.Basic\nimport QtQuick.Layouts\n"
                                  "import FieldClient.Core\nimport FieldClient.Shared\n";

// Writes the dark or the light theme set from the palette, as start-up does.
void ApplyTheme(bool dark);

class UiTest : public ::testing::Test
{
public:
    // Whether two colours are the same within a few steps per channel (rendering rounds).
    static bool Near(const QColor& a, const QColor& b, int tolerance = 2);

protected:
    void SetUp() override;
    void TearDown() override;

    // Loads Imports + body into the scene; fails the test on a load error.
    static bool Load(quicktest::Scene& scene, const QByteArray& body);
};

} // namespace uitest
