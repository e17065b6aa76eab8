#include "RecordTabsViewModel.h"
