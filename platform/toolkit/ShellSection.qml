import QtQuick

// One top-level section of a NavigationShell: its tab and the page at the root of its stack.
QtObject {
    property string title
    property string iconGlyph
    property string iconFontFamily
    property string route      // "//route" shows this section
    property url page          // root page (an absolute URL: Qt 6 does not resolve a relative
                               // one against the file that sets it), created when first shown
}
