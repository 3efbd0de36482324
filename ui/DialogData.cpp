/*
 * Describes the dialogue types to reflection: the avatar values by name, the two fields of a line,
 * and the asset's list of lines.
 */
#include "ui/DialogData.h"

#include "platform/core/Reflect.h"

MAKEOVER_ENUM(DialogManager::AvatarType, {"Confident", DialogManager::AvatarType::Confident},
              {"Thinking", DialogManager::AvatarType::Thinking});

MAKEOVER_RECORD(DialogManager::Dialog) {
    type.Field("text", &DialogManager::Dialog::text).Field("avatarType", &DialogManager::Dialog::avatarType);
}

MAKEOVER_ASSET(DialogData, Asset) {
    type.Field("Dialogs", &DialogData::Dialogs);
}
