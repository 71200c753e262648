/*
 * Converts text to and from the single-byte Windows-1252 code page. aproximarWindows1252 replaces
 * characters the code page lacks with their decomposed letters, or reports the first one it cannot
 * replace. paraWindows1252 encodes character by character and deWindows1252 decodes byte by byte.
 * Code points below 0x80 and from 0xA0 to 0xFF are their own bytes; only bytes 0x80 to 0x9F go
 * through the table.
 */
#include "common/format/Windows1252.h"

namespace tarvelune {

namespace {

// The characters of the bytes 0x80 to 0x9F; 0 where the code page has none.
constexpr char16_t kFaixa80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int indiceFaixa80(char32_t c)
{
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] != 0 && kFaixa80[i] == c)
            return i;
    return -1;
}

char byteDe(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    const int i = indiceFaixa80(c);
    return i >= 0 ? char(0x80 + i) : '?';
}

bool ehMarca(char32_t c)
{
    const QChar::Category categoria = QChar::category(c);
    return categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_SpacingCombining
        || categoria == QChar::Mark_Enclosing;
}

} // namespace

bool cabeEmWindows1252(char32_t c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) || indiceFaixa80(c) >= 0;
}

std::optional<QString> aproximarWindows1252(const QString& texto, QString* semEquivalente)
{
    QString resultado;
    resultado.reserve(texto.size());
    // Composed first, so that a letter typed with a separate mark is one character.
    for (const char32_t c : texto.normalized(QString::NormalizationForm_C).toUcs4()) {
        // A mark still standing alone after composition has no letter to join and is dropped.
        if (ehMarca(c))
            continue;
        if (cabeEmWindows1252(c)) {
            resultado.append(QString::fromUcs4(&c, 1));
            continue;
        }
        // The compatibility decomposition parts a letter from its marks
        // (and a ligature into its letters); the marks are dropped.
        const QString partes = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
        QString letras;
        for (const char32_t p : partes.toUcs4()) {
            if (ehMarca(p))
                continue;
            if (!cabeEmWindows1252(p)) {
                // A single part outside the code page rejects the whole character, not just that
                // part.
                letras.clear();
                break;
            }
            letras.append(QString::fromUcs4(&p, 1));
        }
        if (letras.isEmpty()) {
            if (semEquivalente)
                *semEquivalente = QString::fromUcs4(&c, 1);
            // The first character without a replacement ends the work, and no partial text is
            // returned.
            return std::nullopt;
        }
        resultado.append(letras);
    }
    return resultado;
}

QByteArray paraWindows1252(const QString& texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    // Characters outside the code page become "?", so text not first passed through
    // aproximarWindows1252 can lose characters.
    for (const char32_t c : texto.toUcs4())
        bytes.append(byteDe(c));
    return bytes;
}

QString deWindows1252(const QByteArray& bytes)
{
    QString texto;
    texto.reserve(bytes.size());
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        if (c >= 0x80 && c <= 0x9F)
            texto.append(QChar(kFaixa80[c - 0x80] != 0 ? kFaixa80[c - 0x80] : char16_t(0xFFFD)));
        else
            texto.append(QChar(char16_t(c)));
    }
    return texto;
}

} // namespace tarvelune
