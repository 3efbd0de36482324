#pragma once
// One scripted conversation: its lines in speaking order.
#include <vector>

#include "platform/core/Asset.h"
#include "ui/DialogManager.h"

class DialogData : public Asset {
public:
    std::vector<DialogManager::Dialog> Dialogs;
};
