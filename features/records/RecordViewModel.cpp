#include "RecordViewModel.h"
