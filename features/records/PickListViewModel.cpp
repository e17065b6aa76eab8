#include "PickListViewModel.h"
