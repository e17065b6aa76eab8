#pragma once

#include "core/BaseViewModel.h"

#include <QtQml/qqmlregistration.h>

class SimplePickListViewModel : public BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT

public:
    using BaseViewModel::BaseViewModel;
};
