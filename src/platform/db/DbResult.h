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
    // A text longer than its column, refused before it reached the engine or
    // by the engine's width check: the column and its width (0 = not this).
    QString textTable;
    QString textColumn;
    int textWidth = 0;
    int textLength = 0;
    bool textNul = false; // the text held a NUL character (textWidth may be 0)
    // Rows an INSERT, UPDATE or DELETE changed (-1 when the engine does not say).
    int rowsAffected = -1;

    explicit operator bool() const { return ok; }
    // A failure of the program's own, not of the engine.
    static DbResult failure(QString text)
    {
        DbResult result;
        result.ok = false;
        result.description = std::move(text);
        return result;
    }
};

} // namespace tarvelune
