/*
 * Gives a column its alignment when none was set, and builds columns over rows kept as key-value
 * maps, which read and write a single key.
 */
#include "common/grid/ColunaGrade.h"

namespace tarvelune {

Qt::Alignment ColunaGrade::alinhamentoEfetivo() const
{
    // An alignment set through alinhada wins over the default of the column's kind.
    if (alinhamento)
        return alinhamento;
    switch (tipo) {
    case TipoColuna::Inteiro:
    case TipoColuna::Dinheiro:
    case TipoColuna::Quantidade:
        return Qt::AlignRight | Qt::AlignVCenter;
    case TipoColuna::Data:
    case TipoColuna::Marcador:
        return Qt::AlignCenter;
    case TipoColuna::Texto:
    case TipoColuna::Lista:
        break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

Coluna<QVariantMap> colunaChave(const QString& titulo, const QString& chave, TipoColuna tipo)
{
    Coluna<QVariantMap> c;
    c.titulo = titulo;
    c.tipo = tipo;
    // The key is captured by value, so the column does not depend on the caller's string; a row
    // without the key reads as an invalid QVariant.
    c.ler = [chave](const QVariantMap& linha) { return linha.value(chave); };
    c.gravar = [chave](QVariantMap& linha, const QVariant& valor) { linha.insert(chave, valor); };
    return c;
}

} // namespace tarvelune
