#pragma once

#include "data/StoreThread.h"

#include <QCoroFuture>

// The one thread that writes downloads into the local store, through a connection of its own
// to the UI store's file, in the order their answers arrive. Under WAL readers go on
// meanwhile, and the UI thread's own writes wait for the writer's current transaction.
StoreThread& StoreWriter();

// The thread that reads the store for the pages, through a connection of its own, so that a
// long list, count or sum never holds the UI thread.
StoreThread& StoreReader();
