#pragma once
#include <QString>

namespace tarvelune {

// Passwords are kept only as salted Argon2id hashes in libsodium's string form
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), at most 127 characters.

// The hash of `password` with a fresh salt; empty if the hashing failed
// (out of memory).
QString hashPassword(const QString& password);

// True when `password` matches the stored hash. A stored value that is not a
// hash never matches.
bool verifyPassword(const QString& password, const QString& stored);

// True when `stored` has the form of a hash this program writes.
bool isPasswordHash(const QString& stored);

} // namespace tarvelune
