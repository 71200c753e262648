#pragma once
#include <QStringList>

namespace tarvelune {

// The folders made on the way to a new database: the proposed folder made for
// the chooser to start in, and the chosen one made for the creation. Those
// still empty when it goes out of scope (the choice was cancelled, the
// creation failed, another folder was chosen) are removed again, the deepest
// first; a folder that holds the new database, or anything else, stays.
class PastasNovas {
public:
    PastasNovas() = default;
    PastasNovas(const PastasNovas&) = delete;
    PastasNovas& operator=(const PastasNovas&) = delete;
    ~PastasNovas();

    // Makes `pasta` with whatever of its parents is missing; returns it.
    QString criar(const QString& pasta);

private:
    QStringList m_criadas; // in the order they were made
};

} // namespace tarvelune
