/*
 * Computes and checks the check digits used by the NF-e: the access key's modulo-11 digit, the
 * IBGE municipality code's digit, and the GTIN's digit. somenteDigitos is the shared gate; each
 * check refuses input of the wrong length or with a non-digit before doing any arithmetic.
 */
#include "nfe/chave/DigitosVerificadores.h"

#include <array>

namespace tarvelune::nfe {

bool somenteDigitos(const QString& texto, int tamanho)
{
    if (texto.size() != tamanho)
        return false;
    // Only ASCII '0' to '9' pass; other Unicode digits are refused.
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

int digitoChaveAcesso(const QString& digitos43)
{
    if (!somenteDigitos(digitos43, 43))
        return -1;
    int soma = 0;
    int peso = 2;
    // The rightmost digit weighs 2 and the eighth from the right weighs 9. The ninth starts again
    // at 2.
    for (qsizetype i = digitos43.size() - 1; i >= 0; --i) {
        soma += digitos43.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 both give 0, so the result is always 0 to 9. A sum of 105 leaves 6 and
    // gives 5; a sum of 100 leaves 1 and gives 0.
    return resto < 2 ? 0 : 11 - resto;
}

int digitoIBGE(qint64 seisDigitos)
{
    int soma = 0;
    // Only the six lowest digits are read, i being the position from the left. For 123456 the
    // products are 1,4,3,8,5,12; 12 counts as 1+2, the sum is 24, and the digit is 6.
    for (int i = 5; i >= 0; --i) {
        const int digito = int(seisDigitos % 10);
        seisDigitos /= 10;
        const int produto = digito * (i % 2 == 0 ? 1 : 2);
        soma += produto / 10 + produto % 10;
    }
    // The outer % 10 turns a sum ending in 0 into digit 0 instead of 10.
    return (10 - soma % 10) % 10;
}

bool codigoIBGEValido(qint64 codigo)
{
    // Codes outside this range are refused before the exception list or any digit check.
    if (codigo < 1100000 || codigo > 5399999)
        return false;
    // Municipalities created with a digit outside the rule.
    static constexpr std::array<qint64, 9> foraDaRegra{2201919, 2201988, 2202251, 2611533, 3117836,
                                                       3152131, 4305871, 5203939, 5203962};
    for (const qint64 excecao : foraDaRegra)
        if (codigo == excecao)
            return true;
    return digitoIBGE(codigo / 10) == codigo % 10;
}

bool gtinValido(const QString& gtin)
{
    const qsizetype n = gtin.size();
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return false;
    if (!somenteDigitos(gtin, int(n)))
        return false;
    int soma = 0;
    // Starts with the digit just left of the check digit, which weighs 3. For 96385074,
    // 7·3+0+5·3+8+3·3+6+9·3 = 86, and 10−6 = 4 matches the last digit.
    for (qsizetype i = n - 2, posicao = 0; i >= 0; --i, ++posicao)
        soma += gtin.at(i).digitValue() * (posicao % 2 == 0 ? 3 : 1);
    return (10 - soma % 10) % 10 == gtin.at(n - 1).digitValue();
}

} // namespace tarvelune::nfe
