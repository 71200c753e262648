/*
 * Builds and checks the 44-digit access key of a note: fixed-width, zero-padded fields followed by
 * the check digit from digitoChaveAcesso. It also splits a key into groups of four for printing
 * and draws the random eight-digit numeric code.
 */
#include "nfe/chave/ChaveAcesso.h"

#include "nfe/chave/DigitosVerificadores.h"

#include <QRandomGenerator>

namespace tarvelune::nfe {

namespace {

QString zeros(qint64 valor, int largura)
{
    return QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0'));
}

} // namespace

QString montarChaveAcesso(const PartesChave& p)
{
    // Any field out of range returns an empty string, which callers must check for.
    if (p.uf < 11 || p.uf > 53 || !p.emissao.isValid() || !somenteDigitos(p.cnpj, 14) || p.modelo < 1
        || p.modelo > 99 || p.serie < 0 || p.serie > 999 || p.numero < 1 || p.numero > 999999999
        || p.tipoEmissao < 1 || p.tipoEmissao > 9 || !somenteDigitos(p.codigoNumerico, 8))
        return {};
    // The widths are 2+2+2+14+2+3+9+1+8 = 43 digits, and the year keeps two digits (2024 gives
    // "24").
    const QString semDigito = zeros(p.uf, 2) + zeros(p.emissao.year() % 100, 2) + zeros(p.emissao.month(), 2)
        + p.cnpj + zeros(p.modelo, 2) + zeros(p.serie, 3) + zeros(p.numero, 9) + zeros(p.tipoEmissao, 1)
        + p.codigoNumerico;
    return semDigito + QString::number(digitoChaveAcesso(semDigito));
}

bool chaveAcessoValida(const QString& chave)
{
    // somenteDigitos first ensures there are exactly 44 digits, so at(43) is in range.
    return somenteDigitos(chave, 44) && digitoChaveAcesso(chave.left(43)) == chave.at(43).digitValue();
}

QString chaveEmGrupos(const QString& chave)
{
    QStringList grupos;
    // A key of 44 digits gives 11 groups; a length that is not a multiple of four leaves a shorter
    // last group.
    for (qsizetype i = 0; i < chave.size(); i += 4)
        grupos.append(chave.mid(i, 4));
    return grupos.join(QLatin1Char(' '));
}

QString codigoNumericoAleatorio(qint64 numero)
{
    // Draws again whenever the code equals the note number's last eight digits padded with zeros;
    // for number 123, "00000123" is drawn again.
    const QString numeroEmOito = zeros(numero % 100000000, 8);
    for (;;) {
        const QString codigo = zeros(QRandomGenerator::system()->bounded(100000000), 8);
        if (codigo != numeroEmOito)
            return codigo;
    }
}

} // namespace tarvelune::nfe
