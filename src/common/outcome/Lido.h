#pragma once
#include "common/outcome/Resultado.h"

#include <QString>

#include <utility>

namespace tarvelune {

// What a read gave: the value, or why it could not be read. A query that
// failed is a failure, never "not found", an empty list or a zero balance:
//
//     const Lido<SaldoEstoque> saldo = gfSaldoEstoque(item, unidade);
//     if (!saldo)
//         return saldo.resultado();   // Falhou, with the engine's words
//     use(saldo->saldo);
//
// "Not found" is a value of its own: Lido<std::optional<T>>.
template <class T>
class [[nodiscard]] Lido {
public:
    Lido(T valor) : m_valor(std::move(valor)) {} // NOLINT: a value is a successful read
    static Lido falha(QString erro)
    {
        Lido lido;
        lido.m_erro = erro.isEmpty() ? QStringLiteral("a consulta não pôde ser feita") : std::move(erro);
        return lido;
    }

    bool ok() const { return m_erro.isEmpty(); }
    explicit operator bool() const { return ok(); }
    // The value read; an empty one after a failure.
    const T& valor() const { return m_valor; }
    const T& operator*() const { return m_valor; }
    const T* operator->() const { return &m_valor; }
    const QString& erro() const { return m_erro; }

    // The failure as the outcome a window shows (Ok when the read worked).
    Resultado resultado() const
    {
        return ok() ? Resultado::sucesso() : Resultado::falhou(QStringLiteral("Erro na leitura dos dados."), m_erro);
    }

private:
    Lido() = default;
    T m_valor{};
    QString m_erro;
};

} // namespace tarvelune
