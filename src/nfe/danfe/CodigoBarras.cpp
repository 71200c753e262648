/*
 * Turns a string of digits into the modules of a Code-128 barcode through zint. It loads the
 * libraries, checks the input, encodes one symbol, and unpacks the symbol's first row into one
 * boolean per module.
 */
#include "nfe/danfe/CodigoBarras.h"

#include "nfe/bibliotecas/BibliotecasNFe.h"

#include <memory>

namespace tarvelune::nfe {

Lido<QList<bool>> modulosCodigoBarras(const QString& digitos)
{
    // The libraries are loaded before anything else. If they fail to load, their message is
    // returned as the failure.
    if (const Resultado bibliotecas = carregarBibliotecasNFe(); !bibliotecas.ok())
        return Lido<QList<bool>>::falha(bibliotecas.mensagem);
    // An empty or odd-length string is refused, since the digits are encoded in pairs.
    if (digitos.isEmpty() || digitos.size() % 2 != 0)
        return Lido<QList<bool>>::falha(QStringLiteral("O código de barras da chave pede um número par de dígitos."));
    for (const QChar c : digitos)
        if (c < u'0' || c > u'9')
            return Lido<QList<bool>>::falha(QStringLiteral("O código de barras da chave leva só dígitos."));
    // The deleter frees the zint symbol on every return path, including the failures below.
    std::unique_ptr<zint_symbol, decltype(ZBarcode_Delete)> simbolo(ZBarcode_Create(), ZBarcode_Delete);
    if (!simbolo)
        return Lido<QList<bool>>::falha(QStringLiteral("O código de barras não pôde ser criado."));
    simbolo->symbology = BARCODE_CODE128;
    const QByteArray dados = digitos.toLatin1();
    // Results below ZINT_ERROR are warnings and the encoding is kept.
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char*>(dados.constData()), int(dados.size())) >= ZINT_ERROR)
        return Lido<QList<bool>>::falha(QStringLiteral("O código de barras não pôde ser criado (%1).")
                                            .arg(QString::fromLatin1(simbolo->errtxt)));
    // One row; zint keeps its modules a bit each, the first in the lowest bit.
    QList<bool> modulos;
    modulos.reserve(simbolo->width);
    // Column 10 is read from byte 1 (10 >> 3), bit 2 (10 & 7).
    for (int coluna = 0; coluna < simbolo->width; ++coluna)
        modulos.append((simbolo->encoded_data[0][coluna >> 3] >> (coluna & 7)) & 1);
    return modulos;
}

} // namespace tarvelune::nfe
