#include "SyncEvents.h"

// Builds one SyncEvents on first use, for pages to connect to.
SyncEvents& SyncEvents::Instance()
{
    static SyncEvents events;
    return events;
}
