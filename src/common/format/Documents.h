#pragma once
#include <QString>
#include <QVariant>

#include <optional>

namespace tarvelune {

// Brazilian taxpayer documents and postal codes.

// A CPF or CNPJ as the user typed it, masked ("111.444.777-35",
// "11.222.333/0001-81") or not: its characters as stored (11 digits for a
// CPF, 14 for a CNPJ, letters of an alphanumeric CNPJ in upper case), or
// nothing when the text is neither. Dots, slashes, hyphens and blanks are
// the mask's and are dropped. A CPF is digits only; a CNPJ may carry letters
// in its first twelve places (each character counts as its ASCII code minus
// 48 in the sums) and ends in two numeric check digits, which must follow the
// módulo-11 rule.
std::optional<QString> normalizarCPFCNPJ(const QString& texto);

// True when the text, masked or not, is a CPF or a CNPJ (normalizarCPFCNPJ).
bool gfDigitoCPFCNPJ(const QString& text);

// Kind 1 (natural person): "000.000.000-00" from the first 11 characters;
// kind 2 (legal person): "00.000.000/0000-00" from the first 14. Blank text or
// another kind gives empty text. A shorter text gets the marks that fall
// inside it only.
QString gfFormatarCPFCNPJ(const QString& digitos, int tipoPessoa);

// "00000-000": the digits of the value with leading zeros up to eight and a
// hyphen before the last three. Null or a value without digits gives empty text.
QString gfFormatarCEP(const QVariant& cep);

} // namespace tarvelune
