#pragma once

// FieldClient.Dashboards holds the dashboards' pages and view models; each page is
// XxxPage.qml next to its XxxViewModel.h/.cpp, the layout values in DashboardConstants.qml.
