#pragma once
#include <QString>
#include <QVariant>

namespace tarvelune {

// Brazilian taxpayer documents and postal codes.

// True when the text is a CPF (11 characters) or a CNPJ (14 characters) whose
// two check digits follow the módulo-11 rule. A character that is not a digit
// counts as 0 in the sums; any other length is invalid.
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
