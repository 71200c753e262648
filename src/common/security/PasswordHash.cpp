/*
 * Hashes and checks passwords through libsodium's Argon2id string functions, looked up by name in
 * a library opened at first use rather than linked. Both public calls go through sodium(), which
 * loads once and answers null for the rest of the run if loading failed, so hashing then gives an
 * empty string and every check fails.
 */
#include "common/security/PasswordHash.h"

#include "NomeBibliotecaSodium.h"

#include <QtGlobal>

#include <sodium.h>

#include <dlfcn.h>

namespace tarvelune {

namespace {

// libsodium is loaded when a password is first hashed or checked (the
// login's button, a password changed), not when the program starts.
struct Sodium {
    decltype(&::crypto_pwhash_str) hash = nullptr;
    decltype(&::crypto_pwhash_str_verify) verify = nullptr;
};

const char* const kBibliotecaSodium[] = {TARVELUNE_BIBLIOTECA_SODIUM};

// The library's functions, ready for use; null when it cannot be loaded
// (said once in the log).
const Sodium* sodium()
{
    // A function-local static: the loading runs once per process, even with several threads, and
    // its result, good or empty, is kept for every later call.
    static const Sodium carregada = [] {
        void* biblioteca = dlopen(kBibliotecaSodium[0], RTLD_NOW | RTLD_LOCAL);
        const auto iniciar =
            biblioteca ? reinterpret_cast<decltype(&::sodium_init)>(dlsym(biblioteca, "sodium_init")) : nullptr;
        Sodium funcoes;
        if (biblioteca) {
            funcoes.hash = reinterpret_cast<decltype(funcoes.hash)>(dlsym(biblioteca, "crypto_pwhash_str"));
            funcoes.verify = reinterpret_cast<decltype(funcoes.verify)>(dlsym(biblioteca, "crypto_pwhash_str_verify"));
        }
        // sodium_init is called only when every symbol was found, because of the short-circuit
        // order; a negative return means the library could not start.
        if (!iniciar || !funcoes.hash || !funcoes.verify || iniciar() < 0) {
            qWarning("Tarvelune: libsodium (%s) could not be loaded: %s", kBibliotecaSodium[0],
                     biblioteca ? "missing functions or no randomness" : dlerror());
            return Sodium{};
        }
        return funcoes;
    }();
    // A failed load leaves an all-null Sodium, so a null hash pointer alone tells the failure.
    return carregada.hash ? &carregada : nullptr;
}

} // namespace

QString hashPassword(const QString& password)
{
    const Sodium* s = sodium();
    if (!s)
        return {};
    const QByteArray plain = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (s->hash(hash, plain.constData(), static_cast<unsigned long long>(plain.size()),
                crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(hash);
}

bool verifyPassword(const QString& password, const QString& stored)
{
    const Sodium* s = sodium();
    if (!s || !isPasswordHash(stored))
        return false;
    const QByteArray hash = stored.toLatin1();
    const QByteArray plain = password.toUtf8();
    return s->verify(hash.constData(), plain.constData(), static_cast<unsigned long long>(plain.size())) == 0;
}

bool isPasswordHash(const QString& stored)
{
    // The length bound keeps the text, plus its terminating null, within the buffer size the
    // library uses for a stored hash.
    return stored.startsWith(QLatin1String("$argon2id$")) && stored.size() < crypto_pwhash_STRBYTES;
}

} // namespace tarvelune
