#pragma once

#include "core/BaseViewModel.h"

#include <QtQml/qqmlregistration.h>

class RecordListViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    using BaseViewModel::BaseViewModel;
};
