#pragma once
#include <QString>

namespace tarvelune {

// Outcome of a statement. duplicateKey is the one signal every engine's own
// unique-key error is mapped to.
struct DbResult {
    bool ok = true;
    bool duplicateKey = false;
    QString description;
    QString nativeCode;

    explicit operator bool() const { return ok; }
};

} // namespace tarvelune
