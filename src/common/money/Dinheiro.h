#pragma once
// Stand-in until the shared money types land; replaced by main's version.
#include "common/format/BrNumber.h"

#include <QString>
#include <QVariant>

#include <cmath>
#include <optional>

namespace tarvelune {

class Dinheiro;

class Quantidade {
public:
    Quantidade() = default;
    static Quantidade deDouble(double v, int casas)
    {
        Quantidade q;
        q.m_casas = casas;
        q.m_escalado = std::llround(roundDecimal(v, casas) * std::pow(10.0, casas));
        return q;
    }
    static std::optional<Quantidade> ler(const QString& texto, int casas)
    {
        const auto v = parseBr(texto);
        if (!v)
            return std::nullopt;
        return deDouble(*v, casas);
    }
    double paraDouble() const { return double(m_escalado) / std::pow(10.0, m_casas); }
    QString formatar() const { return formatBr(paraDouble(), m_casas); }
    int casas() const { return m_casas; }
    bool operator==(const Quantidade& o) const { return paraDouble() == o.paraDouble(); }

private:
    qint64 m_escalado = 0;
    int m_casas = 2;
};

class Dinheiro {
public:
    Dinheiro() = default;
    static Dinheiro deCentavos(qint64 c) { Dinheiro d; d.m_centavos = c; return d; }
    static Dinheiro deDouble(double v) { return deCentavos(std::llround(roundDecimal(v, 2) * 100)); }
    static Dinheiro deVariant(const QVariant& v) { return deDouble(v.isNull() ? 0.0 : v.toDouble()); }
    static std::optional<Dinheiro> ler(const QString& texto)
    {
        const auto v = parseBr(texto);
        if (!v)
            return std::nullopt;
        return deDouble(*v);
    }
    qint64 centavos() const { return m_centavos; }
    double paraDouble() const { return double(m_centavos) / 100.0; }
    QString formatar() const { return formatBr(paraDouble(), 2); }
    bool operator==(const Dinheiro& o) const { return m_centavos == o.m_centavos; }
    bool operator!=(const Dinheiro& o) const { return m_centavos != o.m_centavos; }
    bool operator<(const Dinheiro& o) const { return m_centavos < o.m_centavos; }

private:
    qint64 m_centavos = 0;
};

} // namespace tarvelune
