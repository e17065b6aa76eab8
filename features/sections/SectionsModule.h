#pragma once

// FieldClient.Sections holds the sectioned charts (charts/), the sectioned list (list/), the
// breakdown list (breakdown/) and the two detail pages over one layout (detail/); each page is
// XxxPage.qml next to its XxxViewModel.h/.cpp, the layout values in SectionConstants.qml.
