#include "StoreThreads.h"

StoreThread& StoreWriter()
{
    static auto* thread = new StoreThread; // lives to the end of the process, as its work may
    return *thread;
}

StoreThread& StoreReader()
{
    static auto* thread = new StoreThread;
    return *thread;
}
