#pragma once
#include "common/lookups/ListFill.h"
#include "common/money/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>

namespace tarvelune {

// What a grid column holds, which decides how its cells are shown ("1.234,56",
// "dd/mm/yyyy", the text of a chosen entry) and edited (the delegate).
enum class TipoColuna {
    Texto,
    Inteiro,
    Dinheiro,    // Dinheiro, two decimals
    Quantidade,  // Quantidade with the column's decimals
    Data,        // QDate; an invalid date is an empty cell
    Lista,       // the identifier of an entry of the column's list; shows its text
    Marcador,    // bool, shown as a check box
};

// How a column looks and is edited; what it reads from a row is in Coluna<Linha>.
struct ColunaGrade {
    QString titulo;
    TipoColuna tipo = TipoColuna::Texto;
    int casas = 2;                       // decimals of a Quantidade column
    Qt::Alignment alinhamento = {};      // empty: numbers to the right, the rest to the left
    bool somenteLeitura = false;
    bool oculta = false;
    int largura = 0;                     // pixels; 0 lets the view choose
    int maximoDigitado = 0;              // Texto: the editor takes no more characters
    EntradasLista entradas;              // Lista: the entries offered (text and identifier)

    ColunaGrade& leitura() { somenteLeitura = true; return *this; }
    ColunaGrade& escondida() { oculta = true; return *this; }
    ColunaGrade& comLargura(int pixels) { largura = pixels; return *this; }
    ColunaGrade& comCasas(int n) { casas = n; return *this; }
    ColunaGrade& alinhada(Qt::Alignment a) { alinhamento = a; return *this; }
    ColunaGrade& digitadoAte(int n) { maximoDigitado = n; return *this; }
    ColunaGrade& comEntradas(EntradasLista e) { entradas = std::move(e); return *this; }

    Qt::Alignment alinhamentoEfetivo() const;
};

// The kind that fits a member's type: Dinheiro, Quantidade, QDate, bool,
// integers; anything else is text.
template <class T>
constexpr TipoColuna tipoColunaDe()
{
    if constexpr (std::is_same_v<T, Dinheiro>)
        return TipoColuna::Dinheiro;
    else if constexpr (std::is_same_v<T, Quantidade>)
        return TipoColuna::Quantidade;
    else if constexpr (std::is_same_v<T, QDate>)
        return TipoColuna::Data;
    else if constexpr (std::is_same_v<T, bool>)
        return TipoColuna::Marcador;
    else if constexpr (std::is_integral_v<T>)
        return TipoColuna::Inteiro;
    else
        return TipoColuna::Texto;
}

// A column over rows of type Linha: how to read its value from a row and,
// unless it is read-only, how to write an edited value back.
template <class Linha>
struct Coluna : ColunaGrade {
    std::function<QVariant(const Linha&)> ler;
    std::function<void(Linha&, const QVariant&)> gravar;   // empty: read-only

    // Builder setters return the typed column, so they chain in a list of columns.
    Coluna& leitura() { ColunaGrade::leitura(); return *this; }
    Coluna& escondida() { ColunaGrade::escondida(); return *this; }
    Coluna& comLargura(int pixels) { ColunaGrade::comLargura(pixels); return *this; }
    Coluna& comCasas(int n) { ColunaGrade::comCasas(n); return *this; }
    Coluna& alinhada(Qt::Alignment a) { ColunaGrade::alinhada(a); return *this; }
    Coluna& digitadoAte(int n) { ColunaGrade::digitadoAte(n); return *this; }
    Coluna& comEntradas(EntradasLista e) { ColunaGrade::comEntradas(std::move(e)); return *this; }
};

// A column over a member of the row: its kind follows the member's type.
//   coluna("Data", &Cotacao::data)
template <class Linha, class T>
Coluna<Linha> coluna(const QString& titulo, T Linha::*membro)
{
    Coluna<Linha> c;
    c.titulo = titulo;
    c.tipo = tipoColunaDe<T>();
    c.ler = [membro](const Linha& linha) { return QVariant::fromValue(linha.*membro); };
    c.gravar = [membro](Linha& linha, const QVariant& valor) { linha.*membro = valor.value<T>(); };
    return c;
}

// A look-up column over a member holding the chosen entry's identifier.
template <class Linha, class T>
Coluna<Linha> colunaLista(const QString& titulo, T Linha::*membro, EntradasLista entradas = {})
{
    Coluna<Linha> c = coluna(titulo, membro);
    c.tipo = TipoColuna::Lista;
    c.entradas = std::move(entradas);
    return c;
}

// A read-only column computed from the row (a line total, a joined name).
template <class Linha, class F>
Coluna<Linha> colunaCalculada(const QString& titulo, TipoColuna tipo, F calcular)
{
    Coluna<Linha> c;
    c.titulo = titulo;
    c.tipo = tipo;
    c.somenteLeitura = true;
    c.ler = [calcular](const Linha& linha) { return QVariant::fromValue(calcular(linha)); };
    return c;
}

// A column over one key of rows kept as QVariantMap (rows read straight from a query).
Coluna<QVariantMap> colunaChave(const QString& titulo, const QString& chave, TipoColuna tipo = TipoColuna::Texto);

} // namespace tarvelune
