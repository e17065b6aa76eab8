#include "RecordEntriesViewModel.h"
