#include "SimplePickListViewModel.h"
