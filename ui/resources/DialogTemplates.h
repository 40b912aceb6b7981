#pragma once
// The module's dialog templates: the property dialog (1008) and the family
// chooser (1000), with every control's id, class, styles, text and position
// in dialog units.
#include <span>

#include "platform/Resources.h"

std::span<const DialogTemplate> DialogTemplates();
