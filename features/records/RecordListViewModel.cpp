#include "RecordListViewModel.h"
