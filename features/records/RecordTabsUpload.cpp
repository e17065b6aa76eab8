#include "RecordTabsViewModel.h"

QCoro::Task<> RecordTabsViewModel::UploadPendingAsync()
{
    co_return;
}
