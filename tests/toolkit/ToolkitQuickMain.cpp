#include <QtQml/qqmlextensionplugin.h>

// The toolkit's QML module, linked statically into the test.
Q_IMPORT_QML_PLUGIN(FieldClient_ToolkitPlugin)
