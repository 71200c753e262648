#pragma once
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

namespace tarvelune {

class Quantidade;

// An amount of money in whole centavos. Totals, taxes and installments are
// computed on these, so they add up to the cent; the DOUBLE columns are read
// through deVariant and written through paraVariant, which round-trip
// exactly. What a user types is read by ler, never by deVariant.
//
//     const Dinheiro total = *Dinheiro::ler("1.234,56");
//     const Dinheiro icms = total.percentual(Quantidade::inteiro(18)); // 222,22
//     const QList<Dinheiro> parcelas = total.dividir(3); // 411,52 411,52 411,52
//     query.bind(total.paraVariant());
//     const Dinheiro lido = Dinheiro::deVariant(rows.value("Valor"));
class Dinheiro {
public:
    constexpr Dinheiro() = default;
    static constexpr Dinheiro deCentavos(qint64 centavos) { return Dinheiro(centavos); }
    // A column or computed value, rounded to the cent by the one rule (on the
    // digits a person sees: 2.675 -> 2,68). Beyond the range: the nearest end.
    static Dinheiro deDouble(double valor);
    // A value read from the database: integers exactly, a text in the
    // database's notation (a "." before the decimals, no thousands
    // separators: "1.500" is 1,50, as a driver may hand a NUMERIC), any other
    // number by deDouble. Null, empty or not a number: zero.
    static Dinheiro deVariant(const QVariant& valor);
    // What a user typed, in the Brazilian notation ("1.234,56", "-3,5", "10":
    // "1.500" is 1.500,00); extra decimals are rounded. No value for a text
    // that is not a number (or too large). Never for a database value.
    static std::optional<Dinheiro> ler(const QString& textoBr);

    constexpr qint64 centavos() const { return m_centavos; }
    double paraDouble() const;
    QVariant paraVariant() const { return paraDouble(); }
    // "1.234,56" (two decimals, Brazilian notation, no sign on zero).
    QString formatar() const;

    constexpr bool isZero() const { return m_centavos == 0; }
    constexpr bool isNegativo() const { return m_centavos < 0; }

    // The amount times a quantity (or any factor), rounded once to the cent.
    Dinheiro vezes(const Quantidade& fator) const;
    // The amount times a rate in percent (18,00 = 18%), rounded once.
    Dinheiro percentual(const Quantidade& taxa) const;
    // The amount divided by a factor, rounded once (no value for a zero factor).
    std::optional<Dinheiro> divididoPor(const Quantidade& fator) const;
    // `partes` parts that add up to the amount: each the amount / partes
    // rounded to the cent, the last one taking what remains. No parts for
    // partes < 1.
    QList<Dinheiro> dividir(int partes) const;

    constexpr Dinheiro operator-() const { return Dinheiro(-m_centavos); }
    constexpr Dinheiro operator+(Dinheiro o) const { return Dinheiro(m_centavos + o.m_centavos); }
    constexpr Dinheiro operator-(Dinheiro o) const { return Dinheiro(m_centavos - o.m_centavos); }
    constexpr Dinheiro& operator+=(Dinheiro o) { m_centavos += o.m_centavos; return *this; }
    constexpr Dinheiro& operator-=(Dinheiro o) { m_centavos -= o.m_centavos; return *this; }
    constexpr Dinheiro operator*(qint64 vezes) const { return Dinheiro(m_centavos * vezes); }
    constexpr auto operator<=>(const Dinheiro&) const = default;

private:
    constexpr explicit Dinheiro(qint64 centavos) : m_centavos(centavos) {}
    qint64 m_centavos = 0;
};

// A decimal number with its own count of decimals (0 to 5): quantities, unit
// prices, rates and percentages. Held as a scaled integer (12,345 with three
// decimals is 12345), so typing and storing never drift.
class Quantidade {
public:
    static constexpr int maxCasas = 5;

    constexpr Quantidade() = default;
    // `unidades` in steps of 10^-casas (casas 0..5).
    static Quantidade de(qint64 unidades, int casas);
    static Quantidade inteiro(qint64 valor) { return de(valor, 0); }
    // Rounded to `casas` by the one rule; beyond the range: the nearest end.
    static Quantidade deDouble(double valor, int casas);
    // Read from the database and typed by a user, as Dinheiro's deVariant and ler.
    static Quantidade deVariant(const QVariant& valor, int casas);
    static std::optional<Quantidade> ler(const QString& textoBr, int casas);

    constexpr qint64 unidades() const { return m_unidades; }
    constexpr int casas() const { return m_casas; }
    double paraDouble() const;
    QVariant paraVariant() const { return paraDouble(); }
    // With its own number of decimals ("1.234,500" for three).
    QString formatar() const;
    // The same value with another number of decimals (rounded when fewer).
    Quantidade comCasas(int casas) const;
    // The value taken as a whole number the way a whole-number conversion
    // takes it: rounded half to the even number (0,5 is 0, 1,5 is 2, 2,5 is
    // 2, 2,51 is 3).
    qint64 comoInteiro() const;

    constexpr bool isZero() const { return m_unidades == 0; }
    constexpr bool isNegativo() const { return m_unidades < 0; }

    // Quantity times unit price: the line total, rounded once to the cent.
    Dinheiro vezes(const Quantidade& precoUnitario) const;
    // Quantity times an amount (for a price held as Dinheiro), rounded once.
    Dinheiro vezes(const Dinheiro& preco) const { return preco.vezes(*this); }

    Quantidade operator+(const Quantidade& o) const;
    Quantidade operator-(const Quantidade& o) const;
    Quantidade operator-() const { return de(-m_unidades, m_casas); }
    bool operator==(const Quantidade& o) const { return compare(o) == 0; }
    std::strong_ordering operator<=>(const Quantidade& o) const { return compare(o) <=> 0; }

private:
    int compare(const Quantidade& o) const;
    qint64 m_unidades = 0;
    int m_casas = 0;
};

// An amount in a currency other than the real. Amounts in reais are plain
// Dinheiro; one in a foreign currency always travels as a ValorEmMoeda, the
// amount in that currency's centavos with the currency (MoedaID) beside it,
// so that it is never added to reais as it is. It becomes reais only through
// an exchange rate of its own currency, rounded once to the cent:
//
//     const ValorEmMoeda preco{dolar, *Dinheiro::ler("10,56")};
//     const Dinheiro reais = preco.emReais(cotacaoDoDolar); // 10,56 x 5,12345 = 54,10
//
// An exchange rate is a Quantidade: the reais one unit of the currency is
// worth, with five decimals.
struct ValorEmMoeda {
    qint64 moeda = 0;
    Dinheiro valor;

    Dinheiro emReais(const Quantidade& reaisPorUnidade) const { return valor.vezes(reaisPorUnidade); }
    bool operator==(const ValorEmMoeda&) const = default;
};

} // namespace tarvelune

Q_DECLARE_METATYPE(tarvelune::Dinheiro)
Q_DECLARE_METATYPE(tarvelune::Quantidade)
