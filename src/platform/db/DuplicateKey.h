#pragma once
#include "platform/db/Dialect.h"

#include <QString>

namespace tarvelune {

// Maps each engine's own unique-key error to the one duplicate-key signal.
bool isDuplicateKeyError(Dialect dialect, const QString& nativeCode, const QString& description);

} // namespace tarvelune
